/*
 * Records drawing in ops_ and replays it on a QPrinter when the document ends, while sizes and
 * text measurements come from that device straight away. Recorded positions are replayed without
 * rescaling, so paper and quality belong before the drawing. Select builds a new device and clears
 * everything tied to the old one. The single printer lives in current() and is made at first use.
 * The path in printFile() is shared state too: while set, it overrides real printers in device
 * creation, paper lists and resolution checks.
 */
#include "printing/printer.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/printers.h"
#include "printing/papers.h"
#include "printing/picturesurface.h"

namespace printing {
namespace {

QString& printFile() {
    static QString file;
    return file;
}

std::unique_ptr<Printer>& current() {
    static std::unique_ptr<Printer> printer;
    return printer;
}

// Windows paper id of the user-defined size.
constexpr int kUserDefinedPaper = 256;

// The sizes a printer that writes a file offers, in this order.
const QList<QPageSize::PageSizeId>& FilePrinterSizes() {
    static const QList<QPageSize::PageSizeId> sizes = {
        QPageSize::A4, QPageSize::A3, QPageSize::A5, QPageSize::B5, QPageSize::JisB5,
        QPageSize::Letter, QPageSize::Legal, QPageSize::Executive, QPageSize::Envelope10,
    };
    return sizes;
}

// A paper entry with the size it stands for.
struct PaperSize {
    PaperEntry entry;
    QPageSize size;
};

// A replaced list wins, then the driver's list for a printer the system knows while no print file
// is set, then the fixed list. Order matters, because codes made up below come from the position.
QList<PaperSize> PaperSizesOf(const QString& deviceName) {
    QList<QPageSize> sizes;
    const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName);
    if (const auto replaced = ReplacedPageSizes(deviceName)) {
        sizes = *replaced;
    } else if (!info.isNull() && printFile().isEmpty()) {
        sizes = info.supportedPageSizes();
    } else {
        for (QPageSize::PageSizeId id : FilePrinterSizes()) sizes << QPageSize(id);
    }
    QList<PaperSize> out;
    for (int i = 0; i < sizes.size(); ++i) {
        // The third size (i = 2) without an id of its own gets 256 + 1 + 2 = 259. Such a code
        // holds only as long as the list keeps its order. Custom sizes share 256, and a lookup
        // takes the first of them.
        int code = sizes[i].windowsId();
        // A size of the user's own is the user-defined paper; other sizes
        // without a paper id of their own are the printer's own forms.
        if (sizes[i].id() == QPageSize::Custom)
            code = kUserDefinedPaper;
        else if (code <= 0 || code == kUserDefinedPaper)
            code = kUserDefinedPaper + 1 + i;
        out.append({{sizes[i].name(), code}, sizes[i]});
    }
    return out;
}

// Dots per inch of a quality code: the draft to high codes, or dots per inch itself.
int QualityDpi(int code) {
    // 0 means the code is unusable: -3 gives 600 and 300 stays 300, but 50 gives 0.
    switch (code) {
    case -1: return 150;
    case -2: return 300;
    case -3: return 600;
    case -4: return 1200;
    default: return code >= 72 && code <= 4800 ? code : 0;
    }
}

int QualityCodeOf(int dpi) {
    // Rounds down to the nearest step, so 720 becomes -3; below 300 the result is -1.
    if (dpi >= 1200) return -4;
    if (dpi >= 600) return -3;
    if (dpi >= 300) return -2;
    return -1;
}

}  // namespace

QList<InstalledPrinter> InstalledPrinterList() {
    QList<InstalledPrinter> out;
    for (const QString& name : platform::InstalledPrinters()) {
        const bool file = !printFile().isEmpty() || QPrinterInfo::printerInfo(name).isNull();
        out.append({name, file ? QStringLiteral("FILE:") : QString()});
    }
    return out;
}

// Selecting a nameless printer gives device_ a QPrinter at once, so the other methods use it
// without a null check, while HasDevice() stays false.
Printer::Printer() : RecordingSurface(QSizeF()) { Select({}); }

Printer::~Printer() = default;

void Printer::Select(const InstalledPrinter& printer) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer.deviceName);
    if (!info.isNull() && printFile().isEmpty()) {
        device_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    } else {
        device_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        device_->setOutputFormat(QPrinter::PdfFormat);
        device_->setPageSize(QPageSize(QPageSize::A4));
        // A printer's own unprintable border, as most printers have.
        device_->setPageMargins(QMarginsF(4.2, 4.2, 4.2, 4.2), QPageLayout::Millimeter);
        if (!printFile().isEmpty()) device_->setOutputFileName(printFile());
    }
    // Keeps the origin at the corner of the printable area, matching the pageRect size that
    // DeviceArea() reports.
    device_->setFullPage(false);
    name_ = printer.deviceName;
    port_ = printer.port;
    quality_ = QualityCodeOf(device_->resolution());
    // Kept operations hold positions measured for the old device, so they go with it; the unit
    // starts again at twips.
    ops_.clear();
    ResetState();
    SetUnit(SurfaceUnit::Twips);
}

bool Printer::HasDevice() const { return !name_.isEmpty(); }

// Asks the system's list on each call, so a queue removed since Select is noticed.
bool Printer::Installed() const { return HasDevice() && platform::InstalledPrinters().contains(name_); }

QList<PaperEntry> Printer::Papers() const {
    QList<PaperEntry> out;
    for (const PaperSize& p : PaperSizesOf(name_)) out << p.entry;
    return out;
}

int Printer::PaperCode() const {
    const QPageSize now = device_->pageLayout().pageSize();
    // Equivalence compares dimensions and not names, so of two forms with the same size the first
    // listed gives the code.
    for (const PaperSize& p : PaperSizesOf(name_))
        if (p.size.isEquivalentTo(now)) return p.entry.code;
    return now.windowsId();
}

bool Printer::SetPaperCode(int code) {
    // The listed size of that code (also a listed size of the user's own).
    for (const PaperSize& p : PaperSizesOf(name_))
        if (p.entry.code == code) return device_->setPageSize(p.size);
    if (code == kUserDefinedPaper) {
        // A size of the user's own is kept as the printer has it, where the printer allows one.
        const QPrinterInfo info = QPrinterInfo::printerInfo(name_);
        return !info.isNull() && info.supportsCustomPageSizes();
    }
    return false;
}

int Printer::ColorMode() const { return device_->colorMode() == QPrinter::Color ? 2 : 1; }

bool Printer::SetColorMode(int code) {
    if (code != 1 && code != 2) return false;
    device_->setColorMode(code == 2 ? QPrinter::Color : QPrinter::GrayScale);
    return true;
}

int Printer::Orientation() const {
    return device_->pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
}

bool Printer::SetOrientation(int code) {
    if (code != 1 && code != 2) return false;
    return device_->setPageOrientation(code == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// An unusable code is refused before the device is touched. With 300 and 600 supported, -4 asks
// for 1200 and gets 600, while 150 finds nothing as coarse and gets 300.
bool Printer::SetPrintQuality(int code) {
    int dpi = QualityDpi(code);
    if (dpi == 0) return false;
    const QPrinterInfo info = QPrinterInfo::printerInfo(name_);
    if (!info.isNull() && printFile().isEmpty()) {
        const QList<int> supported = info.supportedResolutions();
        if (!supported.isEmpty() && !supported.contains(dpi)) {
            // The finest the printer has that is not finer than asked, else its coarsest.
            int best = 0;
            for (int r : supported)
                if (r <= dpi && r > best) best = r;
            if (best == 0) best = *std::min_element(supported.begin(), supported.end());
            dpi = best;
        }
    }
    device_->setResolution(dpi);
    // Keeps the code asked for, not the resolution reached, so PrintQuality() returns what the
    // caller set.
    quality_ = code;
    return true;
}

// Full sheet including the unprintable border, as currently oriented: 210 mm gives about 11906
// twips.
double Printer::PaperWidthTwips() const { return MillimetresToTwips(device_->paperRect(QPrinter::Millimeter).width()); }

double Printer::PaperHeightTwips() const {
    return MillimetresToTwips(device_->paperRect(QPrinter::Millimeter).height());
}

double Printer::DeviceDpi() const { return device_->resolution(); }

QSizeF Printer::DeviceArea() const { return device_->pageRect(QPrinter::DevicePixel).size(); }

QSizeF Printer::DeviceMeasure(const SurfaceFont& font, const QString& text) const {
    return MeasureOnDevice(font, text, device_.get());
}

// Only recorded here; the device turns its page when EndDoc reaches the operation.
void Printer::NewPage() { RecordingSurface::NewPage(); }

bool Printer::EndDoc() {
    // Emptied before anything can fail, so a failed document is not sent again by the next EndDoc.
    const QList<SurfaceOp> ops = std::exchange(ops_, {});
    // Clears alone count as nothing drawn and succeed without output, but a lone page break does
    // produce a document.
    bool drawn = false;
    for (const SurfaceOp& op : ops)
        if (op.kind != SurfaceOp::Clear) drawn = true;
    if (!drawn) return true;
    QPainter p;
    if (!p.begin(device_.get())) return false;
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const SurfaceOp& op : ops) {
        switch (op.kind) {
        case SurfaceOp::Text: {
            const QFont f = ToQFont(op.font);
            p.setFont(f);
            p.setPen(platform::WinColor(op.font.color));
            // The recorded point is the top left of the text; the ascent on this device moves it
            // down to the baseline drawText expects.
            p.drawText(QPointF(op.deviceA.x(), op.deviceA.y() + QFontMetricsF(f, device_.get()).ascent()), op.text);
            break;
        }
        case SurfaceOp::Line:
            p.setPen(QPen(platform::WinColor(op.color), op.width, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(op.deviceA, op.deviceB);
            break;
        case SurfaceOp::Picture:
            // For a picture deviceB holds width and height, not a second corner, and the image is
            // stretched to fill them.
            p.drawImage(QRectF(op.deviceA, QSizeF(op.deviceB.x(), op.deviceB.y())), op.picture);
            break;
        case SurfaceOp::NewPage:
            // The painter must be ended before leaving, since it is still active on the device.
            if (!device_->newPage()) {
                p.end();
                return false;
            }
            break;
        // Paints nothing and removes nothing: operations recorded before it are still drawn.
        case SurfaceOp::Clear:
            break;
        }
    }
    if (!p.end()) return false;
    // The device hands the job on only as it ends, and does not say when the
    // queue has gone meanwhile: ask after it.
    return device_->printerState() != QPrinter::Error && Installed();
}

// Enough to cancel, because no drawing reaches the device before EndDoc.
void Printer::KillDoc() { ops_.clear(); }

Printer& CurrentPrinter() {
    // A reference to the stored pointer, so the assignment below fills the shared slot.
    auto& printer = current();
    if (!printer) {
        printer = std::make_unique<Printer>();
        const QList<InstalledPrinter> installed = InstalledPrinterList();
        const QString preferred = QPrinterInfo::defaultPrinterName();
        // Starts with the first installed printer and lets the system default replace it. With
        // none installed the new object stays nameless and HasDevice() is false.
        const InstalledPrinter* chosen = installed.isEmpty() ? nullptr : &installed.first();
        for (const InstalledPrinter& p : installed)
            if (p.deviceName == preferred) chosen = &p;
        if (chosen) printer->Select(*chosen);
    }
    return *printer;
}

bool SelectPrinterByName(const QString& name) {
    for (const InstalledPrinter& p : InstalledPrinterList()) {
        if (p.deviceName == name) {
            // Selecting the printer that is already current also resets its paper, modes and
            // quality and drops its kept drawing.
            CurrentPrinter().Select(p);
            return true;
        }
    }
    return false;
}

bool SelectPrinterAt(int index) {
    const QList<InstalledPrinter> installed = InstalledPrinterList();
    // Positions count from 0 in a freshly read list, so an index kept from earlier may name
    // another printer if the list has changed.
    if (index < 0 || index >= installed.size()) return false;
    CurrentPrinter().Select(installed[index]);
    return true;
}

void SetPrintToFile(const QString& pdfPath) {
    printFile() = pdfPath;
    // Redirects a printer that is already current, without a new Select. An empty path only clears
    // the setting; the current device keeps its file name until the next Select.
    if (current() && !pdfPath.isEmpty()) current()->Device()->setOutputFileName(pdfPath);
}

QString PrintToFile() { return printFile(); }

// Destroys the object, so references obtained from CurrentPrinter() must not be used afterwards.
void ResetCurrentPrinter() { current().reset(); }

}  // namespace printing
