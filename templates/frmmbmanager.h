#pragma once
#include <QString>
#include <QVector>
#include <optional>

#include "core/window/windowdesc.h"

class QLineEdit;
namespace platform {
class ComboBox;
class LineControl;
class MSHFlexGrid;
class PictureBox;
class TextBox;
class TreeView;
class Qvbotton;
}  // namespace platform

// The template manager, opened three ways: from the main window's 模板管理,
// from the editor's 载入模板 (hands a template back) and from its 设为模板
// (a new template from the editor's texts).
namespace templates {

// A template handed back to the editor.
struct PickedTemplate {
    QString part;
    QString description;
    QString conclusion;
};

// 模板管理: the tree of body parts and their categories, the templates of the
// chosen node, and the fields of the selected template. A shown template
// chooses its part and category entries by its own ids.
class FrmMBmanager : public core::DescribedWindow {
    Q_OBJECT
public:
    explicit FrmMBmanager(QWidget* parent = nullptr);
    ~FrmMBmanager() override;

    // Paints, builds the tree and the part list, takes the item captions.
    void Load();
    // The three openings: the buttons and fields each one starts with.
    void PrepareForBrowsing();
    void PrepareForPicking();
    void PrepareForStoring(const QString& description, const QString& conclusion);

    // "load" shows 载入模板; read when the window is shown.
    QString OpenStatus;
    // The edit mode: "", "insert" or "update".
    QString Savebj;
    // The mbid of the template shown; 0 when none.
    int CurrentKey = 0;
    QVector<int> PartIds;
    QVector<int> CategoryIds;
    // What 载入模板 handed over, once pressed.
    std::optional<PickedTemplate> Picked;

    platform::PictureBox* Pictool = nullptr;
    platform::Qvbotton* ButtnNew = nullptr;
    platform::Qvbotton* ButtnUpdate = nullptr;
    platform::Qvbotton* ButtnDel = nullptr;
    platform::Qvbotton* ButtnSave = nullptr;
    platform::Qvbotton* ButtnLoad = nullptr;
    platform::Qvbotton* ButtnQuit = nullptr;
    platform::LineControl* Linetool1 = nullptr;
    platform::PictureBox* PicTree = nullptr;
    platform::TreeView* TreeView1 = nullptr;
    platform::MSHFlexGrid* MSHFlexGrid1 = nullptr;
    platform::PictureBox* Picdata = nullptr;
    QLineEdit* Text1 = nullptr;
    platform::ComboBox* Combopart = nullptr;
    platform::ComboBox* Comboassort = nullptr;
    platform::TextBox* Text2 = nullptr;
    platform::TextBox* Text3 = nullptr;

    void ButtnNew_Click();
    void ButtnUpdate_Click();
    void ButtnDel_Click();
    void ButtnSave_Click();
    void ButtnLoad_Click();
    void ButtnQuit_Click();
    void TreeView1_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void applySkin();
    void paintTreeCaption();
    void buildCategoryTree();
    void loadItemCaptions();
    void resetTemplateGrid();
    void loadPartList();
    void showSelectedTemplate();
    void showNoTemplate(bool keepNewButton);
    void Combopart_Click();
    void Comboassort_Click();
    void choosePart(int partId, const QString& text);
    void chooseCategory(int assortId, const QString& text);
    void setViewLook();
    void setEditLook(bool blackText);
    void clearFields();
    void setShownButtons();
    bool refuse(const QString& text, QWidget* focus);
    bool checkEntry();

};

// The main window's 模板管理.
void OpenTemplateManager(QWidget* opener);
// 载入模板 (OpenStatus "load"): the template taken with its 载入模板 button, or
// nothing when the manager closed without one.
std::optional<PickedTemplate> OpenTemplatePicker(QWidget* opener);
// 设为模板: a new template prepared with the editor's description and
// conclusion (Savebj "insert").
void OpenTemplateStore(QWidget* opener, const QString& description, const QString& conclusion);

}  // namespace templates
