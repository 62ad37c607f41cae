#pragma once
// Right-angle weave charts for the tests of its pictures: made through the
// model as a chart window makes them, every bead painted by a rule, and a
// colour left behind in places that are no bead, as a flat chart worked in
// the round leaves one in its last column.
#include "model/ModelSupport.h"

#include <functional>

// A chart of unitsAcross by unitsUp units of base beads, kept U + 1 columns by 2V + 1 rows.
inline std::unique_ptr<TBeadPattern> MakeRawChart(int unitsAcross, int unitsUp) {
  return MakeChart(BPraw, unitsAcross + 1, 2 * unitsUp + 1);
}

// Paints every bead (never a place between units) the colour colourOf gives it.
inline void PaintRawBeads(TBeadPattern& p, const std::function<TColor(int row, int column)>& colourOf) {
  const TStitchGeometry g = p.Geometry();
  for (int r = 0; r < g.Height(); ++r)
    for (int c = 0; c < g.Width(); ++c)
      if (g.IsBead(r, c)) p.PaintBeadAt(nullptr, nullptr, r * g.Width() + c, BeadPainted, colourOf(r, c), true);
}

// Paints the last column's standing beads `stale` while the chart is flat,
// then works it in the round: their places are no beads any more, their
// colour kept in the store.
inline void WorkRoundLeavingColour(TBeadPattern& p, TColor stale) {
  const TStitchGeometry g = p.Geometry();
  for (int r = 1; r < g.Height(); r += 2)
    p.PaintBeadAt(nullptr, nullptr, r * g.Width() + g.Width() - 1, BeadPainted, stale, true);
  p.SetWorked(EWorked::Round);
}
