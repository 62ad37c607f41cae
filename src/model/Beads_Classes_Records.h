#pragma once
// The bead records of a pattern file, ten bytes each in row-major order:
//
//   offset 0  1  colour, low byte
//   offset 1  1  mark: 0x33, or 0xCA on the last record
//   offset 2  2  colour, high word (little-endian)
//   offset 4  2  state (little-endian; only its low byte is read)
//   offset 6  2  row (little-endian)
//   offset 8  2  column (little-endian)
#include "model/Beads_Classes.h"

#include <cstdint>

constexpr int BeadRecordSize = 10;
constexpr std::uint8_t BeadRecordMark = 0x33;
constexpr std::uint8_t LastBeadRecordMark = 0xCA;

// Makes the beads of one row from its width records: colour, state, style and
// row. Column and rectangle are left as out holds them, so a caller that
// reads many rows sets those once. Gives nonzero when a record is not sound
// (a mark or state that is neither of its kinds, or a record out of place);
// the beads made are then not to be used.
unsigned MakeBeadRow(const unsigned char* records, StoredBead* out, int width, unsigned row, EPattern style);
