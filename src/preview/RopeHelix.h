#pragma once
// A bead crochet rope laid out for its tube: the picture is one turn round
// the rope wide, N + 1/2 beads, and every bead lies as far along and as far
// up as it has come round the helix. Bead k, k / (N + 1/2) turns from the
// first, is that fraction of a turn along and climbs that many rows: a row
// of the unrolled drawing rises one row from its first bead to its last, and
// what passes the right edge comes round at the left, a turn higher.
#include "model/StitchGeometry.h"

#include <QPoint>
#include <cstdint>

// The rope's circumference in pixels for beads cellWidth pixels apart.
inline int RopeCircumference(int around, int cellWidth) {
  return int((2 * std::int64_t(around) + 1) * cellWidth / 2);
}

// The top-left corner of the bead at (row, column) of the rope, from the
// top-left of the picture's beads: its cell sits cellHeight pixels a turn
// higher, the first bead at the bottom. The beads span DrawnRows() + 1 cell
// heights.
inline QPoint RopeHelixOrigin(const TStitchGeometry& rope, int row, int column, int cellWidth, int cellHeight) {
  const std::int64_t k = rope.RopePlace(row, column);
  const std::int64_t halves = 2 * std::int64_t(rope.Width()) + 1;  // half beads a turn
  // Along the turn, in half beads; and up from the bottom, in turns as halves.
  const std::int64_t along = (2 * k) % halves;
  const std::int64_t rise = (2 * k * cellHeight + halves / 2) / halves;
  return {int(along * cellWidth / 2), int(std::int64_t(rope.DrawnRows()) * cellHeight - rise)};
}
