// The moves made on one puzzle, as the boards they left: from the puzzle's start to
// the latest move, with how far Undo has gone back, so that Redo can make the undone
// moves again. A move made after an undo drops the moves that were undone.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class TMoveHistory {
 public:
  using TBoard = std::vector<std::string>;

  // A new puzzle: its start and no moves.
  void Start(TBoard start);
  bool Started() const { return !boards_.empty(); }

  // A move has left the board so; a board the same as the present one is no move.
  // Returns whether it was recorded.
  bool Record(TBoard board);

  bool CanUndo() const { return position_ > 0; }
  bool CanRedo() const { return position_ + 1 < boards_.size(); }
  // Step back or forward by one move; the board to show then. Only when possible.
  const TBoard& Undo();
  const TBoard& Redo();

  // The board the history stands at, and the puzzle's start (empty before Start).
  const TBoard& Present() const;
  const TBoard& StartBoard() const;

 private:
  std::vector<TBoard> boards_;  // the start, then the board each move left
  std::size_t position_ = 0;    // the board shown now
};
