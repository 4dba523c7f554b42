// Runs the front end's tests inside the program's own application object. The
// program's directory is a scratch folder whose Dic.ini names a fixture dictionary
// of the four words that solve the built-in puzzle. A build may set the scale factor
// (device pixel ratio) of the whole run.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "AppFixture.h"
#include "DiskFiles.h"
#include "QtWidgetsServices.h"
#include "UDict.h"

namespace Testing {
std::string FixtureDir;
}

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  // Widget tests need no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef CYLINDRA_TEST_SCALE_FACTOR
  qputenv("QT_SCALE_FACTOR", CYLINDRA_TEST_SCALE_FACTOR);
#endif
  Platform::TApplication application(argc, argv);
  Platform::InstallDiskFiles();

  QTemporaryDir scratch;
  Testing::FixtureDir = scratch.path().toStdString() + "/";
  Platform::IFiles& files = *Platform::Services().Files;
  files.WriteFileAtomically(Testing::FixtureDir + "Fixture.txt", "algae carom\ndrown fiend\n");
  files.WriteFileAtomically(Testing::FixtureDir + "Dic.ini",
                            "[Files]\nLarge Dictionary=" + Testing::FixtureDir + "Fixture.txt\n");
  Platform::Services().ProgramDir = Testing::FixtureDir;
  Platform::Services().UserConfigDir = Testing::FixtureDir + "config/";  // not the tester's own
  UDict::Initialization();
  return RUN_ALL_TESTS();
}
