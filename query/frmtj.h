#pragma once

class QWidget;

namespace query {

// Opens the statistics window modally over the opener. Until the window is
// built it opens nothing.
void OpenStatistics(QWidget* opener);

}  // namespace query
