/*
 * Turns the colour properties into one Qt style sheet that draws both the bar and its menus. The
 * setters only store values; the screen follows when Build composes the sheet again and applies
 * it. Release clears the built flag but leaves the applied sheet in place.
 */
#include "platform/menubar.h"

#include <QMenu>

namespace platform {
namespace {
// Colours of a bar that has not been given its own.
WinColorValue defaultColor(unsigned property) {
    switch (property) {
        case ucQvmenuBarV3::ColorPopupFrame: return kSysButtonShadow;
        case ucQvmenuBarV3::ColorBarBottom: return kSysButtonFace;
        case ucQvmenuBarV3::ColorBarTop: return kSysButtonFace;
        case ucQvmenuBarV3::ColorMark: return kSysButtonText;
        case ucQvmenuBarV3::ColorTextHover: return kSysHighlightText;
        case ucQvmenuBarV3::ColorText: return kSysButtonText;
        case ucQvmenuBarV3::ColorHoverFill: return kSysHighlight;
        case ucQvmenuBarV3::ColorPopupBack: return kSysButtonFace;
        case ucQvmenuBarV3::ColorHoverFrame: return kSysHighlight;
        // Property numbers outside the enum are accepted as well and read as the button face until
        // they are set.
        default: return kSysButtonFace;
    }
}
}  // namespace

ucQvmenuBarV3::ucQvmenuBarV3(QWidget* parent) : QMenuBar(parent) {
    // A menu bar drawn by the desktop would ignore the style sheet.
    setNativeMenuBar(false);
}

void ucQvmenuBarV3::SetColor(unsigned property, WinColorValue value) { colors_[property] = value; }

WinColorValue ucQvmenuBarV3::Color(unsigned property) const {
    // The default is worked out on each read and not stored, so HasColor stays false until
    // SetColor is called.
    return colors_.value(property, defaultColor(property));
}

QString ucQvmenuBarV3::styleSheetText() const {
    const auto c = [this](unsigned p) { return WinColor(Color(p)).name(); };
    // The gradient runs from y 0 to y 1, top colour first. Without it the bar is filled with the
    // top colour and the bottom colour has no effect.
    const QString bar = menuBarGradient_
                            ? QStringLiteral("qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2)")
                                  .arg(c(ColorBarTop), c(ColorBarBottom))
                            : c(ColorBarTop);
    // Both borders are one pixel wide, like the transparent border of an item at rest, so the text
    // does not shift when the mouse comes over it.
    const QString itemBorder = menuFlat_ ? QStringLiteral("1px solid %1").arg(c(ColorHoverFrame))
                                         : QStringLiteral("1px outset %1").arg(c(ColorHoverFrame));
    // The numbered places are shared: %2 to %5 serve the bar and the menus alike, so a new
    // argument must go at the end or the places be renumbered. Passing all the strings in one
    // arg() call fills them in a single pass.
    return QStringLiteral(
               "QMenuBar { background: %1; color: %2; }"
               "QMenuBar::item { background: transparent; padding: 3px 8px; border: 1px solid transparent; }"
               "QMenuBar::item:selected, QMenuBar::item:pressed { background: %3; color: %4; border: %5; }"
               "QMenuBar::item:disabled { color: #808080; }"
               "QMenu { background: %6; color: %2; border: 1px solid %7; padding: 2px; }"
               "QMenu::item { padding: 4px 24px 4px 24px; border: 1px solid transparent; }"
               "QMenu::item:selected { background: %3; color: %4; border: %5; }"
               "QMenu::item:disabled { color: #808080; background: transparent; border: 1px solid transparent; }"
               "QMenu::separator { height: 1px; background: %8; margin: 3px 4px; }"
               "QMenu::indicator { width: 13px; height: 13px; left: 4px; }")
        .arg(bar, c(ColorText), c(ColorHoverFill), c(ColorTextHover), itemBorder, c(ColorPopupBack),
             c(ColorPopupFrame), c(ColorMark));
}

void ucQvmenuBarV3::Build(bool withImages, QWidget* window) {
    Q_UNUSED(withImages);
    const QString style = styleSheetText();
    // Menus that are children of the bar inherit this sheet, while those parented to the window
    // need it set on them directly.
    setStyleSheet(style);
    // The window's pop-up menus outside the bar take the same colours.
    if (window)
        for (QMenu* menu : window->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) menu->setStyleSheet(style);
    built_ = true;
    // Counts each call, including a rebuild without a Release in between.
    ++buildCount_;
    // A bar that was disabled before becomes usable again with each Build.
    setEnabled(true);
    update();
}

void ucQvmenuBarV3::Release() {
    built_ = false;
    update();
}

}  // namespace platform
