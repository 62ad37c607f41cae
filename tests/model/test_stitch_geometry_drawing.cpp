// The stitch geometry as the chart's pictures read it: the average stagger a
// row or column number stands over, and the classes of columns a scan line
// crosses, against each stitch's layout stated here on its own.
#include "model/StitchGeometry_Drawing.h"

#include <gtest/gtest.h>

namespace {

TEST(MeanStagger, IsAQuarterBeadAlongTheStaggeredLinesAndTheReachHalfOne) {
  // Brick moves every other row half a bead along, peyote every other column
  // (two-drop every other pair) half a bead down.
  struct {
    EPattern Style;
    double Along, Down;
  } cases[] = {{BPsquare, 0, 0},       {BPloom, 0, 0},         {BPbrick, 0.5, 0},
               {BPcheyenne, 0.5, 0},   {BPpeyote, 0, 0.5},     {BP2DropPeyote, 0, 0.5}};
  for (const auto& c : cases) {
    const TStitchGeometry stitch(c.Style, 7, 5);
    const TStitchPoint mean = MeanStagger(stitch), reach = StaggerReach(stitch);
    EXPECT_EQ(mean.X, c.Along / 2) << int(c.Style);
    EXPECT_EQ(mean.Y, c.Down / 2) << int(c.Style);
    EXPECT_EQ(reach.X, c.Along) << int(c.Style);
    EXPECT_EQ(reach.Y, c.Down) << int(c.Style);
  }
}

TEST(ScanClasses, LowerPeyotesColumnsByHalfABead) {
  // Peyote lowers the first column and every other one after it, two-drop
  // the first pair and every other pair; the other stitches none.
  struct {
    EPattern Style;
    int First, End;
    std::vector<int> Classes;
    int Count, Drop;
  } cases[] = {
      {BPpeyote, 0, 6, {1, 0, 1, 0, 1, 0}, 2, 4},
      {BPpeyote, 3, 6, {0, 1, 0}, 2, 4},
      {BP2DropPeyote, 0, 7, {1, 1, 0, 0, 1, 1, 0}, 2, 4},
      {BP2DropPeyote, 5, 9, {1, 0, 0, 1}, 2, 4},
      {BPbrick, 0, 4, {0, 0, 0, 0}, 1, 0},
      {BPcheyenne, 2, 4, {0, 0}, 1, 0},
      {BPsquare, 0, 3, {0, 0, 0}, 1, 0},
      {BPloom, 0, 3, {0, 0, 0}, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "style " << int(c.Style) << " from " << c.First);
    // Beads nine pixels tall: a lowered column drops four.
    const TScanClasses scan(TStitchGeometry(c.Style, 12, 3), 9, c.First, c.End);
    EXPECT_EQ(scan.Count(), c.Count);
    EXPECT_EQ(scan.Drop(0), 0);
    EXPECT_EQ(scan.Drop(scan.Count() - 1), c.Drop);
    for (int column = c.First; column < c.End; ++column)
      EXPECT_EQ(scan.ClassOf(column), c.Classes[std::size_t(column - c.First)]) << column;
  }
}

}  // namespace
