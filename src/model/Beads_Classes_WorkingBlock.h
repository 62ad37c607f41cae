#pragma once
// How a chart is worked, in the pattern file: a block after the palette block.
//
//   offset 0   4   the mark 'G' 'W' 'W' 'K'
//   offset 4   2   version, 1 (little-endian)
//   offset 6   4   length of what follows, 4 (little-endian)
//   offset 10  2   the way of working: 1 in the round (little-endian)
//   offset 12  2   reserved, 0
//
// A flat chart gets no block, so its file is what it always was.
#include "model/Beads_Classes.h"
#include "model/Beads_Classes_Blocks.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

constexpr TBlockMark WorkingBlockMark = BlockMark("GWWK");
constexpr std::uint16_t WorkingBlockVersion = 1;
constexpr int WorkingBlockPayloadSize = 4;

// What follows the block's header for this way of working.
QByteArray WorkingBlockPayload(EWorked worked);
// Appends the block of a chart worked other than flat; nothing for a flat one.
void AppendWorkingBlock(QByteArray& bytes, const TBeadPattern& pattern);
// How a file's chart of this style is worked (block: its working block, or
// null): flat when there is none, and flat after a message naming fileName
// when the block is damaged or names a way this style cannot be worked.
EWorked ReadWorkingBlock(const TChartBlock* block, const QString& fileName, EPattern style);
