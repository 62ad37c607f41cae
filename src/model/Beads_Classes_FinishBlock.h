#pragma once
// A chart's bead finishes in its pattern file: a block after the palette.
//
//   offset 0   4   the mark 'G' 'W' 'F' 'N'
//   offset 4   2   version, 1 (little-endian)
//   offset 6   4   the length of what follows, 5n (little-endian)
//   offset 10  5n  per colour that is not opaque: its value (4 bytes,
//                  little-endian, red in the low byte) and its finish (1 byte)
//
// A chart whose beads are all opaque gets no block.
#include "model/BeadFinish.h"
#include "model/Beads_Classes_Blocks.h"

#include <QByteArray>
#include <QString>
#include <optional>

constexpr TBlockMark FinishBlockMark = BlockMark("GWFN");
constexpr std::uint16_t FinishBlockVersion = 1;
constexpr int FinishEntrySize = 5;

// Appends the block for finishes to bytes, unless every colour is opaque.
void AppendFinishBlock(QByteArray& bytes, const TBeadFinishes& finishes);
// The finishes in a block's payload; nothing, with why set, when it is unsound.
std::optional<TBeadFinishes> ParseFinishBlock(const TChartBlock& block, QString& why);
// The finishes a file's blocks hold (block: its finishes block, or null): none
// when it holds none, and none after a message naming fileName when the block
// is damaged.
TBeadFinishes ReadFinishBlock(const TChartBlock* block, const QString& fileName);
