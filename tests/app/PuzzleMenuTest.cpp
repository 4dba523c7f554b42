// The board's context menu and its shortcuts in the shown window: the entries in
// their order with their keys, greyed while they can do nothing, heard by a screen
// reader; the keys a memo keeps; codes copied and pasted, typed puzzles and their
// refusals; restart, undo and redo after clicks and after a search; a 5 x 6 puzzle
// through the moves, the search and its log; new and daily puzzles.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

#include "AppFixture.h"
#include "BoardMenu.h"
#include "FormHarness.h"
#include "PuzzleCode.h"
#include "PuzzleGenerator.h"
#include "UDict.h"

using Testing::kStartRows;
using Testing::TFormHarness;

namespace {

const std::vector<std::string> kSolvedRows = {"ALGAE", "CAROM", "DROWN", "FIEND"};
const std::string kWinner = "We have a winner!\r   Congratulations!";
const std::pair<int, int> kSolvingClicks[] = {{1, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 0}, {4, 0}};

// A 5 x 6 puzzle, solved by revolving columns 1 to 5 up by 1, 2, 3, 4 and 2 (trial
// 972), and a dictionary of its five answers.
const std::vector<std::string> kWideStart = {"POCVET", "GLTKEE", "SAATET", "RIRNLN", "BOLDER"};
const std::vector<std::string> kWideAnswers = {"PLANET", "GARDEN", "SILVER", "ROCKET", "BOTTLE"};

std::string Clipboard() { return QGuiApplication::clipboard()->text().toStdString(); }
void SetClipboard(const std::string& text) { QGuiApplication::clipboard()->setText(QString::fromStdString(text)); }

// A key as the keyboard gives it to the widget that has the focus, shortcuts first.
void Press(QWidget& focus, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
  focus.setFocus();
  QTest::keyClick(&focus, key, modifiers);
}

QString FirstMemoLine(const TForm1& form) { return form.Memo1->document()->firstBlock().text(); }

// The main dictionary loaded from words, for the lifetime of the object; the fixture
// dictionary afterwards.
class TDictionaryOf {
 public:
  explicit TDictionaryOf(const std::string& words) {
    Platform::Services().Files->WriteFileAtomically(Testing::FixtureDir + "Other.txt", words);
    Load(Testing::FixtureDir + "Other.txt");
  }
  ~TDictionaryOf() { Load(Testing::FixtureDir + "Fixture.txt"); }

 private:
  static void Load(const std::string& path) {
    Testing::TFakePlatform quiet;
    MainDic->LoadDictionary(path);
  }
};

}  // namespace

TEST(PuzzleMenu, ListsItsEntriesInOrderWithTheirKeysForEyesAndEars) {
  TFormHarness harness;
  QMenu& menu = *harness.form->BoardMenu->Menu;
  struct TEntry {
    const char* text;
    QList<QKeySequence> keys;
  };
  const TEntry expected[] = {
      {"New puzzle", {QKeySequence("Ctrl+N")}},
      {"Puzzle of the day", {QKeySequence("Ctrl+D")}},
      {"Enter puzzle\u2026", {QKeySequence("Ctrl+E")}},
      {"Copy puzzle code", {QKeySequence("Ctrl+C")}},
      {"Paste puzzle", {QKeySequence("Ctrl+V")}},
      {"Restart this puzzle", {QKeySequence("Ctrl+R")}},
      {"Undo move", {QKeySequence("Ctrl+Z")}},
      {"Redo move", {QKeySequence("Ctrl+Shift+Z"), QKeySequence("Ctrl+Y")}},
      {"", {}},  // the separator
      {"Choose dictionary\u2026", {}},
  };
  const QList<QAction*> actions = menu.actions();
  ASSERT_EQ(actions.size(), qsizetype(std::size(expected)));
  QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(&menu);
  ASSERT_NE(heard, nullptr);
  ASSERT_EQ(heard->childCount(), actions.size());
  for (qsizetype i = 0; i < actions.size(); ++i) {
    SCOPED_TRACE(expected[i].text);
    EXPECT_EQ(actions[i]->text(), QString::fromUtf8(expected[i].text));
    EXPECT_EQ(actions[i]->isSeparator(), expected[i].text[0] == '\0');
    EXPECT_EQ(actions[i]->shortcuts(), expected[i].keys);
    if (actions[i]->isSeparator()) continue;
    EXPECT_EQ(heard->child(int(i))->text(QAccessible::Name), QString::fromUtf8(expected[i].text));
    if (!expected[i].keys.isEmpty()) {
      EXPECT_EQ(QKeySequence(heard->child(int(i))->text(QAccessible::Accelerator)), expected[i].keys.first());
    }
  }
}

TEST(PuzzleMenu, OpensOnTheBoardByTheRightButtonTheMenuKeyAndShiftF10) {
  TFormHarness harness;
  QMenu& menu = *harness.form->BoardMenu->Menu;
  const auto opens = [&](const std::function<void()>& ask) {
    ask();
    const bool shown = QTest::qWaitFor([&] { return menu.isVisible(); }, 2000);
    menu.hide();
    return shown;
  };
  EXPECT_TRUE(opens([&] {
    // The event the window system makes of a right click.
    const QPoint at = harness.CellCentre(2, 1);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, harness.Grid().viewport()->mapToGlobal(at));
    QApplication::sendEvent(harness.Grid().viewport(), &rightClick);
  }));
  EXPECT_TRUE(opens([&] { harness.Key(Qt::Key_Menu); }));
  EXPECT_TRUE(opens([&] { Press(harness.Grid(), Qt::Key_F10, Qt::ShiftModifier); }));
  EXPECT_EQ(harness.Rows(), kStartRows);
}

TEST(PuzzleMenu, GreysWhatCanDoNothing) {
  TFormHarness harness;
  const TBoardMenu& menu = *harness.form->BoardMenu;
  const auto enabled = [&] {
    return std::vector<bool>{menu.RestartPuzzle->isEnabled(), menu.UndoMove->isEnabled(), menu.RedoMove->isEnabled()};
  };
  EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false}));
  for (QAction* always : {menu.NewPuzzle, menu.PuzzleOfTheDay, menu.EnterPuzzle, menu.CopyPuzzleCode,
                          menu.PastePuzzle, menu.ChooseDictionary})
    EXPECT_TRUE(always->isEnabled()) << always->text().toStdString();
  harness.Click(2, 0);
  EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false}));
  Press(harness.Grid(), Qt::Key_Z);
  EXPECT_EQ(enabled(), (std::vector<bool>{false, false, true}));
  // A greyed entry's key does nothing either.
  Press(harness.Grid(), Qt::Key_R);
  EXPECT_EQ(harness.Rows(), kStartRows);
}

// Undo takes back clicks, a restart and a search's solution one by one, back to the
// start; redo makes them again; an undo or redo that leaves every row a word
// congratulates, as a move does.
TEST(PuzzleMenu, UndoesAndRedoesClicksRestartsAndSolutionsOneByOne) {
  TFormHarness harness;
  TStringGrid& grid = harness.Grid();
  harness.Click(2, 0);
  const auto afterOne = harness.Rows();
  harness.Click(4, 3);
  const auto afterTwo = harness.Rows();
  Press(grid, Qt::Key_R);  // restart: a step of its own
  EXPECT_EQ(harness.Rows(), kStartRows);
  Press(grid, Qt::Key_Z);
  EXPECT_EQ(harness.Rows(), afterTwo);
  Press(grid, Qt::Key_Z);
  EXPECT_EQ(harness.Rows(), afterOne);
  Press(grid, Qt::Key_Z);
  EXPECT_EQ(harness.Rows(), kStartRows);
  Press(grid, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(harness.Rows(), afterOne);
  Press(grid, Qt::Key_Y);
  EXPECT_EQ(harness.Rows(), afterTwo);

  Press(grid, Qt::Key_R);
  QTest::mouseClick(harness.form->SearchBtn, Qt::LeftButton);
  EXPECT_EQ(harness.Rows(), kSolvedRows);
  EXPECT_EQ(harness.platform.Messages, std::vector<std::string>{"Solved!"});
  Press(grid, Qt::Key_Z);
  EXPECT_EQ(harness.Rows(), kStartRows);
  Press(grid, Qt::Key_Y);
  EXPECT_EQ(harness.Rows(), kSolvedRows);
  EXPECT_EQ(harness.platform.Messages, (std::vector<std::string>{"Solved!", kWinner}));
  EXPECT_FALSE(harness.form->BoardMenu->RedoMove->isEnabled());
}

TEST(PuzzleMenu, ANewHistoryComesWithEveryPuzzleLoaded) {
  TFormHarness harness;
  for (const auto& [col, row] : kSolvingClicks) harness.Click(col, row);
  Press(harness.Grid(), Qt::Key_Z);
  ASSERT_TRUE(harness.form->BoardMenu->RedoMove->isEnabled());
  QTest::mouseClick(harness.form->ReloadBtn, Qt::LeftButton);
  EXPECT_FALSE(harness.form->BoardMenu->UndoMove->isEnabled());
  EXPECT_FALSE(harness.form->BoardMenu->RedoMove->isEnabled());

  harness.Click(1, 0);
  SetClipboard("ab-cd");
  Press(harness.Grid(), Qt::Key_V);
  EXPECT_FALSE(harness.form->BoardMenu->UndoMove->isEnabled());
  Press(harness.Grid(), Qt::Key_Z);
  EXPECT_EQ(harness.Rows(), (std::vector<std::string>{"AB", "CD"}));
}

// Copy gives the code of the puzzle's start, not of the moved board; the memos keep
// copy and paste, and undo while they have an edit to take back.
TEST(PuzzleMenu, ShortcutsWorkAnywhereButWhereAMemoUsesTheKey) {
  TFormHarness harness;
  TForm1& form = *harness.form;
  harness.Click(2, 0);
  SetClipboard("");
  Press(harness.Grid(), Qt::Key_C);
  EXPECT_EQ(Clipboard(), "AREWD-CIGNE-DLRAM-FAOON");

  // Copy in a memo: its selection if it has one, the code otherwise.
  SetClipboard("");
  form.Memo1->selectAll();
  Press(*form.Memo1, Qt::Key_C);
  EXPECT_EQ(QString::fromStdString(Clipboard()), form.Memo1->toPlainText());
  QTextCursor none = form.Memo1->textCursor();
  none.clearSelection();
  form.Memo1->setTextCursor(none);
  for (QPlainTextEdit* memo : {form.Memo1, form.Memo2, form.Memo3}) {
    SetClipboard("");
    Press(*memo, Qt::Key_C);
    EXPECT_EQ(Clipboard(), "AREWD-CIGNE-DLRAM-FAOON") << memo->objectName().toStdString();
  }

  // Paste in a memo pastes into it.
  SetClipboard("ab-cd");
  form.Memo3->moveCursor(QTextCursor::End);
  Press(*form.Memo3, Qt::Key_V);
  EXPECT_EQ(form.Memo3->toPlainText(), "Memo3ab-cd");
  EXPECT_EQ(harness.Grid().RowCount(), 4);

  // Undo in a memo takes back its own edit first, then the board's move.
  const auto moved = harness.Rows();
  Press(*form.Memo3, Qt::Key_Z);
  EXPECT_EQ(form.Memo3->toPlainText(), "Memo3");
  EXPECT_EQ(harness.Rows(), moved);
  Press(*form.Memo3, Qt::Key_Z);
  EXPECT_EQ(harness.Rows(), kStartRows);

  // Keys that mean nothing in a memo reach the window.
  Press(*form.Memo1, Qt::Key_Y);
  EXPECT_EQ(harness.Rows(), moved);
  Press(*form.Memo2, Qt::Key_R);
  EXPECT_EQ(harness.Rows(), kStartRows);
  EXPECT_TRUE(harness.platform.Messages.empty());
}

TEST(PuzzleMenu, PastedAndTypedPuzzlesAreLoadedAndNamedWithWhatTheDictionarySays) {
  TFormHarness harness;
  TForm1& form = *harness.form;
  const QStringList instructions = form.Memo1->toPlainText().split('\n');

  SetClipboard(" arewd\ncigne\ndlram\nfaoon\n");
  Press(harness.Grid(), Qt::Key_V);
  EXPECT_EQ(harness.Rows(), kStartRows);
  EXPECT_TRUE(harness.platform.Messages.empty());  // exactly one solution: nothing to say

  harness.platform.TypedTexts = {"algae-algae", "pocvet-gltkee-saatet-rirnln-bolder", std::nullopt};
  Press(harness.Grid(), Qt::Key_E);
  EXPECT_EQ(harness.Rows(), (std::vector<std::string>{"ALGAE", "ALGAE"}));
  EXPECT_EQ(FirstMemoLine(form), "Cylindra puzzle ALGAE-ALGAE");
  Press(harness.Grid(), Qt::Key_E);
  EXPECT_EQ(harness.Rows(), kWideStart);
  EXPECT_EQ(FirstMemoLine(form), "Cylindra puzzle POCVET-GLTKEE-SAATET-RIRNLN-BOLDER");
  EXPECT_EQ(form.Memo1->toPlainText().split('\n').mid(1), instructions.mid(1));
  Press(harness.Grid(), Qt::Key_E);  // cancelled: nothing changes
  EXPECT_EQ(harness.Rows(), kWideStart);
  EXPECT_EQ(harness.platform.TextPrompts.size(), 3u);
  EXPECT_EQ(harness.platform.Messages, (std::vector<std::string>{"This puzzle has 16 solutions in the dictionary",
                                                                 "This puzzle has no solution in the dictionary"}));

  // The code copied is the typed puzzle's; Reload brings back the built-in one and
  // its line.
  Press(harness.Grid(), Qt::Key_C);
  EXPECT_EQ(Clipboard(), "POCVET-GLTKEE-SAATET-RIRNLN-BOLDER");
  QTest::mouseClick(form.ReloadBtn, Qt::LeftButton);
  EXPECT_EQ(harness.Rows(), kStartRows);
  EXPECT_EQ(form.Memo1->toPlainText().split('\n'), instructions);
}

TEST(PuzzleMenu, AnythingButAPuzzleIsRefusedWithItsReasonAndTheBoardStays) {
  TFormHarness harness;
  harness.Click(2, 0);
  const auto moved = harness.Rows();
  const char* const texts[] = {"", "AREWD-CIGN-DLRAM-FAOON", "\xC3\x84REWD-CIGNE", "AB-CD-EF-GH-IJ-KL", "ABCDEFG-ABCDEFG"};
  for (const char* text : texts) {
    SetClipboard(text);
    Press(harness.Grid(), Qt::Key_V);
    harness.platform.TypedTexts = {text};
    Press(harness.Grid(), Qt::Key_E);
  }
  EXPECT_EQ(harness.platform.Messages,
            (std::vector<std::string>{"The puzzle code is empty", "The puzzle code is empty",
                                      "Row 2 has 4 letters; the others have 5", "Row 2 has 4 letters; the others have 5",
                                      "\xC3\x84 is not a letter from A to Z", "\xC3\x84 is not a letter from A to Z",
                                      "A puzzle has at most 5 rows; this one has 6",
                                      "A puzzle has at most 5 rows; this one has 6",
                                      "A row has at most 6 letters; these have 7",
                                      "A row has at most 6 letters; these have 7"}));
  EXPECT_EQ(harness.Rows(), moved);
  EXPECT_EQ(FirstMemoLine(*harness.form), "MENSA Calendar Puzzle for June 16, 2016");
  Press(harness.Grid(), Qt::Key_Z);  // the history is the built-in puzzle's still
  EXPECT_EQ(harness.Rows(), kStartRows);
}

// The largest puzzle: fitted clear of the buttons, read as a 5 x 6 table, revolved,
// searched through all 3,125 trials with its log, and its solution undone.
TEST(PuzzleMenu, AFiveBySixPuzzlePlaysLikeTheBuiltInOne) {
  TFormHarness harness;  // loads the fixture dictionary on its activation
  TDictionaryOf answers("planet garden silver rocket bottle\n");
  TForm1& form = *harness.form;
  const QSize builtIn = harness.Grid().size();
  harness.platform.TypedTexts = {"POCVET\nGLTKEE\nSAATET\nRIRNLN\nBOLDER"};
  Press(harness.Grid(), Qt::Key_E);
  ASSERT_EQ(harness.Rows(), kWideStart);
  EXPECT_TRUE(harness.platform.Messages.empty());

  const QRect grid = harness.Grid().geometry();
  EXPECT_EQ(grid.topLeft(), QPoint(48, 288));
  EXPECT_EQ(grid.size(), QSize(6 * 36 + 2, 5 * 36 + 2));  // no room left for a scroll bar
  EXPECT_LT(grid.right(), form.ReloadBtn->x());
  EXPECT_LT(grid.bottom(), form.Panel1->height() - 1);
  const QRect view = harness.Grid().viewport()->rect();
  for (int row = 0; row < 5; ++row)
    for (int col = 0; col < 6; ++col)
      EXPECT_TRUE(view.contains(harness.Grid().visualRect(harness.Grid().model()->index(row, col))));
  QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(&harness.Grid())->tableInterface();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowCount(), 5);
  EXPECT_EQ(table->columnCount(), 6);
  EXPECT_EQ(table->cellAt(4, 5)->text(QAccessible::Name), "R");

  harness.Click(5, 0);
  EXPECT_EQ(harness.Column(5), "ETNRT");
  harness.Click(5, 4);
  EXPECT_EQ(harness.Column(5), "TETNR");

  form.DebugBox->setChecked(true);
  QTest::mouseClick(form.SearchBtn, Qt::LeftButton);
  const QStringList log = form.Memo2->toPlainText().split('\n');
  ASSERT_EQ(log.size(), 3125 * 8);
  EXPECT_EQ(log.mid(972 * 8, 7), (QStringList{"Trial:972: Key=12342", "5 valid words", "PLANET", "GARDEN",
                                              "SILVER", "ROCKET", "BOTTLE"}));
  EXPECT_EQ(log[3124 * 8], "Trial:3124: Key=44444");
  EXPECT_EQ(harness.platform.Messages, std::vector<std::string>{"Solved!"});
  EXPECT_EQ(harness.Rows(), kWideAnswers);
  form.DebugBox->setChecked(false);

  Press(harness.Grid(), Qt::Key_Z);
  EXPECT_EQ(harness.Rows(), kWideStart);
  Press(harness.Grid(), Qt::Key_Y);
  EXPECT_EQ(harness.Rows(), kWideAnswers);
  EXPECT_EQ(harness.platform.Messages, (std::vector<std::string>{"Solved!", kWinner}));

  QTest::mouseClick(form.ReloadBtn, Qt::LeftButton);
  EXPECT_EQ(harness.Grid().size(), builtIn);
}

TEST(PuzzleMenu, WithoutTheListOfAnswerWordsNoPuzzleIsMadeAndTheBoardStays) {
  ASSERT_FALSE(Platform::Services().Files->FileExists(Testing::FixtureDir + kAnswerWordsFile));
  TFormHarness harness;
  harness.Click(2, 0);
  const auto moved = harness.Rows();
  Press(harness.Grid(), Qt::Key_N);
  Press(*harness.form->Memo1, Qt::Key_D);
  EXPECT_EQ(harness.platform.Messages,
            std::vector<std::string>(2, "No puzzle can be made: the list of answer words Common.txt is missing "
                                        "beside the program"));
  EXPECT_EQ(harness.Rows(), moved);
  EXPECT_TRUE(harness.form->BoardMenu->UndoMove->isEnabled());
}

// The puzzle of the day is the one the generator makes from the day's seed; one that
// the dictionary cannot make is said so, and the board stays. Then a new puzzle.
TEST(PuzzleMenu, ThePuzzleOfTheDayComesFromTheLocalDateAndIsNamedByIt) {
  const std::string list = Testing::FixtureDir + kAnswerWordsFile;
  Platform::Services().Files->WriteFileAtomically(list, "algae\ncarom\ndrown\nfiend\n");
  struct TRemoved {
    std::string path;
    ~TRemoved() { std::remove(path.c_str()); }
  } removed{list};
  TFormHarness harness;
  harness.platform.Date = {2026, 12, 23};
  const auto expected = GeneratePuzzle({"algae", "carom", "drown", "fiend"},
                                       [](const std::string& word) { return MainDic->IsWord(word); },
                                       DailySeed(2026, 12, 23));
  Press(harness.Grid(), Qt::Key_D);
  if (!expected) {
    EXPECT_EQ(harness.platform.Messages,
              std::vector<std::string>{"No puzzle could be made from the words of the dictionary in use"});
    EXPECT_EQ(harness.Rows(), kStartRows);
    GTEST_SKIP() << "the generator makes no puzzle from the fixture's four words";
  }
  EXPECT_EQ(harness.Rows(), expected->Start);
  EXPECT_EQ(FirstMemoLine(*harness.form), "Cylindra puzzle of the day for 23 December 2026");
  EXPECT_FALSE(harness.form->BoardMenu->UndoMove->isEnabled());
  harness.platform.Messages.clear();
  QTest::mouseClick(harness.form->SearchBtn, Qt::LeftButton);
  EXPECT_EQ(harness.Rows(), expected->Answer);

  // A new puzzle is named by its code and has a history of its own.
  Press(harness.Grid(), Qt::Key_N);
  EXPECT_EQ(harness.Grid().RowCount(), 4);
  EXPECT_EQ(harness.Grid().ColCount(), 5);
  EXPECT_EQ(FirstMemoLine(*harness.form).toStdString(), CodedPuzzleTitle(harness.Rows()));
  EXPECT_FALSE(harness.form->BoardMenu->UndoMove->isEnabled());
}

// An unreadable dictionary leaves the board empty, with no puzzle to copy, restart or
// undo; a pasted one can still be played.
TEST(PuzzleMenu, WithNoPuzzleLoadedOnlyANewOneCanBeHad) {
  Testing::TUnreadableDictionaryStart start;
  TFormHarness& harness = start.Harness();
  ASSERT_EQ(harness.Rows(), (std::vector<std::string>{"", "", "", ""}));
  const TBoardMenu& menu = *harness.form->BoardMenu;
  harness.Click(2, 0);
  EXPECT_FALSE(menu.CopyPuzzleCode->isEnabled());
  EXPECT_FALSE(menu.RestartPuzzle->isEnabled());
  EXPECT_FALSE(menu.UndoMove->isEnabled());
  SetClipboard("left");
  Press(harness.Grid(), Qt::Key_C);
  EXPECT_EQ(Clipboard(), "left");

  SetClipboard("ab-cd");
  Press(harness.Grid(), Qt::Key_V);
  EXPECT_EQ(harness.Rows(), (std::vector<std::string>{"AB", "CD"}));
  EXPECT_TRUE(menu.CopyPuzzleCode->isEnabled());
}
