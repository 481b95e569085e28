// The capture control on GStreamer's test source: live picture, stills as
// 24-bit BMP, AVI recordings that the discoverer reads, a missing device.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <functional>

#include "platform/videocapture.h"
#include "tests/support/avicheck.h"
#include "tests/support/testenv.h"

using platform::CaptureSettings;
using platform::VideoCapture;

// Drives the capture control through saved settings: a test writes a CaptureSettings, connects a
// VideoCapture, and then judges it by the files it leaves behind. TestEnv comes first in each
// test, because the settings file and the output files live under its folder. Dialog tests also
// need their answer queued before the dialog is opened.
class TestVideoCapture : public QObject {
    Q_OBJECT

    static void UseTestSource(int width = 320, int height = 240, const QString& codec = "mjpeg") {
        // Call this after TestEnv is built and before ConnectPreview(): the capture object is
        // handed no settings, so what is saved here is what it has to go by. The quality field
        // keeps its default.
        CaptureSettings s;
        s.source = CaptureSettings::kTestSource;
        s.width = width;
        s.height = height;
        s.frameRate = 15;
        s.codec = codec;
        s.Save();
    }
    // Lets the live picture run for a number of frames' worth of events.
    static void RunFor(int ms) { QTest::qWait(ms); }

    // Runs check on the modal dialog once it shows, then presses its button.
    static void OnDialog(const char* name, std::function<void(QDialog*)> check, const char* button) {
        // The Show...Dialog() calls block until the dialog closes, so the answer is queued
        // beforehand and runs from the dialog's own event loop. Capturing by value matters because
        // this function has returned by then; the two name pointers stay valid because callers
        // pass string literals.
        QTimer::singleShot(50, [=] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            QCOMPARE(d->objectName(), QString::fromLatin1(name));
            check(d);
            QTest::mouseClick(d->findChild<QPushButton*>(button), Qt::LeftButton);
        });
    }

private slots:
    void dialogsKeepTheirChoices() {
        TestEnv env(false);
        UseTestSource(320, 240);
        VideoCapture capture;
        QVERIFY(capture.ConnectPreview());
        // Format: 640 x 480 at 10 frames; the live picture takes it at once.
        OnDialog("VideoFormatDialog", [](QDialog* d) {
            auto* sizes = d->findChild<QComboBox*>("FrameSizeList");
            QCOMPARE(sizes->currentText(), QString("320 x 240"));
            sizes->setCurrentIndex(sizes->findText("640 x 480"));
            d->findChild<QSpinBox*>("FrameRate")->setValue(10);
            // A buddy ties a label to the control it describes, so a label added to this dialog
            // without one fails here.
            for (QLabel* l : d->findChildren<QLabel*>()) QVERIFY(l->buddy());
        }, "ButtnOK");
        capture.ShowFormatDialog();
        // A fresh Load() shows that OK wrote the choice to the settings and did not just change
        // the open dialog.
        CaptureSettings s = CaptureSettings::Load();
        QCOMPARE(QSize(s.width, s.height), QSize(640, 480));
        QCOMPARE(s.frameRate, 10);
        capture.StillFileName = env.path("after.bmp");
        QVERIFY(capture.GrabStill());
        // The size of the grabbed picture shows that the running stream changed, which the saved
        // numbers alone would not. There is no reconnect between the dialog and this grab.
        QCOMPARE(QImage(env.path("after.bmp")).size(), QSize(640, 480));
        // Compression: uncompressed, kept; Cancel keeps the choice as it was.
        OnDialog("VideoCompressionDialog", [](QDialog* d) {
            auto* codec = d->findChild<QComboBox*>("CodecList");
            codec->setCurrentIndex(codec->findData("raw"));
        }, "ButtnOK");
        capture.ShowCompressionDialog();
        QCOMPARE(CaptureSettings::Load().codec, QString("raw"));
        // This round checks two things: the dialog opens on the saved "raw", and choosing "mjpeg"
        // and then cancelling leaves "raw" in the settings.
        OnDialog("VideoCompressionDialog", [](QDialog* d) {
            auto* codec = d->findChild<QComboBox*>("CodecList");
            QCOMPARE(codec->currentData().toString(), QString("raw"));
            codec->setCurrentIndex(codec->findData("mjpeg"));
        }, "ButtnCancel");
        capture.ShowCompressionDialog();
        QCOMPARE(CaptureSettings::Load().codec, QString("raw"));
        // Source: the test picture is offered and shown chosen.
        OnDialog("VideoSourceDialog", [](QDialog* d) {
            auto* list = d->findChild<QComboBox*>("SourceList");
            // The entry's data holds the value that gets saved, while its text is what the user
            // reads, so the two are compared separately.
            QCOMPARE(list->currentData().toString(), QString(CaptureSettings::kTestSource));
            QCOMPARE(list->currentText(), QString("测试图像"));
        }, "ButtnOK");
        capture.ShowSourceDialog();
        QCOMPARE(CaptureSettings::Load().source, QString(CaptureSettings::kTestSource));
    }

    void settingsKeptBetweenRuns() {
        TestEnv env(false);
        CaptureSettings s;
        s.source = "/dev/video7";
        s.width = 800;
        s.height = 600;
        s.frameRate = 10;
        s.codec = "raw";
        s.quality = 70;
        s.Save();
        // A second object does the reading, so the values have to come from storage and not from
        // the fields set above.
        const CaptureSettings r = CaptureSettings::Load();
        QCOMPARE(r.source, QString("/dev/video7"));
        QCOMPARE(QSize(r.width, r.height), QSize(800, 600));
        QCOMPARE(r.frameRate, 10);
        QCOMPARE(r.codec, QString("raw"));
        QCOMPARE(r.quality, 70);
        // The file must land in the test's own folder, which keeps a run away from the settings of
        // the user who starts it.
        QVERIFY(QFile::exists(env.path("capture.ini")));
    }

    void missingDeviceDoesNotConnect() {
        TestEnv env(false);
        CaptureSettings s;
        // The process id makes it very unlikely that a device of this name exists on the machine.
        s.source = "/dev/video-missing-" + QString::number(QCoreApplication::applicationPid());
        s.Save();
        VideoCapture capture;
        QVERIFY(!capture.ConnectPreview());
        capture.StillFileName = env.path("still.bmp");
        // A failed connection must leave the object usable: later calls return false, and no still
        // file is left behind.
        QVERIFY(!capture.GrabStill());
        QVERIFY(!QFile::exists(env.path("still.bmp")));
        capture.AviFileName = env.path("none.avi");
        QVERIFY(!capture.StartRecording());
    }

    void stillIsA24BitBmp() {
        TestEnv env(false);
        UseTestSource(322, 240);  // a width whose rows need fill bytes
        VideoCapture capture;
        QVERIFY(capture.ConnectPreview());
        const QString still = env.path("still.bmp");
        capture.StillFileName = still;
        QVERIFY(capture.GrabStill());
        QFile f(still);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        // Byte 28 of a BMP file is the low byte of its bits-per-pixel field.
        QCOMPARE(quint8(bytes[28]), quint8(24));
        // The headers take 14 + 40 = 54 bytes, and each row is rounded up to a multiple of 4. A
        // row of 322 pixels has 966 bytes; (966 + 3) & ~3 gives 968, so the file has 54 + 968 *
        // 240 = 232374 bytes.
        QCOMPARE(bytes.size(), 54 + ((322 * 3 + 3) & ~3) * 240);
        const QImage image(still);
        QCOMPARE(image.size(), QSize(322, 240));
        // The test picture's top left bar is white-ish, its bottom rows dark.
        QVERIFY(qGray(image.pixel(5, 5)) > 150);
        // Grabbing again replaces the file.
        QVERIFY(capture.GrabStill());
        QVERIFY(!QImage(still).isNull());
        capture.Disconnect();
        // Disconnecting ends the supply of pictures, so a grab must now fail even though a file
        // name is still set.
        QVERIFY(!capture.GrabStill());
    }

    void recordingIsAReadableAvi_data() {
        QTest::addColumn<QString>("codec");
        QTest::addColumn<bool>("endByDisconnect");
        QTest::newRow("mjpeg, stopped") << "mjpeg" << false;
        QTest::newRow("mjpeg, disconnected") << "mjpeg" << true;
        QTest::newRow("uncompressed, stopped") << "raw" << false;
    }
    void recordingIsAReadableAvi() {
        QFETCH(QString, codec);
        QFETCH(bool, endByDisconnect);
        TestEnv env(false);
        UseTestSource(320, 240, codec);
        VideoCapture capture;
        capture.AviFileName = env.path("clip.avi");
        // The file name is already set, so the missing connection is the reason for this refusal.
        QVERIFY(!capture.StartRecording());  // not connected
        QVERIFY(capture.ConnectPreview());
        QVERIFY(capture.StartRecording());
        // Waiting with qWait keeps the event loop running, which a plain sleep would not. At 15
        // frames a second, 700 ms is room for about ten frames.
        RunFor(700);
        // A still while recording.
        capture.StillFileName = env.path("during.bmp");
        QVERIFY(capture.GrabStill());
        // Both ways of ending must complete the file, so the same checks below serve for either.
        // After Disconnect() there is no live picture left to grab, hence the extra still in the
        // other branch only.
        if (endByDisconnect) {
            capture.Disconnect();
        } else {
            capture.StopRecording();
            // The live picture goes on.
            capture.StillFileName = env.path("after.bmp");
            QVERIFY(capture.GrabStill());
        }
        const AviInfo info = DiscoverAvi(env.path("clip.avi"));
        QVERIFY(info.readable);
        QCOMPARE(info.container, QString("video/x-msvideo"));
        QCOMPARE(info.frameSize, QSize(320, 240));
        // A file with headers but no frames could still be recognised as AVI; a duration above
        // zero shows that pictures were recorded.
        QVERIFY(info.durationNs > 0);
    }

    void destroyingEndsTheRecording() {
        TestEnv env(false);
        UseTestSource();
        {
            // The inner scope destroys the capture object before the file is read. Neither
            // StopRecording() nor Disconnect() is called, so finishing the file is left to the
            // destructor.
            VideoCapture capture;
            QVERIFY(capture.ConnectPreview());
            capture.AviFileName = env.path("closed.avi");
            QVERIFY(capture.StartRecording());
            RunFor(500);
        }
        const AviInfo info = DiscoverAvi(env.path("closed.avi"));
        QVERIFY(info.readable);
        QVERIFY(info.durationNs > 0);
    }

    void unwritableAviDoesNotStart() {
        TestEnv env(false);
        UseTestSource();
        VideoCapture capture;
        QVERIFY(capture.ConnectPreview());
        // The parent folders do not exist, so the file cannot be created. The refusal must not
        // take the preview down with it, as the still below shows.
        capture.AviFileName = env.path("no/such/folder/clip.avi");
        QVERIFY(!capture.StartRecording());
        // The live picture is still there.
        capture.StillFileName = env.path("still.bmp");
        QVERIFY(capture.GrabStill());
    }
};

QTEST_MAIN(TestVideoCapture)
#include "test_videocapture.moc"
