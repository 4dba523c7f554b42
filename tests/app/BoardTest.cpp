// The board driven by real mouse and keyboard input: the built-in puzzle after
// start-up, revolves from top and bottom cells, clicks that revolve nothing, the
// double click, keyboard moves, reload and fitting.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QWindow>

#include "FormHarness.h"

using Testing::kStartRows;
using Testing::TFormHarness;

namespace {
const char* const kStartColumns[] = {"ACDF", "RILA", "EGRO", "WNAO", "DEMN"};
}  // namespace

TEST(Board, StartsWithTheBuiltInPuzzleInThirtyTwoPixelLetters) {
  TFormHarness harness;
  ASSERT_TRUE(harness.activated);
  EXPECT_EQ(harness.Grid().RowCount(), 4);
  EXPECT_EQ(harness.Grid().ColCount(), 5);
  EXPECT_EQ(harness.Rows(), kStartRows);
  EXPECT_EQ(harness.Grid().font().pixelSize(), 32);
  EXPECT_TRUE(harness.platform.Messages.empty());
}

TEST(Board, TopAndBottomClicksRevolveTheirColumn) {
  struct TCase {
    const char* name;
    std::vector<std::pair<int, int>> clicks;  // (column, row)
    int col;
    const char* letters;
  };
  const TCase cases[] = {
      {"top of column 2 revolves it up", {{2, 0}}, 2, "GROE"},
      {"then its bottom revolves it back", {{2, 0}, {2, 3}}, 2, "EGRO"},
      {"bottom of column 4 revolves it down", {{4, 3}}, 4, "NDEM"},
      {"four tops come full circle", {{1, 0}, {1, 0}, {1, 0}, {1, 0}}, 1, "RILA"},
      {"four bottoms come full circle", {{3, 3}, {3, 3}, {3, 3}, {3, 3}}, 3, "WNAO"},
  };
  for (const TCase& test : cases) {
    SCOPED_TRACE(test.name);
    TFormHarness harness;
    for (const auto& [col, row] : test.clicks) harness.Click(col, row);
    EXPECT_EQ(harness.Column(test.col), test.letters);
    for (int col = 0; col < 5; ++col) {
      if (col != test.col) {
        EXPECT_EQ(harness.Column(col), kStartColumns[col]) << col;
      }
    }
  }
}

TEST(Board, FirstColumnMiddleRowsAndOtherButtonsRevolveNothing) {
  TFormHarness harness;
  for (int row = 0; row < 4; ++row) harness.Click(0, row);
  for (int col = 0; col < 5; ++col) {
    harness.Click(col, 1);
    harness.Click(col, 2);
  }
  harness.Click(2, 0, Qt::RightButton);
  harness.Click(2, 3, Qt::MiddleButton);
  EXPECT_EQ(harness.Rows(), kStartRows);
  EXPECT_TRUE(harness.platform.Messages.empty());
}

TEST(Board, ADoubleClickRevolvesOnce) {
  TFormHarness harness;
  // Two quick clicks through the window system, which makes the second a double click.
  QWindow* window = harness.form->windowHandle();
  const QPoint top = harness.Grid().viewport()->mapTo(harness.form.get(), harness.CellCentre(2, 0));
  QTest::mouseDClick(window, Qt::LeftButton, {}, top);
  EXPECT_EQ(harness.Column(2), "GROE");

  // The sequence a window system delivers: press, release, press, double click, release.
  QWidget* view = harness.Grid().viewport();
  const QPoint at = harness.CellCentre(4, 3);
  QTest::mousePress(view, Qt::LeftButton, {}, at);
  QTest::mouseRelease(view, Qt::LeftButton, {}, at);
  QTest::mousePress(view, Qt::LeftButton, {}, at);
  QMouseEvent doubleClick(QEvent::MouseButtonDblClick, at, view->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view, &doubleClick);
  QTest::mouseRelease(view, Qt::LeftButton, {}, at);
  EXPECT_EQ(harness.Column(4), "NDEM");
}

TEST(Board, KeyboardMovesRaiseTheClickWithTheNewCell) {
  TFormHarness harness;
  harness.Grid().setCurrentCell(1, 3);  // row 1, column 3
  harness.Key(Qt::Key_Up);
  EXPECT_EQ(harness.Grid().Row(), 0);
  EXPECT_EQ(harness.Column(3), "NAOW");
  harness.Key(Qt::Key_Up);  // already in the top row: nothing moves, nothing revolves
  EXPECT_EQ(harness.Column(3), "NAOW");

  harness.Grid().setCurrentCell(1, 4);
  harness.Key(Qt::Key_PageDown);  // to the bottom row: column 4 revolves down
  EXPECT_EQ(harness.Grid().Row(), 3);
  EXPECT_EQ(harness.Column(4), "NDEM");

  harness.Grid().setCurrentCell(0, 0);
  harness.Key(Qt::Key_End);  // to the last column, still the top row
  EXPECT_EQ(harness.Grid().Col(), 4);
  EXPECT_EQ(harness.Column(4), "DEMN");
  EXPECT_EQ(harness.Column(0), "ACDF");
}

TEST(Board, TypingNeitherEditsNorMovesTheCurrentCell) {
  TFormHarness harness;
  harness.Grid().setCurrentCell(1, 2);
  for (Qt::Key key : {Qt::Key_R, Qt::Key_A, Qt::Key_F2, Qt::Key_Return, Qt::Key_Space})
    harness.Key(key);
  EXPECT_EQ(harness.Grid().Row(), 1);
  EXPECT_EQ(harness.Grid().Col(), 2);
  EXPECT_EQ(QApplication::focusWidget(), &harness.Grid());  // no cell editor opened
  EXPECT_EQ(harness.Rows(), kStartRows);
}

TEST(Board, ReloadRestoresTheBuiltInPuzzle) {
  TFormHarness harness;
  harness.Click(1, 0);
  harness.Click(3, 3);
  harness.Click(4, 0);
  ASSERT_NE(harness.Rows(), kStartRows);
  {
    // The dictionary is not read again: a read would fail and be shown.
    Testing::TFilesRestored restored;
    Testing::TFailingReads failing(*Platform::Services().Files);
    Platform::Services().Files = &failing;
    QTest::mouseClick(harness.form->ReloadBtn, Qt::LeftButton);
  }
  EXPECT_EQ(harness.Rows(), kStartRows);
  EXPECT_TRUE(harness.platform.Messages.empty());
}

TEST(Board, FitsEveryCellWithoutScrollBarsAndRefitsToTheSameSize) {
  TFormHarness harness;
  TStringGrid& grid = harness.Grid();
  const QSize fitted = grid.size();
  EXPECT_NE(fitted, QSize(209, 177));
  FitGrid(grid);
  EXPECT_EQ(grid.size(), fitted);
  const QRect view = grid.viewport()->rect();
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 5; ++col)
      EXPECT_TRUE(view.contains(grid.visualRect(grid.model()->index(row, col)))) << col << "," << row;
  EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
  EXPECT_FALSE(grid.verticalScrollBar()->isVisible());
  // One pixel less on either side would hide part of a cell.
  grid.SetWidth(fitted.width() - 1);
  EXPECT_LT(grid.VisibleColCount(), 5);
  grid.SetWidth(fitted.width());
  grid.SetHeight(fitted.height() - 1);
  EXPECT_LT(grid.VisibleRowCount(), 4);
}

TEST(Board, FitsTheSameWhileTheWindowIsStillHidden) {
  TForm1 hidden;
  TFormHarness shown;
  FitGrid(*hidden.StringGrid1);
  EXPECT_EQ(hidden.StringGrid1->size(), shown.Grid().size());
}
