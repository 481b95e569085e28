#pragma once
#include <QDialog>
#include <QList>
#include <QString>
#include <initializer_list>

#include "platform/qvbotton.h"
#include "platform/twips.h"

class QLabel;
namespace platform { class MSHFlexGrid; }

// A window described by tables: its chrome, its buttons, its fields and its
// grid columns. Each row names the control (its objectName), where it sits in
// twips and the typed member of the window that receives it, so the window's
// code uses members and never looks controls up by name.
namespace core {

// objectName, caption and client size in twips of a window; a sizable
// window starts at that size and can be resized and maximised.
struct WindowDesc {
    const char* name;
    const char* caption;
    int width;
    int height;
    bool sizable = false;
};

// A maker button: W::*member receives it; onClick (optional) is connected to
// its click. accel is the underlined letter (0 for none).
template <class W>
struct ButtonRow {
    platform::Qvbotton* W::*member;
    const char* name;
    const char* caption;
    int left, top, width, height;
    char accel = 0;
    const char* toolTip = nullptr;
    void (W::*onClick)() = nullptr;
};

// A field: a caption label (labelName may be null for none) and its box of
// type T (QLineEdit, platform::TextBox, platform::ComboBox, QCheckBox ...).
// The label is the box's buddy. Fields are tabbed in table order.
template <class W, class T>
struct FieldRow {
    T* W::*member;
    const char* labelName;
    const char* caption;
    int labelLeft, labelTop;
    const char* boxName;
    int left, top, width, height;
};

// One column of a list grid: heading, width in twips, alignment 0-9 (left,
// centre, right x top, centre, bottom; 9 general).
struct GridColumn {
    const char* caption;
    int width;
    int alignment = 1;
};

// The base of described windows: a modal dialog of fixed size in twips with
// the description's objectName and caption. Subclasses build their controls
// in their constructor from static tables with the helpers below.
class DescribedWindow : public QDialog {
    Q_OBJECT
public:
    explicit DescribedWindow(const WindowDesc& desc, QWidget* parent = nullptr);

    // Places the window in the middle of the screen, or of its owner.
    void CentreOnScreen();
    void CentreOnOwner();

protected:
    template <class W>
    void AddButtons(W* self, QWidget* parent, std::initializer_list<ButtonRow<W>> rows) {
        for (const ButtonRow<W>& row : rows) {
            platform::Qvbotton* b = makeButton(parent, row.name, row.caption, row.left, row.top, row.width,
                                               row.height, row.accel, row.toolTip);
            if (row.member) self->*row.member = b;
            if (row.onClick) connect(b, &QAbstractButton::clicked, self, [self, f = row.onClick] { (self->*f)(); });
        }
    }

    template <class W, class T>
    void AddFields(W* self, QWidget* parent, std::initializer_list<FieldRow<W, T>> rows) {
        for (const FieldRow<W, T>& row : rows) {
            auto* box = new T(parent);
            placeField(box, parent, row.labelName, row.caption, row.labelLeft, row.labelTop, row.boxName,
                       row.left, row.top, row.width, row.height);
            if (row.member) self->*row.member = box;
        }
    }

    // Sets the grid's columns (one heading row) from the table.
    static void SetGridColumns(platform::MSHFlexGrid* grid, std::initializer_list<GridColumn> columns);

    // Tabs through the fields and buttons in the order they were added.
    void ApplyTabOrder();
    // Enter in a one-line box or a check box moves on to the next control.
    void keyPressEvent(QKeyEvent* event) override;

    // The label built for a field's box, or null.
    QLabel* LabelOf(QWidget* box) const;

private:
    platform::Qvbotton* makeButton(QWidget* parent, const char* name, const char* caption, int left, int top,
                                   int width, int height, char accel, const char* toolTip);
    void placeField(QWidget* box, QWidget* parent, const char* labelName, const char* caption, int labelLeft,
                    int labelTop, const char* boxName, int left, int top, int width, int height);

    QList<QWidget*> tabChain_;
};

}  // namespace core
