#pragma once

class QWidget;

namespace printing {

// Shows the print settings window modally over the opener; the window's
// Bset afterwards (true: settings saved). Until the window is built it opens
// nothing and gives false.
bool OpenPrintSettings(QWidget* opener);

}  // namespace printing
