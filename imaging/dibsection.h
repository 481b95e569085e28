#pragma once
#include <QImage>
#include <cstdint>
#include <memory>

namespace imaging {

// A 24-bit device-independent bitmap held in memory: pixels blue, green,
// red; rows bottom-up (the picture's last row first), each padded to a
// multiple of four bytes. The JPEG writer reads its memory in place.
class cDIBSection {
public:
    cDIBSection() = default;
    ~cDIBSection() { ClearUp(); }
    cDIBSection(const cDIBSection&) = delete;
    cDIBSection& operator=(const cDIBSection&) = delete;

    // Releases any earlier section and makes one of lWidth x lHeight pixels,
    // all bytes zero; false (and no section) for a size that cannot be made.
    bool Create(int lWidth, int lHeight);
    // Copies a loaded picture into a new section of its size. False when the
    // section cannot be made or the picture's pixels cannot be copied into it:
    // the caller must not take the section's contents for the picture.
    bool CreateFromPicture(const QImage& picThis);
    // Loads a bitmap file into a new section of its size: a 24-bit
    // uncompressed bottom-up BMP is read straight into the section's memory
    // (its rows are the section's rows); any other picture file goes through
    // CreateFromPicture. False when the file is not a loadable picture.
    bool CreateFromBitmapFile(const QString& file);
    // The section's pixels as a picture, upright (a copy).
    QImage ToImage() const;
    // Copies from the picture, starting at lSrcLeft, lSrcTop, into the section
    // at 0, 0; a negative width or height stands for the section's own.
    // False when nothing could be copied.
    bool LoadPictureBlt(const QImage& source, int lSrcLeft = 0, int lSrcTop = 0, int lSrcWidth = -1,
                        int lSrcHeight = -1);
    // Forgets the section: size 0, no pixels.
    void ClearUp();

    int Width() const { return width_; }
    int Height() const { return height_; }
    // 3 x width rounded up to a multiple of four.
    int BytesPerScanLine() const { return ScanLineBytes(width_); }
    static int ScanLineBytes(int width) { return (width * 3 + 3) & ~3; }
    // The pixel bytes, or nullptr while there is no section.
    uint8_t* DIBSectionBitsPtr() { return bits_.get(); }
    const uint8_t* DIBSectionBitsPtr() const { return bits_.get(); }

    // The picture row y (0 = top) in the section's memory.
    const uint8_t* PictureRow(int y) const {
        return bits_.get() + static_cast<size_t>(height_ - 1 - y) * BytesPerScanLine();
    }

private:
    // The section's memory, zeroed unless it is filled at once.
    bool Allocate(int width, int height, bool zeroed);
    int width_ = 0, height_ = 0;
    std::unique_ptr<uint8_t[]> bits_;
};

}  // namespace imaging
