#pragma once
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <functional>

class QWidget;
namespace platform {
class PictureBox;
class ShapeFrame;
class VideoCapture;
}  // namespace platform

namespace imaging {

class cDIBSection;

constexpr int kPrestoreSlotCount = 18;  // PrestoreSlot k = 1..18
constexpr int kReportSlotCount = 4;     // ReportImageSlot j = 1..4
constexpr int kCaptureJpegQuality = 90;

// Slot files under the program folder.
QString PrestoreSlotPath(int k);   // <folder>/img/image<k> (the slot's path, no extension)
QString PrestoreBmpFile(int k);    // <folder>/img/image<k>.bmp, the grabbed still
QString PrestoreJpegFile(int k);   // <folder>/img/image<k>.jpg, its JPEG copy
QString ReportSlotFile(int j);     // <folder>/img/rpt<j>.jpg

// The editor's controls that hold the slots (built afresh at every load).
struct SlotControls {
    QWidget* window = nullptr;  // parent of the message boxes
    std::array<platform::PictureBox*, kPrestoreSlotCount> pictmp{};
    std::array<platform::ShapeFrame*, kPrestoreSlotCount> shapeSel{};
    std::array<platform::PictureBox*, kReportSlotCount> picload{};
    std::array<platform::ShapeFrame*, kReportSlotCount> shapeSelR{};
    // ButtonAddPic, Bpicview1, ButtonDelPic, ButtonConvert: switched together.
    std::array<QWidget*, 4> prestoreButtons{};
    // Bpicback, Bpicview2, ButtonDelPicR: switched together.
    std::array<QWidget*, 3> reportButtons{};
    platform::VideoCapture* capture = nullptr;  // QvVFW1
    std::function<bool()> isEditing;            // the editor is editable (Text1 enabled)
};

// The eighteen pre-store slots and the four report picture slots of the
// report editor. A slot's path is its picture box's Tag ("" = free/empty);
// a selected slot shows its frame. Lives as long as the controls it is given
// (make it their child).
class PictureSlots : public QObject {
    Q_OBJECT
public:
    PictureSlots(const SlotControls& controls, QObject* parent);

    // ---- PrestoreSlot k = 1..18 ----
    QString PrestoreSlot(int k) const;  // the slot's path, "" when free
    bool PrestoreSelected(int k) const;
    QList<int> SelectedPrestoreSlots() const;  // ascending
    int FirstFreePrestoreSlot() const;         // 0 when all are filled
    // Draws the picture file scaled to 77 x 57 into slot k and sets its path;
    // false (slot left as it was) when the file cannot be loaded.
    bool FillPrestoreSlot(int k, const QString& pictureFile);
    // Forgets slot k: path "", picture cleared, frame hidden. Deletes no file.
    void ClearPrestoreSlot(int k);
    void SetPrestoreButtonsEnabled(bool on);

    // ---- ReportImageSlot j = 1..4 ----
    QString ReportImageSlot(int j) const;  // the slot's file, "" when empty
    int SelectedReportSlot() const;        // 0 when none
    int FirstEmptyReportSlot() const;      // 0 when all are filled
    // Draws the JPEG file stretched over slot j and sets the slot's path to it.
    bool SetReportPicture(int j, const QString& file);
    // Forgets slot j: path "", picture cleared, frame hidden. Deletes no file.
    void ClearReportPicture(int j);
    void SetReportButtonsEnabled(bool on);

    // ---- Handlers ----
    // One still into the lowest free pre-store slot (BMP, thumbnail, JPEG).
    void BVidCapture_Click();
    void PrestoreSlotMouseDown(int k, Qt::MouseButton button);
    void ReportSlotMouseDown(int j, Qt::MouseButton button);
    void ButtonAddPic_Click();   // the selected pre-store pictures into the report
    void ButtonDelPic_Click();   // empty the selected pre-store slots
    void ButtonDelPicR_Click();  // empty the selected report slot
    void Bpicback_Click();       // the selected report picture back to the pre-store

signals:
    // A still landed in pre-store slot k.
    void captured(int k);

private:
    SlotControls c_;
};

// The JPEG copy of a grabbed still: the still path with "jpg" for its last
// three characters, at quality 90. Throws core::AppError (481 for a still
// that cannot be loaded or copied, 26001 from the JPEG writer).
void SaveCaptureJpeg(const QString& stillPath);
// The same from a still already in a section.
void WriteCaptureJpeg(const cDIBSection& still, const QString& jpegPath);
// The same from a loaded picture.
void WriteCaptureJpeg(const QImage& still, const QString& jpegPath);

// Copies source over target: the target appears only complete. False when
// the source is missing or the target cannot be written.
bool CopyReplacing(const QString& source, const QString& target);

}  // namespace imaging
