/*
 * Fills, reads out and releases one block of bottom-up, blue-green-red pixel rows. The ways of
 * making a section all reach Allocate, which drops the old block first and sets the size only once
 * the new memory exists, so a non-null bits_ goes with a valid width_ and height_. Pictures are
 * copied in row by row in reverse order, while a plain BMP file already has the right layout and
 * is read in one piece.
 */
#include "imaging/dibsection.h"

#include <QFile>

#include <climits>
#include <cstring>
#include <new>

namespace imaging {

// The width limit keeps width * 3 + 3 within int. A width of 5 gives (15 + 3) & ~3 = 16 bytes a
// row. The size is multiplied as size_t, and nothrow turns a lack of memory into false.
bool cDIBSection::Allocate(int width, int height, bool zeroed) {
    ClearUp();
    if (width <= 0 || height <= 0 || width > (INT_MAX - 3) / 3) return false;
    const size_t size = static_cast<size_t>(ScanLineBytes(width)) * static_cast<size_t>(height);
    bits_.reset(zeroed ? new (std::nothrow) uint8_t[size]() : new (std::nothrow) uint8_t[size]);
    if (!bits_) return false;
    width_ = width;
    height_ = height;
    return true;
}

bool cDIBSection::Create(int lWidth, int lHeight) { return Allocate(lWidth, lHeight, true); }

bool cDIBSection::CreateFromPicture(const QImage& picThis) {
    if (picThis.isNull()) {
        ClearUp();
        return false;
    }
    if (!Create(picThis.width(), picThis.height())) return false;
    return LoadPictureBlt(picThis, 0, 0, width_, height_);
}

bool cDIBSection::LoadPictureBlt(const QImage& source, int lSrcLeft, int lSrcTop, int lSrcWidth, int lSrcHeight) {
    if (!bits_ || source.isNull()) return false;
    if (lSrcWidth < 0) lSrcWidth = width_;
    if (lSrcHeight < 0) lSrcHeight = height_;
    // The copy is cut to the section's size and then to the source, so neither buffer is overrun.
    const QRect area = QRect(lSrcLeft, lSrcTop, qMin(lSrcWidth, width_), qMin(lSrcHeight, height_))
                           .intersected(source.rect());
    if (area.isEmpty()) return false;
    const QImage bgr = source.format() == QImage::Format_BGR888 ? source : source.convertToFormat(QImage::Format_BGR888);
    if (bgr.isNull()) return false;
    const int bytes = area.width() * 3;
    for (int y = 0; y < area.height(); ++y) {
        const uchar* from = bgr.constScanLine(area.top() + y) + area.left() * 3;
        // Picture row 0 goes to the last row in memory: with height_ 4, y = 0 lands in row 3.
        // Padding bytes are not written.
        uint8_t* to = bits_.get() + static_cast<size_t>(height_ - 1 - y) * BytesPerScanLine();
        std::memcpy(to, from, bytes);
    }
    return true;
}

bool cDIBSection::CreateFromBitmapFile(const QString& file) {
    ClearUp();
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray header = in.read(54);
    auto u16 = [&](int at) { return quint32(quint8(header[at])) | quint32(quint8(header[at + 1])) << 8; };
    auto u32 = [&](int at) { return u16(at) | u16(at + 2) << 16; };
    // The size test stands first because u16 and u32 index the header without a check of their
    // own.
    const bool plain = header.size() == 54 && header.startsWith("BM") && u32(14) >= 40 && u16(26) == 1 &&
                       u16(28) == 24 && u32(30) == 0;
    // Read as signed: a top-down BMP has a negative height, fails the test below and is left to
    // QImage.
    const qint64 width = plain ? qint32(u32(18)) : 0, height = plain ? qint32(u32(22)) : 0;
    if (plain && width > 0 && height > 0 && width <= 65535 && height <= 65535 &&
        Allocate(int(width), int(height), false)) {
        const qint64 bytes = qint64(BytesPerScanLine()) * height;
        // Memory was not zeroed, so a short read must not leave a section behind.
        if (in.seek(u32(10)) && in.read(reinterpret_cast<char*>(bits_.get()), bytes) == bytes) return true;
        ClearUp();
        return false;
    }
    in.close();
    return CreateFromPicture(QImage(file));
}

QImage cDIBSection::ToImage() const {
    if (!bits_) return QImage();
    // The memory read as a picture is upside down.
    return QImage(bits_.get(), width_, height_, BytesPerScanLine(), QImage::Format_BGR888).mirrored(false, true);
}

void cDIBSection::ClearUp() {
    bits_.reset();
    width_ = height_ = 0;
}

}  // namespace imaging
