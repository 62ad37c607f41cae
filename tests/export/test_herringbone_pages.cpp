// Herringbone on the printed chart's pages, read back from the PDF: beads
// where the geometry puts them, the pairs apart, each bead leaning towards
// its partner, a wide chart tiled with nothing cut off.
#include "ChartPdfFixture.h"
#include "ExportFixtures.h"
#include "model/DrawnCells.h"

namespace {

constexpr TColor Red = 0x0000FF, Blue = 0xFF0000, Green = 0x00C000, Magenta = 0xFF00FF, Yellow = 0x00FFFF;

class HerringbonePdf : public ChartPdfTest {};

// A bead's painted pixels in millimetres, below the header (whose map shows
// the chart's colours too).
TPaintedBead Measure(const QImage& page, TColor colour, double dpi) {
  TPaintedBead bead = MeasurePaintedBead(page, ToQColor(colour), int(34 / 25.4 * dpi));
  const double mm = 25.4 / dpi;
  bead.Centre *= mm;
  bead.TopRightOfBottom *= mm;
  return bead;
}

TEST_F(HerringbonePdf, BeadsLeanTowardsTheirPartnersAndPairsStandApart) {
  auto p = MakeChart(BPherringbone, 4, 2);
  for (int i = 0; i < 8; ++i) p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, Yellow, true);
  const TColor bottomRow[] = {Red, Blue, Green, Magenta};
  for (int c = 0; c < 4; ++c) p->PaintBeadAt(nullptr, nullptr, 4 + c, BeadPainted, bottomRow[c], true);
  const QString file = Path("hb.pdf");
  Write(*p, file, {}, "hb");
  ASSERT_EQ(Tiles.size(), 1u);
  EXPECT_EQ(Tiles[0].Columns, 4);

  constexpr double dpi = 150;
  const QImage page = PdfPage(file, 2, Path("page2"), int(dpi));
  ASSERT_FALSE(page.isNull());
  TPaintedBead beads[4];
  for (int c = 0; c < 4; ++c) {
    beads[c] = Measure(page, bottomRow[c], dpi);
    ASSERT_TRUE(beads[c].Found) << "column " << c;
  }
  const TStitchGeometry stitch = p->Geometry();
  const double cw = Cell.width(), ch = Cell.height();
  for (int c = 1; c < 4; ++c) {
    // Each bead as far from the first as the geometry's centres are: a pair's
    // beads a bead apart, the next pair a quarter bead further.
    EXPECT_NEAR(beads[c].Centre.x() - beads[0].Centre.x(), (stitch.Centre(1, c).X - stitch.Centre(1, 0).X) * cw,
                0.08 * cw)
        << "column " << c;
    EXPECT_NEAR(beads[c].Centre.y(), beads[0].Centre.y(), 0.08 * ch) << "column " << c;
  }
  EXPECT_NEAR(beads[2].Centre.x() - beads[1].Centre.x(), 1.25 * cw, 0.08 * cw);
  // A left bead's top lies right of its bottom, a right bead's left of it, by
  // about its height times the tangent of the lean (14 degrees: a quarter).
  const double lean = 0.25 * 0.88 * ch;
  for (int c = 0; c < 4; ++c) {
    const double toward = c % 2 == 0 ? beads[c].TopRightOfBottom : -beads[c].TopRightOfBottom;
    EXPECT_GT(toward, 0.6 * lean) << "column " << c;
    EXPECT_LT(toward, 1.4 * lean) << "column " << c;
  }
}

TEST_F(HerringbonePdf, AWideChartIsTiledOnceWithNothingPastThePagesEdge) {
  // 160 columns at the smallest cell need pages across; their gaps between
  // pairs take room a page must leave for them.
  constexpr int W = 160, H = 24;
  auto p = MakeColourfulChart(BPherringbone, W, H, 5);
  const TStitchGeometry stitch = p->Geometry();
  const QString file = Path("wide.pdf");
  Write(*p, file, {}, "hb");
  ASSERT_GT(Tiles.size(), 2u);
  std::vector<int> seen(std::size_t(W * H), 0);
  int columns = 0;
  for (const TTile& t : Tiles) {
    if (t.FirstRow == Tiles.front().FirstRow) columns += t.Columns;
    ForEachDrawnBead(stitch, t.FirstRow, t.FirstRow + t.Rows, t.FirstColumn, t.FirstColumn + t.Columns,
                     [&](int r, int c, TDrawnCell) { ++seen[std::size_t(r * W + c)]; });
  }
  EXPECT_EQ(columns, W);
  for (std::size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], 1) << "bead " << i;
  // Every chart page keeps its beads inside the right margin of 12 mm.
  ExpectChartPagesInsideTheMargin(file);
}

}  // namespace
