// Printing through a real CUPS queue: a scheduler of the test's own, its
// queue listed as an installed printer with the driver's papers, and a
// printed page found in the job's output.
#include <QtTest>

#include "core/data/inifile.h"
#include "platform/printers.h"
#include "platform/programfolder.h"
#include "platform/qvbotton.h"
#include "printing/frmreport.h"
#include "printing/printer.h"
#include "tests/support/cupsqueue.h"
#include "tests/support/pdftext.h"
#include "tests/support/reportfixture.h"
#include "tests/support/testenv.h"

using namespace printing;

class TestCupsPrint : public QObject {
    Q_OBJECT
    std::unique_ptr<CupsTestQueue> queue;

private slots:
    void initTestCase() {
        if (!CupsTestQueue::Available()) QSKIP("cupsd is not installed");
        queue = std::make_unique<CupsTestQueue>();
        QVERIFY2(queue->ok(), qPrintable(queue->error()));
    }
    void cleanupTestCase() {
        ResetCurrentPrinter();
        queue.reset();
    }

    void queueIsAnInstalledPrinterWithItsPapers() {
        QVERIFY(platform::InstalledPrinters().contains(queue->name()));
        QVERIFY(SelectPrinterByName(queue->name()));
        QList<int> codes;
        for (const PaperEntry& p : CurrentPrinter().Papers()) codes << p.code;
        // A4, A5, B5 (JIS), Letter; A7 has no paper code (257 + its place);
        // the driver's own Slip is a size of its own (256).
        QCOMPARE(codes, (QList<int>{9, 11, 13, 1, 261, 256}));
        QCOMPARE(CurrentPrinter().PaperCode(), 9);
    }

    void printedTextReachesTheQueue() {
        TestEnv env(false);
        QVERIFY(SelectPrinterByName(queue->name()));
        Printer& p = CurrentPrinter();
        p.SetUnit(SurfaceUnit::Millimetres);
        p.SetFontName("宋体");
        p.SetFontSize(12);
        p.SetCurrentX(20);
        p.SetCurrentY(20);
        p.Print("超声检查报告单 CUPS");
        QVERIFY(p.EndDoc());
        QVERIFY(queue->WaitForOutputText().contains("CUPS"));
    }

    // The preview's print goes to the configured queue without a dialog or
    // a message, and the job holds the report.
    void reportPrintedFromThePreview() {
        TestEnv env;
        QVERIFY(core::WriteIniValue("printer", "mPrinter", queue->name(), platform::OptionsFile()));
        const qlonglong key = InsertReport({{"brname", "王五"}, {"checkconclusion", "肝胆未见异常"}});
        Frmreport preview;
        QVERIFY(preview.Load(QString::number(key)));
        QCOMPARE(CurrentPrinter().DeviceName(), queue->name());
        QFile::remove(queue->outputFile());
        preview.CmdPrint->click();
        QVERIFY(env.messages.isEmpty());
        const QString text = queue->WaitForOutputText();
        QVERIFY2(text.contains("王五"), qPrintable(text));
        QVERIFY(text.contains("肝胆未见异常"));
        QVERIFY(text.contains("打印日期"));
    }
};

QTEST_MAIN(TestCupsPrint)
#include "test_cups_print.moc"
