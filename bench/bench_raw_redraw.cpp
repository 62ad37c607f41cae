// Right-angle weave beside square stitch: a whole redraw of a chart 300 by
// 300 units (300 * 301 + 301 * 300 = 180,600 beads) beside a square chart of
// about as many beads (425 by 425 = 180,625), painted alike, in the same run.
#include "BenchCharts.h"
#include "RatioReporter.h"
#include "model/Beads_Classes.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SquareRedraw425(benchmark::State& state) { RedrawWhole(state, BPsquare, 425, 425); }
void BM_RawRedraw300Units(benchmark::State& state) {
  RedrawWhole(state, BPraw, TStitchGeometry::RawColumns(300), TStitchGeometry::RawRows(300));
}
BENCHMARK(BM_SquareRedraw425)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawRedraw300Units)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nRatios (right-angle weave to square stitch, as many beads):\n");
  reporter.PrintRatio("redraw of 300 by 300 units (180,600 beads)", "BM_RawRedraw300Units", "BM_SquareRedraw425",
                      "at most 1.5");
  benchmark::Shutdown();
  return 0;
}
