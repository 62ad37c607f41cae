/*
 * Checks the chart's stitch neighbours and its connected fill against a reference built from the
 * drawn bead rectangles. In that reference, two beads touch when they face each other across
 * exactly one row or column gap and overlap along that side. The StitchNeighbours suite compares
 * TBeadPattern::StitchNeighbours with the reference for every bead of a 9 by 7 chart, in each
 * style and at several zooms and gaps. The FillConnected suite builds small charts from text rows
 * and flood-fills the reference to get the expected area. It then checks that FillConnected
 * paints, draws and undoes exactly that area as one group.
 */
#include "ModelSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace {

// Whether two drawn beads share a side (not a corner alone): they face each
// other across exactly one gap and overlap along it.
bool Touch(const PlacedBead& a, const PlacedBead& b, int rowGap, int columnGap) {
  // A positive overlap needs the spans to share more than a point: beads at Left 0 Right 10 and
  // Left 10 Right 20 give 10 - 10 = 0, so beads meeting only at a corner are never counted.
  const int overlapX = std::min(a.Right, b.Right) - std::max(a.Left, b.Left);
  const int overlapY = std::min(a.Bottom, b.Bottom) - std::max(a.Top, b.Top);
  // The gap must match exactly: with columnGap 1, a bead ending at Right 10 faces one starting at
  // Left 11 and no other.
  const bool sideBySide = b.Left == a.Right + columnGap || a.Left == b.Right + columnGap;
  const bool aboveBelow = b.Top == a.Bottom + rowGap || a.Top == b.Bottom + rowGap;
  return (sideBySide && overlapY > 0) || (aboveBelow && overlapX > 0);
}

// Indexes of every other bead that Touch the bead at index, using the chart's top slack as the row
// gap and its side slack as the column gap; PlacedBeads is rebuilt on each call, so each lookup
// scans the whole chart.
std::set<int> TouchingBeads(const TBeadPattern& p, int index) {
  std::set<int> out;
  const auto beads = PlacedBeads(p);
  for (int j = 0; j < int(beads.size()); ++j)
    if (j != index && Touch(beads[std::size_t(index)], beads[std::size_t(j)], p.BeadSlackTop(),
                            p.BeadSlackSide()))
      out.insert(j);
  return out;
}

struct TLayoutCase {
  EPattern Style;
  float Zoom;
  // Gaps between rows and between columns, passed to MakeChart; the reference must agree with the
  // neighbour table whatever they are.
  int RowGap, ColumnGap;
  int Inner;  // neighbours of a bead away from the edges
};

class StitchNeighbours : public ::testing::TestWithParam<TLayoutCase> {};

TEST_P(StitchNeighbours, AreTheBeadsThatShareASideInTheDrawnLayout) {
  const auto& c = GetParam();
  // Both sizes are odd and large enough to leave a 3 by 5 block of beads two or more places from
  // every edge, where the neighbour count is checked.
  const int width = 9, height = 7;
  auto p = MakeChart(c.Style, width, height, c.Zoom, c.RowGap, c.ColumnGap);
  ASSERT_EQ(p->Beads().size(), std::size_t(width * height));
  for (int i = 0; i < width * height; ++i) {
    // Six slots, the largest neighbour count any case expects.
    int around[6];
    // Bead i sits at row i / width and column i % width; bead 20 is row 2, column 2.
    const int n = TBeadPattern::StitchNeighbours(c.Style, width, height, i / width, i % width,
                                                 around);
    const std::set<int> got(around, around + n);
    // The set drops repeats, so a set smaller than n means an index was listed twice.
    ASSERT_EQ(int(got.size()), n) << "bead " << i << " listed twice";
    EXPECT_EQ(got, TouchingBeads(*p, i)) << "bead " << i;
    const int r = i / width, col = i % width;
    // Only beads with two rows and two columns on every side (rows 2 to 4, columns 2 to 6) must
    // have the full count; beads nearer the edge are checked only against the reference.
    if (r > 1 && r < height - 2 && col > 1 && col < width - 2) {
      EXPECT_EQ(n, c.Inner) << i;
    }
  }
}

// Square and loom expect four inner neighbours, brick and peyote six, two-drop five; each
// staggered style is listed twice, the second time with another zoom and other gaps.
INSTANTIATE_TEST_SUITE_P(
    Styles, StitchNeighbours,
    ::testing::Values(TLayoutCase{BPsquare, 1.0f, 1, 1, 4}, TLayoutCase{BPloom, 1.0f, 2, 1, 4},
                      TLayoutCase{BPbrick, 1.0f, 1, 1, 6}, TLayoutCase{BPbrick, 2.25f, 3, 2, 6},
                      TLayoutCase{BPpeyote, 1.0f, 1, 1, 6},
                      TLayoutCase{BPpeyote, 0.5f, 1, 3, 6},
                      TLayoutCase{BP2DropPeyote, 1.0f, 1, 1, 5},
                      TLayoutCase{BP2DropPeyote, 1.75f, 2, 2, 5}));

// Beads of a hand-made chart: '.' base, 'R' red, 'B' blue, 'x' removed; one
// text per row.
std::unique_ptr<TBeadPattern> Shape(EPattern style, const std::vector<const char*>& rows) {
  // Width comes from the first row, so every row must be as long as it.
  const int height = int(rows.size()), width = int(std::strlen(rows[0]));
  auto p = MakeChart(style, width, height);
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      const int i = r * width + c;
      switch (rows[std::size_t(r)][c]) {
        case 'R': p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, 0x0000FF, true); break;
        case 'B': p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, 0xFF0000, true); break;
        case 'x': p->PaintBeadAt(nullptr, nullptr, i, BeadRemoved, 0, true); break;
        default: break;
      }
    }
  // Dropping the setup edits leaves the fill's entries alone in the history, which the tests check
  // by expecting it empty after one undo.
  p->ClearUndo();
  return p;
}

// The area by the drawn layout: every bead reached through shared sides.
std::set<int> ReferenceArea(const TBeadPattern& p, int start) {
  const auto& beads = p.Beads();
  // Painted beads match on state and colour; base and removed beads match on state alone, so a
  // base bead's leftover colour field does not split an area.
  auto same = [&](int i) {
    const StoredBead &a = beads[std::size_t(i)], &s = beads[std::size_t(start)];
    return a.State == s.State && (a.State != BeadPainted || a.Color == s.Color);
  };
  std::set<int> area{start};
  std::vector<int> todo{start};
  while (!todo.empty()) {
    const int i = todo.back();
    todo.pop_back();
    // insert reports whether the bead is new, so each bead is queued once and the loop ends.
    for (int j : TouchingBeads(p, i))
      if (same(j) && area.insert(j).second) todo.push_back(j);
  }
  return area;
}

const std::vector<const char*> Staircase = {
    "R....",
    ".R...",
    "R..R.",
    "...R.",
};
// The inside is the 3 by 3 block minus the red island, 8 beads; the wall is the 16 border beads
// minus the removed one at index 14, 15 beads.
const std::vector<const char*> Ring = {
    "RRRRR",
    "R...R",
    "R.R.x",
    "R...R",
    "RRRRR",
};
// Two areas of base beads kept apart by a removed bead and a blue one, and a
// third below a red row.
const std::vector<const char*> Split = {
    "..x..",
    "..B..",
    "RRRRR",
    ".....",
};

struct TAreaCase {
  const char* Name;
  EPattern Style;
  const std::vector<const char*>* Rows;
  int Row, Column;
  int Count;  // beads in the area, counted by hand
};

class FillConnected : public ::testing::TestWithParam<TAreaCase> {};

TEST_P(FillConnected, PaintsTheAreaOfTheStitchAsOneUndoStep) {
  const auto& c = GetParam();
  auto p = Shape(c.Style, *c.Rows);
  const int width = p->BeadPatternWidth();
  const int start = c.Row * width + c.Column;
  const std::set<int> expected = ReferenceArea(*p, start);
  // Checking the reference against the hand count first tells a wrong reference apart from a wrong
  // fill.
  ASSERT_EQ(int(expected.size()), c.Count);
  const auto before = p->Beads();
  const QSize size = p->PictureSize();
  TPicture picture(size.width(), size.height());
  // Drawing the whole chart first means only the fill's own drawing can turn area beads green.
  p->RedrawAll(picture);
  const int group = p->UndoGroupId();

  // FillConnected is expected to return the number of beads it painted.
  EXPECT_EQ(p->FillConnected(&picture.Canvas(), start, 0x00FF00), c.Count);
  EXPECT_EQ(p->UndoGroupId(), group + 1);
  for (int i = 0; i < int(before.size()); ++i) {
    const PlacedBead b = p->Bead(std::size_t(i));
    if (expected.count(i)) {
      EXPECT_EQ(b.State, BeadPainted) << i;
      EXPECT_EQ(b.Color, 0x00FF00u) << i;
      // Two pixels in from the corner samples the bead's inside rather than its edge.
      EXPECT_EQ(picture.Pixel(b.Left + 2, b.Top + 2), 0x00FF00u) << i;
    } else {
      EXPECT_EQ(b.State, before[std::size_t(i)].State) << i;
      EXPECT_EQ(b.Color, before[std::size_t(i)].Color) << i;
    }
  }
  ASSERT_TRUE(p->Undo(&picture.Canvas()));
  for (int i = 0; i < int(before.size()); ++i) {
    EXPECT_EQ(p->Beads()[std::size_t(i)].State, before[std::size_t(i)].State) << i;
    EXPECT_EQ(p->Beads()[std::size_t(i)].Color, before[std::size_t(i)].Color) << i;
  }
  // Shape cleared the history, so after undoing the fill's group nothing is left.
  EXPECT_TRUE(p->UndoList().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, FillConnected,
    ::testing::Values(
        // Beads meeting at corners only stay apart in square and loom; the
        // stagger joins some of them in brick and peyote, none in two-drop.
        TAreaCase{"StaircaseSquare", BPsquare, &Staircase, 0, 0, 1},
        TAreaCase{"StaircaseLoom", BPloom, &Staircase, 0, 0, 1},
        TAreaCase{"StaircaseBrick", BPbrick, &Staircase, 0, 0, 3},
        TAreaCase{"StaircasePeyote", BPpeyote, &Staircase, 0, 0, 2},
        TAreaCase{"StaircaseTwoDrop", BP2DropPeyote, &Staircase, 0, 0, 1},
        TAreaCase{"StaircaseBrickOtherArea", BPbrick, &Staircase, 3, 3, 2},
        // The inside of a ring with an island and a removed bead in its wall.
        TAreaCase{"RingSquare", BPsquare, &Ring, 1, 1, 8},
        TAreaCase{"RingBrick", BPbrick, &Ring, 1, 1, 8},
        TAreaCase{"RingPeyote", BPpeyote, &Ring, 1, 1, 8},
        TAreaCase{"RingTwoDrop", BP2DropPeyote, &Ring, 1, 1, 8},
        TAreaCase{"RingWallSquare", BPsquare, &Ring, 0, 0, 15},
        TAreaCase{"SplitSquare", BPsquare, &Split, 0, 0, 4},
        TAreaCase{"SplitLowerSquare", BPsquare, &Split, 3, 4, 5},
        TAreaCase{"SplitBrick", BPbrick, &Split, 0, 0, 4},
        TAreaCase{"SplitPeyote", BPpeyote, &Split, 0, 4, 4}),
    [](const auto& info) { return std::string(info.param.Name); });

// In the 5 by 5 Ring, index 14 is row 2, column 4, the removed bead; -1 and 25 fall outside the 25
// beads. None of these may open an undo group.
TEST(FillConnectedEdges, ARemovedBeadOrAnIndexOutsideChangesNothing) {
  auto p = Shape(BPsquare, Ring);
  const int group = p->UndoGroupId();
  EXPECT_EQ(p->FillConnected(nullptr, 14, 0x00FF00), 0);  // the removed bead
  EXPECT_EQ(p->FillConnected(nullptr, -1, 0x00FF00), 0);
  EXPECT_EQ(p->FillConnected(nullptr, 25, 0x00FF00), 0);
  EXPECT_EQ(p->UndoGroupId(), group);
  EXPECT_TRUE(p->UndoList().empty());
}

TEST(FillConnectedEdges, BaseBeadsJoinWhateverTheirColourFieldHolds) {
  auto p = MakeChart(BPsquare, 4, 1);
  // Erased beads keep the colour they had; they show as base beads all the same.
  p->PaintBeadAt(nullptr, nullptr, 1, BeadPainted, 0x0000FF, true);
  p->PaintBeadAt(nullptr, nullptr, 1, BeadBase, 0, true);
  // All four beads are base, so the area is the whole row despite bead 1's blue colour field.
  EXPECT_EQ(p->FillConnected(nullptr, 0, 0x00FF00), 4);
}

TEST(FillConnectedEdges, TheAreaAlreadyInTheFillColourEndsAndRecordsEachBeadOnce) {
  auto p = Shape(BPbrick, Ring);
  // Start 0 is the 15-bead wall, already in the fill colour. The fill still reports 15 and records
  // one entry each, so it neither stops at beads needing no change nor visits one twice.
  EXPECT_EQ(p->FillConnected(nullptr, 0, 0x0000FF), 15);
  EXPECT_EQ(p->UndoList().size(), 15u);
}

}  // namespace
