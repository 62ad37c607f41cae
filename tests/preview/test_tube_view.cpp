// The chart around a tube: foreshortened to the sides, the seam where the
// edges meet, turned by its angle with the far side hidden.
#include "PreviewSupport.h"
#include "preview/TubeView.h"

#include <gtest/gtest.h>

namespace {

const TColor Blue = MakeColor(40, 60, 200), Red = MakeColor(200, 30, 40), Green = MakeColor(30, 170, 60);
const TColor White = MakeColor(255, 255, 255);

// A square-stitch tube of columns beads around; every bead blue but column
// marked, red.
std::unique_ptr<TBeadPattern> Tube(int columns, int marked, EPattern style = BPsquare) {
  auto p = std::make_unique<TBeadPattern>(6, 9);
  p->SetBeadPatternWidth(std::uint16_t(columns));
  p->SetBeadPatternHeight(3);
  p->NewPattern(style);
  for (int i = 0; i < columns * 3; ++i)
    p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, i % columns == marked ? Red : Blue, true);
  return p;
}

struct TTubeFixture {
  std::unique_ptr<TBeadPattern> Chart;
  TBeadPreview Preview{{EBeadShape::Cylinder, 12, DefaultThreadColor, White}};
  QImage Around;
  TPreviewLayout Layout;
  int Y = 0;
  TTubeFixture(int columns, int marked) : Chart(Tube(columns, marked)) {
    Around = Preview.Render(*Chart, true);
    Layout = MakePreviewLayout(*Chart, Preview.Options(), true);
    Y = int(Layout.BodyRect(1, 0).center().y());
  }
  QImage Frame(double angle) { return TTubeView().Render(Around, angle, White); }
  // The angle that brings column's centre to the front.
  double Facing(int column) const {
    const double u = Layout.BodyRect(0, column).center().x();
    return -360.0 * (u - Around.width() / 2.0) / Around.width();
  }
};

TEST(TubeView, AColumnAtTheFrontIsHiddenHalfATurnLater) {
  TTubeFixture t(24, 12);
  // At 0 degrees the chart's middle faces the viewer: column 12 starts there.
  const QImage middle = t.Frame(0);
  EXPECT_EQ(middle.width(), TubeWidth(t.Around.width()));
  EXPECT_EQ(middle.height(), t.Around.height());
  const std::vector<int> atZero = Near(middle, t.Y, Red);
  ASSERT_FALSE(atZero.empty());
  EXPECT_NEAR(atZero.front(), middle.width() / 2.0, 2.0);

  const double facing = t.Facing(12);
  const QImage front = t.Frame(facing);
  const std::vector<int> red = Near(front, t.Y, Red);
  ASSERT_FALSE(red.empty());
  EXPECT_NEAR((red.front() + red.back() + 1) / 2.0, front.width() / 2.0, 1.5);
  // Half a turn later it is on the far side: nowhere to be seen.
  EXPECT_TRUE(Near(t.Frame(facing + 180), t.Y, Red).empty());
  EXPECT_FALSE(TubeScreenX(t.Around.width(), t.Layout.BodyRect(0, 12).center().x(), facing + 180));
  // Turned 70 degrees it is near the right-hand edge.
  const std::vector<int> side = Near(t.Frame(facing + 70), t.Y, Red);
  ASSERT_FALSE(side.empty());
  EXPECT_GT(side.front(), front.width() * 0.85);
}

TEST(TubeView, ColumnsNarrowTowardTheSides) {
  TTubeFixture t(24, 5);
  const auto width = [&](double angle) { return int(Near(t.Frame(angle), t.Y, Red).size()); };
  const int atFront = width(t.Facing(5)), at60 = width(t.Facing(5) + 60), at75 = width(t.Facing(5) + 75);
  EXPECT_GT(atFront, 0);
  // The cosine of the angle: half the width at 60 degrees, a quarter at 75.
  EXPECT_NEAR(at60, atFront * 0.5, 2.0);
  EXPECT_LT(at75, at60);
  // The analytic place agrees: a bead's span at 60 degrees is half its span at the front.
  const double u0 = t.Layout.CellRect(0, 5).left(), u1 = u0 + t.Layout.Shape.Width;
  const double front = *TubeScreenX(t.Around.width(), u1, t.Facing(5)) - *TubeScreenX(t.Around.width(), u0, t.Facing(5));
  const double turned = *TubeScreenX(t.Around.width(), u1, t.Facing(5) + 60) -
                        *TubeScreenX(t.Around.width(), u0, t.Facing(5) + 60);
  EXPECT_NEAR(turned / front, 0.5, 0.05);
}

TEST(TubeView, TheEdgesMeetAtTheSeam) {
  auto chart = std::make_unique<TBeadPattern>(6, 9);
  chart->SetBeadPatternWidth(20);
  chart->SetBeadPatternHeight(2);
  chart->NewPattern(BPsquare);
  for (int i = 0; i < 40; ++i) {
    const int column = i % 20;
    chart->PaintBeadAt(nullptr, nullptr, i, BeadPainted, column == 0 ? Red : column == 19 ? Green : Blue, true);
  }
  TBeadPreview preview({EBeadShape::Cylinder, 12, DefaultThreadColor, White});
  const QImage around = preview.Render(*chart, true);
  const int y = int(MakePreviewLayout(*chart, preview.Options(), true).BodyRect(0, 0).center().y());
  // Half a turn brings the seam to the front: the last column just left of
  // the middle, the first just right of it, one bead's gap apart.
  const QImage frame = TTubeView().Render(around, 180, White);
  const std::vector<int> first = Near(frame, y, Red), last = Near(frame, y, Green);
  ASSERT_FALSE(first.empty());
  ASSERT_FALSE(last.empty());
  EXPECT_LT(last.back(), first.front());
  EXPECT_LE(first.front() - last.back(), 4);
  EXPECT_NEAR((last.back() + first.front()) / 2.0, frame.width() / 2.0, 3.0);
}

TEST(TubeView, TheLitSideIsBrighterThanTheShadedSide) {
  TTubeFixture t(24, -1);
  const QImage frame = t.Frame(0);
  const std::vector<int> blue = Near(frame, t.Y, Blue);
  ASSERT_GT(blue.size(), 20u);
  // Body pixels a third of the way in from each side.
  auto lightness = [&](int x) {
    double best = 0;
    for (int dx = -3; dx <= 3; ++dx) best = std::max(best, LabOf(PixelColor(frame, x + dx, t.Y)).L);
    return best;
  };
  EXPECT_GT(lightness(frame.width() / 3), lightness(frame.width() * 2 / 3) + 5);
}

TEST(TubeView, TurningRightMovesTheSurfaceRight) {
  TTubeFixture t(24, 12);
  const std::vector<int> a = Near(t.Frame(0), t.Y, Red), b = Near(t.Frame(20), t.Y, Red);
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  EXPECT_GT(b.front(), a.front() + 5);
}

}  // namespace
