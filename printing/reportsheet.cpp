/*
 * Lays out one report page by page on a DrawSurface, which is either the preview or a printer.
 * RenderReport computes the page metrics and then draws the header with its grid, the picture row,
 * the long texts and the footer. The surface's CurrentY is the shared flow position: each step
 * starts where the last one left it, and CheckPageBreak compares it with the room kept for the
 * footer. The surface also keeps its font, so drawing steps apply their own. Layout and
 * SheetFieldTexts must be filled before a render.
 */
#include "printing/reportsheet.h"

#include <QFile>
#include <QImage>
#include <QLocale>
#include <cfenv>
#include <cmath>
#include <utility>

#include "core/data/recordset.h"
#include "core/session.h"
#include "core/tables/reports.h"
#include "platform/messagebox.h"
#include "platform/picturebox.h"
#include "platform/programfolder.h"
#include "printing/picturesurface.h"
#include "printing/printer.h"

namespace printing {
namespace {

using platform::kErrorTitle;
const QString kCaptionEnd = QStringLiteral(": ");
const QString kSample = QStringLiteral("国");

// Ties go to the even neighbour whatever rounding mode was set, and that mode is restored
// afterwards.
int RoundHalfEven(double value) {
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(mode);
    return static_cast<int>(r);
}

void ShowRenderFailure(const core::AppError& failure) {
    platform::ShowMessage(platform::MsgIcon::Error, kErrorTitle, RenderFailureText(failure));
}

// A value printed on one line: the grid and the signatures print line breaks as blanks.
QString OneLine(QString text) {
    // The pair goes first; otherwise a CR LF would become two blanks instead of one.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// The hospital name is blank when it is empty or one or two blanks.
bool IsBlankName(const QString& name) { return name.trimmed().isEmpty() && name.size() < 3; }

// An inch is 25.4 mm, so that length comes out as exactly kScreenDpi pixels.
int ToPixels(double mm) { return qRound(mm * PictureSurface::kScreenDpi / 25.4); }

}  // namespace

// A number that is not negative gets a blank in the place of the sign, so error 13 starts with "
// 13:" and error -5 with "-5:".
QString RenderFailureText(const core::AppError& failure) {
    const QString number = QString::number(failure.number());
    return (failure.number() >= 0 ? QStringLiteral(" ") + number : number) + QStringLiteral(":") +
           failure.description();
}

ReportSheet::ReportSheet() = default;
// Defined here, where PictureSurface is a complete type, as its unique_ptr needs for the deletion.
ReportSheet::~ReportSheet() = default;

// SheetItemNames has to be filled before this call, because the slot captions are taken from it
// during the load.
std::optional<core::AppError> ReportSheet::LoadPrintLayout() {
    return printing::LoadPrintLayout(Layout, SheetItemNames, Counters);
}

// previewSurface_ only points into the owned pictureSurface_, so the two change together. A null
// paper leaves no preview surface, and RenderReport in preview mode then returns at once.
void ReportSheet::SetPreviewBoxes(platform::PictureBox* paperFrame, platform::PictureBox* paper) {
    paperFrame_ = paperFrame;
    paper_ = paper;
    pictureSurface_ = paper ? std::make_unique<PictureSurface>(paper) : nullptr;
    previewSurface_ = pictureSurface_.get();
}

// Clearing the boxes makes SizePreviewBoxes do nothing, so sizing is left to the owner of the
// surface. The surface is only pointed to and must last as long as it is set.
void ReportSheet::SetPreviewSurface(DrawSurface* surface) {
    paperFrame_ = paper_ = nullptr;
    pictureSurface_.reset();
    previewSurface_ = surface;
}

void ReportSheet::SetPrintSurface(DrawSurface* surface) { printSurface_ = surface; }

// Printing falls back on the current printer and so has a target in any case, while the preview
// can be null. RenderReport tests for that; the drawing methods it calls dereference the result
// directly.
DrawSurface* ReportSheet::Target(RenderMode mode) const {
    if (mode == RenderMode::Preview) return previewSurface_;
    return printSurface_ ? printSurface_ : &CurrentPrinter();
}

// ---------------------------------------------------------------------------
// Fonts and page metrics

void ReportSheet::ApplyReportFont(DrawSurface& target, int k, RenderMode mode) const {
    // Every attribute is set each time, because the surface still holds those of the font used
    // before.
    const ReportFont& f = Layout.Font(k);
    target.SetFontName(f.FontName);
    // Zoom changes only the size: 12 points at a zoom of 0.75 are drawn as 9.
    target.SetFontSize(mode == RenderMode::Preview ? f.FontSize * Layout.Zoom : f.FontSize);
    target.SetForeColor(static_cast<platform::WinColorValue>(f.ForeColor));
    target.SetFontBold(f.FontBold);
    target.SetFontItalic(f.FontItalic);
    target.SetFontStrikethru(f.FontStrikethru);
    target.SetFontUnderline(f.FontUnderline);
}

// The Print mode serves only to leave out the zoom; the target can be the preview surface, as in
// ComputePageMetrics.
void ReportSheet::ApplyReportFontUnscaled(DrawSurface& target, int k) const {
    ApplyReportFont(target, k, RenderMode::Print);
}

// Leaves font k set on the target, so a caller that measures has to apply its own font again
// before it prints.
double ReportSheet::LineHeight(DrawSurface& t, int k, RenderMode mode) const {
    ApplyReportFont(t, k, mode);
    return t.TextHeight(kSample);
}

double ReportSheet::LineHeightUnscaled(DrawSurface& t, int k) const {
    ApplyReportFontUnscaled(t, k);
    return t.TextHeight(kSample);
}

// Printing uses the configured millimetres as they are, with r at 1. The preview scales them by a
// measured ratio instead of the nominal zoom, so spacing follows the width the scaled font really
// gets.
void ReportSheet::ComputePageMetrics(RenderMode mode) {
    const ReportLayout& L = Layout;
    PageMetrics& M = Metrics;
    float r = 1;
    if (mode == RenderMode::Preview) {
        DrawSurface& t = *Target(mode);
        ApplyReportFontUnscaled(t, 6);
        // Measures the sample in font 6 without and with the zoom. Widths of 4 and 3 give r =
        // 0.75, which turns a margin of 20 into 15.
        const float w0 = static_cast<float>(t.TextWidth(kSample));
        ApplyReportFont(t, 6, mode);
        const float w1 = static_cast<float>(t.TextWidth(kSample));
        if (w0 == 0) throw core::AppError(kDivisionByZeroError, QStringLiteral("除数为零：报告信息字体量不出宽度"));
        r = w1 / w0;
        // The larger of fonts 3 and 4 (and of 7 and 8) by configured size; equal sizes take 4 (8).
        const int grid = L.Font(3).FontSize > L.Font(4).FontSize ? 3 : 4;
        const int sign = L.Font(7).FontSize > L.Font(8).FontSize ? 7 : 8;
        // Adds up a weighted set of line heights; it runs once unscaled and once zoomed, so both
        // sums cover the same lines.
        auto sum = [&](auto height) {
            float s = static_cast<float>(height(1));
            s += static_cast<float>(height(2));
            s += 3 * static_cast<float>(height(grid));
            s += static_cast<float>(height(5));
            s += 2 * static_cast<float>(height(sign));
            s += static_cast<float>(height(9));
            return s;
        };
        const float S = sum([&](int k) { return LineHeightUnscaled(t, k); });
        const float Z = sum([&](int k) { return LineHeight(t, k, mode); });
        // Only the part of the page without these lines shrinks by r; the lines count with their
        // real zoomed height. With r = 0.5, a printable height of 280, S = 40 and Z = 22, the page
        // is 140 + 22 - 20 = 142 high.
        M.PageHeight = r * L.PrintableHeight + Z - r * S;
        // The offsets are set for the preview alone, where SizePreviewBoxes needs them.
        M.OffsetX = r * L.PrintOffsetX;
        M.OffsetY = r * L.PrintOffsetY;
    } else {
        M.PageHeight = L.PrintableHeight;
    }
    M.LeftMargin = r * L.LeftMargin;
    M.RightMargin = r * L.RightMargin;
    M.TopMargin = r * L.TopMargin;
    M.BottomMargin = r * L.BottomMargin;
    M.ItemSpacing = r * L.ItemSpacing;
    M.TextLineSpacing = r * L.TextLineSpacing;
    for (int g = 1; g <= 4; ++g) M.SectionGap[g] = r * L.SectionGap[g];
    M.PictureWidth = r * L.PictureWidth;
    M.PictureHeight = r * L.PictureHeight;
    M.PageWidth = r * L.PrintableWidth;
}

// Keeps as much room as the configured signatures need. With a line height of 5 and a spacing of
// 2, s is 17 when slot 26 is set, 10 when only slot 27 or 28 is, and 3 when none is. It reads
// ItemSpacing and BottomMargin, so ComputePageMetrics has to run first.
void ReportSheet::ComputeBottomReserve(RenderMode mode) {
    DrawSurface& t = *Target(mode);
    const int f = Layout.Font(7).FontSize > Layout.Font(8).FontSize ? 7 : 8;
    const double is = Metrics.ItemSpacing;
    double s = 1.5 * is;
    if (Layout.Slot(26).Set())
        s = 2 * LineHeight(t, f, mode) + 3.5 * is;
    else if (Layout.Slot(27).Set() || Layout.Slot(28).Set())
        s = LineHeight(t, f, mode) + 2.5 * is;
    // The font 9 line is the footer's last one. The font 6 line is room for the text line about to
    // be printed, since CheckPageBreak looks at the position before that line is drawn.
    Metrics.BottomReserve =
        static_cast<float>(Metrics.BottomMargin + LineHeight(t, 9, mode) + LineHeight(t, 6, mode) + s);
}

int ReportSheet::RuleWidth(RenderMode mode, float zoom) {
    if (mode == RenderMode::Print) return 10;
    // Below 0.5 the width is fixed, as rounding could give 0: a zoom of 0.25 would make 0.5, which
    // rounds to 0. A zoom of 0.75 gives 1.5 and so 2, and 1.25 gives 2.5 and also 2.
    return zoom < 0.5f ? 1 : RoundHalfEven(2.0 * zoom);
}

// An id is cut to a whole number, so "5.9" reads entry 5. An empty id throws a type mismatch,
// which is why callers test Drawn() first.
QString ReportSheet::SlotValue(const ReportSlot& slot) const {
    double id = 0;
    if (!ParseSettingNumber(slot.FieldId, &id))
        throw core::AppError(kTypeMismatchError,
                             QStringLiteral("类型不匹配：报告项目位置“%1”不是数字").arg(slot.FieldId));
    const double n = std::trunc(id);
    if (n < 0 || n >= kSheetFieldCount)
        throw core::AppError(kFieldOutOfRangeError, QStringLiteral("下标越界：报告项目位置 %1 不在 0 到 25 之间").arg(slot.FieldId));
    return SheetFieldTexts[static_cast<int>(n)];
}

// ---------------------------------------------------------------------------
// Page header and item grid

void ReportSheet::DrawReportHeader(RenderMode mode, bool furtherPage) {
    try {
        DrawSurface& t = *Target(mode);
        const PageMetrics& M = Metrics;
        // The preview shows one page at a time, so each header wipes the page before it. A printer
        // needs a new page only from the second header on.
        if (mode == RenderMode::Preview)
            t.Cls();
        else if (furtherPage)
            t.NewPage();

        // The logo, as high as the two heading lines and their step.
        const double h1 = LineHeightUnscaled(t, 1);
        const double h2 = LineHeightUnscaled(t, 2);
        // This is the logo's width; its height follows from the picture's proportions. Line
        // heights of 6 and 5 with a spacing of 2 give 15, and a picture of 200 by 100 pixels is
        // then 7.5 high. The heights are taken unscaled because the zoom is multiplied in below.
        const double w = h1 + h2 + Layout.ItemSpacing + 2;
        const QString logo = platform::ProgramPath(QStringLiteral("head.bmp"));
        if (QFile::exists(logo)) {
            QImage picture;
            // The width is tested as well, since it is the divisor for the height.
            if (!picture.load(logo) || picture.width() == 0)
                throw core::AppError(kBadPictureError, QStringLiteral("图片无效：%1").arg(logo));
            double x = Layout.LeftMargin + 2, y = Layout.TopMargin - 1;
            double width = w, height = w * picture.height() / picture.width();
            if (mode == RenderMode::Preview) {
                x *= Layout.Zoom, y *= Layout.Zoom, width *= Layout.Zoom, height *= Layout.Zoom;
            }
            t.PaintPicture(picture, x, y, width, height);
        }

        // The name line and the title line, centred on the page width.
        ApplyReportFont(t, 1, mode);
        const QString& hospital = core::Mmain().HospitalName;
        const QString name = IsBlankName(hospital) ? kReportTitle : hospital;
        t.SetCurrentX((M.PageWidth - t.TextWidth(name)) / 2);
        t.SetCurrentY(M.TopMargin);
        t.Print(name);
        ApplyReportFont(t, 2, mode);
        t.SetCurrentX((M.PageWidth - t.TextWidth(kReportTitle)) / 2);
        // Print has already moved CurrentY below the name line, so only the spacing is added.
        t.SetCurrentY(t.CurrentY() + M.ItemSpacing);
        t.Print(kReportTitle);
        t.SetCurrentY(t.CurrentY() + M.ItemSpacing);

        // The grid, with rule 1 after its first row and rule 2 after its last.
        for (int row = 1; row <= 5; ++row) {
            DrawGridRow(t, mode, row);
            if (row == 1) {
                // The width stays set on the surface, so the second rule and the one in
                // DrawReportFooter are drawn with it too.
                t.SetDrawWidth(RuleWidth(mode, Layout.Zoom));
                t.SetForeColor(static_cast<platform::WinColorValue>(Layout.RuleColor));
                t.SetCurrentX(M.LeftMargin);
                t.SetCurrentY(t.CurrentY() + M.ItemSpacing / 2);
                const double y = t.CurrentY();
                t.Line(M.LeftMargin, y, M.PageWidth - M.RightMargin, y,
                       static_cast<platform::WinColorValue>(Layout.RuleColor));
            }
        }
        t.SetForeColor(static_cast<platform::WinColorValue>(Layout.RuleColor));
        t.SetCurrentY(t.CurrentY() + M.ItemSpacing);
        t.SetCurrentX(M.LeftMargin);
        const double y = t.CurrentY();
        t.Line(M.LeftMargin, y, M.PageWidth - M.RightMargin, y, static_cast<platform::WinColorValue>(Layout.RuleColor));

        t.SetCurrentX(M.LeftMargin);
        t.SetCurrentY(t.CurrentY() + M.ItemSpacing);
        ApplyReportFont(t, 6, mode);
    } catch (const core::AppError& failure) {
        // exchange returns the old flag while setting it, so a bad logo is reported once per
        // render and not on each page. The failure ends here and the report goes on without the
        // rest of this header.
        if (!std::exchange(headerFailureShown_, true)) ShowRenderFailure(failure);
    }
}

// Draws four slots on one line: row 1 takes slots 1 to 4 and row 5 takes 17 to 20. Empty slots
// leave their column blank, and a row without any setting takes no height.
void ReportSheet::DrawGridRow(DrawSurface& t, RenderMode mode, int row) {
    const PageMetrics& M = Metrics;
    const double q = (M.PageWidth - M.LeftMargin - M.RightMargin) / 4;
    // Entry 0 is a filler so that columns count from 1. With a left margin of 5 and 200 between
    // the margins, q is 50 and the columns start at 5, 55, 105 and 150.
    const double columnX[5] = {0, M.LeftMargin, M.LeftMargin + q, M.LeftMargin + 2 * q, M.LeftMargin + 3 * q - 5};
    const int first = 4 * row - 3;

    // Caption at the row's top, the value below-aligned with the caption's line.
    auto drawValue = [&](const ReportSlot& slot, int column) {
        const QString caption = slot.Caption + kCaptionEnd;
        const QString value = OneLine(SlotValue(slot));
        ApplyReportFont(t, 4, mode);
        t.SetCurrentX(columnX[column] + t.TextWidth(caption));
        // Print has moved below the caption, so the value steps back up by its own height. After
        // it is printed, CurrentY is again at the bottom of the row, where the next column expects
        // it.
        t.SetCurrentY(t.CurrentY() - t.TextHeight(kSample));
        t.Print(value);
    };

    const ReportSlot& lead = Layout.Slot(first);
    ApplyReportFont(t, 3, mode);
    const double h3 = t.TextHeight(kSample);
    if (lead.Drawn()) {
        if (row >= 2) t.SetCurrentY(t.CurrentY() + M.ItemSpacing);
        t.SetCurrentX(columnX[1]);
        t.Print(lead.Caption + kCaptionEnd);
        drawValue(lead, 1);
    } else {
        // Moves down as if the first caption had been printed, because the other columns step back
        // up from the bottom of the row.
        t.SetCurrentY(t.CurrentY() + h3 + (row >= 2 ? M.ItemSpacing : 0));
    }
    for (int column = 2; column <= 4; ++column) {
        const ReportSlot& slot = Layout.Slot(first + column - 1);
        if (!slot.Drawn()) continue;
        ApplyReportFont(t, 3, mode);
        t.SetCurrentX(columnX[column]);
        t.SetCurrentY(t.CurrentY() - t.TextHeight(kSample));
        t.Print(slot.Caption + kCaptionEnd);
        drawValue(slot, column);
    }
    bool empty = true;
    for (int i = first; i < first + 4; ++i)
        if (Layout.Slot(i).Set()) empty = false;
    // Takes back exactly what was added above: with h3 = 4 and a spacing of 2, rows from the
    // second on go down 6 and up 6. The test is Set, not Drawn, so a half-configured slot still
    // holds its row open.
    if (empty) t.SetCurrentY(t.CurrentY() - h3 - (row >= 2 ? M.ItemSpacing : 0));
}

// ---------------------------------------------------------------------------
// Flow, long texts, footer and paging

void ReportSheet::RenderReport(RenderMode mode, std::int32_t stopPage) {
    DrawSurface* target = Target(mode);
    if (!target) return;
    DrawSurface& t = *target;
    headerFailureShown_ = false;
    try {
        Counters.PageNumber = 1;
        // Only the real printer is tested; a surface given to SetPrintSurface is used without this
        // check.
        if (mode == RenderMode::Print && &t == &CurrentPrinter() && !CurrentPrinter().Installed())
            throw core::AppError(kPrinterError, QStringLiteral("打印机错误：打印机“%1”未安装")
                                                    .arg(CurrentPrinter().DeviceName()));
        // The order counts: the reserve is built from the metrics, and the boxes must have their
        // size before anything is drawn on them.
        ComputePageMetrics(mode);
        ComputeBottomReserve(mode);
        if (mode == RenderMode::Preview) SizePreviewBoxes();
        const PageMetrics& M = Metrics;

        DrawReportHeader(mode, false);
        if (Layout.PrintPictures) DrawPictureRow(t);
        t.SetCurrentY(t.CurrentY() + M.ItemSpacing);
        if (CheckPageBreak(mode, stopPage)) return;

        t.SetCurrentX(M.LeftMargin);
        // Slot 21 follows directly, while 22 to 25 first move down by their own gap; slot 23 uses
        // SectionGap[2]. A true result from a page break means the wanted preview page is
        // complete, so the render stops without drawing more on it.
        for (int k = 21; k <= 25; ++k) {
            const ReportSlot& slot = Layout.Slot(k);
            if (!slot.Drawn()) continue;
            if (k >= 22) {
                t.SetCurrentY(t.CurrentY() + M.SectionGap[k - 21]);
                if (CheckPageBreak(mode, stopPage)) return;
                // Set again because the header drawn by a page break moves the position.
                t.SetCurrentX(M.LeftMargin);
            }
            ApplyReportFont(t, 5, mode);
            t.Print(slot.Caption + kCaptionEnd);
            t.SetCurrentX(M.LeftMargin);
            t.SetCurrentY(t.CurrentY() + M.ItemSpacing);
            if (CheckPageBreak(mode, stopPage)) return;
            ApplyReportFont(t, 6, mode);
            // Every line of a long text is printed: findings must never be cut off a report.
            if (PrintWrappedText(SlotValue(slot), kAllLines, mode, stopPage, 6)) return;
        }

        DrawReportFooter(mode);
        // The document is closed only after the last footer. A refusal is raised as an error, so
        // it reaches the user through the handler below.
        if (mode == RenderMode::Print && !t.EndDoc())
            throw core::AppError(kPrinterError, QStringLiteral("打印机错误：打印机“%1”未能接收报告")
                                                    .arg(CurrentPrinter().DeviceName()));
        // Reached only by a full render; a preview that stopped early keeps the earlier count.
        Counters.PageCount = Counters.PageNumber;
    } catch (const core::AppError& failure) {
        // No half sheet reaches the printer.
        if (mode == RenderMode::Print) t.KillDoc();
        ShowRenderFailure(failure);
    }
}

void ReportSheet::SizePreviewBoxes() {
    if (!paperFrame_ || !paper_) return;
    const PageMetrics& M = Metrics;
    // The frame is the whole sheet and the paper its printable part. A page width of 200 with an
    // offset of 5 gives a frame 210 mm wide, with the paper starting 5 mm in.
    paperFrame_->resize(ToPixels(M.PageWidth + 2 * M.OffsetX), ToPixels(M.PageHeight + 2 * M.OffsetY));
    paper_->setGeometry(ToPixels(M.OffsetX), ToPixels(M.OffsetY), ToPixels(M.PageWidth), ToPixels(M.PageHeight));
    // A page whose drawing could not be had would show black and take no drawing.
    for (platform::PictureBox* box : {paperFrame_, paper_})
        if (box->Surface().isNull())
            throw core::AppError(kOutOfMemoryError, QStringLiteral("内存不足：%1 × %2 像素的预览页面无法绘制")
                                                        .arg(box->width())
                                                        .arg(box->height()));
}

void ReportSheet::DrawPictureRow(DrawSurface& t) {
    const PageMetrics& M = Metrics;
    int n = 0;
    for (const QString& path : SheetPicturePaths)
        if (!path.isEmpty()) ++n;
    // Three pictures 40 wide with a spacing of 4 take 120 + 4 = 124, and on a page 200 wide the
    // row starts at 38. Pictures stay in one row however many there are.
    const double rowWidth = n * M.PictureWidth + (n - 1) * M.ItemSpacing / 2;
    double x = (M.PageWidth - rowWidth) / 2;
    const double y = t.CurrentY();
    for (const QString& path : SheetPicturePaths) {
        if (path.isEmpty()) continue;
        // A missing file leaves its place blank, and the others keep theirs. A file that exists
        // but cannot be read ends the render with an error.
        if (QFile::exists(path)) {
            QImage picture;
            if (!picture.load(path)) throw core::AppError(kBadPictureError, QStringLiteral("图片无效：%1").arg(path));
            t.PaintPicture(picture, x, y, M.PictureWidth, M.PictureHeight);
        }
        x += M.PictureWidth + M.ItemSpacing / 2;
    }
    // All pictures were placed from y, so the flow moves on once for the whole row, and not at all
    // without pictures.
    if (n > 0) t.SetCurrentY(y + M.PictureHeight);
}

// Breaks text by measuring it character by character, without regard to words. It returns true
// only when a page break ends the preview, and the caller must then stop as well.
bool ReportSheet::PrintWrappedText(const QString& text, int maxLines, RenderMode mode, std::int32_t stopPage, int k) {
    DrawSurface& t = *Target(mode);
    const PageMetrics& M = Metrics;
    const double a = mode == RenderMode::Print ? 1.0 : Layout.Zoom;
    // A line takes characters while it is narrower than this, so the last one can reach past it:
    // with a limit of 100 and characters 3 wide, a line gets 34 of them and is 102 wide.
    const double usable = M.PageWidth - M.LeftMargin - M.RightMargin - 2 * a;
    QString s = text;
    // Only CR counts as a break below; without this step the LF of a pair would be printed at the
    // start of the next line.
    s.replace(QLatin1String("\r\n"), QLatin1String("\r"));
    const QChar cr(QLatin1Char('\r'));

    int i = 0, breaks = 0;
    while (i < s.size()) {
        // Applied for each line, since the footer and header drawn by a page break leave other
        // fonts set.
        ApplyReportFont(t, k, mode);
        if (breaks >= maxLines) break;
        QString line;
        while (i < s.size() && s[i] != cr && t.TextWidth(line) < usable) line += s[i++];
        // A page too narrow for one character still takes one a line, so the text always moves on.
        if (line.isEmpty() && i < s.size() && s[i] != cr) line += s[i++];
        t.Print(line);
        // A line that is full just where a CR follows is handled as a break alone, so no extra
        // blank line appears. The last line of a text normally is neither full nor at a break, and
        // the loop then ends.
        const bool atBreak = i < s.size() && s[i] == cr;
        if (!atBreak && t.TextWidth(line) >= usable) {
            t.SetCurrentX(M.LeftMargin);
            t.SetCurrentY(t.CurrentY() + M.TextLineSpacing);
            if (CheckPageBreak(mode, stopPage)) return true;
            ++breaks;
        }
        if (atBreak) {
            if (CheckPageBreak(mode, stopPage)) return true;
            t.SetCurrentX(M.LeftMargin);
            t.SetCurrentY(t.CurrentY() + M.TextLineSpacing);
            ++i;
            ++breaks;
        }
    }
    return false;
}

// With a page height of 280 and a reserve of 40, a position of 240 still fits and 241 breaks. A
// break finishes this page with its footer and begins the next with a header, leaving CurrentY
// below the grid.
bool ReportSheet::CheckPageBreak(RenderMode mode, std::int32_t stopPage) {
    DrawSurface& t = *Target(mode);
    if (t.CurrentY() <= Metrics.PageHeight - Metrics.BottomReserve) return false;
    DrawReportFooter(mode);
    // A stopPage of 0 draws on to the end, and printing ignores stopPage. Returning before the
    // next header matters, as that header would clear the page to be shown.
    if (mode == RenderMode::Preview && stopPage != 0 && stopPage == Counters.PageNumber) {
        // Counts on even when stopping, so a preview stopped at page 2 leaves PageNumber at 3.
        ++Counters.PageNumber;
        return true;
    }
    DrawReportHeader(mode, true);
    ++Counters.PageNumber;
    return false;
}

// The caller sets font 7 and the line's height beforehand. Font 8 is left set, so DrawReportFooter
// applies 7 again before each signature.
void ReportSheet::DrawSignature(DrawSurface& t, RenderMode mode, const ReportSlot& slot, double x) {
    const QString caption = slot.Caption + kCaptionEnd;
    t.SetCurrentX(x);
    t.Print(caption);
    ApplyReportFont(t, 8, mode);
    t.SetCurrentX(x + t.TextWidth(caption));
    // Goes back up by one line of font 8, so that the value stands beside its caption.
    t.SetCurrentY(t.CurrentY() - t.TextHeight(kSample));
    t.Print(OneLine(SlotValue(slot)));
}

void ReportSheet::DrawReportFooter(RenderMode mode) {
    DrawSurface& t = *Target(mode);
    const PageMetrics& M = Metrics;
    const double q = (M.PageWidth - M.LeftMargin - M.RightMargin) / 4;
    const int f = Layout.Font(7).FontSize > Layout.Font(8).FontSize ? 7 : 8;
    const double hf = LineHeight(t, f, mode);
    const double h9 = LineHeight(t, 9, mode);
    // The footer hangs from the bottom of the page, wherever the text ended. The sum covers two
    // signature lines, the date line and two and a half spacings; with a page height of 280, a
    // spacing of 2, hf = 5, h9 = 4 and a bottom margin of 10 it starts at 251.
    t.SetCurrentY(M.PageHeight - (2.5 * M.ItemSpacing + 2 * hf + h9 + M.BottomMargin));

    ApplyReportFont(t, 7, mode);
    // Without this signature the position still moves down a line, so what follows keeps its
    // place.
    if (Layout.Slot(26).Drawn())
        DrawSignature(t, mode, Layout.Slot(26), M.LeftMargin + 3 * q);
    else
        t.SetCurrentY(t.CurrentY() + t.TextHeight(kSample));

    ApplyReportFont(t, 7, mode);
    if (Layout.Slot(27).Drawn()) {
        t.SetCurrentY(t.CurrentY() + M.ItemSpacing);
        DrawSignature(t, mode, Layout.Slot(27), M.LeftMargin + 2 * (M.PageWidth - M.LeftMargin - M.RightMargin) / 5);
    } else {
        t.SetCurrentY(t.CurrentY() + M.ItemSpacing + t.TextHeight(kSample));
    }

    if (Layout.Slot(28).Drawn()) {
        ApplyReportFont(t, 7, mode);
        // Slot 28 shares the line of slot 27. Both branches above have moved past that line, so it
        // steps back up first.
        t.SetCurrentY(t.CurrentY() - t.TextHeight(kSample));
        DrawSignature(t, mode, Layout.Slot(28), M.LeftMargin + 3 * q);
    }

    t.SetCurrentY(t.CurrentY() + M.ItemSpacing);
    const double y = t.CurrentY();
    t.Line(M.LeftMargin, y, M.PageWidth - M.RightMargin, y, static_cast<platform::WinColorValue>(Layout.RuleColor));

    ApplyReportFont(t, 9, mode);
    t.SetCurrentX(M.LeftMargin);
    t.SetCurrentY(y + M.ItemSpacing / 2);
    t.Print(QStringLiteral("打印日期： ") + Now().toString(QStringLiteral("yyyy/MM/dd HH:mm")) + QStringLiteral("     ") +
            Layout.FooterText);
}

// ---------------------------------------------------------------------------
// The texts of a report row

namespace {
// A number as the sheet prints it: a blank before it when not negative.
QString SheetNumber(const QVariant& value) {
    // A missing value prints as nothing, not as 0. Otherwise 35 becomes " 35", -2 stays "-2", and
    // text that is no number is passed on unchanged.
    if (value.isNull() || value.toString().trimmed().isEmpty()) return QString();
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok) return value.toString();
    // The 'f' format avoids exponents, so 1000000 is not written as 1e+06, and the shortest
    // precision prints 0.5 without trailing zeros.
    const QString digits = QString::number(d, 'f', QLocale::FloatingPointShortest);
    return d >= 0 ? QStringLiteral(" ") + digits : digits;
}
}  // namespace

// Builds the array that SlotValue indexes with a slot's id. Entry 0 is not filled, so a slot with
// id 0 prints its caption alone.
std::array<QString, kSheetFieldCount> SheetFieldTextsOf(const core::RecordSet& report) {
    std::array<QString, kSheetFieldCount> texts;
    for (int position = 1; position <= 24; ++position) texts[position] = core::ReportText(report, position);
    // The number fields are set after the loop so that it cannot overwrite them with their plain
    // text. An age of 35 becomes " 35" followed directly by its unit.
    texts[core::kAge] = SheetNumber(core::ReportValue(report, core::kAge)) + core::ReportText(report, core::kAgeUnit);
    texts[core::kTimes] = SheetNumber(core::ReportValue(report, core::kTimes));
    texts[core::kObligate1] = SheetNumber(core::ReportValue(report, core::kObligate1));
    return texts;
}

}  // namespace printing
