// The woven preview beside the flat chart's whole redraw of the same chart:
// the flat preview of a 600 by 600 chart, one tube frame of a 100 by 400
// chart, and following a one-bead edit beside the paint step itself. The
// preview of a 600 by 600 chart worked in the round (rounds, and a spiral
// 599 around), wrapped for its tube, beside the flat preview. A bead
// crochet rope 300 around round its tube (its beads drawn one by one on the
// helix) beside the flat preview of the same beads as a brick chart.
#include "RatioReporter.h"
#include "model/Beads_Classes.h"
#include "preview/BeadPreview.h"
#include "preview/TubeView.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// Beads as wide as the chart's own at zoom 1 (6 by 9 with a gap of 1): the
// preview's picture is the chart picture's size.
constexpr int BeadPixels = 9;

std::unique_ptr<TBeadPattern> Chart(int width, int height, EPattern style = BPpeyote) {
  auto p = std::make_unique<TBeadPattern>(6, 9);
  p->SetBeadPatternWidth(std::uint16_t(width));
  p->SetBeadPatternHeight(std::uint16_t(height));
  p->NewPattern(style);
  p->SetIsZoom(true);
  p->SetZoom(1.0f);
  p->MakeZoomList();
  // A handful of colours in runs along the rows, some of them not opaque.
  const int n = int(p->Beads().size());
  for (int i = 0; i < n; i += 3) p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, TColor((i / 50) % 7) * 0x203040, false);
  p->SetFinish(0x203040, EBeadFinish::Transparent);
  p->SetFinish(0x406080, EBeadFinish::Metallic);
  p->SetFinish(0x6090C0, EBeadFinish::SilverLined);
  p->ClearUndo();
  return p;
}

TBeadPattern& Chart600() {
  static std::unique_ptr<TBeadPattern> chart = Chart(600, 600);
  return *chart;
}
// The same beads worked in the round: an even width makes rounds, an odd
// one a spiral.
std::unique_ptr<TBeadPattern> RoundChart(int width, int height) {
  auto p = Chart(width, height);
  p->SetWorked(EWorked::Round);
  return p;
}
TBeadPattern& Tube600() {
  static std::unique_ptr<TBeadPattern> chart = RoundChart(600, 600);
  return *chart;
}
TBeadPattern& Spiral599() {
  static std::unique_ptr<TBeadPattern> chart = RoundChart(599, 600);
  return *chart;
}
TBeadPattern& Rope300() {
  static std::unique_ptr<TBeadPattern> chart = Chart(300, 1200, BPcrochet);
  return *chart;
}
TBeadPattern& Brick300() {
  static std::unique_ptr<TBeadPattern> chart = Chart(300, 1200, BPbrick);
  return *chart;
}
TBeadPattern& Chart100x400() {
  static std::unique_ptr<TBeadPattern> chart = Chart(100, 400);
  return *chart;
}

void Redraw(benchmark::State& state, TBeadPattern& chart) {
  const QSize size = chart.PictureSize();
  TPicture picture(size.width(), size.height());
  for (auto _ : state) {
    chart.RedrawAll(picture);
    benchmark::DoNotOptimize(picture.Image().constBits());
  }
}
void BM_ChartRedraw600(benchmark::State& state) { Redraw(state, Chart600()); }
BENCHMARK(BM_ChartRedraw600)->Unit(benchmark::kMillisecond);
void BM_ChartRedraw100x400(benchmark::State& state) { Redraw(state, Chart100x400()); }
BENCHMARK(BM_ChartRedraw100x400)->Unit(benchmark::kMillisecond);

// A new preview each time: its bead pictures are made within the figure. The
// picture is kept, as the chart's is for its redraw. Wrapped: the picture a
// tube is made from.
void Preview(benchmark::State& state, TBeadPattern& chart, bool wrapped) {
  QImage picture;
  for (auto _ : state) {
    TBeadPreview preview({EBeadShape::Cylinder, BeadPixels});
    preview.RenderInto(picture, chart, wrapped);
    benchmark::DoNotOptimize(picture.constBits());
  }
}
void BM_FlatPreview600(benchmark::State& state) { Preview(state, Chart600(), false); }
BENCHMARK(BM_FlatPreview600)->Unit(benchmark::kMillisecond);
void BM_TubePreview600(benchmark::State& state) { Preview(state, Tube600(), true); }
BENCHMARK(BM_TubePreview600)->Unit(benchmark::kMillisecond);
void BM_SpiralPreview599(benchmark::State& state) { Preview(state, Spiral599(), true); }
BENCHMARK(BM_SpiralPreview599)->Unit(benchmark::kMillisecond);
void BM_RopePreview300(benchmark::State& state) { Preview(state, Rope300(), true); }
BENCHMARK(BM_RopePreview300)->Unit(benchmark::kMillisecond);
void BM_BrickPreview300(benchmark::State& state) { Preview(state, Brick300(), false); }
BENCHMARK(BM_BrickPreview300)->Unit(benchmark::kMillisecond);

// Turning the tube: the wrapped picture is kept, each frame maps it anew.
void BM_TubeFrame100x400(benchmark::State& state) {
  TBeadPreview preview({EBeadShape::Round, BeadPixels});
  const QImage around = preview.Render(Chart100x400(), true);
  TTubeView tube;
  QImage frame;
  int angle = 0;
  for (auto _ : state) {
    tube.RenderInto(frame, around, angle, DefaultPreviewBackground);
    benchmark::DoNotOptimize(frame.constBits());
    angle = (angle + 7) % 360;
  }
}
BENCHMARK(BM_TubeFrame100x400)->Unit(benchmark::kMillisecond);

// What the preview window does for each bead an edit changes.
class TFollower : public TBeadObserver {
public:
  explicit TFollower(TBeadPattern& chart) : Chart(chart), Picture(Preview.Render(chart)) {}
  void BeadChanged(const TBeadChange& change) override {
    benchmark::DoNotOptimize(Preview.RedrawBead(Picture, Chart, change.Index));
  }
  void BeadsReplaced() override { Picture = Preview.Render(Chart); }
  TBeadPattern& Chart;
  TBeadPreview Preview{{EBeadShape::Cylinder, BeadPixels}};
  QImage Picture;
};

// The paint tool's step as the chart window takes it: the bead drawn into the
// chart's picture; followed, the preview draws it too.
template <bool Followed>
void PaintSteps(benchmark::State& state) {
  TBeadPattern& chart = Chart600();
  const QSize size = chart.PictureSize();
  static TPicture picture(size.width(), size.height());
  chart.RedrawAll(picture);
  std::unique_ptr<TFollower> follower;
  if (Followed) {
    follower = std::make_unique<TFollower>(chart);
    chart.AddObserver(follower.get());
  }
  int step = 0;
  for (auto _ : state) {
    chart.PaintBeadAt(&picture.Canvas(), nullptr, (step * 7919) % (600 * 600), BeadPainted,
                      step % 2 ? 0x0000FF : 0x00FF00, true);
    ++step;
    if (chart.UndoList().size() > 100000) chart.ClearUndo();
  }
  if (follower) chart.RemoveObserver(follower.get());
}
void BM_PaintStep(benchmark::State& state) { PaintSteps<false>(state); }
BENCHMARK(BM_PaintStep)->Unit(benchmark::kMicrosecond);
void BM_PaintStepFollowed(benchmark::State& state) { PaintSteps<true>(state); }
BENCHMARK(BM_PaintStepFollowed)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter(60);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nRatios (peyote charts, beads %d pixels across as the chart's at zoom 1):\n", BeadPixels);
  reporter.PrintRatio("flat preview 600x600 to the chart's whole redraw", "BM_FlatPreview600", "BM_ChartRedraw600",
                      "within 4");
  reporter.PrintRatio("tube preview 600x600 (rounds) to the flat preview", "BM_TubePreview600", "BM_FlatPreview600",
                      "within 1.05");
  reporter.PrintRatio("tube preview 599x600 (spiral) to the flat preview", "BM_SpiralPreview599",
                      "BM_FlatPreview600", "within 1.05");
  reporter.PrintRatio("rope 300 around round its tube to the same beads flat in brick", "BM_RopePreview300",
                      "BM_BrickPreview300", "no limit set");
  reporter.PrintRatio("one tube frame 100x400 to the chart's whole redraw", "BM_TubeFrame100x400",
                      "BM_ChartRedraw100x400", "within 1");
  reporter.PrintRatio("paint step followed by the preview to the paint step", "BM_PaintStepFollowed",
                      "BM_PaintStep", "within 2");
  benchmark::Shutdown();
  return 0;
}
