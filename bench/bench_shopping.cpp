// Buying the beads and taking the chart to other programs, each figure beside
// its baseline from the same run, on a 600 by 600 chart of 256 colours:
//  - the shopping list (counts, grams, packs) against counting the beads;
//  - the SVG export against the PDF export of the same chart, in time and in
//    the size of the file written.
#include "RatioReporter.h"
#include "export/ChartPages.h"
#include "export/ChartSvg.h"
#include "export/ShoppingList.h"
#include "platform/SaveFile.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int Side = 600;
constexpr int Colours = 256;

std::unique_ptr<TBeadPattern> MakeBenchChart() {
  auto p = std::make_unique<TBeadPattern>(6, 9);
  p->SetBeadPatternWidth(Side);
  p->SetBeadPatternHeight(Side);
  p->NewPattern(BPpeyote);
  // A fixed seed, so every run paints the same chart.
  unsigned state = 12345;
  int colour = 0;
  for (int i = 0; i < Side * Side; ++i) {
    // A linear congruential step; unsigned arithmetic wraps modulo 2^32.
    state = state * 1103515245u + 12345u;
    // Fifteen bits, from 0 to 32767.
    const unsigned r = (state >> 16) & 0x7FFF;
    // About one bead in four starts a new colour, so colours come in runs; the colour lies in
    // 0..255.
    if (r % 4 == 0) colour = int((r >> 2) % Colours);
    // r % 50 of 1 removes the bead, 0, 2 and 3 leave it as NewPattern made it, and 4 to 49 paint
    // it: 46 in 50.
    if (r % 50 == 1) p->PaintBeadAt(nullptr, nullptr, i, BeadRemoved, 0, true);
    else if (r % 50 > 3) p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, TColor(colour * 65551) & 0xFFFFFF, true);
  }
  // Every colour named at length, as a catalogue conversion names them.
  for (int c = 0; c < Colours; ++c)
    p->Names().Colors[TColor(c * 65551) & 0xFFFFFF] = {
        // The key is built exactly as in the painting loop, so every painted colour gets a name;
        // the number is zero-padded to four digits, so c = 7 gives DB0007.
        QStringLiteral("DB%1 Opaque silk satin luster light aqua green").arg(c, 4, 10, QLatin1Char('0')),
        QStringLiteral("DB%1").arg(c, 4, 10, QLatin1Char('0')), QStringLiteral("Miyuki Delica 11/0")};
  // Drops the undo records of the painting above, which was done with undo on.
  p->ClearUndo();
  return p;
}

// Built once on first use and shared by every benchmark.
TBeadPattern& Chart() {
  static std::unique_ptr<TBeadPattern> chart = MakeBenchChart();
  return *chart;
}

// Kept until exit, so the files can still be measured after each timing loop.
QTemporaryDir& Dir() {
  static QTemporaryDir dir;
  return dir;
}

void BM_CountBeads(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CountColors(Chart()).size());
}
BENCHMARK(BM_CountBeads)->Unit(benchmark::kMillisecond);

void BM_ShoppingList(benchmark::State& state) {
  // Options are made outside the loop, so only the legend and the list are timed.
  const TShoppingOptions options = ShoppingOptionsFor(Chart(), 10, 5);
  for (auto _ : state) benchmark::DoNotOptimize(MakeShoppingList(MakeLegend(Chart()), options).Grams);
}
BENCHMARK(BM_ShoppingList)->Unit(benchmark::kMillisecond);

// Set by the export benchmarks and read in main; either stays 0 if its benchmark was skipped or
// filtered out.
qint64 PdfBytes = 0, SvgBytes = 0;

void BM_ExportPdf(benchmark::State& state) {
  const QString file = Dir().filePath("chart.pdf");
  for (auto _ : state) {
    const TSaveResult saved = SaveWith(file, [](QIODevice& out, QString& why) {
      return WriteChartPdf(out, Chart(), QStringLiteral("chart"), TPrintOptions(), why);
    });
    // A failed save ends the benchmark and leaves its byte count at 0.
    if (!saved) return state.SkipWithError(qPrintable(saved.Message));
  }
  // The size of the file written by the last iteration.
  PdfBytes = QFileInfo(file).size();
  state.counters["bytes"] = double(PdfBytes);
}
BENCHMARK(BM_ExportPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_ExportSvg(benchmark::State& state) {
  const QString file = Dir().filePath("chart.svg");
  for (auto _ : state) {
    // The whole SVG is built in memory and then written, and both steps are timed.
    const TSaveResult saved = SaveBytes(file, ChartSvg(Chart(), QStringLiteral("chart")));
    if (!saved) return state.SkipWithError(qPrintable(saved.Message));
  }
  SvgBytes = QFileInfo(file).size();
  state.counters["bytes"] = double(SvgBytes);
}
BENCHMARK(BM_ExportSvg)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // Offscreen unless the caller chose a platform, so no display is needed; it has to be set before
  // the application is made.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter(60);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nRatios to the baselines:\n");
  reporter.PrintRatio("shopping list of 600 x 600, 256 colours vs counting", "BM_ShoppingList", "BM_CountBeads",
                      "goal <= 1.5");
  reporter.PrintRatio("SVG export vs PDF export of 600 x 600 (time)", "BM_ExportSvg", "BM_ExportPdf", "goal <= 3");
  // Printed only when both exports wrote a file; for example, 3,000,000 SVG bytes over 1,500,000
  // PDF bytes gives 2.00.
  if (PdfBytes > 0 && SvgBytes > 0)
    std::printf("%-60s %6.2f  (%lld / %lld bytes; goal <= 2)\n", "SVG file vs PDF file of 600 x 600 (size)",
                double(SvgBytes) / double(PdfBytes), (long long)SvgBytes, (long long)PdfBytes);
  else
    std::printf("%-60s (not measured)\n", "SVG file vs PDF file of 600 x 600 (size)");
  benchmark::Shutdown();
  return 0;
}
