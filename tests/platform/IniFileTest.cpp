// The settings file: reading as an INI reader does, and writing one key back while
// keeping every other byte of the file.
#include "IniFile.h"

#include <gtest/gtest.h>

#include "MemoryFiles.h"

namespace {

using Platform::TIniFile;

TEST(IniFile, ReadsNamesWithoutCaseAndTrimsValues) {
  Testing::TMemoryFiles files;
  files.Contents["/p/a.ini"] =
      "; comment=no\r\n[Other]\r\nLarge Dictionary=/other\r\n[ files ]\r\n"
      "  large DICTIONARY  =  /x/Full Dic.dic  \r\nLarge Dictionary=/second\r\nempty=\r\n#k=v\r\n[Files]\r\nSmall=/late\r\n";
  const TIniFile ini("/p/a.ini");
  struct Case { const char* section; const char* key; const char* value; };
  const Case cases[] = {
      {"Files", "Large Dictionary", "/x/Full Dic.dic"},  // the first key of the first section wins
      {"FILES", "empty", ""},
      {"Files", "Small", "dflt"},  // only the first section of a name is read
      {"Files", "#k", "dflt"},
      {"Other", "Large Dictionary", "/other"},
      {"Missing", "Large Dictionary", "dflt"},
      {"Files", "Medium Dictionary", "dflt"},
  };
  for (const Case& c : cases) EXPECT_EQ(ini.ReadString(c.section, c.key, "dflt"), c.value) << c.section << '/' << c.key;
}

TEST(IniFile, MissingOrUnreadableFileGivesDefaults) {
  Testing::TMemoryFiles files;
  files.Unreadable.insert("/p/locked.ini");
  EXPECT_EQ(TIniFile("/p/none.ini").ReadString("Files", "Large Dictionary", "d"), "d");
  EXPECT_EQ(TIniFile("/p/locked.ini").ReadString("Files", "Large Dictionary", "d"), "d");
}

TEST(IniFile, WritingKeepsEverythingElseOfTheFile) {
  struct Case { std::string before; std::string after; };
  const Case cases[] = {
      {"", "[Files]\nLarge Dictionary=/new\n"},
      {"; top\r\n[Files]\r\nlarge dictionary = /old\r\nSmall=1\r\n; end\r\n",
       "; top\r\n[Files]\r\nlarge dictionary =/new\r\nSmall=1\r\n; end\r\n"},
      {"[files]\nSmall=1\n\n; about Other\n[Other]\nk=v", "[files]\nSmall=1\nLarge Dictionary=/new\n\n; about Other\n[Other]\nk=v"},
      {"[Other]\nk=v", "[Other]\nk=v\n[Files]\nLarge Dictionary=/new\n"},
      {"[Files]\r\n", "[Files]\r\nLarge Dictionary=/new\r\n"},
  };
  for (const Case& c : cases) {
    Testing::TMemoryFiles files;
    if (!c.before.empty()) files.Contents["/p/Dic.ini"] = c.before;
    TIniFile ini("/p/Dic.ini");
    ini.WriteString("Files", "Large Dictionary", "/new");
    EXPECT_EQ(files.Contents["/p/Dic.ini"], c.after) << c.before;
    EXPECT_EQ(ini.ReadString("Files", "Large Dictionary", ""), "/new");
  }
}

TEST(IniFile, FailedWritesRaiseAndChangeNothing) {
  Testing::TMemoryFiles files;
  files.Contents["/p/Dic.ini"] = "[Files]\nLarge Dictionary=/old\n";
  files.Unwritable.insert("/p/Dic.ini");
  files.Unreadable.insert("/p/locked.ini");
  TIniFile ini("/p/Dic.ini");
  EXPECT_THROW(ini.WriteString("Files", "Large Dictionary", "/new"), Platform::EInOutError);
  EXPECT_EQ(ini.ReadString("Files", "Large Dictionary", ""), "/old");
  EXPECT_EQ(files.Contents["/p/Dic.ini"], "[Files]\nLarge Dictionary=/old\n");
  // A file that could not be read is not replaced by one that lacks its settings.
  TIniFile locked("/p/locked.ini");
  EXPECT_THROW(locked.WriteString("Files", "Large Dictionary", "/new"), Platform::EInOutError);
  // A line break would smuggle in lines of its own.
  files.Unwritable.clear();
  EXPECT_THROW(ini.WriteString("Files", "Large Dictionary", "/x\n[Files]\nSmall Dictionary=/y"),
               Platform::EInOutError);
  EXPECT_EQ(files.Contents["/p/Dic.ini"], "[Files]\nLarge Dictionary=/old\n");
}

TEST(IniFile, ByteOrderMarkIsPassedOverAndKept) {
  Testing::TMemoryFiles files;
  files.Contents["/p/Dic.ini"] = "\xEF\xBB\xBF[Files]\r\nSmall Dictionary=/s\r\nLarge Dictionary=/old\r\n";
  TIniFile ini("/p/Dic.ini");
  EXPECT_EQ(ini.ReadString("Files", "Small Dictionary", ""), "/s");
  ini.WriteString("Files", "Large Dictionary", "/new");
  EXPECT_EQ(files.Contents["/p/Dic.ini"], "\xEF\xBB\xBF[Files]\r\nSmall Dictionary=/s\r\nLarge Dictionary=/new\r\n");
  // Only at the very start: elsewhere the bytes belong to the line.
  files.Contents["/p/b.ini"] = "[Files]\n\xEF\xBB\xBFSmall Dictionary=/s\n";
  EXPECT_EQ(TIniFile("/p/b.ini").ReadString("Files", "Small Dictionary", "d"), "d");
}

}  // namespace
