#pragma once
// The photograph the stitch benchmarks convert: Garden.jpg from the MATE
// backgrounds, decoded once; a null picture when the package is missing.
#include "conversion/PictureImport.h"

#include <QImage>

inline const QImage& GardenPhoto() {
  static const QImage photo = [] {
    const TPictureRead read = ReadPictureFile(QStringLiteral("/usr/share/backgrounds/mate/nature/Garden.jpg"));
    return read ? read.Image : QImage();
  }();
  return photo;
}
