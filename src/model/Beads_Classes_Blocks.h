#pragma once
// What a pattern file keeps after its last bead record: a row of tagged
// blocks, each with a ten-byte header
//
//   offset 0   4   the mark, 'G' 'W' and two letters of the block's own
//   offset 4   2   the block's version (little-endian)
//   offset 6   4   the length of what follows (little-endian); the palette
//                  block, the first of them, gives its count of 28-byte entries
//
// A reader that takes the header's count of records never reaches them, and a
// chart that needs none is written exactly as it always was. Bytes after the
// records that do not start with 'G' 'W' are someone else's and are passed
// over, as they always were. Blocks this version does not know (from a later
// one) are stepped over, whatever length they announce, so the blocks of ours
// after them are still found.
#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

constexpr int ChartBlockHeaderSize = 10;
// Every block of ours is far smaller; a longer one is never read into memory.
constexpr std::uint32_t ChartBlockMaxLength = 64u << 20;

using TBlockMark = std::array<char, 4>;

struct TChartBlock {
  TBlockMark Mark{};
  std::uint16_t Version = 0;
  // The whole block as read, its header included.
  QByteArray Bytes;
  // Why the block's framing is unsound (cut short, longer than it says, a
  // length beyond reason); empty when it is sound.
  QString Damage;

  // What follows the header.
  QByteArrayView Payload() const;
};
using TChartBlocks = std::vector<TChartBlock>;

constexpr TBlockMark BlockMark(const char (&text)[5]) {
  return {text[0], text[1], text[2], text[3]};
}

// Appends a block with this mark, version and payload.
void AppendChartBlock(QByteArray& bytes, TBlockMark mark, std::uint16_t version,
                      QByteArrayView payload);

// What follows the bead records, as read.
struct TChartTail {
  // The first block of each mark, in the order they stand.
  TChartBlocks Blocks;
  // Bytes after the last block that start no block of ours.
  qint64 TrailingBytes = 0;
  // Why the blocks from some point on could not be read (a block cut short
  // by the file's end); empty when every block was read. Set only where no
  // owner of a wanted block will tell.
  QString Unread;
};

// Reads the blocks that follow the bead records, no further than their own
// headers justify. Only the blocks whose mark is wanted (every mark when
// wanted is empty) are read into memory; the others, and a block longer
// than ChartBlockMaxLength, are sought past while the input is long enough.
// A block cut short is returned with its Damage set and ends the reading.
TChartTail ReadChartTail(QIODevice& device, std::span<const TBlockMark> wanted = {});
// The same, for bytes already in memory.
TChartTail SplitChartTail(QByteArrayView tail, std::span<const TBlockMark> wanted = {});

// "The blocks kept after the beads in FILE could not all be read (WHY); ..."
// and "FILE ends with N bytes that belong to no block; ..." through the
// message seam, for whatever of these the tail holds.
void ReportUnreadTail(const TChartTail& tail, const QString& fileName);

// The first block with this mark; null when there is none.
const TChartBlock* FindChartBlock(const TChartBlocks& blocks, TBlockMark mark);

// "The WHAT kept in FILE is damaged (WHY); OUTCOME." through the message seam.
void ReportDamagedBlock(const QString& what, const QString& fileName, const QString& why,
                        const QString& outcome);
