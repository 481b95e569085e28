#pragma once

namespace core { class FrmMain; }

// Connects the main window's menu entries to the windows they open.
namespace mainwindow {

void WireMainWindow(core::FrmMain& window);

}  // namespace mainwindow
