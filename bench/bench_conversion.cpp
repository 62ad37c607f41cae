// Conversion speed, each figure beside its baseline from the same run:
//  - the cell walk at bead size 22 on a 4000 by 3000 picture against one plain
//    pass that reads every pixel of the same picture;
//  - letting pending messages run after every cell against the walk that lets
//    them run at most every 10 ms;
//  - the whole glintweave-cli convert process on a 24-bit 4000 by 3000 BMP
//    against ImageMagick's box-filter scale of the same file to the same grid,
//    in time passed and in processor time;
//  - the convert command's own steps in this process, from that file to the
//    chart and its report, against reading the same file and one plain pass
//    over its pixels.
#include "conversion/LoadImage.h"
#include "conversion/RegionCleanup.h"
#include "conversion/ScanForm_Walk.h"
#include "platform/Picture.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <cstdio>
#include <sys/resource.h>
#include <string>

namespace {

constexpr int Width = 4000, Height = 3000;

// A picture with detail everywhere, the same in every run.
const TPicture& SourcePicture() {
  static TPicture picture;
  if (picture.IsEmpty()) {
    picture.SetSize(Width, Height);
    QImage image(Width, Height, QImage::Format_RGB32);
    for (int y = 0; y < Height; ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < Width; ++x) {
        const unsigned h = unsigned(x) * 2654435761u ^ unsigned(y) * 40503u;
        line[x] = qRgb((x / 16 + (h >> 28)) & 0xFF, (y / 12 + (h >> 24)) & 0xFF, (x + y) / 28 & 0xFF);
      }
    }
    picture.Assign(image);
  }
  return picture;
}

void BM_PlainPass(benchmark::State& state) {
  const QImage& image = SourcePicture().Image();
  for (auto _ : state) {
    std::uint32_t red = 0, green = 0, blue = 0;
    for (int y = 0; y < image.height(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        red += (line[x] >> 16) & 0xFF;
        green += (line[x] >> 8) & 0xFF;
        blue += line[x] & 0xFF;
      }
    }
    benchmark::DoNotOptimize(red);
    benchmark::DoNotOptimize(green);
    benchmark::DoNotOptimize(blue);
  }
}
BENCHMARK(BM_PlainPass)->Unit(benchmark::kMillisecond);

void Walk(benchmark::State& state, int pumpIntervalMs, bool pump) {
  TPicture work;
  work.SetSize(Width, Height);
  ConvertedBeads beads;
  TWalkSettings settings;
  settings.BeadSize = 22;
  settings.Converting = true;
  settings.PumpIntervalMs = pumpIntervalMs;
  if (pump) settings.Pump = [] { QCoreApplication::processEvents(QEventLoop::AllEvents); };
  bool cancel = false;
  settings.CancelRequested = [&] { return cancel; };
  for (auto _ : state) {
    state.PauseTiming();
    work.Draw(0, 0, SourcePicture());  // each walk starts from untouched pixels
    beads.clear();
    state.ResumeTiming();
    WalkCells(work, settings, beads);
    benchmark::DoNotOptimize(beads.data());
  }
  state.counters["cells"] = double(beads.size());
}

void BM_WalkCells(benchmark::State& state) { Walk(state, 10, false); }
BENCHMARK(BM_WalkCells)->Unit(benchmark::kMillisecond);

void BM_WalkPumpEvery10ms(benchmark::State& state) { Walk(state, 10, true); }
BENCHMARK(BM_WalkPumpEvery10ms)->Unit(benchmark::kMillisecond);

void BM_WalkPumpEveryCell(benchmark::State& state) { Walk(state, 0, true); }
BENCHMARK(BM_WalkPumpEveryCell)->Unit(benchmark::kMillisecond);

// ---- whole processes

struct TProcessFixture {
  QTemporaryDir Dir;
  QString Bmp, Cli, Magick;
  int Rows = 0, Columns = 0;
  bool Ready = false;
  QString Problem;

  TProcessFixture() {
    Bmp = Dir.filePath("in.bmp");
    QImage rgb888 = SourcePicture().Image().convertToFormat(QImage::Format_RGB888);
    if (!rgb888.save(Bmp, "BMP")) { Problem = "cannot write the test picture"; return; }
    Cli = QStringLiteral(GLINTWEAVE_BINARY_DIR "/src/glintweave-cli");
    Magick = QStandardPaths::findExecutable("convert");
    QProcess p;
    p.start(Cli, {"convert", Bmp, Dir.filePath("out.bfp"), "--bead-size", "22"});
    if (!p.waitForFinished(600000) || p.exitCode() != 0) { Problem = "glintweave-cli convert failed"; return; }
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    std::sscanf(out.toUtf8().constData(), "Rows %d\nColumns %d", &Rows, &Columns);
    Ready = Rows > 0 && Columns > 0;
    if (!Ready) Problem = "no read-outs from glintweave-cli convert";
  }
};

TProcessFixture& Processes() {
  static TProcessFixture fixture;
  return fixture;
}

// The processor time the finished children have used so far, in seconds.
double ChildrenCpuSeconds() {
  rusage use{};
  getrusage(RUSAGE_CHILDREN, &use);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// Runs the process once per iteration. cpu: each iteration counts the
// process's processor time instead of the time passed, which a loaded
// machine lengthens by however long the process waits for a core.
void RunProcess(benchmark::State& state, const QString& program, const QStringList& args, bool cpu = false) {
  for (auto _ : state) {
    const double before = ChildrenCpuSeconds();
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
      state.SkipWithError(qPrintable(program + " failed: " + QString::fromUtf8(p.readAllStandardError())));
      return;
    }
    if (cpu) state.SetIterationTime(ChildrenCpuSeconds() - before);
  }
}

void CliConvert(benchmark::State& state, bool cpu) {
  TProcessFixture& f = Processes();
  if (!f.Ready) return state.SkipWithError(qPrintable(f.Problem));
  RunProcess(state, f.Cli, {"convert", f.Bmp, f.Dir.filePath("out.bfp"), "--bead-size", "22"}, cpu);
}

void ImageMagickScale(benchmark::State& state, bool cpu) {
  TProcessFixture& f = Processes();
  if (!f.Ready) return state.SkipWithError(qPrintable(f.Problem));
  if (f.Magick.isEmpty()) return state.SkipWithError("ImageMagick's convert is not installed");
  RunProcess(state, f.Magick,
             {f.Bmp, "-scale", QStringLiteral("%1x%2!").arg(f.Columns).arg(f.Rows), f.Dir.filePath("magick.bmp")},
             cpu);
}

void BM_CliConvertProcess(benchmark::State& state) { CliConvert(state, false); }
BENCHMARK(BM_CliConvertProcess)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_ImageMagickScale(benchmark::State& state) { ImageMagickScale(state, false); }
BENCHMARK(BM_ImageMagickScale)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_CliConvertProcessCpu(benchmark::State& state) { CliConvert(state, true); }
BENCHMARK(BM_CliConvertProcessCpu)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

void BM_ImageMagickScaleCpu(benchmark::State& state) { ImageMagickScale(state, true); }
BENCHMARK(BM_ImageMagickScaleCpu)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

// ---- file to chart, in this process

// Reading the file into one buffer and one plain pass over its 24-bit pixels:
// the least any conversion of it must do.
void BM_ReadAndPlainPass(benchmark::State& state) {
  TProcessFixture& f = Processes();
  if (!f.Ready) return state.SkipWithError(qPrintable(f.Problem));
  for (auto _ : state) {
    QFile file(f.Bmp);
    if (!file.open(QIODevice::ReadOnly)) return state.SkipWithError("cannot read the test picture");
    QByteArray data(file.size(), Qt::Uninitialized);
    if (file.read(data.data(), data.size()) != data.size()) return state.SkipWithError("short read");
    const auto* bytes = reinterpret_cast<const unsigned char*>(data.constData());
    const std::uint32_t offset = qFromLittleEndian<quint32>(bytes + 10);
    const qsizetype stride = (qsizetype(Width) * 3 + 3) / 4 * 4;
    std::uint32_t red = 0, green = 0, blue = 0;
    for (int y = 0; y < Height; ++y) {
      const unsigned char* p = bytes + offset + y * stride;
      for (int x = 0; x < Width; ++x, p += 3) {
        blue += p[0];
        green += p[1];
        red += p[2];
      }
    }
    benchmark::DoNotOptimize(red);
    benchmark::DoNotOptimize(green);
    benchmark::DoNotOptimize(blue);
  }
}
BENCHMARK(BM_ReadAndPlainPass)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// The steps of glintweave-cli convert PICTURE OUT.bfp --bead-size 22, in its
// order, up to the chart and its report (writing the file is left out: it is
// the same bytes whatever the conversion did).
void BM_ConvertFileToChart(benchmark::State& state) {
  TProcessFixture& f = Processes();
  if (!f.Ready) return state.SkipWithError(qPrintable(f.Problem));
  TWalkSettings settings;
  settings.BeadSize = 22;
  settings.Converting = true;
  for (auto _ : state) {
    ConvertedBeads beads;
    {
      TBitmapBands bands;
      if (!bands.Open(f.Bmp)) return state.SkipWithError("the test picture is not read band by band");
      if (WalkCells(bands, settings, beads).Failed) return state.SkipWithError("the walk failed");
    }
    TBeadPattern pattern(6, 9);
    pattern.SetBeadPattern(BPsquare);
    pattern.SetBackGround(0x808080);
    if (!pattern.ImportBeads(beads)) return state.SkipWithError("no chart");
    pattern.SetIsZoom(true);
    pattern.SetZoom(1.0f);
    if (!pattern.MakeZoomList()) return state.SkipWithError("no layout");
    benchmark::DoNotOptimize(ChartIsolation(pattern).Isolated);
    benchmark::DoNotOptimize(ChartColorCount(pattern));
  }
}
BENCHMARK(BM_ConvertFileToChart)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nRatios:\n");
  reporter.PrintRatio("cell walk, bead size 22, to one plain pass", "BM_WalkCells", "BM_PlainPass", "at most 2");
  reporter.PrintRatio("walk pumping every 10 ms to the walk alone", "BM_WalkPumpEvery10ms", "BM_WalkCells",
                      "about 1");
  reporter.PrintRatio("walk pumping after every cell to the walk alone", "BM_WalkPumpEveryCell",
                      "BM_WalkCells", "what the 10 ms pump saves");
  reporter.PrintRatio("glintweave-cli convert to ImageMagick -scale", "BM_CliConvertProcess",
                      "BM_ImageMagickScale", "under 0.6");
  reporter.PrintRatio("the same in processor time", "BM_CliConvertProcessCpu", "BM_ImageMagickScaleCpu",
                      "under 0.6");
  reporter.PrintRatio("convert, file to chart, to reading it + one pass", "BM_ConvertFileToChart",
                      "BM_ReadAndPlainPass", "at most 2.5");
  benchmark::Shutdown();
  return 0;
}
