#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

#include "core/data/apperror.h"
#include "printing/drawsurface.h"
#include "printing/reportlayout.h"

namespace core { class RecordSet; }
namespace platform { class PictureBox; }

// The report sheet renderer: lays one report out in millimetres on the
// printer or on the preview's picture box, page by page, with the page
// header and item grid, the picture row, the long texts, the signatures and
// the footer. The print preview window owns one ReportSheet, fills its
// inputs (SheetFieldTexts, SheetPicturePaths, SheetItemNames), loads the
// layout and calls RenderReport.
namespace printing {

enum class RenderMode {
    Print,    // "打印": on CurrentPrinter(), millimetres from the printable area's corner
    Preview,  // "预览": on Picpaper, every length and font size scaled for the zoom
};

// The working lengths of one render (millimetres of the target).
struct PageMetrics {
    float LeftMargin = 0, RightMargin = 0, TopMargin = 0, BottomMargin = 0;
    float ItemSpacing = 0, TextLineSpacing = 0;
    std::array<float, 5> SectionGap{};  // [1] to [4]
    float PictureWidth = 0, PictureHeight = 0;
    float PageWidth = 0, PageHeight = 0;
    float OffsetX = 0, OffsetY = 0;  // preview only: the printer's unprintable border
    float BottomReserve = 0;         // kept free at the foot of every page
};

constexpr int kSheetFieldCount = 26;   // report positions 0 to 25 (1 to 24 filled)
constexpr int kSheetPictureCount = 4;
constexpr int kSheetItemNameCount = 24;
// The line limit of PrintWrappedText that prints every line of a long text.
constexpr int kAllLines = std::numeric_limits<int>::max();
// The report title, also the name line when the hospital name is blank.
inline const QString kReportTitle = QStringLiteral("超 声 检 查 报 告 单");

// Error numbers of a failing render.
constexpr int kBadPictureError = 481;      // a picture file that is no picture
constexpr int kFieldOutOfRangeError = 9;   // a slot position outside 0 to 25
constexpr int kPrinterError = 482;         // the printer would not take the document
constexpr int kDivisionByZeroError = 11;   // a font that measures no width
constexpr int kOutOfMemoryError = 7;       // a preview page too large to be drawn

class ReportSheet {
public:
    ReportSheet();
    ~ReportSheet();

    // Inputs the preview window fills before loading and rendering.
    std::array<QString, kSheetFieldCount> SheetFieldTexts;      // by report position
    std::array<QString, kSheetPictureCount> SheetPicturePaths;  // pictures 1 to 4 at 0 to 3; "" = none
    QStringList SheetItemNames;                                  // item n at n − 1

    ReportLayout Layout;
    PageMetrics Metrics;
    PageCounters Counters;

    // LoadPrintLayout (reportlayout.h) into Layout and Counters with SheetItemNames.
    std::optional<core::AppError> LoadPrintLayout();

    // Draws the report. Print: every page on CurrentPrinter(), then the
    // document is sent (a failure throws the document away). Preview: pages
    // 1 up to the stop page (0 = all), each on the cleared surface, so the
    // last page drawn stays. Sets Counters.PageCount when it runs to its end.
    // Failures show a message ("错误", the number with a blank before it
    // when not negative, ":" and the description) and end the render.
    void RenderReport(RenderMode mode, std::int32_t stopPage);

    // The preview's white sheet and its printable area (Picpaper), sized and
    // placed by every preview render.
    void SetPreviewBoxes(platform::PictureBox* paperFrame, platform::PictureBox* paper);
    // Tests: other surfaces in place of Picpaper and of the printer.
    void SetPreviewSurface(DrawSurface* surface);
    void SetPrintSurface(DrawSurface* surface);
    DrawSurface* Target(RenderMode mode) const;

    // The clock of the footer's print date.
    std::function<QDateTime()> Now = [] { return QDateTime::currentDateTime(); };

    // The parts of a render, in the order a render uses them.
    void ApplyReportFont(DrawSurface& target, int k, RenderMode mode) const;
    void ApplyReportFontUnscaled(DrawSurface& target, int k) const;
    void ComputePageMetrics(RenderMode mode);
    void ComputeBottomReserve(RenderMode mode);
    void DrawReportHeader(RenderMode mode, bool furtherPage);
    bool CheckPageBreak(RenderMode mode, std::int32_t stopPage);
    bool PrintWrappedText(const QString& text, int maxLines, RenderMode mode, std::int32_t stopPage, int k);
    void DrawReportFooter(RenderMode mode);

    // The line width of the rules: 10 device pixels in print; in the
    // preview 1 below zoom 0.5, else 2 × zoom rounded half to even.
    static int RuleWidth(RenderMode mode, float zoom);
    // The value a slot prints: SheetFieldTexts at its FieldId's whole part;
    // fails when FieldId is no number or lies outside 0 to 25.
    QString SlotValue(const ReportSlot& slot) const;

private:
    void DrawPictureRow(DrawSurface& t);
    void DrawGridRow(DrawSurface& t, RenderMode mode, int row);
    void DrawSignature(DrawSurface& t, RenderMode mode, const ReportSlot& slot, double x);
    double LineHeight(DrawSurface& t, int k, RenderMode mode) const;
    double LineHeightUnscaled(DrawSurface& t, int k) const;
    void SizePreviewBoxes();

    std::unique_ptr<DrawSurface> pictureSurface_;
    platform::PictureBox* paperFrame_ = nullptr;
    platform::PictureBox* paper_ = nullptr;
    DrawSurface* previewSurface_ = nullptr;
    DrawSurface* printSurface_ = nullptr;
    // A header failure lasts from page to page (a logo that is no picture):
    // it is shown once a render.
    bool headerFailureShown_ = false;
};

// The message text of a render failure: the number, a blank before it when
// it is not negative, ":" and the description.
QString RenderFailureText(const core::AppError& failure);

// The texts of a report row as the sheet prints them, by report position:
// the age with a blank before a non-negative number and the unit right after
// it; fee and examination count likewise with their blank; dates
// "yyyy-mm-dd"; Null as "". Positions 0 and 25 stay empty.
std::array<QString, kSheetFieldCount> SheetFieldTextsOf(const core::RecordSet& report);

}  // namespace printing
