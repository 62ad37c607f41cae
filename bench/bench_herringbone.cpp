// Herringbone beside square stitch: a whole redraw of a 600 by 600 chart, and
// the conversion of a photograph to a chart 200 beads across, each figure
// beside the same work in square stitch in the same run.
#include "BenchCharts.h"
#include "BenchPhoto.h"
#include "RatioReporter.h"
#include "conversion/PictureChart.h"
#include "model/Beads_Classes.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

void BM_SquareRedraw(benchmark::State& state) { RedrawWhole(state, BPsquare, 600, 600); }
void BM_HerringboneRedraw(benchmark::State& state) { RedrawWhole(state, BPherringbone, 600, 600); }
BENCHMARK(BM_SquareRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HerringboneRedraw)->Unit(benchmark::kMillisecond)->UseRealTime();

void Convert(benchmark::State& state, EPattern style) {
  if (GardenPhoto().isNull()) return state.SkipWithError("no photograph (mate-backgrounds)");
  TChartSettings s;
  s.Style = style;
  s.Width = 200;
  s.Colors = 16;
  for (auto _ : state) benchmark::DoNotOptimize(MakeChart(GardenPhoto(), s));
}
void BM_SquareConvert(benchmark::State& state) { Convert(state, BPsquare); }
void BM_HerringboneConvert(benchmark::State& state) { Convert(state, BPherringbone); }
BENCHMARK(BM_SquareConvert)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HerringboneConvert)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nRatios (herringbone to square stitch):\n");
  reporter.PrintRatio("redraw of a 600 by 600 chart", "BM_HerringboneRedraw", "BM_SquareRedraw", "at most 1.3");
  reporter.PrintRatio("conversion, 200 beads across, 16 colours", "BM_HerringboneConvert", "BM_SquareConvert",
                      "at most 1.1");
  benchmark::Shutdown();
  return 0;
}
