// The main window's small controls.
#include "Controls.h"

#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

void TAligner::Add(QWidget* child, TAlign align, int anchors) {
  placements_.push_back({child, align, anchors, child->geometry(), owner_->size()});
}

void TAligner::ArrangeAligned(TAlign align, QRect& client) {
  for (const TPlacement& placement : placements_) {
    if (placement.Align != align || placement.Child->isHidden()) continue;
    const QSize designed = placement.Designed.size();
    switch (align) {
      case TAlign::Top:
        placement.Child->setGeometry(client.left(), client.top(), client.width(), designed.height());
        client.setTop(client.top() + designed.height());
        break;
      case TAlign::Bottom:
        placement.Child->setGeometry(client.left(), client.bottom() + 1 - designed.height(),
                                     client.width(), designed.height());
        client.setBottom(client.bottom() - designed.height());
        break;
      case TAlign::Right:
        placement.Child->setGeometry(client.right() + 1 - designed.width(), client.top(),
                                     designed.width(), client.height());
        client.setRight(client.right() - designed.width());
        break;
      case TAlign::Client:
        placement.Child->setGeometry(client);
        break;
      case TAlign::None:
        break;
    }
  }
}

void TAligner::Arrange() {
  QRect client = owner_->rect().adjusted(border_, border_, -border_, -border_);
  for (TAlign align : {TAlign::Top, TAlign::Bottom, TAlign::Right, TAlign::Client})
    ArrangeAligned(align, client);

  for (const TPlacement& placement : placements_) {
    if (placement.Align != TAlign::None) continue;
    const int dx = owner_->width() - placement.OwnerDesigned.width();
    const int dy = owner_->height() - placement.OwnerDesigned.height();
    QRect rect = placement.Designed;
    const bool left = placement.Anchors & akLeft, right = placement.Anchors & akRight;
    const bool top = placement.Anchors & akTop, bottom = placement.Anchors & akBottom;
    if (left && right) rect.setWidth(rect.width() + dx);
    else if (right) rect.translate(dx, 0);
    else if (!left) rect.translate(dx / 2, 0);
    if (top && bottom) rect.setHeight(rect.height() + dy);
    else if (bottom) rect.translate(0, dy);
    else if (!top) rect.translate(0, dy / 2);
    placement.Child->setGeometry(rect);
  }
}

TPanel::TPanel(QWidget* parent) : QFrame(parent), aligner_(this, 1) {
  setFrameStyle(QFrame::Panel | QFrame::Raised);
  setLineWidth(1);
}

void TPanel::resizeEvent(QResizeEvent* event) {
  QFrame::resizeEvent(event);
  aligner_.Arrange();
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clicked();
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

bool TWrapCheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }
