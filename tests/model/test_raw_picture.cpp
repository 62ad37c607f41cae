// A right-angle weave chart's picture and what lies under a pixel, against
// the lattice written out here from scratch: a unit is a standing bead, a
// gap, a bead lying across and a gap wide (and as tall); the standing beads
// upright at the units' sides, the beads lying across turned on their side
// along the units' tops, the units' centres and the places between units
// left in the background.
#include "ModelSupport.h"
#include "chartwindow/ChildWin_Canvas.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

constexpr TColor Background = 0x808080, Base = 0xC0C0C0;

struct TRawChart {
  int UnitsAcross, UnitsUp;
  int Width() const { return UnitsAcross + 1; }
  int Height() const { return 2 * UnitsUp + 1; }
};

// Whether the store's (row, column) holds a bead: not the last column of a
// row lying across, and not the last column at all round a tube.
bool IsRawBead(const TRawChart& chart, int row, int column, bool round) {
  return column < chart.UnitsAcross || (row % 2 == 1 && !round);
}

// A bead's rectangle, right and bottom exclusive, at a zoom and gaps.
QRect RawRect(int row, int column, float zoom, int rowGap, int columnGap, int origin = 5) {
  const int w = int(std::trunc(6.0 * zoom)), h = int(std::trunc(9.0 * zoom));
  const int unit = w + columnGap + h + rowGap;
  const int x = origin + column * unit, y = origin + row / 2 * unit;
  if (row % 2 == 1) return QRect(QPoint(x, y + w + columnGap), QSize(w, h));  // standing
  return QRect(QPoint(x + w + columnGap, y), QSize(h, w));                     // lying across
}

// A unit's open centre: the middle pixel between its four beads.
QPoint UnitCentre(int unitRow, int unitColumn, float zoom, int rowGap, int columnGap) {
  const QRect top = RawRect(2 * unitRow, unitColumn, zoom, rowGap, columnGap);
  const QRect side = RawRect(2 * unitRow + 1, unitColumn, zoom, rowGap, columnGap);
  return QPoint(top.center().x(), side.center().y());
}

std::unique_ptr<TBeadPattern> RawChart(const TRawChart& chart, float zoom, int rowGap, int columnGap) {
  return MakeChart(BPraw, chart.Width(), chart.Height(), zoom, rowGap, columnGap);
}

// Every bead painted a colour of its own (and two removed), so each shows
// where it is drawn.
std::map<int, TColor> PaintEachBead(TBeadPattern& p, bool round) {
  std::map<int, TColor> colours;
  const TRawChart chart{p.BeadPatternWidth() - 1, p.BeadPatternHeight() / 2};
  for (int r = 0; r < chart.Height(); ++r)
    for (int c = 0; c < chart.Width(); ++c) {
      if (!IsRawBead(chart, r, c, round)) continue;
      const int i = r * chart.Width() + c;
      const TColor colour = TColor(0x102030 + 0x010203 * TColor(i));
      p.PaintBeadAt(nullptr, nullptr, i, BeadPainted, colour, true);
      colours[i] = colour;
    }
  return colours;
}

QImage Expected(const TRawChart& chart, QSize size, const std::vector<StoredBead>& beads, bool round, float zoom,
                int rowGap, int columnGap) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(ToQRgb(Background));
  for (const StoredBead& b : beads) {
    if (!IsRawBead(chart, b.Row, b.Column, round) || b.State == BeadRemoved) continue;
    const QRect r = RawRect(b.Row, b.Column, zoom, rowGap, columnGap);
    const QRgb colour = ToQRgb(b.State == BeadPainted ? b.Color : Base);
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const bool corner = (x == r.left() || x == r.right()) && (y == r.top() || y == r.bottom());
        image.setPixel(x, y, corner ? ToQRgb(Background) : colour);
      }
  }
  return image;
}

// The first pixel where two pictures differ, for a readable failure.
std::optional<QPoint> FirstDifference(const QImage& a, const QImage& b) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF)) return QPoint(x, y);
  return std::nullopt;
}

struct TLayoutCase {
  float Zoom;
  int RowGap, ColumnGap;
};
const TLayoutCase Layouts[] = {{1.0f, 1, 1}, {0.5f, 1, 1}, {2.25f, 1, 1}, {1.0f, 2, 3}, {1.75f, 0, 0}};

// The stale colours of a flat chart's last column stay in the store when it
// is turned round a tube: places that are no bead whatever they hold.
void TurnRound(TBeadPattern& p) {
  const int w = p.BeadPatternWidth();
  for (int r = 1; r < p.BeadPatternHeight(); r += 2) p.PaintBeadAt(nullptr, nullptr, r * w + w - 1, BeadPainted, 0x00FF00, true);
  p.SetWorked(EWorked::Round);
}

TEST(RawPicture, RedrawDrawsEveryBeadWhereTheLatticePutsItAndNothingElse) {
  const TRawChart chart{3, 2};
  for (const bool round : {false, true})
    for (const TLayoutCase& c : Layouts) {
      SCOPED_TRACE(testing::Message() << "zoom " << c.Zoom << " gaps " << c.RowGap << "," << c.ColumnGap
                                      << (round ? " round" : " flat"));
      auto p = RawChart(chart, c.Zoom, c.RowGap, c.ColumnGap);
      if (round) TurnRound(*p);
      PaintEachBead(*p, round);
      // A removed bead of each kind leaves its place in the background.
      p->PaintBeadAt(nullptr, nullptr, 0 * chart.Width() + 1, BeadRemoved, 0, true);
      p->PaintBeadAt(nullptr, nullptr, 3 * chart.Width() + 2, BeadRemoved, 0, true);
      // And a base bead of each kind.
      p->PaintBeadAt(nullptr, nullptr, 2 * chart.Width() + 0, BeadBase, 0, true);
      p->PaintBeadAt(nullptr, nullptr, 1 * chart.Width() + 1, BeadBase, 0, true);
      const QSize size = p->PictureSize();
      TPicture picture(size.width(), size.height());
      p->RedrawAll(picture);
      const QImage expected = Expected(chart, size, p->Beads(), round, c.Zoom, c.RowGap, c.ColumnGap);
      const std::optional<QPoint> redraw = FirstDifference(picture.Image(), expected);
      EXPECT_FALSE(redraw) << "redraw differs at " << redraw->x() << "," << redraw->y();
      // Bead by bead over the background, as an edit draws, gives the same.
      TPicture byBead(size.width(), size.height());
      byBead.Fill(Background);
      p->DrawFromStruct(&byBead.Canvas());
      const std::optional<QPoint> drawn = FirstDifference(byBead.Image(), expected);
      EXPECT_FALSE(drawn) << "bead by bead differs at " << drawn->x() << "," << drawn->y();
    }
}

TEST(RawPicture, BeadsLyingAcrossAreWiderThanTallAndStandingBeadsTallerThanWide) {
  const TRawChart chart{2, 2};
  for (const float zoom : {1.0f, 2.0f}) {
    auto p = RawChart(chart, zoom, 1, 1);
    const std::map<int, TColor> colours = PaintEachBead(*p, false);
    const QSize size = p->PictureSize();
    TPicture picture(size.width(), size.height());
    p->RedrawAll(picture);
    // Where each colour was drawn, read back from the picture.
    std::map<QRgb, QRect> found;
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x) found[picture.Image().pixel(x, y) & 0xFFFFFF] |= QRect(x, y, 1, 1);
    ASSERT_EQ(colours.size(), 12u);  // 2 by 2 units hold twelve beads
    for (const auto& [index, colour] : colours) {
      const int row = index / chart.Width(), column = index % chart.Width();
      SCOPED_TRACE(testing::Message() << "zoom " << zoom << " bead " << row << "," << column);
      const QRect drawn = found[ToQRgb(colour) & 0xFFFFFF];
      EXPECT_EQ(drawn, RawRect(row, column, zoom, 1, 1));
      const PlacedBead b = p->Bead(std::size_t(index));
      EXPECT_EQ(drawn, QRect(QPoint(b.Left, b.Top), QPoint(b.Right - 1, b.Bottom - 1)));
      if (row % 2 == 0) EXPECT_GT(drawn.width(), drawn.height());
      else EXPECT_GT(drawn.height(), drawn.width());
    }
  }
}

TEST(RawPicture, PartsOfThePictureAreThePixelsOfTheWholeRedraw) {
  const TRawChart chart{7, 5};
  for (const bool round : {false, true})
    for (const TLayoutCase& c : {Layouts[0], Layouts[3]}) {
      auto p = RawChart(chart, c.Zoom, c.RowGap, c.ColumnGap);
      if (round) TurnRound(*p);
      for (int i = 0; i < int(p->Beads().size()); i += 3)
        p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, TColor(0x203040 * (i % 5 + 1)), true);
      p->PaintBeadAt(nullptr, nullptr, 4, BeadRemoved, 0, true);
      const QSize size = p->PictureSize();
      TPicture whole(size.width(), size.height());
      p->RedrawAll(whole);
      // Pieces of odd sizes, some reaching beyond the picture on every side.
      for (const QSize piece : {QSize(13, 7), QSize(40, 3), QSize(1, 1), QSize(size.width() + 30, 11)})
        for (int top = -9; top < size.height() + 9; top += piece.height() + 5)
          for (int left = -11; left < size.width() + 11; left += piece.width() + 3) {
            TPicture part(piece.width(), piece.height());
            p->DrawArea(part, left, top);
            for (int y = 0; y < piece.height(); ++y)
              for (int x = 0; x < piece.width(); ++x) {
                const QPoint at(left + x, top + y);
                const QRgb want = whole.Image().rect().contains(at) ? whole.Image().pixel(at) : ToQRgb(Background);
                ASSERT_EQ(part.Image().pixel(x, y) & 0xFFFFFF, want & 0xFFFFFF)
                    << "piece " << piece.width() << "x" << piece.height() << " at " << at.x() << "," << at.y();
              }
          }
      for (int y = 0; y < size.height(); y += 3)
        for (int x = 0; x < size.width(); x += 2)
          ASSERT_EQ(ToQRgb(p->PixelAt(x, y)) & 0xFFFFFF, whole.Image().pixel(x, y) & 0xFFFFFF) << x << "," << y;
    }
}

TEST(RawPicture, ThePictureHoldsEveryBeadWithTheOtherStylesMargins) {
  for (const TLayoutCase& c : Layouts) {
    const TRawChart chart{4, 3};
    auto p = RawChart(chart, c.Zoom, c.RowGap, c.ColumnGap);
    // The far edges of the beads at a zoom.
    auto reach = [&](float zoom) {
      QPoint far(0, 0);
      for (int r = 0; r < chart.Height(); ++r)
        for (int col = 0; col < chart.Width(); ++col)
          if (IsRawBead(chart, r, col, false)) {
            const QRect q = RawRect(r, col, zoom, c.RowGap, c.ColumnGap);
            far = QPoint(std::max(far.x(), q.right() + 1), std::max(far.y(), q.bottom() + 1));
          }
      return far;
    };
    // Beads from 5 pixels in, and 3 pixels right of the last and 5 below, as
    // a square chart has beside its last column's and row's gaps.
    const QPoint far = reach(c.Zoom);
    EXPECT_EQ(p->PictureSize(), QSize(far.x() + 3, far.y() + 5));
    // Where beads are looked for: the chart as it was laid down, at zoom 1.
    EXPECT_EQ(QPoint(p->FindAreaRight(), p->FindAreaBottom()), reach(1.0f));
    EXPECT_TRUE(TBeadPattern::LayoutFits(BPraw, chart.Width(), chart.Height(), c.Zoom, c.RowGap, c.ColumnGap));
  }
  // Units reach further than a square chart's columns: a store that fits as
  // square stitch may not as units.
  EXPECT_TRUE(TBeadPattern::LayoutFits(BPsquare, 20000, 3, 100.0f, 1, 1));
  EXPECT_FALSE(TBeadPattern::LayoutFits(BPraw, 20000, 3, 100.0f, 1, 1));
  EXPECT_TRUE(TBeadPattern::LayoutFits(BPraw, 8000, 3, 100.0f, 1, 1));
}

// A file may keep a size that is no whole number of units (an even height, a
// single column): its beads are drawn and found as they lie, and nothing else.
TEST(RawPicture, StoresOfNoWholeUnitsDrawAndAreFoundAsTheirBeadsLie) {
  const std::pair<int, int> sizes[] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {1, 7}, {3, 4}, {5, 6}};
  for (const auto& [width, height] : sizes) {
    SCOPED_TRACE(testing::Message() << width << " by " << height);
    auto p = MakeChart(BPraw, width, height, 1.0f, 1, 1);
    const TRawChart chart{width - 1, height / 2};
    for (int i = 0; i < width * height; i += 2) p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, 0x0000FF, true);
    const QSize size = p->PictureSize();
    TPicture picture(size.width(), size.height());
    p->RedrawAll(picture);
    const QImage expected = Expected(chart, size, p->Beads(), false, 1.0f, 1, 1);
    const std::optional<QPoint> differs = FirstDifference(picture.Image(), expected);
    EXPECT_FALSE(differs) << "differs at " << differs->x() << "," << differs->y();
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x) {
        TBeadHit hit;
        if (!p->FindBeadInfo(x, y, hit)) continue;
        ASSERT_TRUE(IsRawBead(chart, hit.Row, hit.Column, false)) << x << "," << y;
        ASSERT_TRUE(RawRect(hit.Row, hit.Column, 1.0f, 1, 1).adjusted(0, 0, 1, 1).contains(x, y)) << x << "," << y;
      }
    const int nearest = p->NearestBead(size.width(), size.height());
    if (nearest >= 0) {
      EXPECT_TRUE(IsRawBead(chart, nearest / width, nearest % width, false)) << nearest;
    }
  }
}

// ---------------------------------------------------------------- hit testing

TEST(RawLookup, EveryPixelFindsTheBeadDrawnThereAndNoneElsewhere) {
  const TRawChart chart{3, 2};
  for (const bool round : {false, true})
    for (const TLayoutCase& c : {TLayoutCase{1.0f, 1, 1}, TLayoutCase{2.0f, 2, 3}}) {
      SCOPED_TRACE(testing::Message() << "zoom " << c.Zoom << (round ? " round" : " flat"));
      auto p = RawChart(chart, c.Zoom, c.RowGap, c.ColumnGap);
      if (round) TurnRound(*p);
      p->PaintBeadAt(nullptr, nullptr, 2 * chart.Width() + 1, BeadRemoved, 0, true);
      const QSize size = p->PictureSize();
      for (int y = -2; y < size.height(); ++y)
        for (int x = -2; x < size.width(); ++x) {
          // The bead whose rectangle, edges included, holds the pixel.
          int want = -1;
          for (int r = 0; r < chart.Height() && want < 0; ++r)
            for (int col = 0; col < chart.Width(); ++col) {
              if (!IsRawBead(chart, r, col, round) || (r == 2 && col == 1)) continue;
              const QRect q = RawRect(r, col, c.Zoom, c.RowGap, c.ColumnGap).adjusted(0, 0, 1, 1);
              if (q.contains(x, y)) {
                want = r * chart.Width() + col;
                break;
              }
            }
          TBeadHit hit;
          const std::optional<TColor> shown = p->FindBeadInfo(x, y, hit);
          ASSERT_EQ(shown ? hit.Index : -1, want) << x << "," << y;
        }
    }
}

TEST(RawLookup, BeadCentresFindTheirBeadAndUnitCentresFindNone) {
  const TRawChart chart{4, 3};
  for (const float zoom : {1.0f, 2.25f}) {
    auto p = RawChart(chart, zoom, 1, 1);
    for (int r = 0; r < chart.Height(); ++r)
      for (int c = 0; c < chart.Width(); ++c) {
        if (!IsRawBead(chart, r, c, false)) continue;
        const QPoint at = RawRect(r, c, zoom, 1, 1).center();
        TBeadHit hit;
        ASSERT_TRUE(p->FindBeadInfo(at.x(), at.y(), hit)) << r << "," << c;
        EXPECT_EQ(hit.Index, r * chart.Width() + c);
        EXPECT_EQ(p->NearestBead(at.x(), at.y()), r * chart.Width() + c);
      }
    for (int j = 0; j < chart.UnitsUp; ++j)
      for (int i = 0; i < chart.UnitsAcross; ++i) {
        const QPoint at = UnitCentre(j, i, zoom, 1, 1);
        TBeadHit hit;
        EXPECT_FALSE(p->FindBeadInfo(at.x(), at.y(), hit)) << "unit " << j << "," << i;
        // The nearest bead is one of the unit's own four.
        const int nearest = p->NearestBead(at.x(), at.y());
        const int w = chart.Width();
        EXPECT_TRUE(nearest == 2 * j * w + i || nearest == (2 * j + 2) * w + i || nearest == (2 * j + 1) * w + i ||
                    nearest == (2 * j + 1) * w + i + 1)
            << "unit " << j << "," << i << " nearest " << nearest;
      }
  }
}

TEST(RawLookup, PlacesBetweenUnitsAreNeverFoundListedOrNearest) {
  const TRawChart chart{3, 2};
  auto p = RawChart(chart, 1.0f, 1, 1);
  TurnRound(*p);
  const int w = chart.Width();
  for (int r = 0; r < chart.Height(); ++r) {
    const int index = r * w + w - 1;
    // Where the place would lie, were it a bead.
    const QRect ghost = RawRect(r, w - 1, 1.0f, 1, 1);
    TBeadHit hit;
    EXPECT_FALSE(p->FindBeadInfo(ghost.center().x(), ghost.center().y(), hit)) << r;
    BeadRecord record;
    EXPECT_FALSE(p->GetBeadInfo(index, record)) << r;
    const int nearest = p->NearestBead(ghost.center().x(), ghost.center().y());
    ASSERT_GE(nearest, 0);
    EXPECT_TRUE(IsRawBead(chart, nearest / w, nearest % w, true)) << nearest;
  }
  // Far beyond the chart's corner: the corner's own bead.
  EXPECT_EQ(p->NearestBead(100000, 100000), (chart.Height() - 1) * w + w - 2);
}

TEST(RawPicture, DrawingAPlaceBetweenUnitsDrawsNothing) {
  const TRawChart chart{3, 2};
  auto p = RawChart(chart, 1.0f, 1, 1);
  const QSize size = p->PictureSize();
  TPicture before(size.width(), size.height()), after(size.width(), size.height());
  p->RedrawAll(before);
  // The last column of a row lying across is no bead: an edit there reaches
  // no pixel of the picture.
  TDirtyCanvas canvas(size);
  p->PaintBeadAt(&canvas, nullptr, 2 * chart.Width() + chart.Width() - 1, BeadPainted, 0x0000FF, true);
  EXPECT_TRUE(canvas.Take().isEmpty());
  p->RedrawAll(after);
  EXPECT_FALSE(FirstDifference(before.Image(), after.Image()));
  // A bead lying across is drawn turned by an edit, as the redraw draws it.
  TPicture picture(size.width(), size.height());
  p->RedrawAll(picture);
  p->PaintBeadAt(&picture.Canvas(), nullptr, 2 * chart.Width() + 1, BeadPainted, 0x0000FF, true);
  p->PaintBeadAt(&picture.Canvas(), nullptr, 4 * chart.Width() + 0, BeadRemoved, 0, true);
  p->RedrawAll(after);
  EXPECT_FALSE(FirstDifference(picture.Image(), after.Image()));
}

}  // namespace
