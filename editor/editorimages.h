#pragma once
#include <QPointer>
#include <QString>
#include <functional>

#include "imaging/dicom/conversionrun.h"
#include "imaging/pictureslots.h"
#include "imaging/videopane.h"

class QWidget;

// The report editor's pictures and video: the picture slots and the video
// page (imaging/) set up over the controls of each opening, the view
// buttons of both picture panes and the conversion of pre-store frames to
// DICOM files.
namespace editor {

struct EditorControls;

class EditorImages {
public:
    // The editor's state the images keep up to date: whether the video runs
    // and the ids of the latest DICOM study and series (the editor's own
    // members, which outlast an opening).
    struct State {
        bool& videoOn;
        QString& lastStudyId;
        QString& lastSeriesId;
        qint32& seriesNumber;
    };

    // window owns the messages and the image browser; isEditing tells
    // whether the report may take pictures (the editing state).
    EditorImages(QWidget* window, State state, std::function<bool()> isEditing);

    // The slots and the video page over a freshly built opening, children of
    // body, their buttons connected.
    void Build(const EditorControls& ui, QWidget* body);
    // Ends a recording and releases the device.
    void EndVideo();

    // Null before the first build.
    imaging::PictureSlots* Slots() const { return slots_; }
    imaging::VideoPane* Video() const { return video_; }

    // The capture button (F9, the foot switch).
    void Capture();
    // The view buttons: the lowest selected pre-store (Bpicview1) or report
    // slot (Bpicview2) in the image browser.
    void ViewPrestorePicture();
    void ViewReportPicture();
    // The selected pre-store frames to DICOM files, sent when sending is on.
    void ConvertSelected();

    // Report slot 1 to 4: draws the JPEG file over it and sets its Tag to
    // the file's path / erases it, empties its Tag and hides its frame.
    bool SetReportPicture(int slot, const QString& file);
    void ClearReportPicture(int slot);

private:
    QWidget* window_;
    State state_;
    std::function<bool()> isEditing_;
    const EditorControls* ui_ = nullptr;
    QPointer<imaging::PictureSlots> slots_;    // children of the opening's body
    imaging::DicomStudyState dicomStudy_;      // the study UID and particulars of the latest conversion
    QPointer<imaging::VideoPane> video_;
};

}  // namespace editor
