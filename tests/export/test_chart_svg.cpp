// The chart as SVG, read back as an XML document and drawn by QtSvg and by
// librsvg: every bead in its place and colour, the removed ones absent.
#include "ExportFixtures.h"
#include "PdfTools.h"
#include "export/ChartSvg.h"
#include "export/WordChart.h"
#include "model/RawPaintedChart.h"
#include "platform/SaveFile.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <map>

namespace {

struct TSvgBead {
  int X = 0, Y = 0, W = 0, H = 0;
  QString Fill;
  QString Shape;  // the defined bead it uses: "#b", or herringbone's leaning "#l" and "#r"
};

struct TSvgRead {
  bool Ok = false;
  QSize ViewBox;
  std::vector<TSvgBead> Beads;
  QPoint Origin;  // the bead group's translation
  QSize Bead;     // the rectangle every bead uses
  std::map<QString, QSize> Defined;  // each defined rectangle's size, by "#id"
  QStringList Texts;
};

TSvgRead ParseSvg(const QByteArray& bytes) {
  TSvgRead out;
  QXmlStreamReader xml(bytes);
  int beadDepth = -1, depth = 0;
  QStringList fills;
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      ++depth;
      const auto a = xml.attributes();
      fills << a.value("fill").toString();
      if (xml.name() == u"svg") {
        const QStringList box = a.value("viewBox").toString().split(' ');
        if (box.size() == 4) out.ViewBox = QSize(box[2].toInt(), box[3].toInt());
      } else if (xml.name() == u"g" && a.value("id") == u"beads") {
        beadDepth = depth;
        const QString t = a.value("transform").toString();  // translate(X Y)
        const QStringList xy = t.mid(10, t.size() - 11).split(' ');
        out.Origin = QPoint(xy.value(0).toInt(), xy.value(1).toInt());
      } else if (xml.name() == u"rect" && !a.value("id").isEmpty()) {
        const QSize size(a.value("width").toInt(), a.value("height").toInt());
        out.Defined["#" + a.value("id").toString()] = size;
        if (a.value("id") == u"b") out.Bead = size;
      } else if (xml.name() == u"use" && beadDepth > 0) {
        // Each bead a use of a defined bead, in its group's colour.
        const QString shape = a.value("http://www.w3.org/1999/xlink", "href").toString();
        const QSize size = out.Defined.count(shape) ? out.Defined[shape] : out.Bead;
        TSvgBead b{a.value("x").toInt(), a.value("y").toInt(), size.width(), size.height(), {}, shape};
        for (int i = int(fills.size()) - 1; i >= 0 && b.Fill.isEmpty(); --i) b.Fill = fills[i];
        out.Beads.push_back(b);
      } else if (xml.name() == u"text" || xml.name() == u"tspan") {
        out.Texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        --depth;
        fills.removeLast();
      }
    } else if (token == QXmlStreamReader::EndElement) {
      if (depth == beadDepth) beadDepth = -1;
      --depth;
      fills.removeLast();
    }
  }
  out.Ok = !xml.hasError();
  return out;
}

struct TShownBead {
  int Index;
  TColor Color;
};

std::vector<TShownBead> ShownBeads(const TBeadPattern& p) {
  std::vector<TShownBead> out;
  for (int i = 0; i < int(p.Beads().size()); ++i) {
    const StoredBead& b = p.Beads()[std::size_t(i)];
    if (b.State != BeadRemoved) out.push_back({i, b.State == BeadBase ? p.BaseBeadColor() : b.Color});
  }
  return out;
}

class ChartSvgTest : public ::testing::TestWithParam<EPattern> {
protected:
  void SetUp() override { EnsureGuiApplication(); }
  QTemporaryDir Dir;
};

TEST_P(ChartSvgTest, EveryBeadIsOneShapeInItsPlaceAndColour) {
  const EPattern style = GetParam();
  auto p = MakeColourfulChart(style, 23, 17, 12);
  const QByteArray svg = ChartSvg(*p, QStringLiteral("a <chart> & more"));
  const TSvgRead read = ParseSvg(svg);
  ASSERT_TRUE(read.Ok);
  const std::vector<TShownBead> shown = ShownBeads(*p);
  ASSERT_EQ(read.Beads.size(), shown.size());
  std::map<std::pair<int, int>, TSvgBead> at;
  for (const TSvgBead& b : read.Beads) at[{b.X, b.Y}] = b;
  ASSERT_EQ(at.size(), shown.size());  // no two shapes in one place
  EXPECT_EQ(read.Bead, SvgBeadCell(style) - QSize(1, 1));
  const int w = p->BeadPatternWidth();
  const TStitchGeometry stitch = p->Geometry();
  for (const TShownBead& s : shown) {
    const QPoint cell = SvgBeadAt(stitch, s.Index / w, s.Index % w);
    const auto it = at.find({cell.x(), cell.y()});
    ASSERT_NE(it, at.end()) << "bead " << s.Index;
    EXPECT_EQ(it->second.Fill, ColorHexText(s.Color)) << "bead " << s.Index;
    // The one bead rectangle; herringbone's left bead of a pair leans right, its partner left.
    const QString shape = !stitch.Pairs() ? "#b" : s.Index % w % 2 ? "#r" : "#l";
    EXPECT_EQ(it->second.Shape, shape) << "bead " << s.Index;
  }

  // The same order across and down as the rendered chart puts the beads in.
  ASSERT_TRUE(p->MakeZoomList());
  auto sameOrder = [&](auto svgOf, auto renderOf) {
    std::vector<TShownBead> sorted = shown;
    std::stable_sort(sorted.begin(), sorted.end(), [&](const TShownBead& a, const TShownBead& b) {
      return renderOf(p->Bead(std::size_t(a.Index))) < renderOf(p->Bead(std::size_t(b.Index)));
    });
    for (std::size_t i = 1; i < sorted.size(); ++i) {
      const int ra = renderOf(p->Bead(std::size_t(sorted[i - 1].Index)));
      const int rb = renderOf(p->Bead(std::size_t(sorted[i].Index)));
      const int sa = svgOf(sorted[i - 1].Index), sb = svgOf(sorted[i].Index);
      if (ra == rb) EXPECT_EQ(sa, sb) << sorted[i - 1].Index << " and " << sorted[i].Index;
      else EXPECT_LT(sa, sb) << sorted[i - 1].Index << " and " << sorted[i].Index;
    }
  };
  sameOrder([&](int i) { return SvgBeadAt(stitch, i / w, i % w).x(); },
            [](const PlacedBead& b) { return int(b.Left); });
  sameOrder([&](int i) { return SvgBeadAt(stitch, i / w, i % w).y(); },
            [](const PlacedBead& b) { return int(b.Top); });

  // Row numbers (a rope's turns) and the legend's whole names.
  const int rows = stitch.DrawnRows();
  EXPECT_TRUE(read.Texts.contains(ChartRowLabel(style, rows, 0)));
  EXPECT_TRUE(read.Texts.contains(ChartRowLabel(style, rows, rows - 1)));
  EXPECT_TRUE(read.Texts.contains("a <chart> & more"));
  // Each legend line: key, colour, name and beads, one after the other.
  for (const TLegendEntry& e : MakeLegend(*p).Entries) {
    const QString line = e.Key + ColorHexText(e.Color) + e.Name + QString::number(e.Count);
    EXPECT_TRUE(read.Texts.contains(line)) << line.toStdString();
  }
}

// The colour a renderer put at each bead's middle, a unit a pixel.
void ExpectDrawnColours(const QImage& image, const TBeadPattern& p, const TSvgRead& read, const char* who) {
  ASSERT_FALSE(image.isNull()) << who;
  ASSERT_EQ(image.width(), read.ViewBox.width()) << who;
  const int w = p.BeadPatternWidth();
  const QSize cell = SvgBeadCell(p.BeadPattern());
  int wrong = 0;
  for (const TShownBead& s : ShownBeads(p)) {
    const QPoint at = SvgBeadAt(p.Geometry(), s.Index / w, s.Index % w) + read.Origin +
                      QPoint((cell.width() - 1) / 2, (cell.height() - 1) / 2);
    const QRgb drawn = image.pixel(at.x(), at.y());
    if ((drawn & 0xFFFFFF) != (ToQRgb(s.Color) & 0xFFFFFF) && ++wrong <= 5)
      ADD_FAILURE() << who << ": bead " << s.Index << " drawn " << std::hex << drawn;
  }
  EXPECT_EQ(wrong, 0) << who;
}

TEST_P(ChartSvgTest, QtSvgAndLibrsvgDrawEachBeadInItsColour) {
  auto p = MakeColourfulChart(GetParam(), 19, 13, 9);
  const QByteArray svg = ChartSvg(*p, QStringLiteral("drawn"));
  const TSvgRead read = ParseSvg(svg);
  ASSERT_TRUE(read.Ok);
  const QSize size = read.ViewBox;

  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  QImage qt(size, QImage::Format_RGB32);
  qt.fill(Qt::black);
  QPainter painter(&qt);
  renderer.render(&painter);
  painter.end();
  ExpectDrawnColours(qt, *p, read, "QtSvg");

  const QString file = Dir.filePath("chart.svg"), png = Dir.filePath("chart.png");
  ASSERT_TRUE(SaveBytes(file, svg).Ok);
  const TToolRun run = RunTool("rsvg-convert", {"-w", QString::number(size.width()), "-h",
                                                QString::number(size.height()), "-b", "white", "-o", png, file});
  ASSERT_EQ(run.Exit, 0);
  ExpectDrawnColours(QImage(png).convertToFormat(QImage::Format_RGB32), *p, read, "rsvg-convert");
}

INSTANTIATE_TEST_SUITE_P(Styles, ChartSvgTest,
                         ::testing::Values(BPsquare, BPbrick, BPpeyote, BP2DropPeyote, BPloom, BPcheyenne,
                                           BPcrochet, BPherringbone));

TEST(ChartSvg, BoldLinesFallEveryTenBeads) {
  auto p = MakeChart(BPsquare, 25, 21);
  const QByteArray svg = ChartSvg(*p, QStringLiteral("tens"));
  QXmlStreamReader xml(svg);
  QString d;
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.attributes().value("id") == u"tens")
      d = xml.attributes().value("d").toString();
  // After columns 10 and 20, full height; above rows 11 and 21 from the bottom (rows 10 and 0 from the top
  // are the chart's edge and row 0 gets none).
  EXPECT_EQ(d, "M130 0v336M260 0v336M0 176h325M0 16h325") << d.toStdString();
}

// The numbers of one group ("rows" or "columns"): its font size, and each
// text with the x it is drawn at (a column number is translated there).
struct TSvgLabels {
  int FontSize = 0;
  std::vector<std::pair<QString, int>> Texts;
};

TSvgLabels SvgLabels(const QByteArray& svg, QStringView group) {
  TSvgLabels out;
  QXmlStreamReader xml(svg);
  bool inside = false;
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      const auto a = xml.attributes();
      if (xml.name() == u"g" && a.value("id") == group) {
        inside = true;
        out.FontSize = a.value("font-size").toInt();
      } else if (inside && xml.name() == u"text") {
        int x = a.value("x").toInt();
        const QString t = a.value("transform").toString();
        if (t.startsWith("translate(")) x = t.mid(10).section(' ', 0, 0).toInt();
        out.Texts.emplace_back(xml.readElementText(), x);
      }
    } else if (token == QXmlStreamReader::EndElement && xml.name() == u"g") {
      inside = false;
    }
  }
  return out;
}

TEST_P(ChartSvgTest, ColumnsAreNumberedAboveThemAndLabelsAreAsLargeAsTheBead) {
  const EPattern style = GetParam();
  auto p = MakeChart(style, 23, 12);
  const QByteArray svg = ChartSvg(*p, QStringLiteral("numbers"));
  const TSvgRead read = ParseSvg(svg);
  ASSERT_TRUE(read.Ok);
  const QSize cell = SvgBeadCell(style);
  // A rope is numbered as drawn: 24 places along its turns, its turns as rows.
  const TStitchGeometry stitch = p->Geometry();
  const int columnCount = stitch.DrawnColumns(), rowCount = stitch.DrawnRows();
  const TSvgLabels columns = SvgLabels(svg, u"columns");
  ASSERT_EQ(columns.Texts.size(), std::size_t(columnCount));
  for (int c = 0; c < columnCount; ++c) {
    EXPECT_EQ(columns.Texts[std::size_t(c)].first, QString::number(c + 1));
    // Over its own column: within the column's cell, whatever the stagger;
    // herringbone's columns stand where its pairs put them.
    const int left = stitch.Pairs() ? SvgBeadAt(stitch, 0, c).x() : c * cell.width();
    const int x = columns.Texts[std::size_t(c)].second - read.Origin.x();
    EXPECT_GE(x, left) << c;
    EXPECT_LE(x, left + cell.width() + cell.width() / 2) << c;
  }
  // Numbers a bead tall (a column's numbers a bead wide) read when printed at
  // the beads' own size; they were 7/10 of that.
  EXPECT_EQ(columns.FontSize, cell.width());
  const TSvgLabels rows = SvgLabels(svg, u"rows");
  EXPECT_EQ(rows.Texts.size(), std::size_t(rowCount));
  EXPECT_EQ(rows.FontSize, cell.height());
  // The numbers stay inside the picture, above and left of the beads.
  EXPECT_LE(read.Origin.y() + rowCount * cell.height() + cell.height(), read.ViewBox.height());
  EXPECT_GT(read.Origin.y() - 5 - 2 * columns.FontSize, 80);  // clear of the title
}

// The step-up diagonal of a 6-wide peyote tube of 3 rows, worked by hand:
// rounds 1&2 start at the bottom row's first bead (12), round 3 at row 1's
// column 0 (6), round 4 a column on (7), rounds 5 and 6 at row 0's columns 2 and 3.
TEST(ChartSvg, ATubeOutlinesTheFirstBeadOfEveryRound) {
  auto p = MakeChart(BPpeyote, 6, 3);
  auto marked = [](const QByteArray& svg) {
    QXmlStreamReader xml(svg);
    std::vector<QPoint> at;
    int depth = 0;
    while (!xml.atEnd()) {
      const auto token = xml.readNext();
      if (token == QXmlStreamReader::StartElement) {
        if (depth > 0) ++depth;
        if (xml.attributes().value("id") == u"stepup") depth = 1;
        if (depth > 1 && xml.name() == u"use")
          at.emplace_back(xml.attributes().value("x").toInt(), xml.attributes().value("y").toInt());
      } else if (token == QXmlStreamReader::EndElement && depth > 0) {
        --depth;
      }
    }
    return at;
  };
  EXPECT_TRUE(marked(ChartSvg(*p, QStringLiteral("flat"))).empty());
  p->SetWorked(EWorked::Round);
  std::vector<QPoint> expected;
  for (int i : {12, 6, 7, 2, 3}) expected.push_back(SvgBeadAt(BPpeyote, i / 6, i % 6));
  EXPECT_EQ(marked(ChartSvg(*p, QStringLiteral("tube"))), expected);
}

// A rope 3 around, unrolled: its drawn rows hold 4 and 3 beads in turn, from
// the first crocheted at the bottom left, each row half a bead over from the
// one below; the picture holds them all with no empty band, and numbers its
// 9 turns where the chart keeps 10 rows.
TEST(ChartSvg, ARopeIsDrawnUnrolledInRowsOfNPlusOneAndN) {
  constexpr int N = 3;
  auto p = MakeChart(BPcrochet, N, 10);  // 30 beads: 8 drawn rows of 4 and 3, and 2 more
  const QByteArray svg = ChartSvg(*p, QStringLiteral("rope"));
  const TSvgRead read = ParseSvg(svg);
  ASSERT_TRUE(read.Ok);
  ASSERT_EQ(read.Beads.size(), 30u);
  std::map<int, std::vector<int>> rows;  // y (down the picture) -> the x of each bead
  for (const TSvgBead& b : read.Beads) rows[b.Y].push_back(b.X);
  ASSERT_EQ(rows.size(), 9u);
  const QSize cell = SvgBeadCell(BPcrochet);
  int j = 0;  // drawn rows from the bottom
  for (auto it = rows.rbegin(); it != rows.rend(); ++it, ++j) {
    std::vector<int>& xs = it->second;
    std::sort(xs.begin(), xs.end());
    const std::size_t expected = j == 8 ? 2u : j % 2 ? std::size_t(N) : std::size_t(N + 1);
    EXPECT_EQ(xs.size(), expected) << "drawn row " << j;
    EXPECT_EQ(xs.front(), j % 2 ? cell.width() / 2 : 0) << "drawn row " << j;
    EXPECT_EQ(it->first, (8 - j) * cell.height()) << "drawn row " << j;
    for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_EQ(xs[i] - xs[i - 1], cell.width());
  }
  // The first bead crocheted (the chart's bottom row, first column) at the bottom left.
  EXPECT_EQ(SvgBeadAt(p->Geometry(), 9, 0), QPoint(0, 8 * cell.height()));
  EXPECT_LE(read.Origin.y() + 9 * cell.height(), read.ViewBox.height());
  EXPECT_EQ(SvgLabels(svg, u"rows").Texts.size(), 9u);
  EXPECT_EQ(SvgLabels(svg, u"columns").Texts.size(), 4u);
}

// Herringbone drawn by QtSvg: each bead at its geometry's centre (pairs a
// quarter bead apart), its top leaning towards its partner by about its
// height times the tangent of 14 degrees; the picture holds every pair.
TEST(ChartSvg, HerringboneBeadsLeanTowardsTheirPartnersAtTheGeometrysCentres) {
  EnsureGuiApplication();
  auto p = MakeChart(BPherringbone, 4, 1);
  const TColor colours[] = {0x0000FF, 0xFF0000, 0x00C000, 0xFF00FF};
  for (int c = 0; c < 4; ++c) p->PaintBeadAt(nullptr, nullptr, c, BeadPainted, colours[c], true);
  const QByteArray svg = ChartSvg(*p, QStringLiteral("hb"));
  const TSvgRead read = ParseSvg(svg);
  ASSERT_TRUE(read.Ok);
  const QSize cell = SvgBeadCell(BPherringbone);
  const TStitchGeometry stitch = p->Geometry();
  // Four times the picture's units, for room to measure the lean.
  constexpr int k = 4;
  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  QImage image(read.ViewBox * k, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  renderer.render(&painter);
  painter.end();
  const double lean = 0.25 * (cell.height() - 1) * k;
  const QPointF first(read.Origin.x() * k, read.Origin.y() * k);
  for (int c = 0; c < 4; ++c) {
    // The chart's one row, not the legend's swatches below it.
    const TPaintedBead bead =
        MeasurePaintedBead(image, ToQColor(colours[c]), int(first.y()), int(first.y()) + cell.height() * k);
    ASSERT_TRUE(bead.Found) << c;
    const TStitchPoint centre = stitch.Centre(0, c);
    // The bead a unit short of its cell; the gap between pairs rounded to whole units.
    EXPECT_NEAR(bead.Centre.x() - first.x(), (centre.X * cell.width() + (cell.width() - 1) / 2.0) * k, 0.6 * k) << c;
    EXPECT_NEAR(bead.Centre.y() - first.y(), (centre.Y * cell.height() + (cell.height() - 1) / 2.0) * k, 0.6 * k)
        << c;
    const double toward = c % 2 == 0 ? bead.TopRightOfBottom : -bead.TopRightOfBottom;
    EXPECT_GT(toward, 0.7 * lean) << c;
    EXPECT_LT(toward, 1.3 * lean) << c;
  }
  // One row has its gaps between pairs too: a row wider than the legend ends
  // inside the picture.
  auto wide = MakeChart(BPherringbone, 120, 1);
  const TSvgRead whole = ParseSvg(ChartSvg(*wide, QStringLiteral("wide")));
  ASSERT_TRUE(whole.Ok);
  EXPECT_GE(whole.ViewBox.width(), whole.Origin.x() + SvgBeadAt(wide->Geometry(), 0, 119).x() + cell.width());
}

TEST(ChartSvg, TheLegendsTotalSaysOneBeadAndOneColourInTheSingular) {
  EnsureGuiApplication();
  const struct {
    int Width, Height, Painted;  // beads painted a second colour
    const char* Total;
  } cases[] = {
      {1, 1, 0, "Total: 1 bead, 1 colour"},
      {3, 2, 0, "Total: 6 beads, 1 colour"},
      {2, 1, 1, "Total: 2 beads, 2 colours"},
  };
  for (const auto& c : cases) {
    auto p = MakeChart(BPsquare, c.Width, c.Height);
    for (int i = 0; i < c.Painted; ++i) p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, 0x00FF00, true);
    const TSvgRead read = ParseSvg(ChartSvg(*p, QStringLiteral("one")));
    ASSERT_TRUE(read.Ok);
    EXPECT_TRUE(read.Texts.contains(QLatin1String(c.Total))) << c.Total << " in " << read.Texts.join('|').toStdString();
  }
}

TEST(ChartSvg, EmptyChartIsStillAWholeDocument) {
  EnsureGuiApplication();
  auto p = MakeChart(BPsquare, 3, 2);
  for (int i = 0; i < 6; ++i) p->PaintBeadAt(nullptr, nullptr, i, BeadRemoved, 0, true);
  const TSvgRead read = ParseSvg(ChartSvg(*p, QStringLiteral("gone")));
  ASSERT_TRUE(read.Ok);
  EXPECT_TRUE(read.Beads.empty());
  EXPECT_TRUE(QSvgRenderer(ChartSvg(*p, QStringLiteral("gone"))).isValid());
}

// ---- right-angle weave

// A 12 by 8 unit chart, each bead of one of 7 colours by its place, a few
// removed.
std::unique_ptr<TBeadPattern> PaintedRawChart() {
  auto p = MakeRawChart(12, 8);
  PaintRawBeads(*p, [](int r, int c) { return SetColor((3 * r + c) % 7); });
  for (const int i : {13 + 1, 5 * 13 + 12, 16 * 13 + 3}) p->PaintBeadAt(nullptr, nullptr, i, BeadRemoved, 0, true);
  return p;
}

TEST(RawSvg, EachBeadIsOneShapeAtItsPlaceInTheUnitsLyingAcrossOrStanding) {
  EnsureGuiApplication();
  auto p = PaintedRawChart();
  const TStitchGeometry g = p->Geometry();
  const QByteArray svg = ChartSvg(*p, QStringLiteral("raw"));
  const TSvgRead read = ParseSvg(svg);
  ASSERT_TRUE(read.Ok);
  ASSERT_EQ(read.Beads.size(), std::size_t(g.BeadCount() - 3));
  std::map<std::pair<int, int>, TSvgBead> at;
  for (const TSvgBead& b : read.Beads) at[{b.X, b.Y}] = b;
  ASSERT_EQ(at.size(), read.Beads.size());
  // A unit is a standing bead's 13 and a turned bead's 16 tenths of a
  // millimetre each way: standing beads at its left, upright, below its top
  // corner; beads lying across after that corner, turned.
  for (int r = 0; r < g.Height(); ++r)
    for (int c = 0; c < g.Width(); ++c) {
      const bool across = r % 2 == 0;
      const QPoint place = across ? QPoint(29 * c + 13, 29 * (r / 2)) : QPoint(29 * c, 29 * (r / 2) + 13);
      EXPECT_EQ(SvgBeadAt(g, r, c), place) << r << "," << c;
      const StoredBead& bead = p->Beads()[std::size_t(r * g.Width() + c)];
      const auto it = at.find({place.x(), place.y()});
      if (!g.IsBead(r, c) || bead.State == BeadRemoved) {
        EXPECT_EQ(it, at.end()) << r << "," << c;
        continue;
      }
      ASSERT_NE(it, at.end()) << r << "," << c;
      EXPECT_EQ(it->second.Fill, ColorHexText(bead.Color)) << r << "," << c;
      EXPECT_EQ(it->second.Shape, across ? "#a" : "#b") << r << "," << c;
      EXPECT_EQ(QSize(it->second.W, it->second.H), across ? QSize(15, 12) : QSize(12, 15)) << r << "," << c;
    }
  // Rows of units numbered from the bottom beside their open middles, units
  // along above theirs.
  const TSvgLabels rows = SvgLabels(svg, u"rows"), columns = SvgLabels(svg, u"columns");
  ASSERT_EQ(rows.Texts.size(), 8u);
  for (int j = 0; j < 8; ++j) EXPECT_EQ(rows.Texts[std::size_t(j)].first, QString::number(8 - j));
  ASSERT_EQ(columns.Texts.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(columns.Texts[std::size_t(i)].first, QString::number(i + 1));
    const int x = columns.Texts[std::size_t(i)].second - read.Origin.x();
    EXPECT_GT(x, 29 * i + 13) << i;
    EXPECT_LT(x, 29 * i + 29) << i;
  }
  // A bold line after the tenth unit, through the nine corners down it.
  QXmlStreamReader xml(svg);
  QString d;
  while (!xml.atEnd())
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.attributes().value("id") == u"tens")
      d = xml.attributes().value("d").toString();
  QString expected;
  for (int j = 0; j <= 8; ++j) expected += QStringLiteral("M296 %1v13").arg(29 * j);
  EXPECT_EQ(d, expected);
}

TEST(RawSvg, RenderersDrawEachBeadInItsColourAndLeaveTheUnitsMiddlesAndTheSeamOpen) {
  EnsureGuiApplication();
  auto p = PaintedRawChart();
  const TColor stale = 0x0000FF;
  WorkRoundLeavingColour(*p, stale);
  const TStitchGeometry g = p->Geometry();
  ASSERT_TRUE(g.Round());
  const QByteArray svg = ChartSvg(*p, QStringLiteral("raw"));
  const TSvgRead read = ParseSvg(svg);
  ASSERT_TRUE(read.Ok);
  QSvgRenderer renderer(svg);
  ASSERT_TRUE(renderer.isValid());
  QImage qt(read.ViewBox, QImage::Format_RGB32);
  qt.fill(Qt::black);
  QPainter painter(&qt);
  renderer.render(&painter);
  painter.end();
  QTemporaryDir dir;
  const QString file = dir.filePath("raw.svg"), png = dir.filePath("raw.png");
  ASSERT_TRUE(SaveBytes(file, svg).Ok);
  const TToolRun run = RunTool("rsvg-convert", {"-w", QString::number(read.ViewBox.width()), "-h",
                                                QString::number(read.ViewBox.height()), "-b", "white", "-o", png, file});
  ASSERT_EQ(run.Exit, 0);
  const QImage rsvg = QImage(png).convertToFormat(QImage::Format_RGB32);
  for (const auto& [who, image] : {std::pair{"QtSvg", qt}, std::pair{"rsvg-convert", rsvg}}) {
    SCOPED_TRACE(who);
    ASSERT_EQ(image.size(), read.ViewBox);
    auto pixel = [&](int x, int y) { return image.pixel(read.Origin.x() + x, read.Origin.y() + y) & 0xFFFFFF; };
    // The paper, as this renderer shows it just left of the chart, past the
    // ends of the row numbers.
    const QRgb paper = pixel(-2, 2);
    for (int r = 0; r < g.Height(); ++r)
      for (int c = 0; c < g.Width(); ++c) {
        const StoredBead& bead = p->Beads()[std::size_t(r * g.Width() + c)];
        const QPoint at = SvgBeadAt(g, r, c);
        const QSize size = r % 2 ? QSize(12, 15) : QSize(15, 12);
        const QRgb middle = pixel(at.x() + size.width() / 2, at.y() + size.height() / 2);
        if (g.IsBead(r, c) && bead.State != BeadRemoved)
          EXPECT_EQ(middle, ToQRgb(bead.Color) & 0xFFFFFF) << r << "," << c;
        else
          EXPECT_EQ(middle, paper) << r << "," << c;
      }
    for (int j = 0; j < 8; ++j)
      for (int i = 0; i < 12; ++i) EXPECT_EQ(pixel(29 * i + 21, 29 * j + 21), paper) << "unit " << j << "," << i;
  }
}

}  // namespace
