#pragma once
#include <functional>

// How the sign-in window opens the main window after a successful sign-in.
// The program installs the opener of FrmMain at start; until one is set, a
// bare placeholder window stands in.
namespace core {

void SetMainWindowOpener(std::function<void()> opener);  // empty: the placeholder again
void OpenMainWindow();

}  // namespace core
