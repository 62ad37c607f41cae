// The word chart of charts worked in the round, against hand-worked tubes.
#include "ExportFixtures.h"
#include "export/WordChart.h"

#include <gtest/gtest.h>

namespace {

// A 4-wide peyote tube of 2 rows, worked by hand from the bottom row:
//   row 1 (beads 4..7)  R B R B   strung whole: rounds 1 and 2
//   row 0 (beads 0..3)  B R R R   lower columns 0 and 2 are round 3 (from
//   column 0), higher columns 1 and 3 round 4 (from column 1, a column on).
TEST(WordChartRound, EvenCountTubeIsWorkedInRoundsWithStepUps) {
  auto p = MakeChart(BPpeyote, 4, 2);
  p->SetWorked(EWorked::Round);
  const TColor red = 0x0000FF, blue = 0xFF0000;
  const TColor colours[8] = {blue, red, red, red, red, blue, red, blue};
  for (int i = 0; i < 8; ++i) p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, colours[i], true);
  EXPECT_EQ(WordChartText(*p, "tube"),
            "tube: 4 x 2 beads, peyote, in the round, 4 rounds with step-up\n"
            "R: #FF0000, 5 beads, Red\n"
            "B: #0000FF, 3 beads, Blue\n"
            "\n"
            "Round 1&2 (1)R, (1)B, (1)R, (1)B\n"
            "Round 3 (1)B, (1)R, step up\n"
            "Round 4 (2)R, step up\n");
}

// A 3-wide spiral: no rounds and no step-up, one sequence broken at the seam.
TEST(WordChartRound, OddCountTubeIsOneSpiral) {
  auto p = MakeChart(BPpeyote, 3, 2);
  p->SetWorked(EWorked::Round);
  p->PaintBeadAt(nullptr, nullptr, 1, BeadPainted, 0x0000FF, true);  // row 0, column 1: the last turn
  EXPECT_EQ(WordChartText(*p, "spiral"),
            "spiral: 3 x 2 beads, peyote, in the round, spiral\n"
            "A: #C0C0C0, 5 beads\n"
            "R: #FF0000, 1 bead, Red\n"
            "\n"
            "Turn 1 (3)A\n"
            "Turn 2 (2)A\n"
            "Turn 3 (1)R\n");
}

TEST(WordChartRound, BrickTubeRoundsAreChartRows) {
  auto p = MakeChart(BPbrick, 3, 2);
  p->SetWorked(EWorked::Round);
  EXPECT_EQ(WordChartText(*p, "b"),
            "b: 3 x 2 beads, brick, in the round, 2 rounds with step-up\n"
            "A: #C0C0C0, 6 beads\n"
            "\n"
            "Round 1 (3)A\n"
            "Round 2 (3)A, step up\n");
}

}  // namespace

namespace {

// Herringbone, 4 wide and 3 high, worked by hand from the bottom: the ladder
// of four single beads, then two stitches of two beads a row, turning at
// each edge; as a tube, rounds that step up through two (three twisted).
//   row 0   R R B B
//   row 1   B B B B
//   row 2   R B B R   the ladder
TEST(WordChartHerringbone, FlatAndTubularAgainstHandWorkedRows) {
  const TColor red = 0x0000FF;
  auto make = [&](EWorked worked) {
    auto p = MakeChart(BPherringbone, 4, 3);
    p->SetWorked(worked);
    for (int i : {0, 1, 8, 11}) p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, red, true);
    return p;
  };
  EXPECT_EQ(WordChartText(*make(EWorked::Flat), "hb"),
            "hb: 4 x 3 beads, herringbone\n"
            "A: #C0C0C0, 8 beads\n"
            "R: #FF0000, 4 beads, Red\n"
            "\n"
            "Row 1 (L) ladder (1)R, (2)A, (1)R\n"
            "Row 2 (R) (4)A, 2 stitches\n"
            "Row 3 (L) (2)R, (2)A, 2 stitches\n");
  EXPECT_EQ(WordChartText(*make(EWorked::Round), "hb"),
            "hb: 4 x 3 beads, herringbone, in the round, 3 rounds with step-up through 2\n"
            "A: #C0C0C0, 8 beads\n"
            "R: #FF0000, 4 beads, Red\n"
            "\n"
            "Round 1 ladder (1)R, (2)A, (1)R\n"
            "Round 2 (4)A, 2 stitches, step up through 2\n"
            "Round 3 (2)R, (2)A, 2 stitches, step up through 2\n");
  const QByteArray twisted = WordChartText(*make(EWorked::Twisted), "hb");
  EXPECT_TRUE(twisted.startsWith("hb: 4 x 3 beads, herringbone, twisted tubular, 3 rounds with step-up through 3\n"));
  EXPECT_TRUE(twisted.endsWith("Round 3 (2)R, (2)A, 2 stitches, step up through 3\n"));
}

}  // namespace
