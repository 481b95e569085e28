#pragma once
#include <QString>
#include <array>

#include "core/window/windowdesc.h"
#include "platform/wincolor.h"
#include "printing/reportlayout.h"

class QCheckBox;
class QLabel;
class QLineEdit;
namespace platform {
class ComboBox;
class PictureBox;
}  // namespace platform

namespace printing {

class PrinterPicker;
class SettingsPanel;

// The print settings window "打印设置": the report sheet's printer and paper,
// margins, spacings, picture size, preview zoom, the nine fonts, the rule
// colour, the footer and the item printed in each of the 28 slots, chosen on
// a mock-up of the sheet. It writes options.ini and reads only the item
// names from the database.
class Frmprintset : public core::DescribedWindow {
    Q_OBJECT
public:
    explicit Frmprintset(QWidget* parent = nullptr);

    // True after the window was last closed with "保 存", False after
    // "退 出"; the close box leaves it as it was. One value for the program.
    static bool Bset;

    // The load: skin, item lists, code tables, then the stored settings.
    void Load();

    // Checks the printer lists, then the number boxes; false with the
    // first failure's message and the focus on that control.
    bool ValidateSettings();

    void ButtnSave_Click();
    void ButtnQuit_Click();
    // The font dialog for report font k (1 to 9).
    void ChooseReportFont(int k);
    void LineSet_Click();

    // ---- Controls ----
    platform::ComboBox* cboPrinter = nullptr;
    platform::ComboBox* ComboPaper = nullptr;
    platform::ComboBox* ComboColor = nullptr;
    platform::ComboBox* ComboDirection = nullptr;
    platform::ComboBox* ComboQuality = nullptr;
    QLineEdit* Ttop = nullptr;
    QLineEdit* Tbotton = nullptr;
    QLineEdit* Tleft = nullptr;
    QLineEdit* Tright = nullptr;
    QLineEdit* Thjj = nullptr;
    QLineEdit* Thjj2 = nullptr;
    QCheckBox* Chkpic = nullptr;
    QLineEdit* Tpicwidth = nullptr;
    QLineEdit* Tpicheight = nullptr;
    QLineEdit* Tzoom = nullptr;
    QLineEdit* Tdjj1 = nullptr;
    QLineEdit* Tdjj2 = nullptr;
    QLineEdit* Tdjj3 = nullptr;
    QLineEdit* Tdjj4 = nullptr;
    QLineEdit* Txtfoot = nullptr;
    QLineEdit* Txthead = nullptr;
    QLineEdit* Tlinecolor = nullptr;
    std::array<platform::ComboBox*, kReportSlotCount> Comboxm{};  // slot i at i − 1
    platform::Qvbotton* A1Fontset = nullptr;
    platform::Qvbotton* B1Fontset = nullptr;
    platform::Qvbotton* C1Fontset = nullptr;
    platform::Qvbotton* C2Fontset = nullptr;
    platform::Qvbotton* D1Fontset = nullptr;
    platform::Qvbotton* D2Fontset = nullptr;
    platform::Qvbotton* E1Fontset = nullptr;
    platform::Qvbotton* E2Fontset = nullptr;
    platform::Qvbotton* F1Fontset = nullptr;
    platform::Qvbotton* LineSet = nullptr;
    platform::Qvbotton* ButtnQuit = nullptr;
    platform::Qvbotton* ButtnSave = nullptr;

    // The fonts and the rule colour being edited (fonts 1 to 9).
    std::array<ReportFont, kReportFontCount + 1> EditedFonts{};
    platform::WinColorValue EditedRuleColor = 0;

    PrinterPicker* Picker() const { return picker_; }

private:
    void ApplySkin();
    void ListReportItems();
    void LoadSettings();
    void SlotClicked(platform::ComboBox* list);
    void ShowRuleColor();
    // Writes every setting; false when the file could not be written (then
    // the file is as it was).
    bool WriteSettings();

    SettingsPanel* fontPanel_ = nullptr;
    SettingsPanel* printerPanel_ = nullptr;
    SettingsPanel* layoutPanel_ = nullptr;
    platform::PictureBox* bottomBar_ = nullptr;
    PrinterPicker* picker_ = nullptr;
};

// Shows the print settings window modally over the opener; the window's
// Bset afterwards (true: settings saved).
bool OpenPrintSettings(QWidget* opener);

}  // namespace printing
