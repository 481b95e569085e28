/*
 * Turns a picture into the bytes of a BMP by hand: a 54-byte header, then rows of blue, green and
 * red bytes, the bottom row first. The bytes go to a temporary file beside the target and a rename
 * puts them in place, so a failed write leaves an existing target as it was.
 */
#include "platform/bmpfile.h"

#include <QFile>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace platform {

bool WriteBmp24(const QImage& picture, const QString& file) {
    if (picture.isNull() || file.isEmpty()) return false;
    const QImage bgr =
        picture.format() == QImage::Format_BGR888 ? picture : picture.convertToFormat(QImage::Format_BGR888);
    if (bgr.isNull()) return false;
    const int w = bgr.width(), h = bgr.height();
    // Each row is rounded up to a multiple of four bytes: 5 pixels take 15 bytes, 15 + 3 = 18, and
    // clearing the low two bits gives 16.
    const int stride = (w * 3 + 3) & ~3;
    const quint32 pixels = static_cast<quint32>(stride) * static_cast<quint32>(h);
    QByteArray header(54, '\0');
    auto put16 = [&](int at, quint16 v) {
        header[at] = char(v & 0xFF);
        header[at + 1] = char(v >> 8);
    };
    auto put32 = [&](int at, quint32 v) {
        for (int i = 0; i < 4; ++i) header[at + i] = char((v >> (8 * i)) & 0xFF);
    };
    header[0] = 'B';
    header[1] = 'M';
    put32(2, 54 + pixels);  // file size
    put32(10, 54);          // pixel offset
    put32(14, 40);          // info header size
    put32(18, static_cast<quint32>(w));
    put32(22, static_cast<quint32>(h));  // positive: bottom-up
    put16(26, 1);                        // planes
    put16(28, 24);                       // bits per pixel
    put32(34, pixels);
    put32(38, 3780);  // 96 dpi
    put32(42, 3780);
    // Written beside the target and renamed over it.
    static std::atomic<unsigned> counter{0};
    // The process id and the counter keep two writers of one target from sharing a temporary name;
    // staying in its folder keeps the rename within one file system.
    const QString temp = file + QStringLiteral(".part%1-%2").arg(::getpid()).arg(counter++);
    QFile out(temp);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    QByteArray pixelRows(static_cast<qsizetype>(pixels), '\0');
    for (int y = 0; y < h; ++y)
        std::memcpy(pixelRows.data() + static_cast<qsizetype>(h - 1 - y) * stride, bgr.constScanLine(y),
                    static_cast<size_t>(w) * 3);
    const bool written = out.write(header) == header.size() && out.write(pixelRows) == pixelRows.size() && out.flush();
    out.close();
    if (!written || out.error() != QFileDevice::NoError ||
        std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(file).constData()) != 0) {
        QFile::remove(temp);
        return false;
    }
    return true;
}

}  // namespace platform
