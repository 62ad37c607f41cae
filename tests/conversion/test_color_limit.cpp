// Choosing colours: the limit is kept and the choice repeatable, palette
// colours are matched by CIEDE2000, the best N of a palette are taken, and
// dithering keeps the mean colour of a uniform area.
#include "conversion/ColorCatalogue.h"
#include "conversion/ColorLimit.h"
#include "conversion/Dither.h"
#include "conversion/PictureChart.h"
#include "conversion/PictureImport.h"

#include <QImage>
#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {

const QString Demo = QStringLiteral(GLINTWEAVE_TESTDATA "/demo.bmp");

// A picture with many colours: hue across, lightness down, and noise.
QImage Rainbow() {
  QImage image(240, 180, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const int noise = ((x * 7919 + y * 104729) % 23) - 11;
      image.setPixel(x, y, QColor::fromHsl(x * 359 / 239, 200, std::clamp(20 + y + noise, 0, 255)).rgb());
    }
  return image;
}

int Brute(const TLab& lab, const std::vector<TLab>& colors) {
  int best = 0;
  for (int j = 1; j < int(colors.size()); ++j)
    if (DeltaE2000(lab, colors[j]) < DeltaE2000(lab, colors[best])) best = j;
  return best;
}

struct TLimitCase {
  const char* Picture;
  int Colors;
  EDither Dither;
};

TEST(ColorLimit, NeverExceedsTheLimitAndRepeatsItself) {
  const TPictureRead demo = ReadPictureFile(Demo);
  ASSERT_TRUE(demo) << demo.Error.toStdString();
  const QImage rainbow = Rainbow();
  const TLimitCase cases[] = {{"demo", 2, EDither::None},      {"demo", 5, EDither::FloydSteinberg},
                              {"demo", 16, EDither::None},     {"rainbow", 3, EDither::None},
                              {"rainbow", 32, EDither::FloydSteinberg}, {"rainbow", 256, EDither::None}};
  for (const TLimitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Picture << " " << c.Colors);
    const QImage& picture = QLatin1String(c.Picture) == QLatin1String("demo") ? demo.Image : rainbow;
    TChartSettings s;
    s.Width = 60;
    s.Colors = c.Colors;
    s.Dither = c.Dither;
    const TChartResult first = MakeChart(picture, s);
    ASSERT_TRUE(first.Error.isEmpty());
    std::set<TColor> used;
    for (const ConvertedBead& b : first.Beads) used.insert(b.Color);
    EXPECT_LE(int(used.size()), c.Colors);
    EXPECT_EQ(int(used.size()), first.ColorCount());
    // More colours than asked for would have been possible.
    EXPECT_GE(first.ColorCount(), std::min(c.Colors, 2));
    const TChartResult second = MakeChart(picture, s);
    ASSERT_EQ(second.Beads.size(), first.Beads.size());
    for (std::size_t i = 0; i < first.Beads.size(); ++i) ASSERT_EQ(second.Beads[i].Color, first.Beads[i].Color) << i;
  }
}

TEST(ColorLimit, MoreColoursComeCloser) {
  const QImage rainbow = Rainbow();
  double previous = 1e9;
  for (int n : {2, 8, 32, 128}) {
    TChartSettings s;
    s.Width = 80;
    s.Colors = n;
    const double mean = MakeChart(rainbow, s).MeanDeltaE;
    EXPECT_LT(mean, previous) << n;
    previous = mean;
  }
}

struct TNearestCase {
  TColor Wanted;
  std::vector<TColor> Palette;
  TColor Nearest;  // by CIEDE2000, not by the distance of the codes
};

TEST(ColorMatching, PicksTheNearestByDeltaE2000) {
  const TNearestCase cases[] = {
      // A dark grey is closer in code to a dark blue, in sight to a lighter grey.
      {MakeColor(40, 40, 40), {MakeColor(40, 40, 80), MakeColor(70, 70, 70)}, MakeColor(70, 70, 70)},
      {MakeColor(10, 200, 10), {MakeColor(0, 0, 0), MakeColor(0, 255, 0), MakeColor(255, 255, 255)},
       MakeColor(0, 255, 0)},
  };
  for (const TNearestCase& c : cases) {
    std::vector<TLab> labs;
    for (TColor p : c.Palette) labs.push_back(LabOf(p));
    const int j = NearestByDeltaE(LabOf(c.Wanted), labs);
    ASSERT_GE(j, 0);
    EXPECT_EQ(c.Palette[j], c.Nearest) << HexName(c.Wanted).toStdString();
    EXPECT_EQ(j, Brute(LabOf(c.Wanted), labs));
  }
}

TEST(ColorMatching, FindsTheNearestInTheWholeDelicaCatalogue) {
  const TCatalogue delica = DelicaCatalogue();
  ASSERT_TRUE(delica) << delica.Error.toStdString();
  std::vector<TLab> labs;
  for (const TCatalogueColor& c : delica.Colors) labs.push_back(LabOf(c.Color));
  int misses = 0, tried = 0;
  for (unsigned r = 0; r < 256; r += 37)
    for (unsigned g = 0; g < 256; g += 41)
      for (unsigned b = 0; b < 256; b += 29) {
        const TLab lab = LabOf(MakeColor(r, g, b));
        ++tried;
        const int got = NearestByDeltaE(lab, labs), best = Brute(lab, labs);
        if (DeltaE2000(lab, labs[got]) > DeltaE2000(lab, labs[best]) + 1e-9) ++misses;
      }
  EXPECT_EQ(misses, 0) << "of " << tried;
}

TEST(ColorMatching, TakesTheBestColoursOfAPaletteNotTheNearestToAFreeChoice) {
  // Four of five beads white, one black; one colour allowed. A free choice
  // would be the grey between them (mean L 80), and the palette's grey is
  // nearest to that; but white alone leaves the beads closer in sum.
  const TColor white = MakeColor(255, 255, 255), black = 0, grey = MakeColor(198, 198, 198);
  std::vector<TWeightedLab> samples = {{LabOf(white), 4}, {LabOf(black), 1}};
  const std::vector<TLab> palette = {LabOf(grey), LabOf(white), LabOf(MakeColor(200, 30, 30))};
  auto sum = [&](int j) {
    double s = 0;
    for (const TWeightedLab& w : samples) s += w.Weight * DeltaE2000(w.Lab, palette[j]);
    return s;
  };
  ASSERT_LT(sum(1), sum(0));  // the premise: white is the better single colour
  const std::vector<int> chosen = ChoosePaletteColors(samples, palette, 1);
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], 1);
  // With room for all, all are offered.
  EXPECT_EQ(ChoosePaletteColors(samples, palette, 3).size(), 3u);
}

TEST(ColorMatching, ChartUsesOnlyPaletteColoursAndTheirNames) {
  const TPictureRead demo = ReadPictureFile(Demo);
  ASSERT_TRUE(demo);
  const TCatalogue delica = DelicaCatalogue();
  ASSERT_TRUE(delica);
  std::set<TColor> offered;
  for (const TCatalogueColor& c : delica.Colors) offered.insert(c.Color);
  for (int limit : {0, 6}) {
    TChartSettings s;
    s.Width = 40;
    s.Colors = limit;
    s.Palette = delica.Colors;
    const TChartResult chart = MakeChart(demo.Image, s);
    if (limit) EXPECT_LE(chart.ColorCount(), limit);
    for (const ConvertedBead& b : chart.Beads) ASSERT_TRUE(offered.count(b.Color));
    for (const TColorEntry& e : chart.Palette) {
      EXPECT_TRUE(e.NameText().startsWith(QStringLiteral("DB"))) << e.NameText().toStdString();
      EXPECT_TRUE(offered.count(e.Color));
    }
  }
}

// A grid of one colour, w by h cells.
TCellGrid Uniform(TColor colour, int w, int h) {
  TCellGrid g;
  g.Columns = w;
  g.Rows = h;
  g.Average.assign(std::size_t(w) * h, colour);
  g.Removed.assign(std::size_t(w) * h, 0);
  return g;
}

struct TDitherCase {
  TColor Area;
  std::vector<TColor> Colors;
};

TEST(Dither, KeepsTheMeanColourOfAUniformArea) {
  const TDitherCase cases[] = {
      {MakeColor(119, 119, 119), {0, MakeColor(255, 255, 255)}},
      {MakeColor(60, 60, 60), {0, MakeColor(255, 255, 255)}},
      // Half red, three tenths grey, a fifth blue, mixed in CIELAB: a colour
      // the three can make on average.
      {ColorOfLab({0.5 * LabOf(MakeColor(255, 0, 0)).L + 0.3 * LabOf(MakeColor(180, 180, 180)).L +
                       0.2 * LabOf(MakeColor(60, 60, 160)).L,
                   0.5 * LabOf(MakeColor(255, 0, 0)).A + 0.3 * LabOf(MakeColor(180, 180, 180)).A +
                       0.2 * LabOf(MakeColor(60, 60, 160)).A,
                   0.5 * LabOf(MakeColor(255, 0, 0)).B + 0.3 * LabOf(MakeColor(180, 180, 180)).B +
                       0.2 * LabOf(MakeColor(60, 60, 160)).B}),
       {MakeColor(255, 0, 0), MakeColor(180, 180, 180), MakeColor(60, 60, 160)}},
  };
  for (const TDitherCase& c : cases) {
    SCOPED_TRACE(HexName(c.Area).toStdString());
    const TCellGrid grid = Uniform(c.Area, 60, 60);
    std::vector<TLab> labs;
    for (TColor k : c.Colors) labs.push_back(LabOf(k));
    const std::vector<int> plain = MatchCells(grid, labs);
    const std::vector<int> dithered = DitherCells(grid, labs);
    ASSERT_EQ(dithered.size(), grid.Count());
    TLab mean, plainMean;
    for (std::size_t i = 0; i < grid.Count(); ++i) {
      mean.L += labs[dithered[i]].L / grid.Count();
      mean.A += labs[dithered[i]].A / grid.Count();
      mean.B += labs[dithered[i]].B / grid.Count();
      plainMean.L += labs[plain[i]].L / grid.Count();
      plainMean.A += labs[plain[i]].A / grid.Count();
      plainMean.B += labs[plain[i]].B / grid.Count();
    }
    const TLab want = LabOf(c.Area);
    EXPECT_NEAR(mean.L, want.L, 1.0);
    EXPECT_NEAR(mean.A, want.A, 1.5);
    EXPECT_NEAR(mean.B, want.B, 1.5);
    // Without dithering the area is one colour, far from its mean.
    EXPECT_GT(std::hypot(plainMean.L - want.L, plainMean.A - want.A, plainMean.B - want.B), 5.0);
  }
}

TEST(Dither, WorksEachRowInItsOwnDirection) {
  // One grey between black and white: the first bead worked in a row takes
  // the nearer colour; in a row worked from the right that is the last bead.
  TCellGrid grid = Uniform(MakeColor(150, 150, 150), 9, 1);
  const std::vector<TLab> labs = {LabOf(0), LabOf(MakeColor(255, 255, 255))};
  EXPECT_EQ(DitherCells(grid, labs)[0], 1);
  // Two rows, the second all removed but its last bead: that bead is worked
  // first in its row and gets only what row 0 spread below it.
  grid = Uniform(MakeColor(150, 150, 150), 9, 2);
  for (int c = 0; c < 8; ++c) grid.Removed[9 + c] = 1;
  const std::vector<int> two = DitherCells(grid, labs);
  EXPECT_EQ(two[9], -1);
  EXPECT_GE(two[17], 0);
  EXPECT_TRUE(WorkedRightToLeft(1));
  EXPECT_FALSE(WorkedRightToLeft(0));
  EXPECT_FALSE(WorkedRightToLeft(2));
}

}  // namespace
