// The main window unit: TForm1 with the board, the search and the footer link, and
// the board's context menu: new, daily, typed and pasted puzzles, the puzzle's code,
// restart, undo and redo.
#pragma once

#include <QWidget>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Board.h"
#include "Controls.h"
#include "MoveHistory.h"
#include "PuzzleGenerator.h"

class QIcon;
class QPlainTextEdit;
class QPushButton;
class TBoardMenu;
class TStringGrid;

// The footer's credit line and the web address it opens.
extern const char* const kCreditLine;
extern const char* const kMakerUrl;

// The client area the main window's controls are laid out for, and which the window
// keeps whatever frame a window manager draws around it (760 x 545 with the frame of
// the desktop it was designed on).
inline constexpr int kFormClientWidth = 744;
inline constexpr int kFormClientHeight = 507;

// The program's icon, built into the program, in the sizes title bars and task
// switchers ask for.
QIcon ProgramIcon();

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  TLinkLabel* StaticText1;
  TPanel* Panel1;
  QPlainTextEdit* Memo1;
  TStringGrid* StringGrid1;
  QPushButton* SearchBtn;
  TWrapCheckBox* DebugBox;
  QPushButton* ReloadBtn;
  TPanel* DebugPanel;
  QPlainTextEdit* Memo2;
  QPlainTextEdit* Memo3;

  void StaticText1Click();
  void FormActivate();
  void SearchBtnClick();
  void StringGrid1Click(TStringGrid* sender);
  void ReloadBtnClick();

  void LoadPuzzle(std::span<const std::string> rows, int rowCount, int colCount);

  // The board's context menu, whose entries run these.
  TBoardMenu* BoardMenu;
  void NewPuzzleClick();
  void PuzzleOfTheDayClick();
  void EnterPuzzleClick();
  void CopyPuzzleCodeClick();
  void PastePuzzleClick();
  void RestartPuzzleClick();
  void UndoMoveClick();
  void RedoMoveClick();
  void ChooseDictionaryClick();

  // A move has left the board as it now is: one step of the puzzle's history.
  void RecordMove();

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void CreateControls();
  void NameControls();
  void ConnectEvents();
  void ConnectMenu();
  // Loads rows (one length, at least one row) as a new puzzle with a history of its
  // own, named by title in the first line of Memo1.
  void StartPuzzle(const std::vector<std::string>& rows, const std::string& title);
  void ShowPuzzleTitle(const std::string& title);
  // Reads the answer words on first need; a notice when their list is missing.
  bool AnswerWordsRead();
  // The puzzle the answer words and seed make; a notice when none can be made.
  std::optional<TGeneratedPuzzle> MakePuzzle(std::uint64_t seed);
  // The rows of a typed or pasted text started as a new puzzle, or a notice of what
  // is wrong with it; a notice too when the dictionary solves it not exactly once.
  void TakePuzzleText(const std::string& text);
  // An undone or redone move shown on the board and checked like a move.
  void ShowMove(const TMoveHistory::TBoard& board);
  void UpdateMenu();
  TMoveHistory history_;
  std::vector<std::string> answerWords_;  // read on first need
  TAligner aligner_;
  bool activated_ = false;
  bool shown_ = false;
};

extern TForm1* Form1;

namespace U_Cylindra {
void Initialization();  // nothing to do
void Finalization();    // nothing to release: the built-in puzzle is a constant
}  // namespace U_Cylindra
