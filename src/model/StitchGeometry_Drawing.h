#pragma once
// The stitch geometry's answers as the pictures of a chart use them: read
// off the geometry once, so a drawing loop asks nothing per pixel.
#include "model/StitchGeometry.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// How far the stagger moves a line of beads at most, in bead units: along
// for the rows, down for the columns (half a bead, or none).
inline TStitchPoint StaggerReach(const TStitchGeometry& stitch) {
  TStitchPoint reach;
  for (int r = 0; r < stitch.RowPeriod(); ++r) reach.X = std::max(reach.X, stitch.Centre(r, 0).X);
  for (int c = 0; c < stitch.ColumnPeriod(); ++c) reach.Y = std::max(reach.Y, stitch.Centre(0, c).Y);
  return reach;
}

// How far a line of beads lies moved on, on average over the stagger's
// period, in bead units: along for the rows, down for the columns. A row or
// column number stands over that average place.
inline TStitchPoint MeanStagger(const TStitchGeometry& stitch) {
  TStitchPoint mean;
  for (int r = 0; r < stitch.RowPeriod(); ++r) mean.X += stitch.Centre(r, 0).X;
  for (int c = 0; c < stitch.ColumnPeriod(); ++c) mean.Y += stitch.Centre(0, c).Y;
  return {mean.X / stitch.RowPeriod(), mean.Y / stitch.ColumnPeriod()};
}

// A picture drawn a scan line at a time. A stitch that lowers some of its
// columns (peyote, two-drop) has a line cross one bead row in those and
// another in the rest: the columns fall in two classes, each with how far its
// beads lie below the top of their row.
class TScanClasses {
public:
  // The columns first .. end - 1 of beads beadHeight pixels tall.
  TScanClasses(const TStitchGeometry& stitch, int beadHeight, int first, int end)
      : FFirst(first), FCount(stitch.StaggersColumns() ? 2 : 1) {
    FDrop[1] = stitch.StaggerDown(beadHeight);
    if (end > first) FClassOf.resize(std::size_t(end - first), 0);
    if (FCount > 1)
      for (int c = first; c < end; ++c)
        FClassOf[std::size_t(c - first)] = stitch.Centre(0, c).Y > 0 ? 1 : 0;
  }

  // 1, or 2 when the stitch lowers columns.
  int Count() const { return FCount; }
  // Pixels below its row's top that the beads of class k lie.
  int Drop(int k) const { return FDrop[k]; }
  int ClassOf(int column) const { return FClassOf[std::size_t(column - FFirst)]; }

private:
  int FFirst = 0, FCount = 1;
  int FDrop[2] = {0, 0};
  std::vector<std::uint8_t> FClassOf;
};
