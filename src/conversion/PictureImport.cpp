#include "conversion/PictureImport.h"
#include "platform/BoundedRead.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

QString Named(const QString& name, const QString& text) {
  return QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(name), text);
}

bool Exceeds(qint64 width, qint64 height, qint64 cap) {
  return width > MaxPictureSide || height > MaxPictureSide || width * height * 4 > cap;
}

// A bitmap's own header: its stored length and the size it claims, which
// Qt's reader does not always tell before decoding.
bool BitmapChecks(QIODevice& device, const QString& name, qint64 cap, TPictureRead& out) {
  const QByteArray head = device.peek(26);
  if (!head.startsWith("BM")) return true;
  if (head.size() < 14 || qint64(qFromLittleEndian<quint32>(head.constData() + 2)) != device.size()) {
    out.Error = Named(name, QStringLiteral("Currupted file structor"));
    return false;
  }
  if (head.size() < 26) return true;
  qint64 width = 0, height = 0;
  if (qFromLittleEndian<quint32>(head.constData() + 14) == 12) {
    width = qFromLittleEndian<quint16>(head.constData() + 18);
    height = qFromLittleEndian<quint16>(head.constData() + 20);
  } else {
    width = std::abs(qint64(qFromLittleEndian<qint32>(head.constData() + 18)));
    height = std::abs(qint64(qFromLittleEndian<qint32>(head.constData() + 22)));
  }
  if (Exceeds(width, height, cap)) {
    out.Error = Named(name, TooLargeText(int(std::min<qint64>(width, INT_MAX)),
                                         int(std::min<qint64>(height, INT_MAX)), cap));
    return false;
  }
  return true;
}

TPictureRead Read(QIODevice& device, const QString& name, qint64 cap) {
  TPictureRead out;
  if (!BitmapChecks(device, name, cap, out)) return out;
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
  // A picture is a regular file: a pipe or a device is refused by name at once.
  QFile file;
  QString why;
  if (!OpenRegularFile(file, fileName, why)) {
    TPictureRead out;
    out.Error = why;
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
