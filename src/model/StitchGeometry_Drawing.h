#pragma once
// The stitch geometry's answers as the pictures of a chart use them: read
// off the geometry once, so a drawing loop asks nothing per pixel.
#include "model/StitchGeometry.h"

#include <algorithm>
#include <cmath>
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

// A bead that leans (herringbone) drawn inside its upright rectangle, w by h
// pixels: each line t (0 the top) holds Width() pixels from Offset(t) on,
// the top of a bead leaning right (degrees > 0) shifted right by up to
// Shift() pixels and its bottom at the left, a bead leaning left the other
// way round. An upright bead fills its lines whole.
class TLeanSpan {
public:
  TLeanSpan(double degrees, int w, int h) : FHeight(std::max(h, 1)), FRight(degrees > 0) {
    FShift = std::clamp(int(std::lround(LeanShift(degrees, h))), 0, std::max(0, w / 2));
    FWidth = w - FShift;
  }
  // How far the top of a bead h tall leaning by degrees lies along from its
  // bottom, before it is kept to half the bead's width.
  static double LeanShift(double degrees, double h) {
    return h * std::tan(std::abs(degrees) * 3.14159265358979323846 / 180);
  }
  int Shift() const { return FShift; }
  int Width() const { return FWidth; }
  int Offset(int t) const {
    if (FShift == 0 || FHeight < 2) return 0;
    // How far down the bead line t lies, 0 at the top and FShift at the bottom.
    const int down = int((std::int64_t(2 * t) * FShift + (FHeight - 1)) / (2 * (FHeight - 1)));
    return FRight ? FShift - down : down;
  }

private:
  int FHeight = 1, FShift = 0, FWidth = 0;
  bool FRight = false;
};
