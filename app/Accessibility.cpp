// Accessible interfaces of the program's own controls and the events that keep a
// screen reader's view of the board current.
#include "Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QItemSelection>
#include <QPointer>
#include <QTableView>

#include "Controls.h"

namespace {

// A window of its own: readers take a frame for a top-level window.
class TAccessibleWindow final : public QAccessibleWidget {
 public:
  explicit TAccessibleWindow(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
};

// A container of other controls.
class TAccessiblePanel final : public QAccessibleWidget {
 public:
  explicit TAccessiblePanel(QWidget* panel) : QAccessibleWidget(panel, QAccessible::Pane) {}
};

// The footer: a link whose press action does what a click on it does.
class TAccessibleLink final : public QAccessibleWidget {
 public:
  explicit TAccessibleLink(TLinkLabel* link) : QAccessibleWidget(link, QAccessible::Link) {}

  QString text(QAccessible::Text t) const override {
    QString text = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && text.isEmpty()) text = Link()->text();
    return text;
  }

  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.linked = true;
    return state;
  }

  QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }

  void doAction(const QString& actionName) override {
    if (actionName == pressAction())
      emit Link()->Clicked();
    else
      QAccessibleWidget::doAction(actionName);
  }

 private:
  TLinkLabel* Link() const { return static_cast<TLinkLabel*>(widget()); }
};

// One cell of the board, named by its letter. Cells are no objects of their own; the
// board keeps one interface per cell so that a reader's events find the same cell.
class TAccessibleCell final : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  TAccessibleCell(QTableView* view, int row, int col) : view_(view), row_(row), col_(col) {}

  bool isValid() const override {
    return view_ && view_->model() && row_ < view_->model()->rowCount() && col_ < view_->model()->columnCount();
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return Table() ? Table()->window() : nullptr; }

  QAccessibleInterface* parent() const override { return Table(); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !isValid()) return QString();
    const QString spoken = Index().data(Qt::AccessibleTextRole).toString();
    return spoken.isEmpty() ? Index().data(Qt::DisplayRole).toString() : spoken;
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return QRect();
    const QRect inViewport = view_->visualRect(Index());
    return QRect(view_->viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size());
  }

  QAccessible::Role role() const override { return QAccessible::Cell; }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    const QRect shown = view_->viewport()->rect();
    state.invisible = !view_->isVisible() || !shown.intersects(view_->visualRect(Index()));
    state.disabled = !view_->isEnabled();
    state.focusable = view_->focusPolicy() != Qt::NoFocus;
    state.focused = view_->hasFocus() && view_->currentIndex() == Index();
    state.selectable = view_->selectionMode() != QAbstractItemView::NoSelection;
    state.selected = isSelected();
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
  }

  bool isSelected() const override {
    return isValid() && view_->selectionModel() && view_->selectionModel()->isSelected(Index());
  }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return col_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return Table(); }

 private:
  QModelIndex Index() const { return view_->model()->index(row_, col_, view_->rootIndex()); }
  QAccessibleInterface* Table() const { return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr; }

  QPointer<QTableView> view_;
  int row_;
  int col_;
};

// The board as a table whose children are its cells, row by row; its header views
// stay hidden and are no part of it.
class TAccessibleBoard final : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit TAccessibleBoard(QTableView* view) : QAccessibleWidget(view, QAccessible::Table) {}
  ~TAccessibleBoard() override { ForgetCells(); }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  int childCount() const override { return rowCount() * columnCount(); }

  QAccessibleInterface* child(int index) const override {
    const int cols = columnCount();
    if (index < 0 || index >= childCount()) return nullptr;
    return cellAt(index / cols, index % cols);
  }

  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* cell = dynamic_cast<const TAccessibleCell*>(child);
    if (!cell || cell->table() != this) return -1;
    return cell->rowIndex() * columnCount() + cell->columnIndex();
  }

  QAccessibleInterface* childAt(int x, int y) const override {
    const QModelIndex index = View()->indexAt(View()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
  }

  QAccessibleInterface* focusChild() const override {
    const QModelIndex current = View()->currentIndex();
    if (!View()->hasFocus() || !current.isValid()) return nullptr;
    return cellAt(current.row(), current.column());
  }

  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
    const quint64 key = (quint64(quint32(row)) << 32) | quint32(column);
    if (const auto found = cells_.constFind(key); found != cells_.constEnd()) {
      if (QAccessibleInterface* cell = QAccessible::accessibleInterface(*found)) return cell;
    }
    auto* cell = new TAccessibleCell(View(), row, column);
    cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QString columnDescription(int) const override { return QString(); }
  QString rowDescription(int) const override { return QString(); }
  int columnCount() const override { return View()->model() ? View()->model()->columnCount(View()->rootIndex()) : 0; }
  int rowCount() const override { return View()->model() ? View()->model()->rowCount(View()->rootIndex()) : 0; }

  int selectedCellCount() const override { return int(SelectedIndexes().size()); }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> cells;
    for (const QModelIndex& index : SelectedIndexes()) cells << cellAt(index.row(), index.column());
    return cells;
  }
  int selectedColumnCount() const override { return int(selectedColumns().size()); }
  int selectedRowCount() const override { return int(selectedRows().size()); }
  QList<int> selectedColumns() const override {
    QList<int> columns;
    if (QItemSelectionModel* selection = View()->selectionModel())
      for (const QModelIndex& index : selection->selectedColumns()) columns << index.column();
    return columns;
  }
  QList<int> selectedRows() const override {
    QList<int> rows;
    if (QItemSelectionModel* selection = View()->selectionModel())
      for (const QModelIndex& index : selection->selectedRows()) rows << index.row();
    return rows;
  }
  bool isColumnSelected(int column) const override {
    return View()->selectionModel() && View()->selectionModel()->isColumnSelected(column, View()->rootIndex());
  }
  bool isRowSelected(int row) const override {
    return View()->selectionModel() && View()->selectionModel()->isRowSelected(row, View()->rootIndex());
  }
  // The board selects single cells only.
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }

  // Rows or columns that come or go renumber the cells, so their interfaces are made
  // anew; a changed letter keeps the cell.
  void modelChange(QAccessibleTableModelChangeEvent* event) override {
    if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged) ForgetCells();
  }

 private:
  QTableView* View() const { return static_cast<QTableView*>(widget()); }

  QModelIndexList SelectedIndexes() const {
    return View()->selectionModel() ? View()->selectionModel()->selectedIndexes() : QModelIndexList();
  }

  void ForgetCells() {
    for (const QAccessible::Id id : std::as_const(cells_)) QAccessible::deleteAccessibleInterface(id);
    cells_.clear();
  }

  mutable QHash<quint64, QAccessible::Id> cells_;
};

QAccessibleInterface* ControlInterface(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (className == QLatin1String("TForm1")) return new TAccessibleWindow(widget);
  if (className == QLatin1String("TPanel")) return new TAccessiblePanel(widget);
  if (className == QLatin1String("TLinkLabel")) return new TAccessibleLink(static_cast<TLinkLabel*>(widget));
  if (className == QLatin1String("TStringGrid")) return new TAccessibleBoard(static_cast<QTableView*>(widget));
  return nullptr;
}

QAccessibleInterface* CellInterface(QTableView& board, const QModelIndex& index) {
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&board);
  QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
  return cells ? cells->cellAt(index.row(), index.column()) : nullptr;
}

void SendCellEvent(QTableView& board, const QModelIndex& index, QAccessible::Event type) {
  if (QAccessibleInterface* cell = CellInterface(board, index)) {
    QAccessibleEvent event(cell, type);
    QAccessible::updateAccessibility(&event);
  }
}

}  // namespace

namespace Accessibility {

void InstallControlFactory() {
  static const bool installed = [] {
    QAccessible::installFactory(ControlInterface);
    return true;
  }();
  (void)installed;
}

void AnnounceCellNames(QTableView& board, const QModelIndex& topLeft, const QModelIndex& bottomRight) {
  if (!QAccessible::isActive() || !topLeft.isValid() || !bottomRight.isValid()) return;
  for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
    for (int col = topLeft.column(); col <= bottomRight.column(); ++col)
      SendCellEvent(board, topLeft.siblingAtRow(row).siblingAtColumn(col), QAccessible::NameChanged);
}

void AnnounceCurrentCell(QTableView& board, const QModelIndex& current) {
  if (QAccessible::isActive() && current.isValid() && board.hasFocus())
    SendCellEvent(board, current, QAccessible::Focus);
}

void AnnounceSelection(QTableView& board, const QItemSelection& selected, const QItemSelection& deselected) {
  if (!QAccessible::isActive()) return;
  for (const QModelIndex& index : selected.indexes()) SendCellEvent(board, index, QAccessible::SelectionAdd);
  for (const QModelIndex& index : deselected.indexes()) SendCellEvent(board, index, QAccessible::SelectionRemove);
}

}  // namespace Accessibility
