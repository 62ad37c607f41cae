// From a picture to a chart's beads and palette: the palette holds exactly
// the colours used, named, with distinct print identifiers; the report's
// figures are worked out again here from the pixels; catalogues are read
// and refused as they should be.
#include "conversion/ColorCatalogue.h"
#include "conversion/ColorScience.h"
#include "conversion/PictureChart.h"
#include "palette/Pallet_File.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// 8 by 8 blocks of colour with a little noise, so the cells differ.
QImage Blocks(int w, int h) {
  // RGB32 has no alpha, so every cell is opaque.
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int bx = x / 8, by = y / 8;
      // Red and blue depend only on the 8-pixel block. Green adds x % 3 of noise, so the pixels
      // within a block differ, and so do cell averages taken from cells cut at different places.
      image.setPixel(x, y, qRgb((bx * 53 + by * 17) % 256, (bx * 29 + by * 71 + x % 3) % 256, (by * 41 + 90) % 256));
    }
  return image;
}

// The cell average in linear light, worked out here pixel by pixel with the
// sRGB formula itself.
TColor CellAverage(const QImage& image, int x0, int x1, int y0, int y1) {
  // Decodes an sRGB code to linear light with the standard piecewise formula.
  auto lin = [](int v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  // Encodes linear light back to the nearest 8-bit code.
  auto code = [](double l) {
    const double v = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
    return unsigned(std::lround(v * 255));
  };
  double r = 0, g = 0, b = 0;
  // The caller must give a non-empty cell, since each pixel's share is divided by n.
  const int n = (x1 - x0) * (y1 - y0);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const QRgb p = image.pixel(x, y);
      r += lin(qRed(p)) / n;
      g += lin(qGreen(p)) / n;
      b += lin(qBlue(p)) / n;
    }
  // Averaging in linear light gives a brighter result than averaging codes. For example, codes 0
  // and 255 average to linear 0.5, which encodes as code 188, not 128.
  return MakeColor(code(r), code(g), code(b));
}

// A chart request: the colour limit, the dithering, and whether colours come from the Delica
// catalogue.
struct TReportCase {
  int Colors;
  EDither Dither;
  bool Palette;
};

TEST(PictureChart, ReportFiguresAgreeWithThePixels) {
  // 160 by 130 pixels, 16 beads across a square chart: rows 16 x 130/160 x
  // 1.3/1.6 = 10.6, so 11; cells of exactly 10 by 130/11 pixels.
  const QImage picture = Blocks(160, 130);
  // The cases are: four colours without dithering, seven with Floyd–Steinberg, five taken from the
  // catalogue, and 0 for no colour limit.
  const TReportCase cases[] = {{4, EDither::None, false}, {7, EDither::FloydSteinberg, false},
                               {5, EDither::None, true}, {0, EDither::None, false}};
  for (const TReportCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Colors << " colours, palette " << c.Palette);
    TChartSettings s;
    s.Width = 16;
    s.Colors = c.Colors;
    s.Dither = c.Dither;
    if (c.Palette) s.Palette = DelicaCatalogue().Colors;
    const TChartResult chart = MakeChart(picture, s);
    ASSERT_EQ(chart.Columns, 16);
    ASSERT_EQ(chart.Rows, 11);
    ASSERT_EQ(chart.Beads.size(), 176u);
    double sum = 0, largest = 0;
    std::set<TColor> used;
    for (int r = 0; r < 11; ++r)
      for (int col = 0; col < 16; ++col) {
        // Beads are stored row by row, 16 to a row.
        const ConvertedBead& b = chart.Beads[std::size_t(r) * 16 + col];
        ASSERT_EQ(b.Row, r);
        ASSERT_EQ(b.Column, col);
        ASSERT_EQ(b.Status, BeadPainted);
        // Row edges fall at floor(r × 130/11). Row 0 covers pixels 0 to 10 and row 1 covers 11 to
        // 22, so rows are 11 or 12 pixels high. Columns are always 10 pixels wide, since 160/16 =
        // 10.
        const int y0 = int(std::floor(r * 130.0 / 11)), y1 = int(std::floor((r + 1) * 130.0 / 11));
        const TColor average = CellAverage(picture, col * 10, col * 10 + 10, y0, y1);
        // Each bead's error is the CIEDE2000 distance from its cell's linear-light average to the
        // colour it was given.
        const double d = DeltaE2000(LabOf(average), LabOf(b.Color));
        sum += d;
        largest = std::max(largest, d);
        used.insert(b.Color);
      }
    // The 1e-9 tolerance allows for the sums being taken in a different order.
    EXPECT_NEAR(chart.MeanDeltaE, sum / 176, 1e-9);
    EXPECT_NEAR(chart.MaxDeltaE, largest, 1e-9);
    // With no limit and no catalogue, each bead is its own cell average, so the error must be
    // zero. Every other case has to show some error.
    if (c.Colors == 0 && !c.Palette) EXPECT_EQ(chart.MaxDeltaE, 0.0);
    else EXPECT_GT(chart.MeanDeltaE, 0.0);
    // The palette: exactly the colours used, each once.
    std::set<TColor> listed;
    for (const TColorEntry& e : chart.Palette) listed.insert(e.Color);
    EXPECT_EQ(listed, used);
    // Equal sets plus equal sizes mean no colour is listed twice.
    EXPECT_EQ(chart.Palette.size(), used.size());
  }
}

// 200 allowed colours on a 60-bead-wide chart is enough to run past the range of print
// identifiers.
TEST(PictureChart, PaletteEntriesAreNamedWithDistinctPrintIdentifiers) {
  TChartSettings s;
  s.Width = 60;
  s.Colors = 200;
  const TChartResult chart = MakeChart(Blocks(480, 400), s);
  // More than 150 colours makes sure identifiers are checked well into the Latin-1 range.
  ASSERT_GT(chart.ColorCount(), 150);
  std::set<char> ids;
  std::map<TColor, std::size_t> uses;
  for (const ConvertedBead& b : chart.Beads) ++uses[b.Color];
  // Starting at SIZE_MAX lets the first entry pass the most-used-first check.
  std::size_t previousUses = SIZE_MAX;
  for (int k = 0; k < chart.ColorCount(); ++k) {
    const TColorEntry& e = chart.Palette[k];
    EXPECT_EQ(e.HasColor, 1);
    EXPECT_EQ(e.NameText(), HexName(e.Color));
    EXPECT_EQ(e.ComponentColor(), e.Color);
    // Most used first.
    EXPECT_LE(uses[e.Color], previousUses);
    previousUses = uses[e.Color];
    if (k < 188) {  // 94 ASCII marks and 94 Latin-1 ones
      EXPECT_NE(e.PrintId[0], ' ');
      EXPECT_TRUE(ids.insert(e.PrintId[0]).second) << "print identifier repeated at " << k;
    }
  }
  // Identifiers start at 'A', reach 'a' at index 26, and are blank from index 188 on, which is why
  // the uniqueness check stops there.
  EXPECT_EQ(PrintIdFor(0), QLatin1Char('A'));
  EXPECT_EQ(PrintIdFor(26), QLatin1Char('a'));
  EXPECT_NE(PrintIdFor(187), QLatin1Char(' '));
  EXPECT_EQ(PrintIdFor(188), QLatin1Char(' '));
}

TEST(PictureChart, TransparentCellsBecomeRemovedBeads) {
  // ARGB32 keeps the alpha channel, so the transparent pixels survive.
  QImage picture(100, 100, QImage::Format_ARGB32);
  picture.fill(qRgba(30, 60, 200, 255));
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 50; ++x) picture.setPixel(x, y, qRgba(0, 0, 0, 0));
  TChartSettings s;
  s.Width = 10;
  s.Colors = 4;
  const TChartResult chart = MakeChart(picture, s);
  ASSERT_EQ(chart.Columns, 10);
  int removed = 0;
  for (const ConvertedBead& b : chart.Beads) {
    // With 10 columns of 10 pixels each, columns 0 to 4 lie exactly over the transparent half.
    if (b.Column < 5) EXPECT_EQ(b.Status, BeadRemoved);
    else EXPECT_EQ(b.Status, BeadPainted);
    removed += b.Status == BeadRemoved;
    // Removed beads carry a colour in use, so the palette stays exact.
    EXPECT_EQ(b.Color, MakeColor(30, 60, 200));
  }
  // Five removed beads per row.
  EXPECT_EQ(removed, 5 * chart.Rows);
  // Only one colour is present, so there is nothing to reduce, and the error stays at zero.
  EXPECT_EQ(chart.ColorCount(), 1);
  EXPECT_EQ(chart.MaxDeltaE, 0.0);
}

// Both a width far too large and a width of zero are refused with an error message rather than
// producing a chart.
TEST(PictureChart, RefusesChartsTooLargeForTheWindow) {
  TChartSettings s;
  s.Width = 40000;
  EXPECT_FALSE(MakeChart(Blocks(100, 100), s).Error.isEmpty());
  s.Width = 0;
  EXPECT_FALSE(MakeChart(Blocks(100, 100), s).Error.isEmpty());
}

// A catalogue text with either the colour count expected from it or an expected refusal.
struct TCsvCase {
  const char* Name;
  QByteArray Text;
  int Colors;          // -1: refused
  const char* Detail;  // the first colour's name, or a piece of the refusal
};

TEST(Catalogue, ReadsCsvWithItsHeaderAndRefusesBadOnes) {
  // The cases cover: header names matched regardless of case and order; a BOM and CRLF line
  // endings; quoted fields with doubled quotes; blank lines skipped; and refusals for a missing
  // column, bad hex, a short line, an unclosed quote and an empty list.
  const TCsvCase cases[] = {
      {"plain", "code,name,hex\nA1,Sky,#87CEEB\nA2,Coal,#111111\n", 2, "Sky"},
      {"columns in another order, more of them, CRLF, BOM",
       "\xEF\xBB\xBFhex,glass,Name,CODE\r\n87CEEB,Opaque,Sky,A1\r\n", 1, "Sky"},
      {"quoted fields", "code,name,hex\n\"B,1\",\"Say \"\"hi\"\"\",#010203\n", 1, "Say \"hi\""},
      {"blank lines", "code,name,hex\n\nA1,Sky,#87CEEB\n\n", 1, "Sky"},
      {"no hex column", "code,name,colour\nA1,Sky,#87CEEB\n", -1, "code, name and hex"},
      {"bad colour", "code,name,hex\nA1,Sky,#87CEEG\n", -1, "line 2"},
      {"short line", "code,name,hex\nA1,Sky\n", -1, "line 2"},
      {"open quote", "code,name,hex\nA1,\"Sky,#87CEEB\n", -1, "quote"},
      {"no colours", "code,name,hex\n", -1, "no colours"},
  };
  for (const TCsvCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The file name given here begins every error message, as the refusal checks below require.
    const TCatalogue cat = ReadCatalogueCsv(c.Text, QStringLiteral("beads.csv"));
    if (c.Colors < 0) {
      // A refused catalogue converts to false.
      EXPECT_FALSE(cat);
      EXPECT_TRUE(cat.Error.startsWith(QStringLiteral("beads.csv: "))) << cat.Error.toStdString();
      EXPECT_TRUE(cat.Error.contains(QLatin1String(c.Detail))) << cat.Error.toStdString();
    } else {
      ASSERT_TRUE(cat) << cat.Error.toStdString();
      ASSERT_EQ(int(cat.Colors.size()), c.Colors);
      EXPECT_EQ(cat.Colors[0].Name, QString::fromUtf8(c.Detail));
    }
  }
  // The first case is read again to check the fields beyond the name.
  const TCatalogue plain = ReadCatalogueCsv(cases[0].Text, QStringLiteral("beads.csv"));
  EXPECT_EQ(plain.Colors[0].Color, MakeColor(0x87, 0xCE, 0xEB));
  EXPECT_EQ(plain.Colors[1].Code, QStringLiteral("A2"));
  // The entry name is the code and the name joined by a space.
  EXPECT_EQ(EntryName(plain.Colors[0]), QStringLiteral("A1 Sky"));
}

TEST(Catalogue, ShippedDelicaCatalogueIsWhole) {
  const TCatalogue delica = DelicaCatalogue();
  ASSERT_TRUE(delica) << delica.Error.toStdString();
  EXPECT_EQ(delica.Colors.size(), 1285u);
  EXPECT_EQ(delica.Colors[0].Code, QStringLiteral("DB0001"));
  EXPECT_EQ(delica.Colors[0].Color, MakeColor(0x23, 0x24, 0x2D));
  // ReadCatalogue also accepts the bare name of the shipped catalogue.
  EXPECT_TRUE(ReadCatalogue(QStringLiteral("delica")));
}

TEST(Catalogue, ReadsPaletteFilesAndNamesWhatItRefuses) {
  QTemporaryDir dir;
  TColorList list;
  AddDefaultColors(list);
  list.push_back(MakePlaceholderEntry(1));  // no colour: not offered
  const QString pal = dir.filePath("mine.pal");
  QFile f(pal);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The list is written in the palette file format, so the read below goes through the same format
  // a user's file would.
  f.write(PaletteFileBytes(list));
  f.close();
  const TCatalogue read = ReadCatalogue(pal);
  ASSERT_TRUE(read) << read.Error.toStdString();
  // The placeholder entry is not among the ten colours read.
  ASSERT_EQ(read.Colors.size(), 10u);
  EXPECT_EQ(read.Colors[8].Name, QStringLiteral("Maroon"));
  EXPECT_EQ(read.Colors[8].Color, 0x000080u);

  const QString junk = dir.filePath("junk.pal");
  QFile j(junk);
  ASSERT_TRUE(j.open(QIODevice::WriteOnly));
  j.write("not a palette");
  j.close();
  // A file that is not a palette and a file that does not exist are both refused, each with an
  // error that names the file.
  for (const QString& bad : {junk, dir.filePath("missing.csv")}) {
    const TCatalogue c = ReadCatalogue(bad);
    EXPECT_FALSE(c);
    EXPECT_TRUE(c.Error.contains(QFileInfo(bad).fileName())) << c.Error.toStdString();
  }
}

}  // namespace
