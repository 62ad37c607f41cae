// A bead crochet rope on the printed chart's pages: drawn unrolled, its turns
// numbered from the bottom, tiled like any chart, read back from the PDF.
#include "ChartPdfFixture.h"
#include "ExportFixtures.h"
#include "model/DrawnCells.h"

namespace {

constexpr TColor Red = 0x0000FF, Blue = 0xFF0000, Green = 0x00C000, Yellow = 0x00FFFF;

// The rope's bead crocheted at place k (0 the first).
int RopeBead(const TBeadPattern& p, std::int64_t k) { return p.Geometry().RopeIndex(k); }

class RopePdf : public ChartPdfTest {};

// The centre, in millimetres from the page's corner, of the pixels near a
// colour below the page's header (whose map shows the chart's colours too).
QPointF CentreOf(const QImage& page, TColor colour, double dpi) {
  const std::vector<QPoint> near = PixelsNear(page, ToQColor(colour), int(34 / 25.4 * dpi));
  if (near.empty()) return {-1, -1};
  double sx = 0, sy = 0;
  for (const QPoint& at : near) {
    sx += at.x();
    sy += at.y();
  }
  return {sx / double(near.size()) / dpi * 25.4, sy / double(near.size()) / dpi * 25.4};
}

TEST_F(RopePdf, BeadsLieUnrolledWhereTheGeometryPutsThem) {
  // Five around: drawn rows of 6 and 5 beads, the second half a bead over.
  constexpr int N = 5;
  auto p = MakeChart(BPcrochet, N, 4);
  for (int i = 0; i < N * 4; ++i) p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, Yellow, true);
  p->PaintBeadAt(nullptr, nullptr, RopeBead(*p, 0), BeadPainted, Red, true);        // the first crocheted
  p->PaintBeadAt(nullptr, nullptr, RopeBead(*p, N), BeadPainted, Green, true);      // last of the first turn
  p->PaintBeadAt(nullptr, nullptr, RopeBead(*p, N + 1), BeadPainted, Blue, true);   // first of the next
  const QString file = Path("rope.pdf");
  Write(*p, file, {}, "rope");
  ASSERT_EQ(Tiles.size(), 1u);
  EXPECT_EQ(Tiles[0].Columns, N + 1);
  EXPECT_EQ(Tiles[0].Rows, 4);

  constexpr double dpi = 100;
  const QImage page = PdfPage(file, 2, Path("page2"), int(dpi));
  ASSERT_FALSE(page.isNull());
  const QPointF red = CentreOf(page, Red, dpi), green = CentreOf(page, Green, dpi),
                blue = CentreOf(page, Blue, dpi), yellow = CentreOf(page, Yellow, dpi);
  ASSERT_GE(red.x(), 0);
  ASSERT_GE(green.x(), 0);
  ASSERT_GE(blue.x(), 0);
  const double cw = Cell.width(), ch = Cell.height(), slack = 0.25;
  // The first turn's last bead N beads to the right of its first, on its row.
  EXPECT_NEAR(green.x() - red.x(), N * cw, slack * cw);
  EXPECT_NEAR(green.y() - red.y(), 0, slack * ch);
  // The next turn begins a row up, half a bead over.
  EXPECT_NEAR(blue.x() - red.x(), 0.5 * cw, slack * cw);
  EXPECT_NEAR(blue.y() - red.y(), -ch, slack * ch);
  // The first bead crocheted is at the bottom left: the rest lie above it.
  EXPECT_LT(yellow.y(), red.y() - ch);

  // Turns numbered from the bottom, places along them 1 to N + 1.
  const QString text = PdfText(file, 2, 2);
  EXPECT_TRUE(text.contains("Turns 1 to 4, columns 1 to 6")) << text.toStdString();
  // The cover and the word chart name the rope and its stringing.
  const QString cover = PdfText(file, 1, 1);
  EXPECT_TRUE(cover.contains("bead crochet rope, 5 around, no repeat")) << cover.toStdString();
  EXPECT_TRUE(cover.contains("mm around,")) << cover.toStdString();
  const QString words = PdfText(file, 3, Pages);
  EXPECT_TRUE(words.contains("String 1")) << words.toStdString();
  EXPECT_TRUE(words.contains("String 4")) << words.toStdString();
}

TEST_F(RopePdf, ARopeWiderThanAPageIsTiledBeadByBeadOnce) {
  // 120 around does not fit across a page: its drawn grid is cut like any chart's.
  auto p = MakeColourfulChart(BPcrochet, 120, 30, 6);
  const TStitchGeometry stitch = p->Geometry();
  Write(*p, Path("wide.pdf"), {}, "rope");
  EXPECT_EQ(PdfPages(Path("wide.pdf")), Pages);
  ASSERT_GT(Tiles.size(), 1u);
  std::vector<int> seen(std::size_t(120 * 30), 0);
  int columns = 0;
  for (const TTile& t : Tiles) {
    if (t.FirstRow == Tiles.front().FirstRow) columns += t.Columns;
    ForEachDrawnBead(stitch, t.FirstRow, t.FirstRow + t.Rows, t.FirstColumn, t.FirstColumn + t.Columns,
                     [&](int r, int c, TDrawnCell) { ++seen[std::size_t(r * 120 + c)]; });
  }
  EXPECT_EQ(columns, stitch.DrawnColumns());
  for (std::size_t i = 0; i < seen.size(); ++i) ASSERT_EQ(seen[i], 1) << "bead " << i;
  // The last page across names the rope's last place along a turn.
  const TTile& last = Tiles.back();
  EXPECT_EQ(last.FirstColumn + last.Columns, 121);
}

}  // namespace
