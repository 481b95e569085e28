#include "printing/frmprintset.h"

namespace printing {

bool OpenPrintSettings(QWidget*) { return false; }

}  // namespace printing
