// The conversion window offscreen on a 4000 by 3000 picture, each figure
// beside its baseline from the same run:
//  - a conversion in the window at bead size 13 (view, progress bar, pending
//    events) against the bare walk of the same picture and settings;
//  - one zoom step and one scroll step of the view against one plain fill of
//    the same visible area, both painted through the same widget machinery:
//    each step is followed by the repaint it asked for, as the event loop
//    would run it, and the fill is asked for and run the same way;
//  - the window's memory at zoom 20 against its memory at zoom 10.
#include "BenchUi.h"
#include "conversion/ScanForm.h"
#include "frame/Application.h"
#include "frame/Main.h"
#include "platform/ScriptedUserInterface.h"

#include <QApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace {

using benchui::Settle;

constexpr int Width = 4000, Height = 3000;
constexpr int ClientWidth = 1000, ClientHeight = 700;

std::int64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::int64_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

QImage DetailedImage() {
  QImage image(Width, Height, QImage::Format_RGB32);
  for (int y = 0; y < Height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < Width; ++x) {
      const unsigned h = unsigned(x) * 2654435761u ^ unsigned(y) * 40503u;
      line[x] = qRgb((x / 16 + (h >> 28)) & 0xFF, (y / 12 + (h >> 24)) & 0xFF, (x + y) / 28 & 0xFF);
    }
  }
  return image;
}

// The picture as a bitmap file, written once.
QString PictureFile() {
  static QTemporaryDir dir;
  static QString name;
  if (name.isEmpty()) {
    name = dir.filePath(QStringLiteral("big.bmp"));
    DetailedImage().save(name, "BMP");
  }
  return name;
}

// The forms made, and the conversion window shown on the picture.
void ShowWindow() {
  CreateApplicationForms();
  Scan_f->ChosenFile = PictureFile();
  Scan_f->SetClientSize(ClientWidth, ClientHeight);
  Scan_f->show();
  Settle();
}

// The repaint that a step asked for, done now as the event loop would do it.
void FlushRepaint() { QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest); }

void CloseWindow() {
  Scan_f->hide();
  DestroyApplicationForms();
  Settle();
}

// ---------------------------------------------------------------- conversion

void BM_WindowConversion13(benchmark::State& state) {
  ShowWindow();
  for (auto _ : state) {
    Scan_f->ConvertSpdBttnClick();
    Scan_f->View->repaint();
  }
  state.counters["records"] = double(Scan_f->ConvertedBeads->size());
  CloseWindow();
}
BENCHMARK(BM_WindowConversion13)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: the walk alone, from a fresh copy of the same picture, as the window starts from one.
void BM_Baseline_BareWalk13(benchmark::State& state) {
  TPicture source;
  source.Assign(DetailedImage());
  TPicture work;
  ConvertedBeads beads;
  TWalkSettings settings;
  settings.BeadSize = 13;
  settings.ConvertStyle = BPsquare;
  settings.Converting = true;
  for (auto _ : state) {
    beads.clear();
    work.Assign(source.Image());
    WalkCells(work, settings, beads);
  }
  state.counters["records"] = double(beads.size());
}
BENCHMARK(BM_Baseline_BareWalk13)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---------------------------------------------------------------- zoom and scroll

void BM_ZoomStep(benchmark::State& state) {
  ShowWindow();
  Scan_f->ZoomLevel = 14;
  Scan_f->LayoutView(false);
  bool in = true;
  for (auto _ : state) {
    if (in)
      Scan_f->ZoomInSpdBtnClick();
    else
      Scan_f->ZoomOutSpdBtnClick();
    in = !in;
    FlushRepaint();
  }
  CloseWindow();
}
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ScrollStep(benchmark::State& state) {
  ShowWindow();
  Scan_f->ZoomLevel = 15;
  Scan_f->LayoutView(false);
  int step = 16;
  for (auto _ : state) {
    QScrollBar* bar = Scan_f->HScrlBar;
    if (bar->value() + step > bar->maximum() || bar->value() + step < 0) step = -step;
    bar->setValue(bar->value() + step);
    FlushRepaint();
  }
  CloseWindow();
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A window of the same size that fills what it is asked to paint.
class TFillWidget : public QWidget {
protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    p.fillRect(event->rect(), Flip ? Qt::darkGray : Qt::gray);
    Flip = !Flip;
  }
  bool Flip = false;
};

void BM_Baseline_FillVisibleArea(benchmark::State& state) {
  TFillWidget widget;
  widget.resize(ClientWidth, ClientHeight);
  widget.show();
  Settle();
  for (auto _ : state) {
    widget.update();
    FlushRepaint();
  }
}
BENCHMARK(BM_Baseline_FillVisibleArea)->Unit(benchmark::kMicrosecond)->UseRealTime();

// ---------------------------------------------------------------- memory

double WindowMemoryAtZoom(int level) {
  const std::int64_t before = ResidentBytes();
  ShowWindow();
  Scan_f->ZoomLevel = std::int16_t(level);
  Scan_f->LayoutView(false);
  Scan_f->HScrlBar->setValue(Scan_f->HScrlBar->maximum() / 2);
  Scan_f->View->repaint();
  Settle();
  const std::int64_t after = ResidentBytes();
  CloseWindow();
  return double(after - before);
}

void BM_MemoryZoom20OverZoom10(benchmark::State& state) {
  double ten = 0, twenty = 0;
  for (auto _ : state) {
    ten = WindowMemoryAtZoom(10);
    twenty = WindowMemoryAtZoom(20);
  }
  state.counters["zoom10_MB"] = ten / 1e6;
  state.counters["zoom20_MB"] = twenty / 1e6;
  state.counters["ratio"] = ten > 0 ? twenty / ten : 0;
  std::printf("window memory: zoom 20 %.1f MB, baseline zoom 10 %.1f MB, ratio %.2f (at most 1.2)\n",
              twenty / 1e6, ten / 1e6, ten > 0 ? twenty / ten : 0.0);
}
BENCHMARK(BM_MemoryZoom20OverZoom10)->Unit(benchmark::kMillisecond)->Iterations(1);

class TRatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      // With --benchmark_repetitions the median stands for each figure (it
      // comes after the single runs); the other aggregates are not times.
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
      // UseRealTime adds "/real_time" to the name.
      std::string name = r.benchmark_name();
      name = name.substr(0, name.find('/'));
      Times[name] = r.GetAdjustedRealTime();
      CpuTimes[name] = r.GetAdjustedCPUTime();
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    struct TPair {
      const char* Figure;
      const char* Baseline;
      const char* Limit;
    };
    const TPair pairs[] = {
        {"BM_WindowConversion13", "BM_Baseline_BareWalk13", "at most 1.3"},
        {"BM_ZoomStep", "BM_Baseline_FillVisibleArea", "at most 2"},
        {"BM_ScrollStep", "BM_Baseline_FillVisibleArea", "at most 2"},
    };
    for (const TPair& p : pairs) {
      auto f = Times.find(p.Figure), b = Times.find(p.Baseline);
      if (f == Times.end() || b == Times.end() || b->second <= 0) continue;
      // On a shared machine the processor time is the steadier of the two.
      const double cpuRatio = CpuTimes[p.Figure] / std::max(1e-9, CpuTimes[p.Baseline]);
      std::printf("%-22s %10.3f  baseline %-28s %10.3f  ratio %6.2f  cpu ratio %6.2f (%s)\n",
                  p.Figure, f->second, p.Baseline, b->second, f->second / b->second, cpuRatio, p.Limit);
    }
  }
private:
  std::map<std::string, double> Times, CpuTimes;
};

}  // namespace

int main(int argc, char** argv) { return benchui::RunBenchmarks<TRatioReporter>(argc, argv); }
