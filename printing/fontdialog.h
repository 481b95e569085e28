#pragma once
#include <QString>
#include <functional>

#include "platform/wincolor.h"

class QWidget;

// The font and colour dialogs of the print settings: a typeface, a size in
// points, a colour and the four styles (bold, italic, strikethrough,
// underline), as a report font holds them.
namespace printing {

struct FontChoice {
    QString name;
    float size = 0;
    platform::WinColorValue color = 0;
    bool bold = false;
    bool italic = false;
    bool strikethru = false;
    bool underline = false;
};

// Shows the font dialog preset with the font; true with the chosen values
// on OK, false (font unchanged) on cancel. Tests replace the dialog.
using FontDialogFunction = std::function<bool(QWidget* parent, FontChoice& font)>;
bool ChooseFont(QWidget* parent, FontChoice& font);
void SetFontDialogFunction(FontDialogFunction function);

// Shows the colour dialog starting at the colour; true with the chosen
// colour on OK. Tests replace the dialog.
using ColorDialogFunction = std::function<bool(QWidget* parent, platform::WinColorValue& color)>;
bool ChooseColor(QWidget* parent, platform::WinColorValue& color);
void SetColorDialogFunction(ColorDialogFunction function);

}  // namespace printing
