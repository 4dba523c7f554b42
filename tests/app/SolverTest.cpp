// The row word check after revolves and the exhaustive search, with the fixture
// dictionary (algae, carom, drown, fiend) and with the bundled Full.Dic.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <climits>

#include "AppFixture.h"
#include "FormHarness.h"
#include "QtWidgetsServices.h"
#include "UDict.h"

using Testing::kStartRows;
using Testing::TFormHarness;

namespace {

const std::vector<std::string> kSolvedRows = {"ALGAE", "CAROM", "DROWN", "FIEND"};
const std::string kWinner = "We have a winner!\r   Congratulations!";

QStringList LogLines(const TForm1& form) { return form.Memo2->toPlainText().split('\n'); }

void Search(TFormHarness& harness, bool ticked) {
  harness.form->DebugBox->setChecked(ticked);
  QTest::mouseClick(harness.form->SearchBtn, Qt::LeftButton);
}

// The six clicks that solve the built-in puzzle by hand.
const std::pair<int, int> kSolvingClicks[] = {{1, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 0}, {4, 0}};

}  // namespace

TEST(WordCheck, CountsLowerCasedCopiesOfTheRows) {
  {
    Testing::TFakePlatform platform;
    MainDic->LoadDictionary(Testing::FixtureDir + "Fixture.txt");
    ASSERT_TRUE(platform.Messages.empty() && platform.Questions.empty());
  }
  struct TCase {
    std::vector<std::string> rows;
    int words;
  };
  const TCase cases[] = {
      {{}, 0},
      {{"ALGAE", "CAROM", "DROWN", "FAOON"}, 3},
      {{"algae", "AlGaE", "fiend"}, 3},
      {{"ALGAE1", "ALGA", "ÀLGAE"}, 0},
  };
  for (const TCase& test : cases) EXPECT_EQ(CountWords(test.rows), test.words) << test.rows.size();
  std::vector<std::string> rows = {"ALGAE"};
  CountWords(rows);
  EXPECT_EQ(rows[0], "ALGAE");  // the caller's strings stay as they were
}

TEST(WordCheck, OnlyTheClickThatSolvesTheBoardCongratulates) {
  TFormHarness harness;
  for (size_t click = 0; click < std::size(kSolvingClicks); ++click) {
    EXPECT_TRUE(harness.platform.Messages.empty()) << "before click " << click;
    harness.Click(kSolvingClicks[click].first, kSolvingClicks[click].second);
  }
  EXPECT_EQ(harness.Rows(), kSolvedRows);
  EXPECT_EQ(harness.platform.Messages, std::vector<std::string>{kWinner});

  // Clicks that revolve nothing check nothing; a revolve that leaves the board solved
  // congratulates again.
  harness.Click(0, 0);
  harness.Click(2, 1);
  for (int click = 0; click < 4; ++click) harness.Click(4, 0);
  EXPECT_EQ(harness.Rows(), kSolvedRows);
  EXPECT_EQ(harness.platform.Messages, (std::vector<std::string>{kWinner, kWinner}));
}

// With the real boxes: closing the winner message and "Solved!" leaves the board
// as it was and does not activate the window anew.
TEST(WordCheck, ClosingTheRealBoxesLeavesTheBoardAsItIs) {
  TFormHarness harness;
  Platform::InstallQtWidgetServices();  // the harness puts the scripted ones back
  Testing::TBoxCloser closer;
  for (const auto& [col, row] : kSolvingClicks) harness.Click(col, row);
  EXPECT_EQ(closer.Texts, std::vector<std::string>{"We have a winner!\n   Congratulations!"});
  EXPECT_EQ(harness.Rows(), kSolvedRows);

  harness.form->ReloadBtnClick();
  Search(harness, false);
  EXPECT_EQ(closer.Texts.back(), "Solved!");
  QTest::qWait(50);  // the main window is active again by now
  EXPECT_EQ(harness.Rows(), kSolvedRows);
}

TEST(WordCheck, ThreeWordsOfFourSayNothing) {
  TFormHarness harness;
  const std::vector<std::string> rows = {"ALGAE", "CAROM", "DROWN", "FIENX"};
  harness.form->LoadPuzzle(rows, 4, 5);
  for (int click = 0; click < 4; ++click) harness.Click(4, 3);
  EXPECT_EQ(CountGridWords(harness.Grid()), 3);
  EXPECT_TRUE(harness.platform.Messages.empty());
}

TEST(Search, ToBaseDigitsFillsFromTheLastElement) {
  struct TCase {
    int32_t value, base;
    TArray digits, expected;
  };
  const TCase cases[] = {
      {153, 4, {0, 0, 0, 0}, {2, 1, 2, 1}},
      {5, 4, {0}, {1}},  // the digit that does not fit is dropped
      {255, 4, {0, 0, 0, 0}, {3, 3, 3, 3}},
      {0, 4, {7, 7}, {0, 0}},
      {-7, 4, {0, 0}, {-1, -3}},  // remainders take the value's sign
      {9, 4, {}, {}},
      {9, 0, {5, 5}, {5, 5}},           // no digits in base 0
      {INT_MIN, -1, {5, 5}, {0, 0}},    // no overflow dividing the lowest value
  };
  for (const TCase& test : cases) {
    TArray digits = test.digits;
    ToBaseDigits(test.value, test.base, digits);
    EXPECT_EQ(digits, test.expected) << test.value << " in base " << test.base;
  }
}

TEST(Search, UntickedStopsAtTrial153AndHidesAnEmptiedLog) {
  TFormHarness harness;
  harness.form->Memo2->setPlainText("left from before");
  Search(harness, false);
  EXPECT_EQ(harness.Rows(), kSolvedRows);
  EXPECT_EQ(harness.platform.Messages, std::vector<std::string>{"Solved!"});
  EXPECT_FALSE(harness.form->DebugPanel->isVisible());
  EXPECT_TRUE(harness.form->Memo2->toPlainText().isEmpty());
}

TEST(Search, TickedLogsEveryTrialAndRunsToTheEnd) {
  TFormHarness harness;
  Search(harness, false);  // hides the panel; the ticked search shows it again
  harness.form->ReloadBtnClick();
  harness.platform.Messages.clear();
  Search(harness, true);

  EXPECT_TRUE(harness.form->DebugPanel->isVisible());
  const QStringList lines = LogLines(*harness.form);
  ASSERT_EQ(lines.size(), 1792);
  EXPECT_EQ(lines.mid(0, 14), (QStringList{"Trial:0: Key=0000", "0 valid words", "AREWD", "CIGNE", "DLRAM",
                                           "FAOON", "", "Trial:1: Key=0001", "0 valid words", "AREWE",
                                           "CIGNM", "DLRAN", "FAOOD", ""}));
  EXPECT_EQ(lines.mid(153 * 7, 6), (QStringList{"Trial:153: Key=2121", "4 valid words", "ALGAE", "CAROM",
                                                "DROWN", "FIEND"}));
  EXPECT_EQ(lines[255 * 7], "Trial:255: Key=3333");
  EXPECT_EQ(lines.last(), "");
  EXPECT_EQ(harness.platform.Messages, std::vector<std::string>{"Solved!"});
  EXPECT_EQ(harness.Rows(), kSolvedRows);
}

// Records how many lines Memo2 shows whenever a notice opens.
class TLogAtNotice final : public Platform::IMessages {
 public:
  explicit TLogAtNotice(const TForm1& form) : form_(form) {}
  void ShowMessage(const std::string& text) override {
    Seen.push_back({text, LogLines(form_).size()});
  }
  Platform::TModalResult Confirm(const std::string&, Platform::TButtons) override {
    return Platform::TModalResult::Cancel;
  }
  std::vector<std::pair<std::string, qsizetype>> Seen;

 private:
  const TForm1& form_;
};

// The log may reach Memo2 in batches, but every trial up to a solution is there when
// its "Solved!" box opens.
TEST(Search, TheLogShowsEveryTrialUpToASolutionWhenItsBoxOpens) {
  TFormHarness harness;
  TLogAtNotice notices(*harness.form);
  Platform::Services().Messages = &notices;  // the harness puts its own back
  Search(harness, true);
  using TSeen = std::vector<std::pair<std::string, qsizetype>>;
  EXPECT_EQ(notices.Seen, (TSeen{{"Solved!", 154 * 7}}));
  EXPECT_EQ(LogLines(*harness.form).size(), 1792);
  EXPECT_EQ(LogLines(*harness.form)[153 * 7], "Trial:153: Key=2121");
}

TEST(Search, StartsFromThePresentBoard) {
  TFormHarness harness;
  harness.Click(4, 0);  // D, E, M, N become E, M, N, D
  Search(harness, true);
  const QStringList lines = LogLines(*harness.form);
  ASSERT_EQ(lines.size(), 1792);
  EXPECT_EQ(lines.mid(0, 6), (QStringList{"Trial:0: Key=0000", "0 valid words", "AREWE", "CIGNM", "DLRAN",
                                          "FAOOD"}));
  EXPECT_EQ(lines.mid(152 * 7, 2), (QStringList{"Trial:152: Key=2120", "4 valid words"}));

  // A board solved by hand is trial 0 of the next search.
  harness.form->ReloadBtnClick();
  for (const auto& [col, row] : kSolvingClicks) harness.Click(col, row);
  harness.platform.Messages.clear();
  Search(harness, true);
  EXPECT_EQ(LogLines(*harness.form).mid(0, 2), (QStringList{"Trial:0: Key=0000", "4 valid words"}));
  EXPECT_EQ(harness.platform.Messages, std::vector<std::string>{"Solved!"});
}

// Reading the dictionary fails during the first activation: the error is shown, the
// board stays empty at its stored size, a search finds nothing and says nothing, and
// the reload button still brings the puzzle.
TEST(Search, AnUnreadableDictionaryLeavesAnEmptyBoardThatHasNoSolution) {
  Testing::TUnreadableDictionaryStart start;
  TFormHarness& harness = start.Harness();

  EXPECT_EQ(harness.platform.Messages,
            std::vector<std::string>{"Cannot read " + Testing::FixtureDir + "Fixture.txt: Input/output error"});
  EXPECT_EQ(harness.Rows(), (std::vector<std::string>{"", "", "", ""}));
  EXPECT_EQ(harness.Grid().size(), QSize(209, 177));
  harness.platform.Messages.clear();
  Search(harness, true);
  harness.Click(2, 0);
  EXPECT_TRUE(harness.platform.Messages.empty());
  EXPECT_TRUE(harness.form->Memo2->toPlainText().isEmpty());

  QTest::mouseClick(harness.form->ReloadBtn, Qt::LeftButton);
  EXPECT_EQ(harness.Rows(), kStartRows);
}

TEST(Search, TheBundledDictionarySolvesTheBuiltInPuzzleOnlyAtTrial153) {
  const std::string bundled = CYLINDRA_BUNDLED_DIC;
  ASSERT_TRUE(Platform::Services().Files->FileExists(bundled)) << "no " << bundled;
  TFormHarness harness;
  TDic full(false);
  full.LoadDictionary(bundled);
  TDic* fixture = MainDic;
  MainDic = &full;
  Search(harness, true);
  MainDic = fixture;

  QStringList solved;
  const QStringList lines = LogLines(*harness.form);
  for (qsizetype line = 1; line < lines.size(); line += 7)
    if (lines[line] == "4 valid words") solved << lines[line - 1];
  EXPECT_EQ(solved, QStringList{"Trial:153: Key=2121"});
  EXPECT_EQ(harness.platform.Messages, std::vector<std::string>{"Solved!"});
  EXPECT_EQ(harness.Rows(), kSolvedRows);
}

TEST(Search, TheTrialCountNeverWraps) {
  struct TCase {
    int32_t rows, cols;
    int64_t trials;
  };
  const TCase cases[] = {
      {4, 5, 256},
      {5, 6, 3125},     // the largest board a puzzle code gives
      {10, 6, 100000},  // the most rows whose key digits stay one each
      {1, 9, 1},
      {7, 1, 1},        // no revolvable column: the board as it stands
      {0, 5, 0},
      {4, 0, 0},
      {2, 32, int64_t{1} << 31},  // 32 bits would turn it negative: no trial at all
      {2, 33, int64_t{1} << 32},  // and this one to 0
      {2, 64, INT64_MAX},         // 2^63 does not either
      {10, 20, INT64_MAX},        // 10^19 does not fit in 64 bits
  };
  for (const TCase& test : cases)
    EXPECT_EQ(SearchTrialCount(test.rows, test.cols), test.trials) << test.rows << " x " << test.cols;
}

// A 5 x 6 board, the largest a puzzle code gives, whose only solution is its last
// trial: every column revolved up by four (down by one).
TEST(Search, RunsEveryTrialOfTheLargestBoard) {
  const std::vector<std::string> solved = {"PLANET", "ORANGE", "WINDOW", "SILVER", "GARDEN"};
  std::vector<std::string> start;
  for (size_t row = 0; row < solved.size(); ++row)
    start.push_back(solved[row].substr(0, 1) + solved[(row + 1) % solved.size()].substr(1));
  TFormHarness harness;
  TDic words(false);
  std::string previous, entry;
  for (const char* word : {"garden", "orange", "planet", "silver", "window"}) {
    EncodeEntry(previous, word, false, false, false, entry);
    words.WordList.Add(entry);
    previous = word;
  }
  words.BuildIndex();
  TDic* fixture = MainDic;
  MainDic = &words;
  harness.form->LoadPuzzle(start, 5, 6);
  Search(harness, true);
  MainDic = fixture;

  const QStringList lines = LogLines(*harness.form);
  ASSERT_EQ(lines.size(), 3125 * 8);
  EXPECT_EQ(lines.mid(3124 * 8, 3), (QStringList{"Trial:3124: Key=44444", "5 valid words", "PLANET"}));
  EXPECT_EQ(harness.platform.Messages, std::vector<std::string>{"Solved!"});
  EXPECT_EQ(harness.Rows(), solved);
}
