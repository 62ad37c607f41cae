// The conversion's preview of a bead crochet rope (the rope unrolled, every
// bead where its place in crochet order puts it) and of herringbone (pairs
// apart, beads leaning), worked out here by hand.
#include "conversion/ChartPreview.h"
#include "conversion/PictureChart.h"

#include <gtest/gtest.h>

namespace {

// A rope `around` beads around and `rows` rows, each bead a colour of its own
// from its place in crochet order.
TChartResult RopeChart(int around, int rows) {
  TChartResult chart;
  chart.Columns = around;
  chart.Rows = rows;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < around; ++c) {
      ConvertedBead b;
      b.Style = BPcrochet;
      b.Row = std::uint16_t(r);
      b.Column = std::uint16_t(c);
      const int k = (rows - 1 - r) * around + c;
      b.Color = MakeColor(unsigned(20 + 9 * k), unsigned(200 - 7 * k), unsigned(k % 2 ? 40 : 220));
      chart.Beads.push_back(b);
    }
  return chart;
}

TEST(ChartPreview, ARopeIsDrawnUnrolledInRowsOfNPlusOneAndN) {
  // 4 around, 3 rows: 12 beads at 4.5 a turn, drawn rows of 5, 4 and 3.
  const TChartResult chart = RopeChart(4, 3);
  const QImage image = RenderChartPreview(chart, BPcrochet, qRgb(0, 0, 0));
  // Beads 10 by 8 on their side with a pixel between (11 by 9 a cell), a
  // pixel's margin: 5 places across, 3 rows down, no empty band.
  ASSERT_EQ(image.size(), QSize(5 * 11 + 1, 3 * 9 + 1));
  // Drawn row j from the bottom holds the beads from j * 4.5 on, odd rows
  // half a bead along.
  const struct {
    int K, Place, DrawnRow;
  } beads[] = {{0, 0, 0}, {4, 4, 0}, {5, 0, 1}, {8, 3, 1}, {9, 0, 2}, {11, 2, 2}};
  for (const auto& b : beads) {
    const int x = 1 + b.Place * 11 + (b.DrawnRow % 2 ? 5 : 0), y = 1 + (2 - b.DrawnRow) * 9;
    const ConvertedBead& bead = chart.Beads[std::size_t((2 - b.K / 4) * 4 + b.K % 4)];
    const QRgb expected = ToQRgb(bead.Color);
    EXPECT_EQ(image.pixel(x, y), expected) << "bead " << b.K;
    EXPECT_EQ(image.pixel(x + 9, y + 7), expected) << "bead " << b.K;
    EXPECT_NE(image.pixel(x + 10, y + 7), expected) << "bead " << b.K;
  }
  // The place after an odd row's last bead and after the last bead are empty.
  EXPECT_EQ(image.pixel(1 + 4 * 11 + 5 + 3, 1 + 9 + 3), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(1 + 3 * 11 + 3, 1 + 3), qRgb(0, 0, 0));
}

// A picture red on its left half and blue on its right converted onto a rope
// 8 around: every drawn row of the preview begins red and ends blue, as the
// picture lies over the rope unrolled.
TEST(ChartPreview, AConvertedRopeShowsThePictureUnrolled) {
  QImage picture(90, 120, QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      picture.setPixel(x, y, x < 45 ? qRgb(220, 0, 0) : qRgb(0, 0, 220));
  TChartSettings settings;
  settings.Style = BPcrochet;
  settings.Width = 8;
  const TChartResult chart = MakeChart(picture, settings);
  ASSERT_EQ(chart.Columns, 8);
  ASSERT_GT(chart.Rows, 4);
  const QImage image = RenderChartPreview(chart, BPcrochet, qRgb(0, 0, 0));
  const int drawn = TStitchGeometry(BPcrochet, chart.Columns, chart.Rows).DrawnRows();
  ASSERT_EQ(image.size(), QSize(9 * 11 + 1, drawn * 9 + 1));
  // Every drawn row but the last (begun, perhaps not filled).
  for (int row = 1; row < drawn; ++row) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(1 + row * 9 + 4));
    int first = 0, last = image.width() - 1;
    while (first < last && (line[first] & 0xFFFFFF) == 0) ++first;
    while (last > first && (line[last] & 0xFFFFFF) == 0) --last;
    EXPECT_GT(qRed(line[first]), 150) << "row " << row;
    EXPECT_GT(qBlue(line[last]), 150) << "row " << row;
  }
}

TEST(ChartPreview, BeadsOutsideTheChartAreLeftOut) {
  TChartResult chart = RopeChart(3, 2);
  ConvertedBead stray;
  stray.Row = 7;  // beyond the chart's rows: no place on the rope
  stray.Color = MakeColor(255, 255, 255);
  chart.Beads.push_back(stray);
  const QImage image = RenderChartPreview(chart, BPcrochet, qRgb(0, 0, 0));
  ASSERT_FALSE(image.isNull());
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ASSERT_NE(image.pixel(x, y), qRgb(255, 255, 255));
}

// Herringbone 4 wide and 2 high, beads 8 by 10 with a pixel between (9 by 11
// a cell): pair k's left bead begins 1 + k * (2 * 9 + 2) across, the pairs two
// pixels apart; each bead leans towards its partner, a left bead's top line
// further right than its bottom line; the picture ends a pixel after the last.
TEST(ChartPreview, HerringbonePairsStandApartAndLeanTogether) {
  TChartResult chart;
  chart.Columns = 4;
  chart.Rows = 2;
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 4; ++c) {
      ConvertedBead b;
      b.Style = BPherringbone;
      b.Row = std::uint16_t(r);
      b.Column = std::uint16_t(c);
      b.Color = MakeColor(unsigned(40 + 50 * c), unsigned(60 + 120 * r), 200);
      chart.Beads.push_back(b);
    }
  const QImage image = RenderChartPreview(chart, BPherringbone, qRgb(0, 0, 0));
  ASSERT_EQ(image.width(), 1 + 4 * 9 + 2);
  for (const ConvertedBead& b : chart.Beads) {
    const int left = 1 + (b.Column / 2) * 20 + (b.Column % 2) * 9, top = 1 + b.Row * 11;
    const QRgb colour = ToQRgb(b.Color);
    // Each line's first and last painted pixel: all inside the bead's cell.
    auto span = [&](int y) {
      int first = -1, last = -1;
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == colour) {
          if (first < 0) first = x;
          last = x;
        }
      return std::pair(first, last);
    };
    const auto topLine = span(top), bottomLine = span(top + 9);
    ASSERT_GE(topLine.first, left) << b.Column;
    ASSERT_LT(topLine.second, left + 8) << b.Column;
    ASSERT_GE(bottomLine.first, left) << b.Column;
    ASSERT_LT(bottomLine.second, left + 8) << b.Column;
    EXPECT_EQ(span(top + 10).first, -1) << "nothing in the gap below " << b.Column;
    if (b.Column % 2 == 0) EXPECT_GT(topLine.first, bottomLine.first) << b.Column;
    else EXPECT_LT(topLine.first, bottomLine.first) << b.Column;
  }
  // Between the pairs, background all the way down.
  for (int y = 0; y < image.height(); ++y) EXPECT_EQ(image.pixel(1 + 2 * 9, y), qRgb(0, 0, 0)) << y;
}

// Right-angle weave 3 by 2 units (kept 4 columns by 5 rows), beads 8 by 10
// with a pixel between: a unit 9 + 11 = 20 pixels each way. A standing bead
// (2j + 1, i) fills 8 by 10 from (1 + 20i, 10 + 20j); a bead lying across
// (2j, i) 10 by 8 from (10 + 20i, 1 + 20j). The picture ends a pixel after
// the last standing beads (70) and the last row lying across (50); the
// units' middles and the last column of the rows lying across (no beads,
// whatever the conversion gave them) stay background.
TEST(ChartPreview, RightAngleWeaveLiesInUnitsItsBeadsLyingAcrossTurned) {
  TChartResult chart;
  chart.Columns = 4;
  chart.Rows = 5;
  const QRgb between = qRgb(255, 255, 255);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 4; ++c) {
      ConvertedBead b;
      b.Style = BPraw;
      b.Row = std::uint16_t(r);
      b.Column = std::uint16_t(c);
      b.Color = r % 2 == 0 && c == 3 ? FromQRgb(between) : MakeColor(unsigned(30 + 40 * c), unsigned(20 + 45 * r), 90);
      chart.Beads.push_back(b);
    }
  const QImage image = RenderChartPreview(chart, BPraw, qRgb(0, 0, 0));
  ASSERT_EQ(image.size(), QSize(71, 51));
  for (const ConvertedBead& b : chart.Beads) {
    if (b.Row % 2 == 0 && b.Column == 3) continue;
    const bool across = b.Row % 2 == 0;
    const int j = b.Row / 2, i = b.Column;
    const QRect bead = across ? QRect(10 + 20 * i, 1 + 20 * j, 10, 8) : QRect(1 + 20 * i, 10 + 20 * j, 8, 10);
    const QRgb colour = ToQRgb(b.Color);
    for (int y = bead.top() - 1; y <= bead.bottom() + 1; ++y)
      for (int x = bead.left() - 1; x <= bead.right() + 1; ++x)
        if (image.rect().contains(x, y)) {
          ASSERT_EQ(image.pixel(x, y) == colour, bead.contains(x, y)) << b.Row << "," << b.Column << " at " << x << "," << y;
        }
  }
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 3; ++i) EXPECT_EQ(image.pixel(15 + 20 * i, 15 + 20 * j), qRgb(0, 0, 0)) << j << "," << i;
  for (int y = 0; y < image.height(); ++y) ASSERT_NE(image.pixel(70, y), between) << y;
}

}  // namespace
