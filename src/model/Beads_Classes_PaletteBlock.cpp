/*
 * Writes a chart's colour list as a palette block and reads it back: a header of mark, version and
 * entry count, followed by one 28-byte record per colour. AppendPaletteBlock writes nothing for
 * the default palette or for a list above PaletteBlockMaxEntries. ParsePaletteBlock returns None
 * when the mark is absent, Damaged with a reason when the header or size is wrong, and Read after
 * filling the list. ReadPaletteBlock reports any damage and returns nothing.
 */
#include "model/Beads_Classes_PaletteBlock.h"

#include <QtEndian>
#include <cstring>

namespace {

// A record holds the two flags, then red, green and blue, three zero bytes, the colour value at 8,
// the name at 12 to 24 and the print id at 25 to 27.
constexpr int EntrySize = 28;

void PutEntry(char* out, const TColorEntry& e) {
  out[0] = char(e.HasColor);
  out[1] = char(e.NamePending);
  out[2] = char(e.Red);
  out[3] = char(e.Green);
  out[4] = char(e.Blue);
  std::memset(out + 5, 0, 3);
  qToLittleEndian<quint32>(e.Color, out + 8);
  std::memcpy(out + 12, e.Name, 13);
  out[24] = 0;  // the name always ends within its 13 bytes
  std::memcpy(out + 25, e.PrintId, 3);
}

TColorEntry TakeEntry(const char* in) {
  TColorEntry e;
  e.HasColor = in[0] ? 1 : 0;
  e.NamePending = in[1] ? 1 : 0;
  e.Red = std::uint8_t(in[2]);
  e.Green = std::uint8_t(in[3]);
  e.Blue = std::uint8_t(in[4]);
  // The views build colours from the components; the value follows them.
  e.Color = e.ComponentColor();
  std::memset(e.Name, 0, sizeof e.Name);
  // At most twelve characters are taken, up to the first zero, and the memset leaves the rest
  // zero.
  for (int i = 0; i < 12 && in[12 + i] != 0; ++i) e.Name[i] = in[12 + i];
  // Only the first print id character is kept, and a zero there reads back as a space.
  e.PrintId[0] = in[25] ? in[25] : ' ';
  e.PrintId[1] = e.PrintId[2] = 0;
  return e;
}

void PutEntries(char* out, const TColorList& list) {
  for (const TColorEntry& e : list) {
    PutEntry(out, e);
    out += EntrySize;
  }
}

QByteArray EntriesBytes(const TColorList& list) {
  QByteArray bytes(qsizetype(list.size()) * EntrySize, Qt::Uninitialized);
  PutEntries(bytes.data(), list);
  return bytes;
}

void PutBlockHeader(char* out, const TColorList& list) {
  std::memcpy(out, PaletteBlockMark.data(), 4);
  qToLittleEndian<quint16>(PaletteBlockVersion, out + 4);
  qToLittleEndian<quint32>(quint32(list.size()), out + 6);
}

}  // namespace

bool IsDefaultPalette(const TColorList& list) {
  static const QByteArray defaults = [] {
    TColorList d;
    AddDefaultColors(d);
    return EntriesBytes(d);
  }();
  // Lengths are compared first, so a list of another size is never encoded; a list matches when
  // its entries are equal as written.
  return qsizetype(list.size()) * EntrySize == defaults.size() && EntriesBytes(list) == defaults;
}

qsizetype PaletteBlockSize(const TColorList& list) {
  return PaletteBlockHeaderSize + qsizetype(list.size()) * EntrySize;
}

QByteArray PaletteBlockBytes(const TColorList& list) {
  QByteArray bytes(PaletteBlockSize(list), Qt::Uninitialized);
  PutBlockHeader(bytes.data(), list);
  PutEntries(bytes.data() + PaletteBlockHeaderSize, list);
  return bytes;
}

void AppendPaletteBlock(QByteArray& bytes, const TColorList& list) {
  if (list.size() > PaletteBlockMaxEntries || IsDefaultPalette(list)) return;
  // Written in place: a converted photograph's palette is megabytes, and
  // building it apart would copy it twice more.
  const qsizetype at = bytes.size();
  // The buffer grows by the block's exact size, and the block is then filled into that tail.
  bytes.resize(at + PaletteBlockSize(list));
  PutBlockHeader(bytes.data() + at, list);
  PutEntries(bytes.data() + at + PaletteBlockHeaderSize, list);
}

TPaletteBlockRead ParsePaletteBlock(QByteArrayView tail, TColorList& out, QString& why) {
  // Bytes of someone else's after the records were always passed over; only
  // our own mark says a palette is meant to be there.
  if (tail.size() < 4 || std::memcmp(tail.data(), PaletteBlockMark.data(), 4) != 0)
    return TPaletteBlockRead::None;
  // Once the mark is present, a short or wrong header counts as damage, not absence.
  if (tail.size() < PaletteBlockHeaderSize) {
    why = QStringLiteral("it is cut short");
    return TPaletteBlockRead::Damaged;
  }
  const quint16 version = qFromLittleEndian<quint16>(tail.data() + 4);
  if (version != PaletteBlockVersion) {
    why = QStringLiteral("its version %1 is not known").arg(version);
    return TPaletteBlockRead::Damaged;
  }
  const quint32 count = qFromLittleEndian<quint32>(tail.data() + 6);
  // The count is checked against the bytes really there before anything is taken.
  const quint64 held = quint64(tail.size() - PaletteBlockHeaderSize);
  // The records must fill the rest exactly: a count of 3 needs 84 bytes after the header, no more
  // and no less.
  if (count > PaletteBlockMaxEntries || held != quint64(count) * EntrySize) {
    why = QStringLiteral("it announces %1 colours but holds %2 bytes of colours")
              .arg(count).arg(held);
    return TPaletteBlockRead::Damaged;
  }
  TColorList read;
  read.reserve(count);
  const char* in = tail.data() + PaletteBlockHeaderSize;
  for (quint32 i = 0; i < count; ++i) read.push_back(TakeEntry(in + qsizetype(i) * EntrySize));
  // out changes only on success; on damage it keeps what it held.
  out.swap(read);
  return TPaletteBlockRead::Read;
}

std::optional<TColorList> ReadPaletteBlock(const TChartBlock* block, const QString& fileName) {
  if (!block) return std::nullopt;
  TColorList list;
  QString why = block->Damage;
  if (why.isEmpty()) {
    switch (ParsePaletteBlock(block->Bytes, list, why)) {
      // No mark means no palette and no message.
      case TPaletteBlockRead::None: return std::nullopt;
      case TPaletteBlockRead::Read: return list;
      case TPaletteBlockRead::Damaged: break;
    }
  }
  ReportDamagedBlock(QStringLiteral("palette"), fileName, why,
                     QStringLiteral("the beads open with the default palette"));
  return std::nullopt;
}
