// The settings file: reading as an INI reader does, and writing one key back while
// keeping every other byte of the file.
#include "IniFile.h"

#include <gtest/gtest.h>

#include "MemoryFiles.h"

namespace {

using Platform::TIniFile;

// TIniFile is given only a path, so the in-memory files must be set up before it is made and
// outlive its use.
TEST(IniFile, ReadsNamesWithoutCaseAndTrimsValues) {
  Testing::TMemoryFiles files;
  // "[ files ]" counts as the section Files in spite of its blanks and small letters. That makes
  // the "[Files]" at the end a second section of the same name, whose key Small is not found.
  files.Contents["/p/a.ini"] =
      "; comment=no\r\n[Other]\r\nLarge Dictionary=/other\r\n[ files ]\r\n"
      "  large DICTIONARY  =  /x/Full Dic.dic  \r\nLarge Dictionary=/second\r\nempty=\r\n#k=v\r\n[Files]\r\nSmall=/late\r\n";
  const TIniFile ini("/p/a.ini");
  struct Case { const char* section; const char* key; const char* value; };
  // "dflt" marks a key that is not found. The key "empty" is there with no value and gives an
  // empty string, not the default.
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
  // Neither the constructor nor reading raises an error for a file that cannot be read; the
  // difference from a missing file shows only when writing.
  EXPECT_EQ(TIniFile("/p/locked.ini").ReadString("Files", "Large Dictionary", "d"), "d");
}

TEST(IniFile, WritingKeepsEverythingElseOfTheFile) {
  struct Case { std::string before; std::string after; };
  // An existing key keeps its spelling and the blank before "=", and only what follows is
  // replaced. A new key goes after the last setting of its section, ahead of blank lines and
  // comments that lead to the next one. Added lines take the line ends of the file, and a last
  // line without one gets it before a new section is added.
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
    // An empty text adds no entry, so the first case writes to a missing file, not to an empty
    // one.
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
  // The failed write must not leave the new value in memory either, or the object would differ
  // from the file.
  EXPECT_EQ(ini.ReadString("Files", "Large Dictionary", ""), "/old");
  EXPECT_EQ(files.Contents["/p/Dic.ini"], "[Files]\nLarge Dictionary=/old\n");
  // A file that could not be read is not replaced by one that lacks its settings.
  TIniFile locked("/p/locked.ini");
  EXPECT_THROW(locked.WriteString("Files", "Large Dictionary", "/new"), Platform::EInOutError);
  // A line break would smuggle in lines of its own.
  files.Unwritable.clear();
  // The path is writable again at this point, so the error can come only from the line break in
  // the value.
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
  // The three bytes become part of the key's name here, so "Small Dictionary" is not found.
  EXPECT_EQ(TIniFile("/p/b.ini").ReadString("Files", "Small Dictionary", "d"), "d");
}

TEST(IniFile, ValuesThatReadingWouldChangeAreWrittenInQuotes) {
  struct Case { std::string value; std::string line; };
  // Quotes are added when reading would otherwise trim a blank at either end or take off a pair of
  // quotes that belongs to the value. So "/d/quoted.dic" with its own quotes gets a second pair,
  // of which reading removes one. A quote at one end only, or a lone quote character, is no pair
  // and is written as it is.
  const Case cases[] = {
      {"/d/trail.dic ", "Large Dictionary=\"/d/trail.dic \""},
      {"\t/d/lead.dic", "Large Dictionary=\"\t/d/lead.dic\""},
      {"\"/d/quoted.dic\"", "Large Dictionary=\"\"/d/quoted.dic\"\""},
      {"/d/plain dic.dic", "Large Dictionary=/d/plain dic.dic"},
      {"\"/d/half.dic", "Large Dictionary=\"/d/half.dic"},
      {"\"", "Large Dictionary=\""},
      {"", "Large Dictionary="},
  };
  for (const Case& c : cases) {
    Testing::TMemoryFiles files;
    TIniFile("/p/Dic.ini").WriteString("Files", "Large Dictionary", c.value);
    EXPECT_EQ(files.Contents["/p/Dic.ini"], "[Files]\n" + c.line + "\n") << c.value;
    // A new object reads the value back, so it comes from the stored line and not from the memory
    // of the one that wrote it.
    EXPECT_EQ(TIniFile("/p/Dic.ini").ReadString("Files", "Large Dictionary", "d"), c.value) << c.line;
  }
  // Written by hand: one pair of quotes comes off, blanks outside them do not count.
  Testing::TMemoryFiles files;
  files.Contents["/p/Dic.ini"] = "[Files]\nLarge Dictionary =  \" /d/x.dic \"  \nSmall Dictionary=\"\"\n";
  const TIniFile ini("/p/Dic.ini");
  EXPECT_EQ(ini.ReadString("Files", "Large Dictionary", "d"), " /d/x.dic ");
  EXPECT_EQ(ini.ReadString("Files", "Small Dictionary", "d"), "");
}

TEST(IniFile, FileTooLargeOrTooLargeForTheMemoryIsNotReadNorReplaced) {
  Testing::TMemoryFiles files;
  files.Oversized["/p/huge.ini"] = 3ull << 30;
  // One byte beyond the limit, the smallest size that is refused.
  files.Oversized["/p/edge.ini"] = TIniFile::kMaxBytes + 1;
  files.OutOfMemory.insert("/p/memory.ini");
  for (const std::string name : {"/p/huge.ini", "/p/edge.ini", "/p/memory.ini"}) {
    TIniFile ini(name);
    EXPECT_EQ(ini.ReadString("Files", "Large Dictionary", "d"), "d") << name;
    EXPECT_NE(ini.Refusal().find(name), std::string::npos) << ini.Refusal();
    EXPECT_THROW(ini.WriteString("Files", "Large Dictionary", "/new"), Platform::EInOutError) << name;
  }
  // None of the three refused writes got as far as the files.
  EXPECT_TRUE(files.Written.empty());
  EXPECT_EQ(TIniFile("/p/huge.ini").Refusal(),
            "/p/huge.ini is larger than 4 MiB, too large for a settings file: it is not read.");
  // A file at the limit is read; an unreadable or missing one is no refusal.
  files.Contents["/p/limit.ini"] = "[Files]\nk=v\n" + std::string(TIniFile::kMaxBytes - 12, ';');
  files.Unreadable.insert("/p/locked.ini");
  // The settings take 12 bytes, 8 for the section line and 4 for the key line, and the semicolons
  // fill the rest, so the file is exactly kMaxBytes long.
  EXPECT_EQ(TIniFile("/p/limit.ini").ReadString("Files", "k", "d"), "v");
  EXPECT_EQ(TIniFile("/p/limit.ini").Refusal(), "");
  EXPECT_EQ(TIniFile("/p/locked.ini").Refusal(), "");
  EXPECT_EQ(TIniFile("/p/none.ini").Refusal(), "");
}

}  // namespace
