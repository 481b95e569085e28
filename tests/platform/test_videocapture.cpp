// The capture control on GStreamer's test source: live picture, stills as
// 24-bit BMP, AVI recordings that the discoverer reads, the device it picks,
// a recording that cannot be written and a source that stops.
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <functional>
#include <thread>

#include "platform/videocapture.h"
#include "tests/support/avicheck.h"
#include "tests/support/testenv.h"

using platform::CaptureSettings;
using platform::VideoCapture;

namespace {
// A moving test picture, so that frames taken apart differ.
const QString kMovingPicture = QStringLiteral("videotestsrc is-live=true pattern=ball");

// Sources of the tests' own: the moving picture for the test source and the
// names in sources, a V4L2 device for anything else.
void UseSources(const QMap<QString, QString>& sources) {
    platform::SetSourceDescription([sources](const QString& source) {
        if (sources.contains(source)) return sources[source];
        if (source == QLatin1String(CaptureSettings::kTestSource)) return kMovingPicture;
        return QStringLiteral("v4l2src name=src ! decodebin");
    });
}

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Keeps this thread busy, so that nothing queued for it runs meanwhile.
void Busy(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
}  // namespace

class TestVideoCapture : public QObject {
    Q_OBJECT

    static void UseTestSource(int width = 320, int height = 240, const QString& codec = "mjpeg") {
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
        QTimer::singleShot(50, [=] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(d);
            QCOMPARE(d->objectName(), QString::fromLatin1(name));
            check(d);
            QTest::mouseClick(d->findChild<QPushButton*>(button), Qt::LeftButton);
        });
    }

private slots:
    void init() { platform::SetVideoDeviceList([] { return QList<platform::VideoDevice>(); }); }
    void cleanup() {
        platform::SetVideoDeviceList({});
        platform::SetSourceDescription({});
    }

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
            for (QLabel* l : d->findChildren<QLabel*>()) QVERIFY(l->buddy());
        }, "ButtnOK");
        capture.ShowFormatDialog();
        CaptureSettings s = CaptureSettings::Load();
        QCOMPARE(QSize(s.width, s.height), QSize(640, 480));
        QCOMPARE(s.frameRate, 10);
        capture.StillFileName = env.path("after.bmp");
        QVERIFY(capture.GrabStill());
        QCOMPARE(QImage(env.path("after.bmp")).size(), QSize(640, 480));
        // Compression: uncompressed, kept; Cancel keeps the choice as it was.
        OnDialog("VideoCompressionDialog", [](QDialog* d) {
            auto* codec = d->findChild<QComboBox*>("CodecList");
            codec->setCurrentIndex(codec->findData("raw"));
        }, "ButtnOK");
        capture.ShowCompressionDialog();
        QCOMPARE(CaptureSettings::Load().codec, QString("raw"));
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
        const CaptureSettings r = CaptureSettings::Load();
        QCOMPARE(r.source, QString("/dev/video7"));
        QCOMPARE(QSize(r.width, r.height), QSize(800, 600));
        QCOMPARE(r.frameRate, 10);
        QCOMPARE(r.codec, QString("raw"));
        QCOMPARE(r.quality, 70);
        QVERIFY(QFile::exists(env.path("capture.ini")));
    }

    // A chosen device that is gone and no device listed: no connection.
    void missingDeviceDoesNotConnect() {
        TestEnv env(false);
        CaptureSettings s;
        s.source = "/dev/video-missing-" + QString::number(QCoreApplication::applicationPid());
        s.Save();
        VideoCapture capture;
        QVERIFY(!capture.ConnectPreview());
        capture.StillFileName = env.path("still.bmp");
        QVERIFY(!capture.GrabStill());
        QVERIFY(!QFile::exists(env.path("still.bmp")));
        capture.AviFileName = env.path("none.avi");
        QVERIFY(!capture.StartRecording());
    }

    // Without a stored choice, or with a stored device that is gone, the
    // first listed device that opens; a stored device that is there is the
    // one tried. The stored choice stays as it was.
    void deviceChoice_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("connected");  // empty: no connection
        QTest::newRow("no choice: the first that opens") << "" << "cam-b";
        QTest::newRow("a gone device: the first that opens") << "/dev/video-gone" << "cam-b";
        QTest::newRow("a listed device") << "cam-c" << "cam-c";
        QTest::newRow("a listed device that fails") << "/dev/video-missing" << "";
        QTest::newRow("the test picture") << "test" << "test";
    }
    void deviceChoice() {
        QFETCH(QString, stored);
        QFETCH(QString, connected);
        TestEnv env(false);
        UseTestSource(160, 120);
        CaptureSettings s = CaptureSettings::Load();
        s.source = stored;
        s.Save();
        QStringList asked;
        platform::SetVideoDeviceList([&] {
            return QList<platform::VideoDevice>{{"/dev/video-missing", "Missing (/dev/video-missing)"},
                                                {"cam-b", "Camera B"},
                                                {"cam-c", "Camera C"}};
        });
        platform::SetSourceDescription([&](const QString& source) {
            asked << source;
            if (source.startsWith("cam-") || source == "test") return kMovingPicture;
            return QStringLiteral("v4l2src name=src ! decodebin");
        });
        VideoCapture capture;
        QCOMPARE(capture.ConnectPreview(), !connected.isEmpty());
        QCOMPARE(capture.Source(), connected);
        if (!connected.isEmpty()) QCOMPARE(asked.last(), connected);
        QVERIFY(!asked.contains("cam-c") || connected == "cam-c");  // stops at the first that opens
        QCOMPARE(CaptureSettings::Load().source, stored);
        // The source dialog lists the devices by name, after the automatic choice.
        OnDialog("VideoSourceDialog", [](QDialog* d) {
            auto* list = d->findChild<QComboBox*>("SourceList");
            QCOMPARE(list->itemData(0).toString(), QString());
            QCOMPARE(list->itemText(2), QString("Camera B"));
            QCOMPARE(list->itemData(2).toString(), QString("cam-b"));
        }, "ButtnCancel");
        capture.ShowSourceDialog();
    }

    // GStreamer's device monitor: device nodes, each listed once by a name.
    void monitoredDevicesAreNodes() {
        platform::SetVideoDeviceList({});
        const QList<platform::VideoDevice> devices = platform::VideoDevices();
        QSet<QString> nodes;
        for (const platform::VideoDevice& d : devices) {
            QVERIFY2(d.id.startsWith("/dev/"), qPrintable(d.id));
            QVERIFY(!d.name.isEmpty());
            nodes << d.id;
        }
        QCOMPARE(nodes.size(), devices.size());
    }

    // A recording whose file cannot be written (the disk full) ends alone:
    // it is reported once with its file, the live picture goes on, and
    // stills taken after it are new pictures.
    void failedRecordingEndsAlone_data() {
        QTest::addColumn<QString>("codec");
        QTest::newRow("mjpeg") << "mjpeg";
        QTest::newRow("uncompressed") << "raw";
    }
    void failedRecordingEndsAlone() {
        QFETCH(QString, codec);
        TestEnv env(false);
        UseTestSource(320, 240, codec);
        UseSources({});
        VideoCapture capture;
        QSignalSpy failed(&capture, &VideoCapture::RecordingFailed);
        QSignalSpy lost(&capture, &VideoCapture::SourceLost);
        QVERIFY(capture.ConnectPreview());
        capture.AviFileName = "/dev/full";  // every write fails with "no space left"
        QVERIFY(capture.StartRecording());
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 10000);
        QCOMPARE(failed[0][0].toString(), QString("/dev/full"));
        QVERIFY(failed[0][1].toBool());
        capture.StillFileName = env.path("first.bmp");
        QVERIFY(capture.GrabStill());
        RunFor(400);
        capture.StillFileName = env.path("second.bmp");
        QVERIFY(capture.GrabStill());
        QVERIFY(FileBytes(env.path("first.bmp")) != FileBytes(env.path("second.bmp")));
        // Stopping what already ended reports nothing more; a new recording runs.
        capture.StopRecording();
        capture.AviFileName = env.path("next.avi");
        QVERIFY(capture.StartRecording());
        RunFor(500);
        capture.StopRecording();
        QCOMPARE(failed.size(), 1);
        QCOMPARE(lost.size(), 0);
        QVERIFY(DiscoverAvi(env.path("next.avi")).readable);
    }

    // A source that fails, ends or stalls: no still is written from the
    // frame kept from before, even before this thread hears of it; a failed
    // or ended source is then reported lost.
    void stoppedSourceGivesNoStill_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("busyMs");
        QTest::addColumn<bool>("reported");
        QTest::newRow("fails") << "videotestsrc is-live=true ! identity error-after=8" << 1500 << true;
        QTest::newRow("ends") << "videotestsrc is-live=true num-buffers=8" << 1500 << true;
        QTest::newRow("stalls") << "videotestsrc is-live=true ! identity sleep-time=2500000" << 1000 << false;
    }
    void stoppedSourceGivesNoStill() {
        QFETCH(QString, source);
        QFETCH(int, busyMs);
        QFETCH(bool, reported);
        TestEnv env(false);
        UseTestSource(160, 120);
        UseSources({{"test", source}});
        VideoCapture capture;
        QSignalSpy lost(&capture, &VideoCapture::SourceLost);
        QVERIFY(capture.ConnectPreview());
        Busy(busyMs);
        capture.StillFileName = env.path("still.bmp");
        QVERIFY(!capture.GrabStill());
        QVERIFY(!QFile::exists(env.path("still.bmp")));
        if (reported) {
            QTRY_COMPARE(lost.size(), 1);
            QVERIFY(!capture.GrabStill());
            capture.AviFileName = env.path("none.avi");
            QVERIFY(!capture.StartRecording());
            RunFor(500);
            QCOMPARE(lost.size(), 1);  // once a connection
        } else {
            // A frame that comes again is taken.
            QTRY_VERIFY_WITH_TIMEOUT(capture.GrabStill(), 10000);
            QVERIFY(QFile::exists(env.path("still.bmp")));
        }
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
        QCOMPARE(quint8(bytes[28]), quint8(24));
        QCOMPARE(bytes.size(), 54 + ((322 * 3 + 3) & ~3) * 240);
        const QImage image(still);
        QCOMPARE(image.size(), QSize(322, 240));
        // The test picture's top left bar is white-ish, its bottom rows dark.
        QVERIFY(qGray(image.pixel(5, 5)) > 150);
        // Grabbing again replaces the file.
        QVERIFY(capture.GrabStill());
        QVERIFY(!QImage(still).isNull());
        capture.Disconnect();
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
        QVERIFY(!capture.StartRecording());  // not connected
        QVERIFY(capture.ConnectPreview());
        QVERIFY(capture.StartRecording());
        RunFor(700);
        // A still while recording.
        capture.StillFileName = env.path("during.bmp");
        QVERIFY(capture.GrabStill());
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
        QVERIFY(info.durationNs > 0);
    }

    void destroyingEndsTheRecording() {
        TestEnv env(false);
        UseTestSource();
        {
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
        capture.AviFileName = env.path("no/such/folder/clip.avi");
        QVERIFY(!capture.StartRecording());
        // The live picture is still there.
        capture.StillFileName = env.path("still.bmp");
        QVERIFY(capture.GrabStill());
    }
};

QTEST_MAIN(TestVideoCapture)
#include "test_videocapture.moc"
