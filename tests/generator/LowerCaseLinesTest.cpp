// The filter that Full.Dic's and Common.txt's lists go through: whole lines of small
// letters a to z stay, whatever ends them; every other line goes whole, never a
// piece of it, in UTF-8 and in ISO-8859-1 alike.
#include <gtest/gtest.h>

#include "LowerCaseLines.h"

namespace {

using TLines = std::vector<std::string>;

TEST(LowerCaseLines, KeepsWholeLowerCaseLinesOnly) {
  struct TCase {
    const char* What;
    std::string Text;
    TLines Kept;
  };
  const TCase cases[] = {
      {"line feeds", "apple\nbadge\n", {"apple", "badge"}},
      {"carriage returns, pairs, no end", "apple\rbadge\r\ncabin", {"apple", "badge", "cabin"}},
      {"empty lines", "\n\napple\n\n", {"apple"}},
      {"a name", "Aaron\naardvark\n", {"aardvark"}},
      {"possessive and contraction", "isn't\napple's\nisle\n", {"isle"}},
      {"hyphen, blank, digit", "well-known\nice cream\nr2d2\n", {}},
      {"accent in UTF-8", "Bogot\xc3\xa1\ncaf\xc3\xa9\nzebra\n", {"zebra"}},
      {"accent in ISO-8859-1", "caf\xe9\nna\xefve\nzebra\n", {"zebra"}},
      {"blank at the end", "apple \n", {}},
  };
  for (const TCase& test : cases) EXPECT_EQ(LowerCaseLines(test.Text), test.Kept) << test.What;
}

TEST(LowerCaseLines, JoinsLinesWithLineFeeds) {
  EXPECT_EQ(JoinLines({"apple", "badge"}), "apple\nbadge\n");
  EXPECT_EQ(JoinLines({}), "");
}

}  // namespace
