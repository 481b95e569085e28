// The view buttons of the two picture panes: the image browser on the
// lowest selected slot of the set.
#include "editor/datarecord.h"
#include "imaging/frmpicview.h"
#include "imaging/pictureslots.h"
#include "platform/messagebox.h"
#include "platform/picturebox.h"

namespace editor {

namespace {
void NothingSelected(QWidget* over) {
    platform::ShowMessage(platform::MsgIcon::Information, platform::kCancelledTitle,
                          QStringLiteral("请先选择需要查看的图像"), platform::MsgButtons::Ok, over);
}
}  // namespace

void DataRecord::Bpicview1_Click() {
    if (!slots_) return;
    const QList<int> selected = slots_->SelectedPrestoreSlots();
    if (selected.isEmpty()) return NothingSelected(this);
    const int k = selected.first();
    ShapeSel(k)->hide();  // the other selected slots keep their frames
    QPointer<imaging::PictureSlots> pane(slots_);
    imaging::OpenFrmpicView(this, *pane, QStringLiteral("yc"), static_cast<short>(k - 1), IsEditing());
    if (pane) pane->SetPrestoreButtonsEnabled(false);
}

void DataRecord::Bpicview2_Click() {
    if (!slots_) return;
    const int j = slots_->SelectedReportSlot();
    if (j == 0) return NothingSelected(this);
    ShapeSelR(j)->hide();
    QPointer<imaging::PictureSlots> pane(slots_);
    imaging::OpenFrmpicView(this, *pane, QStringLiteral("bg"), static_cast<short>(j - 1), IsEditing());
    if (pane) pane->SetReportButtonsEnabled(false);
}

}  // namespace editor
