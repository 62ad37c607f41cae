/*
 * Reads and writes the tagged blocks that follow a pattern file's bead records. AppendChartBlock
 * writes a ten-byte header (mark, little-endian version, little-endian length) and then the
 * payload. ReadChartTail reads one header at a time and keeps the first block of each wanted mark,
 * seeking or discarding past the rest. It stops at the input's end, at bytes not starting with 'G'
 * 'W', or at a block cut short. SplitChartTail runs the same reader over bytes in memory, and the
 * report functions turn the result into messages through UI().
 */
#include "model/Beads_Classes_Blocks.h"

#include "platform/BoundedRead.h"
#include "platform/UserInterface.h"

#include <QBuffer>
#include <QDir>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr TBlockMark PaletteMark = BlockMark("GWPL");
// For the palette mark the header's count is multiplied by this to get the byte length.
constexpr quint64 PaletteEntrySize = 28;
// The palette's count is checked against this instead of ChartBlockMaxLength, so a palette block
// may announce up to 448,000,000 bytes.
constexpr quint64 PaletteMaxEntries = 16'000'000;

// Only two bytes are checked here; the reader separately requires four before taking a mark.
bool IsOurs(const QByteArray& head) { return head.size() >= 2 && head[0] == 'G' && head[1] == 'W'; }

}  // namespace

QByteArrayView TChartBlock::Payload() const {
  // The min keeps the slice in range when Bytes holds less than a full header, giving an empty
  // payload.
  return QByteArrayView(Bytes).sliced(std::min<qsizetype>(Bytes.size(), ChartBlockHeaderSize));
}

void AppendChartBlock(QByteArray& bytes, TBlockMark mark, std::uint16_t version,
                      QByteArrayView payload) {
  char head[ChartBlockHeaderSize];
  std::memcpy(head, mark.data(), 4);
  qToLittleEndian<quint16>(version, head + 4);
  // The length field is the payload's byte count, cut to 32 bits.
  qToLittleEndian<quint32>(quint32(payload.size()), head + 6);
  bytes.append(head, ChartBlockHeaderSize);
  bytes.append(payload);
}

namespace {

bool Wanted(std::span<const TBlockMark> wanted, const TBlockMark& mark) {
  // An empty list wants every mark.
  return wanted.empty() || std::find(wanted.begin(), wanted.end(), mark) != wanted.end();
}

bool Seen(const TChartBlocks& blocks, const TBlockMark& mark) {
  return std::any_of(blocks.begin(), blocks.end(), [&](const TChartBlock& b) { return b.Mark == mark; });
}

// Reads up to n bytes of a stream and forgets them; how many there were.
qint64 Discard(QIODevice& device, qint64 n) {
  char piece[65536];
  qint64 count = 0;
  // got starts at 1 so the first read happens; the loop stops once n bytes are counted or a read
  // returns none.
  for (qint64 got = 1; count < n && got > 0; count += got)
    got = ReadUpTo(device, piece, std::min<qint64>(n - count, sizeof piece));
  return count;
}

// Steps over length bytes where the input holds them; false where it ends first.
bool SkipBytes(QIODevice& device, qint64 length) {
  // A sequential device cannot seek, so its bytes are read and dropped, and a short count means
  // the input ended first.
  if (device.isSequential()) return Discard(device, length) == length;
  // Checking the size first keeps a seek past the end from counting as a successful skip.
  if (device.size() - device.pos() < length) return false;
  return device.seek(device.pos() + length);
}

// What is left of the input, counted without being kept.
qint64 Remaining(QIODevice& device) {
  // On a sequential device this consumes the rest of the stream to count it.
  return device.isSequential() ? Discard(device, std::numeric_limits<qint64>::max())
                               : device.size() - device.pos();
}

QString MarkText(const TBlockMark& mark) {
  QString text;
  // Non-printable bytes become '?', so a mark of any bytes prints as text in a message.
  for (char c : mark) text += (c >= 0x20 && c < 0x7F) ? QChar::fromLatin1(c) : QLatin1Char('?');
  return text;
}

}  // namespace

TChartTail ReadChartTail(QIODevice& device, std::span<const TBlockMark> wanted) {
  TChartTail tail;
  // Ends at the input's end: every block takes at least its header, and only
  // the first block of each mark is kept, so a file of endless empty blocks
  // costs no more memory than a few.
  bool afterBlock = false;
  for (;; afterBlock = true) {
    const QByteArray head = ReadAtMost(device, ChartBlockHeaderSize);
    if (head.isEmpty()) break;
    // A head of two or three bytes starting with 'G' 'W' also ends the reading here.
    if (!IsOurs(head) || head.size() < 4) {
      // Someone else's bytes straight after the records were always passed
      // over; after blocks of ours they are bytes that belong to none.
      if (afterBlock) tail.TrailingBytes = head.size() + Remaining(device);
      break;
    }
    TChartBlock block;
    std::memcpy(block.Mark.data(), head.constData(), 4);
    block.Bytes = head;
    const bool keep = Wanted(wanted, block.Mark) && !Seen(tail.Blocks, block.Mark);
    // A head shorter than ten bytes means the input ended inside the header.
    bool cutShort = head.size() < ChartBlockHeaderSize;
    if (!cutShort) {
      block.Version = qFromLittleEndian<quint16>(head.constData() + 4);
      const quint32 count = qFromLittleEndian<quint32>(head.constData() + 6);
      const bool palette = block.Mark == PaletteMark;
      // The product is taken in 64 bits: even the largest count, 4294967295 × 28, fits.
      const qint64 length = palette ? qint64(count) * qint64(PaletteEntrySize) : qint64(count);
      const bool beyondReason = palette ? count > PaletteMaxEntries : count > ChartBlockMaxLength;
      // A block kept despite an unreasonable length holds only its header, with Damage explaining
      // why.
      if (!keep || beyondReason) {
        cutShort = !SkipBytes(device, length);
        if (beyondReason)
          block.Damage = palette ? QStringLiteral("it announces %1 colours").arg(count)
                                 : QStringLiteral("it announces %1 bytes").arg(count);
      } else {
        block.Bytes += ReadAtMost(device, length);
        // For a count of 100 with 60 bytes left, Bytes ends at 70 bytes, 60 is less than 100, so
        // the block is cut short.
        cutShort = block.Bytes.size() - ChartBlockHeaderSize < length;
      }
    }
    if (cutShort && block.Damage.isEmpty()) block.Damage = QStringLiteral("it is cut short");
    // Unread is set only for a block not kept; a kept block reports itself through its Damage.
    if (cutShort && !keep)
      tail.Unread = QStringLiteral("a block marked %1 is cut short").arg(MarkText(block.Mark));
    if (keep) tail.Blocks.push_back(std::move(block));
    if (cutShort) break;
  }
  return tail;
}

TChartTail SplitChartTail(QByteArrayView tail, std::span<const TBlockMark> wanted) {
  // QBuffer needs a QByteArray to read from, so the view is copied into one.
  QByteArray bytes = tail.toByteArray();
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  return ReadChartTail(buffer, wanted);
}

void ReportUnreadTail(const TChartTail& tail, const QString& fileName) {
  const QString name = QDir::toNativeSeparators(fileName);
  if (!tail.Unread.isEmpty())
    UI().ShowMessage(QStringLiteral("The blocks kept after the beads in %1 could not all be read (%2); "
                                    "what they held is left out, and saving the chart would lose it.")
                         .arg(name, tail.Unread));
  if (tail.TrailingBytes > 0)
    UI().ShowMessage(QStringLiteral("%1 ends with bytes that belong to no block (%2); they are left out.")
                         .arg(name, tail.TrailingBytes == 1 ? QStringLiteral("1 byte")
                                                            : QStringLiteral("%1 bytes").arg(tail.TrailingBytes)));
}

const TChartBlock* FindChartBlock(const TChartBlocks& blocks, TBlockMark mark) {
  // Returns the first match; ReadChartTail keeps only one block per mark anyway.
  for (const TChartBlock& b : blocks)
    if (b.Mark == mark) return &b;
  return nullptr;
}

void ReportDamagedBlock(const QString& what, const QString& fileName, const QString& why,
                        const QString& outcome) {
  UI().ShowMessage(QStringLiteral("The %1 kept in %2 is damaged (%3); %4.")
                       .arg(what, QDir::toNativeSeparators(fileName), why, outcome));
}
