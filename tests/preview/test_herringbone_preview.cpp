// Herringbone as woven beads, measured on the picture: each bead's long axis
// tilted towards its pair partner, the pairs apart, and a twisted tube's
// columns moving round from round to round while a plain tube's stand still.
#include "PreviewSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The strongly coloured pixels inside r (the thread, the background and a
// highlight are all pale or grey).
std::vector<QPointF> ColouredPixels(const QImage& image, const QRect& r) {
  std::vector<QPointF> out;
  for (int y = std::max(0, r.top()); y <= std::min(image.height() - 1, r.bottom()); ++y)
    for (int x = std::max(0, r.left()); x <= std::min(image.width() - 1, r.right()); ++x) {
      const QRgb p = image.pixel(x, y);
      if (std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) > 60)
        out.emplace_back(x + 0.5, y + 0.5);
    }
  return out;
}

QPointF Mean(const std::vector<QPointF>& points) {
  QPointF sum;
  for (const QPointF& p : points) sum += p;
  return points.empty() ? QPointF(-1, -1) : sum / double(points.size());
}

// The long axis of the pixels, in degrees from upright: positive when its
// top lies to the right of its bottom.
double AxisDegrees(const std::vector<QPointF>& points) {
  const QPointF m = Mean(points);
  double xx = 0, yy = 0, xy = 0;
  for (const QPointF& p : points) {
    const QPointF d = p - m;
    xx += d.x() * d.x(), yy += d.y() * d.y(), xy += d.x() * d.y();
  }
  // The picture's y runs down: a top to the right pairs larger x with smaller y.
  return -0.5 * std::atan2(2 * xy, yy - xx) * 180 / 3.14159265358979323846;
}

TEST(HerringbonePreview, EachBeadsLongAxisLeansTowardsItsPartner) {
  auto chart = MakePreviewChart(BPherringbone, 4, 3);
  auto peyote = MakePreviewChart(BPpeyote, 4, 3);
  TBeadPreview preview({EBeadShape::Cylinder, 40});
  const QImage picture = preview.Render(*chart);
  const QImage upright = preview.Render(*peyote);
  ASSERT_FALSE(picture.isNull());
  const TPreviewLayout layout = MakePreviewLayout(*chart, preview.Options());
  const TPreviewLayout plain = MakePreviewLayout(*peyote, preview.Options());
  double centre[4];
  for (int c = 0; c < 4; ++c) {
    const std::vector<QPointF> bead = ColouredPixels(picture, layout.CellRect(1, c));
    ASSERT_GT(bead.size(), 200u) << c;
    const double axis = AxisDegrees(bead);
    // 14 degrees from upright, the left bead of a pair to the right.
    if (c % 2 == 0) EXPECT_NEAR(axis, 14, 5) << c;
    else EXPECT_NEAR(axis, -14, 5) << c;
    centre[c] = Mean(bead).x();
    // The same measure finds a peyote bead upright.
    EXPECT_NEAR(AxisDegrees(ColouredPixels(upright, plain.CellRect(1, c))), 0, 2) << c;
  }
  // The pairs stand apart: from one pair to the next a few pixels further
  // than between a pair's own beads.
  const double within = centre[1] - centre[0], across = centre[2] - centre[1];
  EXPECT_NEAR(within, layout.Shape.Width, 1.5);
  EXPECT_GE(across - within, 2.0);
  EXPECT_NEAR(across - within, TStitchGeometry(BPherringbone).PairGapPixels(layout.Shape.Width), 1.5);
  // The picture holds the last bead, gap and margin included.
  EXPECT_EQ(picture.width(), layout.CellRect(0, 3).right() + 1 + layout.MarginX);
}

// A tube of eight columns, column 0 red and the rest blue, wrapped: red's
// place in each round, from the bottom round up.
std::vector<double> RedAcrossRounds(EWorked worked, int& cellWidth, int& circumference) {
  constexpr int W = 8, H = 5;
  auto chart = MakePreviewChart(BPherringbone, W, H);
  chart->SetWorked(worked);
  for (int i = 0; i < W * H; ++i)
    chart->PaintBeadAt(nullptr, nullptr, i, BeadPainted, i % W == 0 ? MakeColor(200, 30, 40) : MakeColor(40, 60, 200),
                       true);
  TBeadPreview preview({EBeadShape::Cylinder, 24});
  const QImage around = preview.Render(*chart, true);
  const TPreviewLayout layout = MakePreviewLayout(*chart, preview.Options(), true);
  cellWidth = layout.Shape.Width;
  circumference = around.width();
  std::vector<double> at;
  for (int r = H - 1; r >= 0; --r) {
    const QRect band(0, layout.CellRect(r, 0).top(), around.width(), layout.Shape.Height);
    std::vector<QPointF> red;
    for (const QPointF& p : ColouredPixels(around, band)) {
      const QRgb c = around.pixel(int(p.x()), int(p.y()));
      if (qRed(c) > qBlue(c) + 60) red.push_back(p);
    }
    at.push_back(red.empty() ? -1 : Mean(red).x());
  }
  return at;
}

TEST(HerringbonePreview, ATwistedTubesColumnsSpiralAPlainTubesStandStill) {
  int cw = 0, around = 0;
  const std::vector<double> plain = RedAcrossRounds(EWorked::Round, cw, around);
  // Round the tube the gap between the last pair and the first is there too.
  EXPECT_EQ(around, 8 * cw + 4 * TStitchGeometry(BPherringbone).PairGapPixels(cw));
  for (std::size_t k = 1; k < plain.size(); ++k) EXPECT_NEAR(plain[k], plain[0], 0.5) << "round " << k;
  const std::vector<double> twisted = RedAcrossRounds(EWorked::Twisted, cw, around);
  ASSERT_GE(twisted[0], 0);
  // Each round half a bead further round than the one below it.
  for (std::size_t k = 1; k < twisted.size(); ++k)
    EXPECT_NEAR(twisted[k] - twisted[k - 1], cw / 2, 1.0) << "round " << k;
}

}  // namespace
