#pragma once
// A bead's own proportions: the one shape every picture of a chart's beads
// gives it, the woven preview, the conversion window's preview and the
// printed chart at true size alike. Sizes are the bead lying as in a square
// chart: its length along the hole is its width, its diameter its height.
#include <algorithm>
#include <cmath>

struct TBeadSizeMm {
  double Width, Height;
};

inline constexpr TBeadSizeMm CylinderBeadMm{1.3, 1.6};  // an 11/0 cylinder bead
inline constexpr TBeadSizeMm RoundBeadMm{1.4, 2.1};     // an 11/0 round seed bead

// Pixels along the hole of a bead drawn this many pixels across it.
inline int PixelsAlong(const TBeadSizeMm& bead, int across) {
  return std::max(1, int(std::lround(across * bead.Width / bead.Height)));
}
