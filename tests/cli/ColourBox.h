#pragma once
// Where a colour was drawn in a picture the program wrote.
#include <QImage>
#include <QRect>

// The smallest rectangle holding every pixel of this colour.
inline QRect ColourBox(const QImage& image, QRgb colour) {
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) box |= QRect(x, y, 1, 1);
  return box;
}
