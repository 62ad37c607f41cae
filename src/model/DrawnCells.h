#pragma once
// A chart's picture as a grid of cells, DrawnColumns() by DrawnRows(), for
// the pictures and pages that cut it into parts or number its lines. Every
// bead starts in one cell: its own row and column in a charted stitch (its
// stagger moving it on within the cell's half bead), its drawn row and its
// place along that row in a bead crochet rope. Built on a geometry that
// knows the chart's size.
#include "model/StitchGeometry_Drawing.h"

#include <algorithm>
#include <cstdint>

struct TDrawnCell {
  int Row = 0, Column = 0;
};

inline TDrawnCell DrawnCellOf(const TStitchGeometry& stitch, int row, int column) {
  if (!stitch.Rope()) return {row, column};
  const std::int64_t k = stitch.RopePlace(row, column);
  const int j = stitch.RopeDrawnRow(k);
  return {stitch.DrawnRows() - 1 - j, int(k - stitch.RopeRowStart(j))};
}

// Calls fn(row, column, cell) for every bead whose cell lies in the rows
// firstRow .. endRow - 1 and columns firstColumn .. endColumn - 1 of the
// drawn grid, a row of cells at a time from the top.
template <class F>
void ForEachDrawnBead(const TStitchGeometry& stitch, int firstRow, int endRow, int firstColumn,
                      int endColumn, F&& fn) {
  firstRow = std::max(firstRow, 0);
  firstColumn = std::max(firstColumn, 0);
  endRow = std::min(endRow, stitch.DrawnRows());
  endColumn = std::min(endColumn, stitch.DrawnColumns());
  if (!stitch.Rope()) {
    for (int r = firstRow; r < endRow; ++r)
      for (int c = firstColumn; c < endColumn; ++c) fn(r, c, TDrawnCell{r, c});
    return;
  }
  const int w = stitch.Width();
  const std::int64_t count = std::int64_t(w) * stitch.Height();
  for (int y = firstRow; y < endRow; ++y) {
    const int j = stitch.DrawnRows() - 1 - y;
    const std::int64_t start = stitch.RopeRowStart(j);
    const std::int64_t end = std::min({stitch.RopeRowStart(j + 1), count, start + endColumn});
    for (std::int64_t k = start + firstColumn; k < end; ++k) {
      const int index = stitch.RopeIndex(k);
      fn(index / w, index % w, TDrawnCell{y, int(k - start)});
    }
  }
}

// How far the beads of a drawn row (or column) lie moved on within their
// cells on average, in bead units: a row or column number stands over that
// place. Half of a rope's rows lie half a bead along.
inline TStitchPoint DrawnMeanStagger(const TStitchGeometry& stitch) {
  if (stitch.Rope()) return {0.25, 0};
  return MeanStagger(stitch);
}

// How far the stagger reaches beyond the drawn grid, in bead units; nothing
// for a rope, whose grid already holds its half beads.
inline TStitchPoint DrawnReach(const TStitchGeometry& stitch) {
  return stitch.Rope() ? TStitchPoint{} : StaggerReach(stitch);
}

// Where drawn column c begins, in bead units from the grid's left edge:
// herringbone's pairs stand a gap apart, so its columns are not evenly spaced.
inline double DrawnColumnLeft(const TStitchGeometry& stitch, int column) {
  return stitch.Pairs() ? stitch.Centre(0, column).X : double(column);
}

// The bead units drawn columns first .. end - 1 span, the gaps between them included.
inline double DrawnColumnSpan(const TStitchGeometry& stitch, int first, int end) {
  return end > first ? DrawnColumnLeft(stitch, end - 1) + 1 - DrawnColumnLeft(stitch, first) : 0.0;
}

// The most drawn columns, wherever they start, that fit in room bead units:
// a strip of herringbone may hold a gap after every second column.
inline int DrawnColumnsFitting(const TStitchGeometry& stitch, double room) {
  if (!stitch.Pairs()) return int(room);
  const double gap = DrawnColumnLeft(stitch, 2) - 2;
  int n = std::max(0, int(room));
  while (n > 0 && n + (n / 2) * gap > room) --n;
  return n;
}

// The drawn grid's extent in bead units, the stagger's reach included where
// the chart has more than one line to stagger, and herringbone's gaps.
inline TStitchPoint DrawnExtent(const TStitchGeometry& stitch) {
  const TStitchPoint reach = DrawnReach(stitch);
  return {DrawnColumnSpan(stitch, 0, stitch.DrawnColumns()) + (stitch.Height() > 1 ? reach.X : 0),
          stitch.DrawnRows() + (stitch.Width() > 1 ? reach.Y : 0)};
}
