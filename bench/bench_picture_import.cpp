// Picture import, each figure beside its baseline from the same run:
//  - quality: the mean CIEDE2000 difference between each bead and its cell's
//    average with --colors 16 and 32, on photographs (the sample pictures of
//    Debian's python3-skimage), against pngquant --nofs N run on a picture of
//    the same cell averages, one pixel per bead;
//  - speed: the whole glintweave-cli convert --width 200 --colors 32 of a
//    4000 by 3000 photograph against the plain convert of the same file.
#include "conversion/BeadGrid.h"
#include "conversion/ColorScience.h"
#include "conversion/PictureChart.h"
#include "conversion/PictureImport.h"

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
#include <string>
#include <vector>

namespace {

// The photograph names are appended straight onto this path, so it has to end with a slash.
const char* const SampleDir = "/usr/lib/python3/dist-packages/skimage/data/";
const char* const Photographs[] = {"astronaut.png", "chelsea.png", "coffee.png", "rocket.jpg",
                                   "motorcycle_left.png", "hubble_deep_field.jpg"};
// Beads across every quality chart, passed as the chart width to ChartSizeInBeads for square
// stitch; the rows follow from each photograph's shape.
constexpr int QualityWidth = 120;

// Mean CIEDE2000 of a quantised picture against the averages it was made from.
double MeanDeltaE(const QImage& quantised, const TCellGrid& grid) {
  // Reads the pixel (c, r) for each cell at index r * Columns + c of the row-major averages, so
  // the quantised picture must be at least Columns by Rows; the sum is divided by the cell count.
  double sum = 0;
  for (int r = 0; r < grid.Rows; ++r)
    for (int c = 0; c < grid.Columns; ++c)
      sum += DeltaE2000(LabOf(grid.Average[std::size_t(r) * grid.Columns + c]),
                        LabOf(FromQRgb(quantised.pixel(c, r))));
  return sum / double(grid.Count());
}

void PrintQuality() {
  // An empty result means pngquant was not found on the path, and the table is not printed at all.
  const QString pngquant = QStandardPaths::findExecutable("pngquant");
  std::printf("Quality: mean CIEDE2000 from the cell averages, %d beads across (square)\n", QualityWidth);
  if (pngquant.isEmpty()) {
    std::printf("  pngquant is not installed: no baseline\n\n");
    return;
  }
  std::printf("  %-24s %4s %10s %10s %7s\n", "photograph", "N", "glintweave", "pngquant", "ratio");
  QTemporaryDir dir;
  // Ratios kept per N; the map prints them in ascending order of N, 16 before 32.
  std::map<int, std::vector<double>> ratios;
  for (const char* name : Photographs) {
    const QString file = QString::fromLatin1(SampleDir) + QString::fromLatin1(name);
    // Photographs that are missing or unreadable are skipped without a row, so the mean ratio
    // covers only the ones read.
    if (!QFileInfo::exists(file)) continue;
    const TPictureRead read = ReadPictureFile(file);
    if (!read) continue;
    const QSize beads = ChartSizeInBeads(read.Image.size(), BPsquare, QualityWidth, 0);
    const TCellGrid grid = AverageCells(read.Image, BPsquare, beads);
    // One opaque pixel per bead, holding exactly the cell averages that ColorCells also works
    // from.
    QImage averages(grid.Columns, grid.Rows, QImage::Format_RGB32);
    for (int r = 0; r < grid.Rows; ++r)
      for (int c = 0; c < grid.Columns; ++c)
        averages.setPixel(c, r, ToQRgb(grid.Average[std::size_t(r) * grid.Columns + c]));
    // Both files are overwritten for each photograph and each N, and they go away with the
    // temporary directory.
    const QString in = dir.filePath("cells.png"), out = dir.filePath("quantised.png");
    averages.save(in, "PNG");
    for (int n : {16, 32}) {
      TChartSettings s;
      s.Colors = n;
      // The colour choice alone, as pngquant makes it: no region clean-up.
      s.MinRegion = 1;
      // Our figure comes from the grid in memory, not from the saved picture.
      const double ours = ColorCells(grid, s).MeanDeltaE;
      QProcess p;
      // --nofs turns off dithering, --force lets it overwrite the previous output, and "--" stops
      // a file name from being read as an option.
      p.start(pngquant, {"--nofs", "--force", "--output", out, QString::number(n), "--", in});
      // Two minutes at most; on a timeout or a nonzero exit this N gets no ratio for this
      // photograph.
      if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        std::printf("  %-24s %4d pngquant failed\n", name, n);
        continue;
      }
      // The PNG written by pngquant is converted to 32-bit RGB before its pixels are read, so
      // pixel() yields colours.
      const double theirs = MeanDeltaE(QImage(out).convertToFormat(QImage::Format_RGB32), grid);
      // Below 1 means our beads lie closer to the cell averages; for example, 2.0 over 2.5 gives
      // 0.8.
      ratios[n].push_back(ours / theirs);
      std::printf("  %-24s %4d %10.3f %10.3f %7.3f\n", name, n, ours, theirs, ours / theirs);
    }
  }
  // An N enters the map only once a ratio is pushed, so no list here is empty.
  for (const auto& [n, list] : ratios) {
    double sum = 0;
    for (double r : list) sum += r;
    std::printf("  mean ratio at N = %d: %.3f over %zu photographs (goal: at most 1.0)\n", n,
                sum / double(list.size()), list.size());
  }
  std::printf("\n");
}

// The 4000 by 3000 input shared by both timed conversions; a non-empty Problem makes them skip.
struct TBigPhoto {
  QTemporaryDir Dir;
  QString Bmp, Cli, Problem;
  TBigPhoto() {
    // GLINTWEAVE_BINARY_DIR must be a string literal from the build, joined to the path at compile
    // time.
    Cli = QStringLiteral(GLINTWEAVE_BINARY_DIR "/src/glintweave-cli");
    const QImage photo(QString::fromLatin1(SampleDir) + "chelsea.png");
    if (photo.isNull()) {
      Problem = "no sample photograph (python3-skimage)";
      return;
    }
    Bmp = Dir.filePath("photo.bmp");
    // Stretched to exactly 4000 by 3000 regardless of the sample's shape, with three bytes per
    // pixel.
    const QImage big = photo.convertToFormat(QImage::Format_RGB888)
                           .scaled(4000, 3000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!big.save(Bmp, "BMP")) Problem = "cannot write the photograph";
  }
};

// A function-local static, made on the first call, which comes before any timed loop, and kept
// until exit, so the file is written once and both benchmarks read the same one.
TBigPhoto& Big() {
  static TBigPhoto photo;
  return photo;
}

void RunCli(benchmark::State& state, const QStringList& options) {
  TBigPhoto& f = Big();
  // Skipping before the loop runs no iterations.
  if (!f.Problem.isEmpty()) return state.SkipWithError(qPrintable(f.Problem));
  for (auto _ : state) {
    QProcess p;
    // Each run writes the same output file, overwriting the last one.
    p.start(f.Cli, QStringList{"convert", f.Bmp, f.Dir.filePath("out.bfp")} + options);
    // Ten minutes at most; a crash, a timeout or a nonzero exit code ends the benchmark with the
    // tool's error output.
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
      return state.SkipWithError(qPrintable("glintweave-cli failed: " + QString::fromUtf8(p.readAllStandardError())));
  }
}

void BM_CliPlainConvert(benchmark::State& state) { RunCli(state, {}); }
// Real time, since the work is done in a child process whose CPU time this process does not count.
BENCHMARK(BM_CliPlainConvert)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

void BM_CliWidth200Colors32(benchmark::State& state) { RunCli(state, {"--width", "200", "--colors", "32"}); }
BENCHMARK(BM_CliWidth200Colors32)->Unit(benchmark::kMillisecond)->Iterations(4)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  // Printed before, and apart from, the timed benchmarks, whatever benchmark filter is given.
  PrintQuality();
  TRatioReporter reporter(56);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nRatios:\n");
  // The names must match the registered benchmark functions for the ratio to be found.
  reporter.PrintRatio("convert --width 200 --colors 32 to plain convert, 4000x3000", "BM_CliWidth200Colors32",
                      "BM_CliPlainConvert", "at most 2");
  benchmark::Shutdown();
  return 0;
}
