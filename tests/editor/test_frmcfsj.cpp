// The earlier-reports window: the look-up from the exam number and the
// patient name, the list, and copying or viewing a listed report.
#include <QLineEdit>
#include <QtTest>

#include "core/skin/skinpalette.h"
#include "editor/datarecord.h"
#include "editor/frmcfsj.h"
#include "editor/loadreport.h"
#include "platform/flexgrid.h"
#include "platform/qvbotton.h"
#include "platform/twips.h"
#include "tests/support/editorsupport.h"
#include "tests/support/reportfixture.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using editor::DataRecord;
using editor::EarlierReportField;
using editor::Frmcfsj;
using platform::MSHFlexGrid;

namespace {

// The editor on screen in the New state, focus in the exam number.
void OpenNewEditor(DataRecord& w) {
    // The state is applied before the window is shown. Waiting for activation matters because the
    // tests set the focus, send keys to it and check where it goes next.
    w.Load();
    w.ApplyState(editor::EditorState::New);
    SetOpening(w, &editor::EditorOpening::UpdateTable, true);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// The editor open on a stored report with its pictures, for editing.
void OpenStoredForModify(DataRecord& w, qlonglong key) {
    // Starts from a new report and then loads the stored row over it, read back from the database
    // by its key. The pictures come along, which the tests on keeping them rely on.
    OpenNewEditor(w);
    const std::optional<core::ReportRow> report = editor::ReadStoredReport(QString::number(key));
    QVERIFY(report);
    editor::FillEditorFromReport(w, *report, editor::EditorLoadMode::Modify, true, true);
}

QLineEdit* Line(DataRecord& w, const char* name) { return EditorChild<QLineEdit>(w, name); }

// Return in the field starts the look-up. If the list opens, it runs modally inside keyClick,
// which returns only after the list is closed, so an OnModal handler has to be installed
// beforehand.
void PressEnterIn(DataRecord& w, const char* name) {
    QLineEdit* field = Line(w, name);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
}

}  // namespace

// The tests store reports, open an editor and press Enter in the exam number or patient name. A
// match opens the modal list, whose buttons are clicked from an OnModal handler, and afterwards
// the editor's fields and opening state are checked. Two tests build the list window directly
// instead, to change the database around its loading.
class TestFrmcfsj : public SessionTest {
    Q_OBJECT

protected:
    void setUp() override {
        // The signed-in name matters for copying: a copied report gets this user as its doctor in
        // place of the stored one.
        SignInForTest("当前用户");
    }

private slots:
    void enterWithEarlierReportsOpensTheList() {
        // The keys of the two matching reports are kept for the check of the last column. The E6
        // report between them must be left out, which makes three rows: the heading and two
        // reports.
        const qlonglong a = InsertReport({{"obligate5", "E5"}, {"brname", "张三"}, {"age", 35}, {"ageunit", "岁"},
                                          {"part", "肝"}, {"pgdate", "2024-03-05"}, {"rpdr", "王医生"}});
        InsertReport({{"obligate5", "E6"}});
        const qlonglong c = InsertReport({{"obligate5", "E5"}, {"brname", "张三"}, {"pgdate", "2024-04-01"}});
        DataRecord w;
        OpenNewEditor(w);
        Line(w, "Text1")->setText("E5");
        // Set inside the handler, since its checks would otherwise be skipped unnoticed if the
        // window never opened.
        bool seen = false;
        OnModal("Frmcfsj", [&](QWidget* modal) {
            auto* f = qobject_cast<Frmcfsj*>(modal);
            QVERIFY(f);
            seen = true;
            QCOMPARE(f->objectName(), QString("Frmcfsj"));
            QCOMPARE(f->windowTitle(), QString("相关报告记录"));
            // Sizes are given in twips, 15 to a pixel: 7605 / 15 = 507 and 3885 / 15 = 259 pixels.
            QCOMPARE(f->size(), QSize(7605 / 15, 3885 / 15));
            MSHFlexGrid* g = f->findChild<MSHFlexGrid*>("MSHFlexGrid1");
            QCOMPARE(g->geometry(), QRect(8, 8, 489, 199));
            QCOMPARE(g->Cols(), 8);
            QCOMPARE(g->Rows(), 3);
            QStringList headings, row1;
            QList<int> widths;
            for (int col = 0; col < 8; ++col) {
                headings << g->TextMatrix(0, col);
                row1 << g->TextMatrix(1, col);
                widths << g->ColWidth(col);
                QCOMPARE(g->ColAlignment(col), int(MSHFlexGrid::AlignCenterCenter));
            }
            QCOMPARE(headings, QStringList({"检查号", "病人姓名", "性别", "年龄", "检查部位", "检查日期", "报告医师", "序号"}));
            QList<int> want;
            // Widths in twips. They add up to 7300, just under the grid's 489 x 15 = 7335. The
            // last column holds the report's key and is hidden by its zero width.
            for (int t : {920, 1100, 790, 790, 1400, 1200, 1100, 0}) want << t;
            QCOMPARE(widths, want);
            // Age and unit are stored apart and joined for display, 35 and 岁 giving 35岁. The sex
            // is not set by this test and comes from the fixture's defaults.
            QCOMPARE(row1, QStringList({"E5", "张三", "男", "35岁", "肝", "2024-03-05", "王医生", QString::number(a)}));
            QCOMPARE(g->TextMatrix(2, 7), QString::number(c));
            QCOMPARE(int(g->HighLight()), 1);
            QCOMPARE(g->GridColor(), platform::kSysButtonShadow);
            // The first report is selected over its full width, columns 0 to 7, so the buttons
            // have a row to work on as soon as the list opens.
            QCOMPARE(g->RowSel(), 1);
            QCOMPARE(g->ColSel(), 7);
            QCOMPARE(g->RowHeight(0), platform::PixelsToTwips(core::Skin().BandHeight));
            QStringList captions;
            for (const char* b : {"ButtnCopy", "ButtnViewer", "ButtnClose"}) {
                auto* button = f->findChild<platform::Qvbotton*>(b);
                captions << button->Caption();
                QCOMPARE(button->toolTip(), button->Caption());
                QCOMPARE(button->size(), QSize(89, 30));
            }
            QCOMPARE(captions, QStringList({"复制报告", "查看报告", "关 闭"}));
            // Ends the modal loop; without it PressEnterIn would not return.
            f->findChild<platform::Qvbotton*>("ButtnClose")->click();
        });
        PressEnterIn(w, "Text1");
        QVERIFY(seen);
        QVERIFY(env.messages.isEmpty());
    }

    // With no match, Enter just moves to the next field. The empty number must not match the
    // report stored with Null, and "E5 " must not match E5, so the typed text is not trimmed.
    void enterWithoutEarlierReportsMovesOn_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("next");
        QTest::newRow("exam number") << "Text1" << "NONE" << "Text2";
        QTest::newRow("empty exam number") << "Text1" << "" << "Text2";
        QTest::newRow("patient name") << "Text2" << "无此人" << "Text3";
        QTest::newRow("typed with a blank") << "Text1" << "E5 " << "Text2";
    }
    void enterWithoutEarlierReportsMovesOn() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, next);
        InsertReport({{"obligate5", "E5"}, {"brname", "张三"}});
        InsertReport({{"obligate5", QVariant()}, {"brname", QVariant()}});  // empty values are stored as Null
        DataRecord w;
        OpenNewEditor(w);
        Line(w, qPrintable(field))->setText(typed);
        bool opened = false;
        // If the list does open by mistake, it is closed at once, so the test fails on opened
        // instead of hanging.
        OnModal("Frmcfsj", [&](QWidget* modal) { opened = true; modal->close(); });
        PressEnterIn(w, qPrintable(field));
        QCoreApplication::processEvents();
        QVERIFY(!opened);
        QCOMPARE(w.focusWidget()->objectName(), next);
    }

    void aFailingCountDoesNothing() {
        DataRecord w;
        OpenNewEditor(w);
        // Makes the count query fail. Unlike an unmatched look-up, a failed one leaves the focus
        // where it is, and no message is shown.
        env.sql("drop table reports");
        Line(w, "Text1")->setText("E5");
        PressEnterIn(w, "Text1");
        QCOMPARE(w.focusWidget()->objectName(), QString("Text1"));
        QVERIFY(env.messages.isEmpty());
    }

    void lookUpByNameListsEveryoneOfThatName() {
        InsertReport({{"obligate5", "P1"}, {"brname", "王芳"}});
        InsertReport({{"obligate5", "P2"}, {"brname", "王芳"}});
        // The longer name shows that the look-up compares the whole name and not just its
        // beginning.
        InsertReport({{"obligate5", "P3"}, {"brname", "王芳芳"}});
        DataRecord w;
        OpenNewEditor(w);
        Line(w, "Text2")->setText("王芳");
        QStringList listed;
        OnModal("Frmcfsj", [&](QWidget* modal) {
            auto* g = modal->findChild<MSHFlexGrid*>("MSHFlexGrid1");
            for (int r = 1; r < g->Rows(); ++r) listed << g->TextMatrix(r, 0);
            modal->close();
        });
        PressEnterIn(w, "Text2");
        QCOMPARE(listed, QStringList({"P1", "P2"}));
    }

    void viewShowsTheListedReportReadOnly() {
        const qlonglong earlier = InsertReport({{"obligate5", "E5"}, {"brname", "早先"}, {"rpdr", "别人"}});
        DataRecord w;
        OpenNewEditor(w);
        Line(w, "Text1")->setText("E5");
        // Neither Accepted (1) nor Rejected (0), so a window that never finished is told apart
        // from both.
        int result = -1;
        OnModal("Frmcfsj", [&](QWidget* modal) {
            auto* f = qobject_cast<Frmcfsj*>(modal);
            connect(f, &QDialog::finished, [&](int r) { result = r; });
            f->findChild<platform::Qvbotton*>("ButtnViewer")->click();
        });
        PressEnterIn(w, "Text1");
        QCOMPARE(result, int(QDialog::Accepted));
        QCOMPARE(w.FieldText("Text2"), QString("早先"));
        QCOMPARE(w.FieldText("Text12"), QString("别人"));
        // The report is opened as a stored one, with its key and an update as the way to save, but
        // it is not editable. UpdateTable was set by OpenNewEditor and must have been cleared.
        QVERIFY(!w.IsEditing());
        QCOMPARE(w.Opening().Savebj, QString("update"));
        QCOMPARE(w.Opening().UpdateId, QString::number(earlier));
        QVERIFY(!w.Opening().UpdateTable);
        QCOMPARE(w.Opening().ViewSytle, 0);
    }

    void copyMakesANewReportWithThePictures() {
        const QByteArray two = JpegBytes(Qt::blue);
        InsertReport({{"obligate5", "E5"}, {"brname", "早先"}, {"rpdr", "别人"}, {"pgdate", "2019-09-09"},
                      {"rptimage2", two}});
        DataRecord w;
        OpenNewEditor(w);
        // Set to the opposite of what is expected at the end, so the check shows that copying sets
        // it.
        SetOpening(w, &editor::EditorOpening::UpdateTable, false);
        Line(w, "Text1")->setText("E5");
        OnModal("Frmcfsj", [&](QWidget* modal) { modal->findChild<platform::Qvbotton*>("ButtnCopy")->click(); });
        PressEnterIn(w, "Text1");
        QCOMPARE(w.FieldText("Text2"), QString("早先"));
        // The copy is a report of today by the signed-in user, so neither the stored date of 2019
        // nor the stored doctor may come over. The empty UpdateId goes with saving by insert.
        QCOMPARE(w.FieldText("Text9"), QDate::currentDate().toString("yyyy-MM-dd"));
        QCOMPARE(w.FieldText("Text12"), QString("当前用户"));
        QVERIFY(w.IsEditing());
        QCOMPARE(w.Opening().Savebj, QString("insert"));
        QCOMPARE(w.Opening().UpdateId, QString(""));
        QVERIFY(w.Opening().UpdateTable);
        QCOMPARE(w.SlotTag(2), editor::ReportImageFile(2));
        // The picture has to lie in the file for its slot, byte for byte as stored, since the
        // slot's tag refers to that file.
        QFile f(editor::ReportImageFile(2));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), two);
    }

    void closeLeavesTheEditorAsItWas() {
        // The open report itself carries number E5, so Enter in its own exam number finds it and
        // opens the list.
        const qlonglong open = InsertReport({{"obligate5", "E5"}, {"rptimage1", JpegBytes(Qt::red)}});
        DataRecord w;
        OpenStoredForModify(w, open);
        // A change that exists only in the editor: any reload of the report on closing the list
        // would lose it.
        w.SetFieldText("Text2", "未保存的改动");
        OnModal("Frmcfsj", [&](QWidget* modal) { modal->findChild<platform::Qvbotton*>("ButtnClose")->click(); });
        PressEnterIn(w, "Text1");
        QCOMPARE(w.FieldText("Text2"), QString("未保存的改动"));
        QCOMPARE(w.Opening().UpdateId, QString::number(open));
        QCOMPARE(w.SlotTag(1), editor::ReportImageFile(1));
    }

    // A refused or failed copy keeps the open report's pictures, so that a
    // save of that report does not store Null over them.
    void aRefusedCopyKeepsThePictures_data() {
        QTest::addColumn<bool>("emptyList");
        QTest::newRow("empty list") << true;
        QTest::newRow("report deleted meanwhile") << false;
    }
    void aRefusedCopyKeepsThePictures() {
        QFETCH(bool, emptyList);
        const QByteArray one = JpegBytes(Qt::red);
        const qlonglong open = InsertReport({{"obligate5", "OPEN"}, {"rptimage1", one}});
        InsertReport({{"obligate5", "E5"}});
        DataRecord w;
        OpenStoredForModify(w, open);
        // Built directly and shown without a modal loop, so the test can delete the listed report
        // between loading and clicking, and can click both buttons in turn.
        Frmcfsj f(w.EarlierReports());
        f.LookUp = {EarlierReportField::ExamNumber, emptyList ? QString("NOTHING") : QString("E5")};
        f.Load();
        f.show();
        // Two rows in either case: the heading plus one report, or the heading plus a blank row.
        // Only the highlight, 0 or 1, tells them apart.
        QCOMPARE(f.Grid()->Rows(), 2);
        QCOMPARE(int(f.Grid()->HighLight()), emptyList ? 0 : 1);
        // Deleted after the list was loaded, so the row is still shown but reading the report
        // finds nothing.
        if (!emptyList) env.sql("delete from reports where obligate5 = 'E5'");
        for (const char* button : {"ButtnCopy", "ButtnViewer"}) {
            env.messages.clear();
            f.findChild<platform::Qvbotton*>(button)->click();
            QCOMPARE(env.messages.size(), 1);
            QCOMPARE(env.messages[0].text,
                     emptyList ? QString("当前数据记录为空，不能进行查看操作") : QString("没有符合条件的数据返回"));
            QCOMPARE(env.messages[0].title, emptyList ? QString("错误") : QString("系统错误"));
            // After a refusal the list stays open, and the editor still holds the open report, its
            // key and its picture file unchanged.
            QVERIFY(f.isVisible());
            QCOMPARE(w.FieldText("Text1"), QString("OPEN"));
            QCOMPARE(w.Opening().UpdateId, QString::number(open));
            QCOMPARE(w.SlotTag(1), editor::ReportImageFile(1));
            QFile file(editor::ReportImageFile(1));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), one);
        }
    }

    void aFailingListQueryShowsItsError() {
        DataRecord w;
        OpenNewEditor(w);
        // Here the list query fails, and in contrast to the failing count it shows a message. The
        // grid is left with one blank row, no highlight, white lines and a selection that does not
        // extend over the columns.
        env.sql("drop table reports");
        Frmcfsj f(w.EarlierReports());
        f.LookUp = {EarlierReportField::PatientName, "张三"};
        f.Load();
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].title, QString("系统错误"));
        QCOMPARE(f.Grid()->Rows(), 2);
        QCOMPARE(int(f.Grid()->HighLight()), 0);
        QCOMPARE(f.Grid()->GridColor(), platform::WinColorValue(0xFFFFFF));
        QCOMPARE(f.Grid()->ColSel(), 0);
        QCOMPARE(f.Grid()->RowSel(), 1);
    }
};

QTEST_MAIN(TestFrmcfsj)
#include "test_frmcfsj.moc"
