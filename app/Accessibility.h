// What a screen reader is told about the main window's own controls: the window is
// a frame, the panel that fills it is a plain client area, the debug panel a panel,
// the footer is a link that can be pressed, a message box is an alert whose text is
// the box's own, and the board is a table of its cells alone, each named by its
// letter and announced when its letter changes or it becomes the current cell.
//
// Besides, the board says in words what a sighted player sees at a glance: the
// current cell and its place when the board gets the keyboard, a row read as one
// string when the current cell moves to it, which column a revolve moved and which
// way, and the rows of the board in the message boxes of a win or a search. Readers
// speak a changed description of the object that has the keyboard, so that is how
// the board speaks: the current cell's description holds the words for a moment.
#pragma once

#include <QObject>
#include <QPointer>

class QItemSelection;
class QModelIndex;
class QTableView;

namespace Accessibility {

// Makes Qt describe the program's own control classes as above; safe to call again.
void InstallControlFactory();

// Each cell from topLeft to bottomRight tells that its name, its letter, has changed.
void AnnounceCellNames(QTableView& board, const QModelIndex& topLeft, const QModelIndex& bottomRight);

// The current cell becomes the focused object when the board has the keyboard focus;
// when it came from another row, that row is then said as it reads.
void AnnounceCurrentCell(QTableView& board, const QModelIndex& current, const QModelIndex& previous);

// The board got the keyboard: its current cell becomes the focused object and is said
// with its place, "G, row 2, column 3".
void AnnounceBoardFocus(QTableView& board);

// After a revolve at the current cell, up from a top cell and down from a bottom
// cell: "Column 3 up. Row 1 reads ALGWD."
void AnnounceRevolve(QTableView& board);
// After column (counted from 0) revolved up or down by other means.
void AnnounceRevolve(QTableView& board, int column, bool up);

// After the whole board changed (a move undone or redone, a new puzzle), when the
// board has the keyboard: "The board reads ALGAE, CAROM, DROWN, FIEND."
void AnnounceBoard(QTableView& board);

// The cells that joined or left the selection.
void AnnounceSelection(QTableView& board, const QItemSelection& selected, const QItemSelection& deselected);

// While one lives, every message box that opens carries the board's rows, as they
// read when it opens, in its buttons' accessible description: "The board reads
// ALGAE, CAROM, DROWN, FIEND." The box's visible text stays as it is.
class TBoardInBoxes final : public QObject {
 public:
  explicit TBoardInBoxes(QTableView& board);
  ~TBoardInBoxes() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QTableView> board_;
};

}  // namespace Accessibility
