// Small controls of the main window that Qt lacks as such: a container that keeps
// its children aligned to its edges or anchored as laid out, a clickable link label
// and a check box whose caption wraps.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QRect>
#include <vector>

// How a child follows its parent's size.
enum class TAlign { None, Top, Bottom, Right, Client };
enum TAnchor { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };
inline constexpr int kAnchorLeftTop = akLeft | akTop;
inline constexpr int kAnchorAll = akLeft | akTop | akRight | akBottom;

// Places a container's children on resize: aligned children take full strips of the
// client area (top, then bottom, right, and the rest for Client) at their present
// height or width; anchored children keep their distance to the anchored edges, so
// one anchored left and right grows with the container. Hidden aligned children take
// no room but are kept in place for when they are shown again.
class TAligner {
 public:
  // border: the width of the container's own frame, which aligned children leave free.
  TAligner(QWidget* owner, int border) : owner_(owner), border_(border) {}
  // The child's present geometry and the owner's present size count as laid out.
  void Add(QWidget* child, TAlign align, int anchors = kAnchorLeftTop);
  void Arrange();

 private:
  struct TPlacement {
    QWidget* Child;
    TAlign Align;
    int Anchors;
  };
  void ArrangeAligned(TAlign align, QRect& client);
  void FollowAnchors(const TPlacement& placement, QSize growth);
  QWidget* owner_;
  int border_;
  QSize arrangedSize_;  // the owner's size when its children were last placed
  std::vector<TPlacement> placements_;
};

// A raised panel with a one-pixel bevel whose children follow its size.
class TPanel final : public QFrame {
  Q_OBJECT
 public:
  explicit TPanel(QWidget* parent);
  TAligner& Aligner() { return aligner_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  TAligner aligner_;
};

// A static text that raises Clicked once per left-button click inside it: the second
// press of a double click makes no click of its own.
class TLinkLabel final : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

 signals:
  void Clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;  // a left press that a release inside the label makes a click
};

// A check box whose caption wraps onto further lines within the control's width.
class TWrapCheckBox final : public QCheckBox {
  Q_OBJECT
 public:
  using QCheckBox::QCheckBox;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& pos) const override;
};
