// A bead crochet rope of a million beads (250 around, 4,000 rows): its
// repeat, its stringing list and its word chart, each beside one plain pass
// over the same beads in crochet order.
#include "export/RopeStringing.h"
#include "export/WordChart.h"
#include "BenchCharts.h"
#include "RatioReporter.h"

#include <benchmark/benchmark.h>
#include <memory>


namespace {

constexpr int Around = 250, Rows = 4000;

// A rope whose beads repeat every 1,234 beads but for its very last bead, so
// the repeat is searched over the whole rope and not found.
const TBeadPattern& Rope() {
  static std::unique_ptr<TBeadPattern> rope = [] {
    auto p = std::make_unique<TBeadPattern>(6, 9);
    p->SetBeadPatternWidth(Around);
    p->SetBeadPatternHeight(Rows);
    p->NewPattern(BPcrochet);
    const TStitchGeometry g = p->Geometry();
    const std::int64_t count = std::int64_t(Around) * Rows;
    for (std::int64_t k = 0; k < count; ++k) {
      const std::int64_t at = k % 1234;
      if (at % 5 == 0 || k == count - 1)
        p->PaintBeadAt(nullptr, nullptr, g.RopeIndex(k), BeadPainted, TColor(k == count - 1 ? 0x123456 : at / 5 % 6 * 0x204060), false);
    }
    p->ClearUndo();
    return p;
  }();
  return *rope;
}

// The baseline: every bead read once in crochet order, as the repeat must.
void BM_RopeOnePass(benchmark::State& state) {
  const TBeadPattern& p = Rope();
  const TStitchGeometry g = p.Geometry();
  const auto& beads = p.Beads();
  for (auto _ : state) {
    std::uint64_t sum = 0;
    for (std::int64_t k = 0, n = std::int64_t(beads.size()); k < n; ++k)
      sum += beads[std::size_t(g.RopeIndex(k))].Color;
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_RopeOnePass)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RopeRepeat(benchmark::State& state) {
  const TBeadPattern& p = Rope();
  for (auto _ : state) benchmark::DoNotOptimize(RopeRepeat(p));
}
BENCHMARK(BM_RopeRepeat)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RopeStringing(benchmark::State& state) {
  const TBeadPattern& p = Rope();
  for (auto _ : state) benchmark::DoNotOptimize(RopeStringingRuns(p, std::int64_t(p.Beads().size())).size());
}
BENCHMARK(BM_RopeStringing)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RopeWordChart(benchmark::State& state) {
  const TBeadPattern& p = Rope();
  for (auto _ : state) benchmark::DoNotOptimize(WordChartText(p, QStringLiteral("rope")).size());
}
BENCHMARK(BM_RopeWordChart)->Unit(benchmark::kMillisecond)->UseRealTime();

// A whole redraw of a rope 300 around and 1,200 rows high (360,000 beads),
// beside a square chart of the same beads.
void BM_RopeRedraw(benchmark::State& state) { RedrawWhole(state, BPcrochet, 300, 1200); }
void BM_SquareRedrawSameBeads(benchmark::State& state) { RedrawWhole(state, BPsquare, 300, 1200); }
BENCHMARK(BM_RopeRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SquareRedrawSameBeads)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nRatios (a rope of 1,000,000 beads, 250 around):\n");
  reporter.PrintRatio("repeat to one pass", "BM_RopeRepeat", "BM_RopeOnePass", "at most 10");
  reporter.PrintRatio("whole stringing list to one pass", "BM_RopeStringing", "BM_RopeOnePass", "none set");
  reporter.PrintRatio("word chart to one pass", "BM_RopeWordChart", "BM_RopeOnePass", "none set");
  reporter.PrintRatio("rope redraw (300 around, 1,200 rows) to square", "BM_RopeRedraw",
                      "BM_SquareRedrawSameBeads", "none set");
  benchmark::Shutdown();
  return 0;
}
