/*
 * Builds windows out of table rows and runs the dialogs made that way. The row templates in the
 * header call the private make and place helpers here, which create or position one control each
 * and record it in shared lists and hashes. Tab order, rights and lookup by name all read those
 * records, so ApplyTabOrder and ApplyRights have to run after the rows are added. The dialog base
 * adds centring, Enter and Escape handling, and a skin helper attachment that ends when the dialog
 * is done or destroyed.
 */
#include "core/window/windowdesc.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <stdexcept>
#include <string>

#include "core/session.h"
#include "core/skin/skinhelper.h"
#include "platform/flexgrid.h"

namespace core {

using platform::TwipsToPixels;

// Walks from the widget's window up through the windows that own it, looking for the active modal
// one. With dialog D open over window M, a command in M finds only M and is blocked, while one in
// D, or in a window whose parent is D, meets D and passes. A null widget counts as not blocked.
bool BlockedByModal(const QWidget* widget) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !widget) return false;
    // The modal window takes its own commands, and so do the windows it opened.
    for (const QWidget* w = widget->window(); w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        if (w == modal) return false;
    return true;
}

// --- the building from tables ------------------------------------------------

void WindowTables::ApplyWindowName(QWidget* window, const WindowDesc& desc) {
    window->setObjectName(QString::fromUtf8(desc.name));
    window->setWindowTitle(QString::fromUtf8(desc.caption));
}

// setWindowFlags replaces the whole set of flags, so Qt::Dialog has to be given again, and it
// hides a window already on screen, so this belongs before the first show.
void WindowTables::ApplyDialogFlags(QDialog* dialog, const WindowDesc& desc) {
    dialog->setModal(true);
    if (desc.sizable)
        dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                               Qt::WindowMinMaxButtonsHint);
    else
        dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                               Qt::WindowCloseButtonHint);
}

void WindowTables::ApplyWindowSize(QWidget* window, const WindowDesc& desc) {
    if (desc.sizable)
        window->resize(TwipsToPixels(desc.width), TwipsToPixels(desc.height));
    else
        window->setFixedSize(TwipsToPixels(desc.width), TwipsToPixels(desc.height));
}

platform::Qvbotton* WindowTables::makeButton(QWidget* parent, const char* name, const char* caption, int left,
                                             int top, int width, int height, char accel, const char* toolTip,
                                             const char* accessibleName) {
    auto* b = new platform::Qvbotton(parent);
    b->setObjectName(QString::fromUtf8(name));
    b->SetCaption(QString::fromUtf8(caption));
    if (accel) b->SetAccelerator(QChar::fromLatin1(accel));
    if (toolTip) b->SetToolTipText(QString::fromUtf8(toolTip));
    if (accessibleName) b->setAccessibleName(QString::fromUtf8(accessibleName));
    b->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
    // The parent owns the button; these records hold plain pointers. A repeated name replaces the
    // earlier button in the hash, though both stay in the tab chain and the button list.
    tabChain_.append(b);
    buttons_.append(b);
    buttonsByName_.insert(b->objectName(), b);
    return b;
}

void WindowTables::placeField(QWidget* box, QWidget* parent, const char* labelName, const char* caption,
                              int labelLeft, int labelTop, const char* boxName, int left, int top, int width,
                              int height, int labelWidth, int labelHeight) {
    box->setObjectName(QString::fromUtf8(boxName));
    box->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
    if (labelName) {
        auto* label = new QLabel(QString::fromUtf8(caption), parent);
        label->setObjectName(QString::fromUtf8(labelName));
        label->move(TwipsToPixels(labelLeft), TwipsToPixels(labelTop));
        // Both sizes must be positive to count: a width of 900 with a height of 0 still gives the
        // label the size of its caption.
        if (labelWidth > 0 && labelHeight > 0) label->resize(TwipsToPixels(labelWidth), TwipsToPixels(labelHeight));
        else label->adjustSize();
        label->setBuddy(box);
        labels_.insert(box, label);
    }
    tabChain_.append(box);
}

QMenu* WindowTables::makeMenu(QMenuBar* bar, QMenu* parent, const char* caption, const char* name) {
    const QString text = QString::fromUtf8(caption);
    QMenu* m = parent ? parent->addMenu(text) : bar->addMenu(text);
    const QString key = QString::fromUtf8(name);
    m->setObjectName(key);
    m->menuAction()->setObjectName(key);
    // Menus share this hash with the entries, so an entry that takes the name of a menu throws in
    // makeEntry.
    actions_.insert(key, m->menuAction());
    return m;
}

QAction* WindowTables::makeEntry(QMenu* menu, const char* caption, const char* name, const QKeySequence& shortcut,
                                 bool checkable, bool separator) {
    if (separator) {
        menu->addSeparator();
        // AddMenuEntries skips the rest of the row on null, so a separator is never recorded.
        return nullptr;
    }
    // A wrong row is a fault of the program's own tables: stop at once rather
    // than build a window whose entry cannot be found or runs nothing.
    if (!caption || !*caption || !name || !*name)
        throw std::logic_error(std::string("menu entry without a caption or a name: ") + (name ? name : "") + " " +
                               (caption ? caption : ""));
    const QString key = QString::fromUtf8(name);
    // Checked before addAction, so a refused row leaves nothing behind in the menu.
    if (actions_.contains(key)) throw std::logic_error("two menu entries named " + std::string(name));
    QAction* a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(key);
    actions_.insert(key, a);
    if (!shortcut.isEmpty()) a->setShortcut(shortcut);
    if (checkable) a->setCheckable(true);
    return a;
}

QLabel* WindowTables::LabelOf(QWidget* box) const { return labels_.value(box); }

platform::Qvbotton* WindowTables::ButtonNamed(const QString& name) const { return buttonsByName_.value(name); }

QAction* WindowTables::ActionNamed(const QString& name) const { return actions_.value(name); }

void WindowTables::ApplyRights() {
    for (const auto& [control, right] : rights_) {
        // The control is held by a QPointer, which turns null once the control is destroyed; such
        // a row is skipped.
        if (!control || HasRight(right)) continue;
        if (auto* action = qobject_cast<QAction*>(control)) action->setEnabled(false);
        else if (auto* widget = qobject_cast<QWidget*>(control)) widget->setEnabled(false);
    }
}

void SetGridColumns(platform::MSHFlexGrid* grid, std::span<const GridColumn> columns) {
    // The column count comes first because the calls below address columns by index; row 0 holds
    // the headings.
    grid->SetCols(int(columns.size()));
    int col = 0;
    for (const GridColumn& c : columns) {
        grid->SetTextMatrix(0, col, QString::fromUtf8(c.caption));
        grid->SetColWidth(col, c.width);
        grid->SetColAlignment(col, c.alignment);
        ++col;
    }
}

// Drops the records only and deletes no control. Without it a rebuilt window would chain tabs
// through the old pointers, and makeEntry would throw on the names still held in actions_.
void WindowTables::ForgetBuilt() {
    tabChain_.clear();
    labels_.clear();
    buttons_.clear();
    buttonsByName_.clear();
    actions_.clear();
    rights_.clear();
}

void WindowTables::ApplyTabOrder() {
    // Links neighbours pairwise: A, B, C gives A to B, then B to C. With fewer than two controls
    // nothing happens.
    for (int i = 1; i < tabChain_.size(); ++i) QWidget::setTabOrder(tabChain_[i - 1], tabChain_[i]);
}

// --- the described dialog ----------------------------------------------------

DescribedWindow::DescribedWindow(const WindowDesc& desc, QWidget* parent) : Described<QDialog>(desc, parent) {}

// Covers a dialog destroyed without passing through done(); after done() the cleared flag makes
// this a no-op.
DescribedWindow::~DescribedWindow() { detachFromSkinHelper(); }

void DescribedWindow::AttachToSkinHelper() {
    if (SkinHelperObject* helper = Mmain().SkinHelper) {
        helper->Attach(this);
        attachedToSkinHelper_ = true;
    }
}

void DescribedWindow::detachFromSkinHelper() {
    // The helper is looked up again because the session may no longer have one; the flag is
    // cleared either way.
    if (attachedToSkinHelper_ && Mmain().SkinHelper) Mmain().SkinHelper->Detach(this);
    attachedToSkinHelper_ = false;
}

// QDialog's accept() and reject() both end here, so either way of closing detaches the window
// before it hides. A window shown again stays detached until AttachToSkinHelper runs again.
void DescribedWindow::done(int result) {
    detachFromSkinHelper();
    QDialog::done(result);
}

void DescribedWindow::CentreOnScreen() {
    // Subtracting half the window's size turns a centre into a top left corner: an available area
    // of 1920 x 1040 at 0,0 and a window of 400 x 300 give 959 - 199 = 760 and 519 - 149 = 370.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void DescribedWindow::CentreOnOwner() {
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner) return CentreOnScreen();
    move(owner->frameGeometry().center() - rect().center());
}

void DescribedWindow::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget* focus = focusWidget();
    // Enter on the number pad carries KeypadModifier, so that bit is masked out; Enter with Shift,
    // Ctrl or Alt falls through to QDialog.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && plain && (qobject_cast<QLineEdit*>(focus) || qobject_cast<QCheckBox*>(focus))) {
        // Returning before QDialog sees the key keeps Enter from pressing the default button while
        // a field is being filled.
        focusNextChild();
        event->accept();
        return;
    }
    // QDialog would answer Escape with reject(), so the key is consumed here.
    if (keepEscape_ && event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace core
