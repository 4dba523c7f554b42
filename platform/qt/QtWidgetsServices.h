// Qt Widgets implementations of the platform services: message and question boxes,
// the file-open dialog, the screen cursor and the URL opener.
#pragma once

#include "Platform.h"

namespace Platform {

// Installs the Qt Widgets services into Services(). Needs a QApplication.
void InstallQtWidgetServices();

}  // namespace Platform
