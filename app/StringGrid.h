// The board control: a QTableWidget that offers the string-grid operations of
// IStringGrid, draws one letter per cell from 2 pixels inside its top-left corner,
// never edits a cell, and raises Click once per left click on a cell and once per
// keyboard move of the current cell. The right button, the Menu key and Shift+F10 ask
// for its context menu. A screen reader hears of every changed letter
// and of the current cell by the cells' own accessible interfaces.
#pragma once

#include <QTableWidget>

#include "VornicUtils.h"

class TStringGrid final : public QTableWidget, public IStringGrid {
  Q_OBJECT
 public:
  static constexpr int kDefaultCellSize = 36;

  explicit TStringGrid(QWidget* parent = nullptr);

  int RowCount() const override;
  void SetRowCount(int rows) override;
  int ColCount() const override;
  void SetColCount(int cols) override;
  std::string Cell(int col, int row) const override;
  void SetCell(int col, int row, const std::string& text) override;
  int Col() const override;
  int Row() const override;
  int ColWidth(int col) const override;
  int RowHeight(int row) const override;
  int DefaultColWidth() const override;
  int FixedCols() const override;
  int FixedRows() const override;
  int VisibleColCount() const override;
  int VisibleRowCount() const override;
  int Width() const override;
  void SetWidth(int width) override;
  int Height() const override;
  void SetHeight(int height) override;
  void SetFontHeight(int pixels) override;
  void Repaint() override;

  // Typing never moves the current cell to a matching letter.
  void keyboardSearch(const QString&) override {}

 signals:
  // The grid's click event; the current cell is already the clicked or moved-to one.
  void Click();
  // The context menu is asked for, to be shown at a point of the screen: where the
  // right button was pressed, or at the current cell for a key.
  void MenuRequested(const QPoint& globalPos);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void ResizeNow(int width, int height);
  QPoint CurrentCellOnScreen() const;
};
