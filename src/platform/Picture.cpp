/*
 * TPicture keeps its pixels in a QImage of Format_RGB32, set up by SetSize or Assign, and every
 * drawing method writes 32-bit values straight into its scan lines after clipping to the image. On
 * Linux, large images are allocated with 2 MiB alignment and a huge-page hint, and the buffer is
 * handed to QImage with FreePixels as its cleanup. Save encodes the image in the format named by
 * the file's suffix and writes it through SaveWith.
 */
#include "platform/Picture.h"
#include "platform/SaveFile.h"

#include <QFileInfo>
#include <QImageWriter>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {
// A 600 by 600 chart's picture is 100 MB; touching it in 4 KiB pages costs
// several times what drawing it does, so big pictures ask for 2 MiB pages.
constexpr std::size_t HugePage = std::size_t(2) << 20;

void FreePixels(void* pixels) { std::free(pixels); }

QImage MakeImage(int width, int height) {
#ifdef __linux__
  const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
  if (bytes >= 4 * HugePage) {
    // Rounded up to a whole number of huge pages, since aligned_alloc takes a size that is a
    // multiple of the alignment: 1500 by 1500 is 9,000,000 bytes, rounded to 10,485,760.
    const std::size_t rounded = (bytes + HugePage - 1) & ~(HugePage - 1);
    void* pixels = std::aligned_alloc(HugePage, rounded);
    if (!pixels) return QImage();
    madvise(pixels, rounded, MADV_HUGEPAGE);
    QImage image(static_cast<uchar*>(pixels), width, height, qsizetype(width) * 4,
                 QImage::Format_RGB32, FreePixels, pixels);
    if (image.isNull()) std::free(pixels);
    return image;
  }
#endif
  return QImage(width, height, QImage::Format_RGB32);
}
}  // namespace

bool TPicture::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Image_ = QImage();
    // A zero side gives an empty picture and true; a negative side gives the same empty picture
    // but false.
    return width >= 0 && height >= 0;
  }
  Image_ = MakeImage(width, height);
  if (Image_.isNull()) return false;
  Image_.fill(0xFFFFFFFFu);
  return true;
}

void TPicture::FillRect(int left, int top, int right, int bottom, TColor color) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, Width());
  bottom = std::min(bottom, Height());
  if (left >= right || top >= bottom) return;
  const QRgb value = ToQRgb(color);
  uchar* bits = Image_.bits();
  const qsizetype stride = Image_.bytesPerLine();
  // When the rows span the whole width with no padding they are contiguous, so one fill covers
  // them all.
  if (left == 0 && right == Width() && stride == qsizetype(right) * 4) {
    auto* p = reinterpret_cast<QRgb*>(bits + top * stride);
    std::fill(p, p + qsizetype(bottom - top) * right, value);
    return;
  }
  for (int y = top; y < bottom; ++y) {
    auto* p = reinterpret_cast<QRgb*>(bits + y * stride);
    std::fill(p + left, p + right, value);
  }
}

void TPicture::Draw(int x, int y, const TPicture& source) {
  if (source.IsEmpty() || IsEmpty()) return;
  // Offsets into the source skip whatever falls left of or above the target: x of -3 with a
  // 10-wide source on a 5-wide target gives sx 3 and w = min(10, 8) - 3 = 5.
  const int sx = std::max(0, -x), sy = std::max(0, -y);
  const int w = std::min(source.Width(), Width() - x) - sx;
  const int h = std::min(source.Height(), Height() - y) - sy;
  if (w <= 0 || h <= 0) return;
  uchar* dst = Image_.bits();
  const qsizetype dstride = Image_.bytesPerLine();
  const uchar* src = source.Image_.constBits();
  const qsizetype sstride = source.Image_.bytesPerLine();
  const size_t bytes = size_t(w) * 4;
  for (int row = 0; row < h; ++row) {
    std::memcpy(dst + (y + sy + row) * dstride + (x + sx) * 4,
                src + (sy + row) * sstride + sx * 4, bytes);
  }
}

void TPicture::SetPixel(int x, int y, TColor color) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  reinterpret_cast<QRgb*>(Image_.scanLine(y))[x] = ToQRgb(color);
}

TColor TPicture::Pixel(int x, int y) const {
  // Outside the picture reads as white, the colour SetSize fills with.
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0xFFFFFFFFu;
  return FromQRgb(reinterpret_cast<const QRgb*>(Image_.constScanLine(y))[x]);
}

bool TPicture::Save(const QString& fileName, QString* error) const {
  if (IsEmpty()) {
    if (error) *error = QStringLiteral("There is no picture to save.");
    return false;
  }
  QByteArray format = QFileInfo(fileName).suffix().toLower().toLatin1();
  if (format.isEmpty()) format = "bmp";
  const TSaveResult saved = SaveWith(fileName, [&](QIODevice& out, QString& why) {
    QImageWriter writer(&out, format);
    if (writer.write(Image_)) return true;
    why = writer.errorString();
    return false;
  });
  if (!saved && error) *error = saved.Message;
  return saved.Ok;
}

void TPicture::Assign(const QImage& image) {
  Image_ = image.convertToFormat(QImage::Format_RGB32);
}
