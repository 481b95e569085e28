#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>

#include "core/data/apperror.h"

// The report sheet's layout settings as loaded from options.ini (sections
// printer, parameter, font1 to font9 and rptxm): printer and paper, lengths
// in millimetres, the nine fonts and the item printed in each of the 28
// places ("slots") of the sheet.
namespace printing {

// One configured font (size in points at 100 %).
struct ReportFont {
    float FontSize = 0;
    QString FontName;
    std::int32_t ForeColor = 0;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontStrikethru = false;
    bool FontUnderline = false;
};

// One place on the sheet: the chosen item's name and the report position it prints.
struct ReportSlot {
    QString Caption;  // "" for none
    QString FieldId;  // as stored under "id<n>"; "" for none
    // Printed only when both are set.
    bool Drawn() const { return !Caption.isEmpty() && !FieldId.isEmpty(); }
    // Counted by the bottom reserve when either is set.
    bool Set() const { return !Caption.isEmpty() || !FieldId.isEmpty(); }
};

constexpr int kReportFontCount = 9;
constexpr int kReportSlotCount = 28;

struct ReportLayout {
    QString PrinterName;
    std::int32_t PaperCode = 0;
    QString ColorMode, Orientation, PrintQuality;  // applied as 16-bit codes
    float TopMargin = 0, BottomMargin = 0, LeftMargin = 0, RightMargin = 0;
    float ItemSpacing = 0;      // hjj: basic items and the general vertical step
    float TextLineSpacing = 0;  // hjj2: between the lines of a long text
    std::array<float, 5> SectionGap{};  // [1] to [4]: before long-text slots 22 to 25
    float PictureWidth = 0, PictureHeight = 0;
    float Zoom = 0;  // preview zoom, 1 = 100 %; also the preview's current zoom
    bool PrintPictures = false;
    std::int32_t RuleColor = 0;
    QString HeaderText, FooterText;
    std::array<ReportFont, kReportFontCount + 1> Fonts{};   // [1] to [9]
    std::array<ReportSlot, kReportSlotCount + 1> Slots{};   // [1] to [28]
    // Measured on the printer, in millimetres.
    float PrintableWidth = 0, PrintableHeight = 0;
    float PrintOffsetX = 0, PrintOffsetY = 0;

    const ReportFont& Font(int k) const { return Fonts[k]; }
    const ReportSlot& Slot(int i) const { return Slots[i]; }
};

// The report position (ReportRecord) printed by report item n (1 to 23); 0 outside.
constexpr std::array<int, 24> kReportItemFieldMap = {0,  24, 1,  2,  3,  5,  6,  7,  21, 8,  22, 9,
                                                     20, 12, 11, 14, 23, 15, 16, 18, 19, 17, 13, 10};
constexpr int ReportItemFieldMap(int item) { return item >= 1 && item <= 23 ? kReportItemFieldMap[item] : 0; }

// The preview window's page counters.
struct PageCounters {
    std::int32_t PageCount = 0;    // pages of the last full render; 0 = not counted
    std::int32_t PageNumber = 1;   // the page being drawn
    std::int32_t PreviewPage = 1;  // the page shown
};

// A number as the settings hold it: blanks around it, an optional sign,
// digits with an optional decimal point, an optional exponent. The print
// settings window checks its boxes with the same rule.
bool ParseSettingNumber(const QString& text, double* value = nullptr);
// The same text as a 16-bit code, rounded half to even; nothing when it is
// not a number or lies outside -32768..32767.
std::optional<std::int16_t> SettingInt16(const QString& text);

// How a number setting read as single precision fares: the loader fails on
// anything but Fits, and the print settings window refuses it the same way.
enum class SettingNumber { Fits, NotANumber, OutOfRange };
SettingNumber ParseSettingSingle(const QString& text, float* value = nullptr);

// The preview's zoom, as stored (1 = 100 %) and as the preview's own
// commands move it: a page drawn larger would need more memory than a
// workstation has (it grows with the square of the zoom).
constexpr int kZoomMinPercent = 55, kZoomMaxPercent = 150;
constexpr double kZoomMin = kZoomMinPercent / 100.0, kZoomMax = kZoomMaxPercent / 100.0;
// The stored zoom: a number within kZoomMin..kZoomMax.
SettingNumber ParseSettingZoom(const QString& text, float* value = nullptr);

// Error numbers of a failing load.
constexpr int kTypeMismatchError = 13;  // a number key holds no number
constexpr int kOverflowError = 6;       // a number outside the range of its 32-bit or single-precision key

// Reads the layout from options.ini in the program folder, in the order of
// the file's sections, into `layout`; item names (SheetItemNames, item n at
// n − 1) caption the slots. Then makes the configured printer current (when
// installed), applies paper, colour, orientation and quality to it (each
// step on its own; a refused one is skipped), sets it to millimetres,
// measures the printable page and resets the counters. A number key that
// holds no number ends the load there: what was read stays in `layout`, the
// printer and the counters are not touched, and the failure comes back.
std::optional<core::AppError> LoadPrintLayout(ReportLayout& layout, const QStringList& itemNames,
                                              PageCounters& counters);

// The message text of a failure as the callers show it: number, ": ", description.
QString LoadFailureText(const core::AppError& failure);

// Applies the layout's paper, colour mode, orientation and quality to the
// current printer, each on its own, and sets it to millimetres (before a print).
void ApplyLayoutToPrinter(const ReportLayout& layout);

}  // namespace printing
