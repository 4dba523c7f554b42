// Placeholder until the front end lands.
#include "QtWidgetsServices.h"

namespace Platform {
void InstallQtWidgetServices() {}
}  // namespace Platform
