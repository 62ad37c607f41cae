// The word chart of right-angle weave against hand-worked pieces: rows of
// units from the bottom, each unit's new beads in brackets in the order they
// are picked up.
#include "ExportFixtures.h"
#include "export/WordChart.h"

#include <gtest/gtest.h>

namespace {

// 2 by 2 units, kept 3 columns by 5 rows. Painted red: the first unit's top
// (row 2, column 0), the right edge of the upper row of units (row 1,
// column 2) and the top of the piece over the second unit (row 0, column 1).
// Row 1 (L): near side, bottom, far side, top [A, A, A, R]; then top, far
// side, bottom [A, A, A]. Row 2 (R) from the right: far side, top, near side
// [A, R, R]; then top, far side [A, A]. One bead removed (the bottom of the
// second unit) shows as a gap.
TEST(WordChartRaw, UnitsGoInPickUpOrderRowByRow) {
  auto p = MakeChart(BPraw, 3, 5);
  const TColor red = 0x0000FF;
  for (const int i : {2 * 3 + 0, 1 * 3 + 2, 0 * 3 + 1}) p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, red, true);
  p->PaintBeadAt(nullptr, nullptr, 4 * 3 + 1, BeadRemoved, 0, true);
  EXPECT_EQ(WordChartText(*p, "piece"),
            "piece: 2 x 2 units, 12 beads, right-angle weave\n"
            "A: #C0C0C0, 8 beads\n"
            "R: #FF0000, 3 beads, Red\n"
            "\n"
            "Row 1 (L) [A, A, A, R] [A, A, -], turn up\n"
            "Row 2 (R) [A, R, R] [A, A]\n");
}

}  // namespace
