// The main window's small controls.
#include "Controls.h"

#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

// Gives a container's children their places, and lets a label and a check box handle clicks and
// wrapped text. A panel's resize runs Arrange: aligned children take strips off a shrinking client
// rectangle, then anchored ones move or stretch by the owner's growth since the last placement.
// Adding a child makes the owner's present size the base for that growth, so children are to be
// added while the owner has its laid-out size.
void TAligner::Add(QWidget* child, TAlign align, int anchors) {
  placements_.push_back({child, align, anchors});
  arrangedSize_ = owner_->size();
}

// Children of one alignment go in the order they were added, each against the edge the one before
// left; client stays shrunk for the next alignment.
void TAligner::ArrangeAligned(TAlign align, QRect& client) {
  for (const TPlacement& placement : placements_) {
    if (placement.Align != align) continue;
    // A hidden child is placed too, ready to be shown, but leaves its strip to the rest.
    const int taken = placement.Child->isHidden() ? 0 : 1;
    const QSize own = placement.Child->size();
    switch (align) {
      case TAlign::Top:
        placement.Child->setGeometry(client.left(), client.top(), client.width(), own.height());
        client.setTop(client.top() + taken * own.height());
        break;
      case TAlign::Bottom:
        // bottom() is the last row inside, hence the + 1: with client ending at row 99, a child 20
        // high starts at 80 and client then ends at 79.
        placement.Child->setGeometry(client.left(), client.bottom() + 1 - own.height(), client.width(),
                                     own.height());
        client.setBottom(client.bottom() - taken * own.height());
        break;
      case TAlign::Right:
        placement.Child->setGeometry(client.right() + 1 - own.width(), client.top(), own.width(),
                                     client.height());
        client.setRight(client.right() - taken * own.width());
        break;
      case TAlign::Client:
        placement.Child->setGeometry(client);
        break;
      case TAlign::None:
        break;
    }
  }
}

void TAligner::FollowAnchors(const TPlacement& placement, QSize growth) {
  QRect rect = placement.Child->geometry();
  const bool left = placement.Anchors & akLeft, right = placement.Anchors & akRight;
  const bool top = placement.Anchors & akTop, bottom = placement.Anchors & akBottom;
  // Growth of 10 widens a child anchored on both sides by 10, moves one anchored right alone by 10
  // and one anchored on neither side by 5.
  if (left && right) rect.setWidth(rect.width() + growth.width());
  else if (right) rect.translate(growth.width(), 0);
  else if (!left) rect.translate(growth.width() / 2, 0);
  if (top && bottom) rect.setHeight(rect.height() + growth.height());
  else if (bottom) rect.translate(0, growth.height());
  else if (!top) rect.translate(0, growth.height() / 2);
  placement.Child->setGeometry(rect);
}

void TAligner::Arrange() {
  QRect client = owner_->rect().adjusted(border_, border_, -border_, -border_);
  for (TAlign align : {TAlign::Top, TAlign::Bottom, TAlign::Right, TAlign::Client})
    ArrangeAligned(align, client);

  const QSize growth = owner_->size() - arrangedSize_;
  arrangedSize_ = owner_->size();
  // Aligned children are placed before this return, so one that was shown, hidden or resized is
  // taken into account even at an unchanged owner size.
  if (growth.isNull()) return;
  for (const TPlacement& placement : placements_)
    if (placement.Align == TAlign::None) FollowAnchors(placement, growth);
}

TPanel::TPanel(QWidget* parent) : QFrame(parent), aligner_(this, 1) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
}

void TPanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  aligner_.Arrange();
}

void TLinkLabel::mousePressEvent(QMouseEvent* event) {
  QLabel::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) pressed_ = true;
}

void TLinkLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  QLabel::mouseDoubleClickEvent(event);
  // The base handler passes a double click on to mousePressEvent, which sets pressed_; clearing it
  // after that call keeps the release that follows silent.
  if (event->button() == Qt::LeftButton) pressed_ = false;
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const bool click = pressed_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  if (click) emit Clicked();
}

void TWrapCheckBox::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text.clear();
  const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
  QStyleOptionButton box = option;
  box.rect = indicator;
  painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, box);

  const int spacing = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
  // right() is the indicator's last column: if that is 15 and the spacing 6, the text starts at
  // 22.
  const QRect textRect = rect().adjusted(indicator.right() + 1 + spacing, 0, 0, 0);
  painter.drawItemText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, palette(),
                       isEnabled(), text(), QPalette::WindowText);
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = painter.boundingRect(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
}

// The whole control takes clicks, so the caption's further lines toggle the box too.
bool TWrapCheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }
