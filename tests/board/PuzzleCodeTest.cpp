// Puzzle codes: written from the rows, read back from codes and from rows one per
// line, and every kind of text that holds no puzzle refused with its reason.
#include <gtest/gtest.h>

#include "PuzzleCode.h"

namespace {
const std::vector<std::string> kBuiltIn = {"AREWD", "CIGNE", "DLRAM", "FAOON"};
}

TEST(PuzzleCode, WritesTheRowsJoinedByHyphensAndReadsThemBack) {
  EXPECT_EQ(PuzzleCode(kBuiltIn), "AREWD-CIGNE-DLRAM-FAOON");
  // Besides the built-in puzzle these are the smallest and the largest shape: 2 rows of 2 letters
  // and 5 rows of 6, the limits that the refusals below name.
  const std::vector<std::vector<std::string>> puzzles = {
      kBuiltIn, {"AB", "CD"}, {"ABCDEF", "GHIJKL", "MNOPQR", "STUVWX", "YZABCD"}};
  for (const auto& rows : puzzles) {
    const TPuzzleReading reading = ReadPuzzleCode(PuzzleCode(rows));
    EXPECT_TRUE(reading.Ok()) << reading.Error;
    EXPECT_EQ(reading.Rows, rows);
  }
}

TEST(PuzzleCode, ReadsCodesAndRowsAsPeopleWriteThem) {
  // Case and outer blanks do not count, and hyphens and line breaks may be mixed. Blank lines make
  // no row, whereas two hyphens side by side do make an empty one, which is refused below.
  const char* const texts[] = {
      "AREWD-CIGNE-DLRAM-FAOON",
      "arewd-cigne-dlram-faoon",
      "  ArEwD-cIGNE-DLRAM-faoon \n",
      "AREWD\nCIGNE\nDLRAM\nFAOON",
      "\r\n  arewd \r\n\tcigne\r\n\r\ndlram\r\nfaoon\r\n\r\n",
      "AREWD - CIGNE\nDLRAM-FAOON",
  };
  for (const char* text : texts) {
    const TPuzzleReading reading = ReadPuzzleCode(text);
    EXPECT_TRUE(reading.Ok()) << text << ": " << reading.Error;
    EXPECT_EQ(reading.Rows, kBuiltIn) << text;
  }
}

TEST(PuzzleCode, RefusesWhatHoldsNoPuzzleAndSaysWhy) {
  struct TCase {
    const char* text;
    const char* error;
  };
  // A row is measured against the others where those agree, so the first row can be the odd one: 4
  // against 5, 5 and 5. With two rows there is no majority, and row 2 is measured against row 1. A
  // character of several bytes is quoted whole, such as the three bytes \xE2\x82\xAC.
  const TCase cases[] = {
      {"", "The puzzle code is empty"},
      {"  \n \t\r\n", "The puzzle code is empty"},
      {"AREWD-CIGN-DLRAM-FAOON", "Row 2 has 4 letters; the others have 5"},
      {"AREW-CIGNE-DLRAM-FAOON", "Row 1 has 4 letters; the others have 5"},
      {"ABC\nABCD", "Row 2 has 4 letters; row 1 has 3"},
      {"ABCD\nABC", "Row 2 has 3 letters; row 1 has 4"},
      {"\xC3\x84REWD-CIGNE-DLRAM-FAOON", "\xC3\x84 is not a letter from A to Z"},
      {"AREWD-CIGNE-DLRAM-FAO\xE2\x82\xACN", "\xE2\x82\xAC is not a letter from A to Z"},
      {"AREWD-C1GNE", "1 is not a letter from A to Z"},
      {"AREWD_CIGNE", "_ is not a letter from A to Z"},
      {"ARE WD-CIGNE", "Row 1 has a blank inside it"},
      {"AREWD--CIGNE", "Row 2 is empty"},
      {"AREWD-CIGNE-", "Row 3 is empty"},
      {"AREWD", "A puzzle has at least 2 rows; this one has 1"},
      {"AB-CD-EF-GH-IJ-KL", "A puzzle has at most 5 rows; this one has 6"},
      {"A-B-C", "A row has at least 2 letters; these have 1"},
      {"ABCDEFG-ABCDEFG", "A row has at most 6 letters; these have 7"},
  };
  for (const TCase& test : cases) {
    const TPuzzleReading reading = ReadPuzzleCode(test.text);
    EXPECT_EQ(reading.Error, test.error) << test.text;
    // A refusal hands back no rows, not even the good ones before the fault.
    EXPECT_TRUE(reading.Rows.empty()) << test.text;
  }
}

TEST(PuzzleCode, NamesPuzzlesByTheirCodeOrTheirDay) {
  EXPECT_EQ(CodedPuzzleTitle(std::vector<std::string>{"SAUER", "CITNS", "WOPSD", "WAUEE"}),
            "Cylindra puzzle SAUER-CITNS-WOPSD-WAUEE");
  // The month counts from 1, and the day is written without a leading zero.
  EXPECT_EQ(DailyPuzzleTitle(2026, 12, 23), "Cylindra puzzle of the day for 23 December 2026");
  EXPECT_EQ(DailyPuzzleTitle(2027, 1, 1), "Cylindra puzzle of the day for 1 January 2027");
}
