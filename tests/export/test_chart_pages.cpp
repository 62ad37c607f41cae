/*
 * Tests the chart PDF export: how beads are split into page strips, the finished size in
 * millimetres, and whole PDFs read back with poppler's tools. The ChartPdf fixture first lays the
 * chart out on a probe writer at 600 dpi to capture its tiles and page count. It then writes the
 * real file through SaveWith, so each test can compare that layout with what pdfinfo, pdftotext
 * and pdftoppm read from the file. Every file goes into the fixture's own temporary directory, and
 * SetUp makes sure a GUI application exists before any painting.
 */
#include "ExportFixtures.h"
#include "PdfTools.h"
#include "export/ChartPages.h"
#include "platform/SaveFile.h"

#include <QBuffer>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

namespace {

class ChartPdf : public ::testing::Test {
protected:
  void SetUp() override { EnsureGuiApplication(); }
  QTemporaryDir Dir;
  QString Path(const QString& name) const { return Dir.filePath(name); }

  // Writes the chart's PDF through the save helper; the number of pages laid out.
  int Write(const TBeadPattern& p, const QString& file, const TPrintOptions& o = {}) {
    // The probe file is only laid out for its tiles and page count and is never read back.
    QPdfWriter probe(Path("probe.pdf"));
    probe.setResolution(600);
    probe.setPageLayout(PageLayoutFor(o));
    TChartPages pages(p, "chart", o);
    pages.Layout(probe);
    LastTiles = pages.Tiles();
    const TSaveResult saved = SaveWith(file, [&](QIODevice& out, QString& why) {
      return WriteChartPdf(out, p, "chart", o, why);
    });
    // EXPECT_TRUE rather than ASSERT_TRUE, because gtest's ASSERT macros return from the function
    // and so cannot be used in a function that returns int.
    EXPECT_TRUE(saved.Ok) << saved.Message.toStdString();
    return pages.PageCount();
  }
  std::vector<TTile> LastTiles;
};

// SplitStrips returns (start, length) pairs that cover 0 to Count-1 in order. Each case fixes the
// page count at the fewest possible, for example 60 over 50 needs 2. Lengths are whole tens where
// those fit within Capacity, and any remainder joins the last strip. A count of zero gives no
// strips.
TEST(ChartPageSplits, BeadsSpreadEvenlyOverTheFewestPages) {
  using Strips = std::vector<std::pair<int, int>>;
  const struct {
    int Count, Capacity;
    Strips Expected;
  } cases[] = {
      {45, 55, {{0, 45}}},
      {60, 50, {{0, 30}, {30, 30}}},              // not 50 and a sliver of 10
      {100, 55, {{0, 50}, {50, 50}}},
      {85, 55, {{0, 40}, {40, 45}}},              // the most even split in whole tens
      {105, 55, {{0, 50}, {50, 55}}},             // five over join the last strip
      {57, 56, {{0, 30}, {30, 27}}},
      {61, 30, {{0, 20}, {20, 20}, {40, 21}}},    // not 30 + 30 and a sliver of 1
      {90, 19, {{0, 18}, {18, 18}, {36, 18}, {54, 18}, {72, 18}}},  // no tens fit five pages
      {64, 33, {{0, 32}, {32, 32}}},              // 30 + 34 would not fit
      {600, 61, {{0, 60}, {60, 60}, {120, 60}, {180, 60}, {240, 60}, {300, 60}, {360, 60},
                 {420, 60}, {480, 60}, {540, 60}}},
      {9, 3, {{0, 3}, {3, 3}, {6, 3}}},
      {0, 10, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitStrips(c.Count, c.Capacity), c.Expected) << c.Count << "/" << c.Capacity;
}

// Square and loom take columns times bead width by rows times bead height. Brick turns the bead
// and adds half a bead across, and peyote adds half a bead down. For example, peyote 10 x 10 with
// a 1.3 x 1.6 bead gives 13 by 16.8, expected as 17.
TEST(ChartPageSizes, FinishedSizeFollowsTheBeadAndTheStagger) {
  const struct {
    EPattern Style;
    int W, H;
    double BeadW, BeadH;
    QSize Expected;
  } cases[] = {
      {BPsquare, 10, 10, 1.3, 1.6, {13, 16}},
      {BPloom, 10, 10, 1.3, 1.6, {13, 16}},
      {BPbrick, 10, 10, 1.3, 1.6, {17, 13}},       // 10 x 1.6 + 0.8 wide, 10 x 1.3 tall
      {BPpeyote, 10, 10, 1.3, 1.6, {13, 17}},      // 10 x 1.3 wide, 10 x 1.6 + 0.8 tall
      {BP2DropPeyote, 20, 5, 1.3, 1.6, {26, 9}},   // 5 x 1.6 + 0.8 = 8.8
      {BPsquare, 5, 4, 2, 3, {10, 12}},
      {BPbrick, 5, 4, 2, 3, {17, 8}},              // turned: 3 wide, 2 tall; 15 + 1.5 rounds up
      {BPcrochet, 12, 10, 1.3, 1.6, {20, 13}},     // a rope: 12.5 x 1.6 around, 10 turns of 1.3 long
  };
  // Each case starts from a plain chart with default options except the bead size.
  for (const auto& c : cases) {
    auto p = MakeChart(c.Style, c.W, c.H);
    TPrintOptions o;
    o.BeadWidthMm = c.BeadW;
    o.BeadHeightMm = c.BeadH;
    EXPECT_EQ(FinishedSizeMm(*p, o), c.Expected) << int(c.Style);
  }
}

// Every bead lies on exactly one chart page, and no page shows a strip of
// fewer than ten beads unless the chart itself is that small.
void ExpectTilesCover(const std::vector<TTile>& tiles, int w, int h) {
  // seen counts how many tiles cover each bead index r * w + c, so gaps and overlaps both show up
  // as a count other than 1.
  std::vector<int> seen(std::size_t(w * h), 0);
  for (const TTile& t : tiles) {
    // The ten-bead minimum applies only along a side that has at least ten beads; a 5-column chart
    // can only have narrower tiles.
    if (w >= 10) {
      EXPECT_GE(t.Columns, 10);
    }
    if (h >= 10) {
      EXPECT_GE(t.Rows, 10);
    }
    for (int r = t.FirstRow; r < t.FirstRow + t.Rows; ++r)
      for (int c = t.FirstColumn; c < t.FirstColumn + t.Columns; ++c) ++seen[std::size_t(r * w + c)];
  }
  // ASSERT stops at the first bead that is not covered exactly once, so a broken layout reports
  // one bead rather than hundreds.
  for (int i = 0; i < w * h; ++i) ASSERT_EQ(seen[std::size_t(i)], 1) << "bead " << i;
}

TEST_F(ChartPdf, PageCountAndTilingForSmallAndLargeCharts) {
  const struct {
    EPattern Style;
    int W, H;
    bool Letter, Landscape, TrueScale;
    bool OnePage;
  } cases[] = {
      {BPsquare, 20, 20, false, false, false, true},
      {BPpeyote, 12, 30, true, false, false, true},
      {BPsquare, 150, 120, false, false, false, false},
      {BPbrick, 95, 205, true, true, false, false},
      {BP2DropPeyote, 200, 59, false, true, false, false},
      {BPsquare, 150, 120, false, false, true, false},
      {BPsquare, 70, 20, false, false, false, false},  // not 50 columns and 20
  };
  for (const auto& c : cases) {
    auto p = MakeColourfulChart(c.Style, c.W, c.H, 12);
    TPrintOptions o;
    o.Letter = c.Letter;
    o.Landscape = c.Landscape;
    o.TrueScale = c.TrueScale;
    const QString file = Path("tiles.pdf");
    // Each case overwrites the same tiles.pdf, and LastTiles is replaced with the new layout.
    const int pages = Write(*p, file, o);
    EXPECT_EQ(PdfPages(file), pages) << c.W << "x" << c.H;
    EXPECT_EQ(LastTiles.size() == 1, c.OnePage) << c.W << "x" << c.H;
    ExpectTilesCover(LastTiles, c.W, c.H);
    // The pages across share the columns evenly: whole tens apart at most.
    std::set<int> widths;
    for (const TTile& t : LastTiles) widths.insert(t.Columns);
    // The widest and narrowest page widths may differ by at most 10 columns.
    EXPECT_LE(*widths.rbegin() - *widths.begin(), 10) << c.W << "x" << c.H;
    const QString size = PdfPageSize(file);
    EXPECT_TRUE(size.contains(c.Letter ? "letter" : "A4")) << size.toStdString();
    // pdfinfo's line "595.276 x 841.89 pts (A4)" splits on spaces into width, "x", height and
    // more, so wh[0] is the width and wh[2] the height, and a wider-than-tall page means
    // landscape.
    const QStringList wh = size.split(' ');
    ASSERT_GE(wh.size(), 3);
    EXPECT_EQ(wh[0].toDouble() > wh[2].toDouble(), c.Landscape) << size.toStdString();
    // Page 2 is the first chart page and names its part of the chart.
    const TTile& t = LastTiles.front();
    const QString page2 = PdfText(file, 2, 2);
    // Column numbers in the page text count from 1: a first tile with FirstColumn 0 and 50 columns
    // reads "columns 1 to 50".
    EXPECT_TRUE(page2.contains(QStringLiteral("columns %1 to %2").arg(t.FirstColumn + 1).arg(t.FirstColumn + t.Columns)))
        << page2.left(300).toStdString();
    EXPECT_EQ(page2.contains("5 cm"), c.TrueScale);
  }
}

// One removed bead leaves 99 of the 100. The one painted bead and the 98 base beads make the two
// colours.
TEST_F(ChartPdf, CoverNamesSizesAndTotals) {
  auto p = MakeChart(BPbrick, 10, 10);
  p->PaintBeadAt(nullptr, nullptr, 0, BeadRemoved, 0, true);
  p->PaintBeadAt(nullptr, nullptr, 1, BeadPainted, 0x0000FF, true);
  const QString file = Path("cover.pdf");
  TPrintOptions o;
  o.BeadWidthMm = 2;
  // The expected 32 x 20 mm follows from 10 x 3 + 1.5 = 31.5, given as 32, by 10 x 2 = 20.
  o.BeadHeightMm = 3;  // brick turns it: 3 wide, 2 tall; 30 + 1.5 by 20
  Write(*p, file, o);
  const QString cover = PdfText(file, 1, 1);
  for (const char* line : {"chart", "10 x 10 beads", "32 x 20 mm", "99 beads", "2 colours"})
    EXPECT_TRUE(cover.contains(line)) << line << "\n" << cover.toStdString();
}

TEST_F(ChartPdf, CoverGivesLoomWarpsAndHowATubeIsWorked) {
  auto loom = MakeChart(BPloom, 12, 6);
  Write(*loom, Path("loom.pdf"), TPrintOptions());
  const QString loomCover = PdfText(Path("loom.pdf"), 1, 1);
  // A 12-column loom chart needs one more warp thread than it has columns.
  EXPECT_TRUE(loomCover.contains("13 warp threads")) << loomCover.toStdString();
  EXPECT_FALSE(loomCover.contains("Worked"));
  auto tube = MakeChart(BPpeyote, 12, 6);
  tube->SetWorked(EWorked::Round);
  Write(*tube, Path("tube.pdf"), TPrintOptions());
  const QString tubeCover = PdfText(Path("tube.pdf"), 1, 1);
  EXPECT_TRUE(tubeCover.contains("Worked in the round, 12 rounds with step-up")) << tubeCover.toStdString();
  EXPECT_FALSE(tubeCover.contains("warp"));
}

TEST_F(ChartPdf, NamesReadBackAsTheyWereWritten) {
  // "fl", "fi" and "ffi" must not become ligatures: the text is copied and searched.
  auto p = MakeChart(BPsquare, 12, 12);
  TColorList& palette = p->ColorList();
  palette.push_back(MakeColorEntry("Gold filled", QLatin1Char('g'), 0x00C0FF));
  p->PaintBeadAt(nullptr, nullptr, 0, BeadPainted, 0x00C0FF, true);
  const QString name = QStringLiteral("flat fish office");
  const QString file = Path("names.pdf");
  const TSaveResult saved = SaveWith(file, [&](QIODevice& out, QString& why) {
    return WriteChartPdf(out, *p, name, TPrintOptions(), why);
  });
  ASSERT_TRUE(saved.Ok) << saved.Message.toStdString();
  const int pages = PdfPages(file);
  // The cover, at least one chart page and the legend pages must all exist, and the chart's name
  // is then looked for on every page.
  ASSERT_GE(pages, 4);
  for (int page = 1; page <= pages; ++page) {
    const QString text = PdfText(file, page, page);
    EXPECT_TRUE(text.contains(name)) << "page " << page << "\n" << text.left(400).toStdString();
  }
  // Page 3 is the first legend page, where the palette name of the painted colour must read back
  // unchanged.
  EXPECT_TRUE(PdfText(file, 3, 3).contains("Gold filled"));
}

TEST_F(ChartPdf, LegendPagesListEveryColourWithTotals) {
  auto p = MakeChart(BPsquare, 30, 20);
  // Red and Blue carry names and print identifiers in the default palette.
  for (int i = 0; i < 50; ++i) p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, 0x0000FF, true);
  for (int i = 50; i < 53; ++i) p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, 0xFF0000, true);
  p->PaintBeadAt(nullptr, nullptr, 60, BeadPainted, 0x123456, true);
  for (int i = 70; i < 80; ++i) p->PaintBeadAt(nullptr, nullptr, i, BeadRemoved, 0, true);
  const QString file = Path("legend.pdf");
  const int pages = Write(*p, file);
  const QString legend = PdfText(file, 3, pages);
  const TLegend expected = MakeLegend(*p);
  ASSERT_EQ(expected.Entries.size(), 4u);
  for (const TLegendEntry& e : expected.Entries) {
    // The pattern requires key, hex colour, name, then the count with optional space between, all
    // word-bounded. Key and name are escaped so that regex characters in them match literally.
    QString pattern = QStringLiteral(R"(\b%1\s+%2\s+%3\s*%4\b)")
                          .arg(QRegularExpression::escape(e.Key), ColorHexText(e.Color),
                               QRegularExpression::escape(e.Name))
                          .arg(e.Count);
    EXPECT_TRUE(legend.contains(QRegularExpression(pattern))) << pattern.toStdString() << "\n" << legend.left(800).toStdString();
  }
  EXPECT_TRUE(legend.contains("Total: 590 beads, 4 colours")) << legend.toStdString();
  // The word chart follows the legend.
  EXPECT_TRUE(legend.contains("chart: 30 x 20 beads, square"));
  EXPECT_TRUE(legend.contains(QRegularExpression(R"(Row 20 \(R\) \(\d+\))")));
}

TEST_F(ChartPdf, BlackAndWhiteChartAndLegendPagesCarryNoColour) {
  auto p = MakeColourfulChart(BPpeyote, 40, 30, 20);
  // The same chart is written in colour first, so HasColour must find colour there; this shows the
  // black and white check is not passing on pages that never had colour.
  for (const bool bw : {false, true}) {
    TPrintOptions o;
    o.BlackAndWhite = bw;
    const QString file = Path(bw ? "bw.pdf" : "colour.pdf");
    Write(*p, file, o);
    const QImage chart = PdfPage(file, 2, Path(bw ? "bw2" : "c2"));
    const QImage legend = PdfPage(file, 3, Path(bw ? "bw3" : "c3"));
    ASSERT_FALSE(chart.isNull());
    ASSERT_FALSE(legend.isNull());
    EXPECT_EQ(HasColour(chart), !bw);
    EXPECT_EQ(HasColour(legend), !bw);
    if (bw) {
      // The keys are still there, in black.
      const QString text = PdfText(file, 2, 2);
      // The first legend key must still appear as text on the chart page.
      EXPECT_TRUE(text.contains(MakeLegend(*p).Entries.front().Key));
    }
  }
}

TEST_F(ChartPdf, ProgressCanStopThePrinting) {
  auto p = MakeChart(BPsquare, 150, 150);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  std::vector<int> seen;
  QString why;
  // The callback returns false on its second call, so writing stops after exactly two reports,
  // returns false and puts the cancel message in why.
  EXPECT_FALSE(WriteChartPdf(buffer, *p, "c", {}, why, [&](int percent) {
    seen.push_back(percent);
    return seen.size() < 2;
  }));
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(why, "printing was cancelled");
  // Without a stop it runs to 100.
  seen.clear();
  // This buffer has no byte array of its own and writes into its internal one. The progress values
  // it reports must never go down and must end at 100.
  QBuffer again;
  again.open(QIODevice::WriteOnly);
  EXPECT_TRUE(WriteChartPdf(again, *p, "c", {}, why, [&](int percent) {
    seen.push_back(percent);
    return true;
  }));
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 100);
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
}

}  // namespace
