#pragma once
// A chart's whole colour names and bead type in its pattern file: a block
// after the palette block (model/Beads_Classes_Blocks.h), its payload
//
//   offset 0   1   the bead type (EBeadType)
//   offset 1   1   0
//   offset 2   4   beads per gram typed in for Other, in thousandths (little-endian)
//   offset 6   4   colour count n (little-endian)
//   offset 10      n colours, each: the colour value (4 bytes, little-endian),
//                  then its whole name, code and catalogue, each a 2-byte
//                  length and that many bytes of UTF-8
//
// A chart whose names all fit the palette's field and whose beads are the
// default type gets no block, so its file is exactly what it always was.
#include "model/Beads_Classes_Blocks.h"
#include "model/ChartNames.h"

#include <optional>

constexpr TBlockMark NamesBlockMark = BlockMark("GWNM");
constexpr std::uint16_t NamesBlockVersion = 1;
// Longer names are cut to this many characters when written.
constexpr int MaxKeptNameLength = 1000;

// The block's payload for names.
QByteArray NamesBlockPayload(const TChartNames& names);
// Appends the block for names to bytes, unless names needs none.
void AppendNamesBlock(QByteArray& bytes, const TChartNames& names);
// The names a payload of this version holds; nothing, with why set, when it is no sound one.
std::optional<TChartNames> ParseNamesBlock(std::uint16_t version, QByteArrayView payload, QString& why);
// The names a file's blocks hold (block: its names block, or null): nothing
// when it holds none, and nothing after a message naming fileName when the
// block is damaged.
std::optional<TChartNames> ReadNamesBlock(const TChartBlock* block, const QString& fileName);
