// The editor's share of image acquisition: the picture slots and the video
// page (imaging/) set up over the controls of each opening.
#include "editor/datarecord.h"

#include <QLineEdit>

#include "core/session.h"
#include "imaging/dicom/outputfolder.h"
#include "platform/combobox.h"
#include "platform/textbox.h"
#include "imaging/pictureslots.h"
#include "imaging/videopane.h"
#include "platform/picturebox.h"
#include "platform/qvbotton.h"
#include "platform/videocapture.h"

namespace editor {

// Gathers the controls of this opening into two structs: one goes to PictureSlots, which works the
// picture slots, the other to VideoPane. The pointers in ui_ are copied here, so the controls must
// be built before this runs.
void DataRecord::BuildImagePanes() {
    imaging::SlotControls parts;
    parts.window = this;
    // Slots count from 1 and the arrays from 0, so slot 18 goes to pictmp[17].
    for (int k = 1; k <= imaging::kPrestoreSlotCount; ++k) {
        parts.pictmp[k - 1] = Pictmp(k);
        parts.shapeSel[k - 1] = ShapeSel(k);
    }
    for (int j = 1; j <= imaging::kReportSlotCount; ++j) {
        parts.picload[j - 1] = Picload(j);
        parts.shapeSelR[j - 1] = ShapeSelR(j);
    }
    parts.prestoreButtons = {ui_.ButtonAddPic, ui_.Bpicview1, ui_.ButtonDelPic, ui_.ButtonConvert};
    parts.reportButtons = {ui_.Bpicback, ui_.Bpicview2, ui_.ButtonDelPicR};
    parts.capture = ui_.QvVFW1;
    // A callback rather than a copied flag, so the slots get the editing state of the moment they
    // ask, not that of the build.
    parts.isEditing = [this] { return IsEditing(); };
    slots_ = new imaging::PictureSlots(parts, body_);
    connect(ui_.ButtonAddPic, &QAbstractButton::clicked, slots_, &imaging::PictureSlots::ButtonAddPic_Click);
    connect(ui_.ButtonDelPic, &QAbstractButton::clicked, slots_, &imaging::PictureSlots::ButtonDelPic_Click);
    connect(ui_.ButtonDelPicR, &QAbstractButton::clicked, slots_, &imaging::PictureSlots::ButtonDelPicR_Click);
    connect(ui_.Bpicback, &QAbstractButton::clicked, slots_, &imaging::PictureSlots::Bpicback_Click);
    // These three go to the window instead of the slots, as they need what the editor holds: its
    // editing state for the views, its field texts and study numbers for the conversion.
    connect(ui_.Bpicview1, &QAbstractButton::clicked, this, &DataRecord::Bpicview1_Click);
    connect(ui_.Bpicview2, &QAbstractButton::clicked, this, &DataRecord::Bpicview2_Click);
    connect(ui_.ButtonConvert, &QAbstractButton::clicked, this, &DataRecord::ButtonConvert_Click);

    imaging::VideoControls video;
    video.window = this;
    // The same capture control the slots were given.
    video.capture = parts.capture;
    video.BVidOn = ui_.BVidOn;
    video.BVidForm = ui_.BVidForm;
    video.BVidSet = ui_.BVidSet;
    video.Bcodec = ui_.Bcodec;
    video.BVidavi = ui_.BVidavi;
    video.BVidCapture = ui_.BVidCapture;
    video_ = new imaging::VideoPane(video, VideoOn, body_);
}

// Does nothing while no video page has been set up.
void DataRecord::EndVideo() {
    if (video_) video_->Shutdown();
}

void DataRecord::BVidCapture_Click() {
    if (slots_) slots_->BVidCapture_Click();
}

void DataRecord::ButtonConvert_Click() {
    if (!slots_) return;
    imaging::ConversionFields fields{FieldText(ui_.examNumber), FieldText(ui_.patientName),
                                     FieldText(ui_.sex), FieldText(ui_.age), FieldText(ui_.ageUnit), core::Mmain().HospitalName};
    QList<imaging::ConversionSlot> selected;
    // The slot number travels with its file name, so that slotDone can name the frame to hide.
    for (int k : slots_->SelectedPrestoreSlots()) selected << imaging::ConversionSlot{k, slots_->PrestoreSlot(k) + ".bmp"};
    imaging::ConversionHost host;
    host.parent = this;
    // Receives a control's name and finds the widget through Field(). Text is selected in a line
    // edit or in a combo box that has one; other controls only get the focus.
    host.focusField = [this](const QString& control, bool selectAll) {
        QWidget* w = Field(control);
        if (!w) return;
        w->setFocus();
        if (!selectAll) return;
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
        else if (auto* c = qobject_cast<platform::ComboBox*>(w); c && c->lineEdit()) c->lineEdit()->selectAll();
    };
    host.slotDone = [this](int k) { ShapeSel(k)->setVisible(false); };
    host.disableButtons = [this] { slots_->SetPrestoreButtonsEnabled(false); };
    // The three numbers kept as the editor's own members replace those in the copied study state.
    // After the run all are copied back, whatever its outcome, so the next conversion continues
    // from them.
    imaging::DicomStudyState state = dicomStudy_;
    state.LastStudyId = LastStudyId;
    state.LastSeriesId = LastSeriesId;
    state.SeriesNumber = SeriesNumber;
    imaging::RunConversion(fields, selected, state, host);
    LastStudyId = state.LastStudyId;
    LastSeriesId = state.LastSeriesId;
    SeriesNumber = state.SeriesNumber;
    dicomStudy_ = state;
}

bool DataRecord::CreatePaths(const QString& strPath) { return imaging::CreatePaths(strPath, this); }

// False before the slots exist or for a number outside the report slots: with four slots, 0 and 5
// are refused.
bool DataRecord::SetReportPicture(int slot, const QString& file) {
    return slots_ && slot >= 1 && slot <= imaging::kReportSlotCount && slots_->SetReportPicture(slot, file);
}

void DataRecord::ClearReportPicture(int slot) {
    if (slots_ && slot >= 1 && slot <= imaging::kReportSlotCount) slots_->ClearReportPicture(slot);
}

}  // namespace editor
