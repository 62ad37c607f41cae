#pragma once
// How a chart is worked, in the pattern file: a block after the palette block.
//
//   offset 0   4   the mark 'G' 'W' 'W' 'K'
//   offset 4   2   version, 1 (little-endian)
//   offset 6   4   length of what follows, 4 (little-endian)
//   offset 10  2   the way of working: 1 in the round, 2 twisted (a herringbone
//                  tube stepping up through three) (little-endian)
//   offset 12  2   a bead crochet rope's beads around (its width); 0 for
//                  any other chart
//
// A flat chart gets no block, so its file is what it always was. A rope
// always has one: it is worked round.
#include "model/Beads_Classes.h"
#include "model/Beads_Classes_Blocks.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

constexpr TBlockMark WorkingBlockMark = BlockMark("GWWK");
constexpr std::uint16_t WorkingBlockVersion = 1;
constexpr int WorkingBlockPayloadSize = 4;

// What follows the block's header for this way of working.
QByteArray WorkingBlockPayload(EWorked worked, int ropeAround = 0);
// Appends the block of a chart worked other than flat; nothing for a flat one.
void AppendWorkingBlock(QByteArray& bytes, const TBeadPattern& pattern);
// How a file's chart of this style is worked (block: its working block, or
// null): flat when there is none, and flat after a message naming fileName
// when the block is damaged or names a way this style cannot be worked. A
// rope's block must name its width as the beads around.
EWorked ReadWorkingBlock(const TChartBlock* block, const QString& fileName, EPattern style,
                         int width);
