// The main window's day list: its layout, its cells, the list date and the
// report commands on it.
#include <QMenu>
#include <QtTest>

#include "core/data/apperror.h"
#include "mainwindow/daylist.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/reportcommands.h"
#include "core/skin/skinpalette.h"
#include "editor/datarecord.h"
#include "platform/dtpicker.h"
#include "platform/flexgrid.h"
#include "platform/qvbotton.h"
#include "platform/printers.h"
#include "platform/twips.h"
#include "tests/support/editorsupport.h"
#include "tests/support/reportfixture.h"
#include "printing/frmreport.h"
#include "printing/printer.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using platform::MSHFlexGrid;
using platform::MsgIcon;

namespace {

// The main window, signed in, listing one day.
struct MainWindowParts {
    mainwindow::FrmMain* window;
    MSHFlexGrid* grid;
    platform::DTPicker* picker;
    mainwindow::DayListCommands* commands;

    // The list is read from the database here, so a test inserts its reports before it creates
    // this object. Reports inserted without an rpdate are found under the default day, 5 March
    // 2024. Picker and list get the same date.
    explicit MainWindowParts(const QDate& date = QDate(2024, 3, 5)) {
        window = mainwindow::FrmMain::ShowMainWindow();
        grid = window->DayList();
        picker = window->ListDatePicker();
        commands = window->ReportCommands();
        picker->SetValue(date);
        window->LoadDayList(date);
    }
    ~MainWindowParts() {
        // The pointers are only compared, so a window that is no longer the current one is not
        // touched.
        if (mainwindow::FrmMain::Current() == window) window->close();
        // Deferred deletion normally waits for the event loop, which a test function does not
        // return to in between. Sending the events by hand removes the closed window before the
        // next test opens its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Sets the row first and then stretches the selection to the key column, the last one, so that
    // it covers the row up to its end.
    void select(int row) {
        grid->SetRow(row);
        grid->SetColSel(mainwindow::kDayListKey);
    }
};

// The condition is pasted into the statement as it stands, so it must be valid SQL; the default is
// true for each row and counts the whole table.
qlonglong CountReports(const QString& where = "1 = 1") {
    return core::QueryRecords("select count(*) from reports where " + where).rs().Value(0).toLongLong();
}

}  // namespace

class TestDayList : public SessionTest {
    Q_OBJECT

public:
    // One printer is listed so that the print command gets past its printer check. The test of
    // that check puts an empty list in its place.
    TestDayList() : SessionTest({.printers = {"PDF"}}) {}

private slots:
    void emptyDayShowsHeadingsAndOneBlankRow() {
        MainWindowParts main;
        MSHFlexGrid& g = *main.grid;
        // The heading and one blank row. A day with a single report also gives 2, so Rows() cannot
        // tell the two apart and DayListHasRows is asked instead.
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(g.FixedRows(), 1);
        QCOMPARE(g.Cols(), 12);
        QStringList headings;
        for (int c = 0; c < 12; ++c) headings << g.TextMatrix(0, c);
        QCOMPARE(headings, QStringList({"检查号", "病人姓名", "性别", "年龄", "科室", "住院号", "门诊号", "申请医师",
                                        "报告日期", "检查医师", "诊断意见", "序号"}));
        for (int c = 0; c < 12; ++c) QCOMPARE(g.TextMatrix(1, c), QString());
        QVERIFY(!mainwindow::DayListHasRows(g));
        // No highlight and white grid lines keep the blank row from looking like an entry.
        QCOMPARE(int(g.HighLight()), 0);
        QCOMPARE(g.GridColor(), platform::WinColorValue(0xFFFFFF));
        QCOMPARE(g.RowHeight(0), platform::PixelsToTwips(core::Skin().BandHeight));
        // Current cell and selection end both lie in the key column, the last of the twelve.
        QCOMPARE(g.Col(), 11);
        QCOMPARE(g.ColSel(), 11);
        QVERIFY(env.messages.isEmpty());  // no rows is no error
    }

    void commandsOnAnEmptyList_data() {
        // An index into the run array of the test below, so the rows and that array must keep the
        // same order.
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("text");
        QTest::newRow("view") << 0 << "当前数据记录为空，不能进行查看操作";
        QTest::newRow("modify") << 1 << "当前数据记录为空，不能进行修改操作";
        QTest::newRow("delete") << 2 << "当前数据记录为空，不能进行删除操作";
        // This message is reached because a printer is listed; without one the command stops
        // earlier with a message about the printer.
        QTest::newRow("print") << 3 << "当前记录集为空，没有需要打印的报告";
    }
    void commandsOnAnEmptyList() {
        QFETCH(int, command);
        QFETCH(QString, text);
        MainWindowParts main;
        // The commands are members of the window's DayListCommands base.
        void (mainwindow::DayListCommands::*run[])() = {
            &mainwindow::FrmMain::ViewReport_Click, &mainwindow::FrmMain::ModifyReport_Click,
            &mainwindow::FrmMain::DeleteReport_Click, &mainwindow::FrmMain::PrintReport_Click};
        (main.window->*run[command])();
        // Each command stops at one error message: no editor is shown and the list keeps its blank
        // row.
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, text);
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(env.messages[0].icon, MsgIcon::Error);
        QVERIFY(!editor::DataRecordWindow().isVisible());
        QCOMPARE(main.grid->Rows(), 2);
    }

    void rightButtonOnAnEmptyListOpensNoPopup() {
        MainWindowParts main;
        main.select(1);
        // The handler is called directly with a point inside the blank row, so it is the missing
        // report, not a missed cell, that keeps the menu shut.
        main.commands->GridMouseUp(Qt::RightButton, main.grid->CellRect(1, 1).center());
        QVERIFY(!main.commands->PopupMenu()->isVisible());
    }

    void cellForms() {
        // Fields not named here come from the fixture's defaults, such as 张三 and 内科. The values of
        // bedid and obligate2 must not turn up in any cell, and the NULL inpatientid must give an
        // empty one.
        const qlonglong key = InsertReport({{"obligate5", "E7"}, {"rpdate", "2024-03-05"}, {"age", 35},
                                            {"ageunit", "岁"}, {"bedid", "138"}, {"obligate2", "床9"},
                                            {"inpatientid", QVariant()}, {"rpdr", "王五"}});
        MainWindowParts main;
        MSHFlexGrid& g = *main.grid;
        QCOMPARE(g.Rows(), 2);
        QVERIFY(mainwindow::DayListHasRows(g));
        // Grey lines replace the white ones as soon as the list holds a report.
        QCOMPARE(g.GridColor(), platform::kSysButtonShadow);
        QStringList cells;
        for (int c = 0; c < 12; ++c) cells << g.TextMatrix(1, c);
        QCOMPARE(cells, QStringList({"E7", "张三", "男", "35岁", "内科", "", "M200", "李医生", "2024-03-05", "王五",
                                     "未见异常", QString::number(key)}));
    }

    void ageUnitsAndDecimalAges_data() {
        QTest::addColumn<QVariant>("age");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("shown");
        QTest::newRow("years") << QVariant(35) << "岁" << "35岁";
        QTest::newRow("months") << QVariant(7) << "月" << "7月";
        // The fraction must survive without padding: 1.5, neither 1 nor 1.50.
        QTest::newRow("decimal") << QVariant(1.5) << "岁" << "1.5岁";
        QTest::newRow("no unit") << QVariant(3) << QString() << "3";
    }
    void ageUnitsAndDecimalAges() {
        QFETCH(QVariant, age);
        QFETCH(QString, unit);
        QFETCH(QString, shown);
        // An empty unit is stored as NULL through the invalid QVariant; the cell then shows the
        // number with nothing after it.
        InsertReport({{"age", age}, {"ageunit", unit.isEmpty() ? QVariant() : QVariant(unit)}});
        MainWindowParts main;
        QCOMPARE(main.grid->TextMatrix(1, mainwindow::kDayListAge), shown);
    }

    void columnWidthsFollowTheScreen_data() {
        QTest::addColumn<int>("screen");
        QTest::addColumn<int>("width");
        QTest::newRow("800") << 800 << 4000;
        QTest::newRow("1024") << 1024 << 4000;
        // Up to 1024 pixels the width stays at 4000 twips, and each pixel beyond adds 15. 1025
        // gives 4015; 1280 gives 4000 + 256 * 15 = 7840.
        QTest::newRow("1025") << 1025 << 4015;
        QTest::newRow("1280") << 1280 << 7840;
    }
    void columnWidthsFollowTheScreen() {
        QFETCH(int, screen);
        QFETCH(int, width);
        QCOMPARE(mainwindow::DayListConclusionWidth(screen), width);
        MSHFlexGrid g;
        // The screen width is passed in, so a bare grid is enough and the real screen has no
        // influence.
        mainwindow::SetUpEmptyDayList(g, screen);
        QCOMPARE(g.ColWidth(10), width);
        // The key column is there but has no width: the user does not see it, while the commands
        // can still read the report's key from its cells.
        QCOMPARE(g.ColWidth(11), 0);
        int sum = 0;
        for (int c = 0; c <= 10; ++c) {
            sum += mainwindow::DayListColumnWidth(c, screen);
            QCOMPARE(g.ColWidth(c), mainwindow::DayListColumnWidth(c, screen));
        }
        // The diagnosis column alone takes up the extra room. For 1280 the sum is 15330 + 3840 =
        // 19170 twips; the other columns keep their widths.
        QCOMPARE(sum, 15330 + (width - 4000));
        for (int c = 0; c < 12; ++c) {
            QCOMPARE(g.ColAlignment(c), c == 10 ? int(MSHFlexGrid::AlignLeftCenter) : int(MSHFlexGrid::AlignCenterCenter));
            QCOMPARE(g.ColAlignmentFixed(c), int(MSHFlexGrid::AlignCenterCenter));
        }
    }

    void changingTheDateListsThatDay() {
        InsertReport({{"obligate5", "A1"}, {"rpdate", "2024-03-05"}});
        InsertReport({{"obligate5", "B1"}, {"rpdate", "2024-03-06"}});
        InsertReport({{"obligate5", "B2"}, {"rpdate", "2024-03-06"}});
        MainWindowParts main;
        QCOMPARE(main.grid->Rows(), 2);
        QCOMPARE(main.grid->TextMatrix(1, 0), QString("A1"));
        // LoadDayList is not called here: the picker's own change must refill the list.
        main.picker->setDate(QDate(2024, 3, 6));  // as the user changes it
        QCOMPARE(main.grid->Rows(), 3);
        QCOMPARE(main.grid->TextMatrix(1, 0), QString("B1"));
        QCOMPARE(main.grid->TextMatrix(2, 0), QString("B2"));
        main.picker->setDate(QDate(2024, 3, 7));
        // Going from two reports to none must also clear the old cell texts, not just reduce the
        // number of rows.
        QCOMPARE(main.grid->Rows(), 2);
        QVERIFY(!mainwindow::DayListHasRows(*main.grid));
        QCOMPARE(main.grid->TextMatrix(1, 0), QString());
        QVERIFY(env.messages.isEmpty());
    }

    void aFailingQueryLeavesTheEmptyList() {
        InsertReport();
        MainWindowParts main;
        // The list has to hold a report before the query fails; otherwise the check for an empty
        // list at the end would prove nothing.
        QVERIFY(mainwindow::DayListHasRows(*main.grid));
        // Without the table the next query fails. The user then gets one error, and the rows of
        // the earlier fill must not remain as if they were current.
        env.sql("drop table reports");
        main.window->LoadDayList(QDate(2024, 3, 5));
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].title, QString("系统错误"));
        QCOMPARE(env.messages[0].icon, MsgIcon::Error);
        QVERIFY(!env.messages[0].text.isEmpty());
        QCOMPARE(main.grid->Rows(), 2);
        QVERIFY(!mainwindow::DayListHasRows(*main.grid));
    }

    void deleteTouchesOnlyTheReport() {
        const qlonglong key = InsertReport({{"obligate5", "E9"}});
        // A Study row that refers to the report through Status. It must still carry the key after
        // the report itself is gone.
        core::ExecuteStatement("insert into Study (StudyUID, Status) values ('1.2', ?)", {QString::number(key)});
        MainWindowParts main;
        main.select(1);
        // Queued beforehand, since the question is put and answered inside DeleteReport_Click.
        env.answers.push_back(platform::MsgAnswer::Ok);
        main.window->DeleteReport_Click();
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("你将删除检查号为 E9 的报告,删除后将不能恢复,请确认是否删除?"));
        QCOMPARE(env.messages[0].title, QString("提示"));
        QCOMPARE(env.messages[0].icon, MsgIcon::None);
        QCOMPARE(env.messages[0].buttons, platform::MsgButtons::OkCancel);
        QCOMPARE(CountReports(), 0);
        QCOMPARE(core::QueryRecords("select Status from Study").rs().Text(0), QString::number(key));
        // The last report gone: the empty look with one blank row.
        QCOMPARE(main.grid->Rows(), 2);
        QVERIFY(!mainwindow::DayListHasRows(*main.grid));
        QCOMPARE(main.grid->GridColor(), platform::WinColorValue(0xFFFFFF));
        for (int c = 0; c < 12; ++c) QCOMPARE(main.grid->TextMatrix(1, c), QString());
        // The row selection is still there, but the list now counts as empty, so the command
        // reports an error instead of asking about a blank row.
        main.window->DeleteReport_Click();
        QCOMPARE(env.lastMessage(), QString("当前数据记录为空，不能进行删除操作"));
    }

    void deleteRemovesTheRowWhereTheSelectionEnds() {
        InsertReport({{"obligate5", "A"}});
        const qlonglong b = InsertReport({{"obligate5", "B"}});
        InsertReport({{"obligate5", "C"}});
        MainWindowParts main;
        main.grid->SetRow(1);
        // Row stays 1 while RowSel becomes 2. The command goes by RowSel, so the question names B,
        // and A, where the drag began, is kept.
        main.grid->SetRowSel(2);  // dragged from row 1 to row 2
        main.window->DeleteReport_Click();
        QCOMPARE(env.messages[0].text, QString("你将删除检查号为 B 的报告,删除后将不能恢复,请确认是否删除?"));
        QCOMPARE(CountReports(QString("ctid = %1").arg(b)), 0);
        // Two reports are left in the table, and the grid shows three rows: the heading, A and C.
        QCOMPARE(CountReports(), 2);
        QCOMPARE(main.grid->Rows(), 3);
        QCOMPARE(main.grid->TextMatrix(1, 0), QString("A"));
        QCOMPARE(main.grid->TextMatrix(2, 0), QString("C"));
        QVERIFY(mainwindow::DayListHasRows(*main.grid));
    }

    void cancelledDeleteKeepsEverything() {
        InsertReport();
        MainWindowParts main;
        main.select(1);
        // With Cancel neither the table nor the grid may change.
        env.answers.push_back(platform::MsgAnswer::Cancel);
        main.window->DeleteReport_Click();
        QCOMPARE(CountReports(), 1);
        QCOMPARE(main.grid->Rows(), 2);
        QVERIFY(mainwindow::DayListHasRows(*main.grid));
    }

    void ownReportRule_data() {
        QTest::addColumn<bool>("othersRight");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("refused");
        QTest::newRow("other user without qx3") << false << "赵六" << true;
        // The name is compared exactly: ADMIN is not admin, so the report counts as someone
        // else's.
        QTest::newRow("case differs") << false << "ADMIN" << true;
        QTest::newRow("own report") << false << "admin" << false;
        // The third right lifts the rule, and the delete gets as far as its question.
        QTest::newRow("other user with qx3") << true << "赵六" << false;
    }
    void ownReportRule() {
        QFETCH(bool, othersRight);
        QFETCH(QString, user);
        QFETCH(bool, refused);
        InsertReport({{"rpdr", "admin"}});
        // The user is signed in before the window is created, so the window works with these
        // rights from the start.
        SignInForTest(user, othersRight ? std::initializer_list<int>{1, 2, 3} : std::initializer_list<int>{1, 2});
        MainWindowParts main;
        main.select(1);
        env.answers.push_back(platform::MsgAnswer::Cancel);  // the delete question, when asked
        main.window->DeleteReport_Click();
        QCOMPARE(env.messages.size(), 1);
        if (refused) {
            QCOMPARE(env.messages[0].text, QString("你没有删除其他人所建报告的权限，操作取消"));
            QCOMPARE(env.messages[0].icon, MsgIcon::Information);
            QCOMPARE(env.messages[0].title, QString("提示"));
            // Tried in the refused rows alone; in the others the command would not stop here but
            // go on to the editor.
            main.window->ModifyReport_Click();
            QCOMPARE(env.messages.size(), 2);
            QCOMPARE(env.messages[1].text, QString("你没有修改其他人所建报告的权限，操作取消"));
            QVERIFY(!editor::DataRecordWindow().isVisible());
        } else {
            QVERIFY(env.messages[0].text.startsWith("你将删除检查号为"));
        }
        // True for each row: the delete was either refused or answered with Cancel.
        QCOMPARE(CountReports(), 1);
    }

    void printChecksThePrinterFirst() {
        // The list is empty as well, yet the message is about the printer, which shows that this
        // check comes before the one for reports.
        platform::SetPrinterListFunction([] { return QStringList(); });
        MainWindowParts main;
        main.window->PrintReport_Click();
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("没有安装打印机，请安装后再进行此操作"));
        QCOMPARE(env.messages[0].icon, MsgIcon::Information);
        QCOMPARE(env.messages[0].title, QString("提示"));
    }

    void printOpensThePreviewOfTheSelectedReport() {
        const qlonglong key = InsertReport();
        MainWindowParts main;
        main.select(1);
        // printing::OpenReportPreview gets the key of the selected row; no check stops the command.
        QCOMPARE(mainwindow::SelectedDayListText(*main.grid, mainwindow::kDayListKey), QString::number(key));
        QString shown;
        // Registered before the command, because the preview is modal and PrintReport_Click does
        // not return until it is closed. The handler copies what it needs into shown first and
        // then closes the window.
        OnModal("Frmreport", [&](QWidget* window) {
            auto* preview = static_cast<printing::Frmreport*>(window);
            shown = preview->OpenStatus + " " + preview->Sheet().SheetFieldTexts[core::kObligate5];
            window->close();
        });
        main.window->PrintReport_Click();
        QVERIFY(env.messages.isEmpty());
        // frmmain is the preview's OpenStatus, and E001 is the check number the fixture gives a
        // report by default. Together they show who opened the preview and for which report.
        QCOMPARE(shown, QString("frmmain E001"));
        // The current printer is shared state, put back here so that later tests do not inherit
        // it.
        printing::ResetCurrentPrinter();
    }

    void rightButtonOnARowOpensThePopup() {
        InsertReport({{"obligate5", "A"}});
        InsertReport({{"obligate5", "B"}});
        SignInForTest("管理员", {1});  // view and print only
        MainWindowParts main;
        QVERIFY(QTest::qWaitForWindowExposed(main.window));
        // The selection runs from row 1 to row 2. The right click on row 2 must reduce it to that
        // row, across to the last column, so that the menu acts on the row under the mouse.
        main.grid->SetRow(1);
        main.grid->SetRowSel(2);
        main.commands->GridMouseUp(Qt::RightButton, main.grid->CellRect(2, 1).center());
        QCOMPARE(main.grid->Row(), 2);
        QCOMPARE(main.grid->ColSel(), 11);
        QMenu* menu = main.commands->PopupMenu();
        QCOMPARE(menu->objectName(), QString("popupmenut"));
        // The menu may need a turn of the event loop before it is visible, so the check is
        // repeated for a while.
        QTRY_VERIFY(menu->isVisible());
        QStringList captions;
        QList<bool> enabled;
        for (QAction* a : menu->actions()) {
            captions << a->text();
            enabled << a->isEnabled();
        }
        QCOMPARE(captions, QStringList({"查看报告", "修改报告", "删除报告", "打印报告"}));
        // With the first right alone, viewing and printing are offered. Modifying and deleting
        // stay in the menu but are disabled.
        QCOMPARE(enabled, QList<bool>({true, false, false, true}));
        menu->close();
    }

    // Right after a fill the selection end is the first report, not the
    // heading: the first 查看报告 opens it and 删除报告 asks about it.
    void firstCommandsAfterAFillActOnTheFirstReport() {
        InsertReport({{"obligate5", "F1"}});
        InsertReport({{"obligate5", "F2"}});
        // No row is selected here on purpose: the commands must work with the selection the fill
        // itself leaves.
        MainWindowParts main;
        QString viewed;
        OnModal("DataRecord", [&](QWidget* w) {
            viewed = qobject_cast<editor::DataRecord*>(w)->FieldText("Text1");
            w->close();
        });
        // Pressed through the real button, which also covers its connection to the command. The
        // modal editor opens and closes within this call, so viewed is set when it returns.
        main.window->findChild<platform::Qvbotton*>("buttnview")->click();
        QCOMPARE(viewed, QString("F1"));
        QVERIFY(env.messages.isEmpty());

        // Again after the list is filled anew, by the delete's question.
        main.window->LoadDayList(QDate(2024, 3, 5));
        env.answers.push_back(platform::MsgAnswer::Cancel);
        main.window->findChild<platform::Qvbotton*>("ButtnDel")->click();
        QCOMPARE(env.messages.size(), 1);
        QVERIFY2(env.messages[0].text.contains("检查号为 F1 的报告"), qPrintable(env.messages[0].text));
        // Cancel was the answer, so both reports are still in the table.
        QCOMPARE(CountReports(), 2);
    }

    void viewOpensTheEditorReadOnly() {
        const qlonglong key = InsertReport({{"obligate5", "V1"}});
        MainWindowParts main;
        main.select(1);
        // Set by the handler. If the editor never opened, the checks inside would not run at all,
        // and this flag makes the test fail instead of passing unnoticed.
        bool seen = false;
        OnModal("DataRecord", [&](QWidget* w) {
            auto* editor = qobject_cast<editor::DataRecord*>(w);
            QVERIFY(editor);
            seen = true;
            QCOMPARE(editor->FieldText("Text1"), QString("V1"));
            // The editor is given the report by its key, as text, with update as the kind of
            // saving. IsEditing is what separates viewing from modifying, since both open with
            // update.
            QCOMPARE(editor->Opening().UpdateId, QString::number(key));
            QCOMPARE(editor->Opening().Savebj, QString("update"));
            QVERIFY(editor->Opening().UpdateTable);
            QVERIFY(!editor->IsEditing());
            editor->close();
        });
        main.window->ViewReport_Click();
        QVERIFY(seen);
        QVERIFY(env.messages.isEmpty());
    }

    void viewOfAReportDeletedMeanwhile() {
        InsertReport();
        MainWindowParts main;
        main.select(1);
        // Deleted behind the list's back: the grid still shows the row, and the command finds out
        // when it looks for the report.
        env.sql("delete from reports");
        bool opened = false;
        OnModal("DataRecord", [&](QWidget* w) { opened = true; w->close(); });
        main.window->ViewReport_Click();
        // Gives a window that opens late the chance to appear, so that opened being false means
        // something.
        QCoreApplication::processEvents();
        QVERIFY(!opened);
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("没有符合条件的数据返回"));
        QCOMPARE(env.messages[0].title, QString("系统错误"));
        QCOMPARE(env.messages[0].icon, MsgIcon::Error);
    }

    void modifyOpensTheEditorForEditing() {
        const qlonglong key = InsertReport({{"rpdr", "管理员"}});
        MainWindowParts main;
        main.select(1);
        bool seen = false;
        OnModal("DataRecord", [&](QWidget* w) {
            auto* editor = qobject_cast<editor::DataRecord*>(w);
            seen = true;
            QVERIFY(editor->IsEditing());
            // Even while editing, Text12 stays locked.
            QVERIFY(!editor->Field("Text12")->isEnabled());
            QCOMPARE(editor->Opening().UpdateId, QString::number(key));
            QCOMPARE(editor->Opening().Savebj, QString("update"));
            // While a report is being edited, the commands for new, enable, delete and print are
            // off and saving is on.
            for (const char* b : {"ButtnNew", "ButtnEnable", "ButtnDel", "ButtnPrint"})
                QVERIFY(!EditorChild<>(*editor, b)->isEnabled());
            QVERIFY(EditorChild<>(*editor, "ButtnSave")->isEnabled());
            env.answers.push_back(platform::MsgAnswer::No);  // 报告未保存，是否保存？
            editor->close();
        });
        main.window->ModifyReport_Click();
        QVERIFY(seen);
    }

    void newReportSwitchesTheListToToday() {
        InsertReport({{"obligate5", "OLD"}, {"rpdate", "2024-03-05"}});
        // The second report is dated by the clock, so it is found on whichever day the test runs.
        InsertReport({{"obligate5", "NOW"}, {"rpdate", QDate::currentDate().toString("yyyy-MM-dd")}});
        MainWindowParts main;
        QCOMPARE(main.grid->TextMatrix(1, 0), QString("OLD"));
        bool seen = false;
        OnModal("DataRecord", [&](QWidget* w) {
            auto* editor = qobject_cast<editor::DataRecord*>(w);
            seen = true;
            // A new report opens with insert, where viewing and modifying open with update.
            QCOMPARE(editor->Opening().Savebj, QString("insert"));
            QVERIFY(editor->Opening().UpdateTable);
            // Checked while the editor is still open: the switch to today must come before the
            // editor, not after it closes. The first row changing from OLD to NOW shows that the
            // list was refilled along with the picker.
            QCOMPARE(main.picker->Value(), QDate::currentDate());
            QCOMPARE(main.grid->TextMatrix(1, 0), QString("NOW"));
            // Closing a new report that was not saved can ask whether to save; No lets the editor
            // go without storing anything.
            env.answers.push_back(platform::MsgAnswer::No);
            editor->close();
        });
        main.window->NewReport_Click();
        QVERIFY(seen);
    }
};

QTEST_MAIN(TestDayList)
#include "test_daylist.moc"
