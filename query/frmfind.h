#pragma once
#include <QList>
#include <QString>

#include "core/window/windowdesc.h"
#include "query/gridprint.h"

class QCheckBox;
class QLineEdit;
namespace platform {
class ComboBox;
class DTPicker;
class MSHFlexGrid;
class PictureBox;
}  // namespace platform

namespace query {

// The report query window "请输入查询条件": fifteen criteria, a result grid
// whose columns are chosen with 21 boxes, printing the list and opening a
// found report read-only in the editor.
class Frmfind : public core::DescribedWindow {
    Q_OBJECT
public:
    explicit Frmfind(QWidget* parent = nullptr);
    ~Frmfind() override;

    // The condition part of the last query, joined with "and".
    QString Sql;

    void Load();

    // Handlers of the tool bar and the tabs.
    void buttonYes_Click();
    void CmdPrintSet_Click();
    void CmdPrint_Click();
    void buttnview_Click();
    void ButtnQuit_Click();
    void Buttntj_Click() { ShowPanel(1); }
    void Buttnxm_Click() { ShowPanel(2); }

    // 1 shows the criteria, 2 the column chooser; other numbers change nothing.
    void ShowPanel(int tab);
    // The emptied grid: "查询结果" in one column as wide as the grid.
    void ResetResultGrid();
    // The grid holds a query result.
    bool HasResults() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Quit, the close box and Esc all end here: the window detaches itself
    // from the skin helper.

private:
    void ApplySkin();
    void fillLists();
    void applyChooserBox(int box);
    // Widths of the result columns as the chooser's boxes say.
    void showResultColumns();
    void gridMouseUp();
    void layoutToolbar();
    void drawPanelFrame(platform::PictureBox* panel, bool gapLeft);
    bool checkAgeBox(QLineEdit* box, const QString& caption);

    platform::PictureBox* Pictool = nullptr;
    platform::Qvbotton* buttonYes = nullptr;
    platform::Qvbotton* CmdPrintSet = nullptr;
    platform::Qvbotton* CmdPrint = nullptr;
    platform::Qvbotton* buttnview = nullptr;
    platform::Qvbotton* ButtnQuit = nullptr;
    QWidget* Linetool1 = nullptr;
    platform::Qvbotton* Buttntj = nullptr;
    platform::Qvbotton* Buttnxm = nullptr;
    platform::PictureBox* Pictiaojian = nullptr;
    platform::PictureBox* Picturexm = nullptr;
    platform::MSHFlexGrid* MGrid = nullptr;

    platform::DTPicker* DT1 = nullptr;
    platform::DTPicker* DT2 = nullptr;
    QLineEdit* Text7 = nullptr;
    QLineEdit* Text6 = nullptr;
    platform::ComboBox* Text11 = nullptr;
    QLineEdit* Text9 = nullptr;
    QLineEdit* Text10 = nullptr;
    QLineEdit* Text8 = nullptr;
    QLineEdit* Text15 = nullptr;
    platform::ComboBox* Text3 = nullptr;
    platform::ComboBox* Text4 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text12 = nullptr;
    platform::ComboBox* Text13 = nullptr;
    QLineEdit* Text14 = nullptr;
    QList<QCheckBox*> xm;  // xm1 .. xm21 at 0 .. 20

    GridPageSetup pageSetup_;  // this window's own page setup for printing the list
};

// Shows a window that opens maximised over the whole available screen, also
// where no window manager maximises it.
void FillScreenWhenMaximised(QWidget& window, QWidget* opener);

// Opens the query window modally over the opener.
void OpenReportQuery(QWidget* opener);

}  // namespace query
