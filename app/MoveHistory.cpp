// The move history of the puzzle in play.
#include "MoveHistory.h"

namespace {
// Keeps the boards in a list with an index to the present one: Undo and Redo only move the index,
// and Record cuts the list after it before appending.
const TMoveHistory::TBoard kNoBoard;
}

void TMoveHistory::Start(TBoard start) {
  boards_.assign(1, std::move(start));
  position_ = 0;
}

bool TMoveHistory::Record(TBoard board) {
  if (!Started() || board == Present()) return false;
  // With three moves and one undone, position_ is 2 and the fourth board goes.
  boards_.resize(position_ + 1);
  boards_.push_back(std::move(board));
  ++position_;
  return true;
}

const TMoveHistory::TBoard& TMoveHistory::Undo() {
  if (CanUndo()) --position_;
  return Present();
}

const TMoveHistory::TBoard& TMoveHistory::Redo() {
  if (CanRedo()) ++position_;
  return Present();
}

const TMoveHistory::TBoard& TMoveHistory::Present() const {
  return Started() ? boards_[position_] : kNoBoard;
}

const TMoveHistory::TBoard& TMoveHistory::StartBoard() const {
  return Started() ? boards_.front() : kNoBoard;
}
