#include "imaging/dibsection.h"

#include <climits>
#include <cstring>

namespace imaging {

bool cDIBSection::Create(int lWidth, int lHeight) {
    ClearUp();
    if (lWidth <= 0 || lHeight <= 0 || lWidth > (INT_MAX - 3) / 3) return false;
    const size_t size = static_cast<size_t>(ScanLineBytes(lWidth)) * static_cast<size_t>(lHeight);
    try {
        bits_.assign(size, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    width_ = lWidth;
    height_ = lHeight;
    return true;
}

bool cDIBSection::CreateFromPicture(const QImage& picThis) {
    if (picThis.isNull()) {
        ClearUp();
        return false;
    }
    if (!Create(picThis.width(), picThis.height())) return false;
    return LoadPictureBlt(picThis, 0, 0, width_, height_);
}

bool cDIBSection::LoadPictureBlt(const QImage& source, int lSrcLeft, int lSrcTop, int lSrcWidth, int lSrcHeight) {
    if (bits_.empty() || source.isNull()) return false;
    if (lSrcWidth < 0) lSrcWidth = width_;
    if (lSrcHeight < 0) lSrcHeight = height_;
    const QRect area = QRect(lSrcLeft, lSrcTop, qMin(lSrcWidth, width_), qMin(lSrcHeight, height_))
                           .intersected(source.rect());
    if (area.isEmpty()) return false;
    const QImage bgr = source.format() == QImage::Format_BGR888 ? source : source.convertToFormat(QImage::Format_BGR888);
    if (bgr.isNull()) return false;
    const int bytes = area.width() * 3;
    for (int y = 0; y < area.height(); ++y) {
        const uchar* from = bgr.constScanLine(area.top() + y) + area.left() * 3;
        uint8_t* to = bits_.data() + static_cast<size_t>(height_ - 1 - y) * BytesPerScanLine();
        std::memcpy(to, from, bytes);
    }
    return true;
}

void cDIBSection::ClearUp() {
    bits_.clear();
    bits_.shrink_to_fit();
    width_ = height_ = 0;
}

}  // namespace imaging
