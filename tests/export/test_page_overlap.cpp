// Chart pages that repeat the last rows and columns of their neighbour, paler,
// so that taped pages line up.
#include "ExportFixtures.h"
#include "PdfTools.h"
#include "export/ChartPages.h"
#include "platform/SaveFile.h"

#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PageOverlap : public ::testing::Test {
protected:
  void SetUp() override { EnsureGuiApplication(); }
  std::vector<TTile> Tiles(const TBeadPattern& p, const TPrintOptions& o) {
    QPdfWriter probe(Dir.filePath("probe.pdf"));
    probe.setResolution(600);
    probe.setPageLayout(PageLayoutFor(o));
    TChartPages pages(p, "chart", o);
    pages.Layout(probe);
    Cell = pages.CellMm();
    return pages.Tiles();
  }
  QTemporaryDir Dir;
  QSizeF Cell;
};

TEST_F(PageOverlap, TilesRepeatTheirNeighboursLastBeadsAndStillCoverEachBeadOnce) {
  auto p = MakeChart(BPsquare, 150, 120);
  for (const int overlap : {0, 2, 5}) {
    SCOPED_TRACE(overlap);
    TPrintOptions o;
    o.PageOverlap = overlap;
    const std::vector<TTile> tiles = Tiles(*p, o);
    ASSERT_GT(tiles.size(), 2u);
    std::vector<int> seen(150 * 120, 0);
    int widest = 0, tallest = 0;
    for (const TTile& t : tiles) {
      EXPECT_EQ(t.OverlapColumns, std::min(overlap, t.FirstColumn));
      EXPECT_EQ(t.OverlapRows, std::min(overlap, t.FirstRow));
      widest = std::max(widest, t.Columns + t.OverlapColumns);
      tallest = std::max(tallest, t.Rows + t.OverlapRows);
      for (int r = t.FirstRow; r < t.FirstRow + t.Rows; ++r)
        for (int c = t.FirstColumn; c < t.FirstColumn + t.Columns; ++c) ++seen[std::size_t(r * 150 + c)];
    }
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }));
    // The repeated beads fit on the page beside the page's own.
    const QSizeF area = PageLayoutFor(o).paintRect(QPageLayout::Millimeter).size();
    EXPECT_LE(widest * Cell.width(), area.width());
    EXPECT_LE(tallest * Cell.height(), area.height());
  }
  // A chart on one page repeats nothing.
  auto small = MakeChart(BPsquare, 20, 20);
  const std::vector<TTile> one = Tiles(*small, TPrintOptions());
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].OverlapColumns, 0);
  EXPECT_EQ(one[0].OverlapRows, 0);
}

// How many pixels of a page's chart are near this colour; the header with
// its map of the whole chart (12 mm margin, 20 mm header) is left out.
int Near(const QImage& image, QColor c, int tolerance = 20) {
  int n = 0;
  for (int y = 36 * 60 / 25; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor p = image.pixelColor(x, y);
      if (std::abs(p.red() - c.red()) <= tolerance && std::abs(p.green() - c.green()) <= tolerance &&
          std::abs(p.blue() - c.blue()) <= tolerance)
        ++n;
    }
  return n;
}

TEST_F(PageOverlap, SecondPageShowsTheFirstPagesLastBeadsPaler) {
  const struct {
    int W, H;
    bool Across;  // the pages follow each other across, else down
  } cases[] = {{150, 20, true}, {20, 200, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Across ? "across" : "down");
    auto p = MakeChart(BPsquare, c.W, c.H);
    const std::vector<TTile> tiles = Tiles(*p, TPrintOptions());
    ASSERT_GE(tiles.size(), 2u);
    // The first page's beads red, every other bead blue.
    const TTile& first = tiles[0];
    for (int r = 0; r < c.H; ++r)
      for (int col = 0; col < c.W; ++col) {
        const bool onFirst = r >= first.FirstRow && r < first.FirstRow + first.Rows && col >= first.FirstColumn &&
                             col < first.FirstColumn + first.Columns;
        p->PaintBeadAt(nullptr, nullptr, r * c.W + col, BeadPainted, onFirst ? 0x0000FF : 0xFF0000, true);
      }
    for (const int overlap : {2, 0}) {
      TPrintOptions o;
      o.PageOverlap = overlap;
      const QString file = Dir.filePath("overlap.pdf");
      ASSERT_TRUE(SaveWith(file, [&](QIODevice& out, QString& why) {
                    return WriteChartPdf(out, *p, "chart", o, why);
                  }).Ok);
      const QImage second = PdfPage(file, 3, Dir.filePath("second"), 60);
      ASSERT_FALSE(second.isNull());
      const int pale = Near(second, QColor(255, 170, 170)), red = Near(second, QColor(255, 0, 0), 40);
      // Pages 2 and 3 are the first two chart pages; the second shows red only paler, and only with overlap.
      EXPECT_EQ(pale > 200, overlap > 0) << "overlap " << overlap << ": " << pale << " pale pixels";
      if (overlap == 0) {
        EXPECT_EQ(pale, 0);
      }
      EXPECT_EQ(red, 0) << "overlap " << overlap;
      const QImage firstPage = PdfPage(file, 2, Dir.filePath("first"), 60);
      EXPECT_GT(Near(firstPage, QColor(255, 0, 0), 40), 200);
      // Its own red beads are not drawn paler (only their antialiased edges come near).
      EXPECT_LT(Near(firstPage, QColor(255, 170, 170), 8) * 4, Near(firstPage, QColor(255, 0, 0), 40));
    }
  }
}

}  // namespace
