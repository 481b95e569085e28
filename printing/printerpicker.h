#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>


class QWidget;
namespace platform { class ComboBox; }

namespace printing {

// The five values a print settings window saves for its printer choice.
struct PrinterChoice {
    QString printer;  // mPrinter
    int paper = 0;    // mPaper
    int color = 0;    // mColor
    int direction = 0;  // mDirection
    int quality = 0;  // mQuality
};

// The printer part of a print settings window: the printer list, the paper
// list of the chosen printer and the colour, orientation and quality lists
// with their codes. A window builds the five lists (cboPrinter, ComboPaper,
// ComboColor, ComboDirection, ComboQuality) and hands them over. Choosing a
// printer in the list makes it the program's current printer at once, with
// that printer's own defaults, whether or not the window is saved.
class PrinterPicker : public QObject {
    Q_OBJECT
public:
    PrinterPicker(platform::ComboBox* printers, platform::ComboBox* papers, platform::ComboBox* colors,
                  platform::ComboBox* directions, platform::ComboBox* qualities, QWidget* window);

    // The device-mode codes of the colour, orientation and quality entries.
    void InitPrintCodeTables();
    // Lists the installed printers in the system's order.
    void ListPrinters();
    // Lists the papers of the current printer and chooses its current paper.
    void ListPapers();
    // Shows a saved choice: the current printer first, then the saved one,
    // then the saved paper and codes.
    void ShowSavedPrinterChoice(const QString& printer, int paper, int color, int direction, int quality);
    // False, with its message and the list focused, at the first list
    // without a chosen entry.
    bool CheckPrinterChoice();
    // The values to save; call after a passed CheckPrinterChoice.
    PrinterChoice Choice() const;

    const std::array<std::int16_t, 2>& ColorModeCodes() const { return colorCodes_; }
    const std::array<std::int16_t, 2>& OrientationCodes() const { return orientationCodes_; }
    const std::array<std::int16_t, 4>& QualityCodes() const { return qualityCodes_; }

private:
    void PrinterClicked();
    template <std::size_t N>
    static void fillCodeList(platform::ComboBox* list, const QStringList& names,
                             const std::array<std::int16_t, N>& codes, int saved);

    platform::ComboBox* cboPrinter;
    platform::ComboBox* ComboPaper;
    platform::ComboBox* ComboColor;
    platform::ComboBox* ComboDirection;
    platform::ComboBox* ComboQuality;
    QWidget* window_;
    std::array<std::int16_t, 2> colorCodes_{};
    std::array<std::int16_t, 2> orientationCodes_{};
    std::array<std::int16_t, 4> qualityCodes_{};
};

}  // namespace printing
