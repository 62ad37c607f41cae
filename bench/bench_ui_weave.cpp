// Weave mode on a 600 by 600 chart in runs of three beads, offscreen, with
// QTest keys on the chart window: a step to the next run and to the next row,
// each with the repaint it asks for, beside the paint tool's step (a drag into
// the next bead) on the same chart; and entering weave mode beside one whole
// redraw of the same chart (its picture drawn again and shown).
#include "BenchUi.h"

#include "chartwindow/WeaveMode.h"

#include <QTest>

#include <cstdio>

namespace {

using namespace benchui;

class TWovenChart {
public:
  explicit TWovenChart(float zoom) {
    ShowFrame();
    Glintweave->UseProgressBar = false;
    Child = NewSquareChart(600);
    if (!Child) return;
    static const TColor colours[4] = {0x2040C0, 0x30A050, 0xD0D020, 0x802080};
    TBeadPattern& p = *Child->Pattern;
    for (int i = 0; i < 600 * 600; ++i)
      p.PaintBeadAt(nullptr, nullptr, i, BeadPainted, colours[(i % 600 / 3 + i / 600) % 4], false);
    p.ClearUndo();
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
  QPoint At(int row, int column) const {
    const PlacedBead b = Child->Pattern->Bead(std::size_t(row) * 600 + std::size_t(column));
    return QPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
  }
  static void Paint() { QCoreApplication::processEvents(); }

  TMDIChild* Child = nullptr;
  QWidget* View = nullptr;
};

// Baseline: the paint tool's step on the same chart, as BM_PaintDragStep takes it.
void BM_Baseline_PaintStep600(benchmark::State& state) {
  TWovenChart t(2.25f);
  if (!t.Ok()) return state.SkipWithError("no chart window");
  Glintweave->SelectSpeedBtn(0);
  Glintweave->CurrentPaintColor = 0x3366CC;
  QTest::mouseMove(t.View, t.At(598, 1));
  QTest::mousePress(t.View, Qt::LeftButton, {}, t.At(598, 1));
  int k = 0;
  for (auto _ : state) {
    k = k % 17 + 1;
    QTest::mouseMove(t.View, t.At(598, 1 + k));
    TWovenChart::Paint();
  }
  QTest::mouseRelease(t.View, Qt::LeftButton, {}, t.At(598, 1 + k));
}
BENCHMARK(BM_Baseline_PaintStep600)->Unit(benchmark::kMicrosecond);

// key: Space (next run) or Down (next row); Home now and then starts again,
// outside the timing.
void WeaveStep(benchmark::State& state, Qt::Key key) {
  TWovenChart t(2.25f);
  if (!t.Ok()) return state.SkipWithError("no chart window");
  t.Child->SetWeaving(true);
  Settle();
  int steps = 0;
  for (auto _ : state) {
    if (++steps % 150 == 0) {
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
void BM_WeaveNextRun600(benchmark::State& s) { WeaveStep(s, Qt::Key_Space); }
void BM_WeaveNextRow600(benchmark::State& s) { WeaveStep(s, Qt::Key_Down); }
BENCHMARK(BM_WeaveNextRun600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WeaveNextRow600)->Unit(benchmark::kMicrosecond);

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

class TRatioReporter : public TTimesReporter {
public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto ratio = [this](const char* name, const char* baseline, const char* goal) {
      const auto f = Times.find(name), b = Times.find(baseline);
      if (f == Times.end() || b == Times.end() || b->second <= 0) return;
      std::printf("  %-22s %9.4f ms  %-26s %9.4f ms  ratio %5.2f  (%s)\n", name, f->second, baseline,
                  b->second, f->second / b->second, goal);
    };
    std::printf("\nweave mode on 600 by 600:\n");
    ratio("BM_WeaveNextRun600", "BM_Baseline_PaintStep600", "at most 2");
    ratio("BM_WeaveNextRow600", "BM_Baseline_PaintStep600", "at most 2");
    ratio("BM_EnterWeave600", "BM_Baseline_WholeRedraw600", "at most 1");
  }
};

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks<TRatioReporter>(argc, argv); }
