// The serial layer of the foot switch: COMn and its device, opening and
// closing a real device node (a pseudo-terminal), the failures of opening,
// and the CTS line's changes delivered as event 3.
#include <QSerialPort>
#include <QtTest>
#include <atomic>
#include <thread>

#include "core/data/inifile.h"
#include "core/serialports.h"
#include "platform/mscomm.h"
#include "platform/programfolder.h"
#include "tests/support/pseudoterminal.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using platform::MSComm;

namespace {
// A line state that the port's watching thread reads while the test sets it.
class Line {
public:
    Line& operator=(std::optional<bool> v) {
        v_ = v ? int(*v) : -1;
        return *this;
    }
    std::optional<bool> get() const {
        const int v = v_;
        return v < 0 ? std::nullopt : std::optional<bool>(v == 1);
    }

private:
    std::atomic<int> v_{0};
};

// Waits until the reader has been asked n more times (the port's thread
// then has seen the line as it is now).
void WaitForReads(const std::atomic<int>& reads, int n) {
    const int target = reads + n;
    while (reads < target) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
}  // namespace

class TestSerial : public SessionTest {
    Q_OBJECT

    Line line;  // what the injected reader reports
    std::atomic<int> reads{0};

public:
    TestSerial() : SessionTest({.database = false, .signIn = false}) {}

protected:
    void setUp() override {
        line = false;
        reads = 0;
        platform::SetCtsReader([this](QSerialPort&) {
            ++reads;
            return line.get();
        });
    }
    void tearDown() override {
        platform::SetCtsReader({});
        platform::SetCommDeviceMap({});
        platform::SetTickSource({});
    }

private slots:
    void devices_data() {
        QTest::addColumn<QString>("serialSection");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("device");
        QTest::newRow("COM1") << "" << 1 << "/dev/ttyS0";
        QTest::newRow("COM8") << "" << 8 << "/dev/ttyS7";
        QTest::newRow("named") << "COM3=/dev/ttyUSB0" << 3 << "/dev/ttyUSB0";
        QTest::newRow("named, lower case key") << "com3=/dev/ttyUSB1" << 3 << "/dev/ttyUSB1";
        QTest::newRow("another port named") << "COM3=/dev/ttyUSB0" << 2 << "/dev/ttyS1";
        QTest::newRow("no port 0") << "" << 0 << "";
    }
    void devices() {
        QFETCH(QString, serialSection);
        QFETCH(int, port);
        QFETCH(QString, device);
        if (!serialSection.isEmpty()) {
            const QStringList kv = serialSection.split('=');
            core::WriteIniValue("serial", kv[0], kv[1], platform::OptionsFile());
        }
        core::UseSerialSettings();
        QCOMPARE(platform::CommDevice(port), device);
    }

    // A real device node opens and closes without error; its CTS line cannot
    // be read, which counts as no change.
    void pseudoTerminalOpensAndCloses() {
        platform::SetCtsReader({});
        PseudoTerminal pty;
        QVERIFY(pty.ok());
        platform::SetCommDeviceMap([&](int n) { return n == 4 ? pty.device() : QString(); });
        MSComm comm;
        QSignalSpy events(&comm, &MSComm::OnComm);
        QVERIFY(comm.SetCommPort(4));
        platform::CommError error;
        QVERIFY2(comm.SetPortOpen(true, &error), qPrintable(error.description));
        QVERIFY(comm.PortOpen());
        QCOMPARE(comm.Device(), pty.device());
        QVERIFY(!platform::ReadCts(*comm.findChild<QSerialPort*>()).has_value());
        comm.Poll();
        QTest::qWait(3 * MSComm::kPollInterval);
        QCOMPARE(events.size(), 0);
        QVERIFY(comm.SetPortOpen(false));
        QVERIFY(!comm.PortOpen());
        // and again
        QVERIFY(comm.SetPortOpen(true, &error));
        QVERIFY(comm.SetPortOpen(false));
    }

    void openFailures_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("number");
        QTest::newRow("no device for the number") << "unmapped" << platform::kCommErrBadPort;
        QTest::newRow("missing device") << "missing" << platform::kCommErrNoDevice;
        QTest::newRow("held by another") << "busy" << platform::kCommErrBusy;
        QTest::newRow("open already") << "twice" << platform::kCommErrAlreadyOpen;
    }
    void openFailures() {
        QFETCH(QString, kind);
        QFETCH(int, number);
        PseudoTerminal pty;
        QVERIFY(pty.ok());
        const QString missing = env.path("no-such-tty");
        platform::SetCommDeviceMap([&](int) {
            return kind == "unmapped" ? QString() : kind == "missing" ? missing : pty.device();
        });
        MSComm other;
        if (kind == "busy") QVERIFY(other.SetPortOpen(true));
        MSComm comm;
        if (kind == "twice") QVERIFY(comm.SetPortOpen(true));
        platform::CommError error;
        QVERIFY(!comm.SetPortOpen(true, &error));
        QCOMPARE(error.number, number);
        QVERIFY(!error.description.isEmpty());
        QCOMPARE(comm.PortOpen(), kind == "twice");
        if (kind == "twice") QVERIFY(!comm.SetCommPort(2));
    }

    // The state at opening is the baseline; each change after it is one event 3,
    // reported while CommEvent reads 3; an unreadable state is no change.
    void ctsChangesAreEvents() {
        PseudoTerminal pty;
        platform::SetCommDeviceMap([&](int) { return pty.device(); });
        MSComm comm;
        QList<int> codes;
        connect(&comm, &MSComm::OnComm, this, [&] { codes << comm.CommEvent(); });
        line = true;
        QVERIFY(comm.SetPortOpen(true));
        comm.Poll();
        QCOMPARE(codes.size(), 0);  // the baseline is no change
        line = false;
        comm.Poll();
        QCOMPARE(codes, QList<int>{platform::kCommEvCts});
        line = std::nullopt;
        comm.Poll();
        line = false;
        comm.Poll();
        QCOMPARE(codes.size(), 1);
        line = true;
        comm.Poll();
        QCOMPARE(codes.size(), 2);
        QCOMPARE(comm.CommEvent(), 0);  // only while reporting
    }

    // Changes reach the UI thread from the control's own polling, and nothing
    // is read while the port is closed.
    void pollingWhileOpenOnly() {
        PseudoTerminal pty;
        platform::SetCommDeviceMap([&](int) { return pty.device(); });
        MSComm comm;
        QSignalSpy events(&comm, &MSComm::OnComm);
        QVERIFY(comm.SetPortOpen(true));
        line = true;
        QTRY_COMPARE(events.size(), 1);
        QVERIFY(comm.SetPortOpen(false));
        const int readsWhenClosed = reads;
        line = false;
        QTest::qWait(5 * MSComm::kPollInterval);
        comm.Poll();
        QCOMPARE(reads, readsWhenClosed);
        QCOMPARE(events.size(), 1);
    }

    // A handler that destroys the control while it reports is safe.
    void handlerMayDestroyTheControl() {
        PseudoTerminal pty;
        platform::SetCommDeviceMap([&](int) { return pty.device(); });
        auto* comm = new MSComm;
        QPointer<MSComm> guard(comm);
        connect(comm, &MSComm::OnComm, this, [comm] { delete comm; });
        QVERIFY(comm->SetPortOpen(true));
        line = true;
        comm->Poll();
        QVERIFY(guard.isNull());
    }

    // Changes that happen while the owning thread is busy are stamped when
    // they happen and reported afterwards, in order, with those times.
    void changesWhileTheOwnerIsBusyKeepTheirTimes() {
        PseudoTerminal pty;
        platform::SetCommDeviceMap([&](int) { return pty.device(); });
        std::atomic<quint32> now{500};
        platform::SetTickSource([&] { return quint32(now); });
        MSComm comm;
        QList<QPair<int, quint32>> seen;
        connect(&comm, &MSComm::OnComm, this, [&] { seen << qMakePair(comm.CommEvent(), comm.EventTick()); });
        QVERIFY(comm.SetPortOpen(true));
        std::thread pedal([&] {
            WaitForReads(reads, 2);
            for (quint32 t : {1000u, 1040u, 1300u}) {
                now = t;
                line = !*line.get();
                WaitForReads(reads, 2);
            }
            now = 2500;  // the owner looks only now
        });
        QThread::sleep(1);  // this thread is busy meanwhile
        pedal.join();
        QCOMPARE(seen.size(), 0);  // nothing is reported behind the busy thread's back
        QTRY_COMPARE(seen.size(), 3);
        QCOMPARE(seen[0], qMakePair(platform::kCommEvCts, 1000u));
        QCOMPARE(seen[1], qMakePair(platform::kCommEvCts, 1040u));
        QCOMPARE(seen[2], qMakePair(platform::kCommEvCts, 1300u));
        // Closing stops the watching thread; a change then is not seen.
        QVERIFY(comm.SetPortOpen(false));
        line = false;
        QTest::qWait(10 * MSComm::kPollInterval);
        QCOMPARE(seen.size(), 3);
    }

    void injectedTicks() {
        quint32 now = 0xFFFFFFF0u;
        platform::SetTickSource([&] { return now; });
        QCOMPARE(platform::TickCount(), 0xFFFFFFF0u);
        now += 0x20;
        QCOMPARE(platform::TickCount(), 0x10u);
        platform::SetTickSource({});
        const quint32 a = platform::TickCount();
        QTest::qWait(20);
        QVERIFY(platform::TickCount() - a < 0x80000000u);  // the system's counter does not run back
    }
};

QTEST_MAIN(TestSerial)
#include "test_serial.moc"
