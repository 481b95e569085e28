/*
 * Reads the report layout from the settings file, checks its numbers strictly and then sets up and
 * measures the printer. SectionReader fetches each key as text and converts it through the
 * ParseSetting functions, throwing core::AppError when a value does not fit. LoadPrintLayout
 * catches that error and returns it, so the printer steps run only after every section has been
 * read. The parse functions themselves report by return value and can be used without a
 * SectionReader.
 */
#include "printing/reportlayout.h"

#include <QRegularExpression>
#include <cfenv>
#include <cmath>
#include <limits>

#include "core/data/inifile.h"
#include "platform/programfolder.h"
#include "printing/printer.h"

namespace printing {
namespace {

// A whole number from a setting number, rounded half to even.
double RoundHalfEven(double value) {
    // nearbyint follows the thread's rounding mode, so the mode is set for this one call and then
    // put back for other code. 2.5 gives 2 and 3.5 gives 4.
    const int mode = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    std::fesetround(mode);
    return r;
}

// Reads the keys of one section, failing at the first number key without a number.
class SectionReader {
public:
    explicit SectionReader(QString section) : section_(std::move(section)) {}

    QString Text(const char* key) const {
        return core::ReadIniValue(section_, QString::fromLatin1(key), QString(), platform::OptionsFile());
    }

    // A number past single precision would lay the sheet out at infinity.
    float Single(const char* key) const { return Fitting(key, ParseSettingSingle, QStringLiteral("超出单精度范围")); }

    float Zoom(const char* key) const {
        return Fitting(key, ParseSettingZoom,
                       QStringLiteral("不在 %1 到 %2 之间").arg(QString::number(kZoomMin), QString::number(kZoomMax)));
    }

    // The range is tested after rounding and before the cast, which is undefined for a double
    // outside the range. 2147483647.4 still passes, while 2147483647.5 rounds to 2147483648 and
    // fails.
    std::int32_t Int32(const char* key) const {
        const double r = RoundHalfEven(Number(key));
        if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
            throw core::AppError(kOverflowError, QStringLiteral("溢出：[%1] %2 的值超出整数范围").arg(section_, key));
        return static_cast<std::int32_t>(r);
    }

    // Besides the two words a number will do: -1 or 1 is true and 0 is false. Other text, an empty
    // one included, fails as a type mismatch.
    bool Boolean(const char* key) const {
        const QString t = Text(key).trimmed();
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
        if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
        return Number(key) != 0;
    }

private:
    // The key read by `parse`; a value out of its range fails as an overflow, `range` saying which.
    float Fitting(const char* key, SettingNumber (*parse)(const QString&, float*), const QString& range) const {
        float v = 0;
        // Fits returns at once and NotANumber throws error 13; OutOfRange leaves the switch for
        // the overflow error below it.
        switch (parse(Text(key), &v)) {
        case SettingNumber::Fits: return v;
        case SettingNumber::NotANumber: throw NotANumber(key);
        case SettingNumber::OutOfRange: break;
        }
        throw core::AppError(kOverflowError, QStringLiteral("溢出：[%1] %2 的值%3").arg(section_, key, range));
    }

    core::AppError NotANumber(const char* key) const {
        return core::AppError(kTypeMismatchError, QStringLiteral("类型不匹配：[%1] %2 的值不是数字").arg(section_, key));
    }

    double Number(const char* key) const {
        double v = 0;
        if (!ParseSettingNumber(Text(key), &v)) throw NotANumber(key);
        return v;
    }

    QString section_;
};

}  // namespace

bool ParseSettingNumber(const QString& text, double* value) {
    static const QRegularExpression form(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    const QString t = text.trimmed();
    if (!form.match(t).hasMatch()) return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return false;
    if (value) *value = v;
    return true;
}

SettingNumber ParseSettingSingle(const QString& text, float* value) {
    double v = 0;
    if (!ParseSettingNumber(text, &v)) return SettingNumber::NotANumber;
    // Tested while still a double, because narrowing an oversized value to float is undefined.
    // 1e39 is a valid number but ends here as OutOfRange.
    if (std::fabs(v) > std::numeric_limits<float>::max()) return SettingNumber::OutOfRange;
    if (value) *value = static_cast<float>(v);
    return SettingNumber::Fits;
}

SettingNumber ParseSettingZoom(const QString& text, float* value) {
    float v = 0;
    const SettingNumber parsed = ParseSettingSingle(text, &v);
    if (parsed != SettingNumber::Fits) return parsed;
    // Compared as the percent the preview shows, so that 0.55 and 1.5 themselves pass.
    const double percent = double(v) * 100;
    // The margin of 0.001 percent absorbs the rounding of the float. A stored 0.54 gives about 54
    // and is refused.
    if (percent < kZoomMinPercent - 1e-3 || percent > kZoomMaxPercent + 1e-3) return SettingNumber::OutOfRange;
    if (value) *value = v;
    return SettingNumber::Fits;
}

std::optional<std::int16_t> SettingInt16(const QString& text) {
    double v = 0;
    if (!ParseSettingNumber(text, &v)) return std::nullopt;
    // Rounding comes before the range test, so 32767.4 yields 32767 while 32767.5 becomes 32768
    // and yields nothing.
    const double r = RoundHalfEven(v);
    if (r < -32768 || r > 32767) return std::nullopt;
    return static_cast<std::int16_t>(r);
}

QString LoadFailureText(const core::AppError& failure) {
    return QString::number(failure.number()) + QStringLiteral(": ") + failure.description();
}

// Text that is no 16-bit code gives an empty optional, its setter is not called and the printer
// keeps its own value. The unit is set in any case, so the sizes LoadPrintLayout reads afterwards
// are in millimetres.
void ApplyLayoutToPrinter(const ReportLayout& layout) {
    Printer& printer = CurrentPrinter();
    if (layout.PaperCode >= -32768 && layout.PaperCode <= 32767) printer.SetPaperCode(layout.PaperCode);
    if (auto code = SettingInt16(layout.ColorMode)) printer.SetColorMode(*code);
    if (auto code = SettingInt16(layout.Orientation)) printer.SetOrientation(*code);
    if (auto code = SettingInt16(layout.PrintQuality)) printer.SetPrintQuality(*code);
    printer.SetUnit(SurfaceUnit::Millimetres);
}

std::optional<core::AppError> LoadPrintLayout(ReportLayout& layout, const QStringList& itemNames,
                                              PageCounters& counters) {
    // Values go straight into layout as they are read, so a failure at hjj leaves the new margins
    // in place and the later fields as they were.
    try {
        const SectionReader printer(QStringLiteral("printer"));
        layout.PrinterName = printer.Text("mPrinter");
        layout.PaperCode = printer.Int32("mPaper");
        // ShowSavedPrinterChoice makes the same swap, so the settings window and the sheet agree
        // on the paper.
        if (layout.PaperCode == 0) layout.PaperCode = 256;
        layout.ColorMode = printer.Text("mColor");
        layout.Orientation = printer.Text("mDirection");
        layout.PrintQuality = printer.Text("mQuality");

        const SectionReader parameter(QStringLiteral("parameter"));
        layout.TopMargin = parameter.Single("bTop");
        // Keys are looked up by their exact text, so this spelling must match the one used when
        // the settings are written.
        layout.BottomMargin = parameter.Single("bBotton");
        layout.LeftMargin = parameter.Single("bLeft");
        layout.RightMargin = parameter.Single("bRight");
        layout.ItemSpacing = parameter.Single("hjj");
        layout.TextLineSpacing = parameter.Single("hjj2");
        layout.SectionGap[1] = parameter.Single("djj1");
        layout.SectionGap[2] = parameter.Single("djj2");
        layout.SectionGap[3] = parameter.Single("djj3");
        layout.SectionGap[4] = parameter.Single("djj4");
        layout.PictureWidth = parameter.Single("PicWidth");
        layout.PictureHeight = parameter.Single("PicHeight");
        layout.Zoom = parameter.Zoom("Zoom");
        layout.PrintPictures = parameter.Boolean("bpic");
        layout.RuleColor = parameter.Int32("LineColor");
        layout.HeaderText = parameter.Text("rpthead");
        layout.FooterText = parameter.Text("rptfoot");

        // Fonts and sections both count from 1; Fonts[0] keeps its defaults.
        for (int k = 1; k <= kReportFontCount; ++k) {
            const SectionReader font(QStringLiteral("font%1").arg(k));
            ReportFont& f = layout.Fonts[k];
            f.FontName = font.Text("mFontname");
            f.FontSize = font.Single("mFontsize");
            f.ForeColor = font.Int32("mforecolor");
            f.FontBold = font.Boolean("mFontBold");
            f.FontItalic = font.Boolean("mFontItalic");
            f.FontStrikethru = font.Boolean("mFontStrikethru");
            f.FontUnderline = font.Boolean("mFontUnderline");
            if (k == 1) {
                // The hospital name is always readable: never lighter than pure red, never below 12 points.
                if (f.ForeColor > 0xFF0000) f.ForeColor = 0;
                if (f.FontSize < 12) f.FontSize = 12;
            }
        }

        const SectionReader places(QStringLiteral("rptxm"));
        for (int i = 1; i <= kReportSlotCount; ++i) {
            ReportSlot& slot = layout.Slots[i];
            // The temporary byte array lives until the end of this full statement, so the pointer
            // is valid throughout the call.
            const QString xm = places.Text(QStringLiteral("xm%1").arg(i).toLatin1().constData());
            double item = 0;
            if (xm.isEmpty()) {
                slot.Caption.clear();
            } else if (ParseSettingNumber(xm, &item)) {
                // A fraction is dropped downwards: "5.7" becomes item 5, at index 4 of itemNames.
                // An item past the end of that list gives an empty caption. Unlike the other
                // number keys, text that is no number does not fail the load here.
                const double n = std::floor(item);
                if (n >= 1 && n <= 23) slot.Caption = itemNames.value(static_cast<int>(n) - 1);
            }
            slot.FieldId = places.Text(QStringLiteral("id%1").arg(i).toLatin1().constData());
        }
    } catch (const core::AppError& failure) {
        return failure;
    }

    // The printer steps: each stands alone; a refused one is skipped.
    SelectPrinterByName(layout.PrinterName);
    // Acts on whichever printer is current, so the selection has to come first. The measuring
    // follows, because paper and orientation decide the size of the page.
    ApplyLayoutToPrinter(layout);
    Printer& printer = CurrentPrinter();
    layout.PrintableWidth = static_cast<float>(printer.PrintableWidth());
    layout.PrintableHeight = static_cast<float>(printer.PrintableHeight());
    // Half of what the paper has beyond the printable width, taking both edges as equal. Paper of
    // 11906 twips is about 210 mm wide, so a printable width of 200 mm gives an offset of about 5
    // mm.
    layout.PrintOffsetX = static_cast<float>(
        (TwipsToMillimetres(std::trunc(printer.PaperWidthTwips())) - layout.PrintableWidth) / 2);
    layout.PrintOffsetY = static_cast<float>(
        (TwipsToMillimetres(std::trunc(printer.PaperHeightTwips())) - layout.PrintableHeight) / 2);

    counters = PageCounters();
    return std::nullopt;
}

}  // namespace printing
