#pragma once

// Connects the main window's menu entries to the windows they open.
namespace mainwindow {

class FrmMain;

void WireMainWindow(FrmMain& window);

}  // namespace mainwindow
