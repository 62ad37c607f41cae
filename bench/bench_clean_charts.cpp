// Clean charts, each figure beside its baseline from the same run:
//  - quality, on photographs Debian ships (landscapes and flowers of
//    mate-backgrounds, the astronaut's face of python3-skimage), 100 beads
//    across, square stitch, 16 colours: the isolated beads ("confetti") and
//    the mean CIEDE2000 from the cell averages, against pngquant --nofs 16 run
//    on a picture of the same cell averages; with the Delica catalogue,
//    against "quantise freely, then snap" (pngquant's 16 colours each replaced
//    by its nearest catalogue colour, every cell given the nearest of those);
//  - speed: the same conversions with and without the clean-up, and Clean Up
//    of a 600 by 600 chart against a fill of the whole chart.
#include "conversion/BeadGrid.h"
#include "conversion/ColorCatalogue.h"
#include "conversion/ColorLimit.h"
#include "conversion/ColorScience.h"
#include "conversion/PictureChart.h"
#include "conversion/PictureImport.h"
#include "conversion/RegionCleanup.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <cstdio>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

// Kind is the label printed in brackets after the file's base name in the quality table; File is
// an absolute path, checked for existence before it is read.
struct TPhoto {
  const char* Kind;
  const char* File;
};
// Photo() takes entry 4, the astronaut, for every speed benchmark, so reordering this list changes
// which picture is timed.
const TPhoto Photographs[] = {
    {"landscape", "/usr/share/backgrounds/mate/nature/Dune.jpg"},
    {"landscape", "/usr/share/backgrounds/mate/nature/Storm.jpg"},
    {"flowers", "/usr/share/backgrounds/mate/nature/FreshFlower.jpg"},
    {"flowers", "/usr/share/backgrounds/mate/nature/Garden.jpg"},
    {"face", "/usr/lib/python3/dist-packages/skimage/data/astronaut.png"},
};
// Beads across each quality chart; the speed benchmarks pass their own width as the Arg of 100.
constexpr int Across = 100;
// Used both as our conversion's colour cap and as the colour count handed to pngquant, so the two
// sides of each ratio always get the same number of colours.
constexpr int Colours = 16;

struct TFigures {
  double Confetti = 0;  // per cent
  double MeanDeltaE = 0;
};

// Confetti and colour error of a chart given as one colour per cell.
TFigures Measure(const TCellGrid& grid, const std::vector<TColor>& beads) {
  // Every label starts as RemovedLabel, so removed cells keep it and are never counted as isolated
  // or measured.
  TLabelGrid labels{grid.Style, grid.Columns, grid.Rows, std::vector<int>(grid.Count(), RemovedLabel)};
  std::unordered_map<TColor, int> seen;
  double sum = 0;
  std::size_t n = 0;
  for (std::size_t i = 0; i < grid.Count(); ++i) {
    if (grid.Removed[i]) continue;
    // The size is read before emplace inserts, so each new colour takes the next label in
    // first-seen order and a repeated colour keeps its first one: colours A, B, A give labels 0,
    // 1, 0.
    labels.Label[i] = seen.emplace(beads[i], int(seen.size())).first->second;
    // The error is taken against the cell's average, the same input both our conversion and
    // pngquant see, not against the photograph's pixels.
    sum += DeltaE2000(LabOf(grid.Average[i]), LabOf(beads[i]));
    ++n;
  }
  // With no cell left, n is 0 and the error reads 0 instead of dividing by zero.
  return {CountIsolated(labels).Percent(), n ? sum / double(n) : 0};
}

TFigures MeasureChart(const TCellGrid& grid, const TChartResult& chart) {
  std::vector<TColor> beads(grid.Count());
  // Beads are copied by index, so chart.Beads must be in the grid's cell order; any cell past its
  // end keeps a default-constructed colour.
  for (std::size_t i = 0; i < chart.Beads.size(); ++i) beads[i] = chart.Beads[i].Color;
  return Measure(grid, beads);
}

// pngquant --nofs n of the cell averages, one pixel per cell; empty when it failed.
std::vector<TColor> Pngquant(const QString& pngquant, const TCellGrid& grid, const QTemporaryDir& dir) {
  // One pixel per cell, so pngquant quantises exactly the averages our conversion starts from.
  QImage averages(grid.Columns, grid.Rows, QImage::Format_RGB32);
  for (int r = 0; r < grid.Rows; ++r)
    for (int c = 0; c < grid.Columns; ++c)
      averages.setPixel(c, r, ToQRgb(grid.Average[std::size_t(r) * grid.Columns + c]));
  const QString in = dir.filePath("cells.png"), out = dir.filePath("quantised.png");
  averages.save(in, "PNG");
  QProcess p;
  // --nofs turns off dithering; --force lets the same output file be written again for each
  // photograph in the shared directory.
  p.start(pngquant, {"--nofs", "--force", "--output", out, QString::number(Colours), "--", in});
  // A run past 120 s or a nonzero exit yields an empty vector, which PrintQuality reports as a
  // pngquant failure.
  if (!p.waitForFinished(120000) || p.exitCode() != 0) return {};
  // Converted so that pixel() reads plain RGB whatever format pngquant wrote its output in.
  const QImage q = QImage(out).convertToFormat(QImage::Format_RGB32);
  std::vector<TColor> beads(grid.Count());
  for (int r = 0; r < grid.Rows; ++r)
    for (int c = 0; c < grid.Columns; ++c) beads[std::size_t(r) * grid.Columns + c] = FromQRgb(q.pixel(c, r));
  return beads;
}

// Quantise freely, then snap: each of pngquant's colours replaced by its
// nearest catalogue colour, each cell then given the nearest of those.
std::vector<TColor> SnapToCatalogue(const std::vector<TColor>& quantised, const TCellGrid& grid,
                                    const std::vector<TCatalogueColor>& catalogue) {
  std::vector<TLab> all;
  for (const TCatalogueColor& c : catalogue) all.push_back(LabOf(c.Color));
  // Duplicates are dropped so the catalogue search runs once per distinct colour, at most 16,
  // rather than once per cell.
  std::vector<TColor> used = quantised;
  std::sort(used.begin(), used.end());
  used.erase(std::unique(used.begin(), used.end()), used.end());
  std::vector<TColor> snapped;
  for (TColor c : used) snapped.push_back(catalogue[std::size_t(NearestByDeltaE(LabOf(c), all))].Color);
  // Two pngquant colours can snap to the same catalogue colour, so the snapped palette is
  // deduplicated again and may hold fewer than 16 colours.
  std::sort(snapped.begin(), snapped.end());
  snapped.erase(std::unique(snapped.begin(), snapped.end()), snapped.end());
  std::vector<TLab> labs;
  for (TColor c : snapped) labs.push_back(LabOf(c));
  std::vector<TColor> beads(grid.Count());
  // Each cell takes the nearest snapped colour to its own average, not the snapped form of its
  // pngquant colour.
  for (std::size_t i = 0; i < grid.Count(); ++i)
    beads[i] = snapped[std::size_t(NearestByDeltaE(LabOf(grid.Average[i]), labs))];
  return beads;
}

// An unreadable file gives an empty grid; otherwise the image is averaged into the square-stitch
// grid ChartSizeInBeads picks for the given beads across.
TCellGrid GridOf(const char* file, int across) {
  const TPictureRead read = ReadPictureFile(QString::fromLatin1(file));
  if (!read) return {};
  return AverageCells(read.Image, BPsquare, ChartSizeInBeads(read.Image.size(), BPsquare, across, 0));
}

// Runs once before any benchmark; without pngquant it prints only the header, since every figure
// here is a ratio to pngquant or to the snap.
void PrintQuality() {
  const QString pngquant = QStandardPaths::findExecutable("pngquant");
  std::printf("Clean charts: %d beads across, square, %d colours; confetti = isolated beads / beads,\n"
              "colour error = mean CIEDE2000 from the cell averages\n",
              Across, Colours);
  if (pngquant.isEmpty()) {
    std::printf("  pngquant is not installed: no baseline\n\n");
    return;
  }
  const std::vector<TCatalogueColor> delica = DelicaCatalogue().Colors;
  // One temporary directory serves every photograph; its two files are overwritten each time.
  QTemporaryDir dir;
  std::printf("  %-26s %-26s %-26s %s\n", "", "free colours (goal: confetti <= 1 %,", "", "Delica (goal: confetti <= 1 %,");
  std::printf("  %-26s %-26s %-26s %s\n", "", " error <= 1.15 x pngquant)", "", " error <= snap)");
  std::printf("  %-26s %8s %8s %8s %8s %7s | %8s %8s %8s %8s %7s\n", "photograph", "before%", "conf%", "pngq%",
              "DE", "ratio", "snap%", "conf%", "DE snap", "DE", "ratio");
  for (const TPhoto& photo : Photographs) {
    if (!QFileInfo::exists(QString::fromLatin1(photo.File))) {
      std::printf("  %-26s missing\n", photo.File);
      continue;
    }
    const TCellGrid grid = GridOf(photo.File, Across);
    TChartSettings s;
    s.Colors = Colours;
    // MinRegion 1 gives the conversion without clean-up, the before% column.
    s.MinRegion = 1;
    const TFigures before = MeasureChart(grid, ColorCells(grid, s));
    s.MinRegion = 0;  // the default: 2 with a colour cap
    const TFigures ours = MeasureChart(grid, ColorCells(grid, s));
    const std::vector<TColor> quantised = Pngquant(pngquant, grid, dir);
    if (quantised.empty()) {
      std::printf("  %-26s pngquant failed\n", photo.File);
      continue;
    }
    // pngquant's own colours are measured directly, one per cell.
    const TFigures theirs = Measure(grid, quantised);
    // MinRegion is still 0 here, so the Delica conversion gets the default clean-up too.
    s.Palette = delica;
    const TFigures oursDelica = MeasureChart(grid, ColorCells(grid, s));
    const TFigures snapped = Measure(grid, SnapToCatalogue(quantised, grid, delica));
    const QString name = QStringLiteral("%1 (%2)").arg(QFileInfo(QString::fromLatin1(photo.File)).baseName(),
                                                     QString::fromLatin1(photo.Kind));
    // The first ratio is our error over pngquant's, the second our Delica error over the snap's; a
    // ratio below 1 means ours is closer to the cell averages.
    std::printf("  %-26s %8.2f %8.2f %8.2f %8.3f %7.3f | %8.2f %8.2f %8.3f %8.3f %7.3f\n", qPrintable(name),
                before.Confetti, ours.Confetti, theirs.Confetti, ours.MeanDeltaE, ours.MeanDeltaE / theirs.MeanDeltaE,
                snapped.Confetti, oursDelica.Confetti, snapped.MeanDeltaE, oursDelica.MeanDeltaE,
                oursDelica.MeanDeltaE / snapped.MeanDeltaE);
    std::printf("  %-26s %8s %8s %8s %8.3f (pngquant's DE)\n", "", "", "", "", theirs.MeanDeltaE);
  }
  std::printf("  before%%: confetti of the same conversion without clean-up (--min-region 1)\n\n");
}

// ---- speed

const QImage& Photo() {
  // Decoded on first call only; a failed read leaves a null image, which each speed benchmark
  // checks before timing.
  static const QImage photo = [] {
    const TPictureRead read = ReadPictureFile(QString::fromLatin1(Photographs[4].File));
    return read ? read.Image : QImage();
  }();
  return photo;
}

// minRegion 1 converts without clean-up and 2 with it; each iteration times the whole MakeChart
// from photograph to chart.
void Convert(benchmark::State& state, int minRegion, bool delica) {
  if (Photo().isNull()) return state.SkipWithError("no photograph (python3-skimage)");
  TChartSettings s;
  s.Width = int(state.range(0));
  s.Colors = Colours;
  s.MinRegion = minRegion;
  if (delica) s.Palette = DelicaCatalogue().Colors;
  for (auto _ : state) benchmark::DoNotOptimize(MakeChart(Photo(), s));
}

// These names are the keys main's PrintRatio looks up: the run name
// "BM_ConvertWithCleanUp/100/real_time" is cut at its first '/' by the reporter.
void BM_ConvertWithoutCleanUp(benchmark::State& state) { Convert(state, 1, false); }
void BM_ConvertWithCleanUp(benchmark::State& state) { Convert(state, 2, false); }
void BM_DelicaWithoutCleanUp(benchmark::State& state) { Convert(state, 1, true); }
void BM_DelicaWithCleanUp(benchmark::State& state) { Convert(state, 2, true); }
BENCHMARK(BM_ConvertWithoutCleanUp)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ConvertWithCleanUp)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DelicaWithoutCleanUp)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DelicaWithCleanUp)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 600 by 600 chart of the photograph in 16 colours, not cleaned: confetti to clean up.
TBeadPattern& BigChart() {
  // Built once and shared by both 600 by 600 benchmarks; each of them undoes its change every
  // iteration so the next one starts from the same uncleaned chart.
  static const std::unique_ptr<TBeadPattern> chart = [] {
    auto p = std::make_unique<TBeadPattern>(6, 9);
    p->SetBeadPattern(BPsquare);
    TChartSettings s;
    s.Colors = Colours;
    // MinRegion 1 leaves the isolated beads in place, so Clean Up has work to do.
    s.MinRegion = 1;
    // Scaled to exactly 600 by 600, ignoring the aspect ratio, and then averaged one pixel per
    // cell.
    const QImage big = Photo().scaled(600, 600, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    TCellGrid grid = AverageCells(big.convertToFormat(QImage::Format_RGB32), BPsquare, QSize(600, 600));
    const TChartResult r = ColorCells(grid, s);
    p->ImportBeads(r.Beads);
    return p;
  }();
  return *chart;
}

void BM_CleanUp600(benchmark::State& state) {
  if (Photo().isNull()) return state.SkipWithError("no photograph (python3-skimage)");
  TBeadPattern& chart = BigChart();
  std::size_t changed = 0;
  for (auto _ : state) {
    // Both the planning and the painting of its changes are timed.
    const TCleanUpPlan plan = PlanCleanUp(chart, {2, 0});
    chart.PaintBeadList(nullptr, plan.Changes, BeadPainted, true);
    changed = plan.Changed();
    // The undo runs untimed, restoring the confetti for the next iteration.
    state.PauseTiming();
    chart.Undo(nullptr);
    state.ResumeTiming();
  }
  // As the chart is restored each time, every iteration changes the same beads, so the last count
  // stands for all.
  state.counters["beads changed"] = double(changed);
}

void BM_FillAll600(benchmark::State& state) {
  if (Photo().isNull()) return state.SkipWithError("no photograph (python3-skimage)");
  TBeadPattern& chart = BigChart();
  for (auto _ : state) {
    // The baseline repaints every bead once; its undo is likewise left out of the time.
    chart.FillAll(nullptr, 0x123456, false);
    state.PauseTiming();
    chart.Undo(nullptr);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CleanUp600)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FillAll600)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// A QCoreApplication exists before any Qt work, including the QProcess runs of pngquant.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // The quality table prints whatever --benchmark_filter selects, since it is not a benchmark.
  PrintQuality();
  // 60 columns fit the longest description passed below.
  TRatioReporter reporter(60);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nRatios:\n");
  reporter.PrintRatio("conversion with clean-up to without, 100 across, 16 colours", "BM_ConvertWithCleanUp",
                      "BM_ConvertWithoutCleanUp", "at most 1.5");
  reporter.PrintRatio("the same with the Delica catalogue", "BM_DelicaWithCleanUp", "BM_DelicaWithoutCleanUp",
                      "at most 1.5");
  reporter.PrintRatio("Clean Up of a 600 by 600 chart to a whole-chart fill", "BM_CleanUp600", "BM_FillAll600",
                      "the clean-up itself: at most 1 s");
  // The time is in milliseconds because the benchmark is registered with kMillisecond; a skipped
  // or filtered-out run leaves no key and prints nothing.
  const auto clean = reporter.Times.find("BM_CleanUp600");
  if (clean != reporter.Times.end())
    std::printf("%-60s %6.0f ms (goal: at most 1000 ms on one core)\n", "Clean Up of a 600 by 600 chart",
                clean->second);
  benchmark::Shutdown();
  return 0;
}
