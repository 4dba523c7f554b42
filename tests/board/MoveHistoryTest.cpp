// The move history: undo and redo through a mixed history back to the start and
// forward to the latest move, a move after an undo, and a new puzzle.
#include <gtest/gtest.h>

#include "MoveHistory.h"

namespace {
using TBoard = TMoveHistory::TBoard;
const TBoard kStart = {"AB", "CD"};
const TBoard kFirst = {"AD", "CB"};   // a revolve
const TBoard kSecond = {"AB", "CD"};  // back at the start by another revolve
const TBoard kThird = {"XY", "ZW"};   // a solution written
}  // namespace

TEST(MoveHistory, UndoesToTheStartAndRedoesToTheLatestMove) {
  TMoveHistory history;
  EXPECT_FALSE(history.Started());
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.Record(kFirst));  // no puzzle, no move
  history.Start(kStart);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
  for (const TBoard& board : {kFirst, kSecond, kThird}) EXPECT_TRUE(history.Record(board));
  EXPECT_EQ(history.Present(), kThird);

  EXPECT_EQ(history.Undo(), kSecond);
  EXPECT_EQ(history.Undo(), kFirst);
  EXPECT_EQ(history.Undo(), kStart);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_EQ(history.Undo(), kStart);  // nothing further back
  EXPECT_TRUE(history.CanRedo());
  EXPECT_EQ(history.Redo(), kFirst);
  EXPECT_EQ(history.Redo(), kSecond);
  EXPECT_EQ(history.Redo(), kThird);
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.Redo(), kThird);
  EXPECT_EQ(history.StartBoard(), kStart);
}

TEST(MoveHistory, AMoveAfterAnUndoDropsTheUndoneMoves) {
  TMoveHistory history;
  history.Start(kStart);
  history.Record(kFirst);
  history.Record(kThird);
  history.Undo();
  history.Undo();
  EXPECT_FALSE(history.Record(kStart));  // the board as it stands is no move
  EXPECT_TRUE(history.CanRedo());
  EXPECT_TRUE(history.Record(kThird));
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.Undo(), kStart);
  EXPECT_FALSE(history.CanUndo());
}

TEST(MoveHistory, ANewPuzzleStartsAHistoryOfItsOwn) {
  TMoveHistory history;
  history.Start(kStart);
  history.Record(kFirst);
  history.Record(kThird);
  history.Undo();
  const TBoard other = {"ABC", "DEF", "GHI"};
  history.Start(other);
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.Present(), other);
  EXPECT_EQ(history.StartBoard(), other);
}
