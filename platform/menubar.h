#pragma once
#include <QMap>
#include <QMenuBar>

#include "platform/wincolor.h"

namespace platform {

// The maker's menu bar: the window's menus drawn with nine colour
// properties known by their numbers. Build draws the bar from the visible
// top-level menus in their current enabled and checked states; Release
// lets go of them before the window changes its menus or closes.
class ucQvmenuBarV3 : public QMenuBar {
    Q_OBJECT
public:
    enum ColorProperty : unsigned {
        ColorPopupFrame = 0x68030000,   // frame of the drop-down menus
        ColorBarBottom = 0x68030005,    // bottom of the bar's gradient (menubarjb)
        ColorBarTop = 0x68030006,       // top of the bar's gradient
        ColorMark = 0x6803000D,         // separators and check marks
        ColorTextHover = 0x6803000E,    // text of the item under the mouse
        ColorText = 0x6803000F,         // text of the items
        ColorHoverFill = 0x68030010,    // fill of the item under the mouse
        ColorPopupBack = 0x68030011,    // back of the drop-down menus
        ColorHoverFrame = 0x68030013,   // frame of the item under the mouse
    };

    explicit ucQvmenuBarV3(QWidget* parent = nullptr);

    void SetColor(unsigned property, WinColorValue value);
    WinColorValue Color(unsigned property) const;
    bool HasColor(unsigned property) const { return colors_.contains(property); }

    // Persisted settings: flat items, gradient bar.
    bool MenuFlat() const { return menuFlat_; }
    void SetMenuFlat(bool flat) { menuFlat_ = flat; }
    bool MenuBarGradient() const { return menuBarGradient_; }
    void SetMenuBarGradient(bool gradient) { menuBarGradient_ = gradient; }

    // Draws the bar of window's menus, and its other pop-up menus, with the
    // current colours.
    void Build(bool withImages, QWidget* window);
    void Release();
    bool IsBuilt() const { return built_; }
    int BuildCount() const { return buildCount_; }

private:
    QString styleSheetText() const;

    QMap<unsigned, WinColorValue> colors_;
    bool menuFlat_ = true;
    bool menuBarGradient_ = true;
    bool built_ = false;
    int buildCount_ = 0;
};

}  // namespace platform
