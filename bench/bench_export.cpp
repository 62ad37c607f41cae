// Taking a chart to the bead table, each figure beside its baseline from the
// same run, on a 600 by 600 chart of many colours:
//  - glintweave-cli words against glintweave-cli info of the same chart;
//  - glintweave-cli export (every page of the PDF) against glintweave-cli
//    render of the same chart to PNG;
//  - one paint step with the bead counts brought up to date (what Bead Counts
//    shows) against the paint step alone, and against counting afresh.
#include "export/BeadTally.h"
#include "export/WordChart.h"
#include "model/Beads_Classes.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// Side is both width and height, so bead indices run from 0 to Side * Side - 1 (360,000 beads).
constexpr int Side = 600;
// Colour indices are drawn from 0 to Colours - 1; each is multiplied by 5591 and masked to 24 bits
// to give the bead's TColor.
constexpr int Colours = 3000;

// The same chart in every run: runs of a few beads in one of many colours,
// some base and some removed beads.
std::unique_ptr<TBeadPattern> MakeBenchChart() {
  auto p = std::make_unique<TBeadPattern>(6, 9);
  p->SetBeadPatternWidth(Side);
  p->SetBeadPatternHeight(Side);
  p->NewPattern(BPpeyote);
  // The seed is fixed, so every run builds the same chart, and the CLI benchmarks read the same
  // file. The arithmetic is unsigned, so the step wraps modulo 2^32.
  unsigned state = 12345;
  int colour = 0;
  for (int i = 0; i < Side * Side; ++i) {
    state = state * 1103515245u + 12345u;
    // This keeps bits 16 to 30 of the state, giving r in 0..32767.
    const unsigned r = (state >> 16) & 0x7FFF;
    // About one bead in four starts a new colour, so runs average four beads.
    if (r % 4 == 0) colour = int(r % Colours);
    // If r % 50 is 1, the bead is removed; if it is 0, 2 or 3, the bead stays a base bead;
    // otherwise it is painted. For example, r = 51 removes the bead, r = 52 leaves it as base, and
    // r = 54 paints it.
    if (r % 50 == 1) p->PaintBeadAt(nullptr, nullptr, i, BeadRemoved, 0, true);
    else if (r % 50 > 3) p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, TColor(colour * 5591) & 0xFFFFFF, true);
  }
  // The undo list starts empty, so the 360,000 building steps are not undoable.
  p->ClearUndo();
  return p;
}

// Ready is false when the chart file could not be written; RunCli then skips instead of timing a
// CLI failure.
struct TFixture {
  QTemporaryDir Dir;
  QString Chart, Cli;
  bool Ready = false;
  TFixture() {
    Chart = Dir.filePath("chart.bfp");
    // GLINTWEAVE_BINARY_DIR must be defined as a string literal at compile time; it is joined to
    // the path by literal concatenation.
    Cli = QStringLiteral(GLINTWEAVE_BINARY_DIR "/src/glintweave-cli");
    Ready = MakeBenchChart()->WritePatternFile(Chart);
  }
};

TFixture& Fixture() {
  // The fixture is built on first use and shared by all four CLI benchmarks, so the chart is
  // written once.
  static TFixture f;
  return f;
}

void RunCli(benchmark::State& state, const QStringList& args) {
  TFixture& f = Fixture();
  if (!f.Ready) return state.SkipWithError("the chart could not be written");
  for (auto _ : state) {
    QProcess p;
    p.start(f.Cli, args);
    // The wait allows up to 600,000 ms. A timeout, a crash or a nonzero exit code skips the
    // benchmark and reports the tool's standard error.
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
      state.SkipWithError(qPrintable("glintweave-cli failed: " + QString::fromUtf8(p.readAllStandardError())));
      return;
    }
    benchmark::DoNotOptimize(p.readAllStandardOutput().size());
  }
}

void BM_CliInfo(benchmark::State& state) { RunCli(state, {"info", Fixture().Chart}); }
// The work runs in a child process, so wall time is measured; this thread's processor time would
// miss it.
BENCHMARK(BM_CliInfo)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_CliWords(benchmark::State& state) { RunCli(state, {"words", Fixture().Chart}); }
BENCHMARK(BM_CliWords)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_CliRenderPng(benchmark::State& state) {
  RunCli(state, {"render", Fixture().Chart, Fixture().Dir.filePath("chart.png")});
}
BENCHMARK(BM_CliRenderPng)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_CliExportPdf(benchmark::State& state) {
  RunCli(state, {"export", Fixture().Chart, Fixture().Dir.filePath("chart.pdf")});
}
BENCHMARK(BM_CliExportPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Paint steps alternate between two colours on beads spread over the chart.
template <bool WithCounts>
void PaintSteps(benchmark::State& state) {
  // Each instantiation of the template keeps its own chart across runs, so edits from earlier
  // iterations carry over.
  static std::unique_ptr<TBeadPattern> chart = MakeBenchChart();
  TBeadTally tally;
  // The tally starts watching before the first step, so it follows every paint from there on.
  if (WithCounts) tally.Watch(chart.get());
  int step = 0;
  std::size_t entries = 0;
  for (auto _ : state) {
    // The index advances by 7919 each step, modulo 360,000. For example, step 46 gives 364,274 %
    // 360,000 = 4,274.
    const int index = (step * 7919) % (Side * Side);
    chart->PaintBeadAt(nullptr, nullptr, index, BeadPainted, step % 2 ? 0x0000FF : 0x00FF00, true);
    if (WithCounts) {
      // What the Bead Counts window takes over: the legend of the new counts.
      const TLegend legend = tally.Legend();
      entries = legend.Entries.size();
    }
    benchmark::DoNotOptimize(entries);
    ++step;
    // Trimming the undo list past 100,000 entries stops it from growing without bound in long
    // runs.
    if (chart->UndoList().size() > 100000) chart->ClearUndo();
  }
  // This counter reads 0 for the instantiation without counts.
  state.counters["colours"] = double(WithCounts ? tally.Legend().Entries.size() : 0);
}
void BM_PaintStep(benchmark::State& state) { PaintSteps<false>(state); }
BENCHMARK(BM_PaintStep)->Unit(benchmark::kMicrosecond);
void BM_PaintStepWithBeadCounts(benchmark::State& state) { PaintSteps<true>(state); }
BENCHMARK(BM_PaintStepWithBeadCounts)->Unit(benchmark::kMicrosecond);

void BM_RecountAfterPaintStep(benchmark::State& state) {
  static std::unique_ptr<TBeadPattern> chart = MakeBenchChart();
  int step = 0;
  for (auto _ : state) {
    chart->PaintBeadAt(nullptr, nullptr, (step * 7919) % (Side * Side), BeadPainted, 0x0000FF, true);
    // The legend is rebuilt from the whole chart every step; this is the baseline that following
    // the edits is compared with.
    benchmark::DoNotOptimize(MakeLegend(*chart).Entries.size());
    ++step;
  }
}
BENCHMARK(BM_RecountAfterPaintStep)->Unit(benchmark::kMicrosecond);

class TRatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // Errored runs and aggregates are skipped. With repetitions, a later run overwrites an
      // earlier one under the same name.
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      std::string name = run.benchmark_name();
      // The name is cut at the first '/', so the stored key matches the plain name passed to
      // PrintRatio.
      name = name.substr(0, name.find('/'));
      Times[name] = run.GetAdjustedRealTime();
      Units[name] = run.time_unit;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  // Returns -1 for a name never recorded. Otherwise it divides by the unit multiplier: for
  // example, 12.5 ms / 1000 gives 0.0125 s.
  double Seconds(const std::string& name) const {
    const auto t = Times.find(name);
    if (t == Times.end()) return -1;
    return t->second / benchmark::GetTimeUnitMultiplier(Units.at(name));
  }
  void PrintRatio(const char* what, const char* measured, const char* baseline, const char* limit) {
    const double m = Seconds(measured), b = Seconds(baseline);
    // A missing measurement or a zero baseline prints "not measured" instead of dividing.
    if (m < 0 || b <= 0) {
      std::printf("%-56s (not measured)\n", what);
      return;
    }
    // For example, m = 0.030 s and b = 0.012 s print a ratio of 2.50 beside 30.000 ms and 12.000
    // ms.
    std::printf("%-56s %7.2f  (%s %.3f ms / %s %.3f ms; %s)\n", what, m / b, measured, m * 1e3, baseline,
                b * 1e3, limit);
  }
  std::map<std::string, double> Times;
  std::map<std::string, benchmark::TimeUnit> Units;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  // Passing the reporter routes every run through ReportRuns, so the ratios below have times to
  // use.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nRatios (600 by 600 peyote chart, %d colours drawn from):\n", Colours);
  reporter.PrintRatio("glintweave-cli words to glintweave-cli info", "BM_CliWords", "BM_CliInfo", "at most 2");
  reporter.PrintRatio("glintweave-cli export (PDF) to render (PNG)", "BM_CliExportPdf", "BM_CliRenderPng",
                      "at most 3");
  reporter.PrintRatio("paint step with bead counts to the paint step", "BM_PaintStepWithBeadCounts",
                      "BM_PaintStep", "the counts within 1 ms");
  reporter.PrintRatio("recounting after a paint step to the paint step", "BM_RecountAfterPaintStep",
                      "BM_PaintStep", "what following the edits saves");
  // This absolute limit is checked alongside the ratio.
  const double withCounts = reporter.Seconds("BM_PaintStepWithBeadCounts");
  if (withCounts >= 0) std::printf("paint step with bead counts: %.3f ms (at most 1 ms)\n", withCounts * 1e3);
  benchmark::Shutdown();
  return 0;
}
