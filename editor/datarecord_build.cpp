// The report editor's controls as designed; built afresh at every load.
#include <QLabel>
#include <QLineEdit>

#include "editor/datarecord.h"
#include "editor/editorfields.h"
#include "imaging/slotlayout.h"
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

QFont FieldFont() {
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(10.5);
    f.setBold(true);
    return f;
}

QFont LabelFont() {
    QFont f(QStringLiteral("宋体"));
    f.setPointSizeF(10.5);
    return f;
}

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
    return b;
}

void DataRecord::BuildControls() {
    delete body_;
    layout_ = EditorLayout();
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("DataRecordBody"));
    body_->setGeometry(rect());
    comm_ = new platform::MSComm(body_);
    comm_->setObjectName(QStringLiteral("MSComm1"));
    connect(comm_, &platform::MSComm::OnComm, this, &DataRecord::MSComm1_OnComm);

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
    auto* tool = MakeBox(body_, "Pictool", QRect(0, 0, width(), qRound(layout_.toolHeight * kTwip)));
    int x = 8;
    for (const EditorButtonSpec& button : kEditorButtons) {
        const QString name = QString::fromLatin1(button.control);
        if (name == "Buttnmbzr" || name == "ButtnBack") {
            auto* line = Make<platform::LineControl>(tool, name == "Buttnmbzr" ? "Linetool1" : "Linetool2");
            line->SetPoints(x + 3, 6, x + 3, 62);
            x += 8;
        }
        auto* b = MakeButton(tool, button.control, QString::fromUtf8(button.caption));
        if (button.accelerator) b->SetAccelerator(QChar(button.accelerator));
        b->setToolTip(QString::fromUtf8(button.tip));
        b->setGeometry(x, 4, 58, 58);
        x += 62;
    }
    auto* bottom = MakeBox(body_, "Picbottom", QRect(0, 0, width(), qRound(layout_.bottomHeight * kTwip)));
    Q_UNUSED(bottom);
}

void DataRecord::BuildPatientPane() {
    auto* pane = MakeBox(body_, "Picdata", QRect());
    const QFont fieldFont = FieldFont(), labelFont = LabelFont();
    int row = 0;
    for (const EditorFieldSpec& f : kEditorFields) {
        if (!f.onPatientPane) continue;
        const QString control = QString::fromLatin1(f.control);
        const bool unit = control == "ComboAge";
        const int y = 30 + row * 31;
        QWidget* field = nullptr;
        if (f.kind == FieldKind::ComboBox) {
            auto* c = Make<platform::ComboBox>(pane, control);
            field = c;
        } else {
            field = Make<QLineEdit>(pane, control);
        }
        field->setFont(fieldFont);
        SetForeColor(field, kFieldColor);
        field->setEnabled(false);
        if (unit) {
            field->setGeometry(132, y, 46, 22);
            static_cast<platform::ComboBox*>(field)->SetText(QStringLiteral("岁"));
        } else if (control == "Text4") {
            field->setGeometry(74, y, 56, 22);
        } else {
            field->setGeometry(74, y, 104, 22);
        }
        if (!unit) {
            auto* label = Make<QLabel>(pane, QString::fromLatin1(f.label));
            label->setText(QString::fromUtf8(f.caption));
            label->setFont(labelFont);
            SetForeColor(label, f.required ? kRequiredLabelColor : kOptionalLabelColor);
            label->setGeometry(4, y + 2, 70, 18);
            label->setBuddy(field);
        }
        if (control != "Text4") ++row;
    }
    auto* line = Make<platform::LineControl>(pane, "PicdataLine");
    line->SetPoints(0, 590, 189, 590);
}

void DataRecord::BuildTitleAndPages() {
    auto* title = MakeBox(body_, "Pictitle", QRect());
    auto* info = MakeButton(title, "Buttninfo", QStringLiteral("报告描述"));
    info->setGeometry(0, 0, 198, 22);
    auto* pic = MakeButton(title, "Buttnpic", QStringLiteral("视频图像"));
    pic->setGeometry(203, 0, 197, 22);
    connect(info, &QAbstractButton::clicked, this, [this] {
        if (ViewSytle == 0) return;
        ViewSytle = 0;
        ShowPage();
    });
    connect(pic, &QAbstractButton::clicked, this, [this] {
        if (ViewSytle == 1) return;
        ViewSytle = 1;
        ShowPage();
    });

    auto* page = MakeBox(body_, "Picdata2", QRect());
    page->hide();
    auto* video = MakeBox(body_, "Picpic", QRect());
    video->hide();

    const QFont fieldFont = FieldFont(), labelFont = LabelFont();
    for (const EditorFieldSpec& f : kEditorFields) {
        if (f.onPatientPane) continue;
        const QString control = QString::fromLatin1(f.control);
        QWidget* field = nullptr;
        if (f.kind == FieldKind::MultiLine) {
            auto* t = Make<platform::TextBox>(page, control);
            t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            field = t;
        } else {
            field = Make<platform::ComboBox>(page, control);
        }
        field->setFont(fieldFont);
        SetForeColor(field, kFieldColor);
        field->setEnabled(false);
        auto* label = Make<QLabel>(page, QString::fromLatin1(f.label));
        label->setText(QString::fromUtf8(f.caption));
        label->setFont(labelFont);
        SetForeColor(label, f.required ? kRequiredLabelColor : kOptionalLabelColor);
        label->setBuddy(field);
        if (control == "Combopart") {
            field->setGeometry(80, 14, 206, 22);
            label->setGeometry(8, 16, 70, 18);
        } else if (control == "Text14") {
            label->setGeometry(302, 16, 72, 18);
        } else if (control == "Text15") {
            label->setGeometry(8, 43, 70, 18);
        }
        // Text14, Text15, Text16 and Label17 follow the layout.
    }
}

void DataRecord::BuildHelperArea() {
    auto* page = body_->findChild<QWidget*>("Picdata2");
    auto* holder = MakeBox(page, "PicmcRect", QRect());
    const QFont tabFont = [] {
        QFont f(QStringLiteral("宋体"));
        f.setPointSize(9);
        return f;
    }();
    struct Tab { const char* name; const char* caption; float left; };
    const Tab tabs[] = {{"btnYC", "采图预存区", -10}, {"btnCK", "智能词库", 1143},
                        {"btnFH", "特殊符号", 2296}, {"btnMS", "常用描述", 3450}};
    const int panes[] = {3, 0, 1, 2};
    for (int i = 0; i < 4; ++i) {
        auto* b = MakeButton(holder, tabs[i].name, QString::fromUtf8(tabs[i].caption));
        b->setFont(tabFont);
        b->setGeometry(PixelRect(tabs[i].left * kTwip, 0, 1095 * kTwip, 330 * kTwip));
        const int pane = panes[i];
        connect(b, &QAbstractButton::clicked, this, [this, pane] { SelectHelperTab(pane); });
    }
    auto* up = MakeButton(holder, "butnCKup", QStringLiteral("▲"));
    up->setGeometry(PixelRect(4710 * kTwip, 30 * kTwip, 270 * kTwip, 270 * kTwip));
    up->hide();
    auto* down = MakeButton(holder, "butnCKdown", QStringLiteral("▼"));
    down->setGeometry(PixelRect(4995 * kTwip, 30 * kTwip, 270 * kTwip, 270 * kTwip));
    down->hide();

    auto* body = MakeBox(holder, "Picmc", QRect());
    // The three helper panes go into Picmc. With a buildPanes hook the helper
    // panes create them (named Piczymc, Picts, Picms) at the load's step 5;
    // without one, empty panes of the design stand here.
    if (HelperHooks().buildPanes) return;
    auto* words = MakeBox(body, "Piczymc", QRect(0, 0, 625, 1));  // collapsed
    words->SetBackColor(0xE0E0E0);
    auto* quick = MakeBox(body, "Picts", QRect());
    quick->SetBackColor(platform::kSysWindow);
    quick->hide();
    auto* phrases = MakeBox(body, "Picms", QRect());
    phrases->hide();
}

void DataRecord::BuildVideoPage() {
    auto* page = body_->findChild<QWidget*>("Picpic");
    auto* video = MakeBox(page, "PicVideo", QRect());
    video->SetBackColor(0x000000);
    Make<platform::VideoCapture>(video, "QvVFW1");
    const char* names[kVideoButtonCount] = {"BVidOn", "BVidForm", "BVidSet", "Bcodec", "BVidavi"};
    const char* captions[kVideoButtonCount] = {"开启视频", "视频格式", "设 置", "视频压缩", "开始录像"};
    for (int i = 0; i < kVideoButtonCount; ++i)
        MakeButton(page, names[i], QString::fromUtf8(captions[i]))->setEnabled(i == 0);  // all but BVidOn off
    auto* band = MakeBox(page, "PicRect", QRect());
    band->SetBackColor(0xFFFFFF);
}

void DataRecord::BuildPicturePane() {
    auto* pane = MakeBox(body_, "RptPictureBox", QRect());
    // Icon buttons without captions; the name is for assistive tools.
    const char* names[3] = {"Bpicback", "Bpicview2", "ButtonDelPicR"};
    const char* spoken[3] = {"移回预存区", "查看图像", "删除报告图像"};
    for (int i = 0; i < 3; ++i) {
        auto* b = MakeButton(pane, names[i], QString());
        b->setIcon(imaging::ReportButtonIcon(i));
        b->setIconSize(QSize(16, 16));
        b->setAccessibleName(QString::fromUtf8(spoken[i]));
        b->setGeometry(imaging::ReportButtonRect(i));
        b->setEnabled(false);
    }
    for (int j = 1; j <= 4; ++j) {
        auto* frame = Make<platform::ShapeFrame>(pane, "ShapeSelR");
        frame->setProperty("Index", j - 1);
        frame->SetBorderColor(0x0000FF);
        frame->SetBorderWidth(2);
        frame->setGeometry(imaging::ReportFrameRect(j));
        frame->hide();
        auto* box = MakeBox(pane, "Picload", imaging::ReportPictureRect(j));
        box->setProperty("Index", j - 1);
        box->SetSunkenEdge(true);
    }
    auto* line = Make<platform::LineControl>(pane, "RptPictureBoxLine");
    line->SetPoints(0, 584, 193, 584);
}

void DataRecord::BuildPrestoreStrip() {
    auto* strip = MakeBox(body_, "Picyc", QRect());
    auto* thumbs = MakeBox(strip, "Picyc2", QRect());
    thumbs->SetBackColor(0x808080);
    for (int k = 1; k <= 18; ++k) {
        auto* frame = Make<platform::ShapeFrame>(thumbs, "ShapeSel");
        frame->setProperty("Index", k - 1);
        frame->SetBorderColor(0x0000FF);
        frame->SetBorderWidth(2);
        frame->setGeometry(imaging::PrestoreFrameRect(k));
        frame->hide();
        auto* box = MakeBox(thumbs, "Pictmp", imaging::PrestoreThumbRect(k));
        box->setProperty("Index", k - 1);
        box->SetBackColor(0x808080);
        box->SetSunkenEdge(true);
    }
    auto* column = MakeBox(strip, "Picyc3", QRect());
    const char* names[5] = {"BVidCapture", "ButtonAddPic", "Bpicview1", "ButtonDelPic", "ButtonConvert"};
    const char* captions[5] = {"截图(F9)", "加入报告", "查看图像", "删除图像", "转换图像"};
    for (int i = 0; i < 5; ++i) {
        auto* b = MakeButton(column, names[i], QString::fromUtf8(captions[i]));
        b->setGeometry(imaging::PrestoreButtonRect(i));
        b->setEnabled(false);  // the capture follows the video, the others a selection
    }
    connect(body_->findChild<platform::Qvbotton*>("BVidCapture"), &QAbstractButton::clicked, this,
            &DataRecord::BVidCapture_Click);
}

void DataRecord::SetTabOrder() {
    QWidget* previous = nullptr;
    for (const EditorFieldSpec& f : kEditorFields) {  // the table is in tab order
        QWidget* w = Field(QString::fromLatin1(f.control));
        w->setFocusPolicy(Qt::StrongFocus);
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
    // The buttons take no focus from the fields' Tab order.
    for (auto* b : body_->findChildren<platform::Qvbotton*>()) b->setFocusPolicy(Qt::NoFocus);
}

}  // namespace editor
