// Right-angle weave's conversion beside square stitch's: a photograph turned
// into a chart of about the same number of beads (square 200 beads across;
// right-angle weave as many units across as give the same beads), 16
// colours, each in the same run.
#include "BenchPhoto.h"
#include "RatioReporter.h"
#include "conversion/BeadGrid.h"
#include "conversion/PictureChart.h"
#include "model/Beads_Classes.h"

#include <benchmark/benchmark.h>

namespace {

// The units across that give a right-angle weave chart as many beads as the
// square chart 200 beads across.
int UnitsLikeSquare() {
  const QSize square = ChartSizeInBeads(GardenPhoto().size(), BPsquare, 200, 0);
  const double beads = double(square.width()) * square.height();
  int units = 1;
  while (true) {
    const QSize raw = ChartSizeInBeads(GardenPhoto().size(), BPraw, units + 1, 0);
    if (TStitchGeometry(BPraw, raw.width(), raw.height()).BeadCount() > beads) return units;
    ++units;
  }
}

void Convert(benchmark::State& state, EPattern style) {
  if (GardenPhoto().isNull()) return state.SkipWithError("no photograph (mate-backgrounds)");
  TChartSettings s;
  s.Style = style;
  s.Width = IsRaw(style) ? UnitsLikeSquare() : 200;
  s.Colors = 16;
  const QSize size = ChartSizeInBeads(GardenPhoto().size(), style, s.Width, 0);
  state.counters["beads"] = double(TStitchGeometry(style, size.width(), size.height()).BeadCount());
  for (auto _ : state) benchmark::DoNotOptimize(MakeChart(GardenPhoto(), s));
}
void BM_SquareConvert(benchmark::State& state) { Convert(state, BPsquare); }
void BM_RawConvert(benchmark::State& state) { Convert(state, BPraw); }
BENCHMARK(BM_SquareConvert)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawConvert)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nRatios (right-angle weave to square stitch):\n");
  reporter.PrintRatio("conversion of a photograph, the same beads, 16 colours", "BM_RawConvert", "BM_SquareConvert",
                      "at most 1.2");
  benchmark::Shutdown();
  return 0;
}
