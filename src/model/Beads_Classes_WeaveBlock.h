#pragma once
// Where weaving stopped, in the pattern file: a block after the palette block.
//
//   offset 0   4   the mark 'G' 'W' 'W' 'V'
//   offset 4   2   version, 1 (little-endian)
//   offset 6   4   length of what follows, 8 (little-endian)
//   offset 10  4   the worked row, 0 the first (little-endian)
//   offset 14  4   the run within that row, 0 the first (little-endian)
//
// A chart that was never woven gets no block, so its file is what it always was.
#include "model/Beads_Classes.h"
#include "model/Beads_Classes_Blocks.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

constexpr TBlockMark WeaveBlockMark = BlockMark("GWWV");
constexpr std::uint16_t WeaveBlockVersion = 1;
constexpr int WeaveBlockPayloadSize = 8;

// What follows the block's header for this place.
QByteArray WeaveBlockPayload(TWeavePlace place);
// Appends the block of pattern's weave place, brought within the chart as it
// now is (rows may have gone since it was woven); nothing when it has none.
void AppendWeaveBlock(QByteArray& bytes, const TBeadPattern& pattern);
// The place a file's block holds (block: its weave block, or null), checked
// against the chart just read: nothing when there is none, and nothing after a
// message naming fileName when the block is damaged or names no run.
std::optional<TWeavePlace> ReadWeaveBlock(const TChartBlock* block, const QString& fileName,
                                          const TBeadPattern& pattern);
