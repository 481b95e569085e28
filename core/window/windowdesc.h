#pragma once
#include <QAction>
#include <QDialog>
#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QString>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/qvbotton.h"
#include "platform/twips.h"

class QLabel;
class QMenu;
class QMenuBar;
namespace platform { class MSHFlexGrid; }
namespace core { enum class UserRight : int; }  // core/session.h

// A window described by tables: its chrome, its buttons, its fields, its
// grid columns and its menus. Each row names the control (its objectName),
// where it sits in twips and the typed member of the window that receives
// it, so the window's code uses members and never looks controls up by name.
namespace core {

// objectName, caption and client size in twips of a window; a sizable
// window starts at that size and can be resized and maximised.
// The right a control needs; UserRight{} for a control every user may use.
inline constexpr UserRight kNoRight = UserRight{};

struct WindowDesc {
    const char* name;
    const char* caption;
    int width;
    int height;
    bool sizable = false;
};

// A maker button: Holder::*member receives it (Holder is the window unless
// the window keeps the controls of one opening in a set of their own);
// onClick (optional) is connected to its click. accel is the underlined
// letter (0 for none). A button with a right is disabled by ApplyRights()
// for a user without it. An icon button without a caption has the name
// spoken to assistive tools (optional).
template <class W, class Holder = W>
struct ButtonRow {
    platform::Qvbotton* Holder::*member;
    const char* name;
    const char* caption;
    int left, top, width, height;
    char accel = 0;
    const char* toolTip = nullptr;
    void (W::*onClick)() = nullptr;
    UserRight right = kNoRight;
    const char* accessibleName = nullptr;
};

// The box type of a field table whose fields are of several kinds:
// FieldRow<W, AnyOf<QLineEdit, platform::ComboBox>> takes a member of
// either type, and each box is built of its member's type.
template <class... T>
struct AnyOf {};

namespace detail {
template <class Holder, class T>
struct FieldMemberOf {
    using type = T* Holder::*;
};
template <class Holder, class... T>
struct FieldMemberOf<Holder, AnyOf<T...>> {
    using type = std::variant<T* Holder::*...>;
};
}  // namespace detail

// The member of Holder that receives a field's box.
template <class Holder, class T>
using FieldMember = typename detail::FieldMemberOf<Holder, T>::type;

// The columns a window adds to its field rows: none unless it names them.
struct NoMoreColumns {};

// A field: a caption label (labelName may be null for none) and its box of
// type T (QLineEdit, platform::TextBox, platform::ComboBox, QCheckBox ...,
// or AnyOf several), received by Holder::*member (Holder is the window
// unless the window keeps its controls in a set of their own). The label is
// the box's buddy, of the caption's size unless labelWidth and labelHeight
// give one. Fields are tabbed in table order. More carries the columns only
// one window reads (a report position, a default, an order of filling).
template <class Holder, class T, class More = NoMoreColumns>
struct FieldRow {
    FieldMember<Holder, T> member;
    const char* labelName;
    const char* caption;
    int labelLeft, labelTop;
    const char* boxName;
    int left, top, width, height;
    int labelWidth = 0, labelHeight = 0;
    More more = {};
};

// One column of a list grid: heading, width in twips, alignment 0-9 (left,
// centre, right x top, centre, bottom; 9 general).
struct GridColumn {
    const char* caption;
    int width;
    int alignment = 1;
};

// A menu: W::*member receives it. Without a parent it goes on the menu bar,
// otherwise it is a submenu at the end of W::*parent. The menu and its
// entry in the parent both carry the name.
template <class W>
struct MenuRow {
    QMenu* W::*member;
    QMenu* W::*parent;
    const char* caption;
    const char* name;
};

// What a menu entry runs: a member of its window, or the Open function of
// another window (each window exports one from its folder), which opens it
// over this window.
template <class W>
struct EntryCommand {
    EntryCommand(std::nullptr_t = nullptr) {}
    EntryCommand(void (W::*member)()) : member(member) {}
    EntryCommand(void (*open)(QWidget* opener)) : open(open) {}

    explicit operator bool() const { return member || open; }
    void Run(W* self) const {
        if (member) (self->*member)();
        else if (open) open(self);
    }

    void (W::*member)() = nullptr;
    void (*open)(QWidget* opener) = nullptr;
};

// An entry at the end of the menu W::*menu; a row with neither caption nor
// name is a separator. onTrigger (optional) is connected to the entry's
// trigger; an entry with a right is disabled by ApplyRights() for a user
// without it; W::*member (optional) receives the entry. A row that carries
// anything but lacks its caption or name, or repeats a name, throws
// std::logic_error when the window is built: an entry always stands where
// its name says.
template <class W>
struct MenuEntryRow {
    QMenu* W::*menu;
    const char* caption = nullptr;
    const char* name = nullptr;
    QKeySequence shortcut = {};
    EntryCommand<W> onTrigger = {};
    UserRight right = kNoRight;
    QAction* W::*member = nullptr;
    bool checkable = false;
};

// Whether a modal window other than the widget's own window (or a window
// that owns it) stands open. Qt keeps the mouse and the keys from a blocked
// window, but an action pressed through the accessibility interface (a
// screen reader, an on-screen keyboard, an outside tool) still reaches it;
// the commands built from the tables below ask this first and are ignored
// while it holds.
bool BlockedByModal(const QWidget* widget);

namespace detail {
template <class T>
struct IsTuple : std::false_type {};
template <class... A>
struct IsTuple<std::tuple<A...>> : std::true_type {};
template <class... Steps>
constexpr bool StartsWithArgs = false;
template <class First, class... Rest>
constexpr bool StartsWithArgs<First, Rest...> = IsTuple<std::remove_cvref_t<First>>::value;

template <class W, class Step>
bool RunStep(W& window, QWidget* opener, Step& step) {
    if constexpr (std::is_invocable_v<Step&, W&>) {
        if constexpr (std::is_same_v<std::invoke_result_t<Step&, W&>, bool>) return std::invoke(step, window);
        else std::invoke(step, window);
    } else {
        if constexpr (std::is_same_v<std::invoke_result_t<Step&, W&, QWidget*>, bool>)
            return std::invoke(step, window, opener);
        else std::invoke(step, window, opener);
    }
    return true;
}

template <class W, class... Steps>
std::unique_ptr<W> RunBuilt(std::unique_ptr<W> window, QWidget* opener, Steps&... steps) {
    if (!(RunStep(*window, opener, steps) && ...)) return nullptr;
    window->exec();
    return window;
}
}  // namespace detail

// Opens the window W modally over the opener and runs it to its close. W is
// built as W(opener), or as W(args..., opener) when the first step is a tuple
// of the constructor's other arguments (std::tie(pane)). Then each step runs
// on it in turn: a member (&W::Load, &W::CentreOnScreen) or anything callable
// with (W&) or (W&, QWidget* opener), such as a lambda that sets what the
// window's load reads. A step that answers false ends the opening before the
// window shows, and nullptr comes back; otherwise the closed window does, for
// an opener that reads what was chosen in it.
//
//     void OpenFrmMBpart(QWidget* opener) {
//         core::RunModal<FrmMBpart>(opener, &FrmMBpart::Load, &FrmMBpart::CentreOnScreen);
//     }
template <class W, class... Steps>
std::unique_ptr<W> RunModal(QWidget* opener, Steps&&... steps) {
    if constexpr (detail::StartsWithArgs<Steps...>) {
        return [opener](auto&& args, auto&... rest) {
            auto window = std::apply([opener](auto&... a) { return std::make_unique<W>(a..., opener); }, args);
            return detail::RunBuilt(std::move(window), opener, rest...);
        }(steps...);
    } else {
        return detail::RunBuilt(std::make_unique<W>(opener), opener, steps...);
    }
}

// Sets the grid's columns (one heading row) from the table.
void SetGridColumns(platform::MSHFlexGrid* grid, std::span<const GridColumn> columns);

// The building from tables, whatever the window's Qt base: a dialog
// (DescribedWindow) and the main window (Described<QMainWindow>) build their
// controls with the same helpers. Each built control is recorded, so a
// window finds its buttons, entries and labels without searching its
// children.
class WindowTables {
protected:
    template <class W>
    void AddButtons(W* self, QWidget* parent, std::initializer_list<ButtonRow<W>> rows) {
        AddButtons(self, self, parent, std::span<const ButtonRow<W>>(rows.begin(), rows.size()));
    }
    // The same with the buttons received by the members of holder.
    template <class W, class Holder>
    void AddButtons(W* self, Holder* holder, QWidget* parent, std::span<const ButtonRow<W, Holder>> rows) {
        for (const ButtonRow<W, Holder>& row : rows) {
            platform::Qvbotton* b = makeButton(parent, row.name, row.caption, row.left, row.top, row.width,
                                               row.height, row.accel, row.toolTip, row.accessibleName);
            if (row.member) holder->*row.member = b;
            if (row.right != kNoRight) rights_.append({b, row.right});
            if (row.onClick)
                QObject::connect(b, &QAbstractButton::clicked, self, [self, f = row.onClick] {
                    if (!BlockedByModal(self)) (self->*f)();
                });
        }
    }

    template <class W, class T>
    void AddFields(W* self, QWidget* parent, std::initializer_list<FieldRow<W, T>> rows) {
        AddFields(self, parent, std::span<const FieldRow<W, T>>(rows.begin(), rows.size()));
    }
    // The same for any field table, its boxes received by the members of holder.
    template <class Holder, class T, class More>
    void AddFields(Holder* holder, QWidget* parent, std::span<const FieldRow<Holder, T, More>> rows) {
        for (const FieldRow<Holder, T, More>& row : rows) {
            QWidget* box = makeBox(holder, row.member, parent);
            placeField(box, parent, row.labelName, row.caption, row.labelLeft, row.labelTop, row.boxName,
                       row.left, row.top, row.width, row.height, row.labelWidth, row.labelHeight);
        }
    }

    // The menus in table order; a submenu's parent comes before it.
    template <class W>
    void AddMenus(W* self, QMenuBar* bar, std::initializer_list<MenuRow<W>> rows) {
        for (const MenuRow<W>& row : rows)
            self->*row.member = makeMenu(bar, row.parent ? self->*row.parent : nullptr, row.caption, row.name);
    }

    template <class W>
    void AddMenuEntries(W* self, std::initializer_list<MenuEntryRow<W>> rows) {
        for (const MenuEntryRow<W>& row : rows) {
            const bool separator = !row.caption && !row.name && row.shortcut.isEmpty() && !row.onTrigger &&
                                   row.right == kNoRight && !row.member && !row.checkable;
            QAction* a = makeEntry(self->*row.menu, row.caption, row.name, row.shortcut, row.checkable, separator);
            if (!a) continue;
            if (row.member) self->*row.member = a;
            if (row.right != kNoRight) rights_.append({a, row.right});
            if (row.onTrigger)
                QObject::connect(a, &QAction::triggered, self, [self, f = row.onTrigger] {
                    if (!BlockedByModal(self)) f.Run(self);
                });
        }
    }

    static void SetGridColumns(platform::MSHFlexGrid* grid, std::initializer_list<GridColumn> columns) {
        core::SetGridColumns(grid, std::span<const GridColumn>(columns.begin(), columns.size()));
    }

    // Tabs through the fields and buttons in the order they were added.
    void ApplyTabOrder();
    // Disables each button and entry built with a right that the signed-in
    // user lacks; nothing is enabled again.
    void ApplyRights();

    // The label built for a field's box, or null.
    QLabel* LabelOf(QWidget* box) const;
    // A button, or a menu or entry, built from a table, by its name; null
    // when none was.
    platform::Qvbotton* ButtonNamed(const QString& name) const;
    QAction* ActionNamed(const QString& name) const;
    // The buttons in the order they were built.
    const QList<platform::Qvbotton*>& BuiltButtons() const { return buttons_; }

    // The description's objectName and caption; its size, fixed unless the
    // window is sizable.
    static void ApplyWindowName(QWidget* window, const WindowDesc& desc);
    static void ApplyWindowSize(QWidget* window, const WindowDesc& desc);
    // A dialog is modal, with a title bar and a close box (and the maximise
    // box when sizable).
    static void ApplyDialogFlags(QDialog* dialog, const WindowDesc& desc);

    // A window that builds its controls afresh (at each opening) forgets the
    // ones built before: their tab order, labels, buttons and rights.
    void ForgetBuilt();

private:
    // A field's box of its member's type, received by the member.
    template <class Holder, class T>
    static QWidget* makeBox(Holder* holder, T* Holder::*member, QWidget* parent) {
        T* box = new T(parent);
        if (member) holder->*member = box;
        return box;
    }
    template <class Holder, class... T>
    static QWidget* makeBox(Holder* holder, const std::variant<T...>& member, QWidget* parent) {
        return std::visit([&](auto m) { return makeBox(holder, m, parent); }, member);
    }

    platform::Qvbotton* makeButton(QWidget* parent, const char* name, const char* caption, int left, int top,
                                   int width, int height, char accel, const char* toolTip,
                                   const char* accessibleName);
    void placeField(QWidget* box, QWidget* parent, const char* labelName, const char* caption, int labelLeft,
                    int labelTop, const char* boxName, int left, int top, int width, int height, int labelWidth,
                    int labelHeight);
    QMenu* makeMenu(QMenuBar* bar, QMenu* parent, const char* caption, const char* name);
    QAction* makeEntry(QMenu* menu, const char* caption, const char* name, const QKeySequence& shortcut,
                       bool checkable, bool separator);

    QList<QWidget*> tabChain_;
    QHash<const QWidget*, QLabel*> labels_;
    QList<platform::Qvbotton*> buttons_;
    QHash<QString, platform::Qvbotton*> buttonsByName_;
    QHash<QString, QAction*> actions_;
    QList<std::pair<QPointer<QObject>, UserRight>> rights_;
};

// A window of Qt base Base (QDialog, QMainWindow) built from its
// description and tables.
template <class Base>
class Described : public Base, protected WindowTables {
public:
    explicit Described(const WindowDesc& desc, QWidget* parent = nullptr) : Base(parent) {
        ApplyWindowName(this, desc);
        if constexpr (std::is_base_of_v<QDialog, Base>) ApplyDialogFlags(this, desc);
        ApplyWindowSize(this, desc);
    }
};

// The base of described dialogs: a modal dialog of fixed size in twips with
// the description's objectName and caption. Subclasses build their controls
// in their constructor from static tables with the helpers of WindowTables.
class DescribedWindow : public Described<QDialog> {
    Q_OBJECT
public:
    explicit DescribedWindow(const WindowDesc& desc, QWidget* parent = nullptr);
    ~DescribedWindow() override;

    // Places the window in the middle of the screen, or of its owner.
    void CentreOnScreen();
    void CentreOnOwner();

protected:
    // Enter in a one-line box or a check box moves on to the next control.
    // Escape closes the window unless the window keeps Escape to itself.
    void keyPressEvent(QKeyEvent* event) override;
    // A window without a cancel button, whose entry would be lost by an
    // Escape, closes only through its own buttons and the close box.
    void KeepEscape() { keepEscape_ = true; }
    // Attaches the window to the session's skin helper, when there is one,
    // until the window closes or goes.
    void AttachToSkinHelper();
    void done(int result) override;

private:
    void detachFromSkinHelper();

    bool keepEscape_ = false;
    bool attachedToSkinHelper_ = false;
};

}  // namespace core
