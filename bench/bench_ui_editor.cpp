// The editor's figures, each beside the same work without the piece it adds:
// a paint step on a 1,500 by 760 chart of about 190,000 colours with Bead
// Counts open beside it and closed; a whole redraw of a chart window with its
// rulers shown and hidden; a paint step with the overview shown and hidden.
// CPU time, so other work on a shared machine does not count.
#include "BenchUi.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

using namespace benchui;

constexpr int ManyWidth = 1500, ManyHeight = 760;

// A photograph converted without a colour cap: every few beads a colour of their own.
QString ManyColourChart() {
  static QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("many.bfp"));
  if (!QFile::exists(name)) {
    TBeadPattern p(6, 9);
    p.SetBeadPatternWidth(std::uint16_t(ManyWidth));
    p.SetBeadPatternHeight(std::uint16_t(ManyHeight));
    p.NewPattern(BPsquare);
    std::uint32_t state = 1;
    for (int i = 0; i < ManyWidth * ManyHeight; ++i) {
      state = state * 1103515245u + 12345u;
      // 0x57 is odd: 190,000 distinct colours.
      const TColor c = TColor((state >> 8) % 190000u) * 0x57u & 0xFFFFFF;
      p.PaintBeadAt(nullptr, nullptr, i, BeadPainted, c, false);
    }
    p.WritePatternFile(name);
  }
  return name;
}

// The frame on screen with one chart, its window 1,000 by 700; a menu item
// (by name) triggered when asked for.
TMDIChild* OpenInFrame(const std::function<TMDIChild*()>& open, const char* item = nullptr) {
  ShowFrame();
  Glintweave->UseProgressBar = false;
  Glintweave->resize(1400, 1000);
  Settle();
  TMDIChild* child = open();
  if (!child) return nullptr;
  child->resize(1000, 700);
  Settle();
  if (item) {
    Glintweave->findChild<QAction*>(QString::fromLatin1(item))->trigger();
    Settle();
  }
  return child;
}

void CloseFrame(TMDIChild* child) {
  if (child) child->Modified = false;
  DestroyApplicationForms();
  Settle();
}

// The paint tool dragged bead by bead along the third row, each step in the
// colour colourAt(step) gives.
void PaintSteps(benchmark::State& state, TMDIChild& child, const std::function<TColor(int)>& colourAt) {
  Glintweave->SelectSpeedBtn(0);
  QWidget* view = child.View();
  const TBeadPattern& p = *child.Pattern;
  auto at = [&](int column) {
    const PlacedBead b = p.Bead(std::size_t(2) * std::size_t(p.BeadPatternWidth()) + std::size_t(column));
    return QPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
  };
  QTest::mouseMove(view, at(1));
  QTest::mousePress(view, Qt::LeftButton, {}, at(1));
  int k = 0, step = 0;
  for (auto _ : state) {
    k = k % 17 + 1;
    Glintweave->CurrentPaintColor = colourAt(step++);
    QTest::mouseMove(view, at(1 + k));
    QCoreApplication::processEvents();
  }
  QTest::mouseRelease(view, Qt::LeftButton, {}, at(1 + k));
}

TMDIChild* OpenFile(const QString& file) {
  Glintweave->CreateMode = 2;
  Glintweave->PendingFileName = file;
  return Glintweave->CreateMDIChild(file);
}

// Each step in a colour the chart has elsewhere, so counts move between many
// colours and colours come and go.
void ManyColourPaintSteps(benchmark::State& state) {
  const QString file = ManyColourChart();
  TMDIChild* child = OpenInFrame([&] { return OpenFile(file); }, state.range(0) ? "BeadCounts1" : nullptr);
  if (!child) return state.SkipWithError("no chart window");
  const std::vector<StoredBead>& beads = child->Pattern->Beads();
  PaintSteps(state, *child, [&](int step) { return beads[std::size_t(step) * 7919 % beads.size()].Color; });
  CloseFrame(child);
}
BENCHMARK(ManyColourPaintSteps)->ArgName("counts")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A whole redraw of a chart window of the same size: its view and, when
// shown, its rulers.
void WholeRedraw(benchmark::State& state) {
  TMDIChild* child = OpenInFrame([&] {
    Glintweave->findChild<QAction*>(QStringLiteral("Rulers1"))->setChecked(state.range(0) != 0);
    return NewSquareChart(300);
  });
  if (!child) return state.SkipWithError("no chart window");
  QWidget* window = child->widget();
  QImage target(window->size(), QImage::Format_RGB32);
  for (auto _ : state) window->render(&target);
  CloseFrame(child);
}
BENCHMARK(WholeRedraw)->ArgName("rulers")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Every pass along the row paints anew in the other colour.
void OverviewPaintSteps(benchmark::State& state) {
  TMDIChild* child = OpenInFrame([] { return NewSquareChart(600); }, state.range(0) ? "Overview1" : nullptr);
  if (!child) return state.SkipWithError("no chart window");
  PaintSteps(state, *child, [](int step) { return step / 17 % 2 ? TColor(0x3366CC) : TColor(0x33AA44); });
  CloseFrame(child);
}
BENCHMARK(OverviewPaintSteps)->ArgName("overview")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

class TEditorReporter : public TCpuTimesReporter {
public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\nthe editor, CPU time:\n");
    PrintRatio("paint step, 190,000 colours, Bead Counts open/closed", "ManyColourPaintSteps/counts:1",
               "ManyColourPaintSteps/counts:0", "at most 1.5");
    PrintRatio("whole redraw, rulers on/off", "WholeRedraw/rulers:1", "WholeRedraw/rulers:0", "at most 1.1");
    PrintRatio("paint step, overview shown/hidden", "OverviewPaintSteps/overview:1", "OverviewPaintSteps/overview:0",
               "at most 1.3");
  }
};

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks<TEditorReporter>(argc, argv); }
