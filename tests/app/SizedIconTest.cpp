// An icon of images drawn per size: each size asked for gets its own image, sizes in
// between the smallest larger image scaled down, sizes beyond the largest image that
// image; its sizes are listed smallest first.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "SizedIcon.h"

namespace {

QPixmap Filled(int width, int height, Qt::GlobalColor colour) {
  QPixmap image(width, height);
  image.fill(colour);
  return image;
}

QColor CentreOf(const QPixmap& pixmap) {
  const QImage image = pixmap.toImage();
  return image.pixelColor(image.width() / 2, image.height() / 2);
}

}  // namespace

TEST(SizedIcon, EachSizeGetsTheImageDrawnForItOrTheNextLargerScaledDown) {
  const QIcon icon = IconOfSizes({Filled(64, 64, Qt::blue), QPixmap(), Filled(16, 16, Qt::red),
                                  Filled(32, 32, Qt::green)});
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {64, 64}}));
  struct Case { QSize asked, given; Qt::GlobalColor colour; };
  const Case cases[] = {
      {{16, 16}, {16, 16}, Qt::red},   {{32, 32}, {32, 32}, Qt::green}, {{64, 64}, {64, 64}, Qt::blue},
      {{8, 8}, {8, 8}, Qt::red},       {{24, 24}, {24, 24}, Qt::green}, {{33, 20}, {20, 20}, Qt::blue},
      {{128, 128}, {64, 64}, Qt::blue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.asked.width() << "x" << c.asked.height());
    const QPixmap pixmap = icon.pixmap(c.asked);
    EXPECT_EQ(pixmap.size(), c.given);
    EXPECT_EQ(icon.actualSize(c.asked), c.given);
    EXPECT_EQ(CentreOf(pixmap), QColor(c.colour));
  }
}

TEST(SizedIcon, PaintsTheImageOfTheRectanglesSize) {
  const QIcon icon = IconOfSizes({Filled(16, 16, Qt::red), Filled(32, 32, Qt::green)});
  QImage canvas(40, 40, QImage::Format_ARGB32);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  icon.paint(&painter, QRect(0, 0, 16, 16));
  icon.paint(&painter, QRect(8, 20, 32, 20));  // centred, 20 high
  painter.end();
  EXPECT_EQ(canvas.pixelColor(8, 8), QColor(Qt::red));
  EXPECT_EQ(canvas.pixelColor(24, 30), QColor(Qt::green));
  EXPECT_EQ(canvas.pixelColor(9, 30), QColor(Qt::white));  // left of the centred 20 x 20
}

TEST(SizedIcon, WithoutImagesIsNull) {
  EXPECT_TRUE(IconOfSizes({QPixmap()}).isNull());
  EXPECT_TRUE(IconOfSizes({}).pixmap(16, 16).isNull());
}
