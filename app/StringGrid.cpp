// The Qt board control.
#include "StringGrid.h"

#include "Accessibility.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

// Draws a cell's text from 2 pixels right of and below its top-left corner, clipped
// to the cell, over the usual item background (selection included).
class TCellDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : nullptr;
    if (style) style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    painter->save();
    painter->setClipRect(option.rect);
    painter->setFont(option.font);
    const bool selected = option.state & QStyle::State_Selected;
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(option.rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                      index.data(Qt::DisplayRole).toString());
    painter->restore();
  }
};

QString FromBytes(const std::string& bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

TStringGrid::TStringGrid(QWidget* parent) : QTableWidget(4, 5, parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
    header->setMinimumSectionSize(1);
    header->setDefaultSectionSize(kDefaultCellSize);
    header->setSectionResizeMode(QHeaderView::Fixed);
  }
  // Fitted, the grid shows every cell and needs no scroll bar; one that showed while
  // the width is fitted, before the height follows a taller puzzle, would leave the
  // grid wider by the bar for good.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  setShowGrid(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setTabKeyNavigation(false);
  setDragEnabled(false);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  setItemDelegate(new TCellDelegate(this));
  setCurrentCell(0, 0);
  connect(this, &QAbstractItemView::clicked, this, [this] { emit Click(); });
  connect(model(), &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
            Accessibility::AnnounceCellNames(*this, topLeft, bottomRight);
          });
}

int TStringGrid::RowCount() const { return rowCount(); }
void TStringGrid::SetRowCount(int rows) { setRowCount(rows); }
int TStringGrid::ColCount() const { return columnCount(); }
void TStringGrid::SetColCount(int cols) { setColumnCount(cols); }

std::string TStringGrid::Cell(int col, int row) const {
  const QTableWidgetItem* cell = item(row, col);
  return cell ? cell->text().toLatin1().toStdString() : std::string();
}

void TStringGrid::SetCell(int col, int row, const std::string& text) {
  QTableWidgetItem* cell = item(row, col);
  if (cell) {
    cell->setText(FromBytes(text));
  } else {
    setItem(row, col, new QTableWidgetItem(FromBytes(text)));
  }
}

int TStringGrid::Col() const { return currentColumn(); }
int TStringGrid::Row() const { return currentRow(); }
int TStringGrid::ColWidth(int col) const { return columnWidth(col); }
int TStringGrid::RowHeight(int row) const { return rowHeight(row); }
int TStringGrid::DefaultColWidth() const { return horizontalHeader()->defaultSectionSize(); }
int TStringGrid::FixedCols() const { return 0; }
int TStringGrid::FixedRows() const { return 0; }

int TStringGrid::VisibleColCount() const {
  const int viewWidth = viewport()->width();
  int count = 0;
  for (int col = qMax(columnAt(0), 0); col < columnCount(); ++col) {
    if (columnViewportPosition(col) + columnWidth(col) > viewWidth) break;
    ++count;
  }
  return count;
}

int TStringGrid::VisibleRowCount() const {
  const int viewHeight = viewport()->height();
  int count = 0;
  for (int row = qMax(rowAt(0), 0); row < rowCount(); ++row) {
    if (rowViewportPosition(row) + rowHeight(row) > viewHeight) break;
    ++count;
  }
  return count;
}

int TStringGrid::Width() const { return width(); }
void TStringGrid::SetWidth(int width) { ResizeNow(width, height()); }
int TStringGrid::Height() const { return height(); }
void TStringGrid::SetHeight(int height) { ResizeNow(width(), height); }

void TStringGrid::SetFontHeight(int pixels) {
  QFont letters = font();
  letters.setPixelSize(pixels);
  setFont(letters);
}

void TStringGrid::Repaint() { viewport()->update(); }

void TStringGrid::keyPressEvent(QKeyEvent* event) {
  const bool menuKey = event->key() == Qt::Key_Menu ||
                       (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
  if (menuKey) {
    event->accept();
    emit MenuRequested(CurrentCellOnScreen());
    return;
  }
  // Copying on the board copies the puzzle's code, through the window's shortcut; a
  // table view would copy the current cell's letter when that shortcut is greyed.
  if (event->matches(QKeySequence::Copy)) {
    event->ignore();
    return;
  }
  const QModelIndex before = currentIndex();
  QTableWidget::keyPressEvent(event);
  if (currentIndex().isValid() && currentIndex() != before) emit Click();
}

void TStringGrid::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  emit MenuRequested(event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : CurrentCellOnScreen());
}

QPoint TStringGrid::CurrentCellOnScreen() const {
  const QRect cell = visualRect(currentIndex());
  return viewport()->mapToGlobal(cell.isValid() ? cell.center() : QPoint(0, 0));
}

// QTableView would announce these by child numbers that count its hidden headers;
// the board's accessible table has its cells alone, so they are announced here.
void TStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  Accessibility::AnnounceCurrentCell(*this, current, previous);
  QAbstractItemView::currentChanged(current, previous);
}

void TStringGrid::focusInEvent(QFocusEvent* event) {
  QTableWidget::focusInEvent(event);
  Accessibility::AnnounceBoardFocus(*this);
}

void TStringGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  Accessibility::AnnounceSelection(*this, selected, deselected);
  QAbstractItemView::selectionChanged(selected, deselected);
}

// A hidden widget defers its resize event until it is shown, and a scroll area shows
// or hides its scroll bars through queued calls; the visible counts must reflect the
// new size at once, so both are delivered now.
void TStringGrid::ResizeNow(int width, int height) {
  const QSize old = size();
  resize(width, height);
  if (testAttribute(Qt::WA_PendingResizeEvent)) {
    setAttribute(Qt::WA_PendingResizeEvent, false);
    QResizeEvent event(size(), old);
    QCoreApplication::sendEvent(this, &event);
  }
  for (int round = 0; round < 4; ++round) QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}
