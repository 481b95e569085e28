// Times one capture's still and JPEG copy of a 1920 x 1080 frame from the
// test source (GrabStill to a 24-bit BMP, then the JPEG at quality 90 as the
// capture writes it) against `cjpeg -quality 90` on the same BMP, and against
// libjpeg-turbo called directly in this process on the BMP's own pixel rows.
// Usage: QT_QPA_PLATFORM=offscreen bench_capture [rounds]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

#include "imaging/pictureslots.h"
#include "platform/programfolder.h"
#include "platform/videocapture.h"

namespace {

QTextStream out(stdout);

// Sorts its own copy, so the caller's rounds keep their order. The element at size / 2 is the
// middle one of an odd count: index 7 of the default 15 rounds. An even count gives the upper of
// the two middle values. The list must not be empty, which main ensures by running at least one
// round.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The encoder alone: the BMP's bottom-up BGR rows handed to libjpeg in place.
bool EncodeBmpDirectly(const QByteArray& bmp, const QByteArray& target) {
    // 54 bytes are the 14-byte file header plus the 40-byte info header, so the three header reads
    // below stay inside the buffer.
    if (bmp.size() < 54) return false;
    // Reads a little-endian 32-bit value. The cast to quint8 comes first because char may be
    // signed: a width of 1920 is stored as 80 07 00 00, and a sign-extended 80 would set every
    // higher bit of the result.
    auto u32 = [&](int at) {
        return quint32(quint8(bmp[at])) | quint32(quint8(bmp[at + 1])) << 8 | quint32(quint8(bmp[at + 2])) << 16 |
               quint32(quint8(bmp[at + 3])) << 24;
    };
    // The height is taken as positive, meaning rows stored bottom-up; the row arithmetic below
    // depends on that.
    const int width = int(u32(18)), height = int(u32(22)), offset = int(u32(10));
    // BMP rows are padded to a multiple of 4 bytes. 1920 pixels give 5760, which needs no padding;
    // 5 pixels give 15, rounded up to 16.
    const int stride = (width * 3 + 3) & ~3;
    std::FILE* file = std::fopen(target.constData(), "wb");
    if (!file) return false;
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    // The error manager has to be in place before jpeg_create_compress, which may already report
    // through it. The standard one ends the process on a fatal error, so no return code is checked
    // below.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    // A libjpeg-turbo extension that accepts BMP's blue, green, red order, so no swapped copy of
    // the pixels is timed. It must be set before jpeg_set_defaults, which derives the JPEG's
    // colour space from it.
    cinfo.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&cinfo);
    // Comes after jpeg_set_defaults, which would otherwise put its own quality back.
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const auto* pixels = reinterpret_cast<const JSAMPLE*>(bmp.constData() + offset);
    while (cinfo.next_scanline < cinfo.image_height) {
        // JPEG wants the top line first: scanline 0 of a 1080-line frame is stored row 1079, and
        // scanline 1079 is row 0. jpeg_write_scanlines advances next_scanline, which ends the
        // loop.
        JSAMPROW row = const_cast<JSAMPROW>(pixels + size_t(height - 1 - int(cinfo.next_scanline)) * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // libjpeg does not close the stream it was given. Closing it flushes the last buffered bytes,
    // so a failed write can still show up here.
    return std::fclose(file) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Text that is not a number becomes 0 through atoi and is raised to 1, so the medians have a
    // value to pick.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    QTemporaryDir dir;
    platform::SetProgramFolder(dir.path());
    platform::CaptureSettings settings;
    settings.source = platform::CaptureSettings::kTestSource;
    settings.width = 1920;
    settings.height = 1080;
    settings.frameRate = 25;
    settings.Save();

    platform::VideoCapture capture;
    if (!capture.ConnectPreview()) {
        out << "the test source does not connect\n";
        return 1;
    }
    const QString still = dir.filePath("image1.bmp");
    const QString jpeg = dir.filePath("image1.jpg");
    const QString cjpegOut = dir.filePath("cjpeg.jpg");
    capture.StillFileName = still;

    std::vector<double> grabTimes, jpegTimes, oursTimes, cjpegTimes, floorTimes;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        if (!capture.GrabStill()) return 1;
        const double grab = t.nsecsElapsed() / 1e6;
        t.restart();
        imaging::SaveCaptureJpeg(still);  // load the BMP, DIB section, JPEG at 90
        const double encode = t.nsecsElapsed() / 1e6;
        grabTimes.push_back(grab);
        jpegTimes.push_back(encode);
        // The sum is kept per round, because a median of sums is not the sum of medians: grabs 1,
        // 2, 9 with encodes 9, 1, 2 have medians 2 and 2, yet their sums 10, 3, 11 have median 10.
        oursTimes.push_back(grab + encode);

        t.restart();
        // The time includes starting the process. execute also returns a non-zero code when the
        // program cannot be started, so a missing cjpeg ends the run below.
        const int rc = QProcess::execute(QStringLiteral("cjpeg"),
                                         {QStringLiteral("-quality"), QStringLiteral("90"), QStringLiteral("-outfile"),
                                          cjpegOut, still});
        cjpegTimes.push_back(t.nsecsElapsed() / 1e6);
        if (rc != 0) {
            out << "cjpeg failed (package libjpeg-turbo-progs)\n";
            return 1;
        }

        // Reading the file counts towards this time, since the other two encoders also start from
        // the BMP on disk.
        t.restart();
        QFile f(still);
        f.open(QIODevice::ReadOnly);
        const QByteArray bmp = f.readAll();
        if (!EncodeBmpDirectly(bmp, QFile::encodeName(dir.filePath("floor.jpg")))) return 1;
        floorTimes.push_back(t.nsecsElapsed() / 1e6);
    }
    capture.Disconnect();

    const double ours = Median(oursTimes), jpegOnly = Median(jpegTimes), cjpeg = Median(cjpegTimes),
                 floor = Median(floorTimes);
    out << "1920 x 1080 frame, quality 90, median of " << rounds << " rounds (ms)\n";
    out << QStringLiteral("  ours: grab to BMP %1 + JPEG from the BMP %2 = %3\n")
               .arg(Median(grabTimes), 0, 'f', 2)
               .arg(jpegOnly, 0, 'f', 2)
               .arg(ours, 0, 'f', 2);
    out << QStringLiteral("  cjpeg -quality 90 on the same BMP (process): %1\n").arg(cjpeg, 0, 'f', 2);
    out << QStringLiteral("  libjpeg-turbo in this process on the BMP: %1\n").arg(floor, 0, 'f', 2);
    out << QStringLiteral("  ratio grab + JPEG / cjpeg: %1\n").arg(ours / cjpeg, 0, 'f', 2);
    out << QStringLiteral("  ratio JPEG from BMP / cjpeg: %1\n").arg(jpegOnly / cjpeg, 0, 'f', 2);
    out << QStringLiteral("  ratio JPEG from BMP / in-process libjpeg-turbo: %1\n").arg(jpegOnly / floor, 0, 'f', 2);
    out << QStringLiteral("  sizes: ours %1 bytes, cjpeg %2 bytes\n")
               .arg(QFile(jpeg).size())
               .arg(QFile(cjpegOut).size());
    return 0;
}
