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
// over, as they always were.
#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

constexpr int ChartBlockHeaderSize = 10;
// Every block of ours is far smaller; a longer one is damage, never a reason
// to read on.
constexpr std::uint32_t ChartBlockMaxLength = 64u << 20;
// A stream of empty headers (a pipe, a device) ends here.
constexpr int ChartBlockMaxCount = 64;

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

// Reads the blocks that follow the bead records, no further than their own
// headers justify. Reading stops at bytes that are not ours, at the end, and
// after a damaged block (which is returned with its Damage set, for its owner
// to report).
TChartBlocks ReadChartBlocks(QIODevice& device);
// The splitting alone, for bytes already in memory.
TChartBlocks SplitChartBlocks(QByteArrayView tail);

// The first block with this mark; null when there is none.
const TChartBlock* FindChartBlock(const TChartBlocks& blocks, TBlockMark mark);

// "The WHAT kept in FILE is damaged (WHY); OUTCOME." through the message seam.
void ReportDamagedBlock(const QString& what, const QString& fileName, const QString& why,
                        const QString& outcome);
