#pragma once
#include <QDate>
#include <QLineEdit>
#include <QString>
#include <array>
#include <span>
#include <string_view>

#include "core/tables/reports.h"
#include "core/window/windowdesc.h"
#include "editor/editorcontrols.h"
#include "editor/editorlayout.h"
#include "editor/editortoolbar.h"
#include "platform/combobox.h"
#include "platform/textbox.h"
#include "platform/wincolor.h"

// The report editor's field controls and the buttons of its video page and
// picture panes, as designed, in the window base's rows, each with the member
// of the opening's controls that receives it (the tool bar, whose rows name
// the editor's commands, is editortoolbar.h).
namespace editor {

// What a field holds in a new report.
enum class FieldDefault { Empty, Male, Today, One, CurrentUser, Years };

// The editor's own columns of a field row.
struct EditorFieldColumns {
    int position;                       // ReportRecord position the save writes
    QString core::ReportRow::*stored;   // what it shows of a stored report (null: the fee, no text)
    bool required;                      // caption drawn in dark red
    bool onPatientPane;                 // Picdata; else the findings page Picdata2
    FieldDefault byDefault;             // the text of a new report (WriteFieldDefaults)
    bool setAtLoad;                     // the load writes the default too
    int defaultOrder;                   // order of the defaults' assignments
    int fillOrder;                      // order of a stored report's assignments: Text6 before Text7,
                                        // as a change of the department refills the physicians
};

// A field of the editor: a one-line box, a list or a multi-line box.
using EditorFieldRow = core::FieldRow<EditorControls, core::AnyOf<QLineEdit, platform::ComboBox, platform::TextBox>,
                                      EditorFieldColumns>;

// Top to bottom, in tab order (twips): the patient pane, a row every 31
// pixels from 30 with its label 2 pixels lower, then the findings page, where
// the layout places the boxes but Combopart, and Label17. Item 4 has two
// controls (Text4 and ComboAge) under one label, so 22 controls under 21
// labels.
inline constexpr std::array<EditorFieldRow, kEditorFieldCount> kEditorFields{{
    {&EditorControls::examNumber, "Label1", "检 查 号", 60, 480, "Text1", 1110, 450, 1560, 330, 1050, 270,
     {24, &core::ReportRow::examNumber, true, true, FieldDefault::Empty, false, 0, 0}},
    {&EditorControls::patientName, "Label2", "病人姓名", 60, 945, "Text2", 1110, 915, 1560, 330, 1050, 270,
     {1, &core::ReportRow::patientName, true, true, FieldDefault::Empty, false, 1, 1}},
    {&EditorControls::sex, "Label3", "性　　别", 60, 1410, "Text3", 1110, 1380, 1560, 330, 1050, 270,
     {2, &core::ReportRow::sex, true, true, FieldDefault::Male, false, 2, 2}},
    {&EditorControls::age, "Label4", "年　　龄", 60, 1875, "Text4", 1110, 1845, 840, 330, 1050, 270,
     {3, &core::ReportRow::age, true, true, FieldDefault::Empty, false, 3, 3}},
    {&EditorControls::ageUnit, nullptr, nullptr, 0, 0, "ComboAge", 1980, 1845, 690, 330, 0, 0,
     {4, &core::ReportRow::ageUnit, true, true, FieldDefault::Years, false, 19, 4}},
    {&EditorControls::phone, "Label5", "联系方式", 60, 2340, "Text5", 1110, 2310, 1560, 330, 1050, 270,
     {5, &core::ReportRow::phone, false, true, FieldDefault::Empty, false, 4, 5}},
    {&EditorControls::department, "Label6", "科　　室", 60, 2805, "Text6", 1110, 2775, 1560, 330, 1050, 270,
     {6, &core::ReportRow::department, false, true, FieldDefault::Empty, false, 5, 6}},
    {&EditorControls::requestingPhysician, "Label7", "申请医师", 60, 3270, "Text7", 1110, 3240, 1560, 330, 1050, 270,
     {7, &core::ReportRow::requestingPhysician, false, true, FieldDefault::Empty, false, 6, 7}},
    {&EditorControls::bedNumber, "Label32", "床　　号", 60, 3735, "Text17", 1110, 3705, 1560, 330, 1050, 270,
     {21, &core::ReportRow::bedNumber, false, true, FieldDefault::Empty, false, 16, 19}},
    {&EditorControls::inpatientNumber, "Label8", "住 院 号", 60, 4200, "Text8", 1110, 4170, 1560, 330, 1050, 270,
     {8, &core::ReportRow::inpatientNumber, false, true, FieldDefault::Empty, false, 7, 8}},
    {&EditorControls::outpatientNumber, "Label33", "门 诊 号", 60, 4665, "Text18", 1110, 4635, 1560, 330, 1050, 270,
     {22, &core::ReportRow::outpatientNumber, false, true, FieldDefault::Empty, false, 17, 20}},
    {&EditorControls::examDate, "Label9", "检查日期", 60, 5130, "Text9", 1110, 5100, 1560, 330, 1050, 270,
     {9, &core::ReportRow::examDate, true, true, FieldDefault::Today, true, 8, 9}},
    {&EditorControls::examCount, "Label10", "检查次数", 60, 5595, "Text10", 1110, 5565, 1560, 330, 1050, 270,
     {20, &core::ReportRow::examCount, true, true, FieldDefault::One, true, 9, 10}},
    {&EditorControls::reportPhysician, "Label12", "报告医师", 60, 6060, "Text12", 1110, 6030, 1560, 330, 1050, 270,
     {12, &core::ReportRow::reportPhysician, true, true, FieldDefault::CurrentUser, true, 11, 12}},
    {&EditorControls::reviewPhysician, "Label11", "复核医师", 60, 6525, "Text11", 1110, 6495, 1560, 330, 1050, 270,
     {11, &core::ReportRow::reviewPhysician, false, true, FieldDefault::Empty, false, 10, 11}},
    {&EditorControls::fee, "Label13", "收费金额", 60, 6990, "Text13", 1110, 6960, 1560, 330, 1050, 270,
     {14, nullptr, false, true, FieldDefault::Empty, false, 12, 13}},
    {&EditorControls::allergyTest, "Label34", "过敏试验", 60, 7455, "Text19", 1110, 7425, 1560, 330, 1050, 270,
     {23, &core::ReportRow::allergyTest, false, true, FieldDefault::Empty, false, 18, 21}},
    {&EditorControls::testResult, "Label14", "结   果", 60, 7920, "Combojs", 1110, 7890, 1560, 330, 1050, 270,
     {16, &core::ReportRow::testResult, false, true, FieldDefault::Empty, false, 21, 15}},
    {&EditorControls::bodyPart, "Label18", "检查部位", 120, 240, "Combopart", 1200, 210, 3090, 330, 1050, 270,
     {15, &core::ReportRow::bodyPart, false, false, FieldDefault::Empty, false, 20, 14}},
    {&EditorControls::clinicalDiagnosis, "Label16", "临床诊断", 4530, 240, "Text14", 0, 0, 0, 0, 1080, 270,
     {17, &core::ReportRow::clinicalDiagnosis, false, false, FieldDefault::Empty, false, 13, 16}},
    {&EditorControls::findings, "Label15", "超声描述", 120, 645, "Text15", 0, 0, 0, 0, 1050, 270,
     {18, &core::ReportRow::findings, false, false, FieldDefault::Empty, false, 14, 17}},
    {&EditorControls::conclusion, "Label17", "诊断意见", 0, 0, "Text16", 0, 0, 0, 0, 0, 0,
     {19, &core::ReportRow::conclusion, false, false, FieldDefault::Empty, false, 15, 18}},
}};

// The rows of the patient pane come first; then those of the findings page.
inline constexpr std::size_t kPatientFieldCount = [] {
    std::size_t n = 0;
    while (n < kEditorFields.size() && kEditorFields[n].more.onPatientPane) ++n;
    return n;
}();
static_assert([] {
    for (std::size_t i = kPatientFieldCount; i < kEditorFields.size(); ++i)
        if (kEditorFields[i].more.onPatientPane) return false;
    return true;
}());
inline constexpr std::span<const EditorFieldRow> kPatientFields = std::span(kEditorFields).first(kPatientFieldCount);
inline constexpr std::span<const EditorFieldRow> kFindingsFields = std::span(kEditorFields).subspan(kPatientFieldCount);

// The field control of a row among the controls of an opening (null before
// the first load).
inline QWidget* FieldOf(const EditorControls& ui, const EditorFieldRow& row) {
    return std::visit([&](auto member) -> QWidget* { return ui.*member; }, row.member);
}

// The text of a field control of any kind; null gives "".
inline QString FieldText(const QWidget* control) {
    if (auto* c = qobject_cast<const platform::ComboBox*>(control)) return c->Text();
    if (auto* t = qobject_cast<const platform::TextBox*>(control)) return t->Text();
    if (auto* e = qobject_cast<const QLineEdit*>(control)) return e->text();
    return QString();
}
inline void SetFieldText(QWidget* control, const QString& text) {
    if (auto* c = qobject_cast<platform::ComboBox*>(control)) c->SetText(text);
    else if (auto* t = qobject_cast<platform::TextBox*>(control)) t->SetText(text);
    else if (auto* e = qobject_cast<QLineEdit*>(control)) e->setText(text);
}

// The texts of all fields by report position, as a save writes them.
inline core::ReportFieldTexts FieldTextsOf(const EditorControls& ui) {
    core::ReportFieldTexts texts;
    for (const EditorFieldRow& f : kEditorFields) texts[f.more.position] = FieldText(FieldOf(ui, f));
    return texts;
}

// The row of kEditorFields of a field control, or -1.
constexpr int FieldIndex(const char* control) {
    for (int i = 0; i < kEditorFieldCount; ++i)
        if (std::string_view(control) == kEditorFields[i].boxName) return i;
    return -1;
}
inline int FieldIndex(const QString& control) {
    for (int i = 0; i < kEditorFieldCount; ++i)
        if (control == QLatin1String(kEditorFields[i].boxName)) return i;
    return -1;
}

// The row of kEditorFields whose label has that name, or -1.
inline int LabelIndex(const QString& label) {
    for (int i = 0; i < kEditorFieldCount; ++i)
        if (kEditorFields[i].labelName && label == QLatin1String(kEditorFields[i].labelName)) return i;
    return -1;
}

// The fields in the order of one of the order columns
// (&EditorFieldColumns::defaultOrder or &EditorFieldColumns::fillOrder).
constexpr std::array<const EditorFieldRow*, kEditorFields.size()> FieldsInOrder(int EditorFieldColumns::*order) {
    std::array<const EditorFieldRow*, kEditorFields.size()> sorted{};
    for (const EditorFieldRow& f : kEditorFields) sorted[f.more.*order] = &f;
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

// The buttons of the video page and of the picture panes, in the tool bar's
// rows and placed by the layout. The report pane's icon buttons have no
// caption; theirs is the name spoken to assistive tools.

// The video page's buttons, top to bottom (the layout's videoButton rows).
inline constexpr std::array<EditorButtonRow, kVideoButtonCount> kVideoButtons{{
    {&EditorControls::BVidOn, "BVidOn", "开启视频", 0, 0, 0, 0},
    {&EditorControls::BVidForm, "BVidForm", "视频格式", 0, 0, 0, 0},
    {&EditorControls::BVidSet, "BVidSet", "设 置", 0, 0, 0, 0},
    {&EditorControls::Bcodec, "Bcodec", "视频压缩", 0, 0, 0, 0},
    {&EditorControls::BVidavi, "BVidavi", "开始录像", 0, 0, 0, 0},
}};

// The report picture pane's icon buttons, left to right.
inline constexpr std::array<EditorButtonRow, 3> kReportPictureButtons{{
    {.member = &EditorControls::Bpicback, .name = "Bpicback", .caption = "", .left = 0, .top = 0, .width = 0,
     .height = 0, .accessibleName = "移回预存区"},
    {.member = &EditorControls::Bpicview2, .name = "Bpicview2", .caption = "", .left = 0, .top = 0, .width = 0,
     .height = 0, .accessibleName = "查看图像"},
    {.member = &EditorControls::ButtonDelPicR, .name = "ButtonDelPicR", .caption = "", .left = 0, .top = 0,
     .width = 0, .height = 0, .accessibleName = "删除报告图像"},
}};

// The pre-store strip's column of buttons, top to bottom.
inline constexpr std::array<EditorButtonRow, 5> kPrestoreButtons{{
    {&EditorControls::BVidCapture, "BVidCapture", "截图(F9)", 0, 0, 0, 0},
    {&EditorControls::ButtonAddPic, "ButtonAddPic", "加入报告", 0, 0, 0, 0},
    {&EditorControls::Bpicview1, "Bpicview1", "查看图像", 0, 0, 0, 0},
    {&EditorControls::ButtonDelPic, "ButtonDelPic", "删除图像", 0, 0, 0, 0},
    {&EditorControls::ButtonConvert, "ButtonConvert", "转换图像", 0, 0, 0, 0},
}};

}  // namespace editor
