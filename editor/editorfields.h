#pragma once
#include <QDate>
#include <QString>
#include <array>
#include <string_view>

#include "editor/editorcontrols.h"
#include "platform/wincolor.h"

// The report editor's field controls and the buttons of its video page and
// picture panes, as designed, each with the member that receives it (the
// tool bar, whose rows name the editor's commands, is editortoolbar.h).
namespace editor {

// What a field holds in a new report.
enum class FieldDefault { Empty, Male, Today, One, CurrentUser, Years };

struct EditorFieldSpec {
    int item;             // report item (row of bgxm) whose name captions the field
    const char* label;    // caption label
    const char* caption;  // design caption
    const char* control;  // the field control's objectName
    EditorFieldMember member;  // receives it; its type is the control's (one line, list or multi-line)
    int position;         // ReportRecord position
    int tabIndex;
    bool required;        // caption drawn in dark red
    bool onPatientPane;   // Picdata; else the findings page Picdata2
    FieldDefault byDefault;  // the text of a new report (WriteFieldDefaults)
    bool setAtLoad;          // the load writes the default too (step 11)
    int defaultOrder;        // order of the defaults' assignments
    int fillOrder;           // order of a stored report's assignments: Text6 before Text7,
                             // as a change of the department refills the physicians
};

// Top to bottom: the patient pane, then the findings page. Item 4 has two
// controls (Text4 and ComboAge), so 22 controls under 21 labels.
inline constexpr std::array<EditorFieldSpec, kEditorFieldCount> kEditorFields{{
    {1, "Label1", "检 查 号", "Text1", &EditorControls::examNumber, 24, 0, true, true, FieldDefault::Empty, false, 0, 0},
    {2, "Label2", "病人姓名", "Text2", &EditorControls::patientName, 1, 1, true, true, FieldDefault::Empty, false, 1, 1},
    {3, "Label3", "性　　别", "Text3", &EditorControls::sex, 2, 2, true, true, FieldDefault::Male, false, 2, 2},
    {4, "Label4", "年　　龄", "Text4", &EditorControls::age, 3, 3, true, true, FieldDefault::Empty, false, 3, 3},
    {4, "Label4", "年　　龄", "ComboAge", &EditorControls::ageUnit, 4, 4, true, true, FieldDefault::Years, false, 19, 4},
    {5, "Label5", "联系方式", "Text5", &EditorControls::phone, 5, 5, false, true, FieldDefault::Empty, false, 4, 5},
    {6, "Label6", "科　　室", "Text6", &EditorControls::department, 6, 6, false, true, FieldDefault::Empty, false, 5, 6},
    {7, "Label7", "申请医师", "Text7", &EditorControls::requestingPhysician, 7, 7, false, true, FieldDefault::Empty, false, 6, 7},
    {8, "Label32", "床　　号", "Text17", &EditorControls::bedNumber, 21, 8, false, true, FieldDefault::Empty, false, 16, 19},
    {9, "Label8", "住 院 号", "Text8", &EditorControls::inpatientNumber, 8, 9, false, true, FieldDefault::Empty, false, 7, 8},
    {10, "Label33", "门 诊 号", "Text18", &EditorControls::outpatientNumber, 22, 10, false, true, FieldDefault::Empty, false, 17, 20},
    {11, "Label9", "检查日期", "Text9", &EditorControls::examDate, 9, 11, true, true, FieldDefault::Today, true, 8, 9},
    {12, "Label10", "检查次数", "Text10", &EditorControls::examCount, 20, 12, true, true, FieldDefault::One, true, 9, 10},
    {13, "Label12", "报告医师", "Text12", &EditorControls::reportPhysician, 12, 13, true, true, FieldDefault::CurrentUser, true, 11, 12},
    {14, "Label11", "复核医师", "Text11", &EditorControls::reviewPhysician, 11, 14, false, true, FieldDefault::Empty, false, 10, 11},
    {15, "Label13", "收费金额", "Text13", &EditorControls::fee, 14, 15, false, true, FieldDefault::Empty, false, 12, 13},
    {16, "Label34", "过敏试验", "Text19", &EditorControls::allergyTest, 23, 16, false, true, FieldDefault::Empty, false, 18, 21},
    {18, "Label14", "结   果", "Combojs", &EditorControls::testResult, 16, 17, false, true, FieldDefault::Empty, false, 21, 15},
    {17, "Label18", "检查部位", "Combopart", &EditorControls::bodyPart, 15, 18, false, false, FieldDefault::Empty, false, 20, 14},
    {21, "Label16", "临床诊断", "Text14", &EditorControls::clinicalDiagnosis, 17, 19, false, false, FieldDefault::Empty, false, 13, 16},
    {19, "Label15", "超声描述", "Text15", &EditorControls::findings, 18, 20, false, false, FieldDefault::Empty, false, 14, 17},
    {20, "Label17", "诊断意见", "Text16", &EditorControls::conclusion, 19, 21, false, false, FieldDefault::Empty, false, 15, 18},
}};

// The row of kEditorFields of a field control, or -1.
constexpr int FieldIndex(const char* control) {
    for (int i = 0; i < kEditorFieldCount; ++i)
        if (std::string_view(control) == kEditorFields[i].control) return i;
    return -1;
}
inline int FieldIndex(const QString& control) {
    for (int i = 0; i < kEditorFieldCount; ++i)
        if (control == QLatin1String(kEditorFields[i].control)) return i;
    return -1;
}

// The first row of kEditorFields captioned by a label (the row whose label
// is built), or -1.
inline int LabelIndex(const QString& label) {
    for (int i = 0; i < kEditorFieldCount; ++i)
        if (label == QLatin1String(kEditorFields[i].label)) return i;
    return -1;
}

// The fields in the order of one of the order columns
// (&EditorFieldSpec::defaultOrder or &EditorFieldSpec::fillOrder).
constexpr std::array<const EditorFieldSpec*, kEditorFields.size()> FieldsInOrder(int EditorFieldSpec::*order) {
    std::array<const EditorFieldSpec*, kEditorFields.size()> sorted{};
    for (const EditorFieldSpec& f : kEditorFields) sorted[f.*order] = &f;
    return sorted;
}

// A field's text in a new report.
inline QString DefaultFieldText(FieldDefault kind, const QDate& today, const QString& userName) {
    switch (kind) {
        case FieldDefault::Male: return QStringLiteral("男");
        case FieldDefault::Today: return today.toString(QStringLiteral("yyyy-MM-dd"));
        case FieldDefault::One: return QStringLiteral("1");
        case FieldDefault::CurrentUser: return userName;
        case FieldDefault::Years: return QStringLiteral("岁");
        case FieldDefault::Empty: break;
    }
    return QString("");
}

// Labels that take the names of bgxm rows 1 to 21, in row order.
inline constexpr std::array<const char*, 21> kCaptionLabels{
    "Label1",  "Label2",  "Label3",  "Label4",  "Label5",  "Label6",  "Label7",
    "Label32", "Label8",  "Label33", "Label9",  "Label10", "Label12", "Label11",
    "Label13", "Label34", "Label18", "Label14", "Label15", "Label17", "Label16",
};

inline constexpr platform::WinColorValue kRequiredLabelColor = 0x000000C0;  // dark red
inline constexpr platform::WinColorValue kOptionalLabelColor = 0x00C00000;  // dark blue
inline constexpr platform::WinColorValue kFieldColor = 0x00808000;

// A button of the video page or of a picture pane. The report pane's icon
// buttons have no caption; their text is the name spoken to assistive tools.
struct EditorPaneButtonSpec {
    platform::Qvbotton* EditorControls::*member;
    const char* control;
    const char* text;
};

// The video page's buttons, top to bottom (the layout's videoButton rows).
inline constexpr std::array<EditorPaneButtonSpec, kVideoButtonCount> kVideoButtons{{
    {&EditorControls::BVidOn, "BVidOn", "开启视频"},
    {&EditorControls::BVidForm, "BVidForm", "视频格式"},
    {&EditorControls::BVidSet, "BVidSet", "设 置"},
    {&EditorControls::Bcodec, "Bcodec", "视频压缩"},
    {&EditorControls::BVidavi, "BVidavi", "开始录像"},
}};

// The report picture pane's icon buttons, left to right.
inline constexpr std::array<EditorPaneButtonSpec, 3> kReportPictureButtons{{
    {&EditorControls::Bpicback, "Bpicback", "移回预存区"},
    {&EditorControls::Bpicview2, "Bpicview2", "查看图像"},
    {&EditorControls::ButtonDelPicR, "ButtonDelPicR", "删除报告图像"},
}};

// The pre-store strip's column of buttons, top to bottom.
inline constexpr std::array<EditorPaneButtonSpec, 5> kPrestoreButtons{{
    {&EditorControls::BVidCapture, "BVidCapture", "截图(F9)"},
    {&EditorControls::ButtonAddPic, "ButtonAddPic", "加入报告"},
    {&EditorControls::Bpicview1, "Bpicview1", "查看图像"},
    {&EditorControls::ButtonDelPic, "ButtonDelPic", "删除图像"},
    {&EditorControls::ButtonConvert, "ButtonConvert", "转换图像"},
}};

}  // namespace editor
