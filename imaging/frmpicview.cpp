/*
 * Shows the picture of one slot and lets the user step to another filled slot, empty the slot or
 * copy a pre-store picture into the report. Picqy, PicId and Bedit must be set before Load, which
 * picks the caption and the first picture by them. PicId counts from 0 and the slots object from
 * 1, so calls made with it add 1. A slot whose file cannot be loaded counts as having no picture
 * for deleting and adding, yet stepping still stops at it.
 */
#include "imaging/frmpicview.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "core/skin/skinpalette.h"
#include "imaging/pictureslots.h"
#include "platform/messagebox.h"
#include "platform/picturebox.h"
#include "platform/qvbotton.h"
#include "platform/twips.h"

namespace imaging {

namespace {

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::TwipsToPixels;

constexpr int kToolHeight = 720;  // twips
const core::WindowDesc kWindow{"FrmpicView", "图像浏览", 15270, 11040};

QRect Twips(int left, int top, int width, int height) {
    return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

// Up and down arrows for the two stepping buttons.
QIcon ArrowIcon(bool up) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x40, 0x80));
    const QPolygonF shape = up ? QPolygonF{QPointF(8, 3), QPointF(14, 11), QPointF(2, 11)}
                               : QPolygonF{QPointF(2, 5), QPointF(14, 5), QPointF(8, 13)};
    p.drawPolygon(shape);
    // Painting has to end before the pixmap is handed to the icon.
    p.end();
    return QIcon(pixmap);
}

void Inform(QWidget* over, const QString& title, const QString& text) {
    platform::ShowMessage(MsgIcon::Information, title, text, MsgButtons::Ok, over);
}

}  // namespace

// Width and height are fitted independently. In a window 15270 wide, a picture 6000 wide gets left
// (15270 - 6000) / 2 = 4635; one 16000 wide gets left 120 and width 15030.
QRect FitPictureRect(const QSize& inner, const QSize& picture) {
    const int W = inner.width(), H = inner.height(), w = picture.width(), h = picture.height();
    QRect box;
    if (W - 240 > w) box.setRect((W - w) / 2, 0, w, 0);
    else box.setRect(120, 0, W - 240, 0);
    // 960 is the tool bar's 720 plus 120 above and 120 below the box. With H = 11040 and h = 4800
    // the top is (11040 - 720 - 4800) / 2 + 720 = 3480.
    if (H - 960 > h) {
        // setTop moves only the upper edge and so changes the height, which therefore has to be
        // set after it.
        box.setTop((H - kToolHeight - h) / 2 + kToolHeight);
        box.setHeight(h);
    } else {
        box.setTop(840);
        box.setHeight(H - 960);
    }
    return box;
}

// The pane is held through a QPointer, which turns null if the pane is destroyed first; the
// methods test it before use. No picture is loaded here, that is left to Load.
FrmpicView::FrmpicView(PictureSlots& pane, QWidget* parent) : DescribedWindow(kWindow, parent), slots_(&pane) {
    Pictool = new platform::PictureBox(this);
    Pictool->setObjectName(QStringLiteral("Pictool"));
    Pictool->setGeometry(0, 0, width(), TwipsToPixels(kToolHeight));
    AddButtons<FrmpicView>(this, Pictool,
                           {
                               {&FrmpicView::Bup, "Bup", "", 120, 180, 375, 375, 0, nullptr, &FrmpicView::Bup_Click},
                               {&FrmpicView::Bdown, "Bdown", "", 510, 180, 375, 375, 0, nullptr,
                                &FrmpicView::Bdown_Click},
                               {&FrmpicView::Bdel, "Bdel", "删除图像", 1440, 180, 1215, 375, 0, nullptr,
                                &FrmpicView::Bdel_Click},
                               {&FrmpicView::Badd, "Badd", "加入报告", 2760, 180, 1215, 375, 0, nullptr,
                                &FrmpicView::Badd_Click},
                           });
    Bup->setIcon(ArrowIcon(true));
    Bdown->setIcon(ArrowIcon(false));
    // Icon buttons without captions; the names are for assistive tools.
    Bup->setAccessibleName(QStringLiteral("上一张"));
    Bdown->setAccessibleName(QStringLiteral("下一张"));
    for (platform::Qvbotton* b : {Bup, Bdown}) b->setIconSize(QSize(16, 16));
    Label1 = new QLabel(Pictool);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(Twips(14280, 300, 975, 255));

    // The picture at its own size from the top left, cut at the box's edges.
    Picbox = new QLabel(this);
    Picbox->setObjectName(QStringLiteral("Picbox"));
    Picbox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Picbox->setScaledContents(false);
    ApplyTabOrder();
    CentreOnScreen();
}

void FrmpicView::Load() {
    // 1. Colours.
    core::SetBackColor(this, core::Skin().FormBackColor);
    Pictool->SetBackColor(core::Skin().ToolbarBackColor);
    core::DrawToolbarLine(Pictool);
    for (platform::Qvbotton* b : {Bup, Bdown, Badd, Bdel}) core::DialogButtonStyle(b);
    // 2. The set and its picture.
    if (Prestore()) {
        Label1->setText(QStringLiteral("预存图像"));
    } else {
        // Badd_Click does not test which set is shown; it relies on the button being hidden for
        // the report slots.
        Badd->hide();
        Label1->setText(QStringLiteral("报告图像"));
    }
    ShowSlot(PicId);
}

bool FrmpicView::HasPicture() const { return !Picbox->pixmap().isNull(); }

int FrmpicView::SlotCount() const { return Prestore() ? kPrestoreSlotCount : kReportSlotCount; }

QString FrmpicView::SlotPath(int index) const {
    // An index outside the set and a vanished pane both read as an empty slot, so ShowSlot copes
    // with any PicId.
    if (!slots_ || index < 0 || index >= SlotCount()) return QString();
    return Prestore() ? slots_->PrestoreSlot(index + 1) : slots_->ReportImageSlot(index + 1);
}

QString FrmpicView::PictureFile(int index) const {
    const QString path = SlotPath(index);
    if (path.isEmpty()) return QString();
    // A pre-store slot holds its path without the extension, a report slot the whole file name.
    return Prestore() ? path + QStringLiteral(".jpg") : path;
}

// A file that is missing or cannot be read shows as no picture.
void FrmpicView::ShowSlot(int index) {
    const QString file = PictureFile(index);
    const QPixmap picture = file.isEmpty() ? QPixmap() : QPixmap(file);
    // Clearing removes the previous picture and makes HasPicture false, which the delete and add
    // buttons depend on.
    if (picture.isNull()) Picbox->clear();
    else Picbox->setPixmap(picture);
    // Comes last because FitPicture reads the size from the pixmap now in the box.
    FitPicture();
}

void FrmpicView::FitPicture() {
    const QSize inner(width() * platform::kTwipsPerPixel, height() * platform::kTwipsPerPixel);
    // Without a picture the size is 0 by 0, so the box shrinks to nothing.
    const QSize picture = HasPicture() ? Picbox->pixmap().size() * platform::kTwipsPerPixel : QSize(0, 0);
    const QRect box = FitPictureRect(inner, picture);
    Picbox->setGeometry(TwipsToPixels(box.left()), TwipsToPixels(box.top()), TwipsToPixels(box.width()),
                        TwipsToPixels(box.height()));
}

void FrmpicView::Bup_Click() {
    // Looks for the nearest filled slot below: with slots 0 and 3 filled, a click at 3 goes to 0.
    // If there is none, picture and PicId stay; it does not wrap round.
    for (int i = PicId - 1; i >= 0; --i) {
        if (SlotPath(i).isEmpty()) continue;
        PicId = static_cast<short>(i);
        ShowSlot(i);
        return;
    }
}

void FrmpicView::Bdown_Click() {
    // PicId still names a slot that Bdel_Click has emptied, so stepping goes on from that
    // position.
    for (int i = PicId + 1; i < SlotCount(); ++i) {
        if (SlotPath(i).isEmpty()) continue;
        PicId = static_cast<short>(i);
        ShowSlot(i);
        return;
    }
}

void FrmpicView::Bdel_Click() {
    if (!HasPicture()) return Inform(this, platform::kCancelledTitle, QStringLiteral("当前没有图像载入！"));
    // Only the report's pictures need the editor to be editable; pre-store slots can be emptied
    // without it.
    if (!Prestore() && !Bedit)
        return Inform(this, platform::kCancelledTitle, QStringLiteral("请在编辑状态下对报告图片进行删除"));
    if (platform::ShowMessage(MsgIcon::Information, platform::kNoticeTitle, QStringLiteral("请确认是否删除当前报告图片"),
                              MsgButtons::OkCancel, this) != MsgAnswer::Ok)
        return;
    // Tested after the question, since the pane may have gone while the message box was open.
    if (!slots_) return;
    if (Prestore()) slots_->ClearPrestoreSlot(PicId + 1);
    else slots_->ClearReportPicture(PicId + 1);
    // The window stays on the emptied slot; a second click finds no picture and only says so.
    Picbox->clear();
}

void FrmpicView::Badd_Click() {
    if (!HasPicture()) return Inform(this, platform::kCancelledTitle, QStringLiteral("当前没有图像载入！"));
    if (!Bedit) return Inform(this, platform::kCancelledTitle, QStringLiteral("请在编辑状态下对报告图片进行添加"));
    if (!slots_) return;
    const int j = slots_->FirstEmptyReportSlot();
    // Slot numbers start at 1, so 0 can stand for a full report.
    if (j == 0) return Inform(this, platform::kNoticeTitle, QStringLiteral("报告区图片已满，操作取消"));
    const QString source = PrestoreJpegFile(PicId + 1);
    const QString target = ReportSlotFile(j);
    // The slot is set only after a successful copy. If either step fails, slot j is cleared again;
    // it was empty before, so no earlier picture is lost.
    if (!CopyReplacing(source, target) || !slots_->SetReportPicture(j, target)) {
        slots_->ClearReportPicture(j);
        platform::ShowMessage(MsgIcon::Error, platform::kErrorTitle, QStringLiteral("图像文件复制失败：") + source,
                              MsgButtons::Ok, this);
        return;
    }
    Inform(this, platform::kNoticeTitle, QStringLiteral("添加到报告完成"));
}

void OpenFrmpicView(QWidget* opener, PictureSlots& pane, const QString& picqy, short picId, bool bedit) {
    // std::tie passes the pane on by reference; as a QObject it cannot be copied.
    core::RunModal<FrmpicView>(
        opener, std::tie(pane),
        [&](FrmpicView& window) { window.Picqy = picqy, window.PicId = picId, window.Bedit = bedit; },
        &FrmpicView::Load);
}

}  // namespace imaging
