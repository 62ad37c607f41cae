// The finished size of a few charts, worked out by hand from the beads' sizes.
#include "ExportFixtures.h"
#include "export/FinishedSize.h"

#include <gtest/gtest.h>

namespace {

TEST(FinishedSize, ChartsMeasureAsTheirBeadsLieInTheStitch) {
  struct Case {
    const char* What;
    EPattern Style;
    int Width, Height;
    EBeadType Bead;
    double WidthMm, HeightMm;
    const char* Text;
  };
  const Case cases[] = {
      // 60 beads 1.3 mm along the hole; 30 of 1.6 mm and half a bead for the stagger.
      {"peyote, Delica 11/0", BPpeyote, 60, 30, EBeadType::Cylinder11, 78.0, 48.8, "78 x 49 mm (3.1 x 1.9 in)"},
      // Brick turns the bead: 20 diameters of 3 mm and half a bead; 10 lengths of 2.5 mm.
      {"brick, round 8/0", BPbrick, 20, 10, EBeadType::Round8, 61.5, 25.0, "62 x 25 mm (2.4 x 1.0 in)"},
      {"square, round 15/0", BPsquare, 10, 10, EBeadType::Round15, 10.0, 15.0, "10 x 15 mm (0.4 x 0.6 in)"},
      {"loom, Delica 10/0", BPloom, 40, 100, EBeadType::Cylinder10, 68.0, 220.0, "68 x 220 mm (2.7 x 8.7 in)"},
      // 8 around: 8.5 diameters of 1.6 mm around; 48 beads begin 6 turns, 6 lengths of 1.3 mm.
      {"rope, Delica 11/0", BPcrochet, 8, 6, EBeadType::Cylinder11, 13.6, 7.8, "14 mm around, 8 mm long (0.5 x 0.3 in)"},
      // 12 columns of 1.3 mm side by side, as the woven pairs sit: the gaps
      // between pairs are only drawn; 10 rows of 1.6 mm, no stagger.
      {"herringbone, Delica 11/0", BPherringbone, 12, 10, EBeadType::Cylinder11, 15.6, 16.0, "16 x 16 mm (0.6 x 0.6 in)"},
  };
  for (const Case& c : cases) {
    auto p = MakeChart(c.Style, c.Width, c.Height);
    p->Names().BeadType = c.Bead;
    const QSizeF mm = FinishedSizeOf(*p);
    EXPECT_NEAR(mm.width(), c.WidthMm, 1e-9) << c.What;
    EXPECT_NEAR(mm.height(), c.HeightMm, 1e-9) << c.What;
    EXPECT_EQ(FinishedSizeText(*p), QString::fromLatin1(c.Text)) << c.What;
  }
}

}  // namespace
