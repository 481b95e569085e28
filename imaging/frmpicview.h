#pragma once
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

#include "core/window/windowdesc.h"

class QLabel;
namespace platform { class PictureBox; }

namespace imaging {

class PictureSlots;

// Where the picture box stands for a picture (all in twips): centred where it
// fits, else cut 120 twips from the window's sides and bottom and from the
// 720-twip tool bar. inner is the window's inner size.
QRect FitPictureRect(const QSize& inner, const QSize& picture);

// 图像浏览: one slot's picture of the report editor at its own size; steps
// through the filled slots of the same set, empties the shown slot and, for
// the pre-store, copies the shown picture into the report.
class FrmpicView : public core::DescribedWindow {
    Q_OBJECT
public:
    FrmpicView(PictureSlots& pane, QWidget* parent = nullptr);

    // Set by the opener before Load.
    QString Picqy;     // "yc" the eighteen pre-store slots, "bg" the four report slots
    short PicId = 0;   // index from 0 of the slot shown
    bool Bedit = false;  // the editor is editable

    // The window's load: colours, the set's caption, the slot's picture.
    void Load();
    // Whether the box holds a picture.
    bool HasPicture() const;

    void Bup_Click();
    void Bdown_Click();
    void Bdel_Click();
    void Badd_Click();

private:
    bool Prestore() const { return Picqy == QStringLiteral("yc"); }
    int SlotCount() const;
    QString SlotPath(int index) const;     // "" when slot index + 1 is empty
    QString PictureFile(int index) const;  // the file the box shows for it
    void ShowSlot(int index);
    void FitPicture();

    QPointer<PictureSlots> slots_;
    platform::PictureBox* Pictool = nullptr;
    platform::Qvbotton* Bup = nullptr;
    platform::Qvbotton* Bdown = nullptr;
    platform::Qvbotton* Bdel = nullptr;
    platform::Qvbotton* Badd = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Picbox = nullptr;
};

// Shows the browser modally over the editor on slot picId (from 0) of the set.
void OpenFrmpicView(QWidget* opener, PictureSlots& pane, const QString& picqy, short picId, bool bedit);

}  // namespace imaging
