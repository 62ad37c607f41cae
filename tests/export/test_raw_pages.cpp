// Right-angle weave on the printed chart's pages, read back from the PDF: the
// chart drawn in units (beads lying across on their side, standing beads
// upright, the units' middles open, no bead where the lattice has none), cut
// on the units' boundaries and numbered in units.
#include "ChartPdfFixture.h"
#include "ExportFixtures.h"
#include "model/DrawnCells.h"
#include "model/RawPaintedChart.h"

#include <map>
#include <set>
#include <tuple>

namespace {

constexpr TColor Red = 0x0000FF, Blue = 0xFF0000, Green = 0x00C000, Magenta = 0xFF00FF, Yellow = 0x00FFFF;

// ---- the grid of units the pages cut

struct TUnitPart {
  const char* Name;
  int UnitsAcross, UnitsUp;
  bool Round;
  int FirstRow, EndRow, FirstColumn, EndColumn;
  // Every bead of the part, worked out by hand: row, column and the unit it is drawn in.
  std::vector<std::tuple<int, int, int, int>> Beads;
};

const TUnitPart UnitParts[] = {
    // One unit: its four beads, all in it.
    {"one_unit", 1, 1, false, 0, 1, 0, 1, {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}}},
    // The lower right two units of 3 by 2: the bead between them once, in
    // the right one; the top beads (shared with the units above) in them.
    {"lower_right", 3, 2, false, 1, 2, 1, 3,
     {{2, 1, 1, 1}, {2, 2, 1, 2}, {3, 1, 1, 1}, {3, 2, 1, 2}, {3, 3, 1, 2}, {4, 1, 1, 1}, {4, 2, 1, 2}}},
    // In the round the last unit's right side is the first unit's left: its
    // place in the last column is no bead.
    {"round_last_column", 3, 2, true, 0, 2, 2, 3,
     {{0, 2, 0, 2}, {1, 2, 0, 2}, {2, 2, 1, 2}, {3, 2, 1, 2}, {4, 2, 1, 2}}},
};

class UnitGrid : public ::testing::TestWithParam<TUnitPart> {};

TEST_P(UnitGrid, APartHoldsTheBeadsOfItsUnitsEachOnce) {
  const TUnitPart& t = GetParam();
  const TStitchGeometry g(BPraw, TStitchGeometry::RawColumns(t.UnitsAcross), TStitchGeometry::RawRows(t.UnitsUp),
                          t.Round ? EWorked::Round : EWorked::Flat);
  EXPECT_EQ(DrawnGridColumns(g), t.UnitsAcross);
  EXPECT_EQ(DrawnGridRows(g), t.UnitsUp);
  std::vector<std::tuple<int, int, int, int>> seen;
  ForEachDrawnBead(g, t.FirstRow, t.EndRow, t.FirstColumn, t.EndColumn,
                   [&](int r, int c, TDrawnCell at) { seen.emplace_back(r, c, at.Row, at.Column); });
  EXPECT_EQ(seen, t.Beads);
}

INSTANTIATE_TEST_SUITE_P(Parts, UnitGrid, ::testing::ValuesIn(UnitParts),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(UnitGrid, TheWholeGridHoldsEveryBeadOnceAndNothingElse) {
  for (const bool round : {false, true}) {
    const TStitchGeometry g(BPraw, 6, 9, round ? EWorked::Round : EWorked::Flat);
    std::map<int, int> seen;
    ForEachDrawnBead(g, 0, DrawnGridRows(g), 0, DrawnGridColumns(g), [&](int r, int c, TDrawnCell) {
      EXPECT_TRUE(g.IsBead(r, c)) << r << "," << c;
      ++seen[r * 6 + c];
    });
    // 5 by 4 units: 5 x 5 lying across and 6 x 4 standing flat, 5 x 4 round.
    EXPECT_EQ(seen.size(), round ? 45u : 49u);
    EXPECT_EQ(std::int64_t(seen.size()), g.BeadCount());
    for (const auto& [bead, n] : seen) EXPECT_EQ(n, 1) << "bead " << bead;
  }
}

TEST(UnitGrid, BoldLinesEveryTenUnitsFallInTheCornersBetweenBeads) {
  // 25 by 12 units, beads 2 by 3 pixels: a unit 5 pixels each way.
  const TStitchGeometry g(BPraw, 26, 25);
  const TPixelLayout L{0, 0, 2, 3, 2, 3};
  std::set<std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t>> marks;
  ForEachRawTensMark(g, L, 0, 12, 0, 25, [&](std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    marks.emplace(x1, y1, x2, y2);
  });
  // After the 10th and 20th unit from the left, through the 13 corners down
  // each; above the 10th row of units from the bottom (the 2nd from the top),
  // through the 26 corners along it.
  std::set<std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t>> expected;
  for (const int x : {51, 101})
    for (int j = 0; j <= 12; ++j) expected.emplace(x, 5 * j, x, 5 * j + 2);
  for (int k = 0; k <= 25; ++k) expected.emplace(5 * k, 11, 5 * k + 2, 11);
  EXPECT_EQ(marks, expected);
  // No piece crosses a bead.
  for (const auto& [x1, y1, x2, y2] : marks)
    for (int r = 0; r < g.Height(); ++r)
      for (int c = 0; c < g.Width(); ++c) {
        if (!g.IsBead(r, c)) continue;
        const TPixelRect b = g.Rect(L, r, c);
        const bool crosses = std::max(x1, b.Left) < std::min(std::max(x2, x1 + 1), b.Right) &&
                             std::max(y1, b.Top) < std::min(std::max(y2, y1 + 1), b.Bottom);
        EXPECT_FALSE(crosses) << x1 << "," << y1 << " crosses bead " << r << "," << c;
      }
  // A part of the grid marks only its own units' lines: the rows of units
  // 5 to 11 from the top hold no tenth from the bottom, the columns from 12
  // on only the line after the 20th.
  int inPart = 0;
  ForEachRawTensMark(g, L, 5, 12, 12, 25, [&](std::int64_t x1, std::int64_t, std::int64_t x2, std::int64_t) {
    EXPECT_EQ(x1, 101);
    EXPECT_EQ(x2, 101);
    ++inPart;
  });
  EXPECT_EQ(inPart, 8);
}

// ---- the PDF

class RawPdf : public ChartPdfTest {};

// The box around the pixels near a colour below the page's header (whose
// map shows the chart's colours too), in millimetres.
QRectF BoxOf(const QImage& page, TColor colour, double dpi) {
  const std::vector<QPoint> near = PixelsNear(page, ToQColor(colour), int(34 / 25.4 * dpi));
  if (near.empty()) return {};
  int left = near.front().x(), right = left, top = near.front().y(), bottom = top;
  for (const QPoint& at : near) {
    left = std::min(left, at.x()), right = std::max(right, at.x());
    top = std::min(top, at.y()), bottom = std::max(bottom, at.y());
  }
  const double mm = 25.4 / dpi;
  return QRectF(left * mm, top * mm, (right + 1 - left) * mm, (bottom + 1 - top) * mm);
}

TEST_F(RawPdf, BeadsLieAcrossAndStandRoundOpenUnitsWhereTheLatticePutsThem) {
  // 3 by 2 units: two beads lying across and two standing picked out.
  auto p = MakeRawChart(3, 2);
  PaintRawBeads(*p, [](int, int) { return Yellow; });
  const struct {
    int Row, Column;
    TColor Colour;
  } picked[] = {{2, 1, Red}, {3, 2, Blue}, {0, 0, Green}, {1, 0, Magenta}};
  for (const auto& b : picked) p->PaintBeadAt(nullptr, nullptr, b.Row * 4 + b.Column, BeadPainted, b.Colour, true);
  const QString file = Path("raw.pdf");
  Write(*p, file, {}, "raw");
  ASSERT_EQ(Tiles.size(), 1u);
  EXPECT_EQ(Tiles[0].Columns, 3);
  EXPECT_EQ(Tiles[0].Rows, 2);
  // A unit is a bead's width and its length each way.
  EXPECT_NEAR(Cell.width(), Bead.width() + Bead.height(), 1e-6);
  EXPECT_NEAR(Cell.height(), Cell.width(), 1e-6);
  EXPECT_LT(Bead.width(), Bead.height());

  constexpr double dpi = 150;
  const QImage page = PdfPage(file, 2, Path("page2"), int(dpi));
  ASSERT_FALSE(page.isNull());
  const TStitchGeometry g = p->Geometry();
  const QRectF red = BoxOf(page, Red, dpi);
  ASSERT_FALSE(red.isEmpty());
  const double unit = Cell.width(), slack = 0.08 * unit;
  for (const auto& b : picked) {
    const QRectF box = BoxOf(page, b.Colour, dpi);
    ASSERT_FALSE(box.isEmpty()) << b.Row << "," << b.Column;
    // Lying across: wider than tall, the bead's length along; standing: upright.
    const bool across = b.Row % 2 == 0;
    const double along = across ? box.width() : box.height(), side = across ? box.height() : box.width();
    EXPECT_GT(along, 1.12 * side) << b.Row << "," << b.Column;
    EXPECT_NEAR(along, Bead.height(), 0.2 * Bead.height()) << b.Row << "," << b.Column;
    // As far from the red bead as the lattice's centres are.
    const TStitchPoint c = g.Centre(b.Row, b.Column), r = g.Centre(2, 1);
    EXPECT_NEAR(box.center().x() - red.center().x(), (c.X - r.X) * unit, slack) << b.Row << "," << b.Column;
    EXPECT_NEAR(box.center().y() - red.center().y(), (c.Y - r.Y) * unit, slack) << b.Row << "," << b.Column;
  }
  // The middles of the units (half a unit above and below the red bead, which
  // is their shared side) are open paper.
  for (const double dy : {-0.5, 0.5}) {
    const QPointF middle = red.center() + QPointF(0, dy * unit);
    const QColor seen = page.pixelColor(int(middle.x() / 25.4 * dpi), int(middle.y() / 25.4 * dpi));
    EXPECT_GT(seen.lightness(), 245) << "unit middle " << dy;
  }
  // Rows and columns of units.
  const QString text = PdfText(file, 2, 2);
  EXPECT_TRUE(text.contains("Rows of units 1 to 2, columns 1 to 3")) << text.toStdString();
}

TEST_F(RawPdf, TheCoverGivesTheUnitsTheBeadsAndTheSizeOfTheWovenPiece) {
  auto p = MakeRawChart(12, 8);
  PaintRawBeads(*p, [](int r, int c) { return (r + c) % 3 ? Yellow : Blue; });
  const QString file = Path("cover.pdf");
  Write(*p, file, {}, "raw");
  EXPECT_EQ(PdfPages(file), Pages);
  const QString cover = PdfText(file, 1, 1);
  EXPECT_TRUE(cover.contains("12 by 8 units")) << cover.toStdString();
  EXPECT_FALSE(cover.contains("13 x 17")) << cover.toStdString();
  EXPECT_TRUE(cover.contains(CountText(MakeLegend(*p).Beads, "bead", "beads"))) << cover.toStdString();
  EXPECT_TRUE(cover.contains("Right-angle weave, beads of 1.3 x 1.6 mm")) << cover.toStdString();
  // 12 units of a bead's width and length (1.3 and 1.6 mm) across and the
  // last standing beads: 36.1 mm; 8 units and the last row lying across: 24.5.
  const QSizeF mm = FinishedSizeMmF(*p, {});
  EXPECT_NEAR(mm.width(), 12 * 2.9 + 1.3, 1e-9);
  EXPECT_NEAR(mm.height(), 8 * 2.9 + 1.3, 1e-9);
  const QSize whole = FinishedSizeMm(*p, {});
  EXPECT_TRUE(cover.contains(QStringLiteral("%1 x %2 mm").arg(whole.width()).arg(whole.height())))
      << cover.toStdString();
  EXPECT_TRUE(PdfText(file, 2, 2).contains("Rows of units 1 to 8, columns 1 to 12"));
}

TEST_F(RawPdf, AChartWiderThanAPageIsCutOnUnitBoundariesWithNothingPastTheMargin) {
  constexpr int U = 70, V = 44;
  auto p = MakeRawChart(U, V);
  PaintRawBeads(*p, [](int r, int c) { return SetColor((r / 3 + c / 4) % 6); });
  const QString file = Path("wide.pdf");
  Write(*p, file, {}, "raw");
  EXPECT_EQ(PdfPages(file), Pages);
  ASSERT_GT(Tiles.size(), 2u);
  // Every unit on one page (its neighbours' repeated ones aside), the pages
  // across adding up to the units across and down to the units up.
  std::vector<int> units(std::size_t(U * V), 0);
  for (const TTile& t : Tiles)
    for (int j = t.FirstRow; j < t.FirstRow + t.Rows; ++j)
      for (int i = t.FirstColumn; i < t.FirstColumn + t.Columns; ++i) ++units[std::size_t(j * U + i)];
  for (std::size_t i = 0; i < units.size(); ++i) ASSERT_EQ(units[i], 1) << "unit " << i;
  // Every bead on a page: those between pages' units on both.
  const TStitchGeometry g = p->Geometry();
  std::vector<int> beads(std::size_t(g.Width() * g.Height()), 0);
  for (const TTile& t : Tiles)
    ForEachDrawnBead(g, t.FirstRow, t.FirstRow + t.Rows, t.FirstColumn, t.FirstColumn + t.Columns,
                     [&](int r, int c, TDrawnCell) { ++beads[std::size_t(r * g.Width() + c)]; });
  for (int r = 0; r < g.Height(); ++r)
    for (int c = 0; c < g.Width(); ++c) {
      const int n = beads[std::size_t(r * g.Width() + c)];
      if (!g.IsBead(r, c)) EXPECT_EQ(n, 0) << r << "," << c;
      else EXPECT_TRUE(n == 1 || n == 2) << r << "," << c << ": " << n;
    }
  // Each page's beads end inside the right margin of 12 mm, near it on a full page.
  ExpectChartPagesInsideTheMargin(file);
  // The header names each page's rows and columns in units.
  const TTile& first = Tiles.front();
  const QString text = PdfText(file, 2, 2);
  EXPECT_TRUE(text.contains(QStringLiteral("Rows of units %1 to %2, columns 1 to %3")
                                .arg(V - first.FirstRow - first.Rows + 1)
                                .arg(V - first.FirstRow)
                                .arg(first.Columns)))
      << text.toStdString();
}

TEST_F(RawPdf, ATubesLastColumnHoldsNoBeadOnAnyPage) {
  auto p = MakeRawChart(4, 3);
  PaintRawBeads(*p, [](int, int) { return Yellow; });
  WorkRoundLeavingColour(*p, Red);
  ASSERT_TRUE(p->Geometry().Round());
  const QString file = Path("round.pdf");
  Write(*p, file, {}, "raw");
  constexpr double dpi = 100;
  for (int page = 1; page <= 2; ++page) {
    const QImage image = PdfPage(file, page, Path(QString("page%1").arg(page)), int(dpi));
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(PixelsNear(image, ToQColor(Red)).empty()) << "page " << page;
    EXPECT_FALSE(PixelsNear(image, ToQColor(Yellow)).empty()) << "page " << page;
  }
}

}  // namespace
