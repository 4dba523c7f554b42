// The program's main block: the units' start-up, the main window, the message loop,
// and the units' closing work once the window has been closed. Every window of the
// program carries its icon.
#include "DiskFiles.h"
#include "QtWidgetsServices.h"
#include "U_Cylindra.h"
#include "Units.h"

int main(int argc, char* argv[]) {
  Platform::TApplication application(argc, argv);
  // The desktop entry's name: the Wayland app id, by which a shell finds its icon and name.
  QGuiApplication::setDesktopFileName("org.example.cylindra");
  application.setWindowIcon(ProgramIcon());
  Platform::InstallDiskFiles();
  Platform::InstallQtWidgetServices();
#ifndef CYLINDRA_SKIP_STARTUP_WORK
  InitializeUnits();
#endif
  int exitCode = 0;
  {
    TForm1 form;
    Form1 = &form;
    form.show();
    exitCode = application.exec();
    Form1 = nullptr;
  }
#ifndef CYLINDRA_SKIP_STARTUP_WORK
  FinalizeUnits();
#endif
  return exitCode;
}
