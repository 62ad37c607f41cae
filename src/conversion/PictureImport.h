#pragma once
// Reads a picture of any format the installed image plugins decode (PNG,
// JPEG, GIF, BMP, WebP, TIFF ...), recognised by its content rather than its
// name, turned upright as its EXIF orientation says, alpha kept. The picture's
// declared size is checked before its pixels are allocated, with the same
// limits as the bitmap reader.
#include "conversion/LoadImage.h"

#include <QByteArray>
#include <QImage>
#include <QString>

struct TPictureRead {
  // 32-bit pixels: Format_RGB32 or Format_ARGB32 (straight alpha); null on failure.
  QImage Image;
  // Why the picture was refused, naming the file; empty on success.
  QString Error;
  explicit operator bool() const { return !Image.isNull(); }
};

TPictureRead ReadPictureFile(const QString& fileName, qint64 cap = DecodedPictureCap);
// The same for bytes already in memory; name is used in messages only.
TPictureRead ReadPictureBytes(const QByteArray& bytes, const QString& name,
                              qint64 cap = DecodedPictureCap);
