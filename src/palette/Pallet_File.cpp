#include "palette/Pallet_File.h"

#include "platform/BoundedRead.h"
#include "platform/SaveFile.h"
#include "platform/UserInterface.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

void PutEntry(char* out, const TColorEntry& e) {
  out[0] = char(e.HasColor);
  out[1] = char(e.NamePending);
  out[2] = char(e.Red);
  out[3] = char(e.Green);
  out[4] = char(e.Blue);
  std::memcpy(out + 5, e.Padding, 3);
  qToLittleEndian<quint32>(e.Color, out + 8);
  std::memcpy(out + 12, e.Name, 13);
  std::memcpy(out + 25, e.PrintId, 3);
}

TColorEntry TakeEntry(const char* in) {
  TColorEntry e;
  e.HasColor = std::uint8_t(in[0]);
  e.NamePending = std::uint8_t(in[1]);
  e.Red = std::uint8_t(in[2]);
  e.Green = std::uint8_t(in[3]);
  e.Blue = std::uint8_t(in[4]);
  // Stored as written: the file's colour value is not rebuilt from the components.
  e.Color = qFromLittleEndian<quint32>(in + 8);
  // The name up to its zero, never more than 12 characters, whatever the file holds.
  std::memset(e.Name, 0, sizeof e.Name);
  for (int i = 0; i < 12 && in[12 + i] != 0; ++i) e.Name[i] = in[12 + i];
  e.PrintId[0] = in[25];
  e.PrintId[1] = 0;
  e.PrintId[2] = 0;
  return e;
}

}  // namespace

TColorEntry MakePlaceholderEntry(int number) {
  TColorEntry e;
  e.HasColor = 0;
  e.NamePending = 1;
  e.Red = e.Green = e.Blue = 0;
  e.Color = 0;
  const QByteArray name = QByteArray("Color") + QByteArray::number(number);
  std::memset(e.Name, 0, sizeof e.Name);
  std::memcpy(e.Name, name.constData(), std::min<qsizetype>(name.size(), 12));
  e.PrintId[0] = 'C';
  e.PrintId[1] = 0;
  e.PrintId[2] = 0;
  return e;
}

void ResetPalette(TColorList& list) {
  TColorList fresh;
  fresh.reserve(10);
  for (int n = 1; n <= 10; ++n) fresh.push_back(MakePlaceholderEntry(n));
  list.swap(fresh);
}

QByteArray PaletteFileBytes(const TColorList& list) {
  const qsizetype n = qsizetype(list.size()) * PaletteEntrySize;
  QByteArray bytes(PaletteHeaderSize + n, '\0');
  qToLittleEndian<quint32>(PaletteMark, bytes.data());
  qToLittleEndian<quint32>(quint32(n), bytes.data() + 4);
  char* out = bytes.data() + PaletteHeaderSize;
  for (const TColorEntry& e : list) {
    PutEntry(out, e);
    out += PaletteEntrySize;
  }
  return bytes;
}

bool SavePalette(const TColorList& list, const QString& fileName) {
  // The byte count field is 32 bits; a list beyond it cannot be written truthfully.
  if (list.size() > 0xFFFFFFFFu / PaletteEntrySize) {
    ShowSystemError(QStringLiteral("The palette is too large for a palette file."));
    return false;
  }
  const TSaveResult saved = SaveBytes(fileName, PaletteFileBytes(list));
  if (!saved) ShowSystemError(saved.Message);
  return saved.Ok;
}

bool ParsePaletteBytes(const QByteArray& bytes, TColorList& list) {
  if (bytes.size() < 4 || qFromLittleEndian<quint32>(bytes.constData()) != PaletteMark)
    return false;
  // A count cut short by the end of the file reads its missing bytes as zero.
  char countBytes[4] = {0, 0, 0, 0};
  std::memcpy(countBytes, bytes.constData() + 4, size_t(std::clamp<qsizetype>(bytes.size() - 4, 0, 4)));
  const quint64 count = qFromLittleEndian<quint32>(countBytes);
  const quint64 held = quint64(std::max<qsizetype>(bytes.size() - PaletteHeaderSize, 0));
  // Only what the file really holds: a count that runs past the end takes no
  // buffer of its size and makes no zero entries.
  const quint64 entries = std::min(count, held) / PaletteEntrySize;
  TColorList read;
  read.reserve(size_t(entries));
  const char* in = bytes.constData() + PaletteHeaderSize;
  for (quint64 i = 0; i < entries; ++i) read.push_back(TakeEntry(in + i * PaletteEntrySize));
  list.swap(read);
  return true;
}

QString PaletteTooLargeText(const QString& fileName, quint64 entries) {
  return QStringLiteral("The palette file \"%1\" holds %2 colours; palettes of more than %3 "
                        "colours are not opened.")
      .arg(QDir::toNativeSeparators(fileName))
      .arg(entries)
      .arg(MaxPaletteEntries);
}

bool OpenPalette(TColorList& list, const QString& fileName) {
  // A palette is a regular file: a pipe or a device is refused by name at once.
  QFile file;
  QString why;
  if (!OpenRegularFile(file, fileName, why)) {
    ShowSystemError(why);
    return false;
  }
  const QByteArray mark = ReadAtMost(file, 4);
  if (mark.size() != 4 || qFromLittleEndian<quint32>(mark.constData()) != PaletteMark) {
    if (file.error() != QFileDevice::NoError) {
      ShowSystemError(ReadFailureText(fileName, file.errorString()));
      return false;
    }
    UI().ShowMessage(QStringLiteral("Not a Palette File"));
    return false;
  }
  const QByteArray count = ReadAtMost(file, 4);
  char countBytes[4] = {0, 0, 0, 0};
  std::memcpy(countBytes, count.constData(), size_t(count.size()));
  qint64 want = qFromLittleEndian<quint32>(countBytes);
  // Never past the end of a regular file, never past the count of any input,
  // and never more entries than the cap; what arrives is read piece by piece,
  // so the count never sizes a buffer.
  const qint64 size = RegularFileSize(file);
  if (size >= 0) want = std::min(want, std::max<qint64>(size - PaletteHeaderSize, 0));
  if (quint64(want) / PaletteEntrySize > MaxPaletteEntries) {
    UI().ShowMessage(PaletteTooLargeText(fileName, quint64(want) / PaletteEntrySize));
    return false;
  }
  const QByteArray body = ReadAtMost(file, want);
  if (file.error() != QFileDevice::NoError) {
    ShowSystemError(ReadFailureText(fileName, file.errorString()));
    return false;
  }
  return ParsePaletteBytes(mark + count + body, list);
}
