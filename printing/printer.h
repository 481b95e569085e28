#pragma once
#include <QList>
#include <QString>
#include <memory>

#include "printing/drawsurface.h"

class QPrinter;

// The program's one printer object, `CurrentPrinter()`: the report sheet,
// the grid printing and both printer pickers make a printer current and
// print on it; the choice and its settings hold for the whole program until
// the next choice.
//
//   for (const InstalledPrinter& p : InstalledPrinterList()) ...   // system order
//   SelectPrinterByName("HP");            // first exact match, else unchanged
//   Printer& printer = CurrentPrinter();
//   printer.SetPaperCode(9);              // each setter: false = refused, unchanged
//   printer.SetUnit(SurfaceUnit::Millimetres);
//   printer.SetCurrentX(20); printer.Print("text"); printer.NewPage(); printer.EndDoc();
//
// Drawing is kept until EndDoc, which sends the whole document to the device
// in one go; KillDoc throws it away, so a print that fails half way sends
// nothing. Codes are the printer device-mode codes: paper 9 = A4 (Windows
// paper ids, 256 = user-defined size, codes above 256 the printer's own
// sizes), colour 1 monochrome / 2 colour, orientation 1 portrait /
// 2 landscape, quality -1 draft / -2 low / -3 medium / -4 high (a positive
// quality is dots per inch).
namespace printing {

// One installed printer.
struct InstalledPrinter {
    QString deviceName;
    QString port;  // "FILE:" for a printer that writes a file; CUPS queues have none ("")
};

// The installed printers in the system's order (platform::InstalledPrinters()).
QList<InstalledPrinter> InstalledPrinterList();

// One paper size a printer offers.
struct PaperEntry {
    QString name;
    int code = 0;
};

class Printer : public RecordingSurface {
public:
    Printer();
    ~Printer() override;

    // Makes the named installed printer the device, fresh with its own
    // default paper, modes and quality. The drawing kept so far is dropped.
    void Select(const InstalledPrinter& printer);
    QString DeviceName() const { return name_; }
    QString Port() const { return port_; }
    // False while no printer at all is installed (drawing then goes nowhere).
    bool HasDevice() const;
    // Whether the device is still among the installed printers: a queue can
    // be removed from the system while it is current, and a print to it
    // would go nowhere without a word.
    bool Installed() const;

    // The papers of the printer, in its driver's order, and the current one.
    QList<PaperEntry> Papers() const;
    int PaperCode() const;
    bool SetPaperCode(int code);
    int ColorMode() const;
    bool SetColorMode(int code);
    int Orientation() const;
    bool SetOrientation(int code);
    int PrintQuality() const { return quality_; }
    bool SetPrintQuality(int code);

    // The printable area in the unit (SetUnit) and the paper's full size in twips.
    double PrintableWidth() const { return ScaleWidth(); }
    double PrintableHeight() const { return ScaleHeight(); }
    double PaperWidthTwips() const;
    double PaperHeightTwips() const;

    void NewPage() override;
    // Sends the document (every page drawn since the last EndDoc) to the
    // device; false when the device would not take it, reports an error or
    // is no longer installed afterwards. Nothing drawn: no output.
    bool EndDoc() override;
    void KillDoc() override;

    // The device itself, for what the printer picker shows.
    QPrinter* Device() const { return device_.get(); }

protected:
    double DeviceDpi() const override;
    QSizeF DeviceArea() const override;
    QSizeF DeviceMeasure(const SurfaceFont& font, const QString& text) const override;

private:
    std::unique_ptr<QPrinter> device_;
    QString name_, port_;
    int quality_ = -4;
};

// The program's one printer; at first use it is the system's default
// printer when that is installed, else the first installed one.
Printer& CurrentPrinter();

// Walks the installed printers in order; the first whose device name equals
// the name exactly (case-sensitive) becomes current. False, and the current
// printer unchanged, when none matches (an empty name matches none).
bool SelectPrinterByName(const QString& name);
// Makes the installed printer at that position current; false when there is none.
bool SelectPrinterAt(int index);

// Tests: while a file is set, every printer made current writes its
// documents as PDF into that file instead of printing, and printers that the
// system does not know (names from a replaced printer list) work the same way.
void SetPrintToFile(const QString& pdfPath);
QString PrintToFile();
// Tests: forgets the current printer, so the next use chooses afresh.
void ResetCurrentPrinter();

// Conversions of lengths (1440 twips and 25.4 mm an inch).
constexpr double TwipsToMillimetres(double twips) { return twips * 25.4 / 1440.0; }
constexpr double MillimetresToTwips(double mm) { return mm * 1440.0 / 25.4; }

}  // namespace printing
