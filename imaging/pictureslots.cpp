/*
 * Keeps the report editor's pictures in numbered slots and moves them between a pre-store area and
 * the report. A slot is a picture box plus a frame: a non-empty Tag means filled and a frame that
 * is not hidden means selected, so both states live in the controls. A capture goes from grabbed
 * BMP to thumbnail and JPEG; adding to the report and moving back copy the JPEG across and then
 * clear the slot it came from. The target's Tag is set after its files are written, so a failure
 * leaves that slot free. Slot numbers count from 1, the control arrays from 0.
 */
#include "imaging/pictureslots.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSaveFile>

#include "core/data/apperror.h"
#include "imaging/dibsection.h"
#include "imaging/jpegwriter.h"
#include "platform/bmpfile.h"
#include "platform/messagebox.h"
#include "platform/picturebox.h"
#include "platform/programfolder.h"
#include "platform/videocapture.h"

namespace imaging {

namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

constexpr int kInvalidPicture = 481;
const QString kInvalidPictureText = QStringLiteral("Invalid picture");

// Stretches the picture to exactly this size without keeping its proportions. The painter is ended
// before Refresh so that the surface is no longer being painted on when the box shows it.
void Draw(platform::PictureBox* box, const QImage& picture, const QSize& size) {
    QPainter p(&box->Surface());
    p.drawImage(QRect(QPoint(0, 0), size), picture);
    p.end();
    box->Refresh();
}

// Draws a section scaled into the box: its memory, read as a picture, is
// upside down, so it is drawn mirrored.
void DrawSection(platform::PictureBox* box, const cDIBSection& section, const QSize& size) {
    // This QImage wraps the section's memory without copying it, so the section must outlive the
    // drawing. The row length is passed because rows may be padded beyond width * 3 bytes; BGR888
    // matches pixels stored blue first.
    const QImage rows(section.DIBSectionBitsPtr(), section.Width(), section.Height(), section.BytesPerScanLine(),
                      QImage::Format_BGR888);
    QPainter p(&box->Surface());
    // Together the two transforms map y to height - y: at a height of 57, row 0 of the memory
    // lands at the bottom edge and the last row at the top.
    p.translate(0, size.height());
    p.scale(1, -1);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(0, 0), size), rows);
    p.end();
    box->Refresh();
}

void ShowCopyFailure(QWidget* window, const QString& file) {
    platform::ShowMessage(MsgIcon::Error, platform::kErrorTitle, QStringLiteral("图像文件复制失败：") + file,
                          MsgButtons::Ok, window);
}

}  // namespace

QString PrestoreSlotPath(int k) { return platform::ProgramPath(QStringLiteral("img/image%1").arg(k)); }
QString PrestoreBmpFile(int k) { return PrestoreSlotPath(k) + QStringLiteral(".bmp"); }
QString PrestoreJpegFile(int k) { return PrestoreSlotPath(k) + QStringLiteral(".jpg"); }
QString ReportSlotFile(int j) { return platform::ProgramPath(QStringLiteral("img/rpt%1.jpg").arg(j)); }

// Reads the whole source into memory and writes it through QSaveFile, which works on a temporary
// file until commit() renames it over the target. Each failing return therefore leaves an existing
// target as it was.
bool CopyReplacing(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = in.readAll();
    // readAll() returns what it got even after a read error, so error() is what tells a cut-off
    // source from a complete one. An empty source passes (0 == 0) and gives an empty target.
    if (in.error() != QFileDevice::NoError || out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

void WriteCaptureJpeg(const cDIBSection& still, const QString& jpegPath) {
    SaveDibAsJpeg(still, jpegPath, kCaptureJpegQuality);
}

void WriteCaptureJpeg(const QImage& still, const QString& jpegPath) {
    cDIBSection section;
    // A still that is not in the section would be written as a black picture.
    if (!section.CreateFromPicture(still)) throw core::AppError(kInvalidPicture, kInvalidPictureText);
    WriteCaptureJpeg(section, jpegPath);
}

// Cuts three characters and keeps the dot, so "image3.bmp" becomes "image3.jpg"; the path must end
// in a three-letter extension.
void SaveCaptureJpeg(const QString& stillPath) {
    cDIBSection section;
    if (!section.CreateFromBitmapFile(stillPath)) throw core::AppError(kInvalidPicture, kInvalidPictureText);
    WriteCaptureJpeg(section, stillPath.left(stillPath.size() - 3) + QStringLiteral("jpg"));
}

PictureSlots::PictureSlots(const SlotControls& controls, QObject* parent) : QObject(parent), c_(controls) {
    // The lambdas capture the slot number by value, so each box reports its own 1-based slot. With
    // this object as context, the connections end when it is destroyed.
    for (int k = 1; k <= kPrestoreSlotCount; ++k)
        connect(c_.pictmp[k - 1], &platform::PictureBox::MouseDown, this,
                [this, k](Qt::MouseButton button) { PrestoreSlotMouseDown(k, button); });
    for (int j = 1; j <= kReportSlotCount; ++j)
        connect(c_.picload[j - 1], &platform::PictureBox::MouseDown, this,
                [this, j](Qt::MouseButton button) { ReportSlotMouseDown(j, button); });
}

// ---- Pre-store ----

QString PictureSlots::PrestoreSlot(int k) const { return c_.pictmp[k - 1]->Tag; }

// isHidden() reads the frame's own hidden state and not whether it is on screen, so a selection
// still counts while the surrounding page is not shown.
bool PictureSlots::PrestoreSelected(int k) const { return !c_.shapeSel[k - 1]->isHidden(); }

// Builds a separate list, so callers can loop over it while they clear slots and hide frames.
QList<int> PictureSlots::SelectedPrestoreSlots() const {
    QList<int> chosen;
    for (int k = 1; k <= kPrestoreSlotCount; ++k)
        if (PrestoreSelected(k)) chosen << k;
    return chosen;
}

// Gaps are reused first: with slots 1, 2 and 4 filled the answer is 3.
int PictureSlots::FirstFreePrestoreSlot() const {
    for (int k = 1; k <= kPrestoreSlotCount; ++k)
        if (PrestoreSlot(k).isEmpty()) return k;
    return 0;
}

// Loads the file before touching the box, so a failure changes nothing. The Tag becomes the slot's
// own path without extension, whatever file was drawn; the caller must already have written the
// slot's .jpg and .bmp.
bool PictureSlots::FillPrestoreSlot(int k, const QString& pictureFile) {
    const QImage picture(pictureFile);
    if (picture.isNull()) return false;
    platform::PictureBox* box = c_.pictmp[k - 1];
    box->Cls();
    Draw(box, picture, QSize(77, 57));
    box->Tag = PrestoreSlotPath(k);
    return true;
}

// Leaves the pre-store buttons alone; a caller that clears selected slots has to switch them
// itself.
void PictureSlots::ClearPrestoreSlot(int k) {
    platform::PictureBox* box = c_.pictmp[k - 1];
    box->Cls();
    box->Tag.clear();
    c_.shapeSel[k - 1]->hide();
}

void PictureSlots::SetPrestoreButtonsEnabled(bool on) {
    for (QWidget* b : c_.prestoreButtons)
        if (b) b->setEnabled(on);
}

// ---- Report slots ----

QString PictureSlots::ReportImageSlot(int j) const { return c_.picload[j - 1]->Tag; }

// ReportSlotMouseDown hides all frames before it shows one, so the first frame found is the
// selection.
int PictureSlots::SelectedReportSlot() const {
    for (int j = 1; j <= kReportSlotCount; ++j)
        if (!c_.shapeSelR[j - 1]->isHidden()) return j;
    return 0;
}

int PictureSlots::FirstEmptyReportSlot() const {
    for (int j = 1; j <= kReportSlotCount; ++j)
        if (ReportImageSlot(j).isEmpty()) return j;
    return 0;
}

// Unlike a pre-store slot, the Tag here is the full file name, which Bpicback_Click later opens as
// the picture's source.
bool PictureSlots::SetReportPicture(int j, const QString& file) {
    const QImage picture(file);
    if (picture.isNull()) return false;
    platform::PictureBox* box = c_.picload[j - 1];
    box->Cls();
    Draw(box, picture, box->size());
    box->Tag = file;
    return true;
}

void PictureSlots::ClearReportPicture(int j) {
    platform::PictureBox* box = c_.picload[j - 1];
    box->Cls();
    box->Tag.clear();
    c_.shapeSelR[j - 1]->hide();
}

void PictureSlots::SetReportButtonsEnabled(bool on) {
    for (QWidget* b : c_.reportButtons)
        if (b) b->setEnabled(on);
}

// ---- Capture ----

void PictureSlots::BVidCapture_Click() {
    // The slot is chosen before anything is grabbed, because its number names the BMP and JPEG
    // files.
    const int k = FirstFreePrestoreSlot();
    if (k == 0) {
        platform::ShowMessage(MsgIcon::Information, platform::kCancelledTitle,
                              QStringLiteral("图片暂存区已满，请删除一些后再进行此操作"), MsgButtons::Ok, c_.window);
        return;
    }
    QDir().mkpath(platform::ProgramPath(QStringLiteral("img")));
    const QString still = PrestoreBmpFile(k);
    if (!c_.capture) return;
    // The name has to be set before GrabStill(), and the section is then loaded from that same
    // path.
    c_.capture->StillFileName = still;
    if (!c_.capture->GrabStill()) return;
    try {
        // The still is loaded once, into the section the JPEG is written from.
        cDIBSection section;
        if (!section.CreateFromBitmapFile(still)) throw core::AppError(kInvalidPicture, kInvalidPictureText);
        platform::PictureBox* box = c_.pictmp[k - 1];
        box->Cls();
        DrawSection(box, section, QSize(77, 57));
        WriteCaptureJpeg(section, PrestoreJpegFile(k));
    } catch (const core::AppError& e) {
        // The thumbnail may already be drawn when the JPEG fails, so the box is wiped again.
        // JpegWriterError derives from AppError and ends up here too: writer code -2 is shown as
        // "26001:Failed to save to JPG -2".
        ClearPrestoreSlot(k);
        platform::ShowMessage(MsgIcon::Error, platform::kErrorTitle,
                              QStringLiteral("%1:%2").arg(e.number()).arg(e.description()), MsgButtons::Ok,
                              c_.window);
        return;
    }
    // Only now does the slot count as filled, and the signal follows so that its receivers find
    // the path in place.
    c_.pictmp[k - 1]->Tag = PrestoreSlotPath(k);
    emit captured(k);
}

// ---- Selection ----

void PictureSlots::PrestoreSlotMouseDown(int k, Qt::MouseButton button) {
    // Free slots cannot be selected. A left click adds to the selection and a right click removes
    // from it, so several slots can be selected at once.
    if (PrestoreSlot(k).isEmpty()) return;
    if (button == Qt::LeftButton) {
        c_.shapeSel[k - 1]->show();
        SetPrestoreButtonsEnabled(true);
    } else if (button == Qt::RightButton) {
        c_.shapeSel[k - 1]->hide();
        // The buttons stay on as long as another slot is still selected.
        if (SelectedPrestoreSlots().isEmpty()) SetPrestoreButtonsEnabled(false);
    }
}

void PictureSlots::ReportSlotMouseDown(int j, Qt::MouseButton button) {
    if (ReportImageSlot(j).isEmpty()) return;
    // At most one report slot is selected, so the earlier choice goes first. A right click on a
    // filled slot thus drops the selection even if another slot held it.
    for (platform::ShapeFrame* frame : c_.shapeSelR) frame->hide();
    if (button == Qt::LeftButton) {
        c_.shapeSelR[j - 1]->show();
        SetReportButtonsEnabled(true);
    } else if (button == Qt::RightButton) {
        SetReportButtonsEnabled(false);
    }
}

// ---- Moving and emptying ----

void PictureSlots::ButtonAddPic_Click() {
    // Without an isEditing function the editor counts as editable.
    if (c_.isEditing && !c_.isEditing()) {
        platform::ShowMessage(MsgIcon::Information, platform::kCancelledTitle,
                              QStringLiteral("请在编辑状态下对报告图片进行添加"), MsgButtons::Ok, c_.window);
        return;
    }
    if (FirstEmptyReportSlot() == 0) {
        platform::ShowMessage(MsgIcon::Information, platform::kNoticeTitle, QStringLiteral("报告区图片已满,操作取消"),
                              MsgButtons::Ok, c_.window);
        return;
    }
    for (int k : SelectedPrestoreSlots()) {
        // Looked up again for each picture, since each success uses up a slot. With 2, 5 and 9
        // selected and report slots 3 and 4 free, 2 goes to 3, 5 goes to 4, and 9 stays in the
        // pre-store without its frame.
        if (const int j = FirstEmptyReportSlot()) {
            const QString target = ReportSlotFile(j);
            if (CopyReplacing(PrestoreJpegFile(k), target) && SetReportPicture(j, target)) {
                ClearPrestoreSlot(k);
            } else {
                // Slot j stays empty, so the next selected picture tries it again; the failed
                // picture keeps its pre-store slot.
                ClearReportPicture(j);
                ShowCopyFailure(c_.window, PrestoreJpegFile(k));
            }
        }
        c_.shapeSel[k - 1]->hide();
    }
    SetPrestoreButtonsEnabled(false);
}

void PictureSlots::ButtonDelPic_Click() {
    const MsgAnswer answer =
        platform::ShowMessage(MsgIcon::Information, platform::kNoticeTitle,
                              QStringLiteral("请确认是否删除当前选中的预存图片"), MsgButtons::OkCancel, c_.window);
    if (answer != MsgAnswer::Ok) return;
    for (int k : SelectedPrestoreSlots()) ClearPrestoreSlot(k);
    SetPrestoreButtonsEnabled(false);
}

void PictureSlots::ButtonDelPicR_Click() {
    if (c_.isEditing && !c_.isEditing()) {
        platform::ShowMessage(MsgIcon::Information, platform::kCancelledTitle,
                              QStringLiteral("请在编辑状态下对报告图片进行删除"), MsgButtons::Ok, c_.window);
        return;
    }
    const MsgAnswer answer =
        platform::ShowMessage(MsgIcon::Information, platform::kNoticeTitle, QStringLiteral("请确认是否删除当前报告图片"),
                              MsgButtons::OkCancel, c_.window);
    if (answer != MsgAnswer::Ok) return;
    if (const int j = SelectedReportSlot()) ClearReportPicture(j);
    SetReportButtonsEnabled(false);
}

void PictureSlots::Bpicback_Click() {
    const int j = SelectedReportSlot();
    if (j != 0) {
        // With no free pre-store slot the picture stays in the report and just loses its frame.
        if (const int k = FirstFreePrestoreSlot()) {
            // The slot's BMP is written from the moved-back picture, so that
            // what is converted from the slot is this picture.
            const QString source = ReportImageSlot(j);
            const QImage picture(source);
            // The order matters: both files are written first, and FillPrestoreSlot, which sets
            // the Tag, comes last. A failure at any step skips the rest, and the report slot keeps
            // its picture.
            if (!picture.isNull() && CopyReplacing(source, PrestoreJpegFile(k)) &&
                platform::WriteBmp24(picture, PrestoreBmpFile(k)) && FillPrestoreSlot(k, PrestoreJpegFile(k))) {
                ClearReportPicture(j);
            } else {
                ClearPrestoreSlot(k);
                ShowCopyFailure(c_.window, source);
            }
        }
        c_.shapeSelR[j - 1]->hide();
    }
    SetReportButtonsEnabled(false);
}

}  // namespace imaging
