// Saving a chart's picture as BMP or PNG a strip at a time, straight into the
// file: a large chart at a high zoom is gigabytes of pixels that are never
// held at once.
#include "model/ChartPicture.h"
#include "platform/SaveFile.h"

#include <QFileInfo>
#include <QIODevice>
#include <QtEndian>

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {
// About 8 MiB of pixels per strip.
int StripRows(int width) { return std::max(1, int((std::int64_t(8) << 20) / (std::int64_t(width) * 4))); }

// The 14-byte file header followed by the 40-byte info header; pixel data starts right after them.
constexpr std::int64_t BmpHeaderSize = 14 + 40;
// Each BMP row is padded to a multiple of 4 bytes: a width of 5 needs 15 bytes, and (15 + 3) / 4 *
// 4 = 16.
std::int64_t BmpRowBytes(int width) { return (std::int64_t(width) * 3 + 3) / 4 * 4; }

// A 24-bit bottom-up BMP, as the picture writers of Qt make one.
bool WriteBmp(QIODevice& out, const TChartPicture& picture, QString& why) {
  const int width = picture.Width(), height = picture.Height();
  const std::int64_t rowBytes = BmpRowBytes(width);
  // PictureTooLargeText has already checked that this size fits in 32 bits, so the casts to
  // quint32 below lose nothing.
  const std::int64_t fileSize = BmpHeaderSize + rowBytes * height;
  uchar header[BmpHeaderSize] = {};
  header[0] = 'B';
  header[1] = 'M';
  qToLittleEndian<quint32>(quint32(fileSize), header + 2);
  qToLittleEndian<quint32>(quint32(BmpHeaderSize), header + 10);
  qToLittleEndian<quint32>(40, header + 14);
  qToLittleEndian<qint32>(width, header + 18);
  // A positive height marks the rows as stored bottom-up, which is why the loop below walks the
  // picture from its last line.
  qToLittleEndian<qint32>(height, header + 22);
  qToLittleEndian<quint16>(1, header + 26);
  qToLittleEndian<quint16>(24, header + 28);
  qToLittleEndian<quint32>(quint32(rowBytes * height), header + 34);
  qToLittleEndian<qint32>(3780, header + 38);  // 96 dots per inch, QImage's own
  qToLittleEndian<qint32>(3780, header + 42);
  if (out.write(reinterpret_cast<const char*>(header), BmpHeaderSize) != BmpHeaderSize) return false;

  // For example, 4000 pixels wide gives 8388608 / 16000 = 524 rows per strip. The strip picture
  // and the row buffer are sized once and reused for every strip.
  const int strip = StripRows(width);
  TPicture pixels(width, std::min(strip, height));
  // Zero-filled once: the loop writes only 3 * width bytes of each row, so the padding bytes keep
  // their zeros for every strip.
  std::vector<char> rows(std::size_t(rowBytes) * std::size_t(std::min(strip, height)), 0);
  // From the bottom strip up; each strip's lines from its last to its first.
  for (int end = height; end > 0; end -= strip) {
    const int first = std::max(0, end - strip), count = end - first;
    TPicture::TPixels part = pixels.Pixels();
    // Trimming the view's height makes the last, shorter strip draw and convert only its own
    // lines.
    part.Height = count;
    picture.DrawArea(part, 0, first);
    char* to = rows.data();
    // Filling the buffer from line count - 1 upward keeps the whole file bottom-up, across strips
    // as well as within each one.
    for (int y = count - 1; y >= 0; --y, to += rowBytes) {
      const QRgb* line = part.Line(y);
      for (int x = 0; x < width; ++x) {
        // BMP stores each pixel as blue, green, red; alpha is dropped.
        to[3 * x] = char(qBlue(line[x]));
        to[3 * x + 1] = char(qGreen(line[x]));
        to[3 * x + 2] = char(qRed(line[x]));
      }
    }
    const qint64 bytes = qint64(rowBytes) * count;
    if (out.write(rows.data(), bytes) != bytes) return false;
  }
  (void)why;
  return true;
}

// Carries the device to PngWrite through libpng's io pointer. Failed lets WritePng tell a device
// failure from an error inside libpng.
struct TPngTarget {
  QIODevice* Out = nullptr;
  bool Failed = false;
};

// png_error does not return: it jumps back to the setjmp in WritePngRows, which then returns
// false.
void PngWrite(png_structp png, png_bytep data, png_size_t length) {
  auto* target = static_cast<TPngTarget*>(png_get_io_ptr(png));
  if (target->Out->write(reinterpret_cast<const char*>(data), qint64(length)) != qint64(length)) {
    target->Failed = true;
    png_error(png, "write failed");
  }
}

// An empty flush callback, given in place of libpng's default one, which would treat the io
// pointer as a stdio file.
void PngFlush(png_structp) {}

// Only plain data lives in this frame: a libpng error jumps back into it.
bool WritePngRows(png_structp png, png_infop info, const TChartPicture& picture, TPicture& pixels,
                  std::vector<png_byte>& row) {
  // Any png_error, including a failed device write, lands here. Everything that owns memory was
  // created by the caller, outside this frame.
  if (setjmp(png_jmpbuf(png))) return false;
  const int width = picture.Width(), height = picture.Height();
  // Raises libpng's default size limits to the largest PNG sides, so every size
  // PictureTooLargeText accepts is written.
  png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // The strip height is whatever WritePng sized the scratch picture to.
  const int strip = pixels.Height();
  for (int first = 0; first < height; first += strip) {
    TPicture::TPixels part = pixels.Pixels();
    part.Height = std::min(strip, height - first);
    picture.DrawArea(part, 0, first);
    for (int y = 0; y < part.Height; ++y) {
      const QRgb* line = part.Line(y);
      for (int x = 0; x < width; ++x) {
        // PNG wants red, green, blue, the reverse of the BMP order.
        row[std::size_t(3 * x)] = png_byte(qRed(line[x]));
        row[std::size_t(3 * x + 1)] = png_byte(qGreen(line[x]));
        row[std::size_t(3 * x + 2)] = png_byte(qBlue(line[x]));
      }
      // Rows go to libpng one at a time, so a single row buffer is ever needed.
      png_write_row(png, row.data());
    }
  }
  png_write_end(png, info);
  return true;
}

// The scratch picture and the row buffer are made here rather than in WritePngRows, so the longjmp
// never skips their destructors.
bool WritePng(QIODevice& out, const TChartPicture& picture, QString& why) {
  TPicture pixels(picture.Width(), std::min(StripRows(picture.Width()), picture.Height()));
  std::vector<png_byte> row(std::size_t(picture.Width()) * 3);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // An empty strip picture is treated as failed memory, just like libpng failing to create its
  // structs.
  if (!png || !info || pixels.IsEmpty()) {
    png_destroy_write_struct(&png, &info);
    why = QStringLiteral("There is not enough memory to write the picture.");
    return false;
  }
  TPngTarget target{&out};
  png_set_write_fn(png, &target, PngWrite, PngFlush);
  const bool written = WritePngRows(png, info, picture, pixels, row);
  // Runs on success and on a jump alike, freeing both structs.
  png_destroy_write_struct(&png, &info);
  // After a device failure why is left unset, so this message only covers libpng's own errors.
  if (!written && !target.Failed) why = QStringLiteral("The PNG picture could not be made.");
  return written;
}
}  // namespace

// Returns an empty string when the picture can be saved. It checks the program's own limits first,
// then the chosen format's. For example, a 40000 by 40000 BMP needs 120000 * 40000 = 4.8e9 bytes
// of rows, which is more than 32 bits can hold.
QString PictureTooLargeText(const QString& fileName, QSize size, const QByteArray& format) {
  if (size.width() > MaxSavedPictureSide || size.height() > MaxSavedPictureSide ||
      qint64(size.width()) * size.height() > MaxSavedPicturePixels)
    return QStringLiteral("%1: a picture of %2 by %3 pixels is larger than Glintweave saves "
                          "(%4 pixels a side, %5 million pixels in all).")
        .arg(fileName)
        .arg(size.width())
        .arg(size.height())
        .arg(MaxSavedPictureSide)
        .arg(MaxSavedPicturePixels / 1'000'000);
  // Any format other than "bmp" is checked as PNG.
  const bool bmp = format == "bmp";
  // A BMP keeps its size in 32 bits; a PNG its sides in 31.
  const bool fits = bmp ? BmpHeaderSize + BmpRowBytes(size.width()) * size.height() <= 0xFFFFFFFFll
                        : size.width() <= 0x7FFFFFFF && size.height() <= 0x7FFFFFFF;
  if (fits) return QString();
  return QStringLiteral("%1: a picture of %2 by %3 pixels is larger than a %4 file can hold.")
      .arg(fileName)
      .arg(size.width())
      .arg(size.height())
      .arg(bmp ? QStringLiteral("BMP") : QStringLiteral("PNG"));
}

bool TChartPicture::Save(const QString& fileName, QString* error, const QByteArray& format) const {
  if (IsEmpty()) {
    if (error) *error = QStringLiteral("There is no picture to save.");
    return false;
  }
  // An explicit format takes precedence over the file's suffix. Anything other than png, including
  // no suffix at all, is written as BMP.
  QByteArray kind = format;
  if (kind.isEmpty()) kind = QFileInfo(fileName).suffix().toLower().toLatin1();
  if (kind != "png") kind = "bmp";
  // Checked before SaveStreamed is reached, so a picture that is too large never starts a save.
  const QString tooLarge = PictureTooLargeText(fileName, Size, kind);
  if (!tooLarge.isEmpty()) {
    if (error) *error = tooLarge;
    return false;
  }
  const TSaveResult saved = SaveStreamed(fileName, [&](QIODevice& out, QString& why) {
    return kind == "png" ? WritePng(out, *this, why) : WriteBmp(out, *this, why);
  });
  // The message comes from SaveStreamed, which receives whatever the writer put into why.
  if (!saved && error) *error = saved.Message;
  return saved.Ok;
}
