// glintweave-cli render of a right-angle weave chart: the picture the real
// program writes, decoded, shows units: beads lying across on their side,
// standing beads upright, the units' centres and the places between units
// in the background.
#include "CliRunner.h"
#include "ColourBox.h"
#include "model/Beads_Classes.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// A bead's rectangle at a zoom with gaps of one: a unit is a standing bead, a
// gap, a bead lying across and a gap wide and as tall.
QRect RawRect(int row, int column, double zoom) {
  const int w = int(std::trunc(6 * zoom)), h = int(std::trunc(9 * zoom)), unit = w + h + 2;
  const int x = 5 + column * unit, y = 5 + row / 2 * unit;
  if (row % 2 == 1) return QRect(x, y + w + 1, w, h);
  return QRect(x + w + 1, y, h, w);
}

TEST(CliRawRender, RenderDrawsUnitsAtEveryZoom) {
  QTemporaryDir dir;
  constexpr int Across = 3, Up = 2;  // 3 by 2 units: 4 columns by 5 rows kept
  TBeadPattern p(6, 9);
  p.SetBeadPatternWidth(Across + 1);
  p.SetBeadPatternHeight(2 * Up + 1);
  ASSERT_TRUE(p.NewPattern(BPraw));
  const int w = Across + 1;
  p.PaintBeadAt(nullptr, nullptr, 2 * w + 1, BeadPainted, 0x0000FF, true);       // red, lying across
  p.PaintBeadAt(nullptr, nullptr, 3 * w + Across, BeadPainted, 0x00FF00, true);  // green, the last standing
  p.PaintBeadAt(nullptr, nullptr, 4 * w + 0, BeadRemoved, 0, true);              // a bottom bead taken out
  const QString chart = dir.filePath(QStringLiteral("raw.bfp"));
  ASSERT_TRUE(p.WritePatternFile(chart));
  for (const double zoom : {1.0, 2.0}) {
    SCOPED_TRACE(testing::Message() << "zoom " << zoom);
    const QString out = dir.filePath(QStringLiteral("raw%1.png").arg(zoom));
    const TCliRun run = RunCli({"render", chart, out, "--zoom", QString::number(zoom)});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    const QImage image = QImage(out).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(image.isNull());
    const QRect red = ColourBox(image, qRgb(255, 0, 0)), green = ColourBox(image, qRgb(0, 255, 0));
    const QRect base = ColourBox(image, qRgb(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(red, RawRect(2, 1, zoom));
    EXPECT_GT(red.width(), red.height());
    EXPECT_EQ(green, RawRect(3, Across, zoom));
    EXPECT_GT(green.height(), green.width());
    // The beads reach from the first standing bead to the last, and the top
    // row to the bottom one; the picture holds them with its margins.
    const QRect all = red | green | base;
    EXPECT_EQ(all.left(), RawRect(1, 0, zoom).left());
    EXPECT_EQ(all.right(), RawRect(1, Across, zoom).right());
    EXPECT_EQ(all.top(), RawRect(0, 0, zoom).top());
    EXPECT_EQ(all.bottom(), RawRect(2 * Up, 1, zoom).bottom());
    EXPECT_EQ(image.size(), QSize(all.right() + 1 + 3, all.bottom() + 1 + 5));
    // Background where the removed bead was, in each unit's centre and beyond
    // the last unit's top.
    const QRgb background = qRgb(0x80, 0x80, 0x80);
    EXPECT_EQ(image.pixel(RawRect(4, 0, zoom).center()), background);
    for (int j = 0; j < Up; ++j)
      for (int i = 0; i < Across; ++i)
        EXPECT_EQ(image.pixel(RawRect(2 * j, i, zoom).center().x(), RawRect(2 * j + 1, i, zoom).center().y()),
                  background)
            << "unit " << j << "," << i;
    for (int x = RawRect(1, Across, zoom).right() + 1; x < image.width(); ++x)
      for (int y = 0; y < image.height(); ++y) ASSERT_EQ(image.pixel(x, y), background) << x << "," << y;
  }
}

}  // namespace
