// The editor's video page and still capture on the test source: buttons at
// load and with the video on, recordings, the AVI dialog, eighteen slots, F9.
#include <QDir>
#include <QtTest>
#include <thread>

#include "core/filedialog.h"
#include "editor/datarecord.h"
#include "imaging/jpegwriter.h"
#include "imaging/pictureslots.h"
#include "imaging/videopane.h"
#include "platform/picturebox.h"
#include "platform/qvbotton.h"
#include "platform/videocapture.h"
#include "tests/support/avicheck.h"
#include "tests/support/editorsupport.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using editor::DataRecord;
using editor::EditorState;
using platform::Qvbotton;

namespace {

// The buttons that follow VideoOn: disabled at load, enabled while the video is on, and disabled
// again when it is turned off or its source is lost. BVidOn is left out because it does the
// switching and has to stay usable.
const char* const kFiveSwitched[] = {"BVidForm", "BVidSet", "BVidCapture", "BVidavi", "Bcodec"};
// Buttons that depend on a selected prestore picture and not on the video. They stay disabled when
// the video goes on, and even with eighteen filled slots, because a capture does not select its
// slot. Clicking a thumbnail is what enables ButtonDelPic.
const char* const kPrestoreButtons[] = {"ButtonAddPic", "Bpicview1", "ButtonDelPic", "ButtonConvert"};

// Stores the capture settings that turning the video on will use. The size checks on recordings
// and stills expect the 320 x 240 set here, so both have to change together.
void UseTestSource() {
    platform::CaptureSettings s;
    s.source = platform::CaptureSettings::kTestSource;
    s.width = 320;
    s.height = 240;
    s.frameRate = 15;
    s.Save();
}

// The test source as a moving picture (frames taken apart differ), or a
// source given.
void UseSource(const QString& description = QStringLiteral("videotestsrc is-live=true pattern=ball")) {
    // The replacement ignores the description it is handed and returns the captured one. It stays
    // installed until tearDown passes an empty function.
    platform::SetSourceDescription([description](const QString&) { return description; });
}

// An unreadable file gives an empty array, so two missing files compare equal and cannot pass for
// two different pictures.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sends the key to the child that has the focus, as real typing would, and to the window itself
// when no child has it. F9 is thus tested from wherever the focus happens to be.
void PressKey(DataRecord& w, Qt::Key key) {
    QWidget* target = w.focusWidget() ? w.focusWidget() : &w;
    QTest::keyClick(target, key);
}

}  // namespace

// Each test works on a fresh editor held in w. setUp replaces the device list and the file dialog
// before that editor exists, and tearDown puts them back after it is gone. Clicks go through the
// real buttons, while the dialogs and messages they raise are answered from queues, so an answer
// has to be queued before the click that needs it.
class TestEditorVideo : public SessionTest {
    Q_OBJECT

    std::unique_ptr<DataRecord> w;
    QList<core::FileDialogRequest> requests;
    // Paths the replaced file dialog returns, first in, first out, one for each dialog. With the
    // queue empty the dialog returns an empty name, which counts as cancelled.
    QStringList dialogAnswers;

    Qvbotton* button(const char* name) { return EditorChild<Qvbotton>(*w, name); }
    bool enabled(const char* name) { return button(name)->isEnabled(); }
    void click(const char* name) { QTest::mouseClick(button(name), Qt::LeftButton); }
    void videoOn() {
        click("BVidOn");
        QVERIFY(w->VideoOn);
    }
    void answerDialog(const QString& name) { dialogAnswers << name; }

protected:
    void setUp() override {
        UseTestSource();
        platform::SetVideoDeviceList([] { return QList<platform::VideoDevice>(); });
        requests.clear();
        dialogAnswers.clear();
        // The request is recorded before the answer is chosen, so cancelled dialogs show up in
        // requests too. The function captures this, which is why tearDown removes it.
        core::SetFileDialogFunction([this](QWidget*, const core::FileDialogRequest& r) {
            requests << r;
            return dialogAnswers.isEmpty() ? QString() : dialogAnswers.takeFirst();
        });
        w = ShowNewReportEditor();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    void tearDown() override {
        // The answer has to be waiting before close(), which may ask its question at once. The
        // editor is destroyed before the replaced functions are reset, so it never runs without
        // them.
        env.answers.push_back(platform::MsgAnswer::No);  // the closing question
        w->close();
        w.reset();
        core::SetFileDialogFunction({});
        platform::SetVideoDeviceList({});
        platform::SetSourceDescription({});
    }

private slots:
    void withoutRightNoVideo() {
        // The right is withdrawn before Load and ApplyState run again, so that both work with it
        // missing. F9 must then be refused as well, not only the buttons.
        core::Mmain().UserRights.qx[3] = false;
        w->Load();
        w->ApplyState(EditorState::New);
        QVERIFY(!enabled("BVidOn"));
        QVERIFY(!enabled("BVidCapture"));
        PressKey(*w, Qt::Key_F9);
        QVERIFY(w->Slots()->PrestoreSlot(1).isEmpty());
    }

    void buttonsAtLoad() {
        QVERIFY(enabled("BVidOn"));
        QCOMPARE(button("BVidOn")->Caption(), QString("开启视频"));
        QCOMPARE(button("BVidForm")->Caption(), QString("视频格式"));
        QCOMPARE(button("BVidSet")->Caption(), QString("设 置"));
        QCOMPARE(button("Bcodec")->Caption(), QString("视频压缩"));
        QCOMPARE(button("BVidavi")->Caption(), QString("开始录像"));
        for (const char* name : kFiveSwitched) QVERIFY2(!enabled(name), name);
        for (const char* name : kPrestoreButtons) QVERIFY2(!enabled(name), name);
        for (const char* name : {"Bpicback", "Bpicview2", "ButtonDelPicR"}) QVERIFY2(!enabled(name), name);
        QVERIFY(!w->VideoOn);
        QVERIFY(!w->Video()->Recording());
        // The cast shows that the child named QvVFW1 really is a VideoCapture and not just some
        // widget of that name.
        QVERIFY(qobject_cast<platform::VideoCapture*>(EditorChild(*w, "QvVFW1")));
    }

    void videoOnAndOff() {
        videoOn();
        QCOMPARE(button("BVidOn")->Caption(), QString("关闭视频"));
        for (const char* name : kFiveSwitched) QVERIFY2(enabled(name), name);
        for (const char* name : kPrestoreButtons) QVERIFY2(!enabled(name), name);
        click("BVidOn");
        QVERIFY(!w->VideoOn);
        QCOMPARE(button("BVidOn")->Caption(), QString("开启视频"));
        for (const char* name : kFiveSwitched) QVERIFY2(!enabled(name), name);
        QVERIFY(env.messages.isEmpty());
    }

    void missingDeviceKeepsVideoOff() {
        platform::CaptureSettings s;
        // Overwrites the settings saved by setUp. The editor is already open at this point, so the
        // test relies on the source being read when BVidOn is clicked. The failure is silent: the
        // caption and buttons stay as they were and no message appears.
        s.source = "/dev/video-missing";
        s.Save();
        click("BVidOn");
        QVERIFY(!w->VideoOn);
        QCOMPARE(button("BVidOn")->Caption(), QString("开启视频"));
        for (const char* name : kFiveSwitched) QVERIFY(!enabled(name));
        QVERIFY(env.messages.isEmpty());
    }

    // The two ways a user can end a recording. The first leaves the video running and the second
    // turns it off too, which is what the comparison of VideoOn with endWith checks.
    void recording_data() {
        QTest::addColumn<QString>("endWith");
        QTest::newRow("停止录像") << "BVidavi";
        QTest::newRow("关闭视频") << "BVidOn";
    }
    void recording() {
        QFETCH(QString, endWith);
        videoOn();
        const QString avi = env.path("exam.AVI");
        answerDialog(avi);
        click("BVidavi");
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].kind, core::FileDialogRequest::Save);
        QCOMPARE(requests[0].filter, QString("视频文件(*.AVI)|*.AVI"));
        QVERIFY(requests[0].confirmOverwrite);
        QVERIFY(w->Video()->Recording());
        QCOMPARE(button("BVidavi")->Caption(), QString("停止录像"));
        // Lets some frames reach the file: at 15 frames a second, 600 ms is about nine, enough for
        // a duration above zero.
        QTest::qWait(600);
        // A still while recording.
        w->BVidCapture_Click();
        QCOMPARE(w->Slots()->PrestoreSlot(1), imaging::PrestoreSlotPath(1));
        click(endWith.toLatin1().constData());
        QVERIFY(!w->Video()->Recording());
        QCOMPARE(button("BVidavi")->Caption(), QString("开始录像"));
        QCOMPARE(w->VideoOn, endWith == "BVidavi");
        // The file is examined straight after the click, without waiting, so stopping must have
        // completed the AVI by the time the click handler returns.
        const AviInfo info = DiscoverAvi(avi);
        QVERIFY(info.readable);
        QCOMPARE(info.frameSize, QSize(320, 240));
        QVERIFY(info.durationNs > 0);
        // The next dialog offers the last name.
        if (w->VideoOn) {
            // No answer is queued, so this dialog is cancelled, but its request is still recorded
            // and shows the proposed name.
            click("BVidavi");  // cancelled
            QCOMPARE(requests.last().fileName, avi);
        }
        QVERIFY(env.messages.isEmpty());
    }

    // The disk full while recording: the message names the file, the
    // caption is 开始录像 again, and the live picture goes on, so that
    // stills taken after it are new pictures.
    void failedRecordingKeepsTheVideo() {
        // A moving picture is needed here: the two stills at the end are compared byte for byte,
        // and a static pattern could give equal files although the video was still running.
        UseSource();
        videoOn();
        // On Linux this device can be opened but refuses each write with "no space left". Since it
        // exists, the question about replacing a file comes first.
        answerDialog("/dev/full");
        env.answers.push_back(platform::MsgAnswer::Yes);  // replacing the existing file
        click("BVidavi");
        QVERIFY(w->Video()->Recording());
        const QString text = QStringLiteral("录像已停止：/dev/full 无法写入，磁盘已满");
        // The write error arrives some time after the click, so the event loop has to run. The
        // last message is compared because the replace question is already in the list.
        QTRY_VERIFY_WITH_TIMEOUT(!env.messages.isEmpty() && env.messages.last().text == text, 10000);
        QCOMPARE(env.messages.last().icon, platform::MsgIcon::Error);
        QCOMPARE(env.messages.last().title, QString("错误"));
        QVERIFY(!w->Video()->Recording());
        QCOMPARE(button("BVidavi")->Caption(), QString("开始录像"));
        QVERIFY(w->VideoOn);
        for (const char* name : kFiveSwitched) QVERIFY2(enabled(name), name);
        w->BVidCapture_Click();
        QTest::qWait(400);
        w->BVidCapture_Click();
        QCOMPARE(w->Slots()->PrestoreSlot(2), imaging::PrestoreSlotPath(2));
        QVERIFY(FileBytes(imaging::PrestoreBmpFile(1)) != FileBytes(imaging::PrestoreBmpFile(2)));
        // Turning the video off must not report the failed recording a second time, so the count
        // is taken before the click.
        const int shown = env.messages.size();
        click("BVidOn");  // nothing more to report
        QCOMPARE(env.messages.size(), shown);
    }

    // The source failing: a capture before the editor hears of it stores
    // nothing; then the video goes off as 关闭视频 would, with a message.
    void lostSourceTurnsTheVideoOff() {
        // The identity element raises an error after eight buffers. Even at 15 a second that takes
        // only about half a second, well within the sleep below.
        UseSource("videotestsrc is-live=true ! identity error-after=8");
        videoOn();
        // Blocks the thread on purpose instead of using qWait: no events are processed, so the
        // editor has not yet heard of the error when the capture is tried. The QTRY_VERIFY further
        // down then lets the notice through.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // frames stop meanwhile
        w->BVidCapture_Click();
        QVERIFY(w->Slots()->PrestoreSlot(1).isEmpty());
        QVERIFY(!QFile::exists(imaging::PrestoreBmpFile(1)));
        QVERIFY(env.messages.isEmpty());
        QTRY_VERIFY(!w->VideoOn);
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("视频信号中断，视频已关闭"));
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Error);
        QCOMPARE(button("BVidOn")->Caption(), QString("开启视频"));
        for (const char* name : kFiveSwitched) QVERIFY2(!enabled(name), name);
        PressKey(*w, Qt::Key_F9);
        QVERIFY(w->Slots()->PrestoreSlot(1).isEmpty());
    }

    // Cancelling asks nothing; choosing an existing file asks once and is answered No. In both
    // cases no recording starts and the video stays on.
    void cancelOrNoChangesNothing_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<int>("questions");
        QTest::newRow("Cancel") << "" << false << 0;
        QTest::newRow("existing file, No to replacing") << "old.avi" << true << 1;
    }
    void cancelOrNoChangesNothing() {
        QFETCH(QString, answer);
        QFETCH(bool, fileExists);
        QFETCH(int, questions);
        videoOn();
        // A cancelled dialog has to return an empty name, so that case must not go through
        // env.path.
        const QString file = answer.isEmpty() ? QString() : env.path(answer);
        if (fileExists) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("earlier recording");
        }
        answerDialog(file);
        env.answers.push_back(platform::MsgAnswer::No);
        click("BVidavi");
        QVERIFY(!w->Video()->Recording());
        QCOMPARE(button("BVidavi")->Caption(), QString("开始录像"));
        QVERIFY(w->VideoOn);
        QCOMPARE(env.messages.size(), questions);
        if (fileExists) {
            QCOMPARE(env.messages[0].title, QString("确认另存为"));
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("earlier recording"));
        }
        // In the Cancel case no question used up the queued No. It is dropped so that tearDown
        // starts from an empty queue.
        env.answers.clear();
    }

    void eighteenSlotsThenFull() {
        videoOn();
        // Captures fill the slots in ascending order, and the file path follows from the slot
        // number. None of them becomes selected.
        for (int k = 1; k <= 18; ++k) {
            w->BVidCapture_Click();
            QCOMPARE(w->Slots()->PrestoreSlot(k), imaging::PrestoreSlotPath(k));
            QVERIFY(!w->Slots()->PrestoreSelected(k));
        }
        QVERIFY(env.messages.isEmpty());
        QCOMPARE(QImage(imaging::PrestoreBmpFile(18)).size(), QSize(320, 240));
        QCOMPARE(QImage(imaging::PrestoreJpegFile(18)).size(), QSize(320, 240));
        for (const char* name : kPrestoreButtons) QVERIFY(!enabled(name));
        // The nineteenth grabs nothing.
        const QString still19 = env.path("img/image19.bmp");
        w->BVidCapture_Click();
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].text, QString("图片暂存区已满，请删除一些后再进行此操作"));
        QCOMPARE(env.messages[0].title, QString("操作取消"));
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Information);
        QVERIFY(!QFile::exists(still19));
        // Slot 5 emptied by the user: the next capture lands there and replaces its files.
        for (const QString& f : {imaging::PrestoreBmpFile(5), imaging::PrestoreJpegFile(5)}) {
            // Junk that is not an image: the size checks after the next capture can only succeed
            // if both files were written anew.
            QFile junk(f);
            QVERIFY(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
            junk.write("old");
        }
        // The click selects the slot, which enables the delete button. With slot 5 emptied and the
        // other seventeen full, the next capture has to land in 5.
        QTest::mouseClick(w->Pictmp(5), Qt::LeftButton);
        QVERIFY(enabled("ButtonDelPic"));
        click("ButtonDelPic");  // OK
        QCOMPARE(env.messages.last().text, QString("请确认是否删除当前选中的预存图片"));
        QVERIFY(w->Slots()->PrestoreSlot(5).isEmpty());
        w->BVidCapture_Click();
        QCOMPARE(w->Slots()->PrestoreSlot(5), imaging::PrestoreSlotPath(5));
        QCOMPARE(QImage(imaging::PrestoreBmpFile(5)).size(), QSize(320, 240));
        QCOMPARE(QImage(imaging::PrestoreJpegFile(5)).size(), QSize(320, 240));
    }

    // The JPEG writer failing after the grab: the message, slot 1 left free
    // and cleared, an earlier JPEG under that number intact.
    void failureAfterTheGrab() {
        videoOn();
        // Nothing has been captured yet, so the folder is created here for the earlier JPEG.
        QDir().mkpath(env.path("img"));
        QFile old(imaging::PrestoreJpegFile(1));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("earlier jpeg");
        old.close();
        // Makes a single JPEG initialisation fail with code 3, the number at the end of the
        // expected message. The capture after it works again.
        imaging::FailNextJpegInitialisation(3);
        w->BVidCapture_Click();
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Error);
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(env.messages[0].text, QString("26001:Failed to initialise the IJL library: 3"));
        QVERIFY(w->Slots()->PrestoreSlot(1).isEmpty());
        // A free slot is painted plain grey. The F9 test uses the same pixel the other way round,
        // to show that a thumbnail was drawn.
        const QImage cleared = w->Pictmp(1)->Surface();
        QCOMPARE(cleared.pixel(10, 10), platform::WinColor(0x808080).rgb());
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("earlier jpeg"));
        old.close();
        // The next capture takes slot 1 again.
        w->BVidCapture_Click();
        QCOMPARE(w->Slots()->PrestoreSlot(1), imaging::PrestoreSlotPath(1));
        QCOMPARE(QImage(imaging::PrestoreJpegFile(1)).size(), QSize(320, 240));
    }

    void f9CapturesOnlyWithTheVideoOn() {
        PressKey(*w, Qt::Key_F9);
        QVERIFY(w->Slots()->PrestoreSlot(1).isEmpty());
        QVERIFY(!QFile::exists(imaging::PrestoreBmpFile(1)));
        videoOn();
        PressKey(*w, Qt::Key_F9);
        QCOMPARE(w->Slots()->PrestoreSlot(1), imaging::PrestoreSlotPath(1));
        // The thumbnail holds the picture (the test source is not grey).
        const QImage thumb = w->Pictmp(1)->Surface();
        QVERIFY(thumb.pixel(10, 10) != platform::WinColor(0x808080).rgb());
        // With the video off again F9 must do nothing, so slot 2, the next free one, stays empty.
        click("BVidOn");
        PressKey(*w, Qt::Key_F9);
        QVERIFY(w->Slots()->PrestoreSlot(2).isEmpty());
    }

    void closingOrReloadingEndsTheRecording_data() {
        QTest::addColumn<bool>("reload");
        QTest::newRow("editor closed") << false;
        QTest::newRow("editor loaded again") << true;
    }
    void closingOrReloadingEndsTheRecording() {
        QFETCH(bool, reload);
        videoOn();
        const QString avi = env.path("left.avi");
        answerDialog(avi);
        click("BVidavi");
        QVERIFY(w->Video()->Recording());
        QTest::qWait(500);
        if (reload) {
            w->Load();
            QVERIFY(!w->VideoOn);
            QCOMPARE(EditorChild<Qvbotton>(*w, "BVidOn")->Caption(), QString("开启视频"));
        } else {
            // Answers the closing question, so it has to be queued before close().
            env.answers.push_back(platform::MsgAnswer::No);
            w->close();
        }
        // Neither way goes through the stop button, yet the AVI must be complete once close() or
        // Load() has returned.
        const AviInfo info = DiscoverAvi(avi);
        QVERIFY(info.readable);
        QVERIFY(info.durationNs > 0);
        if (!reload) {
            w->Load();
            QVERIFY(!w->VideoOn);
        }
    }
};

QTEST_MAIN(TestEditorVideo)
#include "test_editor_video.moc"
