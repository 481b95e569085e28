#pragma once
#include <QList>
#include <array>

#include "imaging/pictureslots.h"

class QLabel;
class QWidget;
namespace platform {
class LineControl;
class MSComm;
class PictureBox;
class Qvbotton;
class ShapeFrame;
class VideoCapture;
}  // namespace platform

// The controls of one opening of the report editor, each received where it
// is built (datarecord_build.cpp). Load() builds them afresh and starts from
// an empty set; the members carry the controls' objectNames.
namespace editor {

inline constexpr int kEditorFieldCount = 22;   // rows of kEditorFields
inline constexpr int kEditorButtonCount = 9;   // rows of kEditorButtons

struct EditorControls {
    platform::MSComm* MSComm1 = nullptr;

    // Tool bar and bottom bar.
    platform::PictureBox* Pictool = nullptr;
    platform::LineControl* Linetool1 = nullptr;
    platform::LineControl* Linetool2 = nullptr;
    platform::Qvbotton* ButtnNew = nullptr;
    platform::Qvbotton* ButtnEnable = nullptr;
    platform::Qvbotton* ButtnDel = nullptr;
    platform::Qvbotton* ButtnPrint = nullptr;
    platform::Qvbotton* ButtnClear = nullptr;
    platform::Qvbotton* ButtnSave = nullptr;
    platform::Qvbotton* Buttnmbzr = nullptr;
    platform::Qvbotton* ButtnSwmb = nullptr;
    platform::Qvbotton* ButtnBack = nullptr;
    platform::PictureBox* Picbottom = nullptr;

    // Patient pane.
    platform::PictureBox* Picdata = nullptr;
    platform::LineControl* PicdataLine = nullptr;

    // Page tabs and the two pages.
    platform::PictureBox* Pictitle = nullptr;
    platform::Qvbotton* Buttninfo = nullptr;
    platform::Qvbotton* Buttnpic = nullptr;
    platform::PictureBox* Picdata2 = nullptr;  // findings
    platform::PictureBox* Picpic = nullptr;    // video

    // The field controls and their caption labels, by row of kEditorFields
    // (ComboAge shares Text4's label and has none of its own).
    std::array<QWidget*, kEditorFieldCount> fields{};
    std::array<QLabel*, kEditorFieldCount> labels{};

    // Helper area on the findings page; the panes themselves go into Picmc.
    platform::PictureBox* PicmcRect = nullptr;
    platform::Qvbotton* btnYC = nullptr;
    platform::Qvbotton* btnCK = nullptr;
    platform::Qvbotton* btnFH = nullptr;
    platform::Qvbotton* btnMS = nullptr;
    platform::Qvbotton* butnCKup = nullptr;
    platform::Qvbotton* butnCKdown = nullptr;
    platform::PictureBox* Picmc = nullptr;

    // Video page.
    platform::PictureBox* PicVideo = nullptr;
    platform::VideoCapture* QvVFW1 = nullptr;
    platform::Qvbotton* BVidOn = nullptr;
    platform::Qvbotton* BVidForm = nullptr;
    platform::Qvbotton* BVidSet = nullptr;
    platform::Qvbotton* Bcodec = nullptr;
    platform::Qvbotton* BVidavi = nullptr;
    platform::PictureBox* PicRect = nullptr;

    // Report picture pane: slots 1 to 4 at [0] to [3].
    platform::PictureBox* RptPictureBox = nullptr;
    platform::Qvbotton* Bpicback = nullptr;
    platform::Qvbotton* Bpicview2 = nullptr;
    platform::Qvbotton* ButtonDelPicR = nullptr;
    std::array<platform::ShapeFrame*, imaging::kReportSlotCount> ShapeSelR{};
    std::array<platform::PictureBox*, imaging::kReportSlotCount> Picload{};
    platform::LineControl* RptPictureBoxLine = nullptr;

    // Pre-store strip: slots 1 to 18 at [0] to [17].
    platform::PictureBox* Picyc = nullptr;
    platform::PictureBox* Picyc2 = nullptr;
    std::array<platform::ShapeFrame*, imaging::kPrestoreSlotCount> ShapeSel{};
    std::array<platform::PictureBox*, imaging::kPrestoreSlotCount> Pictmp{};
    platform::PictureBox* Picyc3 = nullptr;
    platform::Qvbotton* BVidCapture = nullptr;
    platform::Qvbotton* ButtonAddPic = nullptr;
    platform::Qvbotton* Bpicview1 = nullptr;
    platform::Qvbotton* ButtonDelPic = nullptr;
    platform::Qvbotton* ButtonConvert = nullptr;

    // Every button above, in the order built.
    QList<platform::Qvbotton*> buttons;
};

}  // namespace editor
