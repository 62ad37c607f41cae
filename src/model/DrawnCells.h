#pragma once
// A chart's picture as a grid of cells, DrawnColumns() by DrawnRows(), for
// the pictures and pages that cut it into parts or number its lines. Every
// bead starts in one cell: its own row and column in a charted stitch (its
// stagger moving it on within the cell's half bead), its drawn row and its
// place along that row in a bead crochet rope. Right-angle weave's cells are
// its units, UnitsAcross() by UnitsUp(): a bead lies in the cells of the one
// or two units whose side it is. Built on a geometry that knows the chart's
// size.
#include "model/StitchGeometry_Drawing.h"

#include <algorithm>
#include <cstdint>

struct TDrawnCell {
  int Row = 0, Column = 0;
};

// The drawn grid's columns and rows: right-angle weave's units (a chart
// too small for a whole unit still has one cell for the beads it holds).
inline int DrawnGridColumns(const TStitchGeometry& stitch) {
  return stitch.Raw() ? std::max(stitch.UnitsAcross(), std::min(stitch.Width(), 1)) : stitch.DrawnColumns();
}
inline int DrawnGridRows(const TStitchGeometry& stitch) {
  return stitch.Raw() ? std::max(stitch.UnitsUp(), std::min(stitch.Height(), 1)) : stitch.DrawnRows();
}

// The cell a bead is drawn in: in right-angle weave the later of its units
// (below a bead lying across, right of a standing one) where there is one.
inline TDrawnCell DrawnCellOf(const TStitchGeometry& stitch, int row, int column) {
  if (stitch.Raw())
    return {std::min(row / 2, DrawnGridRows(stitch) - 1), std::min(column, DrawnGridColumns(stitch) - 1)};
  if (!stitch.Rope()) return {row, column};
  const std::int64_t k = stitch.RopePlace(row, column);
  const int j = stitch.RopeDrawnRow(k);
  return {stitch.DrawnRows() - 1 - j, int(k - stitch.RopeRowStart(j))};
}

// Right-angle weave's beads of the units in rows firstRow .. endRow - 1 and
// columns firstColumn .. endColumn - 1 (already kept to the grid), each once,
// a row of the store at a time from the top: fn(row, column, cell), the cell
// the later of the bead's units inside that part.
template <class F>
void ForEachUnitBead(const TStitchGeometry& stitch, int firstRow, int endRow, int firstColumn, int endColumn,
                     F&& fn) {
  if (firstRow >= endRow || firstColumn >= endColumn) return;
  const int lastRow = std::min(2 * endRow, stitch.Height() - 1);
  for (int r = 2 * firstRow; r <= lastRow; ++r) {
    const int unitRow = std::min(r / 2, endRow - 1);
    // A standing bead is the right side of the part's last unit too.
    const int end = std::min(stitch.LiesAcross(r) ? endColumn : endColumn + 1, stitch.Width());
    for (int c = firstColumn; c < end; ++c)
      if (stitch.IsBead(r, c)) fn(r, c, TDrawnCell{unitRow, std::min(c, endColumn - 1)});
  }
}

// Calls fn(row, column, cell) for every bead whose cell lies in the rows
// firstRow .. endRow - 1 and columns firstColumn .. endColumn - 1 of the
// drawn grid, a row of cells at a time from the top. A bead of right-angle
// weave between two units of the part comes once, between a unit of the
// part and one outside it too.
template <class F>
void ForEachDrawnBead(const TStitchGeometry& stitch, int firstRow, int endRow, int firstColumn,
                      int endColumn, F&& fn) {
  firstRow = std::max(firstRow, 0);
  firstColumn = std::max(firstColumn, 0);
  endRow = std::min(endRow, DrawnGridRows(stitch));
  endColumn = std::min(endColumn, DrawnGridColumns(stitch));
  if (stitch.Raw()) return ForEachUnitBead(stitch, firstRow, endRow, firstColumn, endColumn, fn);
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
// place. Half of a rope's rows lie half a bead along. (Right-angle weave's
// units reach their beads' short side beyond the grid, a share of the unit
// that the picture's own bead sizes give: its pictures ask their layout.)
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

// Right-angle weave's bold lines every ten units, counted from the left and
// from the bottom as its units are numbered, over the units in rows
// firstRow .. endRow - 1 and columns firstColumn .. endColumn - 1. A line
// between units runs through the middles of the beads they share, so it is
// drawn only where no bead lies, in the corners between the beads:
// fn(x1, y1, x2, y2) for each piece, in the pixels of layout L.
template <class F>
void ForEachRawTensMark(const TStitchGeometry& stitch, const TPixelLayout& L, int firstRow, int endRow,
                        int firstColumn, int endColumn, F&& fn) {
  const int across = DrawnGridColumns(stitch), up = DrawnGridRows(stitch);
  firstRow = std::max(firstRow, 0);
  firstColumn = std::max(firstColumn, 0);
  endRow = std::min(endRow, up);
  endColumn = std::min(endColumn, across);
  const std::int64_t p = TStitchGeometry::RawPitch(L), side = L.BeadWidth;
  auto x = [&](int k) { return L.Left + k * p; };
  auto y = [&](int j) { return L.Top + j * p; };
  for (int k = firstColumn + 1; k <= endColumn; ++k) {
    if (k % 10 != 0 || k >= across) continue;
    for (int j = firstRow; j <= endRow; ++j) fn(x(k) + side / 2, y(j), x(k) + side / 2, y(j) + side);
  }
  for (int j = std::max(firstRow, 1); j < endRow; ++j) {
    if ((up - j) % 10 != 0) continue;
    for (int k = firstColumn; k <= endColumn; ++k) fn(x(k), y(j) + side / 2, x(k) + side, y(j) + side / 2);
  }
}
