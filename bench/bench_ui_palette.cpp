// The palette editor, offscreen: a page move on a palette of 500,000 entries
// beside the same on one of 10 (the page should cost the same whatever the
// list's length), and one step of a mixer bar (recolour the preview, move the
// brightness bar, repaint) beside a plain fill of the same preview picture.
#include "BenchUi.h"
#include "palette/Pallet.h"

#include <QImage>
#include <QSlider>

#include <cstdio>

namespace {

using namespace benchui;

// Every form of the program, with the editor on screen showing a list of count colours.
class TEditorUnderTest {
public:
  explicit TEditorUnderTest(int count) {
    CreateApplicationForms();
    auto list = std::make_shared<TColorList>();
    list->reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
      list->push_back(MakeColorEntry(QStringLiteral("C%1").arg(i % 100000), 'C',
                                     MakeColor(unsigned(i), unsigned(i >> 8), unsigned(i >> 16))));
    PalletChange->SetPalette(list);
    PalletChange->ShowModeless();
    Settle();
  }
  ~TEditorUnderTest() {
    DestroyApplicationForms();
    Settle();
  }
};

void BM_ShowPage(benchmark::State& state) {
  TEditorUnderTest t(int(state.range(0)));
  // Somewhere in the middle, so both moves redraw ten slots.
  PalletChange->ShowPage(TPageMove::Last);
  PalletChange->ShowPage(TPageMove::BackOne);
  bool forward = true;
  for (auto _ : state) {
    PalletChange->ShowPage(forward ? TPageMove::ForwardOne : TPageMove::BackOne);
    QCoreApplication::processEvents();  // the repaint, as the screen would have it
    forward = !forward;
  }
}
BENCHMARK(BM_ShowPage)->Arg(10)->Arg(500000)->Unit(benchmark::kMicrosecond);

void BM_MixerBarChange(benchmark::State& state) {
  TEditorUnderTest t(10);
  QSlider* red = PalletChange->RedTBar;
  int value = 10;
  for (auto _ : state) {
    red->setValue(value);  // as a user's move: the handler runs
    QCoreApplication::processEvents();
    value = value == 10 ? 240 : 10;
  }
}
BENCHMARK(BM_MixerBarChange)->Unit(benchmark::kMicrosecond);

void BM_Baseline_FillPreview(benchmark::State& state) {
  QImage preview(171, 171, QImage::Format_RGB32);
  unsigned c = 0;
  for (auto _ : state) {
    preview.fill(QColor::fromRgb(0xFF000000u | (c++ & 0xFFFFFF)));
    benchmark::DoNotOptimize(preview.constBits());
  }
}
BENCHMARK(BM_Baseline_FillPreview)->Unit(benchmark::kMicrosecond);

class TRatioReporter : public TTimesReporter {
public:
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto big = Times.find("BM_ShowPage/500000"), small = Times.find("BM_ShowPage/10");
    if (big != Times.end() && small != Times.end() && small->second > 0)
      std::printf("\nShowPage, 500,000 entries over 10 (at most 1.5): %8.4f ms  baseline %8.4f ms  ratio %5.2f\n",
                  big->second, small->second, big->second / small->second);
    const auto bar = Times.find("BM_MixerBarChange"), fill = Times.find("BM_Baseline_FillPreview");
    if (bar != Times.end() && fill != Times.end() && fill->second > 0)
      std::printf("mixer bar step (at most 2 ms): %8.4f ms  plain fill of the preview %8.4f ms  ratio %6.1f\n",
                  bar->second, fill->second, bar->second / fill->second);
  }
};

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks<TRatioReporter>(argc, argv); }
