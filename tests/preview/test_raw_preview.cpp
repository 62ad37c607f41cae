// Right-angle weave in the woven preview: each bead where the lattice puts
// it, its hole running round its unit (along the row when it lies across, up
// and down when it stands), the thread ring of each unit turning in the
// corners between beads, the units' middles open; round a tube, its units
// all the way round with the seam's standing bead once.
#include "PreviewSupport.h"
#include "model/RawPaintedChart.h"

#include <climits>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A thread of a hue far from every bead's.
const TColor Thread = MakeColor(0, 180, 255), Background = MakeColor(255, 255, 255);

// The box around the pixels of colour's hue inside r, whatever the shading.
std::optional<QRectF> HueBox(const QImage& image, const QRect& r, TColor colour) {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  const QRect clipped = r & image.rect();
  for (int y = clipped.top(); y <= clipped.bottom(); ++y)
    for (int x = clipped.left(); x <= clipped.right(); ++x)
      if (HueNear(image, x, y, colour)) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  if (left > right) return std::nullopt;
  return QRectF(left, top, right + 1 - left, bottom + 1 - top);
}

// Whether a pixel within one of (x, y) shows the thread.
bool ThreadNear(const QImage& image, double x, double y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int px = int(x) + dx, py = int(y) + dy;
      if (image.rect().contains(px, py) && ColorDistance(PixelColor(image, px, py), Thread) < 12) return true;
    }
  return false;
}

// Each bead a colour by its place: the beads of a unit all differ.
TColor ColourOf(int row, int column) { return PreviewColors[(row + 2 * column) % 6]; }

TEST(RawPreview, BeadsLieAndStandWhereTheLatticePutsThemTheirHolesRoundTheUnit) {
  auto chart = MakeRawChart(4, 3);
  PaintRawBeads(*chart, ColourOf);
  const TStitchGeometry g = chart->Geometry();
  const int across = 24, gap = 2;
  for (const EBeadShape type : {EBeadShape::Cylinder, EBeadShape::Round}) {
    SCOPED_TRACE(type == EBeadShape::Cylinder ? "cylinder" : "round");
    TBeadPreview preview({type, across, Thread, Background});
    const QImage picture = preview.Render(*chart);
    ASSERT_FALSE(picture.isNull());
    const TPreviewLayout layout = MakePreviewLayout(*chart, preview.Options());
    ASSERT_EQ(picture.size(), layout.Size);
    // A unit is a bead across its hole and one along it, and a gap after each.
    const int along = type == EBeadShape::Round ? 16 : 20;
    const double unit = across + gap + along + gap;

    std::vector<QPointF> measured, expected;
    for (int r = 0; r < g.Height(); ++r)
      for (int c = 0; c < g.Width(); ++c) {
        if (!g.IsBead(r, c)) continue;
        const std::optional<QRectF> box = HueBox(picture, layout.CellRect(r, c), ColourOf(r, c));
        ASSERT_TRUE(box) << r << "," << c;
        // Lying across: its length along the row; standing: up the unit's side.
        const QSizeF size = r % 2 ? QSizeF(across, along) : QSizeF(along, across);
        EXPECT_NEAR(box->width(), size.width(), 2.5) << r << "," << c;
        EXPECT_NEAR(box->height(), size.height(), 2.5) << r << "," << c;
        measured.push_back(box->center());
        expected.emplace_back(g.Centre(r, c).X * unit, g.Centre(r, c).Y * unit);

        // The thread leaves the hole at its two ends, and nowhere else.
        const QRectF body = layout.BodyRect(r, c);
        const QPointF mid = body.center();
        const QPointF ends[2] = {r % 2 ? QPointF(mid.x(), body.top() - 1) : QPointF(body.left() - 1, mid.y()),
                                 r % 2 ? QPointF(mid.x(), body.bottom() + 0.5) : QPointF(body.right() + 0.5, mid.y())};
        const QPointF sides[2] = {r % 2 ? QPointF(body.left() - 1, mid.y()) : QPointF(mid.x(), body.top() - 1),
                                  r % 2 ? QPointF(body.right() + 1, mid.y()) : QPointF(mid.x(), body.bottom() + 1)};
        for (const QPointF& e : ends)
          EXPECT_LT(ColorDistance(PixelColor(picture, int(e.x()), int(e.y())), Thread), 12) << r << "," << c;
        for (const QPointF& s : sides)
          EXPECT_GT(ColorDistance(PixelColor(picture, int(s.x()), int(s.y())), Thread), 30) << r << "," << c;
      }
    QPointF origin;
    for (std::size_t i = 0; i < measured.size(); ++i) origin += measured[i] - expected[i];
    origin /= double(measured.size());
    for (std::size_t i = 0; i < measured.size(); ++i) {
      const QPointF miss = measured[i] - (origin + expected[i]);
      EXPECT_LT(std::hypot(miss.x(), miss.y()), 1.5) << "bead " << i;
    }

    // Each unit: its middle open, its thread ring turning in its four corners.
    const double radius = (across + gap) / 2.0, inward = radius * (1 - std::sqrt(0.5));
    for (int j = 0; j < g.UnitsUp(); ++j)
      for (int i = 0; i < g.UnitsAcross(); ++i) {
        const double left = layout.BodyRect(2 * j + 1, i).center().x(),
                     right = layout.BodyRect(2 * j + 1, i + 1).center().x();
        const double top = layout.BodyRect(2 * j, i).center().y(), bottom = layout.BodyRect(2 * j + 2, i).center().y();
        EXPECT_EQ(PixelColor(picture, int((left + right) / 2), int((top + bottom) / 2)), Background)
            << "unit " << j << "," << i;
        for (const auto& [x, y, sx, sy] : {std::tuple{left, top, 1, 1}, std::tuple{right, top, -1, 1},
                                           std::tuple{left, bottom, 1, -1}, std::tuple{right, bottom, -1, -1}})
          EXPECT_TRUE(ThreadNear(picture, x + sx * inward, y + sy * inward))
              << "unit " << j << "," << i << " corner " << sx << "," << sy;
      }
  }
}

TEST(RawPreview, RoundTheTubeEachRoundIsItsUnitsAndTheSeamsStandingBeadIsThereOnce) {
  auto chart = MakeRawChart(5, 2);
  PaintRawBeads(*chart, ColourOf);
  // The last column painted a colour of its own while flat: in the round
  // its places are no beads.
  const TColor stale = MakeColor(240, 120, 0);
  WorkRoundLeavingColour(*chart, stale);
  TBeadPreview preview({EBeadShape::Cylinder, 24, Thread, Background});
  const QImage around = preview.Render(*chart, true);
  ASSERT_FALSE(around.isNull());
  const TPreviewLayout layout = MakePreviewLayout(*chart, preview.Options(), true);
  const int unit = 26 + 22;
  EXPECT_EQ(around.width(), 5 * unit);
  for (int y = 0; y < around.height(); ++y)
    for (int x = 0; x < around.width(); ++x) ASSERT_FALSE(HueNear(around, x, y, stale)) << x << "," << y;
  const TStitchGeometry g = chart->Geometry();
  for (int j = 0; j < 2; ++j) {
    // The seam's standing bead at the left edge, between the last unit's
    // bead lying across at the right edge and the first unit's.
    const int r = 2 * j + 1;
    const std::optional<QRectF> seam = HueBox(around, QRect(0, 0, around.width(), around.height()) &
                                                          layout.CellRect(r, 0).adjusted(-60, 0, 60, 0),
                                              ColourOf(r, 0));
    ASSERT_TRUE(seam);
    EXPECT_NEAR(seam->center().x(), 13, 1.5);
    const std::optional<QRectF> last = HueBox(around, layout.CellRect(2 * j, 4), ColourOf(2 * j, 4));
    ASSERT_TRUE(last);
    EXPECT_NEAR(last->right(), around.width() - 1, 2);
    // The last unit's ring comes round the seam: it turns in the seam's
    // corners at the left edge, left of the first unit's turn.
    const double top = layout.BodyRect(2 * j, 0).center().y(), inward = 13 * (1 - std::sqrt(0.5));
    EXPECT_TRUE(ThreadNear(around, 13 - inward, top + inward)) << "round " << j;
    EXPECT_TRUE(ThreadNear(around, 13 + inward, top + inward)) << "round " << j;
  }
  // Every bead in its own cell, inside the circumference.
  for (int r = 0; r < g.Height(); ++r)
    for (int c = 0; c < g.Width(); ++c) {
      if (!g.IsBead(r, c)) continue;
      const QRect cell = layout.CellRect(r, c);
      EXPECT_TRUE(around.rect().contains(cell)) << r << "," << c;
      EXPECT_TRUE(HueBox(around, cell, ColourOf(r, c))) << r << "," << c;
    }
}

TEST(RawPreview, RedrawingOneBeadMatchesAWholeNewPicture) {
  for (const bool round : {false, true}) {
    SCOPED_TRACE(round ? "round" : "flat");
    auto chart = MakeRawChart(4, 3);
    PaintRawBeads(*chart, ColourOf);
    if (round) chart->SetWorked(EWorked::Round);
    TBeadPreview preview({EBeadShape::Round, 18, Thread, Background});
    QImage picture = preview.Render(*chart, round);
    const int w = chart->BeadPatternWidth();
    // A bead lying across, a standing one, the seam's, a removed one and it again.
    for (auto [index, state, colour] : {std::tuple{2 * w + 1, BeadPainted, MakeColor(1, 2, 3)},
                                        std::tuple{3 * w + 2, BeadPainted, MakeColor(90, 90, 250)},
                                        std::tuple{w, BeadPainted, MakeColor(250, 90, 90)},
                                        std::tuple{4 * w + 3, BeadRemoved, TColor(0)},
                                        std::tuple{4 * w + 3, BeadPainted, MakeColor(20, 200, 20)}}) {
      chart->PaintBeadAt(nullptr, nullptr, index, state, colour, true);
      const QRect changed = preview.RedrawBead(picture, *chart, index, round);
      const QRectF body = MakePreviewLayout(*chart, preview.Options(), round).BodyRect(index / w, index % w);
      EXPECT_TRUE(changed.contains(body.toAlignedRect())) << index;
      EXPECT_EQ(picture, preview.Render(*chart, round)) << index;
    }
  }
}

TEST(RawPreview, ARemovedBeadLeavesTheBackground) {
  auto chart = MakeRawChart(3, 2);
  PaintRawBeads(*chart, ColourOf);
  const TColor background = MakeColor(10, 20, 30);
  TBeadPreview preview({EBeadShape::Cylinder, 20, Thread, background});
  for (const int index : {2 * 4 + 1, 3 * 4 + 1}) {  // lying across, standing
    chart->PaintBeadAt(nullptr, nullptr, index, BeadRemoved, 0, true);
    const QImage picture = preview.Render(*chart);
    const QRect body =
        MakePreviewLayout(*chart, preview.Options()).BodyRect(index / 4, index % 4).toAlignedRect().adjusted(1, 1, -2, -2);
    for (int y = body.top(); y <= body.bottom(); ++y)
      for (int x = body.left(); x <= body.right(); ++x) ASSERT_EQ(PixelColor(picture, x, y), background) << x << "," << y;
  }
}

}  // namespace
