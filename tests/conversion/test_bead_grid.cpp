// The bead grid: exact sizes in beads per style with the real bead shape,
// cells staggered as the stitch is, averages in linear light, transparency.
#include "conversion/BeadGrid.h"
#include "conversion/ColorScience.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct TSizeCase {
  QSize Picture;
  EPattern Style;
  int Width, Height;  // asked
  QSize Beads;        // columns by rows, worked out by hand
};

// Upright beads (1.3 wide, 1.6 high): rows = width x h/w x 1.3/1.6;
// brick beads lie turned (1.6 wide, 1.3 high): rows = width x h/w x 1.6/1.3.
const TSizeCase SizeCases[] = {
    {{400, 300}, BPsquare, 100, 0, {100, 61}},       // 60.94
    {{400, 300}, BPloom, 100, 0, {100, 61}},
    {{400, 300}, BPpeyote, 100, 0, {100, 61}},
    {{400, 300}, BP2DropPeyote, 100, 0, {100, 61}},
    {{400, 300}, BPbrick, 100, 0, {100, 92}},        // 92.31
    {{4000, 3000}, BPsquare, 200, 0, {200, 122}},    // 121.88
    {{4000, 3000}, BPbrick, 200, 0, {200, 185}},     // 184.62
    {{300, 400}, BPsquare, 13, 0, {13, 14}},         // 14.08
    {{1000, 1000}, BPsquare, 16, 0, {16, 13}},       // 13.0
    {{1000, 1000}, BPbrick, 13, 0, {13, 16}},        // 16.0
    {{400, 300}, BPsquare, 0, 61, {100, 61}},        // 61 x 4/3 x 1.6/1.3 = 100.10
    {{400, 300}, BPbrick, 0, 92, {100, 92}},         // 92 x 4/3 x 1.3/1.6 = 99.67
    {{1000, 10}, BPsquare, 10, 0, {10, 1}},          // never fewer than one row
};

TEST(BeadGrid, ChartSizeKeepsTheProportionsWithTheRealBeadShape) {
  for (const TSizeCase& c : SizeCases) {
    SCOPED_TRACE(testing::Message() << c.Picture.width() << "x" << c.Picture.height() << " style "
                                    << int(c.Style) << " " << c.Width << "/" << c.Height);
    EXPECT_EQ(ChartSizeInBeads(c.Picture, c.Style, c.Width, c.Height), c.Beads);
  }
}

TEST(BeadGrid, GridHasExactlyTheAskedSize) {
  QImage picture(333, 222, QImage::Format_RGB32);
  picture.fill(qRgb(90, 120, 150));
  for (const TSizeCase& c : SizeCases) {
    if (c.Picture != QSize(400, 300)) continue;
    const QSize beads = ChartSizeInBeads(picture.size(), c.Style, c.Width, c.Height);
    const TCellGrid grid = AverageCells(picture, c.Style, beads);
    EXPECT_EQ(grid.Columns, beads.width());
    EXPECT_EQ(grid.Rows, beads.height());
    EXPECT_EQ(grid.Count(), std::size_t(beads.width() * beads.height()));
    for (std::size_t i = 0; i < grid.Count(); ++i) {
      ASSERT_EQ(grid.Average[i], MakeColor(90, 120, 150)) << i;
      ASSERT_FALSE(grid.Removed[i]);
    }
  }
}

TEST(BeadGrid, AveragesInLinearLight) {
  // Small pictures are averaged on one thread, large ones in bands on several.
  for (const QSize size : {QSize(40, 40), QSize(2000, 1200)}) {
    SCOPED_TRACE(size.width());
    // Black and white pixels in a checker: half the light, which is sRGB 188,
    // not the 128 that averaging the codes would give.
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x)
        picture.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const TCellGrid grid = AverageCells(picture, BPsquare, {10, 10});
    ASSERT_EQ(grid.Count(), 100u);
    for (TColor c : grid.Average) ASSERT_EQ(c, MakeColor(188, 188, 188));

    // Red and blue stripes: each channel on its own.
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x) picture.setPixel(x, y, x % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    const TCellGrid stripes = AverageCells(picture, BPsquare, {10, 10});
    for (TColor c : stripes.Average) ASSERT_EQ(c, MakeColor(188, 0, 188));
  }
}

TEST(BeadGrid, LargePicturesGiveTheSameCellsInEveryRow) {
  // Each band of rows on its own thread: rows of a colour each, read back.
  QImage picture(1800, 1500, QImage::Format_RGB32);
  for (int y = 0; y < 1500; ++y) {
    auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
    std::fill(line, line + 1800, qRgb(y / 50, 255 - y / 50, 7));
  }
  const TCellGrid grid = AverageCells(picture, BPsquare, {12, 30});
  for (int r = 0; r < 30; ++r)
    for (int c = 0; c < 12; ++c) ASSERT_EQ(grid.Average[std::size_t(r) * 12 + c], MakeColor(r, 255 - r, 7)) << r;
}

struct TStaggerCase {
  EPattern Style;
  int Row, Column;
  bool ShiftedRight, ShiftedDown;
};

TEST(BeadGrid, CellsAreStaggeredAsTheStitch) {
  const TStaggerCase cases[] = {
      {BPbrick, 0, 0, true, false},       {BPbrick, 1, 0, false, false},
      {BPbrick, 2, 5, true, false},       {BPpeyote, 3, 0, false, true},
      {BPpeyote, 3, 1, false, false},     {BPpeyote, 0, 2, false, true},
      {BP2DropPeyote, 1, 0, false, true}, {BP2DropPeyote, 1, 1, false, true},
      {BP2DropPeyote, 1, 2, false, false}, {BP2DropPeyote, 1, 3, false, false},
      {BP2DropPeyote, 1, 4, false, true}, {BPsquare, 0, 0, false, false},
      {BPloom, 2, 2, false, false},
  };
  // Every pixel's grey level tells its position: columns in red, rows in green.
  QImage picture(80, 80, QImage::Format_RGB32);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 80; ++x) picture.setPixel(x, y, qRgb(x * 3, y * 3, 0));
  for (const TStaggerCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << int(c.Style) << " cell " << c.Row << "," << c.Column);
    EXPECT_EQ(TStitchGeometry(c.Style).RowShifted(c.Row), c.ShiftedRight);
    EXPECT_EQ(TStitchGeometry(c.Style).ColumnShifted(c.Column), c.ShiftedDown);
    const TCellGrid grid = AverageCells(picture, c.Style, {8, 8});
    // Cells are 10 by 10 pixels; a shifted one starts 5 pixels on.
    const int x0 = c.Column * 10 + (c.ShiftedRight ? 5 : 0), y0 = c.Row * 10 + (c.ShiftedDown ? 5 : 0);
    double red = 0, green = 0;
    for (int k = 0; k < 10; ++k) {
      red += SrgbToLinear(unsigned((x0 + k) * 3)) / 10;
      green += SrgbToLinear(unsigned((y0 + k) * 3)) / 10;
    }
    const TColor cell = grid.Average[std::size_t(c.Row) * 8 + c.Column];
    EXPECT_EQ(RedOf(cell), LinearToSrgb(red));
    EXPECT_EQ(GreenOf(cell), LinearToSrgb(green));
  }
}

TEST(BeadGrid, ShiftedCellsAtTheEdgeAverageOnlyThePicture) {
  // The last cell of a shifted brick row reaches half past the edge; it is
  // the picture's colour, not mixed with anything outside.
  QImage picture(40, 40, QImage::Format_RGB32);
  picture.fill(qRgb(200, 30, 40));
  const TCellGrid grid = AverageCells(picture, BPbrick, {4, 4});
  EXPECT_EQ(grid.Average[3], MakeColor(200, 30, 40));
  EXPECT_FALSE(grid.Removed[3]);
}

TEST(BeadGrid, TransparentCellsAreRemovedAndOthersAverageByAlpha) {
  // Cells of 4 by 4 pixels in one row.
  QImage picture(16, 4, QImage::Format_ARGB32);
  picture.fill(qRgba(255, 0, 0, 255));
  auto paint = [&](int cell, int pixels, QRgb colour) {
    for (int k = 0; k < pixels; ++k) picture.setPixel(cell * 4 + k % 4, k / 4, colour);
  };
  paint(0, 9, qRgba(0, 0, 0, 0));     // 9 of 16 clear: removed
  paint(1, 8, qRgba(0, 0, 0, 0));     // exactly half clear: kept, and red, not darkened
  paint(2, 16, qRgba(0, 0, 255, 127)); // all below 128: removed
  paint(3, 8, qRgba(0, 0, 255, 128));  // half blue at alpha 128 with half red at 255
  const TCellGrid grid = AverageCells(picture, BPsquare, {4, 1});
  EXPECT_TRUE(grid.Removed[0]);
  EXPECT_FALSE(grid.Removed[1]);
  EXPECT_EQ(grid.Average[1], MakeColor(255, 0, 0));
  EXPECT_TRUE(grid.Removed[2]);
  EXPECT_FALSE(grid.Removed[3]);
  // Weights 255 and 128: red 255/383 of the light, blue 128/383.
  EXPECT_EQ(grid.Average[3], MakeColor(LinearToSrgb(255.0 / 383), 0, LinearToSrgb(128.0 / 383)));
}

TEST(BeadGrid, MoreBeadsThanPixelsStillGivesEveryCellAColour) {
  QImage picture(3, 2, QImage::Format_RGB32);
  picture.fill(qRgb(1, 2, 3));
  picture.setPixel(2, 1, qRgb(200, 100, 50));
  const TCellGrid grid = AverageCells(picture, BPsquare, {9, 6});
  ASSERT_EQ(grid.Count(), 54u);
  EXPECT_EQ(grid.Average[0], MakeColor(1, 2, 3));
  EXPECT_EQ(grid.Average[53], MakeColor(200, 100, 50));
  for (std::uint8_t r : grid.Removed) EXPECT_EQ(r, 0);
}

TEST(BeadGrid, StopsWhenCancelled) {
  QImage picture(100, 100, QImage::Format_RGB32);
  picture.fill(Qt::gray);
  int asked = 0;
  const TCellGrid grid = AverageCells(picture, BPsquare, {10, 10}, [&] { return ++asked > 3; });
  EXPECT_TRUE(grid.Cancelled);
  EXPECT_EQ(asked, 4);
}

}  // namespace
