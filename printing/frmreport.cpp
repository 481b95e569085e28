#include "printing/frmreport.h"

namespace printing {

void OpenReportPreview(QWidget*, PreviewSource, const QString&) {}

}  // namespace printing
