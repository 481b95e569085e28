#pragma once
#include <QList>
#include <QPointer>
#include <QWidget>

#include "platform/wincolor.h"

namespace core {

// The program-wide skin object: the main window gives it the frame and
// accent colours, and the main window and the list windows attach to it at
// load and detach at unload. It paints nothing itself; every window paints
// its own skin. It only remembers what it was told, and nothing is read
// back from it by the windows.
class SkinHelperObject {
public:
    void SetFrameColor(platform::WinColorValue color) { frame_ = color; }
    void SetAccentColor(platform::WinColorValue color) { accent_ = color; }
    void SetAccentLightColor(platform::WinColorValue color) { accentLight_ = color; }
    void SetOption(int option) { option_ = option; }

    void Attach(QWidget* window);
    void Detach(QWidget* window);

    platform::WinColorValue FrameColor() const { return frame_; }
    platform::WinColorValue AccentColor() const { return accent_; }
    platform::WinColorValue AccentLightColor() const { return accentLight_; }
    int Option() const { return option_; }
    // The windows attached and still alive.
    QList<QWidget*> Attached() const;
    bool IsAttached(const QWidget* window) const;

private:
    platform::WinColorValue frame_ = 0;
    platform::WinColorValue accent_ = 0;
    platform::WinColorValue accentLight_ = 0;
    int option_ = 0;
    QList<QPointer<QWidget>> windows_;
};

}  // namespace core
