#pragma once
#include "core/window/windowdesc.h"

class QLineEdit;
namespace platform { class ComboBox; }
namespace printing { class PrinterPicker; }

namespace query {

// The grid page setup window "打印设置": printer, paper, colour mode,
// orientation, quality and four margins in millimetres for the printing of
// the query and statistics result grids, saved in section [gridprint].
class FrmfindGrid : public core::DescribedWindow {
    Q_OBJECT
public:
    explicit FrmfindGrid(QWidget* parent = nullptr);
    ~FrmfindGrid() override;

    // The load: skin, code tables, the lists and margins from the section.
    void Load();

    QWidget* Picdata = nullptr;
    platform::ComboBox* cboPrinter = nullptr;
    platform::ComboBox* ComboPaper = nullptr;
    platform::ComboBox* ComboColor = nullptr;
    platform::ComboBox* ComboDirection = nullptr;
    platform::ComboBox* ComboQuality = nullptr;
    QLineEdit* Ttop = nullptr;
    QLineEdit* Tbotton = nullptr;
    QLineEdit* Tleft = nullptr;
    QLineEdit* Tright = nullptr;
    platform::Qvbotton* buttonBack = nullptr;
    platform::Qvbotton* buttonSave = nullptr;

private:
    void ApplySkin();
    void LoadSettings();
    bool ValidateSettings();
    void buttonSave_Click();

    printing::PrinterPicker* picker_ = nullptr;
};

// Shows the grid page setup window modally over the opener.
void OpenGridPageSetup(QWidget* opener);

}  // namespace query
