#pragma once
#include <QList>
#include <array>
#include <variant>

#include "imaging/pictureslots.h"

class QLabel;
class QLineEdit;
class QWidget;
namespace platform {
class ComboBox;
class LineControl;
class MSComm;
class PictureBox;
class Qvbotton;
class ShapeFrame;
class TextBox;
class VideoCapture;
}  // namespace platform

// The controls of one opening of the report editor, each received where it
// is built (datarecord_build.cpp). Load() builds them afresh and starts from
// an empty set; the members carry the controls' objectNames.
namespace editor {

inline constexpr int kEditorFieldCount = 22;   // rows of kEditorFields
inline constexpr int kEditorButtonCount = 9;   // rows of kEditorButtons

struct EditorControls;
// The member of EditorControls that receives a field control, of the
// control's type.
using EditorFieldMember = std::variant<QLineEdit* EditorControls::*, platform::ComboBox* EditorControls::*,
                                       platform::TextBox* EditorControls::*>;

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

    // The field controls, each by its meaning (objectName in the comment):
    // the patient pane, then the findings page.
    QLineEdit* examNumber = nullptr;           // Text1 "检查号"
    QLineEdit* patientName = nullptr;          // Text2 "病人姓名"
    platform::ComboBox* sex = nullptr;         // Text3 "性别"
    QLineEdit* age = nullptr;                  // Text4 "年龄"
    platform::ComboBox* ageUnit = nullptr;     // ComboAge "年龄的单位"
    QLineEdit* phone = nullptr;                // Text5 "联系方式"
    platform::ComboBox* department = nullptr;  // Text6 "科室"
    platform::ComboBox* requestingPhysician = nullptr; // Text7 "申请医师"
    QLineEdit* bedNumber = nullptr;            // Text17 "床号"
    QLineEdit* inpatientNumber = nullptr;      // Text8 "住院号"
    QLineEdit* outpatientNumber = nullptr;     // Text18 "门诊号"
    QLineEdit* examDate = nullptr;             // Text9 "检查日期"
    QLineEdit* examCount = nullptr;            // Text10 "检查次数"
    platform::ComboBox* reportPhysician = nullptr; // Text12 "报告医师"
    platform::ComboBox* reviewPhysician = nullptr; // Text11 "复核医师"
    QLineEdit* fee = nullptr;                  // Text13 "收费金额"
    QLineEdit* allergyTest = nullptr;          // Text19 "过敏试验"
    platform::ComboBox* testResult = nullptr;  // Combojs "结果"
    platform::ComboBox* bodyPart = nullptr;    // Combopart "检查部位"
    platform::ComboBox* clinicalDiagnosis = nullptr; // Text14 "临床诊断"
    platform::TextBox* findings = nullptr;     // Text15 "超声描述"
    platform::TextBox* conclusion = nullptr;   // Text16 "诊断意见"

    // The same field controls and their caption labels, by row of kEditorFields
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
