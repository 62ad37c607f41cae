#pragma once
// Choosing a chart's colours: at most N free colours that keep every bead
// close to its cell (k-means in CIELAB), the best N colours of a palette, and
// the nearest colour of a set by CIEDE2000.
#include "conversion/ColorScience.h"

#include <functional>
#include <vector>

// A colour and how many beads want it.
struct TWeightedLab {
  TLab Lab;
  double Weight = 1;
};

using TCancelled = std::function<bool()>;

// Nearest entry of colors to lab by CIEDE2000. Large sets are narrowed first
// to the few entries nearest by a cheap chroma-weighted distance, then
// compared exactly. -1 for an empty set.
int NearestByDeltaE(const TLab& lab, const std::vector<TLab>& colors);

// Groups colours that are the same 8-bit colour: the distinct colours of
// a chart's cells with their counts.
std::vector<TWeightedLab> DistinctColors(const std::vector<TColor>& colors,
                                         const std::vector<std::uint8_t>& skip);

// At most n colours (8-bit, distinct) for samples: k-means in CIELAB from a
// seeded k-means++ start, then refined for CIEDE2000. Deterministic.
// Fewer distinct samples than n gives those samples themselves.
std::vector<TColor> LimitColors(const std::vector<TWeightedLab>& samples, int n,
                                const TCancelled& cancelled = {});

// The indices of at most n palette colours that serve samples best (the least
// summed CIEDE2000), chosen among the whole palette, not just the nearest
// colours of a free quantisation. All of them when the palette has at most n.
std::vector<int> ChoosePaletteColors(const std::vector<TWeightedLab>& samples,
                                     const std::vector<TLab>& palette, int n,
                                     const TCancelled& cancelled = {});
