// Entry encoding and decoding, token cutting and line splitting.
#include "DictEntry.h"

#include <gtest/gtest.h>

#include <random>

#include "PlainText.h"
#include "WordList.h"

namespace {

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int value : values) bytes.push_back(static_cast<char>(value));
  return bytes;
}

struct TEncodeCase {
  const char* previous;
  const char* word;
  bool a, b, c;
  std::string entry;
};

const TEncodeCase kEncodeCases[] = {
    {"", "cat", false, false, false, Bytes({0x80, 0x63, 0x61, 0x74})},
    {"cat", "cats", false, false, false, Bytes({0x83, 0x73})},
    {"cats", "dog", false, false, false, Bytes({0x80, 0x64, 0x6F, 0x67})},
    {"dog", "dogma", true, false, false, Bytes({0xC3, 0x6D, 0x61})},
    {"cat", "cab", false, true, true, Bytes({0xB2, 0x62})},
    {"dog", "dog", false, false, false, Bytes({0x83})},
    {"cats", "cat", false, false, false, Bytes({0x83})},
    {"uncharacteristic", "uncharacteristically", false, false, false,
     Bytes({0x8F, 0x63, 0x61, 0x6C, 0x6C, 0x79})},
    {"", "", false, false, false, Bytes({0x80})},
};

TEST(EncodeEntry, EncodesTheTableAndDecodesBackToTheWordAndFlags) {
  for (const TEncodeCase& c : kEncodeCases) {
    std::string entry = "stale";
    EncodeEntry(c.previous, c.word, c.a, c.b, c.c, entry);
    EXPECT_EQ(entry, c.entry) << c.previous << " -> " << c.word;
    bool a = !c.a, b = !c.b, flagC = !c.c;
    std::string word = "stale";
    DecodeEntry(c.previous, entry, a, b, flagC, word);
    EXPECT_EQ(word, c.word);
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(b, c.b);
    EXPECT_EQ(flagC, c.c);
  }
}

TEST(DecodeEntry, TakesTheWholePreviousWordWhenTheCountExceedsIt) {
  bool a, b, c;
  std::string word;
  DecodeEntry("do", Bytes({0x83, 0x73}), a, b, c, word);
  EXPECT_EQ(word, "dos");
  DecodeEntry("fix", Bytes({0xF0, 'o', 'x'}), a, b, c, word);
  EXPECT_EQ(word, "ox");
  EXPECT_TRUE(a && b && c);
  // Bit 7 is not examined.
  DecodeEntry("cat", Bytes({0x03, 's'}), a, b, c, word);
  EXPECT_EQ(word, "cats");
}

TEST(DecodeEntry, DecodesInPlaceAndTreatsAnEmptyEntryAsAnEmptyWord) {
  bool a = true, b = true, c = true;
  std::string word = "cattle";
  DecodeEntry(word, Bytes({0x83, 's'}), a, b, c, word);
  EXPECT_EQ(word, "cats");
  DecodeEntry(word, "", a, b, c, word);
  EXPECT_EQ(word, "");
  EXPECT_FALSE(a || b || c);
  EXPECT_EQ(FirstByte(""), 0);
  EXPECT_EQ(FirstByte(Bytes({0xFF, 'a'})), 255);
}

TEST(LowerLetter, SetsBit5) {
  EXPECT_EQ(LowerLetter('A'), 'a');
  EXPECT_EQ(LowerLetter('Z'), 'z');
  EXPECT_EQ(LowerLetter('q'), 'q');
}

TEST(NextToken, CutsTokensAsSpecifiedPositionByPosition) {
  struct Case { std::string line; int position; std::string token; int after; };
  const Case cases[] = {
      {"the cat", 1, "the", 5},
      {"the cat", 5, "cat", 9},
      {"cat  ", 4, "", 0},
      {"", 1, "", 1},
      {"anything", 0, "", 0},
      {"abc,", 1, "abc", 5},
      {"Cat", 1, "at", 5},        // capitals separate words
      {"caf\xC3\xA9s", 1, "caf", 5},  // so do bytes of 128 and more
      {"x", 7, "", 0},            // a position past the end finds nothing
      {"x", -3, "", -3},          // a negative position reads nothing
  };
  for (const Case& c : cases) {
    int position = c.position;
    std::string token = "stale";
    NextToken(c.line, position, token);
    EXPECT_EQ(token, c.token) << '"' << c.line << "\" at " << c.position;
    EXPECT_EQ(position, c.after) << '"' << c.line << "\" at " << c.position;
  }
}

std::vector<std::string> PlainTextWords(std::string_view text) {
  std::string letters;
  std::vector<std::string> words;
  ForEachPlainTextWord(text, letters, [&](std::size_t start, std::size_t length) {
    words.push_back(letters.substr(start, length));
  });
  return words;
}

TEST(LineSplitting, CollectsEveryRunOfLettersOfTheLowerCasedLine) {
  using Words = std::vector<std::string>;
  struct Case { const char* line; Words words; };
  const Case cases[] = {
      {"The cat sat.", {"the", "cat", "sat"}},
      {"Zebra,ZEBRA", {"zebra", "zebra"}},
      {"don't go", {"don", "t", "go"}},
      {"1st 2nd", {"st", "nd"}},
      {"cat, a", {"cat", "a"}},
      {"", {}},
      // A one-letter word at the end of a line is collected too.
      {"x y z", {"x", "y", "z"}},
      {"a", {"a"}},
      {"I", {"i"}},
      {"cat a", {"cat", "a"}},
      {"don't", {"don", "t"}},
  };
  for (const Case& c : cases) EXPECT_EQ(PlainTextWords(c.line), c.words) << '"' << c.line << '"';
}

TEST(PlainTextWords, LinesEndAtLineFeedsDropLoneCarriageReturnsAndStopAtCtrlZ) {
  using Words = std::vector<std::string>;
  struct Case { std::string text; Words words; };
  const Case cases[] = {
      {"Cat\r\ndog\n", {"cat", "dog"}},
      {"cat\rdog", {"catdog"}},                      // a lone CR joins the words
      {"one\ntwo", {"one", "two"}},                  // a last line without a break
      {"a\n\nb\n", {"a", "b"}},
      {"x y z\nI", {"x", "y", "z", "i"}},
      {"cat\x1a" "dog\nbird\n", {"cat", "bird"}},   // Ctrl+Z inside a line ends that line
      {"cat\n\x1a" "dog\nbird\n", {"cat"}},          // at the start of a line it ends the text
      {"\x1a", {}},
      {"", {}},
      {std::string("a\0b\n", 4), {"a", "b"}},        // NUL separates words like any non-letter
      {"Don't\r\n\xC3\xA9t\xC3\xA9 caf\xC3\xA9", {"don", "t", "t", "caf"}},
  };
  for (const Case& c : cases) EXPECT_EQ(PlainTextWords(c.text), c.words) << c.text;
}

std::vector<std::string> Entries(const TWordList& list) {
  std::vector<std::string> entries;
  for (int i = 0; i < list.Count(); ++i) entries.emplace_back(list[i]);
  return entries;
}

TEST(WordList, TakesTheLinesOfACompressedFile) {
  using Lines = std::vector<std::string>;
  struct Case { std::string text; Lines lines; };
  const Case cases[] = {
      {"\x80" "a\r\n\x83s\r\n", {"\x80" "a", "\x83s"}},
      {"\x80" "a\r\x83s\n\x83t", {"\x80" "a", "\x83s", "\x83t"}},  // CR, LF, no break at the end
      {"\x80" "a\n\r\x83s", {"\x80" "a", "", "\x83s"}},            // LF CR is two breaks
      {"\x80" "a\r\n\r\n", {"\x80" "a", ""}},
      {std::string("\x80" "a\r\n\x83s\0\x83t\r\n", 10), {"\x80" "a", "\x83s"}},  // NUL ends the text
      {"\x80\x1a" "b", {"\x80\x1a" "b"}},                          // Ctrl+Z is an ordinary byte
      {"", {}},
  };
  for (const Case& c : cases) {
    TWordList list;
    list.AssignLines(Platform::TLargeString(c.text));
    EXPECT_EQ(Entries(list), c.lines);
  }
}

// Lines as the rule states them, one byte at a time.
std::vector<std::string> ReferenceLines(std::string text) {
  text = text.substr(0, text.find('\0'));
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(line);
      line.clear();
    } else {
      line.push_back(text[i]);
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

TEST(WordList, TakesLinesAcrossEveryAlignmentOfTheirBreaks) {
  std::mt19937 random(11);
  const char alphabet[] = {'\r', '\n', '\r', '\n', 'a', 'b', '\x83', '\0'};
  for (int round = 0; round < 3000; ++round) {
    std::string text(random() % 200, 'x');  // several 64-byte blocks
    for (char& byte : text) byte = alphabet[random() % (round % 3 ? 7 : 8)];
    TWordList list;
    list.AssignLines(Platform::TLargeString(text));
    ASSERT_EQ(Entries(list), ReferenceLines(text)) << testing::PrintToString(text);
    list.Add("\x80zz");  // an appended entry after the lines taken
    ASSERT_EQ(list.Get(list.Count() - 1), "\x80zz");
  }
}

// Files whose lines all end alike, as real ones do, with now and then a line that
// ends otherwise: whole 64-byte blocks of one kind of break, and the blocks around
// a change of kind.
TEST(WordList, TakesLinesThatEndAlikeAndTheOddOneOut) {
  std::mt19937 random(12);
  const std::string breaks[] = {"\r\n", "\n", "\r"};
  for (int round = 0; round < 600; ++round) {
    const std::string& usual = breaks[round % 3];
    std::string text;
    while (text.size() < 64 * 6) {
      text += "\x83";
      text.append(random() % 9, 'a' + static_cast<char>(random() % 26));
      text += random() % 40 ? usual : breaks[random() % 3];
    }
    TWordList list;
    list.AssignLines(Platform::TLargeString(text));
    ASSERT_EQ(Entries(list), ReferenceLines(text)) << testing::PrintToString(text);
  }
}

TEST(WordList, AppendsGetsClearsAndWritesEachEntryWithCrLf) {
  TWordList list;
  list.Add("\x80" "cat");
  list.Add("");
  list.Add("\x83s");
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Get(0), "\x80" "cat");
  EXPECT_EQ(list.Get(1), "");
  EXPECT_EQ(list.Text(), "\x80" "cat\r\n\r\n\x83s\r\n");
  EXPECT_THROW(list.Get(3), std::out_of_range);
  EXPECT_THROW(list.Get(-1), std::out_of_range);
  const auto generation = list.Generation();
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_NE(list.Generation(), generation);
  EXPECT_EQ(list.Text(), "");
}

}  // namespace
