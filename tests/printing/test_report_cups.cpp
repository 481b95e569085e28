// The report sheet printed through a real CUPS queue: the layout names the
// queue as its printer, the loader makes it current, and the job's output
// holds the sheet.
#include <QtTest>

#include "core/data/inifile.h"
#include "core/session.h"
#include "platform/programfolder.h"
#include "printing/printer.h"
#include "printing/reportsheet.h"
#include "tests/support/cupsqueue.h"
#include "tests/support/pdftext.h"
#include "tests/support/sheetfixture.h"

using namespace printing;

class TestReportCups : public QObject {
    Q_OBJECT
    std::unique_ptr<CupsTestQueue> queue;

private slots:
    void initTestCase() {
        if (!CupsTestQueue::Available()) QSKIP("cupsd is not installed");
        queue = std::make_unique<CupsTestQueue>(QStringLiteral("sonvara-sheet"));
        QVERIFY2(queue->ok(), qPrintable(queue->error()));
        InstallSheetFonts();
    }
    void cleanupTestCase() {
        ResetCurrentPrinter();
        queue.reset();
    }

    void aStoredReportReachesTheQueue() {
        TestEnv env;
        core::Mmain().HospitalName = QStringLiteral("Sonvara Hospital");
        core::WriteIniValue("printer", "mPrinter", queue->name(), platform::OptionsFile());
        ReportSheet sheet;
        FillSheetFromReport(sheet, env, StoreSheetReport(NumberedLines(60), QStringLiteral("未见异常"), {1}));
        QVERIFY(!sheet.LoadPrintLayout());
        QCOMPARE(CurrentPrinter().DeviceName(), queue->name());
        QCOMPARE(CurrentPrinter().PaperCode(), 9);
        ApplyLayoutToPrinter(sheet.Layout);
        sheet.RenderReport(RenderMode::Print, 1);
        QVERIFY2(env.messages.isEmpty(), qPrintable(env.lastMessage()));
        QVERIFY(sheet.Counters.PageCount >= 2);
        const QString text = queue->WaitForOutputText();
        QCOMPARE(text.count("Sonvara Hospital"), sheet.Counters.PageCount);
        QVERIFY(text.contains("2024-03-05"));
        QVERIFY(text.contains(QStringLiteral("第60行")));
        QCOMPARE(PdfPages(queue->outputFile()), sheet.Counters.PageCount);
        core::Mmain().HospitalName.clear();
    }

    // Last, as it takes the queue away. A queue removed from the scheduler after it was chosen: the printer
    // error, and the scheduler receives nothing.
    void aQueueRemovedAfterItWasChosen() {
        TestEnv env;
        core::WriteIniValue("printer", "mPrinter", queue->name(), platform::OptionsFile());
        ReportSheet sheet;
        FillSheetFromReport(sheet, env, StoreSheetReport(QStringLiteral("肝脏未见异常"), QStringLiteral("未见异常")));
        QVERIFY(!sheet.LoadPrintLayout());
        QCOMPARE(CurrentPrinter().DeviceName(), queue->name());
        QFile::remove(queue->outputFile());  // the earlier job's
        QVERIFY(queue->Remove());
        ApplyLayoutToPrinter(sheet.Layout);
        sheet.RenderReport(RenderMode::Print, 1);
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QStringLiteral(" 482:打印机错误：打印机“%1”未安装").arg(queue->name()));
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(sheet.Counters.PageCount, 0);
        QVERIFY(!QFile::exists(queue->outputFile()));
    }
};

QTEST_MAIN(TestReportCups)
#include "test_report_cups.moc"
