// Weave mode on a 600 by 600 chart in runs of three beads, offscreen, with
// QTest keys on the chart window: a step to the next run and to the next row,
// each with everything it repaints (the chart and the panel), beside the paint
// tool's step (a drag into the next bead, with its repaint) on the same chart
// where the view shows it; and entering weave mode beside one whole redraw of
// the same chart: of what the window shows, and of the whole chart's picture
// (what a whole redraw was before the window drew only what it shows).
// The same steps and baseline also on a photograph made into a 600 by 600
// peyote chart of 64 colours, whose runs are as long as the picture makes them
// (mate-backgrounds' Garden, which scripts/bench installs).
#include "BenchUi.h"

#include "chartwindow/WeaveMode.h"
#include "conversion/BeadGrid.h"
#include "conversion/PictureChart.h"
#include "conversion/PictureImport.h"

#include <QScrollArea>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using namespace benchui;

class TWovenChart {
public:
  // photo: the photograph's chart instead of runs of three beads.
  explicit TWovenChart(float zoom, bool photo = false) {
    ShowFrame();
    Glintweave->UseProgressBar = false;
    Child = photo ? PhotoChart() : NewSquareChart(600);
    if (!Child) return;
    TBeadPattern& p = *Child->Pattern;
    if (!photo) {
      static const TColor colours[4] = {0x2040C0, 0x30A050, 0xD0D020, 0x802080};
      for (int i = 0; i < 600 * 600; ++i)
        p.PaintBeadAt(nullptr, nullptr, i, BeadPainted, colours[(i % 600 / 3 + i / 600) % 4], false);
      p.ClearUndo();
    }
    if (zoom != 1.0f) {
      p.SetIsZoom(true);
      p.SetZoom(zoom);
      Child->CreateNewBitmap();
    }
    Child->DrawBitmap(false);
    Settle();
    View = Child->View();
  }
  ~TWovenChart() {
    if (Child) Child->Modified = false;
    DestroyApplicationForms();
    Settle();
  }
  bool Ok() const { return Child && View && Child->WindowActive; }
  static TMDIChild* PhotoChart() {
    static const TChartResult chart = [] {
      const TPictureRead read = ReadPictureFile(QStringLiteral("/usr/share/backgrounds/mate/nature/Garden.jpg"));
      if (!read) return TChartResult();
      TChartSettings s;
      s.Style = BPpeyote;
      s.Width = 600;
      s.Colors = 64;
      // Stretched to as many rows as columns.
      const QSize beads = ChartSizeInBeads(read.Image.size(), BPpeyote, 600, 0);
      const int height = int(std::lround(double(read.Image.height()) * 600 / std::max(1, beads.height())));
      return MakeChart(read.Image.scaled(read.Image.width(), height), s);
    }();
    if (chart.Columns != 600 || chart.Rows < 590) return nullptr;
    return Glintweave->OpenImportedChart(chart, BPpeyote);
  }
  QPoint At(int row, int column) const {
    const std::size_t width = std::size_t(Child->Pattern->BeadPatternWidth());
    const PlacedBead b = Child->Pattern->Bead(std::size_t(row) * width + std::size_t(column));
    return QPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
  }
  static void Paint() { QCoreApplication::processEvents(); }

  TMDIChild* Child = nullptr;
  QWidget* View = nullptr;
};

// Baseline: the paint tool's step on the same chart, as BM_PaintDragStep takes it.
void PaintStep(benchmark::State& state, bool photo) {
  TWovenChart t(2.25f, photo);
  if (!t.Ok()) return state.SkipWithError("no chart window");
  Glintweave->SelectSpeedBtn(0);
  Glintweave->CurrentPaintColor = 0x3366CC;
  // Where the view shows it, as the weave steps are: a step paints the bead.
  const int row = t.Child->Pattern->BeadPatternHeight() - 2;
  const QPoint middle = t.At(row, 10);
  t.Child->Scroller()->ensureVisible(middle.x(), middle.y(), 200, 100);
  Settle();
  QTest::mouseMove(t.View, t.At(row, 1));
  QTest::mousePress(t.View, Qt::LeftButton, {}, t.At(row, 1));
  int k = 0;
  for (auto _ : state) {
    k = k % 17 + 1;
    QTest::mouseMove(t.View, t.At(row, 1 + k));
    TWovenChart::Paint();
  }
  QTest::mouseRelease(t.View, Qt::LeftButton, {}, t.At(row, 1 + k));
  state.counters["undo_steps"] = double(t.Child->Pattern->UndoList().size());
}
void BM_Baseline_PaintStep600(benchmark::State& s) { PaintStep(s, false); }
void BM_Baseline_PaintStepPhoto(benchmark::State& s) { PaintStep(s, true); }
BENCHMARK(BM_Baseline_PaintStep600)->Unit(benchmark::kMicrosecond);

// key: Space (next run) or Down (next row); Home every so many steps starts
// again, outside the timing. The runs walk through five rows' ends.
void WeaveStep(benchmark::State& state, Qt::Key key, int every, bool photo = false) {
  TWovenChart t(2.25f, photo);
  if (!t.Ok()) return state.SkipWithError("no chart window");
  t.Child->SetWeaving(true);
  Settle();
  int steps = 0;
  for (auto _ : state) {
    if (++steps % every == 0) {
      state.PauseTiming();
      QTest::keyClick(t.View, Qt::Key_Home);
      TWovenChart::Paint();
      state.ResumeTiming();
    }
    QTest::keyClick(t.View, key);
    TWovenChart::Paint();
  }
  if (TWeaveMode* weave = t.Child->WeaveMode()) {
    state.counters["repaint_height"] = double(weave->LastRepaint().height());
    state.counters["repaint_width"] = double(weave->LastRepaint().width());
  }
}
void BM_WeaveNextRun600(benchmark::State& s) { WeaveStep(s, Qt::Key_Space, 1000); }
// Down from each row's first run: every row starts at the other end of the
// chart from the last (rows turn), so each step scrolls across and the whole
// view is drawn again.
void BM_WeaveNextRow600(benchmark::State& s) { WeaveStep(s, Qt::Key_Down, 500); }
BENCHMARK(BM_WeaveNextRun600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WeaveNextRow600)->Unit(benchmark::kMicrosecond);

// Down at each row's last run, as a weaver who has strung the row: the next
// row starts at the same end. Down and Left (untimed) bring the place to the
// end of the row before the timed Down.
void NextRowAtEnd(benchmark::State& state, bool photo) {
  TWovenChart t(2.25f, photo);
  if (!t.Ok()) return state.SkipWithError("no chart window");
  t.Child->SetWeaving(true);
  Settle();
  int steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (++steps % 500 == 0) QTest::keyClick(t.View, Qt::Key_Home);
    QTest::keyClick(t.View, Qt::Key_Down);
    QTest::keyClick(t.View, Qt::Key_Left);
    TWovenChart::Paint();
    state.ResumeTiming();
    QTest::keyClick(t.View, Qt::Key_Down);
    TWovenChart::Paint();
  }
}
void BM_WeaveNextRowAtEnd600(benchmark::State& s) { NextRowAtEnd(s, false); }
BENCHMARK(BM_WeaveNextRowAtEnd600)->Unit(benchmark::kMicrosecond);

// The photograph's chart: its runs are one to dozens of beads long, so a step
// along the row now and then leaves the view and the view moves on by a whole
// window.
void BM_WeaveNextRunPhoto(benchmark::State& s) { WeaveStep(s, Qt::Key_Space, 1000, true); }
void BM_WeaveNextRowAtEndPhoto(benchmark::State& s) { NextRowAtEnd(s, true); }
BENCHMARK(BM_Baseline_PaintStepPhoto)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WeaveNextRunPhoto)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WeaveNextRowAtEndPhoto)->Unit(benchmark::kMicrosecond);

// Baseline: one whole redraw of the same chart, its picture drawn and shown.
void BM_Baseline_WholeRedraw600(benchmark::State& state) {
  TWovenChart t(1.0f);
  if (!t.Ok()) return state.SkipWithError("no chart window");
  for (auto _ : state) {
    t.Child->DrawBitmap(false);
    t.View->repaint();
  }
}
BENCHMARK(BM_Baseline_WholeRedraw600)->Unit(benchmark::kMillisecond);

// Baseline: the whole chart's picture drawn, a strip at a time, as printing
// and saving a picture draw it.
void BM_Baseline_WholePicture600(benchmark::State& state) {
  TWovenChart t(1.0f);
  if (!t.Ok()) return state.SkipWithError("no chart window");
  const int width = t.Child->Bitmap.Width(), height = t.Child->Bitmap.Height(), strip = 256;
  TPicture buffer;
  buffer.SetSize(width, strip);
  for (auto _ : state) {
    for (int top = 0; top < height; top += strip) {
      TPicture::TPixels pixels = buffer.Pixels();
      pixels.Height = std::min(strip, height - top);
      t.Child->Bitmap.DrawArea(pixels, 0, top);
    }
    benchmark::DoNotOptimize(buffer.Pixels().Width);
  }
  state.counters["pixels"] = double(width) * height;
}
BENCHMARK(BM_Baseline_WholePicture600)->Unit(benchmark::kMillisecond);

void BM_EnterWeave600(benchmark::State& state) {
  TWovenChart t(1.0f);
  if (!t.Ok()) return state.SkipWithError("no chart window");
  for (auto _ : state) {
    t.Child->SetWeaving(true);
    t.View->repaint();
    state.PauseTiming();
    t.Child->SetWeaving(false);
    Settle();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EnterWeave600)->Unit(benchmark::kMillisecond);

// Real time, and beside it the main thread's CPU time, which other programs
// on a busy machine disturb far less.
class TRatioReporter : public TTimesReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    TTimesReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (const std::optional<std::string> key = RatioKey(r))
        CpuTimes[*key] = r.GetAdjustedCPUTime() * benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                         benchmark::GetTimeUnitMultiplier(r.time_unit);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto ratio = [this](const char* name, const char* baseline, const char* goal) {
      const auto f = Times.find(name), b = Times.find(baseline);
      const auto fc = CpuTimes.find(name), bc = CpuTimes.find(baseline);
      if (f == Times.end() || b == Times.end() || b->second <= 0 || bc->second <= 0) return;
      std::printf("  %-24s %9.4f ms  %-27s %9.4f ms  ratio %5.2f  (cpu %5.2f)  (%s)\n", name, f->second,
                  baseline, b->second, f->second / b->second, fc->second / bc->second, goal);
    };
    std::printf("\nweave mode on 600 by 600:\n");
    ratio("BM_WeaveNextRun600", "BM_Baseline_PaintStep600", "at most 2");
    ratio("BM_WeaveNextRow600", "BM_Baseline_PaintStep600", "at most 2");
    ratio("BM_WeaveNextRowAtEnd600", "BM_Baseline_PaintStep600", "at most 2");
    ratio("BM_WeaveNextRunPhoto", "BM_Baseline_PaintStepPhoto", "at most 2");
    ratio("BM_WeaveNextRowAtEndPhoto", "BM_Baseline_PaintStepPhoto", "at most 2");
    ratio("BM_EnterWeave600", "BM_Baseline_WholeRedraw600", "at most 1");
    ratio("BM_EnterWeave600", "BM_Baseline_WholePicture600", "at most 1");
  }

private:
  std::map<std::string, double> CpuTimes;
};

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks<TRatioReporter>(argc, argv); }
