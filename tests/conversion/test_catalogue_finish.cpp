// Colours converted with a catalogue take its glass and finish fields.
#include "conversion/CatalogueFinish.h"
#include "conversion/PictureChart.h"

#include <gtest/gtest.h>

namespace {

// The table checks CatalogueFinish against catalogue field pairs. A silverline or goldline finish
// gives SilverLined, frosted (matte) gives Matte even beside galvanized or rainbow, and rainbow
// alone gives AB. Luster gives Lustre, and metallic, galvanized or plating give Metallic. When the
// finish names none of these, the glass field decides: Opaque or Alabaster give Opaque,
// Transparent gives Transparent.
TEST(CatalogueFinish, GlassAndFinishFieldsGiveTheFinish) {
  const struct {
    const char* Glass;
    const char* Finish;
    EBeadFinish Expected;
  } cases[] = {
      {"Opaque", "Non-Extra Finish", EBeadFinish::Opaque},
      {"Opaque", "", EBeadFinish::Opaque},
      {"Alabaster", "Glass enamel", EBeadFinish::Opaque},
      {"Transparent", "", EBeadFinish::Transparent},
      {"Transparent", "Non-Extra Finish", EBeadFinish::Transparent},
      {"Opaque", "Metallic", EBeadFinish::Metallic},
      {"Opaque", "Galvanized; Outside-Dyed", EBeadFinish::Metallic},
      {"Opaque", "Plating", EBeadFinish::Metallic},
      {"Transparent", "Silverline", EBeadFinish::SilverLined},
      {"Transparent", "Duracoat; Outside-Dyed; Silverline", EBeadFinish::SilverLined},
      {"Transparent", "Goldline", EBeadFinish::SilverLined},
      {"Opaque", "Frosted (Matte); Galvanized", EBeadFinish::Matte},
      {"Transparent", "Frosted (Matte); Rainbow", EBeadFinish::Matte},
      {"Transparent", "Rainbow", EBeadFinish::AB},
      {"Transparent", "Color-Lined; Rainbow", EBeadFinish::AB},
      {"Opaque", "Luster", EBeadFinish::Lustre},
      {"Transparent", "Color-Lined; Glazed Luster", EBeadFinish::Lustre},
  };
  // On a mismatch, the failure message names the glass and finish pair that was read.
  for (const auto& c : cases)
    EXPECT_EQ(CatalogueFinish(QString::fromLatin1(c.Glass), QString::fromLatin1(c.Finish)), c.Expected)
        << c.Glass << " / " << c.Finish;
}

TEST(CatalogueFinish, CatalogueCsvKeepsItsGlassAndFinishColumns) {
  // The header names the columns in an unusual order, so this checks that glass and finish are
  // found by name. The second row leaves the finish field empty.
  const TCatalogue c = ReadCatalogueCsv("finish,hex,code,glass,name\n"
                                        "Metallic,#102030,X1,Opaque,First\n"
                                        ",#405060,X2,Transparent,Second\n",
                                        QStringLiteral("mine.csv"));
  // A failed read converts to false and leaves its reason in Error, which is printed here.
  ASSERT_TRUE(c) << c.Error.toStdString();
  ASSERT_EQ(c.Colors.size(), 2u);
  EXPECT_EQ(c.Colors[0].Glass, QStringLiteral("Opaque"));
  EXPECT_EQ(c.Colors[0].Finish, QStringLiteral("Metallic"));
  EXPECT_EQ(c.Colors[1].Glass, QStringLiteral("Transparent"));
  // An empty finish field stays empty in the colour.
  EXPECT_TRUE(c.Colors[1].Finish.isEmpty());
  // A catalogue without those columns reads as before, every colour without them.
  const TCatalogue plain = ReadCatalogueCsv("code,name,hex\nA,B,#000000\n", QStringLiteral("plain.csv"));
  ASSERT_TRUE(plain);
  EXPECT_TRUE(plain.Colors[0].Glass.isEmpty() && plain.Colors[0].Finish.isEmpty());
}

TEST(CatalogueFinish, ShippedDelicaCatalogueNamesFinishes) {
  const TCatalogue delica = DelicaCatalogue();
  ASSERT_TRUE(delica);
  // One counter per finish, indexed by the enum's integer value, so every CatalogueFinish result
  // must lie below BeadFinishCount.
  int counts[BeadFinishCount] = {};
  for (const TCatalogueColor& c : delica.Colors) ++counts[int(CatalogueFinish(c.Glass, c.Finish))];
  // Each finish must occur in the shipped catalogue at least once.
  for (int f = 0; f < BeadFinishCount; ++f) EXPECT_GT(counts[f], 0) << FinishName(EBeadFinish(f)).toStdString();
  EXPECT_EQ(delica.Colors.front().Code, QStringLiteral("DB0001"));
  EXPECT_EQ(CatalogueFinish(delica.Colors.front().Glass, delica.Colors.front().Finish), EBeadFinish::Metallic);
}

TEST(CatalogueFinish, ConvertedChartsTakeTheFinishesOfTheColoursUsed) {
  TCellGrid grid;
  grid.Columns = 3;
  grid.Rows = 1;
  // The averages sit close to the palette's pure red and pure blue, so the two red cells match R1
  // and the middle cell matches B1.
  grid.Average = {MakeColor(250, 0, 0), MakeColor(0, 0, 250), MakeColor(250, 0, 0)};
  grid.Removed = {0, 0, 0};
  TChartSettings s;
  s.Palette = {{MakeColor(255, 0, 0), "R1", "Red", "Transparent", "Silverline"},
               {MakeColor(0, 0, 255), "B1", "Blue", "Opaque", ""},
               {MakeColor(0, 255, 0), "G1", "Green", "Opaque", "Metallic"}};
  s.MinRegion = 1;  // the lone blue bead stays blue
  const TChartResult chart = ColorCells(grid, s);
  // Only red and blue are used. Green is offered but is nearest to no cell.
  ASSERT_EQ(chart.ColorCount(), 2);
  // Finishes are looked up by the matched palette colour (255, 0, 0), not by the cell average
  // (250, 0, 0).
  EXPECT_EQ(chart.Finishes.Finish(MakeColor(255, 0, 0)), EBeadFinish::SilverLined);
  EXPECT_EQ(chart.Finishes.Finish(MakeColor(0, 0, 255)), EBeadFinish::Opaque);
  // Green was not used: nothing is kept for it.
  EXPECT_EQ(chart.Finishes.Entries().size(), 1u);

  // Free colours have no catalogue: every bead opaque.
  TChartSettings free;
  // No palette is set here, only a limit of two freely chosen colours.
  free.Colors = 2;
  EXPECT_TRUE(ColorCells(grid, free).Finishes.IsEmpty());
}

}  // namespace
