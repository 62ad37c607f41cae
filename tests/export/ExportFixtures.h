#pragma once
// Charts for the export tests: every style, with base beads, removed beads,
// beads painted in the base colour and many colours in runs.
#include "model/ModelSupport.h"

#include <memory>

// A colour of a set of n distinct colours, none of them the base colour.
inline TColor SetColor(int i) {
  return MakeColor(unsigned(17 + i * 53) & 0xFF, unsigned(i * 29) & 0xFF, unsigned(i / 3 * 7) & 0xFF);
}

// A chart of the style whose beads are painted from `colours` colours in short
// runs, with about a tenth removed, some left base and some painted in the
// base colour. Cheyenne charts are made as brick and then given their style.
inline std::unique_ptr<TBeadPattern> MakeColourfulChart(EPattern style, int width, int height,
                                                        int colours, unsigned seed = 7) {
  auto p = MakeChart(style == BPcheyenne ? BPbrick : style, width, height);
  if (style == BPcheyenne) p->SetBeadPattern(BPcheyenne);
  unsigned state = seed;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return (state >> 16) & 0x7FFF;
  };
  int colour = 0;
  for (int i = 0; i < width * height; ++i) {
    if (next() % 3 == 0) colour = int(next() % unsigned(colours));
    const unsigned pick = next() % 20;
    if (pick < 2) p->PaintBeadAt(nullptr, nullptr, i, BeadRemoved, 0, true);
    else if (pick < 4) continue;  // stays a base bead
    else if (pick < 5) p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, p->BaseBeadColor(), true);
    else p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, SetColor(colour), true);
  }
  return p;
}
