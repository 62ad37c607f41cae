// The stitch geometry against an independent statement of each style's
// layout: bead centres written out by hand, and "two beads touch when their
// centres lie about one bead apart" (a corner-only touch is 1.41 apart, a
// staggered neighbour 1.12), measured round the tube in the round.
#include "model/StitchGeometry.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <set>

namespace {

constexpr EPattern AllStyles[] = {BPbrick, BPpeyote, BPcheyenne, BPsquare, BPloom, BP2DropPeyote};

// ---------------------------------------------------------------- centres

struct TCentreCase {
  EPattern Style;
  int Row, Column;
  double X, Y;
};

class StitchCentres : public ::testing::TestWithParam<TCentreCase> {};

TEST_P(StitchCentres, LieWhereTheStitchPutsThem) {
  const TCentreCase c = GetParam();
  const TStitchPoint p = TStitchGeometry(c.Style, 8, 8).Centre(c.Row, c.Column);
  EXPECT_DOUBLE_EQ(p.X, c.X);
  EXPECT_DOUBLE_EQ(p.Y, c.Y);
}

// Brick: even rows half a bead right. Peyote: even columns half a bead down.
// Two-drop: columns 0, 1, 4, 5 ... half a bead down. Square and loom: a grid.
INSTANTIATE_TEST_SUITE_P(
    Styles, StitchCentres,
    ::testing::Values(TCentreCase{BPsquare, 0, 0, 0, 0}, TCentreCase{BPsquare, 3, 5, 5, 3},
                      TCentreCase{BPloom, 2, 7, 7, 2}, TCentreCase{BPbrick, 0, 0, 0.5, 0},
                      TCentreCase{BPbrick, 1, 0, 0, 1}, TCentreCase{BPbrick, 4, 3, 3.5, 4},
                      TCentreCase{BPcheyenne, 7, 7, 7, 7}, TCentreCase{BPcheyenne, 6, 2, 2.5, 6},
                      TCentreCase{BPpeyote, 0, 0, 0, 0.5}, TCentreCase{BPpeyote, 0, 1, 1, 0},
                      TCentreCase{BPpeyote, 5, 6, 6, 5.5}, TCentreCase{BP2DropPeyote, 2, 0, 0, 2.5},
                      TCentreCase{BP2DropPeyote, 2, 1, 1, 2.5}, TCentreCase{BP2DropPeyote, 2, 2, 2, 2},
                      TCentreCase{BP2DropPeyote, 2, 3, 3, 2}, TCentreCase{BP2DropPeyote, 2, 5, 5, 2.5}));

TEST(StitchGeometry, PlacesBeadRectanglesByTheLayout) {
  // Peyote beads 6 by 9 with gaps of 1 from (5, 5); brick beads on their side.
  const TPixelLayout peyote{5, 5, 6, 9, 7, 10};
  const TStitchGeometry p(BPpeyote, 4, 4);
  const TPixelRect a = p.Rect(peyote, 0, 0), b = p.Rect(peyote, 2, 1);
  EXPECT_EQ(a.Left, 5);  EXPECT_EQ(a.Top, 9);  EXPECT_EQ(a.Right, 11); EXPECT_EQ(a.Bottom, 18);
  EXPECT_EQ(b.Left, 12); EXPECT_EQ(b.Top, 25); EXPECT_EQ(b.Right, 18); EXPECT_EQ(b.Bottom, 34);
  const TPixelLayout brick{5, 5, 9, 6, 10, 7};
  const TStitchGeometry k(BPbrick, 4, 4);
  const TPixelRect c = k.Rect(brick, 0, 0), d = k.Rect(brick, 1, 2);
  EXPECT_EQ(c.Left, 9);  EXPECT_EQ(c.Top, 5);
  EXPECT_EQ(d.Left, 25); EXPECT_EQ(d.Top, 12); EXPECT_EQ(d.Right, 34); EXPECT_EQ(d.Bottom, 18);
  // Proportions: brick beads lie on their side.
  EXPECT_EQ(k.Proportions().Width, 9);
  EXPECT_EQ(p.Proportions().Width, 6);
}

// ---------------------------------------------------------------- neighbours

// Which beads touch (row, column), by distance alone. In the round the chart
// is repeated a turn to each side. A spiral climbs half a bead a turn, each
// bead set over the one a turn before it: the copy beyond the right edge (the
// next turn round) lies half a bead lower than its chart row says.
std::set<int> TouchingByDistance(EPattern style, int w, int h, bool round, int row, int column) {
  const TStitchGeometry flat(style, w, h);
  const bool spiral = TStitchGeometry(style, w, h, EWorked::Round).Spiral() && round;
  const TStitchPoint here = flat.Centre(row, column);
  std::set<int> out;
  // The turns to each side, as an array that outlives the loop (a braced list
  // chosen by ?: would not).
  const int turns[] = {0, -1, 1};
  const int turnCount = round ? 3 : 1;
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c)
      for (int t = 0; t < turnCount; ++t) {
        const int turn = turns[t];
        if (r == row && c == column) continue;
        TStitchPoint there = flat.Centre(r, c);
        there.X += turn * w;
        if (spiral) there.Y += 0.5 * turn;
        if (std::hypot(there.X - here.X, there.Y - here.Y) < 1.2) out.insert(r * w + c);
      }
  return out;
}

struct TSizeCase {
  int Width, Height;
};

class StitchNeighbourSets : public ::testing::TestWithParam<TSizeCase> {};

TEST_P(StitchNeighbourSets, AreTheBeadsAboutOneBeadAwayFlatAndRoundTheTube) {
  const TSizeCase s = GetParam();
  for (EPattern style : AllStyles)
    for (bool round : {false, true}) {
      if (round && !CanWorkInRound(style)) continue;
      const TStitchGeometry g(style, s.Width, s.Height, round ? EWorked::Round : EWorked::Flat);
      for (int r = 0; r < s.Height; ++r)
        for (int c = 0; c < s.Width; ++c) {
          int around[6];
          const int n = g.Neighbours(r, c, around);
          const std::set<int> got(around, around + n);
          EXPECT_EQ(int(got.size()), n) << "a neighbour listed twice";
          EXPECT_EQ(got, TouchingByDistance(style, s.Width, s.Height, round, r, c))
              << "style " << int(style) << (round ? " round" : " flat") << " " << s.Width << "x"
              << s.Height << " at " << r << "," << c;
        }
    }
}

// Odd and even widths (spirals and rounds), two-drop's pairs whole and split,
// and the narrowest charts, where a tube's two ways round meet.
INSTANTIATE_TEST_SUITE_P(Sizes, StitchNeighbourSets,
                         ::testing::Values(TSizeCase{4, 3}, TSizeCase{5, 3}, TSizeCase{6, 4},
                                           TSizeCase{8, 2}, TSizeCase{7, 5}, TSizeCase{3, 3},
                                           TSizeCase{2, 3}, TSizeCase{1, 3}));

TEST(StitchGeometry, SeamNeighboursOfAnEvenPeyoteTube) {
  // Column 3 (higher) of a 4-wide tube touches column 0 (lower) beside and below it.
  const TStitchGeometry g(BPpeyote, 4, 3, EWorked::Round);
  EXPECT_FALSE(g.Spiral());
  int around[6];
  const int n = g.Neighbours(1, 3, around);
  const std::set<int> got(around, around + n);
  EXPECT_EQ(got, (std::set<int>{3, 11, 6, 2, 4, 0}));
  // Flat, the same bead stops at the edge.
  const int m = TStitchGeometry(BPpeyote, 4, 3).Neighbours(1, 3, around);
  EXPECT_EQ(std::set<int>(around, around + m), (std::set<int>{3, 11, 6, 2}));
}

TEST(StitchGeometry, OddCountPeyoteInTheRoundIsASpiral) {
  EXPECT_TRUE(TStitchGeometry(BPpeyote, 5, 3, EWorked::Round).Spiral());
  EXPECT_FALSE(TStitchGeometry(BPpeyote, 6, 3, EWorked::Round).Spiral());
  EXPECT_FALSE(TStitchGeometry(BPpeyote, 5, 3).Spiral());
  EXPECT_TRUE(TStitchGeometry(BP2DropPeyote, 6, 3, EWorked::Round).Spiral());
  EXPECT_FALSE(TStitchGeometry(BP2DropPeyote, 8, 3, EWorked::Round).Spiral());
  EXPECT_FALSE(TStitchGeometry(BPbrick, 5, 3, EWorked::Round).Spiral());
  // Cheyenne is worked flat whatever is asked.
  EXPECT_FALSE(TStitchGeometry(BPcheyenne, 5, 3, EWorked::Round).Round());
}

// Worked by hand on a three-bead spiral: the ring 6, 7, 8 strung from the
// bottom, then each bead set over the one a turn before it, two places on:
// 3 over 6, 5 over 8, 4 over 7, 0 over 3, 2 over 5, 1 over 4. Bead 5 is
// picked up leaving 7 and goes through 3, across the seam; bead 0 is picked
// up leaving 5 and goes through 4. So the seam joins 5 to 3 and 0 (the
// next turn) and 3 to 5 and 8 (the turn before), never 5 to 6.
TEST(StitchGeometry, SpiralSeamJoinsEachBeadToTheTurnsBesideIt) {
  const TStitchGeometry g(BPpeyote, 3, 3, EWorked::Round);
  int around[6];
  const int n5 = g.Neighbours(1, 2, around);
  EXPECT_EQ(std::set<int>(around, around + n5), (std::set<int>{2, 8, 4, 7, 3, 0}));
  const int n3 = g.Neighbours(1, 0, around);
  EXPECT_EQ(std::set<int>(around, around + n3), (std::set<int>{0, 6, 4, 7, 5, 8}));
}

// ---------------------------------------------------------------- points

TEST(StitchGeometry, NearestBeadAndMirrorPartnersGoRoundTheTube) {
  const TStitchGeometry flat(BPsquare, 6, 2), round(BPsquare, 6, 2, EWorked::Round);
  // Just left of the chart: nothing flat, the last column round the tube.
  EXPECT_EQ(flat.NearestBead({-1.2, 0}), -1);
  EXPECT_EQ(round.NearestBead({-1.2, 0}), 5);
  EXPECT_EQ(round.NearestBead({6.1, 1}), 6);
  // Exact centres beyond the seam name the bead one turn over.
  EXPECT_EQ(round.BeadAtCentre({6, 1}), 6);
  EXPECT_EQ(flat.BeadAtCentre({6, 1}), -1);
  EXPECT_EQ(round.BeadAtCentre({2.5, 1}), -1);
  // Left-right partner of column 1 is column 4 both ways.
  EXPECT_EQ(flat.MirrorPartners(1, 1), (std::vector<int>{4}));
  EXPECT_EQ(round.MirrorPartners(1, 1), (std::vector<int>{4}));
  // Peyote: the partner of a lower bead of an even-width chart lies on a higher
  // column; flat the nearest is found within the chart, round it may lie across the seam.
  const TStitchGeometry peyote(BPpeyote, 5, 3);
  EXPECT_EQ(peyote.MirrorPartners(0, 1), (std::vector<int>{4}));
}

// ---------------------------------------------------------------- working order

struct TOrderCase {
  const char* Name;
  EPattern Style;
  int Width, Height;
  EWorked Worked;
  std::vector<std::vector<int>> Lines;  // beads of each worked line
  std::vector<const char*> Labels;
  std::vector<int> StepUps;  // lines that end with a step-up
};

class WorkingOrder : public ::testing::TestWithParam<TOrderCase> {};

TEST_P(WorkingOrder, MatchesTheHandWorkedOrder) {
  const TOrderCase c = GetParam();
  const TStitchGeometry g(c.Style, c.Width, c.Height, c.Worked);
  ASSERT_EQ(g.WorkedLineCount(), int(c.Lines.size())) << c.Name;
  std::multiset<int> seen;
  for (int n = 0; n < g.WorkedLineCount(); ++n) {
    const TWorkedLine line = g.WorkedLineAt(n);
    EXPECT_EQ(line.Beads, c.Lines[std::size_t(n)]) << c.Name << " line " << n;
    EXPECT_EQ(line.Label, QString::fromLatin1(c.Labels[std::size_t(n)])) << c.Name << " line " << n;
    const bool stepUp = std::find(c.StepUps.begin(), c.StepUps.end(), n) != c.StepUps.end();
    EXPECT_EQ(line.StepUp, stepUp) << c.Name << " line " << n;
    seen.insert(line.Beads.begin(), line.Beads.end());
  }
  for (int i = 0; i < c.Width * c.Height; ++i) EXPECT_EQ(seen.count(i), 1u) << c.Name << " bead " << i;
}

// Worked from the bottom row (row 2 holds beads 8 .. 11 of a 4-wide chart).
INSTANTIATE_TEST_SUITE_P(
    HandWorked, WorkingOrder,
    ::testing::Values(
        // An even-count tube: each round a column further on, round the seam.
        TOrderCase{"peyote tube", BPpeyote, 4, 3, EWorked::Round,
                   {{8, 9, 10, 11}, {4, 6}, {5, 7}, {2, 0}, {3, 1}},
                   {"1&2", "3", "4", "5", "6"}, {1, 2, 3, 4}},
        // A spiral: one sequence, each line a turn from the seam.
        TOrderCase{"peyote spiral", BPpeyote, 3, 3, EWorked::Round,
                   {{6, 7, 8}, {3, 5}, {4}, {0, 2}, {1}},
                   {"1", "2", "3", "4", "5"}, {}},
        // Two-drop tube: each round a pair further on.
        TOrderCase{"two-drop tube", BP2DropPeyote, 8, 2, EWorked::Round,
                   {{8, 9, 10, 11, 12, 13, 14, 15}, {0, 1, 4, 5}, {2, 3, 6, 7}},
                   {"1&2", "3", "4"}, {1, 2}},
        TOrderCase{"brick tube", BPbrick, 3, 2, EWorked::Round, {{3, 4, 5}, {0, 1, 2}},
                   {"1", "2"}, {1}},
        // Flat odd-count peyote keeps the flat order.
        TOrderCase{"odd flat peyote", BPpeyote, 3, 2, EWorked::Flat, {{3, 4, 5}, {2, 0}, {1}},
                   {"1&2", "3", "4"}, {}}));

TEST(StitchGeometry, MarksTheOddCountTurnOfFlatOddPeyote) {
  const TStitchGeometry odd(BPpeyote, 5, 4), even(BPpeyote, 6, 4);
  for (int n = 0; n < odd.WorkedLineCount(); ++n) {
    const TWorkedLine line = odd.WorkedLineAt(n);
    // Row 1&2 starts at the left: every later row ending on the left ends in the turn.
    EXPECT_EQ(line.OddCountTurn, n > 0 && line.FromRight) << n;
    EXPECT_FALSE(even.WorkedLineAt(n).OddCountTurn) << n;
  }
}

TEST(StitchGeometry, NamesHowItIsWorked) {
  EXPECT_EQ(TStitchGeometry(BPpeyote, 4, 3, EWorked::Round).WorkingNote(),
            "in the round, 6 rounds with step-up");
  EXPECT_EQ(TStitchGeometry(BPsquare, 4, 3, EWorked::Round).WorkingNote(),
            "in the round, 3 rounds with step-up");
  EXPECT_EQ(TStitchGeometry(BPpeyote, 5, 3, EWorked::Round).WorkingNote(), "in the round, spiral");
  EXPECT_EQ(TStitchGeometry(BPsquare, 4, 3).WorkingNote(), "");
}

}  // namespace
