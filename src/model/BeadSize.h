#pragma once
// A bead's own proportions: the one shape every picture of a chart's beads
// gives it, the woven preview, the conversion window's preview, the printed
// chart at true size and the finished size alike. Sizes are the bead lying as
// in a square chart: its length along the hole is its width, its diameter its
// height.
#include "model/ChartNames.h"

#include <algorithm>
#include <cmath>

struct TBeadSizeMm {
  double Width = 1.3;
  double Height = 1.6;
};

// The makers' nominal sizes; an "Other" bead is taken as a cylinder 11/0.
constexpr TBeadSizeMm BeadSizeOf(EBeadType type) {
  switch (type) {
    case EBeadType::Cylinder11: return {1.3, 1.6};
    case EBeadType::Cylinder10: return {1.7, 2.2};
    case EBeadType::Round15: return {1.0, 1.5};
    case EBeadType::Round11: return {1.4, 2.1};
    case EBeadType::Round8: return {2.5, 3.0};
    case EBeadType::Round6: return {3.2, 4.0};
    case EBeadType::Other: break;
  }
  return {};
}

inline constexpr TBeadSizeMm CylinderBeadMm = BeadSizeOf(EBeadType::Cylinder11);
inline constexpr TBeadSizeMm RoundBeadMm = BeadSizeOf(EBeadType::Round11);

// Pixels along the hole of a bead drawn this many pixels across it.
inline int PixelsAlong(const TBeadSizeMm& bead, int across) {
  return std::max(1, int(std::lround(across * bead.Width / bead.Height)));
}
