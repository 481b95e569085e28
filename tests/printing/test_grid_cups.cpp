// A result grid printed through a real CUPS queue: the page setup names the
// queue, and the grid's texts are found in the job's output.
#include <QtTest>

#include "core/data/inifile.h"
#include "platform/flexgrid.h"
#include "platform/programfolder.h"
#include "printing/printer.h"
#include "query/gridprint.h"
#include "tests/support/cupsqueue.h"
#include "tests/support/testenv.h"

// Prints small grids to a CUPS queue of the test's own and reads the job's output back. Each test
// writes the queue's name and paper into the options file, loads the page setup from it, which
// also makes the queue the current printer, and then prints with that setup. The queue is created
// once and shared, and the last test removes it, so the order of the test slots matters.
class TestGridCups : public QObject {
    Q_OBJECT
    std::unique_ptr<CupsTestQueue> queue;

private slots:
    void initTestCase() {
        // A skip in initTestCase skips the test slots of the class too, so a machine without cupsd
        // reports no failures.
        if (!CupsTestQueue::Available()) QSKIP("cupsd is not installed");
        queue = std::make_unique<CupsTestQueue>(QStringLiteral("sonvara-grid"));
        QVERIFY2(queue->ok(), qPrintable(queue->error()));
    }
    void cleanupTestCase() {
        // The current printer may still be the queue, so it is reset before the queue is
        // destroyed.
        printing::ResetCurrentPrinter();
        queue.reset();
    }

    void gridReachesTheQueue() {
        TestEnv env(false);
        const QString file = platform::OptionsFile();
        core::WriteIniValue("gridprint", "mPrinter", queue->name(), file);
        core::WriteIniValue("gridprint", "mPaper", "9", file);
        query::GridPageSetup setup;
        QVERIFY(query::LoadGridPrintSettings(setup));
        QCOMPARE(printing::CurrentPrinter().DeviceName(), queue->name());
        platform::MSHFlexGrid grid;
        // Without fixed rows the title in row 0 is an ordinary cell like those below it.
        grid.SetFixedRows(0);
        grid.SetRows(3);
        grid.SetCols(2);
        for (int c = 0; c < 2; ++c) grid.SetColWidth(c, 2500);
        grid.SetTextMatrix(0, 0, QStringLiteral("GridTitle"));
        grid.SetTextMatrix(1, 0, QStringLiteral("E1001"));
        grid.SetTextMatrix(2, 1, QStringLiteral("12.50"));
        QVERIFY(query::PrintGrid(grid, setup));
        QVERIFY(env.messages.isEmpty());
        const QString text = queue->WaitForOutputText();
        // The three texts sit in three different rows and in both columns, so a lost row or column
        // shows up here.
        QVERIFY2(text.contains("GridTitle") && text.contains("E1001") && text.contains("12.50"), qPrintable(text));
    }

    // Last, as it takes the queue away. A queue removed after the page setup chose it: the printer error, and no job.
    void aQueueRemovedAfterItWasChosen() {
        TestEnv env(false);
        core::WriteIniValue("gridprint", "mPrinter", queue->name(), platform::OptionsFile());
        core::WriteIniValue("gridprint", "mPaper", "9", platform::OptionsFile());
        query::GridPageSetup setup;
        QVERIFY(query::LoadGridPrintSettings(setup));
        QCOMPARE(printing::CurrentPrinter().DeviceName(), queue->name());
        QFile::remove(queue->outputFile());  // the earlier job's
        // The removal comes after the load, so the setup and the current printer still name a
        // queue that is gone when PrintGrid runs.
        QVERIFY(queue->Remove());
        platform::MSHFlexGrid grid;
        grid.SetRows(2);
        grid.SetCols(1);
        grid.SetTextMatrix(1, 0, QStringLiteral("E1001"));
        QVERIFY(!query::PrintGrid(grid, setup));
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("482：打印机错误"));
        // The earlier output was deleted above, so a file found here could only come from a new
        // job.
        QVERIFY(!QFile::exists(queue->outputFile()));
    }
};

QTEST_MAIN(TestGridCups)
#include "test_grid_cups.moc"
