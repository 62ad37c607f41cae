// Pictures of every format read by content, turned upright, alpha kept, and
// every bad picture refused with a message naming it.
#include "ConversionFixtures.h"
#include "conversion/PictureImport.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Four colours in quarters, so orientation and colours can both be checked.
QImage Quarters(int width, int height) {
  // Pixels with x >= width/2 count as right and y >= height/2 as bottom. For 40 by 30 the quarters
  // meet at x 20 and y 15. An odd width gives the right half the extra column.
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool right = x >= width / 2, bottom = y >= height / 2;
      image.setPixel(x, y, !bottom ? (right ? qRgb(0, 0, 255) : qRgb(255, 0, 0))
                                   : (right ? qRgb(255, 255, 0) : qRgb(0, 160, 0)));
    }
  return image;
}

// The writer encodes into an in-memory buffer. A negative quality leaves the writer's own default.
// A failed write is reported through the test expectation, but the bytes written so far are still
// returned.
QByteArray Encode(const QImage& image, const char* format, int quality = -1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (quality >= 0) writer.setQuality(quality);
  EXPECT_TRUE(writer.write(image)) << format << writer.errorString().toStdString();
  return bytes;
}

// A GIF of an image of at most four colours. Its LZW stream starts afresh
// every two pixels, so every code stays three bits wide.
QByteArray Gif(const QImage& image, const QList<QRgb>& colours) {
  // Screen and image sizes are written as little-endian 16-bit words. Flag byte 0x81 marks a
  // global table of 2^(1+1) = 4 entries. Colours past the list are padded with black. The image
  // descriptor places one frame at (0,0) covering the whole screen, with no local table.
  QByteArray g("GIF89a");
  auto word = [&](int v) { g += char(v & 0xFF); g += char((v >> 8) & 0xFF); };
  word(image.width());
  word(image.height());
  g += char(0x81);  // global table of 4 entries
  g += char(0);
  g += char(0);
  for (int i = 0; i < 4; ++i) {
    const QRgb c = i < colours.size() ? colours[i] : 0;
    g += char(qRed(c));
    g += char(qGreen(c));
    g += char(qBlue(c));
  }
  g += ',';
  word(0);
  word(0);
  word(image.width());
  word(image.height());
  g += char(0);
  // Minimum code size 2 makes code 4 the clear code and code 5 the end code. Both fit the three
  // bits that put() always writes.
  g += char(2);  // minimum code size
  QByteArray data;
  quint32 bits = 0;
  int count = 0;
  // Codes are packed least significant bit first, three bits each. Whole bytes leave as soon as
  // eight bits are waiting. For example, clear (4) then index 1 puts 4 | 1<<3 = 12 in the low six
  // bits, and nothing is flushed yet.
  auto put = [&](int code) {
    bits |= quint32(code) << count;
    count += 3;
    while (count >= 8) {
      data += char(bits & 0xFF);
      bits >>= 8;
      count -= 8;
    }
  };
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      // A clear before every even-numbered pixel keeps the decoder's table below eight entries.
      // Each colour's code is its position in colours.
      if (n++ % 2 == 0) put(4);
      put(int(colours.indexOf(image.pixel(x, y))));
    }
  put(5);
  // The last partial byte is flushed with its high bits left zero.
  if (count > 0) data += char(bits & 0xFF);
  // GIF image data is split into sub-blocks of at most 255 bytes, each prefixed by its length. A
  // zero-length block then ends the data, and ';' ends the file.
  for (int i = 0; i < data.size(); i += 255) {
    const QByteArray block = data.mid(i, 255);
    g += char(block.size());
    g += block;
  }
  g += char(0);
  g += ';';
  return g;
}

// Bitwise reflected CRC-32 as PNG uses it. 0u - (crc & 1u) is all ones when the low bit is set and
// zero otherwise, so the polynomial is XORed in without a branch.
quint32 Crc32(const QByteArray& bytes) {
  quint32 crc = 0xFFFFFFFFu;
  for (char ch : bytes) {
    crc ^= quint8(ch);
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// A PNG whose header claims width by height, its checksum made right.
QByteArray PngClaiming(quint32 width, quint32 height) {
  // Offsets follow the PNG layout: an 8-byte signature, the IHDR length at 8, its type at 12,
  // width at 16 and height at 20. The CRC covers type plus 13 data bytes (17 bytes from 12) and
  // sits at 29. Only the header changes; the pixel data stays 8 by 8.
  QByteArray png = Encode(Quarters(8, 8), "png");
  qToBigEndian<quint32>(width, png.data() + 16);
  qToBigEndian<quint32>(height, png.data() + 20);
  qToBigEndian<quint32>(Crc32(png.mid(12, 17)), png.data() + 29);
  return png;
}

// A JPEG with an EXIF block saying how the picture must be turned.
QByteArray JpegWithOrientation(const QImage& image, quint16 orientation) {
  // The TIFF block is little-endian ("II"), with its first directory at offset 8. Its single entry
  // is tag 0x0112, type SHORT, count 1. The SHORT value fills the low two bytes of the four-byte
  // value field.
  const QByteArray jpeg = Encode(image, "jpeg", 95);
  QByteArray tiff("II*\0\x08\0\0\0", 8);
  tiff += QByteArray("\x01\0", 2);                  // one entry
  tiff += QByteArray("\x12\x01\x03\0\x01\0\0\0", 8);  // orientation, SHORT, count 1
  tiff += char(orientation & 0xFF);
  tiff += char(orientation >> 8);
  tiff += QByteArray(2, '\0');
  tiff += QByteArray(4, '\0');  // no next directory
  QByteArray app1 = QByteArray("Exif\0\0", 6) + tiff;
  // The APP1 length is big-endian and counts its own two bytes, but not the marker. The segment
  // goes straight after the SOI marker, the first two bytes.
  QByteArray segment("\xFF\xE1", 2);
  segment += char((app1.size() + 2) >> 8);
  segment += char((app1.size() + 2) & 0xFF);
  segment += app1;
  return jpeg.left(2) + segment + jpeg.mid(2);
}

// Compares red, green and blue separately; alpha is ignored.
bool Near(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Bytes is a plain function pointer, which the captureless lambdas below convert to. A tolerance
// of 0 demands exact colours.
struct TFormatCase {
  const char* Name;
  QByteArray (*Bytes)();
  int Tolerance;  // lossy formats
};

const QImage Picture = Quarters(40, 30);
// The order here is the GIF palette order, so red is index 0.
const QList<QRgb> PictureColours = {qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 160, 0), qRgb(255, 255, 0)};

const TFormatCase Formats[] = {
    {"png", [] { return Encode(Picture, "png"); }, 0},
    {"jpeg", [] { return Encode(Picture, "jpeg", 95); }, 40},
    {"gif", [] { return Gif(Picture, PictureColours); }, 0},
    {"bmp", [] { return BmpBytes(Picture); }, 0},
    {"webp", [] { return Encode(Picture, "webp", 100); }, 40},
    {"tiff", [] { return Encode(Picture, "tiff"); }, 0},
};

// The name "picture.dat" gives no format hint, so each decoder must be chosen from the bytes.
// Sample points lie 5 pixels inside each quarter, well clear of the 20 and 15 borders.
TEST(PictureImport, ReadsEveryFormatByContentWhateverItsName) {
  for (const TFormatCase& f : Formats) {
    SCOPED_TRACE(f.Name);
    const TPictureRead read = ReadPictureBytes(f.Bytes(), QStringLiteral("picture.dat"));
    ASSERT_TRUE(read) << read.Error.toStdString();
    EXPECT_TRUE(read.Error.isEmpty());
    ASSERT_EQ(read.Image.size(), Picture.size());
    EXPECT_TRUE(read.Image.format() == QImage::Format_RGB32 || read.Image.format() == QImage::Format_ARGB32);
    // Away from the quarters' borders, where lossy formats blur.
    for (const QPoint p : {QPoint(5, 5), QPoint(34, 5), QPoint(5, 24), QPoint(34, 24)})
      EXPECT_TRUE(Near(read.Image.pixel(p), Picture.pixel(p), f.Tolerance))
          << p.x() << "," << p.y() << " " << std::hex << read.Image.pixel(p);
  }
}

TEST(PictureImport, ReadsAFileAndKeepsAlpha) {
  QImage image(6, 4, QImage::Format_ARGB32);
  image.fill(qRgba(10, 200, 30, 255));
  // Only this pixel's alpha is checked; its colour under zero alpha is not compared.
  image.setPixel(1, 1, qRgba(250, 20, 20, 0));
  // An exact match at alpha 100 requires straight, not premultiplied, values in Format_ARGB32.
  image.setPixel(2, 1, qRgba(20, 20, 250, 100));
  QTemporaryDir dir;
  // The .jpg name on PNG bytes shows the file name does not pick the decoder.
  const QString file = dir.filePath("picture.jpg");  // a PNG under a JPEG's name
  QFile out(file);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(Encode(image, "png"));
  out.close();
  const TPictureRead read = ReadPictureFile(file);
  ASSERT_TRUE(read) << read.Error.toStdString();
  ASSERT_EQ(read.Image.format(), QImage::Format_ARGB32);
  EXPECT_EQ(qAlpha(read.Image.pixel(1, 1)), 0);
  EXPECT_EQ(read.Image.pixel(2, 1), qRgba(20, 20, 250, 100));
  EXPECT_EQ(read.Image.pixel(0, 0), qRgba(10, 200, 30, 255));
}

struct TOrientationCase {
  quint16 Orientation;
  QSize Size;
  QRgb TopLeft;  // the colour that ends up in the top-left corner
};

// The source is 40 by 20. Orientation 6 turns it clockwise, which brings the green bottom-left
// quarter to the top left and gives 20 by 40. The JPEG tolerance of 40 absorbs compression error.
TEST(PictureImport, TurnsPicturesAsTheirExifSays) {
  // Quarters: red top left, blue top right, green bottom left, yellow bottom right.
  const TOrientationCase cases[] = {
      {1, {40, 20}, qRgb(255, 0, 0)},
      {3, {40, 20}, qRgb(255, 255, 0)},  // half a turn
      {6, {20, 40}, qRgb(0, 160, 0)},    // a quarter turn clockwise
      {8, {20, 40}, qRgb(0, 0, 255)},    // a quarter turn anticlockwise
  };
  for (const TOrientationCase& c : cases) {
    SCOPED_TRACE(c.Orientation);
    const TPictureRead read = ReadPictureBytes(JpegWithOrientation(Quarters(40, 20), c.Orientation),
                                               QStringLiteral("photo.jpg"));
    ASSERT_TRUE(read) << read.Error.toStdString();
    EXPECT_EQ(read.Image.size(), c.Size);
    EXPECT_TRUE(Near(read.Image.pixel(2, 2), c.TopLeft, 40)) << std::hex << read.Image.pixel(2, 2);
  }
}

struct TRefusalCase {
  const char* Name;
  QByteArray Bytes;
  qint64 Cap;
  const char* Says;
};

// Each case expects refusal, a null image and an error that starts "holiday.png: " and contains
// Says.
TEST(PictureImport, RefusesBadPicturesNamingThem) {
  const QByteArray png = Encode(Picture, "png");
  const QByteArray bmp = BmpBytes(Picture);
  // "corrupt png" keeps the signature and IHDR (8 + 25 = 33 bytes) and overwrites the rest. The
  // "claiming" cases carry real 8 by 8 data, so "too large" has to come from the header's claim.
  // The last case passes a cap of 1000 that the 40 by 30 picture exceeds.
  const TRefusalCase cases[] = {
      {"not a picture", QByteArray("this is text, not a picture at all\n"), DecodedPictureCap,
       "not a picture"},
      {"empty", QByteArray(), DecodedPictureCap, "not a picture"},
      {"corrupt png", png.left(33) + QByteArray(png.size() - 33, '\x5A'), DecodedPictureCap, "could not be decoded"},
      {"truncated png", png.left(png.size() / 2), DecodedPictureCap, "could not be decoded"},
      {"truncated bmp", bmp.left(100), DecodedPictureCap, "Currupted file structor"},
      {"bmp with a byte too many", bmp + "x", DecodedPictureCap, "Currupted file structor"},
      {"png claiming 70000 by 10", PngClaiming(70000, 10), DecodedPictureCap, "too large"},
      {"png claiming 30000 by 30000", PngClaiming(30000, 30000), DecodedPictureCap, "too large"},
      {"bmp claiming 20000 by 20000", HeaderOnlyBmp(20000, 20000), DecodedPictureCap, "too large"},
      {"over a small cap", png, 1000, "too large"},
  };
  for (const TRefusalCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TPictureRead read = ReadPictureBytes(c.Bytes, QStringLiteral("holiday.png"), c.Cap);
    EXPECT_FALSE(read);
    EXPECT_TRUE(read.Image.isNull());
    EXPECT_TRUE(read.Error.startsWith(QStringLiteral("holiday.png: "))) << read.Error.toStdString();
    EXPECT_TRUE(read.Error.contains(QLatin1String(c.Says))) << read.Error.toStdString();
  }
}

TEST(PictureImport, AMissingFileIsNamed) {
  QTemporaryDir dir;
  // The file is never created, so the read fails. The error must still name it.
  const TPictureRead read = ReadPictureFile(dir.filePath("gone.png"));
  EXPECT_FALSE(read);
  EXPECT_TRUE(read.Error.contains(QStringLiteral("gone.png"))) << read.Error.toStdString();
}

}  // namespace
