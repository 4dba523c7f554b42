// The board's context menu and the window-wide shortcuts of its entries: new, daily,
// typed and pasted puzzles, the puzzle's code, restart, undo and redo, and the choice
// of dictionary. A memo that has the keyboard keeps the keys that mean something
// there: copy while text is selected, paste, and undo or redo while it has an edit to
// take back or make again.
#pragma once

#include <QObject>

class QAction;
class QMenu;
class QPlainTextEdit;
class QPoint;
class QWidget;

class TBoardMenu final : public QObject {
  Q_OBJECT
 public:
  // The entries act within window (their shortcuts work anywhere in it); the menu
  // belongs to window as well.
  explicit TBoardMenu(QWidget& window);

  QMenu* Menu;
  QAction* NewPuzzle;
  QAction* PuzzleOfTheDay;
  QAction* EnterPuzzle;
  QAction* CopyPuzzleCode;
  QAction* PastePuzzle;
  QAction* RestartPuzzle;
  QAction* UndoMove;
  QAction* RedoMove;
  QAction* ChooseDictionary;

  // Shows the menu with its top-left corner at a point of the screen, without waiting.
  void Popup(const QPoint& globalPos);

  // The memo keeps the keys it can use now; the window's shortcuts take the rest.
  void LeaveUnusedKeysToTheWindow(QPlainTextEdit& memo);

 signals:
  // The menu is about to show: the entries' greying should be brought up to date.
  void AboutToShow();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};
