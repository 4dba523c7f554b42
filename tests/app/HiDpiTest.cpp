// At a device pixel ratio of 2 the window keeps its layout in logical pixels, and a
// screen reader finds a name on every control and each board cell's letter, kept
// current after a revolve, and the program's icon gives each of its sizes the image
// drawn for it, as at the normal density. Runs with QT_SCALE_FACTOR=2.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>

#include "FormHarness.h"
#include "FormLayout.h"

using Testing::kLayout;
using Testing::TFormHarness;

namespace {

QString AccessibleName(QObject* object) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
  return accessible ? accessible->text(QAccessible::Name) : QString();
}

QString CellName(TStringGrid& grid, int col, int row) {
  QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(&grid)->tableInterface();
  if (!table) return "(no table)";
  QAccessibleInterface* cell = table->cellAt(row, col);
  return cell ? cell->text(QAccessible::Name) : "(no cell)";
}

}  // namespace

TEST(HiDpi, TheWindowKeepsItsLayoutAtTwiceThePixelDensity) {
  TFormHarness harness;
  TForm1& form = *harness.form;
  ASSERT_EQ(form.devicePixelRatio(), 2.0);
  EXPECT_EQ(form.size(), QSize(kFormClientWidth, kFormClientHeight));
  EXPECT_EQ(harness.Rows(), Testing::kStartRows);

  for (const Testing::TGeometry& expected : kLayout) {
    SCOPED_TRACE(expected.name);
    QWidget* control = form.findChild<QWidget*>(expected.name);
    ASSERT_NE(control, nullptr);
    if (control == form.StringGrid1)
      EXPECT_EQ(control->pos(), expected.rect.topLeft());  // fitted to its cells
    else
      EXPECT_EQ(control->geometry(), expected.rect);
    EXPECT_EQ(control->font().pixelSize(), control == form.StringGrid1 ? 32 : expected.fontPixels);
  }
  // The board is fitted as at the normal density: every cell whole, no scroll bar.
  TStringGrid& grid = harness.Grid();
  EXPECT_EQ(grid.VisibleColCount(), 5);
  EXPECT_EQ(grid.VisibleRowCount(), 4);
  EXPECT_EQ(grid.size(), QSize(5 * 36 + 2, 4 * 36 + 2));
}

TEST(HiDpi, EveryControlAndCellHasAnAccessibleName) {
  TFormHarness harness;
  TForm1& form = *harness.form;
  EXPECT_EQ(AccessibleName(&form), "Cylindra");
  for (const Testing::TGeometry& control : kLayout)
    EXPECT_FALSE(AccessibleName(form.findChild<QWidget*>(control.name)).isEmpty()) << control.name;
  EXPECT_EQ(AccessibleName(form.SearchBtn), "Search for solution");
  EXPECT_EQ(AccessibleName(form.StringGrid1), "Puzzle board");

  EXPECT_EQ(CellName(harness.Grid(), 2, 0), "E");
  EXPECT_EQ(CellName(harness.Grid(), 4, 3), "N");
  harness.Click(2, 0);  // E, G, R, O become G, R, O, E
  EXPECT_EQ(CellName(harness.Grid(), 2, 0), "G");
  EXPECT_EQ(CellName(harness.Grid(), 2, 3), "E");
}

// The window system lists the icon by the sizes it asks for; at twice the density it
// must still get the 16-pixel image for 16 pixels, not the 32-pixel one.
TEST(HiDpi, TheProgramsIconGivesEachSizeTheImageDrawnForIt) {
  ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
  const QIcon icon = ProgramIcon();
  const QList<int> sizes = {16, 24, 32, 48, 64, 128};
  QList<QSize> listed;
  for (int size : sizes) listed.append(QSize(size, size));
  EXPECT_EQ(icon.availableSizes(), listed);
  for (int size : sizes) {
    const QImage drawn = QPixmap(QString(":/cylindra/icon-%1.png").arg(size)).toImage();
    const QImage given = icon.pixmap(QSize(size, size)).toImage();
    ASSERT_EQ(drawn.size(), QSize(size, size));
    EXPECT_EQ(given.size(), drawn.size());
    EXPECT_TRUE(given == drawn) << size << " pixels: not the image drawn for that size";
  }
}
