/*
 * Serves every request for the icon from one list of images ordered by area, so that the first
 * image found large enough is also the smallest such one. The constructor drops null images and
 * sorts the rest; after that the list is only read. Painting and both pixmap requests end in
 * ImageFor, once the size has been put in the unit it needs.
 */
#include "SizedIcon.h"

#include <QIconEngine>
#include <QLibraryInfo>
#include <QPainter>
#include <QVersionNumber>
#include <algorithm>
#include <utility>

namespace {

class TSizedIconEngine final : public QIconEngine {
 public:
  explicit TSizedIconEngine(QList<QPixmap> images) : images_(std::move(images)) {
    images_.removeIf([](const QPixmap& image) { return image.isNull(); });
    std::stable_sort(images_.begin(), images_.end(), [](const QPixmap& a, const QPixmap& b) {
      return a.width() * a.height() < b.width() * b.height();
    });
  }

  QIconEngine* clone() const override { return new TSizedIconEngine(*this); }
  QString key() const override { return QStringLiteral("TSizedIconEngine"); }
  bool isNull() override { return images_.isEmpty(); }

  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
    QList<QSize> sizes;
    for (const QPixmap& image : images_) sizes.append(image.size());
    return sizes;
  }

  QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return ImageFor(size).size(); }
  QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override { return ImageFor(size); }
  // A size asked for at a scale is still the size listed, not that size times the
  // scale. Qt before 6.8 passes it here in device pixels, Qt 6.8 in logical ones.
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal scale) override {
    static const bool inDevicePixels = QLibraryInfo::version() < QVersionNumber(6, 8);
    // Before Qt 6.8 a 32 x 32 icon at scale 2 arrives as 64 x 64 and is divided back to 32 x 32.
    return ImageFor(inDevicePixels && scale > 0 ? size / scale : size);
  }

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // A 16 x 16 rect on a device of ratio 2 picks the 32 x 32 image, so that no pixels are lost.
    painter->drawPixmap(rect, ImageFor(rect.size() * ratio));
    painter->restore();
  }

 private:
  // With images of 16, 24 and 32, a request for 20 gives the 24 scaled down, and one for 200 gives
  // the 32 unscaled.
  QPixmap ImageFor(const QSize& size) const {
    if (images_.isEmpty() || size.isEmpty()) return QPixmap();
    for (const QPixmap& image : images_) {
      if (image.size() == size) return image;
      if (image.width() >= size.width() && image.height() >= size.height())
        return image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return images_.back();
  }

  QList<QPixmap> images_;  // smallest first
};

}  // namespace

QIcon IconOfSizes(QList<QPixmap> images) {
  return QIcon(new TSizedIconEngine(std::move(images)));
}
