// Converts and sends captured frames the way a conversion run does (our
// Coverttodcm and dcmfileSend, one association a file) and the same frames
// with DCMTK's img2dcm and storescu, to the same storescp, side by side.
// Usage: bench_dicom [frames, default 50]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include "imaging/dicom/dicomfile.h"
#include "tests/support/storescp.h"

namespace {

QTextStream out(stdout);

// The channels are merged before the start so that a tool's error output appears in the failure
// message. A program that cannot be started, one that runs past 60 seconds, a crash and a non-zero
// exit code all take the same failure path.
bool runTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        out << program << " failed: " << p.readAll() << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int frames = argc > 1 ? QString(argv[1]).toInt() : 50;
    QTemporaryDir work;
    // Frames as the capture writes them: 640 x 480, 24-bit BMP.
    QStringList bmps;
    // Frames count from 1 in file names and instance numbers, while bmps counts from 0, hence
    // bmps[i - 1] in both loops. The red channel shifts with i, so neighbouring frames differ:
    // pixel (0, 0) is red 1 in frame 1 and red 2 in frame 2.
    for (int i = 1; i <= frames; ++i) {
        QImage frame(640, 480, QImage::Format_RGB888);
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) frame.setPixel(x, y, qRgb((x + i) & 255, (y * 2) & 255, (x ^ y) & 255));
        bmps << work.path() + QStringLiteral("/image%1.bmp").arg(i);
        frame.save(bmps.last(), "BMP");
    }
    StoreScp scp;
    if (!scp.Start()) {
        out << "storescp did not start\n";
        return 1;
    }
    const QString port = QString::number(scp.Port());

    QDir().mkpath(work.path() + "/ours");
    QElapsedTimer clock;
    clock.start();
    qint64 converting = 0;
    const QDateTime start = QDateTime::currentDateTime();
    // Made once before the loop, so every frame shares the same identifiers and start time; the
    // last argument, i, is what numbers the frames.
    const imaging::DicomStudySeries uids{imaging::NewDicomUid(), start, imaging::NewDicomUid(), start};
    for (int i = 1; i <= frames; ++i) {
        const QString file = work.path() + QStringLiteral("/ours/image%1.dcm").arg(i);
        const imaging::DicomImageArgs args{file, bmps[i - 1], "US001", QStringLiteral("张三"), "35",
                                           "QI VARN HOSPITAL", QStringLiteral("男"), "42", "201", "1", "US",
                                           "2026-12-19", "08:30:00", QString::number(i)};
        QString error;
        QElapsedTimer part;
        part.start();
        const bool converted = imaging::Coverttodcm(args, uids, &error);
        // restart returns the milliseconds since part was started, so only the conversion is added
        // here. The sending time is later taken as the rest of the loop's total.
        converting += part.restart();
        // The short circuit keeps a frame that failed to convert from being sent; error then holds
        // whichever step's text applies.
        if (!converted || !imaging::dcmfileSend("127.0.0.1", scp.Port(), "STORESCP", "STORESCP", file, &error)) {
            out << "ours failed at frame " << i << ": " << error << "\n";
            return 1;
        }
    }
    const qint64 ours = clock.elapsed();

    QDir().mkpath(work.path() + "/tools");
    clock.restart();
    for (int i = 1; i <= frames; ++i) {
        const QString file = work.path() + QStringLiteral("/tools/image%1.dcm").arg(i);
        // Two processes are started for each frame, so their start-up is part of the reference
        // time.
        if (!runTool("img2dcm", {"-i", "BMP", bmps[i - 1], file}) ||
            !runTool("storescu", {"-aec", "STORESCP", "127.0.0.1", port, file}))
            return 1;
    }
    const qint64 tools = clock.elapsed();
    scp.Stop();

    const int received = scp.Received().size();
    out << "frames: " << frames << " (640 x 480 RGB), received by storescp: " << received << "\n";
    out << "ours (Coverttodcm + dcmfileSend, in process): " << ours << " ms\n";
    out << "  of which converting: " << converting << " ms, sending: " << ours - converting << " ms\n";
    out << "floor (img2dcm + storescu, DCMTK tools):     " << tools << " ms\n";
    // A total of 0 ms, possible with no frames, prints a ratio of 0 instead of dividing by zero.
    out << "ratio ours / floor: " << QString::number(tools ? double(ours) / double(tools) : 0.0, 'f', 2) << "\n";
    // Both halves send to the same storescp, so 50 frames must arrive as 100 files; any other
    // count fails the run.
    return received == 2 * frames ? 0 : 1;
}
