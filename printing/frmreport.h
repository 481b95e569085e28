#pragma once
#include <QString>

class QWidget;

namespace printing {

// Where the print preview takes its report from (its OpenStatus): the main
// window's day list ("frmmain") or the open report editor ("datarecord").
enum class PreviewSource { MainWindow, Editor };

// Shows the print preview of the report with that key modally over the
// opener. Until the window is built it opens nothing.
void OpenReportPreview(QWidget* opener, PreviewSource source, const QString& key);

}  // namespace printing
