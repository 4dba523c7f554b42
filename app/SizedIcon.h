// An icon made of images drawn each for its own size, handed out as drawn whatever
// the screen's scale. Window systems list a window's icon by its pixel sizes and pick
// and scale among them themselves, so each listed size must carry its own image.
#pragma once

#include <QIcon>
#include <QList>
#include <QPixmap>

// The icon of `images`, one for every mode and state. Asked for a size, it gives the
// image drawn for that size, else the smallest larger one scaled down to it, else the
// largest; null images are left out.
QIcon IconOfSizes(QList<QPixmap> images);
