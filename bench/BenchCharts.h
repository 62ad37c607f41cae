#pragma once
// Charts the benchmarks draw: laid out at zoom 1, painted in a handful of
// colours in runs along the rows, with no undo kept.
#include "model/Beads_Classes.h"

#include <benchmark/benchmark.h>
#include <memory>

inline std::unique_ptr<TBeadPattern> PaintedChart(EPattern style, int width, int height) {
  auto p = std::make_unique<TBeadPattern>(6, 9);
  p->SetBeadPatternWidth(std::uint16_t(width));
  p->SetBeadPatternHeight(std::uint16_t(height));
  p->NewPattern(style);
  p->SetIsZoom(true);
  p->SetZoom(1.0f);
  p->MakeZoomList();
  const int n = int(p->Beads().size());
  for (int i = 0; i < n; i += 3) p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, TColor((i / 50) % 7) * 0x203040, false);
  p->ClearUndo();
  return p;
}

// Whole redraws of a chart of this style and size into its own picture.
inline void RedrawWhole(benchmark::State& state, EPattern style, int width, int height) {
  auto p = PaintedChart(style, width, height);
  const QSize size = p->PictureSize();
  TPicture picture(size.width(), size.height());
  for (auto _ : state) {
    p->RedrawAll(picture);
    benchmark::DoNotOptimize(picture.Image().constBits());
  }
}
