// The DIB section and the JPEG writer: row layout, upright pictures without
// slant, quality, replacing a file (times, mode, failures).
#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

#include "imaging/dibsection.h"
#include "imaging/jpegwriter.h"
#include "imaging/pictureslots.h"
#include "platform/bmpfile.h"
#include "tests/support/testenv.h"

using imaging::cDIBSection;
using imaging::JpegWriterError;
using imaging::SaveDibAsJpeg;

// Most tests send a synthetic picture through a cDIBSection into SaveDibAsJpeg and then look at
// the resulting file: as an image, as raw JPEG bytes, or through its times and mode. The files
// live in a folder of the test's own TestEnv.
class TestJpegWriter : public QObject {
    Q_OBJECT

    // Top half red, bottom half blue, a green column at x 300..309.
    static QImage Pattern(int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, x >= 300 && x < 310 ? qRgb(0, 255, 0) : (y < height / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255)));
        return image;
    }
    // JPEG is lossy, so colours are compared per channel with some slack. 40 is still far from the
    // full 255 between the pattern's colours.
    static bool Near(QRgb a, QRgb b, int tolerance = 40) {
        return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
               qAbs(qBlue(a) - qBlue(b)) <= tolerance;
    }
    static QByteArray Read(const QString& file) {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    // The default width of 641 gives rows of 1923 bytes plus one fill byte, so callers that do not
    // care about the size still exercise padded rows.
    static void WritePattern(const QString& file, int width = 641, int height = 480) {
        cDIBSection section;
        QVERIFY(section.CreateFromPicture(Pattern(width, height)));
        QVERIFY(SaveDibAsJpeg(section, file, 90));
    }
    // utimensat takes the access time first and the modification time second. They differ by a day
    // and both carry a fraction of a second, so swapped times or times cut to whole seconds would
    // show up in the comparison.
    static void SetOldTimes(const QString& file, mode_t mode) {
        const QByteArray name = QFile::encodeName(file);
        const timespec dayOld[2] = {{1700000000, 123000000}, {1700000000 - 86400, 456000000}};
        QCOMPARE(::utimensat(AT_FDCWD, name.constData(), dayOld, 0), 0);
        QCOMPARE(::chmod(name.constData(), mode), 0);
    }
    // Starts from zeroes, so a missing file gives all-zero fields instead of random ones.
    static struct stat Stat(const QString& file) {
        struct stat st {};
        ::stat(QFile::encodeName(file).constData(), &st);
        return st;
    }

private slots:
    // A row is three bytes per pixel, rounded up to a multiple of four: 641 gives 1923 and so
    // 1924, 2 gives 6 and so 8, while 640 and 4 fit exactly.
    void scanLines_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("bytes");
        QTest::newRow("640") << 640 << 1920;
        QTest::newRow("641") << 641 << 1924;
        QTest::newRow("1") << 1 << 4;
        QTest::newRow("2") << 2 << 8;
        QTest::newRow("4") << 4 << 12;
    }
    void scanLines() {
        QFETCH(int, width);
        QFETCH(int, bytes);
        cDIBSection section;
        QVERIFY(section.Create(width, 3));
        QCOMPARE(section.BytesPerScanLine(), bytes);
        QCOMPARE(section.Width(), width);
        QCOMPARE(section.Height(), 3);
        QVERIFY(section.DIBSectionBitsPtr());
        section.ClearUp();
        QVERIFY(!section.DIBSectionBitsPtr());
        QCOMPARE(section.Width(), 0);
    }

    // Five pixels take 15 bytes, so byte 15 is the fill and the second stored row starts at 16.
    // That row is the picture's top one: blue 30 at offset 16 and red 10 at offset 18.
    void sectionRowsBottomUpBgr() {
        cDIBSection section;
        QImage picture(5, 2, QImage::Format_RGB32);
        picture.fill(qRgb(10, 20, 30));                 // top row
        for (int x = 0; x < 5; ++x) picture.setPixel(x, 1, qRgb(1, 2, 3));  // bottom row
        QVERIFY(section.CreateFromPicture(picture));
        const uint8_t* bits = section.DIBSectionBitsPtr();
        // First in memory: the picture's last row, blue first.
        QCOMPARE(int(bits[0]), 3);
        QCOMPARE(int(bits[1]), 2);
        QCOMPARE(int(bits[2]), 1);
        QCOMPARE(int(bits[15]), 0);  // a fill byte
        QCOMPARE(int(bits[16]), 30);
        QCOMPARE(int(bits[18]), 10);
        // A null picture is refused, and the section filled before is dropped too, so no stale
        // pixels can be written after a failure.
        QVERIFY(!section.CreateFromPicture(QImage()));
        QVERIFY(!section.DIBSectionBitsPtr());
    }

    void bitmapFileIntoSection_data() {
        QTest::addColumn<QString>("format");
        QTest::newRow("24-bit BMP, read in place") << "BMP24";
        QTest::newRow("PNG, through the picture loader") << "PNG";
    }
    void bitmapFileIntoSection() {
        QFETCH(QString, format);
        TestEnv env(false);
        // QImage's == also compares the pixel format, so the expected picture is converted to the
        // one ToImage returns.
        const QImage picture = Pattern(641, 37).convertToFormat(QImage::Format_BGR888);
        // The first three letters serve as the extension, making "still.bmp" out of "BMP24".
        const QString file = env.path("still." + format.left(3).toLower());
        if (format == "BMP24") QVERIFY(platform::WriteBmp24(picture, file));
        else QVERIFY(picture.save(file, "PNG"));
        cDIBSection section;
        QVERIFY(section.CreateFromBitmapFile(file));
        QCOMPARE(section.Width(), 641);
        QCOMPARE(section.Height(), 37);
        QCOMPARE(section.ToImage(), picture);
        // Not a picture: no section.
        QFile junk(env.path("junk.bmp"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        // The content begins with the BMP signature, so looking at the first two bytes alone is
        // not enough to reject it.
        junk.write("BM not really");
        junk.close();
        QVERIFY(!section.CreateFromBitmapFile(env.path("junk.bmp")));
        QVERIFY(!section.DIBSectionBitsPtr());
    }

    void uprightWithoutSlant_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("640 wide") << 640;
        QTest::newRow("641 wide, one fill byte") << 641;
        QTest::newRow("643 wide, three fill bytes") << 643;
    }
    // If the encoder stepped by 3 * width bytes and ignored the fill bytes, every row would start
    // further off. At 641 wide that is one byte a row, about 158 pixels between rows 2 and 477,
    // and the green column would lean. At 643 it is a whole pixel each row, which keeps the
    // colours right and shows only as a slant.
    void uprightWithoutSlant() {
        QFETCH(int, width);
        TestEnv env(false);
        const QString file = env.path("img/image1.jpg");
        QDir().mkpath(env.path("img"));
        WritePattern(file, width, 480);
        const QImage jpeg(file);
        QCOMPARE(jpeg.size(), QSize(width, 480));
        QVERIFY(Near(jpeg.pixel(100, 20), qRgb(255, 0, 0)));   // red on top
        QVERIFY(Near(jpeg.pixel(100, 460), qRgb(0, 0, 255)));  // blue below
        // Fill bytes read as pixels would show up in the last column first.
        QVERIFY(Near(jpeg.pixel(width - 1, 20), qRgb(255, 0, 0)));  // no fringe at the right edge
        // The green column stands at the same x in the top and bottom rows.
        for (int y : {2, 240, 477}) {
            QVERIFY2(Near(jpeg.pixel(305, y), qRgb(0, 255, 0)), qPrintable(QString("row %1").arg(y)));
            // 290 and 320 lie on either side of the column, so it must also keep its width and not
            // smear across the row.
            QVERIFY(!Near(jpeg.pixel(290, y), qRgb(0, 255, 0)));
            QVERIFY(!Near(jpeg.pixel(320, y), qRgb(0, 255, 0)));
        }
    }

    void quality90() {
        TestEnv env(false);
        const QString file = env.path("q.jpg");
        WritePattern(file);
        const QByteArray bytes = Read(file);
        QCOMPARE(bytes.left(2), QByteArray("\xFF\xD8"));
        QVERIFY(bytes.contains("JFIF"));
        const int dqt = bytes.indexOf("\xFF\xDB");
        QVERIFY(dqt > 0);
        // Luminance table, zig-zag order: base 16, 11, 12, 14 scaled by 20 % at quality 90.
        const int table = dqt + 5;
        QCOMPARE(int(quint8(bytes[table])), (16 * 20 + 50) / 100);
        QCOMPARE(int(quint8(bytes[table + 1])), (11 * 20 + 50) / 100);
        QCOMPARE(int(quint8(bytes[table + 3])), (14 * 20 + 50) / 100);
        // Baseline: SOF0 with three components.
        const int sof = bytes.indexOf("\xFF\xC0");
        QVERIFY(sof > 0);
        // Offset 9 is the component count, after marker (2), length (2), precision (1), height (2)
        // and width (2).
        QCOMPARE(int(quint8(bytes[sof + 9])), 3);
    }

    void replacedFileKeepsTimesAndMode() {
        TestEnv env(false);
        const QString file = env.path("image5.jpg");
        WritePattern(file, 320, 240);
        // Done after the first write, which would otherwise leave the current time on the file and
        // make a kept time hard to tell from a new one.
        SetOldTimes(file, 0640);
        const struct stat before = Stat(file);
        WritePattern(file, 641, 480);
        // Taken before the file is opened for the size check, since reading a file can move its
        // access time.
        const struct stat after = Stat(file);
        QCOMPARE(QImage(file).size(), QSize(641, 480));  // the new picture
        QCOMPARE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
        QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
        QCOMPARE(after.st_atim.tv_sec, before.st_atim.tv_sec);
        QCOMPARE(after.st_mode & 07777, mode_t(0640));
        // Nothing is left beside it.
        QCOMPARE(QDir(env.folder()).entryList({"image5.jpg*"}, QDir::Files), QStringList{"image5.jpg"});
    }

    void failureLeavesTheOldFile_data() {
        QTest::addColumn<int>("initCode");       // 0: the initialisation works
        QTest::addColumn<bool>("withPixels");
        QTest::addColumn<QString>("description");
        QTest::newRow("section without pixels") << 0 << false << "Failed to save to JPG -1";
        QTest::newRow("encoder not initialised") << 7 << true << "Failed to initialise the IJL library: 7";
    }
    // The old file is complete before the failing save starts. Whichever way the save fails, the
    // error must be raised, the old bytes must be unchanged and no partial file may remain under a
    // name starting with "image3.jpg".
    void failureLeavesTheOldFile() {
        QFETCH(int, initCode);
        QFETCH(bool, withPixels);
        QFETCH(QString, description);
        TestEnv env(false);
        const QString file = env.path("image3.jpg");
        WritePattern(file, 320, 240);
        SetOldTimes(file, 0644);
        const QByteArray old = Read(file);
        cDIBSection section;
        if (withPixels) QVERIFY(section.CreateFromPicture(Pattern(641, 480)));
        // Set only after WritePattern, because it acts on the next initialisation and would
        // otherwise break the preparation and not the save under test.
        imaging::FailNextJpegInitialisation(initCode);
        try {
            SaveDibAsJpeg(section, file, 90);
            QFAIL("no error raised");
        } catch (const JpegWriterError& e) {
            QCOMPARE(e.number(), 26001);
            QCOMPARE(e.description(), description);
            // The source is the executable's base name with a fixed suffix; the literal check
            // after it ties the test to being built as "test_jpegwriter".
            QCOMPARE(e.source(), QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                                     ".mIntelJPEGLibrary");
            QCOMPARE(e.source(), QString("test_jpegwriter.mIntelJPEGLibrary"));
        }
        QCOMPARE(Read(file), old);
        QCOMPARE(QDir(env.folder()).entryList({"image3.jpg*"}, QDir::Files), QStringList{"image3.jpg"});
    }

    // The parent folders do not exist and the writer does not create them. The section has pixels
    // here, so the code is -2 for the target and not the -1 of an empty section.
    void unwritableTargetRaises() {
        TestEnv env(false);
        cDIBSection section;
        QVERIFY(section.CreateFromPicture(Pattern(64, 48)));
        try {
            SaveDibAsJpeg(section, env.path("missing/folder/x.jpg"), 90);
            QFAIL("no error raised");
        } catch (const JpegWriterError& e) {
            QCOMPARE(e.description(), QString("Failed to save to JPG -2"));
        }
    }

    // A still that does not reach the section fails the capture's JPEG
    // instead of writing a black picture.
    void stillNotInSectionFails() {
        TestEnv env(false);
        try {
            // A null image cannot fill the section, so the error must come before anything is
            // created at the target path.
            imaging::WriteCaptureJpeg(QImage(), env.path("black.jpg"));
            QFAIL("no error raised");
        } catch (const core::AppError& e) {
            QCOMPARE(e.number(), 481);
        }
        QVERIFY(!QFile::exists(env.path("black.jpg")));
        // From a BMP beside it: the JPEG gets the still's name with "jpg".
        QImage still = Pattern(641, 480);
        QVERIFY(still.save(env.path("image2.bmp"), "BMP"));
        imaging::SaveCaptureJpeg(env.path("image2.bmp"));
        QCOMPARE(QImage(env.path("image2.jpg")).size(), QSize(641, 480));
    }
};

QTEST_MAIN(TestJpegWriter)
#include "test_jpegwriter.moc"
