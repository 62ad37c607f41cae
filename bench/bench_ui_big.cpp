// Big charts in a chart window, offscreen: what a 2,000 by 2,000 chart costs
// beside a 100 by 100 one in a window of the same size (the paint tool's step,
// a paint of the whole window, a scroll by one screen, a zoom step), opening it to its first
// painted screen beside reading its file into the model, a whole redraw at the
// largest zoom beside zoom 1, and the program's peak memory with the chart
// open beside the model's bead storage (measured in child processes of this
// program, each with the frame up, one with no chart as the baseline).
#include "BenchUi.h"

#include <QAction>
#include <QFile>
#include <QMdiArea>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

using namespace benchui;

constexpr QSize WindowSize(1000, 700);

QString ChartFile(int side) {
  static QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("chart%1.bfp").arg(side));
  if (!QFile::exists(name)) {
    TBeadPattern p(6, 9);
    p.SetBeadPatternWidth(std::uint16_t(side));
    p.SetBeadPatternHeight(std::uint16_t(side));
    p.NewPattern(BPsquare);
    // A third of the beads painted in 64 colours, as a chart's palette has them.
    for (int i = 0; i < side * side; i += 3)
      p.PaintBeadAt(nullptr, nullptr, i, BeadPainted, TColor((i / 3 % 64) * 0x030507) & 0xFFFFFF, false);
    p.WritePatternFile(name);
  }
  return name;
}

TMDIChild* OpenChart(const QString& file) {
  Glintweave->CreateMode = 2;
  Glintweave->PendingFileName = file;
  return Glintweave->CreateMDIChild(file);
}

// The frame with one chart opened from its file, its window of WindowSize.
class TOpenChart {
public:
  explicit TOpenChart(int side, float zoom = 1.0f) {
    ShowFrame();
    Glintweave->UseProgressBar = false;
    Glintweave->resize(1400, 1000);
    Settle();
    Child = OpenChart(ChartFile(side));
    if (!Child) return;
    while (Child->Pattern->Zoom() < zoom && Child->Tools.StepZoom(1)) {
    }
    // The same window for every chart and zoom (a zoom tool step fits the window anew).
    Child->resize(WindowSize);
    Settle();
    Port = Child->Scroller()->viewport();
  }
  ~TOpenChart() {
    if (Child) Child->Modified = false;
    DestroyApplicationForms();
    Settle();
  }
  bool Ok() const { return Child && Port; }
  TMDIChild* Child = nullptr;
  QWidget* Port = nullptr;
};

// Paints what the window shows of its view, as an expose of the whole window does.
void PaintShown(TMDIChild* child) {
  static QImage target;
  QWidget* view = child->View();
  const QRect shown = view->visibleRegion().boundingRect();
  if (target.size() != shown.size()) target = QImage(shown.size(), QImage::Format_RGB32);
  view->render(&target, QPoint(), QRegion(shown), QWidget::DrawChildren);
}

// The pixels of beads each side's window paint covers: at zoom 1 the small
// chart fills only part of the window.
std::map<int, double> PaintedPixels;

void BM_PaintWindow(benchmark::State& state) {
  TOpenChart t(int(state.range(0)));
  if (!t.Ok()) return state.SkipWithError("no chart window");
  for (auto _ : state) PaintShown(t.Child);
  const QRect shown = t.Child->View()->visibleRegion().boundingRect();
  state.counters["pixels"] = PaintedPixels[int(state.range(0))] = double(shown.width()) * shown.height();
}
BENCHMARK(BM_PaintWindow)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same at zoom 1.5, where a 100 by 100 chart (1,008 by 1,410 pixels) fills
// the window as the large one does: both paint the same area of beads.
void BM_PaintFullWindow(benchmark::State& state) {
  TOpenChart t(int(state.range(0)), 1.5f);
  if (!t.Ok()) return state.SkipWithError("no chart window");
  for (auto _ : state) PaintShown(t.Child);
  state.counters["pixels"] = t.Child->View()->visibleRegion().boundingRect().width() *
                             t.Child->View()->visibleRegion().boundingRect().height();
}
BENCHMARK(BM_PaintFullWindow)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The paint tool's step: a drag into the next bead of a row the window shows,
// with the repaint it asks for, as a weaver paints bead by bead; with Bead
// Counts open beside the chart too (it follows every edit).
void PaintToolSteps(benchmark::State& state, bool withCounts) {
  TOpenChart t(int(state.range(0)));
  if (!t.Ok()) return state.SkipWithError("no chart window");
  if (withCounts) {
    QAction* counts = Glintweave->findChild<QAction*>(QStringLiteral("BeadCounts1"));
    if (!counts) return state.SkipWithError("no Bead Counts");
    counts->trigger();
    Settle();
  }
  Glintweave->SelectSpeedBtn(0);
  Glintweave->CurrentPaintColor = 0x3366CC;
  QWidget* view = t.Child->View();
  const int width = t.Child->Pattern->BeadPatternWidth();
  auto at = [&](int column) {
    const PlacedBead b = t.Child->Pattern->Bead(std::size_t(2) * std::size_t(width) + std::size_t(column));
    return QPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
  };
  t.Child->Scroller()->ensureVisible(at(1).x(), at(1).y());
  Settle();
  QTest::mouseMove(view, at(1));
  QTest::mousePress(view, Qt::LeftButton, {}, at(1));
  int k = 0;
  for (auto _ : state) {
    k = k % 17 + 1;
    QTest::mouseMove(view, at(1 + k));
    QCoreApplication::processEvents();
  }
  QTest::mouseRelease(view, Qt::LeftButton, {}, at(1 + k));
  state.counters["undo_steps"] = double(t.Child->Pattern->UndoList().size());
}
void BM_PaintToolStep(benchmark::State& state) { PaintToolSteps(state, false); }
BENCHMARK(BM_PaintToolStep)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);
void BM_PaintToolStepCounted(benchmark::State& state) { PaintToolSteps(state, true); }
BENCHMARK(BM_PaintToolStepCounted)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_ScrollOneScreen(benchmark::State& state) {
  TOpenChart t(int(state.range(0)));
  if (!t.Ok()) return state.SkipWithError("no chart window");
  QScrollBar* bar = t.Child->Scroller()->verticalScrollBar();
  for (auto _ : state) {
    // Down a screen and back up, each with the repaint it asks for.
    bar->setValue(bar->value() == 0 ? bar->pageStep() : 0);
    PaintShown(t.Child);
  }
  state.counters["page"] = bar->pageStep();
}
BENCHMARK(BM_ScrollOneScreen)->Arg(100)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_ZoomStep(benchmark::State& state) {
  TOpenChart t(int(state.range(0)));
  if (!t.Ok()) return state.SkipWithError("no chart window");
  int direction = 1;
  for (auto _ : state) {
    if (!t.Child->ZoomAround(direction, t.Child->ViewCentre())) {
      direction = -direction;
      t.Child->ZoomAround(direction, t.Child->ViewCentre());
    }
    PaintShown(t.Child);
  }
}
BENCHMARK(BM_ZoomStep)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

// A whole redraw of what the window shows, at zoom 1 (100) and 2.25 (225).
void BM_RedrawAtZoom(benchmark::State& state) {
  TOpenChart t(2000, float(state.range(0)) / 100.0f);
  if (!t.Ok()) return state.SkipWithError("no chart window");
  for (auto _ : state) PaintShown(t.Child);
  state.counters["zoom"] = t.Child->Pattern->Zoom();
  state.counters["pixels"] = t.Child->View()->visibleRegion().boundingRect().width() *
                             t.Child->View()->visibleRegion().boundingRect().height();
}
BENCHMARK(BM_RedrawAtZoom)->Arg(100)->Arg(225)->Unit(benchmark::kMicrosecond);

void BM_OpenToFirstPaint2000(benchmark::State& state) {
  ShowFrame();
  Glintweave->UseProgressBar = false;
  const QString file = ChartFile(2000);
  for (auto _ : state) {
    TMDIChild* child = OpenChart(file);
    if (!child) return state.SkipWithError("no chart window");
    PaintShown(child);
    state.PauseTiming();
    child->Modified = false;
    child->CloseWithoutAsking();
    Settle();
    state.ResumeTiming();
  }
  DestroyApplicationForms();
  Settle();
}
BENCHMARK(BM_OpenToFirstPaint2000)->Unit(benchmark::kMillisecond);

void BM_Baseline_ReadFile2000(benchmark::State& state) {
  const QString file = ChartFile(2000);
  for (auto _ : state) {
    TBeadPattern p(6, 9);
    if (!p.ReadPatternFile(file)) return state.SkipWithError("unreadable chart");
    benchmark::DoNotOptimize(p.Beads().data());
  }
}
BENCHMARK(BM_Baseline_ReadFile2000)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- memory

// The peak resident size of this process, in bytes.
double PeakBytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() * 1024;
  return 0;
}

// In a child process: the frame up, the chart (if any) opened, zoomed to the
// largest step or not, painted and scrolled; prints the peak.
int MemoryProbe(const QString& file, bool zoomIn) {
  ShowFrame();
  Glintweave->UseProgressBar = false;
  Glintweave->resize(1400, 1000);
  Settle();
  if (!file.isEmpty()) {
    TMDIChild* child = OpenChart(file);
    if (!child) return 1;
    while (zoomIn && child->Tools.StepZoom(1)) PaintShown(child);
    child->resize(WindowSize);
    QScrollBar* bar = child->Scroller()->verticalScrollBar();
    for (int i = 0; i < 5; ++i) {
      bar->setValue(bar->value() + bar->pageStep());
      PaintShown(child);
    }
    child->Modified = false;
  }
  Settle();
  std::printf("%.0f\n", PeakBytes());
  return 0;
}

double ProbePeak(const QString& file, bool zoomIn) {
  QProcess p;
  p.start(QCoreApplication::applicationFilePath(),
          {QStringLiteral("--memory-probe"), file.isEmpty() ? QStringLiteral("-") : file,
           zoomIn ? QStringLiteral("zoom") : QStringLiteral("flat")});
  if (!p.waitForFinished(600000) || p.exitCode() != 0) return 0;
  return p.readAllStandardOutput().trimmed().toDouble();
}

// Ratios of CPU time: every figure runs on the one thread, and CPU time does
// not count the waits of a machine shared with other work.
class TBigReporter : public TCpuTimesReporter {
public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto ratio = [&](const char* what, const std::string& m, const std::string& b, const char* goal) {
      PrintRatio(what, m, b, goal);
    };
    std::printf("\nbig charts, a %dx%d window, CPU time:\n", WindowSize.width(), WindowSize.height());
    ratio("paint tool step, 2000x2000 / 100x100", "BM_PaintToolStep/2000", "BM_PaintToolStep/100", "at most 1.2");
    ratio("the same with Bead Counts open", "BM_PaintToolStepCounted/2000", "BM_PaintToolStepCounted/100",
          "at most 1.2");
    if (PaintedPixels[2000] > 0 && PaintedPixels[100] > 0) {
      const std::string area = "no goal: " + std::to_string(PaintedPixels[2000] / PaintedPixels[100]).substr(0, 4) +
                               " times the pixels";
      ratio("paint window, 2000x2000 / 100x100", "BM_PaintWindow/2000", "BM_PaintWindow/100", area.c_str());
    }
    ratio("paint, same area, zoom 1.5, 2000 / 100", "BM_PaintFullWindow/2000", "BM_PaintFullWindow/100",
          "at most 1.2");
    ratio("scroll one screen, 2000x2000 / 100x100", "BM_ScrollOneScreen/2000", "BM_ScrollOneScreen/100", "at most 1.2");
    ratio("zoom step, 2000x2000 / 100x100", "BM_ZoomStep/2000", "BM_ZoomStep/100", "at most 1.2");
    ratio("whole redraw, zoom 2.25 / zoom 1", "BM_RedrawAtZoom/225", "BM_RedrawAtZoom/100", "at most 1.2");
    ratio("open to first paint / read file, 2000x2000", "BM_OpenToFirstPaint2000", "BM_Baseline_ReadFile2000", "at most 3");

    const QString file = ChartFile(2000);
    const double none = ProbePeak(QString(), false);
    const double flat = ProbePeak(file, false), zoomed = ProbePeak(file, true);
    const double storage = 2000.0 * 2000.0 * sizeof(StoredBead);
    const double allowed = 2 * storage + 64.0 * (1 << 20);
    auto mb = [](double b) { return b / double(1 << 20); };
    std::printf("\npeak memory, 2000x2000 chart open, above no chart (goal: at most 2 x bead storage + 64 MB = %.0f MB):\n",
                mb(allowed));
    std::printf("  %-44s %9.1f MB / %9.1f MB = %5.2f\n", "at zoom 1", mb(flat - none), mb(allowed), (flat - none) / allowed);
    std::printf("  %-44s %9.1f MB / %9.1f MB = %5.2f\n", "at zoom 2.25", mb(zoomed - none), mb(allowed), (zoomed - none) / allowed);
    std::printf("  (no chart %.1f MB; bead storage %.1f MB)\n", mb(none), mb(storage));
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--memory-probe") == 0) {
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TScopedUI seam(Seam());
    const QString file = std::strcmp(argv[2], "-") == 0 ? QString() : QString::fromLocal8Bit(argv[2]);
    return MemoryProbe(file, std::strcmp(argv[3], "zoom") == 0);
  }
  return RunBenchmarks<TBigReporter>(argc, argv);
}
