// The foot switch: CTS changes fed through the serial layer at injected
// ticks, paired into captures by the editor; the port closed around each
// pair and opened again only while the same editor is still open.
#include <QSerialPort>
#include <QtTest>
#include <atomic>
#include <thread>

#include "editor/datarecord.h"
#include "imaging/footswitch.h"
#include "imaging/pictureslots.h"
#include "platform/videocapture.h"
#include "platform/mscomm.h"
#include "platform/qvbotton.h"
#include "tests/support/editorsupport.h"
#include "tests/support/pseudoterminal.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using editor::DataRecord;
using imaging::FootSwitchStep;

Q_DECLARE_METATYPE(QList<quint32>)

namespace {
// The live video from the test source, turned on by "开启视频".
void VideoOn(DataRecord& w) {
    platform::CaptureSettings s;
    s.source = platform::CaptureSettings::kTestSource;
    s.width = 160;
    s.height = 120;
    s.frameRate = 15;
    s.Save();
    EditorChild<platform::Qvbotton>(w, "BVidOn")->click();
    QVERIFY(w.VideoOn);
    QVERIFY(EditorChild(w, "BVidCapture")->isEnabled());
}

int FilledPrestoreSlots(const DataRecord& w) {
    int n = 0;
    for (int k = 1; k <= imaging::kPrestoreSlotCount; ++k) n += !w.Slots()->PrestoreSlot(k).isEmpty();
    return n;
}
}  // namespace

class TestFootSwitch : public SessionTest {
    Q_OBJECT

    std::unique_ptr<PseudoTerminal> pty;
    // Read by the port's watching thread as well.
    std::atomic<bool> line{false};
    std::atomic<quint32> now{0};
    std::atomic<int> reads{0};
    bool deviceGone = false;

    // Flips the line at tick t and lets the port see it.
    void change(DataRecord& w, quint32 t) {
        now = t;
        line = !line;
        w.MSComm1()->Poll();
    }

    std::unique_ptr<DataRecord> openEditor(std::initializer_list<int> rights = {1, 2, 3, 4, 5, 6, 7, 8}) {
        SignInForTest(QStringLiteral("管理员"), rights);
        SetSystemSetting("comport", "1");
        auto w = std::make_unique<DataRecord>();
        w->Load();
        return w;
    }

public:
    TestFootSwitch() : SessionTest({.signIn = false}) {}

protected:
    void setUp() override {
        pty = std::make_unique<PseudoTerminal>();
        QVERIFY(pty->ok());
        line = false;
        now = 0;
        reads = 0;
        deviceGone = false;
        platform::SetCommDeviceMap([this](int n) {
            return n == 1 ? (deviceGone ? env.path("unplugged") : pty->device()) : QString();
        });
        platform::SetCtsReader([this](QSerialPort&) {
            ++reads;
            return std::optional<bool>(line);
        });
        platform::SetTickSource([this] { return quint32(now); });
    }
    void tearDown() override {
        platform::SetCtsReader({});
        platform::SetCommDeviceMap({});
        platform::SetTickSource({});
        pty.reset();
    }

private slots:
    void pairRule_data() {
        QTest::addColumn<QList<quint32>>("ticks");
        QTest::addColumn<QList<int>>("steps");
        using S = FootSwitchStep;
        auto steps = [](std::initializer_list<S> s) {
            QList<int> out;
            for (S x : s) out << int(x);
            return out;
        };
        QTest::newRow("bounce, then a pair") << QList<quint32>{0, 30, 300}
                                           << steps({S::FirstEdge, S::Bounce, S::Pair});
        QTest::newRow("held too long, then a pair") << QList<quint32>{0, 1000, 1200, 1500}
                                                  << steps({S::FirstEdge, S::Dropped, S::FirstEdge, S::Pair});
        QTest::newRow("50 ms") << QList<quint32>{0, 49, 50} << steps({S::FirstEdge, S::Bounce, S::Pair});
        QTest::newRow("700 ms") << QList<quint32>{0, 700} << steps({S::FirstEdge, S::Pair});
        QTest::newRow("701 ms") << QList<quint32>{0, 701} << steps({S::FirstEdge, S::Dropped});
        QTest::newRow("across the wrap") << QList<quint32>{0xFFFFFF00u, 0x64u} << steps({S::FirstEdge, S::Pair});
        QTest::newRow("bounce measured from the first") << QList<quint32>{100, 140, 180, 820}
                                                      << steps({S::FirstEdge, S::Bounce, S::Pair, S::FirstEdge});
    }
    void pairRule() {
        QFETCH(QList<quint32>, ticks);
        QFETCH(QList<int>, steps);
        imaging::FootSwitchState s;
        QList<int> seen;
        for (quint32 t : ticks) seen << int(imaging::FootSwitchChange(s, t));
        QCOMPARE(seen, steps);
    }

    // The editor's handler over the serial layer: captures, and the port closed
    // while the pending events run (counted once for each pair).
    void editorCaptures_data() {
        QTest::addColumn<QList<quint32>>("ticks");
        QTest::addColumn<int>("viewSytle");
        QTest::addColumn<bool>("videoOn");
        QTest::addColumn<bool>("qx4");
        QTest::addColumn<int>("captures");
        QTest::addColumn<int>("pairs");
        QTest::newRow("0, 30, 300") << QList<quint32>{0, 30, 300} << 1 << true << true << 1 << 1;
        QTest::newRow("0, 1000") << QList<quint32>{0, 1000} << 1 << true << true << 0 << 0;
        QTest::newRow("0, 1000, 1200, 1500") << QList<quint32>{0, 1000, 1200, 1500} << 1 << true << true << 1 << 1;
        QTest::newRow("two pairs") << QList<quint32>{0, 300, 400, 700} << 1 << true << true << 2 << 2;
        QTest::newRow("across the wrap") << QList<quint32>{0xFFFFFFF0u, 0x100u} << 1 << true << true << 1 << 1;
        QTest::newRow("findings page") << QList<quint32>{0, 300} << 0 << true << true << 0 << 1;
        QTest::newRow("video off") << QList<quint32>{0, 300} << 1 << false << true << 0 << 1;
        QTest::newRow("without qx4") << QList<quint32>{0, 300} << 1 << false << false << 0 << 1;
    }
    void editorCaptures() {
        QFETCH(QList<quint32>, ticks);
        QFETCH(int, viewSytle);
        QFETCH(bool, videoOn);
        QFETCH(bool, qx4);
        QFETCH(int, captures);
        QFETCH(int, pairs);
        auto w = qx4 ? openEditor() : openEditor({1, 2, 3, 5, 6, 7, 8});
        QVERIFY(w->MSComm1()->PortOpen());
        QCOMPARE(EditorChild(*w, "BVidOn")->isEnabled(), qx4);
        if (videoOn) VideoOn(*w);
        SetOpening(*w, &editor::EditorOpening::ViewSytle, viewSytle);
        QCOMPARE(EditorChild(*w, "BVidCapture")->isEnabled(), videoOn);
        int closedRuns = 0;
        bool feeding = false;
        for (quint32 t : ticks) {
            QTimer::singleShot(0, this, [&] {
                if (feeding && !w->MSComm1()->PortOpen()) ++closedRuns;
            });
            feeding = true;
            change(*w, t);
            feeding = false;
            QCoreApplication::processEvents();
            QVERIFY(w->MSComm1()->PortOpen());
        }
        QCOMPARE(FilledPrestoreSlots(*w), captures);
        QCOMPARE(closedRuns, pairs);
        QVERIFY(env.messages.isEmpty());
    }

    // A press and release while the editor's thread is busy for a second
    // (as it is at the end of a recording) counts with the times at which
    // the line changed, not the time the editor gets to them.
    void pairWhileTheEditorIsBusy() {
        auto w = openEditor();
        VideoOn(*w);
        SetOpening(*w, &editor::EditorOpening::ViewSytle, 1);
        auto seen = [this](int n) {  // the port's thread has looked at the line n more times
            const int target = reads + n;
            while (reads < target) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
        now = 1000;
        std::thread pedal([&] {
            seen(2);
            for (quint32 t : {1000u, 1300u}) {
                now = t;
                line = !line;
                seen(2);
            }
            now = 2300;  // the editor gets to them only now
        });
        QThread::sleep(1);
        pedal.join();
        QCOMPARE(FilledPrestoreSlots(*w), 0);
        QTRY_COMPARE(FilledPrestoreSlots(*w), 1);
        QCOMPARE(w->FootSwitch().FirstEdgeTick, 1000u);
        QCOMPARE(w->FootSwitch().LastEdgeTick, 1300u);
        QCOMPARE(w->FootSwitch().EdgeCount, 0);
        QVERIFY(w->MSComm1()->PortOpen());
        QVERIFY(env.messages.isEmpty());
    }

    // Only changes of the CTS line count.
    void otherEventsIgnored() {
        auto w = openEditor();
        SetOpening(*w, &editor::EditorOpening::ViewSytle, 1);
        w->MSComm1()->Poll();  // no change: no event
        QCOMPARE(w->FootSwitch().EdgeCount, 0);
        change(*w, 0);
        QCOMPARE(w->FootSwitch().EdgeCount, 1);
        QCOMPARE(w->FootSwitch().FirstEdgeTick, 0u);
    }

    // The editor closing, or its load building a new port, while the handler
    // lets events run: the old port is not touched after, and stays closed.
    void editorGoneInsideTheHandler_data() {
        QTest::addColumn<bool>("reload");
        QTest::newRow("closed") << false;
        QTest::newRow("closed and loaded again") << true;
    }
    void editorGoneInsideTheHandler() {
        QFETCH(bool, reload);
        auto w = openEditor();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        VideoOn(*w);
        SetOpening(*w, &editor::EditorOpening::ViewSytle, 1);
        QPointer<platform::MSComm> first(w->MSComm1());
        env.answers.push_back(platform::MsgAnswer::No);  // "报告未保存，是否保存？" if asked
        change(*w, 0);
        QTimer::singleShot(0, w.get(), [&] {
            w->close();
            if (reload) w->Load();
        });
        change(*w, 300);
        QCoreApplication::processEvents();
        if (reload) {
            QVERIFY(first.isNull());  // built afresh by the load
            QVERIFY(w->MSComm1()->PortOpen());
            QVERIFY(w->IsLoaded());
        } else {
            QVERIFY(first);
            QVERIFY(!first->PortOpen());
            QVERIFY(!w->IsLoaded());
        }
        QCOMPARE(w->FootSwitch().EdgeCount, 0);
    }

    // A port that cannot be opened again after a pair stays closed, without a
    // message, and the switch does nothing after.
    void failedReopenLeavesItClosed() {
        auto w = openEditor();
        VideoOn(*w);
        SetOpening(*w, &editor::EditorOpening::ViewSytle, 1);
        change(*w, 0);
        QTimer::singleShot(0, this, [&] { deviceGone = true; });
        change(*w, 300);
        QCOMPARE(FilledPrestoreSlots(*w), 1);
        QVERIFY(!w->MSComm1()->PortOpen());
        QVERIFY(env.messages.isEmpty());
        deviceGone = false;
        change(*w, 1000);
        change(*w, 1300);
        QCOMPARE(FilledPrestoreSlots(*w), 1);
        QCOMPARE(w->FootSwitch().EdgeCount, 0);
    }
};

QTEST_MAIN(TestFootSwitch)
#include "test_footswitch.moc"
