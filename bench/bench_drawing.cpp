// Drawing in the stitch's geometry on a 600 by 600 chart, each figure timed
// beside its baseline in the same iterations and reported as a ratio:
//   an unbroken diagonal beside the numeric deviation's trace of the same line
//   (goal: within 2 times), in every stitch;
//   moving a 200 by 200 selection beside a whole redraw (goal: within 2 times);
//   a 40-bead-high text stamp beside a whole redraw (goal: within 1 time).
// The ratios are of this thread's processor time, so other work on the
// machine does not sway them; wall times are printed beside.
#include "chartwindow/ChildWin_Canvas.h"
#include "chartwindow/ChildWin_Lettering.h"
#include "chartwindow/ChildWin_SelectionMove.h"
#include "chartwindow/ChildWin_Shapes.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

std::unique_ptr<TBeadPattern> Chart(EPattern style, int size = 600) {
  auto p = std::make_unique<TBeadPattern>(6, 9);
  p->SetBeadPatternWidth(std::uint16_t(size));
  p->SetBeadPatternHeight(std::uint16_t(size));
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

QPoint Centre(const TBeadPattern& p, int row, int column) {
  const PlacedBead b = p.Bead(std::size_t(row) * p.BeadPatternWidth() + column);
  return QPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
}

void BM_UnbrokenDiagonal(benchmark::State& state) {
  auto p = Chart(EPattern(state.range(0)));
  const QPoint a = Centre(*p, 0, 0), b = Centre(*p, 599, 599);
  double subject = 0, baseline = 0, cpu = 0, cpuBaseline = 0;
  std::size_t beads = 0, numericBeads = 0;
  bool numericFirst = true;
  for (auto _ : state) {
    // Each goes first every other round: whichever runs second is more often
    // interrupted on a busy machine.
    double unbrokenWall = 0;
    auto traceNumeric = [&] {
      const double c0 = ThreadSeconds();
      auto t0 = Clock::now();
      TShapeTracer numeric(*p);
      numeric.LineDeviation = 0.1f;
      numeric.DrawLine(a.x(), a.y(), b.x(), b.y());
      benchmark::DoNotOptimize(numeric.OutlineText.Indices().data());
      baseline += Seconds(t0, Clock::now());
      cpuBaseline += ThreadSeconds() - c0;
      numericBeads = numeric.OutlineText.Indices().size();
    };
    auto traceUnbroken = [&] {
      const double c0 = ThreadSeconds();
      auto t0 = Clock::now();
      TShapeTracer unbroken(*p);
      unbroken.Unbroken = true;
      unbroken.DrawLine(a.x(), a.y(), b.x(), b.y());
      benchmark::DoNotOptimize(unbroken.OutlineText.Indices().data());
      unbrokenWall = Seconds(t0, Clock::now());
      subject += unbrokenWall;
      cpu += ThreadSeconds() - c0;
      beads = unbroken.OutlineText.Indices().size();
    };
    if (numericFirst) {
      traceNumeric();
      traceUnbroken();
    } else {
      traceUnbroken();
      traceNumeric();
    }
    numericFirst = !numericFirst;
    state.SetIterationTime(unbrokenWall);
  }
  state.counters["us"] = subject * 1e6 / double(state.iterations());
  state.counters["numeric_us"] = baseline * 1e6 / double(state.iterations());
  state.counters["x_numeric"] = cpu / cpuBaseline;
  state.counters["x_numeric_wall"] = subject / baseline;
  state.counters["beads"] = double(beads);
  state.counters["numeric_beads"] = double(numericBeads);
}
BENCHMARK(BM_UnbrokenDiagonal)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Arg(BPsquare)
    ->Arg(BPloom)
    ->Arg(BPbrick)
    ->Arg(BPpeyote)
    ->Arg(BP2DropPeyote);

// A 200 by 200 selection moved 50 beads down and right: the targets worked
// out, the beads lifted and put down in the chart's picture, as the select
// tool does at the end of a drag; beside a redraw of the whole chart.
void BM_MoveSelection200(benchmark::State& state) {
  auto p = Chart(EPattern(state.range(0)));
  const QSize size = p->PictureSize();
  TPicture picture(size.width(), size.height());
  p->RedrawAll(picture);
  TBeadList selection;
  for (int r = 100; r < 300; ++r)
    for (int c = 100; c < 300; ++c)
      if (std::optional<BeadRecord> e = SelectionEntry(*p, r * 600 + c)) selection.push_back(*e);
  double subject = 0, baseline = 0, cpu = 0, cpuBaseline = 0;
  for (auto _ : state) {
    const double c0 = ThreadSeconds();
    auto t0 = Clock::now();
    TDirtyCanvas canvas(picture);
    const std::vector<TBeadMove> moves = MoveTargets(*p, selection, 100 * 600 + 100, 150 * 600 + 150);
    MoveBeads(*p, &canvas, moves);
    benchmark::DoNotOptimize(canvas.Take());
    auto t1 = Clock::now();
    const double c1 = ThreadSeconds();
    p->RedrawAll(picture);
    benchmark::DoNotOptimize(picture.Image().constBits());
    auto t2 = Clock::now();
    const double c2 = ThreadSeconds();
    cpu += c1 - c0;
    cpuBaseline += c2 - c1;
    subject += Seconds(t0, t1);
    baseline += Seconds(t1, t2);
    state.SetIterationTime(Seconds(t0, t1));
    // Back as it was for the next round, untimed.
    p->Undo(nullptr);
    p->ClearUndo();
  }
  state.counters["ms"] = subject * 1e3 / double(state.iterations());
  state.counters["redraw_ms"] = baseline * 1e3 / double(state.iterations());
  state.counters["x_redraw"] = cpu / cpuBaseline;
  state.counters["x_redraw_wall"] = subject / baseline;
}
BENCHMARK(BM_MoveSelection200)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Arg(BPsquare)
    ->Arg(BPbrick)
    ->Arg(BPpeyote)
    ->Arg(BP2DropPeyote);

// "Glintweave" 40 beads high in the picture: the beads the glyphs take, then
// painted into the chart's picture as a click on the stamp does; beside a
// redraw of the whole chart.
void BM_TextStamp40(benchmark::State& state) {
  auto p = Chart(EPattern(state.range(0)));
  const QSize size = p->PictureSize();
  TPicture picture(size.width(), size.height());
  p->RedrawAll(picture);
  const TLettering text{QStringLiteral("Glintweave"), QStringLiteral("DejaVu Sans"), 40, true};
  double subject = 0, baseline = 0, cpu = 0, cpuBaseline = 0;
  std::size_t beads = 0;
  for (auto _ : state) {
    const double c0 = ThreadSeconds();
    auto t0 = Clock::now();
    const auto offsets = LetteringBeads(*p, text);
    TDirtyCanvas canvas(picture);
    bool first = true;
    for (const auto& [r, c] : offsets) {
      if (100 + r >= 600 || 20 + c >= 600) continue;
      p->PaintBeadAt(&canvas, nullptr, (100 + r) * 600 + 20 + c, BeadPainted, 0x0000FF, first);
      first = false;
    }
    benchmark::DoNotOptimize(canvas.Take());
    auto t1 = Clock::now();
    const double c1 = ThreadSeconds();
    p->RedrawAll(picture);
    benchmark::DoNotOptimize(picture.Image().constBits());
    auto t2 = Clock::now();
    const double c2 = ThreadSeconds();
    subject += Seconds(t0, t1);
    baseline += Seconds(t1, t2);
    cpu += c1 - c0;
    cpuBaseline += c2 - c1;
    beads = offsets.size();
    state.SetIterationTime(Seconds(t0, t1));
    p->Undo(nullptr);
    p->ClearUndo();
  }
  state.counters["ms"] = subject * 1e3 / double(state.iterations());
  state.counters["redraw_ms"] = baseline * 1e3 / double(state.iterations());
  state.counters["x_redraw"] = cpu / cpuBaseline;
  state.counters["x_redraw_wall"] = subject / baseline;
  state.counters["beads"] = double(beads);
}
BENCHMARK(BM_TextStamp40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Arg(BPsquare)
    ->Arg(BPbrick);

}  // namespace

// Fonts need the application object; no display is needed.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
