#include "conversion/LoadImage.h"

#include "platform/BoundedRead.h"
#include "platform/UserInterface.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <climits>
#include <cstdint>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#include <sys/stat.h>
#endif

namespace {

// Large pictures are tens of megabytes filled once from start to end; asking
// for huge pages spares the machine one page fault per 4 KiB of them.
void AdviseLargeBuffer(void* data, size_t size) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  constexpr uintptr_t Huge = uintptr_t(2) << 20;
  if (size < 4 * Huge) return;
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(data) + Huge - 1) & ~(Huge - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(data) + size) & ~(Huge - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data;
  (void)size;
#endif
}

}  // namespace

bool TImageLoad::LoadBitmap(const QString& fileName) {
  // A refused or unreadable file never leaves the previous file's bytes behind.
  FBitmapData.clear();
  FHeaderSize = 0;

  // A picture is a regular file: a pipe or a device is refused at once, never
  // waited on. The reader says nothing of its own here; its caller names the file.
  QFile file;
  QString why;
  if (!OpenRegularFile(file, fileName, why)) return false;
  const QByteArray head = ReadAtMost(file, 18);
  if (head.size() < 2 || head[0] != 'B' || head[1] != 'M') {
    UI().ShowMessage(QStringLiteral("Bad file or not a bitmap file"));
    return false;
  }
  // A file shorter than its own file header is cut short, whatever its size field says.
  if (head.size() < 14) {
    UI().ShowMessage(QStringLiteral("Currupted file structor"));
    return false;
  }
  const qint64 stored = qFromLittleEndian<quint32>(head.constData() + 2);
  const qint64 realSize = RegularFileSize(file);
  if (realSize >= 0 && stored != realSize) {
    UI().ShowMessage(QStringLiteral("Currupted file structor"));
    return false;
  }
  if (stored > MaxBitmapFileSize) {
    UI().ShowMessage(BitmapFileTooLargeText(fileName, stored));
    return false;
  }
  const std::uint32_t headerSize =
      head.size() >= 18 ? qFromLittleEndian<quint32>(head.constData() + 14) : 0;

  QByteArray data;
  if (realSize >= 0) {
    // The stored size equals the real one, so the copy is exactly what the file holds.
    data = QByteArray(realSize, Qt::Uninitialized);
    AdviseLargeBuffer(data.data(), size_t(data.size()));
    std::memcpy(data.data(), head.constData(), size_t(std::min<qint64>(head.size(), realSize)));
    const qint64 rest = realSize - head.size();
    if (rest > 0 && ReadUpTo(file, data.data() + head.size(), rest) != rest) return false;
  } else {
    // A pipe or a device tells its length only by ending: one byte beyond the
    // stored size is enough to know it does not match.
    data = head + ReadAtMost(file, stored + 1 - head.size());
    if (data.size() != stored) {
      UI().ShowMessage(QStringLiteral("Currupted file structor"));
      return false;
    }
  }
  if (file.error() != QFileDevice::NoError) return false;
  FBitmapData = std::move(data);
  FHeaderSize = headerSize;
  return true;
}

QString BitmapFileTooLargeText(const QString& fileName, qint64 bytes) {
  return QStringLiteral("The picture file \"%1\" is too large to convert: %2 bytes, more than %3 MiB.")
      .arg(QDir::toNativeSeparators(fileName))
      .arg(bytes)
      .arg(MaxBitmapFileSize >> 20);
}

namespace {

// The picture size the header claims, read before any decoder sees the file,
// so that a claim of a huge picture is answered as such.
QSize ClaimedSize(const QByteArray& data) {
  if (data.size() < 26) return {};
  const char* p = data.constData();
  const quint32 headerSize = qFromLittleEndian<quint32>(p + 14);
  if (headerSize == 12)
    return QSize(qFromLittleEndian<quint16>(p + 18), qFromLittleEndian<quint16>(p + 20));
  const qint64 w = qFromLittleEndian<qint32>(p + 18);
  const qint64 h = qFromLittleEndian<qint32>(p + 22);
  const qint64 aw = w < 0 ? -w : w, ah = h < 0 ? -h : h;
  return QSize(int(std::min<qint64>(aw, INT_MAX)), int(std::min<qint64>(ah, INT_MAX)));
}

// What the header says about the pixel data, where it can be read.
struct TPixelLayout {
  qint64 Width = 0, Height = 0;
  int BitCount = 0;
  quint32 Compression = 0;
  qint64 DataBytes = 0;  // from the stored offset to the end of the file
};

std::optional<TPixelLayout> PixelLayout(const QByteArray& data) {
  if (data.size() < 30) return std::nullopt;
  const char* p = data.constData();
  const quint32 headerSize = qFromLittleEndian<quint32>(p + 14);
  TPixelLayout l;
  if (headerSize == 12) {
    l.Width = qFromLittleEndian<quint16>(p + 18);
    l.Height = qFromLittleEndian<quint16>(p + 20);
    l.BitCount = qFromLittleEndian<quint16>(p + 24);
  } else if (headerSize >= 16) {
    l.Width = std::abs(qint64(qFromLittleEndian<qint32>(p + 18)));
    l.Height = std::abs(qint64(qFromLittleEndian<qint32>(p + 22)));
    l.BitCount = qFromLittleEndian<quint16>(p + 28);
    if (headerSize >= 20) {
      if (data.size() < 34) return std::nullopt;
      l.Compression = qFromLittleEndian<quint32>(p + 30);
    }
  } else {
    return std::nullopt;
  }
  const qint64 offset = qFromLittleEndian<quint32>(p + 10);
  l.DataBytes = std::max<qint64>(data.size() - offset, 0);
  return l;
}

QString PictureName(const QString& fileName) {
  return fileName.isEmpty() ? QStringLiteral("The picture")
                            : QStringLiteral("The picture file \"%1\"").arg(QDir::toNativeSeparators(fileName));
}

// Pixel data that cannot hold the picture its header claims is refused before
// a decoder makes a picture of that size out of next to nothing.
bool PixelDataHoldsThePicture(const QByteArray& data, const QString& fileName) {
  const std::optional<TPixelLayout> l = PixelLayout(data);
  if (!l) return true;  // the decoder refuses what cannot even be described
  constexpr quint32 Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3, AlphaBitFields = 6;
  const bool knownDepth = l->BitCount == 1 || l->BitCount == 2 || l->BitCount == 4 || l->BitCount == 8 ||
                          l->BitCount == 16 || l->BitCount == 24 || l->BitCount == 32;
  if (!knownDepth) return true;
  if (l->Compression == Rgb || l->Compression == BitFields || l->Compression == AlphaBitFields) {
    const qint64 stride = (l->Width * l->BitCount + 31) / 32 * 4;
    const qint64 needed = stride * l->Height;
    if (l->DataBytes < needed) {
      UI().ShowMessage(QStringLiteral("%1 is cut short: its pixel data holds %2 bytes where its "
                                      "header needs %3.")
                           .arg(PictureName(fileName))
                           .arg(l->DataBytes)
                           .arg(needed));
      return false;
    }
  } else if (l->Compression == Rle8 || l->Compression == Rle4) {
    // Two bytes of run-length data paint at most 255 pixels.
    const qint64 most = l->DataBytes / 2 * 255;
    if (l->Width * l->Height > most) {
      UI().ShowMessage(QStringLiteral("%1 claims %2 by %3 pixels, more than its %4 bytes of "
                                      "compressed pixel data can hold.")
                           .arg(PictureName(fileName))
                           .arg(l->Width)
                           .arg(l->Height)
                           .arg(l->DataBytes));
      return false;
    }
  }
  return true;
}

bool TooLarge(qint64 width, qint64 height, qint64 cap) {
  return width > MaxPictureSide || height > MaxPictureSide || width * height * 4 > cap;
}

}  // namespace

QString UndecodableText() {
  return QStringLiteral("The picture could not be decoded.");
}

QString TooLargeText(int width, int height, qint64 cap) {
  return QStringLiteral("The picture is too large to convert: %1 by %2 pixels, more than %3 MiB "
                        "of pixels or %4 pixels a side.")
      .arg(width)
      .arg(height)
      .arg(cap >> 20)
      .arg(MaxPictureSide);
}

bool DecodePicture(const QByteArray& data, TPicture& source, TPicture& work, qint64 cap,
                   const QString& fileName) {
  source.SetSize(0, 0);
  work.SetSize(0, 0);

  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "bmp");
  reader.setAutoTransform(false);

  // Sizes are checked before anything is allocated for the pixels.
  const QSize claimed = ClaimedSize(data);
  if (claimed.isValid() && TooLarge(claimed.width(), claimed.height(), cap)) {
    UI().ShowMessage(TooLargeText(claimed.width(), claimed.height(), cap));
    return false;
  }
  const QSize size = reader.size();
  if (size.isValid() && TooLarge(size.width(), size.height(), cap)) {
    UI().ShowMessage(TooLargeText(size.width(), size.height(), cap));
    return false;
  }
  if (!PixelDataHoldsThePicture(data, fileName)) return false;

  // Qt's own allocation limit (in MiB, process-wide) would refuse large photographs
  // long before the cap; lift it to the cap for this read only.
  const int previousLimit = QImageReader::allocationLimit();
  QImageReader::setAllocationLimit(int(std::max<qint64>(cap >> 20, 1)));
  // The reader fills an image of the right size and format in place; made here,
  // its pixels can be given huge pages first.
  QImage image;
  const QImage::Format format = reader.imageFormat();
  if (size.isValid() && format != QImage::Format_Invalid) {
    image = QImage(size, format);
    if (!image.isNull()) AdviseLargeBuffer(image.bits(), size_t(image.sizeInBytes()));
  }
  const bool read = reader.read(&image);
  QImageReader::setAllocationLimit(previousLimit);

  if (!read || image.isNull()) {
    UI().ShowMessage(UndecodableText());
    return false;
  }
  if (TooLarge(image.width(), image.height(), cap)) {
    UI().ShowMessage(TooLargeText(image.width(), image.height(), cap));
    return false;
  }
  source.Assign(image);
  if (source.IsEmpty()) {
    UI().ShowMessage(TooLargeText(image.width(), image.height(), cap));
    return false;
  }
  // The work picture shares the pixels until the walk first draws on it.
  work.Assign(source.Image());
  return true;
}

// Where the pixels of an uncompressed 24-bit bitmap lie in its file.
struct TPlainLayout {
  int Width = 0, Height = 0;
  bool BottomUp = true;
  qint64 Offset = 0, Stride = 0;
};

namespace {

// head: the file's first bytes (at least 54); fileSize: its whole length.
std::optional<TPlainLayout> PlainLayout(const char* head, qint64 headSize, qint64 fileSize, qint64 cap) {
  // The checks TImageLoad, Qt's bitmap reader and DecodePicture make of such
  // a file (the tests hold both paths to the same files and beads); asking
  // the reader itself would load every image plugin first.
  if (headSize < 54 || head[0] != 'B' || head[1] != 'M') return std::nullopt;
  const char* p = head;
  if (qFromLittleEndian<quint32>(p + 2) != fileSize || fileSize > MaxBitmapFileSize) return std::nullopt;
  const quint32 headerSize = qFromLittleEndian<quint32>(p + 14);
  // The Windows header and its two later versions; their colour masks and
  // profiles do not apply to uncompressed 24-bit pixels.
  if (headerSize != 40 && headerSize != 108 && headerSize != 124) return std::nullopt;
  const qint64 width = qFromLittleEndian<qint32>(p + 18);
  const qint64 height = qFromLittleEndian<qint32>(p + 22);
  if (qFromLittleEndian<quint16>(p + 26) != 1 || qFromLittleEndian<quint16>(p + 28) != 24 ||
      qFromLittleEndian<quint32>(p + 30) != 0)
    return std::nullopt;
  const qint64 rows = height < 0 ? -height : height;
  if (width <= 0 || rows <= 0 || TooLarge(width, rows, cap)) return std::nullopt;
  // The pixels start after the headers, and every row of them is there.
  TPlainLayout l;
  l.Offset = qFromLittleEndian<quint32>(p + 10);
  l.Stride = (width * 3 + 3) / 4 * 4;
  if (l.Offset < 14 + qint64(headerSize) || l.Offset + l.Stride * rows > fileSize) return std::nullopt;
  l.Width = int(width);
  l.Height = int(rows);
  // A positive height stores the rows bottom-up.
  l.BottomUp = height > 0;
  return l;
}

// Rows y0 to y1 - 1 of a layout whose rows y0 to y1 - 1 of the file start at first.
TBgrRows RowsFrom(const TPlainLayout& l, const unsigned char* first, int rows) {
  TBgrRows out;
  out.Top = l.BottomUp ? first + l.Stride * (rows - 1) : first;
  out.Step = l.BottomUp ? -l.Stride : l.Stride;
  out.Width = l.Width;
  out.Height = rows;
  return out;
}

}  // namespace

std::optional<TBgrRows> PlainBitmapRows(const QByteArray& data, qint64 cap) {
  const std::optional<TPlainLayout> l = PlainLayout(data.constData(), data.size(), data.size(), cap);
  if (!l) return std::nullopt;
  return RowsFrom(*l, reinterpret_cast<const unsigned char*>(data.constData()) + l->Offset, l->Height);
}

bool TBitmapBands::Open(const QString& fileName, qint64 cap) {
  File.close();
  Layout.reset();
  Name = fileName;
  // Pipes and devices are read whole by TImageLoad, which bounds them. They
  // are not even opened here: opening a pipe and closing it again would end
  // its writer's stream before TImageLoad could read it.
  struct stat st {};
  if (::stat(QFile::encodeName(fileName).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  QString why;
  if (!OpenRegularFile(File, fileName, why)) return false;
  const qint64 size = RegularFileSize(File);
  char head[14 + 124];
  const qint64 got = ReadUpTo(File, head, qint64(sizeof head));
  if (size < 0 || File.error() != QFileDevice::NoError) return false;
  if (const std::optional<TPlainLayout> l = PlainLayout(head, got, size, cap))
    Layout = std::make_unique<TPlainLayout>(*l);
  return Layout != nullptr;
}

TBitmapBands::TBitmapBands() = default;
TBitmapBands::~TBitmapBands() = default;

int TBitmapBands::Width() const { return Layout ? Layout->Width : 0; }
int TBitmapBands::Height() const { return Layout ? Layout->Height : 0; }

TBgrRows TBitmapBands::Band(int y0, int y1) {
  if (!Layout || y0 < 0 || y1 > Layout->Height || y0 >= y1) return {};
  const TPlainLayout& l = *Layout;
  // Rows y0 to y1 - 1 lie together in the file, last first when stored bottom-up.
  const qint64 firstStored = l.BottomUp ? l.Height - y1 : y0;
  const qint64 bytes = l.Stride * (y1 - y0);
  Buffer.resize(std::size_t(bytes));
  auto* out = reinterpret_cast<char*>(Buffer.data());
  if (!File.seek(l.Offset + firstStored * l.Stride) || ReadUpTo(File, out, bytes) != bytes) {
    // The file changed since it was opened.
    UI().ShowMessage(QStringLiteral("%1 could not be read to its end.").arg(PictureName(Name)));
    return {};
  }
  return RowsFrom(l, Buffer.data(), y1 - y0);
}

bool LoadPicture(TImageLoad& reader, const QString& fileName, TPicture& source, TPicture& work,
                 qint64 cap) {
  if (!reader.LoadBitmap(fileName)) {
    source.SetSize(0, 0);
    work.SetSize(0, 0);
    return false;
  }
  return DecodePicture(reader.BitmapData(), source, work, cap, fileName);
}
