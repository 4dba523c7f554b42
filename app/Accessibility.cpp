// Accessible interfaces of the program's own controls and the events that keep a
// screen reader's view of the board current.
#include "Accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHash>
#include <QItemSelection>
#include <QMessageBox>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <utility>

#include "Controls.h"

namespace {

// A test build may leave out what the board says in words, to show that a reader's
// user hears it from the board alone.
#ifdef CYLINDRA_NO_ANNOUNCEMENTS
constexpr bool kAnnouncements = false;
#else
constexpr bool kAnnouncements = true;
#endif

// The letters of one row of the board, joined in column order.
QString RowLetters(const QTableView& board, int row) {
  QString letters;
  const QAbstractItemModel* model = board.model();
  for (int col = 0; model && col < model->columnCount(board.rootIndex()); ++col)
    letters += model->index(row, col, board.rootIndex()).data(Qt::DisplayRole).toString();
  return letters;
}

QString RowWords(const QTableView& board, int row) {
  return QString("Row %1 reads %2.").arg(row + 1).arg(RowLetters(board, row));
}

QString CellWords(const QModelIndex& cell) {
  return QString("%1, row %2, column %3.").arg(cell.data(Qt::DisplayRole).toString()).arg(cell.row() + 1).arg(cell.column() + 1);
}

QString RevolveWords(const QTableView& board, int column, bool up, int row) {
  return QString("Column %1 %2. ").arg(column + 1).arg(up ? "up" : "down") + RowWords(board, row);
}

QString BoardWords(const QTableView& board) {
  QStringList rows;
  const QAbstractItemModel* model = board.model();
  for (int row = 0; model && row < model->rowCount(board.rootIndex()); ++row) rows << RowLetters(board, row);
  return "The board reads " + rows.join(", ") + ".";
}

// What the board has yet to say. Words wait until control is back in the event loop,
// so that a revolve which follows a move of the current cell says the row as it reads
// after the revolve; then the current cell is focused anew, saying them as its
// description.
class TBoardSpeech final : public QObject {
 public:
  static TBoardSpeech& For(QTableView& board) {
    QObject* speech = board.findChild<QObject*>(Name(), Qt::FindDirectChildrenOnly);
    return speech ? *static_cast<TBoardSpeech*>(speech) : *new TBoardSpeech(board);
  }

  // Words not yet said, which are then left unsaid.
  QString TakePending() { return std::exchange(pending_, QString()); }

  void Say(const QString& words) {
    pending_ = words;
    if (std::exchange(scheduled_, true)) return;
    QTimer::singleShot(0, this, [this] { Flush(); });
  }

 private:
  explicit TBoardSpeech(QTableView& board) : QObject(&board), board_(board) { setObjectName(Name()); }
  static QString Name() { return QStringLiteral("BoardSpeech"); }
  void Flush();

  QTableView& board_;
  QString pending_;
  bool scheduled_ = false;
};

// A window of its own: readers take a frame for a top-level window.
class TAccessibleWindow final : public QAccessibleWidget {
 public:
  explicit TAccessibleWindow(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
};

// A container of other controls. One that lies right in a window is no more than the
// window's client area, which readers pass over in silence.
class TAccessiblePanel final : public QAccessibleWidget {
 public:
  explicit TAccessiblePanel(QWidget* panel) : QAccessibleWidget(panel, RoleOf(panel)) {}

 private:
  static QAccessible::Role RoleOf(const QWidget* panel) {
    const QWidget* parent = panel->parentWidget();
    return parent && parent->isWindow() ? QAccessible::Client : QAccessible::Pane;
  }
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

// A message box: an alert named by its title whose text is the box's own text. Some
// readers say an alert's text, where they have one, before its labels, of which they
// say only those of three words or more; others say every label and no text. So
// "Solved!" is said once by each.
class TAccessibleBox final : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit TAccessibleBox(QMessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  QString text(int startOffset, int endOffset) const override {
    return Text().mid(startOffset, endOffset - startOffset);
  }
  using QAccessibleWidget::text;
  int characterCount() const override { return int(Text().size()); }

  // The text is read only and shows no cursor.
  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
  }

 private:
  QString Text() const { return static_cast<QMessageBox*>(widget())->text(); }
};

// One cell of the board, named by its letter. Cells are no objects of their own; the
// board keeps one interface per cell so that a reader's events find the same cell.
class TAccessibleCell final : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  // words: what the cell says besides its letter, as its description.
  TAccessibleCell(QTableView* view, int row, int col, const QString& words)
      : view_(view), row_(row), col_(col), words_(words) {}

  const QString& Words() const { return words_; }

  // A cell replaced by a new one keeps answering, but nameless, so that no reader
  // takes the two for one object.
  void Retire() { retired_ = true; }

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
    if (!isValid()) return QString();
    if (t == QAccessible::Description) return words_;
    if (t != QAccessible::Name || retired_) return QString();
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
  QString words_;
  bool retired_ = false;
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
    if (const auto found = cells_.constFind(Key(row, column)); found != cells_.constEnd()) {
      if (QAccessibleInterface* cell = QAccessible::accessibleInterface(*found)) return cell;
    }
    return NewCell(row, column, QString());
  }

  // The cell with these words as its description. Readers keep what they have read of
  // an object and say nothing new when the object they are on is focused again, so a
  // cell whose words change is made a new object; the one it replaces stays valid for
  // a while, as readers compare the new focus with the last.
  QAccessibleInterface* CellSaying(int row, int column, const QString& words) {
    auto* cell = static_cast<TAccessibleCell*>(cellAt(row, column));
    if (!cell || (words.isEmpty() && cell->Words().isEmpty())) return cell;
    cell->Retire();
    retired_.append(cells_.take(Key(row, column)));
    while (retired_.size() > kRetiredCells) QAccessible::deleteAccessibleInterface(retired_.takeFirst());
    return NewCell(row, column, words);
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

  static quint64 Key(int row, int column) { return (quint64(quint32(row)) << 32) | quint32(column); }

  QAccessibleInterface* NewCell(int row, int column, const QString& words) const {
    auto* cell = new TAccessibleCell(View(), row, column, words);
    cells_.insert(Key(row, column), QAccessible::registerAccessibleInterface(cell));
    return cell;
  }

  void ForgetCells() {
    for (const QAccessible::Id id : std::as_const(cells_)) QAccessible::deleteAccessibleInterface(id);
    for (const QAccessible::Id id : std::as_const(retired_)) QAccessible::deleteAccessibleInterface(id);
    cells_.clear();
    retired_.clear();
  }

  static constexpr int kRetiredCells = 4;
  mutable QHash<quint64, QAccessible::Id> cells_;
  QList<QAccessible::Id> retired_;
};

QAccessibleInterface* ControlInterface(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (className == QLatin1String("TForm1")) return new TAccessibleWindow(widget);
  if (className == QLatin1String("TPanel")) return new TAccessiblePanel(widget);
  if (className == QLatin1String("TLinkLabel")) return new TAccessibleLink(static_cast<TLinkLabel*>(widget));
  if (className == QLatin1String("TStringGrid")) return new TAccessibleBoard(static_cast<QTableView*>(widget));
  if (className == QLatin1String("QMessageBox")) return new TAccessibleBox(static_cast<QMessageBox*>(widget));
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

TAccessibleBoard* BoardInterface(QTableView& board) {
  return dynamic_cast<TAccessibleBoard*>(QAccessible::queryAccessibleInterface(&board));
}

// The current cell becomes the focused object, saying words besides its letter.
void FocusCurrentCell(QTableView& board, const QString& words) {
  const QModelIndex current = board.currentIndex();
  TAccessibleBoard* table = current.isValid() ? BoardInterface(board) : nullptr;
  if (!table) return;
  QAccessibleEvent event(table->CellSaying(current.row(), current.column(), words), QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

void TBoardSpeech::Flush() {
  scheduled_ = false;
  const QString words = std::exchange(pending_, QString());
  if (!words.isEmpty() && board_.hasFocus() && QAccessible::isActive()) FocusCurrentCell(board_, words);
}

void Say(QTableView& board, const QString& words) {
  if (kAnnouncements) TBoardSpeech::For(board).Say(words);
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

void AnnounceCurrentCell(QTableView& board, const QModelIndex& current, const QModelIndex& previous) {
  if (!QAccessible::isActive() || !current.isValid() || !board.hasFocus()) return;
  FocusCurrentCell(board, QString());
  if (previous.isValid() && previous.row() != current.row()) Say(board, RowWords(board, current.row()));
}

void AnnounceBoardFocus(QTableView& board) {
  const QModelIndex current = board.currentIndex();
  if (QAccessible::isActive() && current.isValid()) Say(board, CellWords(current));
}

void AnnounceRevolve(QTableView& board) {
  const QModelIndex current = board.currentIndex();
  if (current.isValid()) AnnounceRevolve(board, current.column(), current.row() == 0);
}

void AnnounceRevolve(QTableView& board, int column, bool up) {
  const QModelIndex current = board.currentIndex();
  if (current.isValid()) Say(board, RevolveWords(board, column, up, current.row()));
}

void AnnounceBoard(QTableView& board) {
  if (board.hasFocus()) Say(board, BoardWords(board));
}

void AnnounceSelection(QTableView& board, const QItemSelection& selected, const QItemSelection& deselected) {
  if (!QAccessible::isActive()) return;
  for (const QModelIndex& index : selected.indexes()) SendCellEvent(board, index, QAccessible::SelectionAdd);
  for (const QModelIndex& index : deselected.indexes()) SendCellEvent(board, index, QAccessible::SelectionRemove);
}

TBoardInBoxes::TBoardInBoxes(QTableView& board) : board_(&board) {
  if (kAnnouncements) qApp->installEventFilter(this);
}

TBoardInBoxes::~TBoardInBoxes() = default;

bool TBoardInBoxes::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && board_)
    if (auto* box = qobject_cast<QMessageBox*>(watched)) {
      // The box takes the keyboard before the board could say its last words.
      const QString unsaid = TBoardSpeech::For(*board_).TakePending();
      // The buttons say it, as one of them has the keyboard: readers that take a box's
      // description for its text would leave the text itself unsaid.
      const QString words = (unsaid.isEmpty() ? QString() : unsaid + " ") + BoardWords(*board_);
      for (QAbstractButton* button : box->buttons()) button->setAccessibleDescription(words);
    }
  return false;
}

}  // namespace Accessibility
