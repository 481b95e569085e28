// Printing through a real CUPS queue: a scheduler of the test's own, its
// queue listed as an installed printer with the driver's papers, and a
// printed page found in the job's output.
#include <QtTest>

#include "platform/printers.h"
#include "printing/printer.h"
#include "tests/support/cupsqueue.h"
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
};

QTEST_MAIN(TestCupsPrint)
#include "test_cups_print.moc"
