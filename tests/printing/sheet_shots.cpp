// Pages of a sample report sheet: printed to PDF (pages rendered with
// pdftoppm) and the preview's picture box at 100 %, saved as PNG.
//   sheet_shots <output folder>
#include <QApplication>
#include <QPainter>
#include <QProcess>

#include "core/session.h"
#include "platform/picturebox.h"
#include "platform/printers.h"
#include "printing/printer.h"
#include "printing/reportsheet.h"
#include "tests/support/sheetfixture.h"

// Renders one stored report twice from the same sheet object, first to a PDF through the printer
// and then into a picture box, and leaves PNG pictures of both in the output folder. The emblem
// and the report text are made here and stored before the sheet is filled from them. The printer
// list and the print file have to be set before the layout is loaded and applied, as the print
// pass depends on them.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    InstallSheetFonts();
    TestEnv env;
    core::Mmain().HospitalName = QStringLiteral("城东第一人民医院");
    // A small round emblem as the page-header logo.
    QImage logo(200, 200, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the white ground must be painted before the emblem.
    logo.fill(Qt::white);
    {
        // The painter has a block of its own so that it is finished with the image before the
        // save.
        QPainter p(&logo);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(0, 90, 160), 14));
        // The 14-wide pen is centred on the outline, so the ring reaches from 7 to 193 and stays
        // inside the 200 pixels.
        p.drawEllipse(QRect(14, 14, 172, 172));
        p.setPen(QPen(QColor(200, 30, 30), 24));
        p.drawLine(100, 50, 100, 150);
        p.drawLine(50, 100, 150, 100);
    }
    logo.save(env.path("head.bmp"), "BMP");

    QStringList findings;
    findings << QStringLiteral("肝脏形态大小正常，包膜光整，实质回声均匀，肝内管道结构清晰，门静脉内径正常。")
             << QStringLiteral("胆囊大小正常，壁光滑，囊内未见异常回声。胆总管不扩张。")
             << QStringLiteral("脾脏厚径正常，实质回声均匀。胰腺显示清晰，形态大小正常，主胰管不扩张。");
    for (int i = 1; i <= 30; ++i) findings << QStringLiteral("第%1段：双肾大小形态正常，皮髓质分界清晰，集合系统未见分离。").arg(i);
    const qlonglong key = StoreSheetReport(findings.join("\r\n"),
                                           QStringLiteral("肝胆脾胰双肾未见明显异常。"), {1, 2, 3});

    platform::SetPrinterListFunction([] { return QStringList{"Office"}; });
    const QString pdf = out + "/report-sheet.pdf";
    printing::SetPrintToFile(pdf);
    printing::ReportSheet sheet;
    FillSheetFromReport(sheet, env, key);
    // The optional holds a value only when loading failed; qFatal then ends the program before
    // anything is rendered.
    if (auto failure = sheet.LoadPrintLayout()) qFatal("%s", qPrintable(printing::LoadFailureText(*failure)));
    printing::ApplyLayoutToPrinter(sheet.Layout);
    sheet.RenderReport(printing::RenderMode::Print, 1);
    // execute waits for pdftoppm to end, so the PDF can be removed right after it.
    QProcess::execute("pdftoppm", {"-r", "100", "-png", pdf, out + "/report-sheet-page"});
    // Unset and empty count alike here; a non-empty value keeps the PDF.
    if (qEnvironmentVariableIsEmpty("SHEET_KEEP_PDF")) QFile::remove(pdf);

    platform::PictureBox frame;
    auto* paper = new platform::PictureBox(&frame);
    frame.SetBackColor(platform::Rgb(255, 255, 255));
    paper->SetBackColor(platform::Rgb(255, 255, 255));
    sheet.SetPreviewBoxes(&frame, paper);
    sheet.Layout.Zoom = 1;
    sheet.RenderReport(printing::RenderMode::Preview, 1);
    frame.grab().save(out + "/report-sheet-preview-100.png");
    // Messages raised on the way are only listed as warnings; the exit code stays 0.
    for (const auto& m : env.messages) qWarning("message: %s", qPrintable(m.text));
    return 0;
}
