#pragma once
// The colour a bead shows: its own when painted, the chart's base bead colour
// as a base bead, the background where it is removed. One rule for the chart,
// its overview, a floating paste and the marks drawn over beads.
#include "model/Beads_Classes.h"

inline TColor ShownColorOf(const TBeadPattern& pattern, BeadState state, TColor color) {
  switch (state) {
    case BeadPainted: return color;
    case BeadBase: return pattern.BaseBeadColor();
    default: return pattern.BackGround();
  }
}
