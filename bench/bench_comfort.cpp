// Redo, the connected-area fill and the flips on 600 by 600 charts, each timed
// beside its baseline in the same iterations and reported as a ratio. Each
// subject runs as the chart window runs it: large steps redraw the whole
// picture once, small ones draw their beads.
#include "chartwindow/ChildWin_Canvas.h"
#include "model/Beads_Classes.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

std::unique_ptr<TBeadPattern> Chart(EPattern style, int width = 600, int height = 600) {
  auto p = std::make_unique<TBeadPattern>(6, 9);
  p->SetBeadPatternWidth(std::uint16_t(width));
  p->SetBeadPatternHeight(std::uint16_t(height));
  p->NewPattern(style);
  p->SetIsZoom(true);
  p->SetZoom(1.0f);
  p->MakeZoomList();
  const int n = int(p->Beads().size());
  for (int i = 0; i < n; i += 3)
    p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, TColor((i / 50) % 7) * 0x203040, false);
  p->ClearUndo();
  return p;
}

TPicture PictureOf(TBeadPattern& p) {
  const QSize size = p.PictureSize();
  TPicture picture(size.width(), size.height());
  p.RedrawAll(picture);
  return picture;
}

// Redo of a whole-chart fill against its undo.
void BM_RedoFill600(benchmark::State& state) {
  auto p = Chart(BPsquare);
  TPicture picture = PictureOf(*p);
  p->FillAll(nullptr, 0x22AA44, false);
  p->RedrawAll(picture);
  double subject = 0, baseline = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    p->Undo(nullptr);
    p->RedrawAll(picture);
    benchmark::DoNotOptimize(picture.Image().constBits());
    auto t1 = Clock::now();
    p->Redo(nullptr);
    p->RedrawAll(picture);
    benchmark::DoNotOptimize(picture.Image().constBits());
    auto t2 = Clock::now();
    baseline += Seconds(t0, t1);
    subject += Seconds(t1, t2);
    state.SetIterationTime(Seconds(t1, t2));
  }
  state.counters["redo_ms"] = subject * 1e3 / double(state.iterations());
  state.counters["undo_ms"] = baseline * 1e3 / double(state.iterations());
  state.counters["x_undo"] = subject / baseline;
}
BENCHMARK(BM_RedoFill600)->UseManualTime()->Unit(benchmark::kMillisecond);

// A connected fill of 100,000 beads (the first 100,000 in row order are base
// beads, the rest painted) against a whole-chart fill of the same chart.
void BM_FillConnected100k(benchmark::State& state) {
  const EPattern style = EPattern(state.range(0));
  auto p = Chart(style);
  const int n = int(p->Beads().size());
  for (int i = 0; i < n; ++i)
    p->PaintBeadAt(nullptr, nullptr, i, i < 100000 ? BeadBase : BeadPainted, 0x3366CC, false);
  p->ClearUndo();
  TPicture picture = PictureOf(*p);
  double subject = 0, baseline = 0;
  int changed = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    {
      TDirtyCanvas canvas(picture);
      changed = p->FillConnected(&canvas, 0, 0x22AA44);
      benchmark::DoNotOptimize(canvas.Take());
    }
    auto t1 = Clock::now();
    state.PauseTiming();
    p->Undo(nullptr);
    state.ResumeTiming();
    auto t2 = Clock::now();
    p->FillAll(nullptr, 0x22AA44, false);
    p->RedrawAll(picture);
    benchmark::DoNotOptimize(picture.Image().constBits());
    auto t3 = Clock::now();
    state.PauseTiming();
    p->Undo(nullptr);
    p->RedrawAll(picture);
    state.ResumeTiming();
    subject += Seconds(t0, t1);
    baseline += Seconds(t2, t3);
    state.SetIterationTime(Seconds(t0, t1));
  }
  if (changed != 100000) state.SkipWithError("the area is not 100,000 beads");
  state.counters["connected_ms"] = subject * 1e3 / double(state.iterations());
  state.counters["whole_fill_ms"] = baseline * 1e3 / double(state.iterations());
  state.counters["x_whole_fill"] = subject / baseline;
}
BENCHMARK(BM_FillConnected100k)
    ->Arg(BPsquare)->Arg(BPbrick)->Arg(BP2DropPeyote)
    ->UseManualTime()->Unit(benchmark::kMillisecond);

// A flip with its redraw against a whole redraw of the same chart.
void BM_Flip600(benchmark::State& state) {
  const bool horizontal = state.range(0) != 0;
  auto p = Chart(BPsquare);
  TPicture picture = PictureOf(*p);
  double subject = 0, baseline = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    p->Flip(nullptr, horizontal);
    p->RedrawAll(picture);
    benchmark::DoNotOptimize(picture.Image().constBits());
    auto t1 = Clock::now();
    p->RedrawAll(picture);
    benchmark::DoNotOptimize(picture.Image().constBits());
    auto t2 = Clock::now();
    // The history would grow by a chart per iteration.
    state.PauseTiming();
    p->ClearUndo();
    state.ResumeTiming();
    subject += Seconds(t0, t1);
    baseline += Seconds(t1, t2);
    state.SetIterationTime(Seconds(t0, t1));
  }
  state.counters["flip_ms"] = subject * 1e3 / double(state.iterations());
  state.counters["redraw_ms"] = baseline * 1e3 / double(state.iterations());
  state.counters["x_redraw"] = subject / baseline;
}
BENCHMARK(BM_Flip600)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
