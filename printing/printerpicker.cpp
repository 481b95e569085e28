/*
 * Fills five combo boxes with what a print settings window offers and turns the user's choice back
 * into codes. Paper rows carry their code as item data, while colour, orientation and quality rows
 * hold only a name, with the code at the same index of a table. InitPrintCodeTables therefore has
 * to run before ShowSavedPrinterChoice and Choice. A click in the printer list switches the
 * current printer and relists its papers, and ShowSavedPrinterChoice counts on that same path to
 * fill the paper list.
 */
#include "printing/printerpicker.h"

#include <QApplication>
#include <QLineEdit>

#include "platform/combobox.h"
#include "platform/messagebox.h"
#include "platform/printers.h"
#include "printing/printer.h"

namespace printing {

namespace {
const QString kSettingsErrorTitle = QStringLiteral("设置错误");
constexpr int kUserPaperCode = 256;  // the user-defined paper size

// The busy pointer over the whole program while it lasts.
struct BusyPointer {
    // Qt keeps override cursors on a stack, so this push needs the one pop in the destructor,
    // which also covers the early return in ListPapers.
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
};
}  // namespace

// The window becomes the QObject parent and so deletes the picker; the five lists are only pointed
// to.
PrinterPicker::PrinterPicker(platform::ComboBox* printers, platform::ComboBox* papers, platform::ComboBox* colors,
                             platform::ComboBox* directions, platform::ComboBox* qualities, QWidget* window)
    : QObject(window),
      cboPrinter(printers),
      ComboPaper(papers),
      ComboColor(colors),
      ComboDirection(directions),
      ComboQuality(qualities),
      window_(window) {
    connect(cboPrinter, &platform::ComboBox::Click, this, &PrinterPicker::PrinterClicked);
}

void PrinterPicker::InitPrintCodeTables() {
    colorCodes_ = {1, 2};              // monochrome, colour
    orientationCodes_ = {1, 2};        // portrait, landscape
    qualityCodes_ = {-1, -2, -3, -4};  // draft, low, medium, high
}

void PrinterPicker::ListPrinters() {
    cboPrinter->Clear();
    // PrinterClicked passes the row number straight to SelectPrinterAt, so the rows must keep the
    // order of InstalledPrinters.
    for (const QString& name : platform::InstalledPrinters()) cboPrinter->AddItem(name);
}

void PrinterPicker::PrinterClicked() {
    const int index = cboPrinter->ListIndex();
    // With no row chosen the current printer stays, and its papers are listed again.
    if (index >= 0) SelectPrinterAt(index);
    ListPapers();
}

void PrinterPicker::ListPapers() {
    BusyPointer busy;
    const Printer& printer = CurrentPrinter();
    const QList<PaperEntry> papers = printer.Papers();
    if (papers.isEmpty()) {
        platform::ShowMessage(platform::MsgIcon::Information, platform::kPrintTitle,
                              QStringLiteral("该打印机无有效的打印纸张大小"), platform::MsgButtons::Ok, window_);
        return;
    }
    const int current = printer.PaperCode();
    ComboPaper->Clear();
    for (const PaperEntry& paper : papers) ComboPaper->AddItem(paper.name, paper.code);
    // Rows and papers share their index, as the list was just cleared and filled in this order.
    for (int i = 0; i < papers.size(); ++i) {
        if (papers.at(i).code == current) {
            ComboPaper->SetListIndex(i);
            break;
        }
    }
}

// Row i stands for codes[i], so names and codes need the same length and order. With the quality
// codes -1 to -4 and a saved -3, i = 2 matches and the third name is chosen; a value not in the
// table chooses nothing.
template <std::size_t N>
void PrinterPicker::fillCodeList(platform::ComboBox* list, const QStringList& names,
                                 const std::array<std::int16_t, N>& codes, int saved) {
    list->Clear();
    for (const QString& name : names) list->AddItem(name);
    for (std::size_t i = 0; i < N; ++i) {
        if (codes[i] == saved) {
            list->SetListIndex(int(i));
            return;
        }
    }
}

void PrinterPicker::ShowSavedPrinterChoice(const QString& printer, int paper, int color, int direction,
                                           int quality) {
    ListPrinters();
    const auto choose = [this](const QString& name) {
        for (int i = 0; i < cboPrinter->ListCount(); ++i) {
            if (cboPrinter->List(i) == name) {
                cboPrinter->SetListIndex(i);  // makes it current and lists its papers
                return;
            }
        }
    };
    // Falls back on the current printer: if the saved name is not in the list, the second call
    // finds no row and this choice stands.
    choose(CurrentPrinter().DeviceName());
    choose(printer);

    const int wanted = paper == 0 ? kUserPaperCode : paper;  // a stored 0 stands for the user-defined size
    // Has to follow the printer choice, which refills ComboPaper. A code this printer lacks leaves
    // the paper that ListPapers chose.
    for (int i = 0; i < ComboPaper->ListCount(); ++i) {
        if (ComboPaper->ItemData(i).toInt() == wanted) {
            ComboPaper->SetListIndex(i);
            break;
        }
    }
    fillCodeList(ComboColor, {QStringLiteral("单色输出"), QStringLiteral("彩色输出")}, colorCodes_, color);
    fillCodeList(ComboDirection, {QStringLiteral("纵向打印"), QStringLiteral("横向打印")}, orientationCodes_,
                 direction);
    fillCodeList(ComboQuality,
                 {QStringLiteral("草稿打印质量"), QStringLiteral("低级打印质量"), QStringLiteral("中等打印质量"),
                  QStringLiteral("高级打印质量")},
                 qualityCodes_, quality);
}

bool PrinterPicker::CheckPrinterChoice() {
    const struct {
        platform::ComboBox* list;
        const char* message;
    } checks[] = {
        {cboPrinter, "请选择正确的打印机"},
        {ComboPaper, "请选择正确的打印纸张"},
        {ComboColor, "请选择正确的打印颜色模式设置"},
        {ComboDirection, "请选择正确的打印方向设置"},
        {ComboQuality, "请选择正确的打印质量设置"},
    };
    for (const auto& check : checks) {
        if (check.list->ListIndex() >= 0) continue;
        platform::ShowMessage(platform::MsgIcon::Error, kSettingsErrorTitle, QString::fromUtf8(check.message),
                              platform::MsgButtons::Ok, window_);
        check.list->setFocus();
        if (QLineEdit* edit = check.list->lineEdit()) edit->selectAll();
        return false;
    }
    return true;
}

// A list without a choice gives an empty name or 0. The user-defined paper comes back as 256, not
// as the stored 0.
PrinterChoice PrinterPicker::Choice() const {
    PrinterChoice c;
    const int printer = cboPrinter->ListIndex();
    if (printer >= 0) c.printer = cboPrinter->List(printer);
    const int paper = ComboPaper->ListIndex();
    if (paper >= 0) c.paper = ComboPaper->ItemData(paper).toInt();
    const auto code = [](platform::ComboBox* list, const auto& codes) {
        const int i = list->ListIndex();
        // Row 1 of the orientation list, for example, gives orientationCodes_[1], which is 2.
        return i >= 0 && std::size_t(i) < codes.size() ? int(codes[std::size_t(i)]) : 0;
    };
    c.color = code(ComboColor, colorCodes_);
    c.direction = code(ComboDirection, orientationCodes_);
    c.quality = code(ComboQuality, qualityCodes_);
    return c;
}

}  // namespace printing
