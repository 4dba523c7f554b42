// What a screen reader is told about the main window's own controls: the window is
// a frame, the panels are panels, the footer is a link that can be pressed, and the
// board is a table of its cells alone, each named by its letter and announced when
// its letter changes or it becomes the current cell.
#pragma once

class QItemSelection;
class QModelIndex;
class QTableView;

namespace Accessibility {

// Makes Qt describe the program's own control classes as above; safe to call again.
void InstallControlFactory();

// Each cell from topLeft to bottomRight tells that its name, its letter, has changed.
void AnnounceCellNames(QTableView& board, const QModelIndex& topLeft, const QModelIndex& bottomRight);

// The current cell becomes the focused object when the board has the keyboard focus.
void AnnounceCurrentCell(QTableView& board, const QModelIndex& current);

// The cells that joined or left the selection.
void AnnounceSelection(QTableView& board, const QItemSelection& selected, const QItemSelection& deselected);

}  // namespace Accessibility
