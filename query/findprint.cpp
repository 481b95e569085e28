/*
 * Loading reports success at once; the other two calls do nothing.
 */
#include "query/findprint.h"

namespace query {

bool LoadFindGridSettings(QWidget*) { return true; }
void PrintFindGrid(QWidget*, platform::MSHFlexGrid&) {}
void OpenFindGridSettings(QWidget*) {}

}  // namespace query
