// One small picture per colour and bead size, made once and copied wherever a
// bead of that colour goes, against what the window draws today: each bead
// filled as a rectangle of its colour with its four corners set. Both draw a
// window-sized part of a 2,000 by 2,000 chart in 64 colours at zoom 1 and at
// the largest zoom; the copies are checked against the fills pixel for pixel
// before anything is timed.
#include "model/Beads_Classes.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

constexpr int AreaWidth = 1000, AreaHeight = 700;

std::unique_ptr<TBeadPattern> Chart(float zoom) {
  auto p = std::make_unique<TBeadPattern>(6, 9);
  p->SetBeadPatternWidth(2000);
  p->SetBeadPatternHeight(2000);
  p->NewPattern(BPsquare);
  for (int i = 0; i < 2000 * 2000; i += 3)
    p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, TColor((i / 3 % 64) * 0x030507) & 0xFFFFFF, false);
  p->ClearUndo();
  p->SetIsZoom(true);
  p->SetZoom(zoom);
  p->MakeZoomList();
  return p;
}

// The bead pictures, one per shown colour at the chart's bead size: the colour
// with the corners in the background, as the fill makes a bead.
class TBeadPictures {
public:
  explicit TBeadPictures(const TBeadPattern& p) : Pattern(p) {}
  const QRgb* For(TColor shown) {
    auto it = Pictures.find(shown);
    if (it != Pictures.end()) return it->second.data();
    const int w = Pattern.BeadWidth(), h = Pattern.BeadHeight();
    std::vector<QRgb> picture(std::size_t(w) * std::size_t(h), ToQRgb(shown));
    const QRgb background = ToQRgb(Pattern.BackGround());
    for (const int y : {0, h - 1})
      for (const int x : {0, w - 1}) picture[std::size_t(y) * std::size_t(w) + std::size_t(x)] = background;
    return Pictures.emplace(shown, std::move(picture)).first->second.data();
  }

private:
  const TBeadPattern& Pattern;
  std::unordered_map<TColor, std::vector<QRgb>> Pictures;
};

// DrawArea's walk over the beads of the part, each bead copied from its picture.
void DrawByPictures(const TBeadPattern& p, TBeadPictures& pictures, const TPicture::TPixels& target, int left,
                    int top) {
  const QRgb background = ToQRgb(p.BackGround());
  for (int y = 0; y < target.Height; ++y) std::fill_n(target.Line(y), target.Width, background);
  const int w = p.BeadWidth(), h = p.BeadHeight();
  const int columnPitch = w + p.BeadSlackSide(), rowPitch = h + p.BeadSlackTop();
  const int firstRow = std::max(0, (top - p.BeadPatternTop() - h) / rowPitch);
  const int lastRow = std::min(p.BeadPatternHeight() - 1, (top + target.Height - 1 - p.BeadPatternTop()) / rowPitch);
  const int firstColumn = std::max(0, (left - p.BeadPatternLeft() - w) / columnPitch);
  const int lastColumn = std::min(p.BeadPatternWidth() - 1, (left + target.Width - 1 - p.BeadPatternLeft()) / columnPitch);
  for (int r = firstRow; r <= lastRow; ++r)
    for (int c = firstColumn; c <= lastColumn; ++c) {
      const StoredBead& bead = p.Beads()[std::size_t(r) * p.BeadPatternWidth() + std::size_t(c)];
      if (bead.State == BeadRemoved) continue;
      const PlacedBead placed = p.Bead(bead);
      const QRgb* source = pictures.For(bead.State == BeadPainted ? bead.Color : p.BaseBeadColor());
      const int x0 = placed.Left - left, y0 = placed.Top - top;
      const int cx0 = std::max(x0, 0), cx1 = std::min(x0 + w, target.Width);
      const int cy0 = std::max(y0, 0), cy1 = std::min(y0 + h, target.Height);
      if (cx0 >= cx1 || cy0 >= cy1) continue;
      for (int y = cy0; y < cy1; ++y)
        std::copy_n(source + std::size_t(y - y0) * std::size_t(w) + std::size_t(cx0 - x0), cx1 - cx0,
                    target.Line(y) + cx0);
    }
}

void BM_BeadPictures(benchmark::State& state) {
  const float zoom = float(state.range(0)) / 100.0f;
  auto p = Chart(zoom);
  TPicture filled(AreaWidth, AreaHeight), copied(AreaWidth, AreaHeight);
  TBeadPictures pictures(*p);
  // Somewhere in the middle of the chart, not on a bead boundary.
  const int left = p->PictureSize().width() / 2 + 3, top = p->PictureSize().height() / 2 + 5;
  p->DrawArea(filled, left, top);
  DrawByPictures(*p, pictures, copied.Pixels(), left, top);
  if (filled.Image() != copied.Image()) return state.SkipWithError("the copied beads differ from the filled ones");
  double fill = 0, copy = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    p->DrawArea(filled, left, top);
    benchmark::DoNotOptimize(filled.Image().constBits());
    const auto t1 = Clock::now();
    DrawByPictures(*p, pictures, copied.Pixels(), left, top);
    benchmark::DoNotOptimize(copied.Image().constBits());
    const auto t2 = Clock::now();
    fill += Seconds(t0, t1);
    copy += Seconds(t1, t2);
    state.SetIterationTime(Seconds(t1, t2));
  }
  state.counters["fill_ms"] = fill * 1e3 / double(state.iterations());
  state.counters["pictures_ms"] = copy * 1e3 / double(state.iterations());
  state.counters["pictures_x_fill"] = copy / fill;
}
BENCHMARK(BM_BeadPictures)->UseManualTime()->Unit(benchmark::kMillisecond)->Arg(100)->Arg(225);

}  // namespace

BENCHMARK_MAIN();
