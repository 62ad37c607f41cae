// The preview of a chart worked in the round, wrapped for its tube: the
// chart's own columns all the way round, no margin, gap or doubled bead at
// the seam, and a spiral climbing half a bead a turn as its geometry joins
// the seam. Measured on the pictures, against bead-by-bead drawing and the
// chart turned round its tube.
#include "PreviewSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace {

const TColor Blue = MakeColor(40, 60, 200), Red = MakeColor(200, 30, 40);

struct TWrapCase {
  const char* Name;
  EPattern Style;
  int Width, Height;
  EWorked Worked;
  bool Wrapped;
};

class WrappedPicture : public ::testing::TestWithParam<TWrapCase> {};

// The whole picture, drawn line by line, is the picture drawn bead by bead
// (each bead put in its place, carried round the edge when wrapped) on the
// background, pixel for pixel.
TEST_P(WrappedPicture, WholeIsTheBeadsDrawnOneByOne) {
  const TWrapCase c = GetParam();
  auto chart = MakePreviewChart(c.Style, c.Width, c.Height);
  chart->SetWorked(c.Worked);
  // A gap or two: the background shows there.
  chart->PaintBeadAt(nullptr, nullptr, c.Width + 1, BeadRemoved, 0, true);
  TBeadPreview whole({EBeadShape::Cylinder, 13}), oneByOne({EBeadShape::Cylinder, 13});
  const QImage picture = whole.Render(*chart, c.Wrapped);
  ASSERT_FALSE(picture.isNull());
  QImage beads(picture.size(), QImage::Format_RGB32);
  beads.fill(ToQRgb(DefaultPreviewBackground));
  for (int i = 0; i < c.Width * c.Height; ++i) oneByOne.RedrawBead(beads, *chart, i, c.Wrapped);
  EXPECT_EQ(picture, beads);
}

INSTANTIATE_TEST_SUITE_P(
    Charts, WrappedPicture,
    ::testing::Values(TWrapCase{"FlatPeyote", BPpeyote, 7, 4, EWorked::Flat, false},
                      TWrapCase{"FlatBrickWrapped", BPbrick, 6, 4, EWorked::Flat, true},
                      TWrapCase{"PeyoteTube", BPpeyote, 8, 4, EWorked::Round, true},
                      TWrapCase{"PeyoteSpiral", BPpeyote, 9, 4, EWorked::Round, true},
                      TWrapCase{"TwoDropSpiral", BP2DropPeyote, 10, 3, EWorked::Round, true},
                      TWrapCase{"TwoDropTube", BP2DropPeyote, 8, 3, EWorked::Round, true},
                      TWrapCase{"BrickTube", BPbrick, 7, 4, EWorked::Round, true},
                      TWrapCase{"BrickTubeOneAround", BPbrick, 1, 3, EWorked::Round, true},
                      TWrapCase{"SquareTube", BPsquare, 5, 3, EWorked::Round, true},
                      TWrapCase{"LoomTube", BPloom, 5, 3, EWorked::Round, true},
                      TWrapCase{"FlatHerringbone", BPherringbone, 6, 3, EWorked::Flat, false},
                      TWrapCase{"HerringboneTube", BPherringbone, 6, 3, EWorked::Round, true},
                      TWrapCase{"TwistedHerringboneTube", BPherringbone, 6, 4, EWorked::Twisted, true}),
    [](const ::testing::TestParamInfo<TWrapCase>& info) { return std::string(info.param.Name); });

// The chart turned round its tube by a whole period of its stagger draws the
// same tube turned: the seam is like every other place round it.
class TurnedTube : public ::testing::TestWithParam<TWrapCase> {};

TEST_P(TurnedTube, IsThePictureTurned) {
  const TWrapCase c = GetParam();
  auto chart = MakePreviewChart(c.Style, c.Width, c.Height);
  auto turned = MakePreviewChart(c.Style, c.Width, c.Height);
  chart->SetWorked(EWorked::Round);
  turned->SetWorked(EWorked::Round);
  const int by = TStitchGeometry(c.Style).ColumnPeriod();
  for (int r = 0; r < c.Height; ++r)
    for (int col = 0; col < c.Width; ++col) {
      const StoredBead& b = chart->Beads()[std::size_t(r * c.Width + col)];
      turned->PaintBeadAt(nullptr, nullptr, r * c.Width + (col + by) % c.Width, BeadPainted, b.Color, true);
    }
  TBeadPreview preview({EBeadShape::Round, 12});
  const QImage around = preview.Render(*chart, true);
  const QImage shifted = preview.Render(*turned, true);
  const int cw = MakePreviewLayout(*chart, preview.Options(), true).Shape.Width;
  ASSERT_EQ(around.width(), c.Width * cw) << "the circumference is the chart's width, no margin";
  ASSERT_EQ(around.size(), shifted.size());
  const int dx = by * cw;
  for (int y = 0; y < around.height(); ++y)
    for (int x = 0; x < around.width(); ++x)
      ASSERT_EQ(shifted.pixel((x + dx) % around.width(), y), around.pixel(x, y)) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Tubes, TurnedTube,
    ::testing::Values(TWrapCase{"Peyote", BPpeyote, 8, 4, EWorked::Round, true},
                      TWrapCase{"TwoDrop", BP2DropPeyote, 8, 3, EWorked::Round, true},
                      TWrapCase{"Brick", BPbrick, 7, 4, EWorked::Round, true},
                      TWrapCase{"Square", BPsquare, 5, 3, EWorked::Round, true}),
    [](const ::testing::TestParamInfo<TWrapCase>& info) { return std::string(info.param.Name); });

// Where a bead shows in the wrapped picture: the middle of the red pixels of
// a blue chart with that one bead red.
QPointF RedCentre(EPattern style, int width, int height, int index) {
  auto chart = std::make_unique<TBeadPattern>(6, 9);
  chart->SetBeadPatternWidth(std::uint16_t(width));
  chart->SetBeadPatternHeight(std::uint16_t(height));
  chart->NewPattern(style);
  chart->SetWorked(EWorked::Round);
  for (int i = 0; i < width * height; ++i)
    chart->PaintBeadAt(nullptr, nullptr, i, BeadPainted, i == index ? Red : Blue, true);
  TBeadPreview preview({EBeadShape::Cylinder, 16});
  const QImage around = preview.Render(*chart, true);
  double x = 0, y = 0;
  int n = 0;
  for (int py = 0; py < around.height(); ++py)
    for (int px = 0; px < around.width(); ++px)
      if (ColorDistance(PixelColor(around, px, py), Red) < 12) {
        x += px, y += py;
        ++n;
      }
  return n ? QPointF(x / n, y / n) : QPointF(-1, -1);
}

struct TSpiralCase {
  EPattern Style;
  int Width;
};

class SpiralSeam : public ::testing::TestWithParam<TSpiralCase> {};

// Across the seam the last column's bead lies between the two beads of the
// first column its geometry says it touches, half a bead from each; the
// rest of the first column lies further. Flat charts, and even tubes, keep
// their rows level; a spiral's climb is half a bead over the turn.
TEST_P(SpiralSeam, TheLastColumnMeetsTheFirstAsTheGeometryJoinsThem) {
  const TSpiralCase c = GetParam();
  constexpr int Height = 4;
  const TStitchGeometry g(c.Style, c.Width, Height, EWorked::Round);
  const double bead = MakePreviewLayout(c.Style, c.Width, Height, {EBeadShape::Cylinder, 16}).Shape.Height;
  std::vector<double> first(Height);
  for (int r = 0; r < Height; ++r) first[std::size_t(r)] = RedCentre(c.Style, c.Width, Height, r * c.Width).y();
  for (int r = 1; r < Height - 1; ++r) {
    const double y = RedCentre(c.Style, c.Width, Height, r * c.Width + c.Width - 1).y();
    int around[6];
    const int n = g.Neighbours(r, c.Width - 1, around);
    const std::set<int> touching(around, around + n);
    for (int r0 = 0; r0 < Height; ++r0) {
      const double apart = std::abs(first[std::size_t(r0)] - y);
      if (touching.count(r0 * c.Width)) EXPECT_NEAR(apart, bead / 2, 0.1 * bead + 1) << "row " << r << " and " << r0;
      else EXPECT_GT(apart, 0.75 * bead) << "row " << r << " and " << r0;
    }
  }
  // One turn round a spiral: the first column's bead and the last's of the
  // same row lie the climb apart (about half a bead); a tube's level.
  const double climb = RedCentre(c.Style, c.Width, Height, c.Width + c.Width - 1).y() -
                       RedCentre(c.Style, c.Width, Height, c.Width).y() -
                       (g.ColumnShifted(c.Width - 1) - g.ColumnShifted(0)) * bead / 2;
  if (g.Spiral()) EXPECT_NEAR(std::abs(climb), bead / 2, 0.1 * bead + 1);
  else EXPECT_NEAR(climb, 0, 1);
}

INSTANTIATE_TEST_SUITE_P(Widths, SpiralSeam,
                         ::testing::Values(TSpiralCase{BPpeyote, 7}, TSpiralCase{BPpeyote, 9},
                                           TSpiralCase{BPpeyote, 8}, TSpiralCase{BP2DropPeyote, 10},
                                           TSpiralCase{BP2DropPeyote, 8}));

// A flat chart wrapped round a tube keeps its rows level: only a chart
// worked as a spiral climbs.
TEST(RoundPreview, OnlyASpiralClimbsAndItsPictureHasRoomForTheClimb) {
  auto flat = MakePreviewChart(BPpeyote, 9, 4);
  auto spiral = MakePreviewChart(BPpeyote, 9, 4);
  spiral->SetWorked(EWorked::Round);
  TBeadPreview preview({EBeadShape::Cylinder, 16});
  const TPreviewLayout level = MakePreviewLayout(*flat, preview.Options(), true);
  const TPreviewLayout climbing = MakePreviewLayout(*spiral, preview.Options(), true);
  EXPECT_EQ(level.Rise, 0);
  EXPECT_NE(climbing.Rise, 0);
  EXPECT_EQ(preview.Render(*flat, true).size(), level.Size);
  // Room below the lowest bead for the climb: up to half a bead.
  const int room = climbing.Size.height() - level.Size.height();
  EXPECT_GT(room, level.Shape.Height / 3);
  EXPECT_LE(room, level.Shape.Height / 2);
  // The flat picture is as it always was whatever the chart's working.
  EXPECT_EQ(preview.Render(*spiral), preview.Render(*flat));
}

}  // namespace
