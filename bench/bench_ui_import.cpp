// The import dialog's preview, beside its baselines from the same run: one
// update for a 200-bead chart of a 4000 by 3000 photograph (a new width, so
// the picture is read again, and a new colour limit, which reuses the cells)
// against the 100 ms a user waits without noticing, and against one plain
// pass over the same picture's pixels.
#include "frame/ImportPictureForm.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QSpinBox>
#include <QTest>
#include <benchmark/benchmark.h>

#include "RatioReporter.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

const QImage& Photo() {
  static const QImage photo = [] {
    QImage small(QStringLiteral("/usr/lib/python3/dist-packages/skimage/data/chelsea.png"));
    if (small.isNull()) {
      // No sample photograph: a picture with detail everywhere instead.
      small = QImage(451, 300, QImage::Format_RGB32);
      for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 451; ++x) small.setPixel(x, y, QColor::fromHsl(x * 359 / 450, 160, 40 + y / 2).rgb());
    }
    return small.convertToFormat(QImage::Format_RGB32)
        .scaled(4000, 3000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }();
  return photo;
}

TImportPictureForm& Form() {
  static TImportPictureForm* form = [] {
    auto* f = new TImportPictureForm;
    f->SetPicture(Photo(), QStringLiteral("photo"));
    f->WidthEdit->setValue(200);
    f->show();
    QTest::qWaitFor([f] { return f->Ready() && !f->Working(); }, 120000);
    return f;
  }();
  return *form;
}

// Waits for the preview without spinning, so the worker has the processors.
void WaitForPreview(TImportPictureForm& form) {
  if (form.Ready()) return;
  QEventLoop loop;
  QObject::connect(&form, &TImportPictureForm::PreviewReady, &loop, &QEventLoop::quit);
  loop.exec();
}

void BM_PreviewNewWidth(benchmark::State& state) {
  TImportPictureForm& form = Form();
  int width = 200;
  for (auto _ : state) {
    width = width == 200 ? 201 : 200;
    form.WidthEdit->setValue(width);
    WaitForPreview(form);
  }
}
BENCHMARK(BM_PreviewNewWidth)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PreviewNewColorLimit(benchmark::State& state) {
  TImportPictureForm& form = Form();
  form.WidthEdit->setValue(200);
  WaitForPreview(form);
  int colors = 24;
  for (auto _ : state) {
    colors = colors == 24 ? 25 : 24;
    form.ColorsEdit->setValue(colors);
    WaitForPreview(form);
  }
}
BENCHMARK(BM_PreviewNewColorLimit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainPass(benchmark::State& state) {
  const QImage& image = Photo();
  for (auto _ : state) {
    std::uint32_t sum = 0;
    for (int y = 0; y < image.height(); ++y) {
      const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) sum += (line[x] >> 16 & 0xFF) + (line[x] >> 8 & 0xFF) + (line[x] & 0xFF);
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PlainPass)->Unit(benchmark::kMillisecond)->UseRealTime();

// The user's patience, as a benchmark of its own so it sits in the same table.
void BM_HundredMilliseconds(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(0.1);
}
BENCHMARK(BM_HundredMilliseconds)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  benchmark::Initialize(&argc, argv);
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::printf("\nRatios:\n");
  reporter.PrintRatio("preview, new width (200 beads), to 100 ms", "BM_PreviewNewWidth", "BM_HundredMilliseconds",
                      "at most 1");
  reporter.PrintRatio("preview, new colour limit (200 beads), to 100 ms", "BM_PreviewNewColorLimit",
                      "BM_HundredMilliseconds", "at most 1");
  reporter.PrintRatio("preview, new width, to one plain pass of the picture", "BM_PreviewNewWidth", "BM_PlainPass",
                      "for scale");
  benchmark::Shutdown();
  return 0;
}
