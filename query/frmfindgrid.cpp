/*
 * Edits the printer choice and the margins used for printing result grids and keeps them in the
 * options file. Load prepares the code tables and then shows the saved values; saving validates
 * the entries, writes all keys in one commit and closes the window only if that succeeds. The
 * printer, paper, colour, direction and quality lists are run by the PrinterPicker, while the
 * margins are handled here as plain text.
 */
#include "query/frmfindgrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <limits>

#include "core/data/inifile.h"
#include "core/settings/smalldialog.h"
#include "core/skin/skinpalette.h"
#include "platform/combobox.h"
#include "platform/messagebox.h"
#include "platform/programfolder.h"
#include "platform/qvbotton.h"
#include "platform/twips.h"
#include "printing/printerpicker.h"
#include "query/gridprint.h"

namespace query {
namespace {

using platform::TwipsToPixels;

const core::WindowDesc kWindow = {"FrmfindGrid", "打印设置", 3975, 4215};
// Loading and saving both use this section name, so the two cannot drift apart.
constexpr char kSection[] = "gridprint";
// The lists and boxes keep this back colour in every skin.
constexpr platform::WinColorValue kFieldBack = 0xE0E0E0;

// A saved code read as a whole number; a key that is missing, empty or no
// number gives a code that matches no entry.
constexpr int kNoSavedCode = std::numeric_limits<int>::min();
// The lower bound passed is one above kNoSavedCode, so a stored number cannot be mistaken for the
// marker. Both bounds lie within int, so the cast from 64 bits loses nothing: "9" gives 9, while
// "abc" gives kNoSavedCode.
int SavedCode(const QString& text) {
    std::int64_t v = 0;
    return ParseGridWhole(text, kNoSavedCode + 1LL, std::numeric_limits<std::int32_t>::max(), &v)
               ? static_cast<int>(v)
               : kNoSavedCode;
}

// Base is the background of text fields and Button that of button-like faces, so setting both
// covers line edits and combo boxes alike. The widget's own palette is changed, which leaves its
// other colours as they were.
void SetFieldBack(QWidget* w) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Base, platform::WinColor(kFieldBack));
    pal.setColor(QPalette::Button, platform::WinColor(kFieldBack));
    w->setPalette(pal);
}

}  // namespace

// Builds the controls without values; Load supplies those.
FrmfindGrid::FrmfindGrid(QWidget* parent) : core::DescribedWindow(kWindow, parent) {
    auto* panel = new core::DataPanel(this);
    panel->setObjectName("Picdata");
    panel->setGeometry(TwipsToPixels(120), TwipsToPixels(120), TwipsToPixels(3735), TwipsToPixels(3135));
    Picdata = panel;

    AddFields<FrmfindGrid, platform::ComboBox>(
        this, Picdata,
        {
            {&FrmfindGrid::cboPrinter, "Label1", "打 印 机：", 240, 315, "cboPrinter", 1200, 240, 2175, 300},
            {&FrmfindGrid::ComboPaper, "Label2", "打印纸张：", 240, 645, "ComboPaper", 1200, 600, 2175, 300},
            {&FrmfindGrid::ComboColor, "Label3", "颜色模式：", 240, 975, "ComboColor", 1200, 930, 2175, 300},
            {&FrmfindGrid::ComboDirection, "Label4", "打印方向：", 240, 1320, "ComboDirection", 1200, 1260, 2175,
             300},
            {&FrmfindGrid::ComboQuality, "Label5", "打印质量：", 240, 1650, "ComboQuality", 1200, 1590, 2175, 300},
        });
    AddFields<FrmfindGrid, QLineEdit>(
        this, Picdata,
        {
            {&FrmfindGrid::Ttop, "Label6", "上边距：", 420, 2220, "Ttop", 1200, 2160, 495, 300},
            {&FrmfindGrid::Tbotton, "Label7", "下边距：", 420, 2535, "Tbotton", 1200, 2475, 495, 300},
            {&FrmfindGrid::Tleft, "Label8", "左边距：", 1860, 2220, "Tleft", 2640, 2160, 495, 300},
            {&FrmfindGrid::Tright, "Label9", "右边距：", 1860, 2535, "Tright", 2640, 2475, 495, 300},
        });
    auto* unit = new QLabel(QStringLiteral("  单位： 毫米"), Picdata);
    unit->setObjectName("Label10");
    unit->setGeometry(TwipsToPixels(1920), TwipsToPixels(2880), TwipsToPixels(2415), TwipsToPixels(255));
    for (QWidget* w : std::initializer_list<QWidget*>{cboPrinter, ComboPaper, ComboColor, ComboDirection,
                                                      ComboQuality, Ttop, Tbotton, Tleft, Tright})
        SetFieldBack(w);

    // The quit button goes straight to reject, so changes are dropped without a question.
    AddButtons<FrmfindGrid>(this, this,
                            {
                                {&FrmfindGrid::buttonBack, "buttonBack", "退 出", 240, 3480, 1455, 525, 'Q',
                                 "退 出(Q)", &FrmfindGrid::reject},
                                {&FrmfindGrid::buttonSave, "buttonSave", "保 存", 2280, 3480, 1455, 525, 'S',
                                 "保存(S)", &FrmfindGrid::buttonSave_Click},
                            });
    ApplyTabOrder();
    // Must come after AddFields, which creates the five combo boxes handed over here.
    picker_ = new printing::PrinterPicker(cboPrinter, ComboPaper, ComboColor, ComboDirection, ComboQuality, this);
    CentreOnScreen();
}

FrmfindGrid::~FrmfindGrid() = default;

// The code tables are set up before LoadSettings, because the saved codes are matched against
// entries there.
void FrmfindGrid::Load() {
    ApplySkin();
    picker_->InitPrintCodeTables();
    LoadSettings();
}

void FrmfindGrid::ApplySkin() {
    core::SetBackColor(this, core::Skin().PanelBackColor);
    Picdata->update();  // white, framed in FrameColor
    core::DialogButtonStyle(buttonSave);
    core::DialogButtonStyle(buttonBack);
}

// Margins are shown exactly as stored, and a missing key leaves its box empty. The four codes pass
// through SavedCode first, so a damaged entry selects nothing instead of a wrong item. The key
// names must match those in buttonSave_Click letter for letter, "bBotton" included.
void FrmfindGrid::LoadSettings() {
    const QString file = platform::OptionsFile();
    const auto read = [&file](const char* key) { return core::ReadIniValue(kSection, key, QString(), file); };
    Ttop->setText(read("bTop"));
    Tbotton->setText(read("bBotton"));
    Tleft->setText(read("bLeft"));
    Tright->setText(read("bRight"));
    picker_->ShowSavedPrinterChoice(read("mPrinter"), SavedCode(read("mPaper")), SavedCode(read("mColor")),
                                    SavedCode(read("mDirection")), SavedCode(read("mQuality")));
}

// Checks the printer choice first, then the margins in the order top, bottom, left, right, and
// stops at the first failure. The offending margin gets the focus with its whole text selected, so
// typing replaces it.
bool FrmfindGrid::ValidateSettings() {
    if (!picker_->CheckPrinterChoice()) return false;
    const struct {
        QLineEdit* box;
        const char* message;
    } margins[] = {
        {Ttop, "上边距应该为数字"},
        {Tbotton, "下边距应该为数字"},
        {Tleft, "左边距应该为数字"},
        {Tright, "右边距应该为数字"},
    };
    for (const auto& m : margins) {
        if (ParseGridNumber(m.box->text())) continue;
        platform::ShowMessage(platform::MsgIcon::Error, platform::kErrorTitle, QString::fromUtf8(m.message),
                              platform::MsgButtons::Ok, this);
        m.box->setFocus();
        m.box->setSelection(0, int(m.box->text().size()));
        return false;
    }
    return true;
}

// Writes what LoadSettings reads back. Margins are stored as typed, already checked as numbers;
// the codes are written as decimal text, the form SavedCode expects.
void FrmfindGrid::buttonSave_Click() {
    if (!ValidateSettings()) return;
    const printing::PrinterChoice choice = picker_->Choice();
    const QString file = platform::OptionsFile();
    const std::pair<const char*, QString> values[] = {
        {"bTop", Ttop->text()},
        {"bBotton", Tbotton->text()},
        {"bLeft", Tleft->text()},
        {"bRight", Tright->text()},
        {"mPrinter", choice.printer},
        {"mPaper", QString::number(choice.paper)},
        {"mColor", QString::number(choice.color)},
        {"mDirection", QString::number(choice.direction)},
        {"mQuality", QString::number(choice.quality)},
    };
    // One change: a failed or cut-short save leaves every key as it was.
    core::IniEdit edit(file);
    // Set only gathers the nine changes in the edit; the file is written by Commit.
    for (const auto& [key, value] : values) edit.Set(kSection, key, value);
    if (!edit.Commit()) {
        // A setting that did not reach the file is not closed as saved.
        platform::ShowMessage(platform::MsgIcon::Error, platform::kErrorTitle,
                              QStringLiteral("设置文件options.ini无法写入，设置未保存"), platform::MsgButtons::Ok,
                              this);
        return;
    }
    // Reached only after a successful commit; each earlier return keeps the window open with the
    // entries intact.
    accept();
}

// Load is passed along because the constructor alone would leave the lists and margins unfilled.
void OpenGridPageSetup(QWidget* opener) { core::RunModal<FrmfindGrid>(opener, &FrmfindGrid::Load); }

}  // namespace query
