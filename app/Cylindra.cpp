// The program's main block: the units' start-up, the main window, the message loop.
#include <QApplication>

#include "QtFiles.h"
#include "QtWidgetsServices.h"
#include "U_Cylindra.h"
#include "Units.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  Platform::InstallQtFiles();
  Platform::InstallQtWidgetServices();
  InitializeUnits();
  int exitCode = 0;
  {
    TForm1 form;
    Form1 = &form;
    form.show();
    exitCode = application.exec();
    Form1 = nullptr;
  }
  FinalizeUnits();
  return exitCode;
}
