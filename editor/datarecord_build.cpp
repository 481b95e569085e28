// The report editor's controls as designed; built afresh at every load.
#include <QLabel>
#include <QLineEdit>
#include <type_traits>
#include <variant>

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

constexpr float kTwip = 1.0f / platform::kTwipsPerPixel;

QRect PixelRect(float left, float top, float width, float height) {
    return QRect(qRound(left), qRound(top), qRound(width), qRound(height));
}

template <class T>
T* Make(QWidget* parent, const QString& name) {
    T* w = new T(parent);
    w->setObjectName(name);
    return w;
}

platform::PictureBox* MakeBox(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* box = Make<platform::PictureBox>(parent, name);
    box->setGeometry(geometry);
    return box;
}

// The field control of a row, of its member's type, received by that member.
QWidget* MakeField(EditorControls& ui, const EditorFieldSpec& f, QWidget* parent) {
    return std::visit(
        [&](auto member) -> QWidget* {
            using Control = std::remove_pointer_t<std::remove_reference_t<decltype(ui.*member)>>;
            return ui.*member = Make<Control>(parent, QString::fromLatin1(f.control));
        },
        f.member);
}

QFont FieldFont() { return platform::SongTi(10.5, true); }

QFont LabelFont() { return platform::SongTi(10.5); }

void SetForeColor(QWidget* w, platform::WinColorValue color) {
    QPalette pal = w->palette();
    const QColor c = platform::WinColor(color);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        pal.setColor(QPalette::Active, role, c), pal.setColor(QPalette::Inactive, role, c);
    w->setPalette(pal);
}

}  // namespace

platform::Qvbotton* DataRecord::MakeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = Make<platform::Qvbotton>(parent, QString::fromLatin1(name));
    b->SetCaption(caption);
    ui_.buttons << b;
    return b;
}

void DataRecord::BuildControls() {
    ui_ = EditorControls();  // nothing of the previous opening is reached while it goes
    delete body_;
    layout_ = EditorLayout();
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("DataRecordBody"));
    body_->setGeometry(rect());
    ui_.MSComm1 = Make<platform::MSComm>(body_, "MSComm1");
    connect(ui_.MSComm1, &platform::MSComm::OnComm, this, &DataRecord::MSComm1_OnComm);

    BuildToolbar();
    BuildPatientPane();
    BuildTitleAndPages();
    BuildHelperArea();
    BuildVideoPage();
    BuildPicturePane();
    BuildPrestoreStrip();
    SetTabOrder();
    body_->show();
    ApplyGeometry();
}

void DataRecord::BuildToolbar() {
    auto* tool = ui_.Pictool = MakeBox(body_, "Pictool", QRect(0, 0, width(), qRound(layout_.toolHeight * kTwip)));
    for (const EditorButtonRow& button : kEditorButtons) {
        const QRect r(platform::TwipsToPixels(button.left), platform::TwipsToPixels(button.top),
                      platform::TwipsToPixels(button.width), platform::TwipsToPixels(button.height));
        // A separator before the template buttons and one before the exit.
        if (button.member == &EditorControls::Buttnmbzr || button.member == &EditorControls::ButtnBack) {
            const bool first = button.member == &EditorControls::Buttnmbzr;
            auto* line = Make<platform::LineControl>(tool, first ? "Linetool1" : "Linetool2");
            (first ? ui_.Linetool1 : ui_.Linetool2) = line;
            line->SetPoints(r.left() - 5, 6, r.left() - 5, 62);
        }
        auto* b = ui_.*button.member = MakeButton(tool, button.name, QString::fromUtf8(button.caption));
        if (button.accel) b->SetAccelerator(QChar(button.accel));
        b->setToolTip(QString::fromUtf8(button.toolTip));
        b->setGeometry(r);
    }
    ui_.Picbottom = MakeBox(body_, "Picbottom", QRect(0, 0, width(), qRound(layout_.bottomHeight * kTwip)));
}

void DataRecord::BuildPatientPane() {
    auto* pane = ui_.Picdata = MakeBox(body_, "Picdata", QRect());
    const QFont fieldFont = FieldFont(), labelFont = LabelFont();
    int row = 0;
    for (int i = 0; i < kEditorFieldCount; ++i) {
        const EditorFieldSpec& f = kEditorFields[i];
        if (!f.onPatientPane) continue;
        const int y = 30 + row * 31;
        QWidget* field = ui_.fields[i] = MakeField(ui_, f, pane);
        const bool unit = field == ui_.ageUnit;
        field->setFont(fieldFont);
        SetForeColor(field, kFieldColor);
        field->setEnabled(false);
        if (unit) {
            field->setGeometry(132, y, 46, 22);
            ui_.ageUnit->SetText(QStringLiteral("岁"));
        } else if (field == ui_.age) {
            field->setGeometry(74, y, 56, 22);
        } else {
            field->setGeometry(74, y, 104, 22);
        }
        if (!unit) {
            auto* label = ui_.labels[i] = Make<QLabel>(pane, QString::fromLatin1(f.label));
            label->setText(QString::fromUtf8(f.caption));
            label->setFont(labelFont);
            SetForeColor(label, f.required ? kRequiredLabelColor : kOptionalLabelColor);
            label->setGeometry(4, y + 2, 70, 18);
            label->setBuddy(field);
        }
        if (field != ui_.age) ++row;
    }
    ui_.PicdataLine = Make<platform::LineControl>(pane, "PicdataLine");
    ui_.PicdataLine->SetPoints(0, 590, 189, 590);
}

void DataRecord::BuildTitleAndPages() {
    auto* title = ui_.Pictitle = MakeBox(body_, "Pictitle", QRect());
    auto* info = ui_.Buttninfo = MakeButton(title, "Buttninfo", QStringLiteral("报告描述"));
    info->setGeometry(0, 0, 198, 22);
    auto* pic = ui_.Buttnpic = MakeButton(title, "Buttnpic", QStringLiteral("视频图像"));
    pic->setGeometry(203, 0, 197, 22);
    connect(info, &QAbstractButton::clicked, this, [this] {
        if (opening_.ViewSytle == 0) return;
        opening_.ViewSytle = 0;
        ShowPage();
    });
    connect(pic, &QAbstractButton::clicked, this, [this] {
        if (opening_.ViewSytle == 1) return;
        opening_.ViewSytle = 1;
        ShowPage();
    });

    auto* page = ui_.Picdata2 = MakeBox(body_, "Picdata2", QRect());
    page->hide();
    ui_.Picpic = MakeBox(body_, "Picpic", QRect());
    ui_.Picpic->hide();

    const QFont fieldFont = FieldFont(), labelFont = LabelFont();
    for (int i = 0; i < kEditorFieldCount; ++i) {
        const EditorFieldSpec& f = kEditorFields[i];
        if (f.onPatientPane) continue;
        QWidget* field = ui_.fields[i] = MakeField(ui_, f, page);
        if (auto* t = qobject_cast<platform::TextBox*>(field)) t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        field->setFont(fieldFont);
        SetForeColor(field, kFieldColor);
        field->setEnabled(false);
        auto* label = ui_.labels[i] = Make<QLabel>(page, QString::fromLatin1(f.label));
        label->setText(QString::fromUtf8(f.caption));
        label->setFont(labelFont);
        SetForeColor(label, f.required ? kRequiredLabelColor : kOptionalLabelColor);
        label->setBuddy(field);
        if (field == ui_.bodyPart) {
            field->setGeometry(80, 14, 206, 22);
            label->setGeometry(8, 16, 70, 18);
        } else if (field == ui_.clinicalDiagnosis) {
            label->setGeometry(302, 16, 72, 18);
        } else if (field == ui_.findings) {
            label->setGeometry(8, 43, 70, 18);
        }
        // Text14, Text15, Text16 and Label17 follow the layout.
    }
}

void DataRecord::BuildHelperArea() {
    auto* holder = ui_.PicmcRect = MakeBox(ui_.Picdata2, "PicmcRect", QRect());
    const QFont tabFont = platform::SongTi(9);
    struct Tab { platform::Qvbotton* EditorControls::*member; const char* name; const char* caption; float left; };
    const Tab tabs[] = {{&EditorControls::btnYC, "btnYC", "采图预存区", -10},
                        {&EditorControls::btnCK, "btnCK", "智能词库", 1143},
                        {&EditorControls::btnFH, "btnFH", "特殊符号", 2296},
                        {&EditorControls::btnMS, "btnMS", "常用描述", 3450}};
    const int panes[] = {3, 0, 1, 2};
    for (int i = 0; i < 4; ++i) {
        auto* b = ui_.*tabs[i].member = MakeButton(holder, tabs[i].name, QString::fromUtf8(tabs[i].caption));
        b->setFont(tabFont);
        b->setGeometry(PixelRect(tabs[i].left * kTwip, 0, 1095 * kTwip, 330 * kTwip));
        const int pane = panes[i];
        connect(b, &QAbstractButton::clicked, this, [this, pane] { SelectHelperTab(pane); });
    }
    auto* up = ui_.butnCKup = MakeButton(holder, "butnCKup", QStringLiteral("▲"));
    up->setGeometry(PixelRect(4710 * kTwip, 30 * kTwip, 270 * kTwip, 270 * kTwip));
    up->hide();
    auto* down = ui_.butnCKdown = MakeButton(holder, "butnCKdown", QStringLiteral("▼"));
    down->setGeometry(PixelRect(4995 * kTwip, 30 * kTwip, 270 * kTwip, 270 * kTwip));
    down->hide();

    // The three helper panes (Piczymc, Picts, Picms) go into Picmc at the
    // load's step 5 (BuildHelperPanes).
    ui_.Picmc = MakeBox(holder, "Picmc", QRect());
}

void DataRecord::BuildVideoPage() {
    QWidget* page = ui_.Picpic;
    ui_.PicVideo = MakeBox(page, "PicVideo", QRect());
    ui_.PicVideo->SetBackColor(0x000000);
    ui_.QvVFW1 = Make<platform::VideoCapture>(ui_.PicVideo, "QvVFW1");
    for (int i = 0; i < kVideoButtonCount; ++i) {
        const EditorPaneButtonSpec& button = kVideoButtons[i];
        auto* b = ui_.*button.member = MakeButton(page, button.control, QString::fromUtf8(button.text));
        b->setEnabled(i == 0);  // all but BVidOn off
    }
    ui_.PicRect = MakeBox(page, "PicRect", QRect());
    ui_.PicRect->SetBackColor(0xFFFFFF);
}

void DataRecord::BuildPicturePane() {
    auto* pane = ui_.RptPictureBox = MakeBox(body_, "RptPictureBox", QRect());
    // Icon buttons without captions; the name is for assistive tools.
    for (int i = 0; i < static_cast<int>(kReportPictureButtons.size()); ++i) {
        const EditorPaneButtonSpec& button = kReportPictureButtons[i];
        auto* b = ui_.*button.member = MakeButton(pane, button.control, QString());
        b->setIcon(imaging::ReportButtonIcon(i));
        b->setIconSize(QSize(16, 16));
        b->setAccessibleName(QString::fromUtf8(button.text));
        b->setGeometry(imaging::ReportButtonRect(i));
        b->setEnabled(false);
    }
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
    for (int i = 0; i < static_cast<int>(kPrestoreButtons.size()); ++i) {
        const EditorPaneButtonSpec& button = kPrestoreButtons[i];
        auto* b = ui_.*button.member = MakeButton(column, button.control, QString::fromUtf8(button.text));
        b->setGeometry(imaging::PrestoreButtonRect(i));
        b->setEnabled(false);  // the capture follows the video, the others a selection
    }
    connect(ui_.BVidCapture, &QAbstractButton::clicked, this, &DataRecord::BVidCapture_Click);
}

void DataRecord::SetTabOrder() {
    QWidget* previous = nullptr;
    for (QWidget* w : ui_.fields) {  // the table is in tab order
        w->setFocusPolicy(Qt::StrongFocus);
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
    // The buttons take no focus from the fields' Tab order.
    for (platform::Qvbotton* b : ui_.buttons) b->setFocusPolicy(Qt::NoFocus);
}

}  // namespace editor
