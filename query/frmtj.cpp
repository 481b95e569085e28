#include "query/frmtj.h"

namespace query {

void OpenStatistics(QWidget*) {}

}  // namespace query
