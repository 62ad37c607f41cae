#include "conversion/PictureImport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <algorithm>

namespace {

QString Named(const QString& name, const QString& text) {
  return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(name), text);
}

bool Exceeds(qint64 width, qint64 height, qint64 cap) {
  return width > MaxPictureSide || height > MaxPictureSide || width * height * 4 > cap;
}

TPictureRead Read(QIODevice& device, const QString& name, qint64 cap) {
  TPictureRead out;
  QImageReader reader(&device);
  reader.setDecideFormatFromContent(true);
  reader.setAutoTransform(true);
  if (!reader.canRead()) {
    out.Error = Named(name, QStringLiteral("not a picture in a format this program reads."));
    return out;
  }
  // The header's claim is judged before a single pixel is allocated.
  const QSize claimed = reader.size();
  if (claimed.isValid() && Exceeds(claimed.width(), claimed.height(), cap)) {
    out.Error = Named(name, TooLargeText(claimed.width(), claimed.height(), cap));
    return out;
  }
  // Qt's own limit (MiB, process-wide) also stops a decoder whose header
  // gave no size; lifted to the cap for this read only.
  const int previousLimit = QImageReader::allocationLimit();
  QImageReader::setAllocationLimit(int(std::max<qint64>(cap >> 20, 1)));
  QImage image;
  const bool read = reader.read(&image);
  QImageReader::setAllocationLimit(previousLimit);
  if (!read || image.isNull()) {
    out.Error = Named(name, UndecodableText());
    return out;
  }
  if (Exceeds(image.width(), image.height(), cap)) {
    out.Error = Named(name, TooLargeText(image.width(), image.height(), cap));
    return out;
  }
  if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
    image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (image.isNull()) {
    out.Error = Named(name, TooLargeText(claimed.width(), claimed.height(), cap));
    return out;
  }
  out.Image = std::move(image);
  return out;
}

}  // namespace

TPictureRead ReadPictureFile(const QString& fileName, qint64 cap) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) {
    TPictureRead out;
    out.Error = Named(fileName, file.errorString());
    return out;
  }
  return Read(file, fileName, cap);
}

TPictureRead ReadPictureBytes(const QByteArray& bytes, const QString& name, qint64 cap) {
  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  return Read(buffer, name, cap);
}
