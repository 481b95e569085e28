#include "templates/frmmbmanager.h"

// Until the template manager is built these open nothing.
namespace templates {

void OpenTemplateManager(QWidget*) {}

std::optional<PickedTemplate> OpenTemplatePicker(QWidget*) { return std::nullopt; }

void OpenTemplateStore(QWidget*, const QString&, const QString&) {}

}  // namespace templates
