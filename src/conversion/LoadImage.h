#pragma once
// The gate through which a picture file enters a conversion: TImageLoad checks
// that a file is a Windows bitmap whose stored length is its real length and
// takes it into memory; DecodePicture then lets QImage decode it into the two
// 32-bit pictures a conversion works on.
#include "conversion/ScanForm_Walk.h"
#include "platform/Picture.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TImageLoad {
public:
  TImageLoad() = default;

  // True when the file was accepted; BitmapData then holds it byte for byte.
  // A refusal shows its message; a file that cannot be read returns false
  // silently. After a false, BitmapData is empty.
  bool LoadBitmap(const QString& fileName);

  const QByteArray& BitmapData() const { return FBitmapData; }
  // The size of the header after the file header: 12 for the OS/2 core header.
  std::uint32_t HeaderSize() const { return FHeaderSize; }

private:
  QByteArray FBitmapData;
  std::uint32_t FHeaderSize = 0;
};

// Decoded pictures are capped at this many bytes of 32-bit pixels (256
// megapixels): far above what a photograph needs, and far below what would
// starve the machine.
constexpr qint64 DecodedPictureCap = qint64(1) << 30;
// No bitmap file beyond this is read: the largest picture within the cap, with
// room for its headers and palette.
constexpr qint64 MaxBitmapFileSize = DecodedPictureCap + (qint64(1) << 20);
// Pixel positions are 16-bit, so no side may be longer than this.
constexpr int MaxPictureSide = 65535;

// Decodes data (any depth and compression QImage's bitmap reader supports)
// into source and work, both 32-bit and of the picture's size. A picture that
// cannot be decoded, or whose pixels would pass cap, shows a message and leaves
// both pictures empty.
// Pixel data shorter than the header needs, or compressed data that cannot
// paint the picture it claims, is refused naming fileName (when given).
bool DecodePicture(const QByteArray& data, TPicture& source, TPicture& work,
                   qint64 cap = DecodedPictureCap, const QString& fileName = QString());

// The pixel rows of an uncompressed 24-bit bitmap (the common photograph
// layout), where they lie in data, for a walk that needs no decoded picture.
// Anything else, and anything DecodePicture would refuse or decode any other
// way, gives nothing and is left to DecodePicture. data must outlive the rows.
std::optional<TBgrRows> PlainBitmapRows(const QByteArray& data, qint64 cap = DecodedPictureCap);

struct TPlainLayout;

// An uncompressed 24-bit bitmap file read a band of rows at a time, for a
// walk that needs no decoded picture: the pixels pass through a buffer of a
// few rows instead of a copy of the whole file. It takes exactly the files
// that TImageLoad and PlainBitmapRows take together.
class TBitmapBands final : public TBgrBandSource {
public:
  TBitmapBands();
  ~TBitmapBands() override;
  // True when fileName is such a file. False (nothing shown) leaves the file
  // to TImageLoad and DecodePicture, which say what is wrong with it.
  bool Open(const QString& fileName, qint64 cap = DecodedPictureCap);
  int Width() const override;
  int Height() const override;
  // A file cut short since it was opened is named in a message.
  TBgrRows Band(int y0, int y1) override;

private:
  QFile File;
  QString Name;
  std::unique_ptr<TPlainLayout> Layout;
  std::vector<unsigned char> Buffer;
};

// The headless part of loading a picture for conversion: the reader's checks,
// then decoding. On any failure both pictures are empty, so nothing of an
// earlier file can be converted in its place.
bool LoadPicture(TImageLoad& reader, const QString& fileName, TPicture& source, TPicture& work,
                 qint64 cap = DecodedPictureCap);

// Texts shown when a picture passed the reader but cannot be used.
QString UndecodableText();
QString TooLargeText(int width, int height, qint64 cap);
QString BitmapFileTooLargeText(const QString& fileName, qint64 bytes);
