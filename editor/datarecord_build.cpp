// The report editor's controls as designed; built afresh at every load.
#include <QLabel>
#include <QLineEdit>

#include "editor/datarecord.h"
#include "editor/editorfields.h"
#include "editor/editortoolbar.h"
#include "imaging/slotlayout.h"
#include "platform/fonts.h"
#include "platform/combobox.h"
#include "platform/mscomm.h"
#include "platform/picturebox.h"
#include "platform/qvbotton.h"
#include "platform/textbox.h"
#include "platform/twips.h"
#include "platform/videocapture.h"

namespace editor {

namespace {

// Pixels per twip: a layout height times kTwip gives pixels. The product is a float, so the
// tool-bar and bottom-bar heights go through qRound.
constexpr float kTwip = 1.0f / platform::kTwipsPerPixel;

// The parent owns what is made here, so deleting body_ frees every control below it and pointers
// kept elsewhere end with it. Names need not be unique: the picture slots share one name and
// differ by their "Index" property.
template <class T>
T* Make(QWidget* parent, const QString& name) {
    T* w = new T(parent);
    w->setObjectName(name);
    return w;
}

// An empty QRect() is passed for boxes whose place depends on the layout; ApplyGeometry positions
// those at the end of BuildControls.
platform::PictureBox* MakeBox(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* box = Make<platform::PictureBox>(parent, name);
    box->setGeometry(geometry);
    return box;
}

QFont FieldFont() { return platform::SongTi(10.5, true); }

QFont LabelFont() { return platform::SongTi(10.5); }

// Three roles are set because labels draw with WindowText, text fields with Text and buttons with
// ButtonText. The Disabled group is left out, so a disabled control keeps its own disabled colour.
void SetForeColor(QWidget* w, platform::WinColorValue color) {
    QPalette pal = w->palette();
    const QColor c = platform::WinColor(color);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Active, role, c), pal.setColor(QPalette::Inactive, role, c);
    w->setPalette(pal);
}

}  // namespace

// Rows whose tip names a function key have 0 in the letter column; the others hold the letter
// shown in the tip's brackets. Neighbours lie 930 apart, but 1050 before Buttnmbzr (4770 to 5820)
// and before ButtnBack (6750 to 7800): that extra room takes the two separators of BuildToolbar.
const std::array<EditorButtonRow, kEditorButtonCount> kEditorButtons{{
    {&EditorControls::ButtnNew, "ButtnNew", "新建报告", 120, 60, 870, 870, 0, "新建报告(F2)", &DataRecord::ButtnNew_Click},
    {&EditorControls::ButtnEnable, "ButtnEnable", "修改报告", 1050, 60, 870, 870, 'E', "修改报告(E)",
     &DataRecord::ButtnEnable_Click},
    {&EditorControls::ButtnDel, "ButtnDel", "删除报告", 1980, 60, 870, 870, 'D', "删除报告(D)", &DataRecord::ButtnDel_Click},
    {&EditorControls::ButtnPrint, "ButtnPrint", "打印报告", 2910, 60, 870, 870, 'P', "打印报告(P)",
     &DataRecord::ButtnPrint_Click},
    {&EditorControls::ButtnClear, "ButtnClear", "清空数据", 3840, 60, 870, 870, 'R', "清空数据(R)",
     &DataRecord::ButtnClear_Click},
    {&EditorControls::ButtnSave, "ButtnSave", "保存报告", 4770, 60, 870, 870, 0, "保存报告(F5)", &DataRecord::ButtnSave_Click},
    {&EditorControls::Buttnmbzr, "Buttnmbzr", "载入模板", 5820, 60, 870, 870, 0, "载入模板(F8)",
     &DataRecord::Buttnmbzr_Click},
    {&EditorControls::ButtnSwmb, "ButtnSwmb", "设为模板", 6750, 60, 870, 870, 'L', "设为模板(L)",
     &DataRecord::ButtnSwmb_Click},
    {&EditorControls::ButtnBack, "ButtnBack", "退 出", 7800, 60, 870, 870, 'Q', "退 出(Q)", &DataRecord::ButtnBack_Click},
}};

namespace {

// The page tabs over the findings and the video page.
constexpr EditorButtonRow kPageTabs[] = {
    {&EditorControls::Buttninfo, "Buttninfo", "报告描述", 0, 0, 2970, 330},
    {&EditorControls::Buttnpic, "Buttnpic", "视频图像", 3045, 0, 2955, 330},
};

// The helper area's tabs, then its scroll buttons (shown by the word pane).
constexpr EditorButtonRow kHelperTabs[] = {
    {&EditorControls::btnYC, "btnYC", "采图预存区", -15, 0, 1095, 330},
    {&EditorControls::btnCK, "btnCK", "智能词库", 1143, 0, 1095, 330},
    {&EditorControls::btnFH, "btnFH", "特殊符号", 2296, 0, 1095, 330},
    {&EditorControls::btnMS, "btnMS", "常用描述", 3450, 0, 1095, 330},
    {&EditorControls::butnCKup, "butnCKup", "▲", 4710, 30, 270, 270},
    {&EditorControls::butnCKdown, "butnCKdown", "▼", 4995, 30, 270, 270},
};

}  // namespace

// Besides making the buttons, this lists them in ui_.buttons, which SetTabOrder walks to take them
// out of the focus order. A button made another way would keep its focus policy.
void DataRecord::AddPaneButtons(QWidget* parent, std::span<const EditorButtonRow> rows) {
    AddButtons(this, &ui_, parent, rows);
    for (const EditorButtonRow& row : rows) ui_.buttons << ui_.*row.member;
}

// Gives each new field its font, colours and place in ui_.fields. Fields start disabled;
// ApplyState enables them later for the state entered.
void DataRecord::AddFieldRows(QWidget* parent, std::span<const EditorFieldRow> rows) {
    AddFields(&ui_, parent, rows);
    const QFont fieldFont = FieldFont(), labelFont = LabelFont();
    for (const EditorFieldRow& row : rows) {
        // The index is the row's distance from the start of kEditorFields, so rows must be a part
        // of that very array; a copied row would give a meaningless index. The fourth row of the
        // table fills fields[3] and labels[3], whichever pane it belongs to.
        const int i = static_cast<int>(&row - kEditorFields.data());
        QWidget* field = ui_.fields[i] = FieldOf(ui_, row);
        field->setFont(fieldFont);
        SetForeColor(field, kFieldColor);
        field->setEnabled(false);
        // Not every field needs a label: a null result is stored as it is and its styling skipped.
        if (QLabel* label = ui_.labels[i] = LabelOf(field)) {
            label->setFont(labelFont);
            SetForeColor(label, row.more.required ? kRequiredLabelColor : kOptionalLabelColor);
        }
    }
}

// Order matters here. The old controls go first, then each pane is built after the box that holds
// it: BuildTitleAndPages makes Picdata2 and Picpic, the parents used by BuildHelperArea and
// BuildVideoPage. SetTabOrder needs the complete field and button lists, and ApplyGeometry needs
// every control to exist.
void DataRecord::BuildControls() {
    ui_ = EditorControls();  // nothing of the previous opening is reached while it goes
    ForgetBuilt();
    // Null at the first load, where the delete does nothing. It takes all controls of the previous
    // opening along at once, the serial port object included.
    delete body_;
    layout_ = EditorLayout();
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("DataRecordBody"));
    body_->setGeometry(rect());
    ui_.MSComm1 = Make<platform::MSComm>(body_, "MSComm1");
    // The watcher belongs to the window and outlives the body, so it must be pointed at the new
    // port at each build.
    footSwitch_->Watch(ui_.MSComm1);

    BuildToolbar();
    BuildPatientPane();
    BuildTitleAndPages();
    BuildHelperArea();
    BuildVideoPage();
    BuildPicturePane();
    BuildPrestoreStrip();
    SetTabOrder();
    // A child created after its parent was shown stays hidden until it is shown explicitly, which
    // happens when a load runs in a visible window.
    body_->show();
    ApplyGeometry();
}

void DataRecord::BuildToolbar() {
    auto* tool = ui_.Pictool = MakeBox(body_, "Pictool", QRect(0, 0, width(), qRound(layout_.toolHeight * kTwip)));
    AddPaneButtons(tool, kEditorButtons);
    // A separator before the template buttons and one before the exit.
    ui_.Linetool1 = Make<platform::LineControl>(tool, "Linetool1");
    // Both ends are taken from the button's own x, so the separator stays 5 pixels left of it if
    // the table moves the button. The buttons must therefore exist already.
    ui_.Linetool1->SetPoints(ui_.Buttnmbzr->x() - 5, 6, ui_.Buttnmbzr->x() - 5, 62);
    ui_.Linetool2 = Make<platform::LineControl>(tool, "Linetool2");
    ui_.Linetool2->SetPoints(ui_.ButtnBack->x() - 5, 6, ui_.ButtnBack->x() - 5, 62);
    ui_.Picbottom = MakeBox(body_, "Picbottom", QRect(0, 0, width(), qRound(layout_.bottomHeight * kTwip)));
}

void DataRecord::BuildPatientPane() {
    auto* pane = ui_.Picdata = MakeBox(body_, "Picdata", QRect());
    AddFieldRows(pane, kPatientFields);
    // The unit is one of the fields made just above, so its starting text can only be set after
    // AddFieldRows.
    ui_.ageUnit->SetText(QStringLiteral("岁"));
    ui_.PicdataLine = Make<platform::LineControl>(pane, "PicdataLine");
    ui_.PicdataLine->SetPoints(0, 590, 189, 590);
}

// Each tab stores its page number in opening_.ViewSytle, 0 for the findings and 1 for the video,
// and lets ShowPage do the switching. A click on the tab of the current page returns early.
void DataRecord::BuildTitleAndPages() {
    ui_.Pictitle = MakeBox(body_, "Pictitle", QRect());
    AddPaneButtons(ui_.Pictitle, kPageTabs);
    connect(ui_.Buttninfo, &QAbstractButton::clicked, this, [this] {
        if (opening_.ViewSytle == 0) return;
        opening_.ViewSytle = 0;
        ShowPage();
    });
    connect(ui_.Buttnpic, &QAbstractButton::clicked, this, [this] {
        if (opening_.ViewSytle == 1) return;
        opening_.ViewSytle = 1;
        ShowPage();
    });

    auto* page = ui_.Picdata2 = MakeBox(body_, "Picdata2", QRect());
    // Both pages start hidden; ShowPage decides which one appears.
    page->hide();
    ui_.Picpic = MakeBox(body_, "Picpic", QRect());
    ui_.Picpic->hide();

    AddFieldRows(page, kFindingsFields);
    // With the bar always present the text width stays the same, so lines do not wrap anew when
    // the text outgrows the box.
    for (platform::TextBox* box : {ui_.findings, ui_.conclusion}) box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void DataRecord::BuildHelperArea() {
    auto* holder = ui_.PicmcRect = MakeBox(ui_.Picdata2, "PicmcRect", QRect());
    AddPaneButtons(holder, kHelperTabs);
    const QFont tabFont = platform::SongTi(9);
    // The tabs in table order show the pre-store strip, the words, the quick
    // buttons and the common descriptions.
    const int panes[] = {kPrestorePane, kWordPane, kQuickButtonPane, kDescriptionPane};
    // panes must follow the order of the first four rows of kHelperTabs. The loop ends there, so
    // the two scroll buttons after them get no tab click. The pane number is copied into the
    // lambda because the array is gone when the click comes.
    for (std::size_t i = 0; i < std::size(panes); ++i) {
        platform::Qvbotton* tab = ui_.*kHelperTabs[i].member;
        tab->setFont(tabFont);
        connect(tab, &QAbstractButton::clicked, this, [this, pane = panes[i]] { SelectHelperTab(pane); });
    }
    ui_.butnCKup->hide();
    ui_.butnCKdown->hide();

    // The three helper panes (Piczymc, Picts, Picms) go into Picmc at the
    // load's step 5 (BuildHelperPanes).
    ui_.Picmc = MakeBox(holder, "Picmc", QRect());
}

void DataRecord::BuildVideoPage() {
    QWidget* page = ui_.Picpic;
    ui_.PicVideo = MakeBox(page, "PicVideo", QRect());
    ui_.PicVideo->SetBackColor(0x000000);
    ui_.QvVFW1 = Make<platform::VideoCapture>(ui_.PicVideo, "QvVFW1");
    AddPaneButtons(page, kVideoButtons);
    // After a build only BVidOn can be pressed; the other video buttons start disabled.
    for (const EditorButtonRow& row : kVideoButtons) (ui_.*row.member)->setEnabled(row.member == &EditorControls::BVidOn);
    ui_.PicRect = MakeBox(page, "PicRect", QRect());
    ui_.PicRect->SetBackColor(0xFFFFFF);
}

void DataRecord::BuildPicturePane() {
    auto* pane = ui_.RptPictureBox = MakeBox(body_, "RptPictureBox", QRect());
    // Icon buttons without captions; the name is for assistive tools.
    AddPaneButtons(pane, kReportPictureButtons);
    // The row number also selects the icon and the rectangle, so reordering kReportPictureButtons
    // means reordering both in imaging too.
    for (int i = 0; i < static_cast<int>(kReportPictureButtons.size()); ++i) {
        platform::Qvbotton* b = ui_.*kReportPictureButtons[i].member;
        b->setIcon(imaging::ReportButtonIcon(i));
        b->setIconSize(QSize(16, 16));
        b->setGeometry(imaging::ReportButtonRect(i));
        b->setEnabled(false);
    }
    // Slots count from 1, the arrays and the "Index" property from 0: slot 4 is Picload[3] with
    // Index 3. The frame is made before its box, so the box lies above it where they overlap.
    for (int j = 1; j <= 4; ++j) {
        auto* frame = ui_.ShapeSelR[j - 1] = Make<platform::ShapeFrame>(pane, "ShapeSelR");
        frame->setProperty("Index", j - 1);
        frame->SetBorderColor(0x0000FF);
        frame->SetBorderWidth(2);
        frame->setGeometry(imaging::ReportFrameRect(j));
        frame->hide();
        auto* box = ui_.Picload[j - 1] = MakeBox(pane, "Picload", imaging::ReportPictureRect(j));
        box->setProperty("Index", j - 1);
        box->SetSunkenEdge(true);
    }
    ui_.RptPictureBoxLine = Make<platform::LineControl>(pane, "RptPictureBoxLine");
    ui_.RptPictureBoxLine->SetPoints(0, 584, 193, 584);
}

void DataRecord::BuildPrestoreStrip() {
    auto* strip = ui_.Picyc = MakeBox(body_, "Picyc", QRect());
    auto* thumbs = ui_.Picyc2 = MakeBox(strip, "Picyc2", QRect());
    thumbs->SetBackColor(0x808080);
    // The same numbering as the report slots: slot 18 is Pictmp[17] with Index 17. Frames stay
    // hidden until a slot is selected.
    for (int k = 1; k <= 18; ++k) {
        auto* frame = ui_.ShapeSel[k - 1] = Make<platform::ShapeFrame>(thumbs, "ShapeSel");
        frame->setProperty("Index", k - 1);
        frame->SetBorderColor(0x0000FF);
        frame->SetBorderWidth(2);
        frame->setGeometry(imaging::PrestoreFrameRect(k));
        frame->hide();
        auto* box = ui_.Pictmp[k - 1] = MakeBox(thumbs, "Pictmp", imaging::PrestoreThumbRect(k));
        box->setProperty("Index", k - 1);
        box->SetBackColor(0x808080);
        box->SetSunkenEdge(true);
    }
    auto* column = ui_.Picyc3 = MakeBox(strip, "Picyc3", QRect());
    AddPaneButtons(column, kPrestoreButtons);
    for (int i = 0; i < static_cast<int>(kPrestoreButtons.size()); ++i) {
        platform::Qvbotton* b = ui_.*kPrestoreButtons[i].member;
        b->setGeometry(imaging::PrestoreButtonRect(i));
        b->setEnabled(false);  // the capture follows the video, the others a selection
    }
    connect(ui_.BVidCapture, &QAbstractButton::clicked, this, &DataRecord::BVidCapture_Click);
}

// Must run after all panes are built. The loop uses each entry of ui_.fields without a null check,
// so every row of kEditorFields has to be in a table given to AddFieldRows.
void DataRecord::SetTabOrder() {
    for (QWidget* w : ui_.fields) w->setFocusPolicy(Qt::StrongFocus);
    ApplyTabOrder();  // the fields' table is in tab order
    // The buttons take no focus from the fields' Tab order.
    for (platform::Qvbotton* b : ui_.buttons) b->setFocusPolicy(Qt::NoFocus);
}

}  // namespace editor
