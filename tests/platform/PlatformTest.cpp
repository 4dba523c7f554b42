/*
 * Checks two path helpers on literal paths: one makes a title from a program's file name, the
 * other returns the directory part.
 */
#include "Platform.h"

#include <gtest/gtest.h>

TEST(ApplicationTitle, TakesTheFileNameUpToItsFirstFullStopWithTheRestLowerCase) {
  struct Case { const char* programFile; const char* title; };
  // The full stop in directory a.b leaves Prog whole; a leading one gives an empty title.
  const Case cases[] = {
      {"/opt/cylindra/Cylindra", "Cylindra"},
      {"/x/CYLINDRA.bin.old", "Cylindra"},
      {"cylindra", "cylindra"},
      {"/a.b/Prog", "Prog"},
      {"/x/.hidden", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Platform::ApplicationTitle(c.programFile), c.title) << c.programFile;
}

TEST(ExtractFilePath, KeepsTheTrailingSeparator) {
  EXPECT_EQ(Platform::ExtractFilePath("/usr/lib/cylindra/Cylindra"), "/usr/lib/cylindra/");
  EXPECT_EQ(Platform::ExtractFilePath("Cylindra"), "");
}
