#pragma once

class QWidget;
namespace platform { class MSHFlexGrid; }

// The query window's grid printing: its own page setup, printing the list
// and the grid print settings window.
namespace query {

// Loads the query window's page setup, which also makes its printer current.
bool LoadFindGridSettings(QWidget* window);
// Loads the page setup again and prints the whole grid as it stands.
void PrintFindGrid(QWidget* window, platform::MSHFlexGrid& grid);
// Opens the grid print settings window over the query window.
void OpenFindGridSettings(QWidget* window);

}  // namespace query
