// The foot-switch port window: the saved port shown, the test opening on
// saving, what it writes, and the window staying open on any failure.
#include <QLabel>
#include <QtTest>

#include "core/data/inifile.h"
#include "core/serialports.h"
#include "core/session.h"
#include "core/skin/skinpalette.h"
#include "imaging/frmcomset.h"
#include "mainwindow/frmmain.h"
#include "platform/combobox.h"
#include "platform/mscomm.h"
#include "platform/programfolder.h"
#include "platform/qvbotton.h"
#include "tests/support/pseudoterminal.h"
#include "tests/support/reportfixture.h"
#include "tests/support/sessiontest.h"
#include "tests/support/testenv.h"

using imaging::FrmComset;

namespace {
// Returns the whole options file, so a before-and-after comparison notices a change to any entry,
// not only to the port. A file that cannot be opened reads as empty.
QByteArray optionsBytes() {
    QFile f(platform::OptionsFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
QString savedPort() { return core::ReadIniValue("system", "comport", "<none>", platform::OptionsFile()); }
platform::ComboBox* comport(QWidget* w) { return w->findChild<platform::ComboBox*>("Comport"); }
void save(QWidget* w) { w->findChild<platform::Qvbotton*>("ButtnSave")->click(); }
}  // namespace

class TestFrmComset : public SessionTest {
    Q_OBJECT

    std::unique_ptr<PseudoTerminal> pty;

    void setPort(const QString& value) {
        if (value == "<none>") return;
        core::WriteIniValue("system", "comport", value, platform::OptionsFile());
    }

public:
    TestFrmComset() : SessionTest({.signIn = false, .skin = true}) {}

protected:
    void setUp() override {
        pty = std::make_unique<PseudoTerminal>();
        // The map set below reads pty each time a port is looked up, so the pseudo-terminal has to
        // exist before any window or MSComm opens port 3.
        QVERIFY(pty->ok());
        // COM3 is the pseudo-terminal; the others are what [serial] and the standard say.
        platform::SetCommDeviceMap(
            [this](int n) { return n == 3 ? pty->device() : core::SettingsCommDevice(n); });
    }
    void tearDown() override {
        // The map goes first because its lambda dereferences pty. After the reset a lookup of port
        // 3 through it would use a null pointer.
        platform::SetCommDeviceMap({});
        pty.reset();
    }

private slots:
    void layout() {
        FrmComset w;
        QCOMPARE(w.windowTitle(), QString("脚踏开关端口设置"));
        QCOMPARE(w.size(), QSize(258, 200));
        platform::ComboBox* box = comport(&w);
        QCOMPARE(box->ListCount(), 8);
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(box->List(i), QString("COM%1").arg(i + 1));
            // List positions count from 0 and port numbers from 1, so index 2 is COM3 with item
            // data 3. The tests below choose by index and expect the number in the options file.
            QCOMPARE(box->ItemData(i).toInt(), i + 1);
        }
        auto* label = w.findChild<QLabel*>("Label1");
        QCOMPARE(label->text(), QString("连接端口："));
        QCOMPARE(label->buddy(), box);
        QCOMPARE(box->font().family(), QString("宋体"));
        QCOMPARE(box->font().pointSizeF(), 10.5);
        QCOMPARE(w.findChild<QWidget*>("ButtnSave")->size(), QSize(97, 35));
        QCOMPARE(w.findChild<QWidget*>("ButtnQuit")->geometry(), QRect(16, 152, 97, 35));
        // Takes a picture only when the environment variable names a folder. The window was built
        // before port 3 was saved, so it has to select the saved port again.
        if (const QString shots = qEnvironmentVariable("SONVARA_SHOTS"); !shots.isEmpty()) {
            setPort("3");
            w.SelectSavedPort();
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.grab().save(shots + "/frmcomset.png");
        }
    }

    void savedPortShown_data() {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("shown");
        QTest::newRow("3") << "3" << "COM3";
        QTest::newRow("8") << "8" << "COM8";
        // Blanks around the number are tolerated. The rows after this one show what selects
        // nothing: no entry, a number outside 1 to 8, and text that is not a plain number.
        QTest::newRow("blanks") << " 2 " << "COM2";
        QTest::newRow("missing") << "<none>" << "";
        QTest::newRow("9") << "9" << "";
        QTest::newRow("0") << "0" << "";
        QTest::newRow("not a number") << "COM3" << "";
    }
    void savedPortShown() {
        QFETCH(QString, saved);
        QFETCH(QString, shown);
        setPort(saved);
        FrmComset w;
        // An empty expected text also means a negative list index, so both the selection and the
        // shown text are checked.
        QCOMPARE(comport(&w)->ListIndex() >= 0, !shown.isEmpty());
        QCOMPARE(comport(&w)->Text(), shown);
    }

    // Every failure: number:text under "错误", nothing written, the window open
    // with the user's choice.
    void failuresWriteNothing_data() {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<int>("choose");  // list index, -1 none
        // Holds either "name=device" to be written to [serial], the word "busy" to have COM3 held
        // open, or nothing.
        QTest::addColumn<QString>("serialSection");
        QTest::addColumn<int>("number");
        QTest::newRow("no port chosen") << "<none>" << -1 << "" << 380;
        QTest::newRow("9 saved, nothing chosen") << "9" << -1 << "" << 380;
        // Index 4 is COM5. The device map passes every port but 3 on to the settings, where this
        // row has put a device path that does not exist.
        QTest::newRow("no such port") << "1" << 4 << "COM5=/nonexistent/ttyUSB9" << platform::kCommErrNoDevice;
        QTest::newRow("port held by another") << "1" << 2 << "busy" << platform::kCommErrBusy;
    }
    void failuresWriteNothing() {
        QFETCH(QString, saved);
        QFETCH(int, choose);
        QFETCH(QString, serialSection);
        QFETCH(int, number);
        setPort(saved);
        if (serialSection.contains('='))
            core::WriteIniValue("serial", serialSection.section('=', 0, 0), serialSection.section('=', 1),
                                platform::OptionsFile());
        // Declared outside the if so that it keeps COM3 open until the test ends. Inside the block
        // it would be destroyed, and the port released, before the window tries it.
        platform::MSComm holder;
        if (serialSection == "busy") {
            holder.SetCommPort(3);
            QVERIFY(holder.SetPortOpen(true));
        }
        // Taken after the test's own writes to the options file, so any later difference comes
        // from the window.
        const QByteArray before = optionsBytes();
        FrmComset w;
        w.show();
        if (choose >= 0) comport(&w)->SetListIndex(choose);
        save(&w);
        QCOMPARE(env.messages.size(), 1);
        QCOMPARE(env.messages[0].title, QString("错误"));
        QCOMPARE(env.messages[0].icon, platform::MsgIcon::Error);
        // The colon is part of the check: "380:" cannot be matched by a longer number that merely
        // begins with 380.
        QVERIFY2(env.messages[0].text.startsWith(QString::number(number) + ":"), qPrintable(env.messages[0].text));
        QCOMPARE(optionsBytes(), before);
        QVERIFY(w.isVisible());
        QCOMPARE(comport(&w)->ListIndex(), choose);
        QVERIFY(!w.findChild<platform::MSComm*>("MSComm1")->PortOpen());
    }

    void goodSaveWritesAndCloses() {
        setPort("1");
        FrmComset w;
        w.show();
        // Index 2 is COM3, the pseudo-terminal, so the port really opens. The saved value must
        // then go from "1" to "3".
        comport(&w)->SetListIndex(2);
        save(&w);
        QVERIFY(env.messages.isEmpty());
        QCOMPARE(savedPort(), QString("3"));
        QVERIFY(!w.findChild<platform::MSComm*>("MSComm1")->PortOpen());
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // the port is free again
        platform::MSComm after;
        // A second MSComm can open the port only if the window has let go of it; the busy case
        // above shows that a held port is refused.
        after.SetCommPort(3);
        QVERIFY(after.SetPortOpen(true));
    }

    void quitWritesNothing() {
        setPort("1");
        const QByteArray before = optionsBytes();
        FrmComset w;
        w.show();
        // Changes the choice before leaving, so the unchanged file shows that a choice is stored
        // on saving and not on selection.
        comport(&w)->SetListIndex(2);
        w.findChild<platform::Qvbotton*>("ButtnQuit")->click();
        QVERIFY(!w.isVisible());
        QCOMPARE(optionsBytes(), before);
    }

    // The main window's 设置 entry opens it modally.
    void openedFromTheMainWindow() {
        // The fixture does not sign anyone in, so the rights are granted by hand, before the main
        // window loads.
        core::Mmain().UserRights.qx.fill(true);
        mainwindow::FrmMain* main = mainwindow::FrmMain::ShowMainWindow();
        QAction* entry = main->Action(QStringLiteral("脚踏开关端口设置"));
        QVERIFY(entry);
        QCOMPARE(entry->text(), QString("脚踏开关端口设置..."));
        bool seen = false;
        // The handler must be registered before the trigger, because a modal window keeps
        // trigger() from returning until it is closed.
        OnModal("FrmComset", [&](QWidget* w) {
            seen = true;
            w->close();
        });
        entry->trigger();
        QVERIFY(seen);
        main->close();
        // close() may leave a deletion waiting in the event queue, and no event loop runs here to
        // carry it out, so it is forced before the test ends.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

QTEST_MAIN(TestFrmComset)
#include "test_frmcomset.moc"
