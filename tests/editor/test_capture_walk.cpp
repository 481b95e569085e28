// A report with captured pictures: the video on (test source), three
// captures, two added to the report, the report saved; its picture columns
// hold the two JPEGs. With SONVARA_SHOTS set to a folder, the video page with
// its live picture and thumbnails is saved there as video-page.png.
#include <QDir>
#include <QtTest>

#include "core/data/database.h"
#include "core/tables/reports.h"
#include "editor/datarecord.h"
#include "editor/editorfields.h"
#include "imaging/pictureslots.h"
#include "platform/picturebox.h"
#include "platform/qvbotton.h"
#include "platform/videocapture.h"
#include "tests/support/editorsupport.h"
#include "tests/support/reportfixture.h"
#include "tests/support/roadsupport.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

namespace {

// Returns the whole content, or an empty array when the file cannot be opened.
QByteArray FileBytes(const QString& file) {
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

}  // namespace

class TestCaptureWalk : public SessionTest {
    Q_OBJECT

private slots:
    // Follows pictures from pre-store slot to report slot to database column. Slots 1 and 3 are
    // chosen, and slot 2 left out, to show that the report slots fill without a gap while the
    // pre-store slots keep their numbers.
    void capturedPicturesSavedWithTheReport() {
        // The settings are saved before the window is made, so its capture runs on the test
        // source. The 640 x 480 set here is the size the stored picture must decode to at the end.
        platform::CaptureSettings s;
        s.source = platform::CaptureSettings::kTestSource;
        s.width = 640;
        s.height = 480;
        s.Save();

        editor::DataRecord w;
        w.Load();
        w.ApplyState(editor::EditorState::New);
        const core::ReportFieldTexts fields = ValidReportFields();
        // Each row ties a box name to its position in the field texts. The report needs valid
        // entries, as the save further down must go through without a message.
        for (const editor::EditorFieldRow& f : editor::kEditorFields)
            w.SetFieldText(QString::fromLatin1(f.boxName), fields[f.more.position]);
        SetOpening(w, &editor::EditorOpening::ViewSytle, 1);
        w.resize(1280, 1000);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        // The QVERIFY2 returns from this lambda only: a missing or disabled button marks the test
        // as failed, but the lines after the call still run.
        auto click = [&](const char* name) {
            auto* b = EditorChild<platform::Qvbotton>(w, name);
            QVERIFY2(b && b->isEnabled(), name);
            QTest::mouseClick(b, Qt::LeftButton);
        };
        click("BVidOn");
        QVERIFY(w.VideoOn);
        for (int i = 0; i < 3; ++i) {
            click("BVidCapture");
            QTest::qWait(150);  // the test picture moves on between captures
        }
        imaging::PictureSlots* pictures = w.Slots();
        // The three captures fill the pre-store slots in order, starting at 1.
        for (int k = 1; k <= 3; ++k) QCOMPARE(pictures->PrestoreSlot(k), imaging::PrestoreSlotPath(k));
        QTest::mouseClick(w.Pictmp(1), Qt::LeftButton);
        QTest::mouseClick(w.Pictmp(3), Qt::LeftButton);
        click("ButtonAddPic");
        QCOMPARE(pictures->ReportImageSlot(1), imaging::ReportSlotFile(1));
        QCOMPARE(pictures->ReportImageSlot(2), imaging::ReportSlotFile(2));
        // Two pictures were added, so report slot 3 stays empty. The pictures added leave their
        // pre-store slots, while slot 2 keeps the one not chosen.
        QVERIFY(pictures->ReportImageSlot(3).isEmpty());
        QCOMPARE(pictures->PrestoreSlot(2), imaging::PrestoreSlotPath(2));
        QVERIFY(pictures->PrestoreSlot(1).isEmpty());
        // Emptying a pre-store slot leaves its JPEG file on disk, which is why the copy can still
        // be compared with its source. Pre-store 3 became report picture 2.
        QCOMPARE(FileBytes(imaging::ReportSlotFile(1)), FileBytes(imaging::PrestoreJpegFile(1)));
        QCOMPARE(FileBytes(imaging::ReportSlotFile(2)), FileBytes(imaging::PrestoreJpegFile(3)));
        // The bytes are read now, because the next captures use slots 1 and 3 again and the files
        // there will no longer hold these pictures.
        const QByteArray first = FileBytes(imaging::PrestoreJpegFile(1)), third = FileBytes(imaging::PrestoreJpegFile(3));
        // Two more captures land in the freed slots 1 and 3 (the report keeps its copies).
        click("BVidCapture");
        click("BVidCapture");
        SaveShot(&w, "video-page", 300);

        w.ButtnSave_Click();
        QVERIFY2(env.messages.isEmpty(), qPrintable(env.lastMessage()));
        QVERIFY(!w.IsEditing());
        core::QueryResult r = core::QueryRecords("select * from reports");
        QVERIFY(r.ok());
        core::RecordSet& rs = r.rs();
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(pictures->PrestoreSlot(1), imaging::PrestoreSlotPath(1));
        // The columns must hold the pictures as they were when added, not the newer captures now
        // in the same pre-store slots.
        QCOMPARE(rs.Value(core::kRptImage1).toByteArray(), first);
        QCOMPARE(rs.Value(core::kRptImage2).toByteArray(), third);
        QVERIFY(rs.Value(core::kRptImage3).isNull());
        QVERIFY(rs.Value(core::kRptImage4).isNull());
        QCOMPARE(QImage::fromData(rs.Value(core::kRptImage1).toByteArray()).size(), QSize(640, 480));

        click("BVidOn");
        // The answer is queued before the close, so that a question asked while closing finds it
        // and the test does not wait.
        env.answers.push_back(platform::MsgAnswer::No);
        w.close();
    }
};

QTEST_MAIN(TestCaptureWalk)
#include "test_capture_walk.moc"
