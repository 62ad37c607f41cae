// A bead crochet rope in the woven preview: flat, its unrolled drawing; round
// its tube, its beads on the helix (N + 1/2 a turn, one row higher a turn),
// turned by the tube's angle.
#include "PreviewSupport.h"
#include "preview/TubeView.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const TColor Red = PreviewColors[0], Green = PreviewColors[1], Blue = PreviewColors[2];
const TColor White = MakeColor(255, 255, 255);

// A rope around beads around, rows rows, each bead painted by its place in
// crochet order.
std::unique_ptr<TBeadPattern> Rope(int around, int rows, const std::function<TColor(int)>& colourOf) {
  auto p = std::make_unique<TBeadPattern>(6, 9);
  p->SetBeadPatternWidth(std::uint16_t(around));
  p->SetBeadPatternHeight(std::uint16_t(rows));
  p->NewPattern(BPcrochet);
  const TStitchGeometry g = p->Geometry();
  for (int k = 0; k < around * rows; ++k)
    p->PaintBeadAt(nullptr, nullptr, g.RopeIndex(k), BeadPainted, colourOf(k), true);
  return p;
}

// The drawn row of place k, worked out afresh: N + 1/2 beads a row.
int DrawnRowOf(int k, int around) { return 2 * k / (2 * around + 1); }

TColor NearestPreviewColor(TColor c) {
  TColor best = PreviewColors[0];
  for (TColor p : PreviewColors)
    if (ColorDistance(c, p) < ColorDistance(c, best)) best = p;
  return best;
}

const TPreviewOptions Options{EBeadShape::Cylinder, 16, DefaultThreadColor, White};

struct TRopeSize {
  int Around, Rows;
};

class RopePreview : public ::testing::TestWithParam<TRopeSize> {};

// Flat, the rope is drawn unrolled: drawn row j holds the beads from
// j (N + 1/2) on, its first bead half a bead in on odd rows, the first row
// at the bottom; every bead shows its own colour there.
TEST_P(RopePreview, FlatIsTheUnrolledDrawing) {
  const auto [n, rows] = GetParam();
  const auto chart = Rope(n, rows, [](int k) { return PreviewColors[k % 6]; });
  TBeadPreview preview(Options);
  const QImage flat = preview.Render(*chart);
  const TPreviewLayout l = MakePreviewLayout(*chart, Options);
  const int cw = l.Shape.Width, ch = l.Shape.Height;
  const int drawnRows = DrawnRowOf(n * rows - 1, n) + 1;
  ASSERT_EQ(flat.size(), QSize(2 * l.MarginX + (n + 1) * cw, 2 * l.MarginY + drawnRows * ch));
  const TStitchGeometry g = chart->Geometry();
  for (int k = 0; k < n * rows; ++k) {
    const int j = DrawnRowOf(k, n);
    // Half beads along from the row's start.
    const int left = l.MarginX + (2 * k - j * (2 * n + 1)) * cw / 2;
    const int top = l.MarginY + (drawnRows - 1 - j) * ch;
    const int index = g.RopeIndex(k);
    const QRectF body = l.Shape.Body.translated(left, top);
    EXPECT_EQ(body, l.BodyRect(index / n, index % n)) << "place " << k;
    EXPECT_EQ(NearestPreviewColor(MeanColor(flat, Inner(body))), PreviewColors[k % 6]) << "place " << k;
  }
}

// Round its tube: one turn wide, and every bead's middle shows its own
// colour, the beads of the seam too (none lies over another).
TEST_P(RopePreview, AroundTheTubeEveryBeadShowsWhole) {
  const auto [n, rows] = GetParam();
  const auto chart = Rope(n, rows, [](int k) { return PreviewColors[k % 6]; });
  TBeadPreview preview(Options);
  const QImage around = preview.Render(*chart, true);
  const TPreviewLayout l = MakePreviewLayout(*chart, Options, true);
  const int cw = l.Shape.Width;
  EXPECT_EQ(around.width(), (2 * n + 1) * cw / 2);
  EXPECT_EQ(l.MarginX, 0);
  const TStitchGeometry g = chart->Geometry();
  int crossing = 0;
  for (int k = 0; k < n * rows; ++k) {
    const int index = g.RopeIndex(k);
    const QRect inner = Inner(l.BodyRect(index / n, index % n));
    // A bead over the seam: the part on each side.
    QRect shown = inner & around.rect();
    if (inner.right() >= around.width()) {
      ++crossing;
      shown = inner.translated(-around.width(), 0) & around.rect();
      if (shown.width() < 2) shown = inner & around.rect();
    }
    ASSERT_FALSE(shown.isEmpty()) << "place " << k;
    EXPECT_EQ(NearestPreviewColor(MeanColor(around, shown)), PreviewColors[k % 6]) << "place " << k;
  }
  // Every long row's last bead goes on round the seam.
  EXPECT_GT(crossing, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, RopePreview, ::testing::Values(TRopeSize{3, 4}, TRopeSize{4, 5}, TRopeSize{8, 6},
                                                                TRopeSize{11, 3}));

// The mean height of colour's pixels in column x of picture; -1 for none.
double MeanY(const QImage& picture, int x, TColor colour) {
  double sum = 0;
  int n = 0;
  for (int y = 0; y < picture.height(); ++y)
    if (HueNear(picture, x, y, colour)) {
      sum += y;
      ++n;
    }
  return n ? sum / n : -1;
}

// One drawn row painted red on a blue rope: flat it lies level; round the
// tube it climbs a row from its first bead to its last, never dropping.
TEST(RopePreviewHelix, ADrawnRowClimbsOneRowATurn) {
  const int n = 9, rows = 6;
  const int marked = 3;  // an odd drawn row: N beads from half a bead in to the seam
  // The bead after the row's last, the first of the next row, green.
  const auto chart = Rope(n, rows, [&](int k) {
    if (DrawnRowOf(k, n) == marked) return Red;
    return DrawnRowOf(k, n) == marked + 1 && DrawnRowOf(k - 1, n) == marked ? Green : Blue;
  });
  TBeadPreview preview(Options);
  const TPreviewLayout l = MakePreviewLayout(*chart, Options, true);
  const int cw = l.Shape.Width, ch = l.Shape.Height;

  const QImage flat = preview.Render(*chart);
  std::vector<double> level;
  for (int x = 0; x < flat.width(); ++x)
    if (const double y = MeanY(flat, x, Red); y >= 0) level.push_back(y);
  ASSERT_GT(level.size(), std::size_t(n * cw / 2));
  EXPECT_NEAR(level.front(), level.back(), 1.0);

  const QImage around = preview.Render(*chart, true);
  // The middle of each bead's column span, first bead to last.
  std::vector<double> heights;
  for (int b = 0; b < n; ++b) {
    const int x = cw / 2 + b * cw + cw / 2;
    const double y = MeanY(around, x, Red);
    ASSERT_GE(y, 0) << "bead " << b << " at x " << x;
    heights.push_back(y);
  }
  for (std::size_t b = 1; b < heights.size(); ++b) EXPECT_LE(heights[b], heights[b - 1] + 0.5) << "bead " << b;
  // Bead to bead, a turn's climb shared out over N + 1/2 beads.
  const double climb = heights.front() - heights.back();
  EXPECT_NEAR(climb, ch * (n - 1) / (n + 0.5), 1.5);
  // Past the seam the helix goes on: the next bead, at the left edge, one
  // bead's climb above the row's last.
  const double next = MeanY(around, cw / 2, Green);
  ASSERT_GE(next, 0);
  EXPECT_NEAR(heights.back() - next, ch / (n + 0.5), 1.5);
}

// Round the tube, a bead painted apart moves to the right as the tube
// turns, and half a turn from the front it is out of sight.
TEST(RopePreviewHelix, APaintedBeadMovesRoundAsTheTubeTurns) {
  const int n = 10, rows = 8;
  const int place = 4 * n + 3;
  const auto chart = Rope(n, rows, [&](int k) { return k == place ? Green : Blue; });
  TBeadPreview preview(Options);
  const QImage around = preview.Render(*chart, true);
  const TPreviewLayout l = MakePreviewLayout(*chart, Options, true);
  const int index = chart->Geometry().RopeIndex(place);
  const QRectF body = l.BodyRect(index / n, index % n);
  const int y = int(body.center().y());
  // The angle that brings the bead's middle to the front.
  const double facing = -360.0 * (body.center().x() - around.width() / 2.0) / around.width();
  TTubeView tube;
  auto centre = [&](double angle) {
    const std::vector<int> xs = Near(tube.Render(around, angle, White), y, Green);
    return xs.empty() ? -1.0 : (xs.front() + xs.back() + 1) / 2.0;
  };
  const double front = centre(facing);
  ASSERT_GE(front, 0);
  EXPECT_NEAR(front, TubeWidth(around.width()) / 2.0, 2.0);
  const double turned = centre(facing + 30);
  ASSERT_GE(turned, 0);
  EXPECT_GT(turned, front + 5);
  EXPECT_LT(centre(facing - 30), front - 5);
  EXPECT_LT(centre(facing + 180), 0);
}

// A bead painted after the picture was made is drawn into it as a whole
// new picture would have it, at the seam too.
TEST(RopePreviewHelix, ARepaintedBeadMatchesAWholeNewPicture) {
  const int n = 6, rows = 5;
  auto chart = Rope(n, rows, [](int k) { return PreviewColors[k % 6]; });
  TBeadPreview preview(Options);
  for (const bool wrapped : {false, true}) {
    QImage picture = preview.Render(*chart, wrapped);
    // Place 6 ends the first long row: over the seam round the tube.
    for (const int place : {6, 17, 29}) {
      const int index = chart->Geometry().RopeIndex(place);
      chart->PaintBeadAt(nullptr, nullptr, index, BeadPainted, PreviewColors[5 - place % 6], true);
      const QRect changed = preview.RedrawBead(picture, *chart, index, wrapped);
      EXPECT_FALSE(changed.isEmpty()) << place;
      EXPECT_EQ(picture, preview.Render(*chart, wrapped)) << "place " << place << (wrapped ? " round" : " flat");
    }
  }
}

}  // namespace
