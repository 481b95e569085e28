/*
 * Wires one opening's controls to a picture-slot object and a video object, then passes the view,
 * convert, capture and report-picture requests on to them. Build has to run first: until then
 * slots_ and video_ are null and the requests do nothing. Both are QPointers to children of the
 * body given to Build, so they turn null again when that body is destroyed. A conversion takes its
 * ids from state_ and writes them back afterwards, so the next one starts from the values the last
 * one left.
 */
#include "editor/editorimages.h"

#include <QLineEdit>

#include "core/session.h"
#include "editor/editorcontrols.h"
#include "editor/editorfields.h"
#include "imaging/frmpicview.h"
#include "imaging/pictureslots.h"
#include "imaging/videopane.h"
#include "platform/combobox.h"
#include "platform/messagebox.h"
#include "platform/picturebox.h"
#include "platform/qvbotton.h"
#include "platform/videocapture.h"

namespace editor {

namespace {

// Returns void so that a caller can show the message and leave in one return statement.
void NothingSelected(QWidget* over) {
    platform::ShowMessage(platform::MsgIcon::Information, platform::kCancelledTitle,
                          QStringLiteral("请先选择需要查看的图像"), platform::MsgButtons::Ok, over);
}

}  // namespace

// State is a bundle of references: the copy in state_ still reads and writes the caller's
// variables, which must outlive this object.
EditorImages::EditorImages(QWidget* window, State state, std::function<bool()> isEditing)
    : window_(window), state_(state), isEditing_(std::move(isEditing)) {}

// Keeps the address of ui, not a copy, so the control set must stay alive as long as the slots are
// used. A further call points slots_ and video_ at new objects and leaves the old ones to the body
// that owns them.
void EditorImages::Build(const EditorControls& ui, QWidget* body) {
    ui_ = &ui;
    imaging::SlotControls parts;
    parts.window = window_;
    // Slots count from 1 and the arrays from 0, so slot 1 sits at index 0.
    for (int k = 1; k <= imaging::kPrestoreSlotCount; ++k) {
        parts.pictmp[k - 1] = ui.Pictmp[k - 1];
        parts.shapeSel[k - 1] = ui.ShapeSel[k - 1];
    }
    for (int j = 1; j <= imaging::kReportSlotCount; ++j) {
        parts.picload[j - 1] = ui.Picload[j - 1];
        parts.shapeSelR[j - 1] = ui.ShapeSelR[j - 1];
    }
    parts.prestoreButtons = {ui.ButtonAddPic, ui.Bpicview1, ui.ButtonDelPic, ui.ButtonConvert};
    parts.reportButtons = {ui.Bpicback, ui.Bpicview2, ui.ButtonDelPicR};
    parts.capture = ui.QvVFW1;
    parts.isEditing = isEditing_;
    slots_ = new imaging::PictureSlots(parts, body);
    QObject::connect(ui.ButtonAddPic, &QAbstractButton::clicked, slots_, &imaging::PictureSlots::ButtonAddPic_Click);
    QObject::connect(ui.ButtonDelPic, &QAbstractButton::clicked, slots_, &imaging::PictureSlots::ButtonDelPic_Click);
    QObject::connect(ui.ButtonDelPicR, &QAbstractButton::clicked, slots_,
                     &imaging::PictureSlots::ButtonDelPicR_Click);
    QObject::connect(ui.Bpicback, &QAbstractButton::clicked, slots_, &imaging::PictureSlots::Bpicback_Click);
    // These three buttons run methods of this class, so the lambdas capture this; each connection
    // lasts until its button or window_ is destroyed, and this object has to live as long.
    QObject::connect(ui.Bpicview1, &QAbstractButton::clicked, window_, [this] { ViewPrestorePicture(); });
    QObject::connect(ui.Bpicview2, &QAbstractButton::clicked, window_, [this] { ViewReportPicture(); });
    QObject::connect(ui.ButtonConvert, &QAbstractButton::clicked, window_, [this] { ConvertSelected(); });

    imaging::VideoControls video;
    video.window = window_;
    video.capture = parts.capture;
    video.BVidOn = ui.BVidOn;
    video.BVidForm = ui.BVidForm;
    video.BVidSet = ui.BVidSet;
    video.Bcodec = ui.Bcodec;
    video.BVidavi = ui.BVidavi;
    video.BVidCapture = ui.BVidCapture;
    video_ = new imaging::VideoPane(video, state_.videoOn, body);
}

// Does nothing before Build or once the pane is destroyed, since video_ is null in both cases.
void EditorImages::EndVideo() {
    if (video_) video_->Shutdown();
}

void EditorImages::Capture() {
    if (slots_) slots_->BVidCapture_Click();
}

void EditorImages::ViewPrestorePicture() {
    if (!slots_) return;
    const QList<int> selected = slots_->SelectedPrestoreSlots();
    if (selected.isEmpty()) return NothingSelected(window_);
    const int k = selected.first();
    ui_->ShapeSel[k - 1]->hide();  // the other selected slots keep their frames
    // The QPointer turns null if the pane is destroyed while the browser call runs, so the buttons
    // are touched only on a pane that still exists.
    QPointer<imaging::PictureSlots> pane(slots_);
    // The browser call gets an index from 0: a list starting with slot 3 passes 2.
    imaging::OpenFrmpicView(window_, *pane, QStringLiteral("yc"), static_cast<short>(k - 1), isEditing_());
    if (pane) pane->SetPrestoreButtonsEnabled(false);
}

void EditorImages::ViewReportPicture() {
    if (!slots_) return;
    const int j = slots_->SelectedReportSlot();
    // 0 can stand for no selection because report slots count from 1.
    if (j == 0) return NothingSelected(window_);
    ui_->ShapeSelR[j - 1]->hide();
    QPointer<imaging::PictureSlots> pane(slots_);
    imaging::OpenFrmpicView(window_, *pane, QStringLiteral("bg"), static_cast<short>(j - 1), isEditing_());
    if (pane) pane->SetReportButtonsEnabled(false);
}

// Unlike the view methods, this shows no message for an empty selection; the run is started with
// an empty list.
void EditorImages::ConvertSelected() {
    if (!slots_) return;
    const EditorControls& ui = *ui_;
    imaging::ConversionFields fields{FieldText(ui.examNumber), FieldText(ui.patientName), FieldText(ui.sex),
                                     FieldText(ui.age),        FieldText(ui.ageUnit),     core::Mmain().HospitalName};
    QList<imaging::ConversionSlot> selected;
    for (int k : slots_->SelectedPrestoreSlots()) selected << imaging::ConversionSlot{k, slots_->PrestoreSlot(k) + ".bmp"};
    imaging::ConversionHost host;
    host.parent = window_;
    // A name without a known field gives a negative index and the call does nothing. Selecting the
    // text needs a line edit, which a combo box has only while it is editable, hence the null
    // test.
    host.focusField = [&ui](const QString& control, bool selectAll) {
        const int i = FieldIndex(control);
        QWidget* w = i >= 0 ? FieldOf(ui, kEditorFields[std::size_t(i)]) : nullptr;
        if (!w) return;
        w->setFocus();
        if (!selectAll) return;
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
        else if (auto* c = qobject_cast<platform::ComboBox*>(w); c && c->lineEdit()) c->lineEdit()->selectAll();
    };
    host.slotDone = [&ui](int k) { ui.ShapeSel[k - 1]->setVisible(false); };
    host.disableButtons = [this] { slots_->SetPrestoreButtonsEnabled(false); };
    // The ids live in state_ and the rest of the study in dicomStudy_, so they are joined here for
    // the run and split again after it.
    imaging::DicomStudyState study = dicomStudy_;
    study.LastStudyId = state_.lastStudyId;
    study.LastSeriesId = state_.lastSeriesId;
    study.SeriesNumber = state_.seriesNumber;
    imaging::RunConversion(fields, selected, study, host);
    state_.lastStudyId = study.LastStudyId;
    state_.lastSeriesId = study.LastSeriesId;
    state_.seriesNumber = study.SeriesNumber;
    dicomStudy_ = study;
}

// The tests run left to right, so a missing pane or a slot outside 1 to kReportSlotCount gives
// false before the pane is called.
bool EditorImages::SetReportPicture(int slot, const QString& file) {
    return slots_ && slot >= 1 && slot <= imaging::kReportSlotCount && slots_->SetReportPicture(slot, file);
}

void EditorImages::ClearReportPicture(int slot) {
    if (slots_ && slot >= 1 && slot <= imaging::kReportSlotCount) slots_->ClearReportPicture(slot);
}

}  // namespace editor
