#pragma once
// Unbroken shapes: lines, rectangles and ellipses traced in the stitch's own
// geometry rather than in picture pixels. A shape takes a chain of beads that
// touch through the stitch's neighbours (TStitchGeometry::Neighbours), stays
// within StitchReach of the ideal shape and is thin: no bead can go without
// breaking the chain (or, for a closed shape, opening the loop).
//
// Distances are in stitch units: columns one column pitch apart, rows one row
// pitch apart, and a staggered bead half a pitch along, as the beads rest in
// the woven piece. No widgets here.
#include "model/Beads_Classes.h"

#include <vector>

// How far a bead's centre may lie from the ideal shape, in stitch units.
inline constexpr double StitchReach = 0.75;

// Centres and proportions come from the stitch geometry (TStitchGeometry):
// a bead's proportions are what upright letters and round circles mean on the
// bead grid, the same at every zoom and however the chart was made.

class TUnbrokenTracer {
public:
  explicit TUnbrokenTracer(const TBeadPattern& pattern);

  // Bead indices of a line from one bead to another, in order from the first;
  // both ends are always taken, and a line from a bead to itself is that bead.
  std::vector<int> Line(int from, int to) const;
  // A closed loop round the rectangle whose opposite corners are the centres
  // of these beads; a rectangle one row or column thin is a line.
  std::vector<int> Rectangle(int from, int to) const;
  // A closed loop round the ellipse about the centre of the bead centre with
  // these radii (stitch units). Where the ellipse leaves the chart, the parts
  // within it are traced, each unbroken.
  std::vector<int> Ellipse(int centre, double radiusX, double radiusY) const;

  // The bead whose centre lies nearest to a point; -1 when the point is
  // further than a bead from the chart.
  int NearestBead(TStitchPoint p) const;

private:
  struct TSegment {
    TStitchPoint A, B;
  };
  class TCorridor;
  std::vector<int> OpenPath(int from, int to, TStitchPoint a, TStitchPoint b) const;
  // The shortest thin loop round the point inside the closed polyline; empty
  // when the beads near the polyline do not go round it.
  std::vector<int> Loop(const std::vector<TStitchPoint>& polygon, TStitchPoint inside,
                        double reach) const;
  // The parts of a closed polyline inside the chart, each joined by lines.
  std::vector<int> Pieces(const std::vector<TStitchPoint>& polygon) const;

  const TBeadPattern& Pattern;
  TStitchGeometry Stitch;
  int Width, Height;
};
