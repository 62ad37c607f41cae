// Clean-up and isolated beads of a chart worked in the round: its first and
// last columns touch, so a bead at one edge has neighbours at the other.
#include "conversion/RegionCleanup.h"

#include <gtest/gtest.h>

namespace {

TLabelGrid Grid(EPattern style, int columns, std::vector<int> labels, EWorked worked) {
  TLabelGrid g;
  g.Style = style;
  g.Columns = columns;
  g.Rows = int(labels.size()) / columns;
  g.Label = std::move(labels);
  g.Worked = worked;
  return g;
}

struct TSeamCase {
  const char* Name;
  EPattern Style;
  int Columns;
  std::vector<int> Labels;
  std::size_t IsolatedFlat, IsolatedRound;
};

class IsolatedAcrossTheSeam : public ::testing::TestWithParam<TSeamCase> {};

TEST_P(IsolatedAcrossTheSeam, CountsTheOtherEdgeAsNeighbours) {
  const TSeamCase& c = GetParam();
  EXPECT_EQ(CountIsolated(Grid(c.Style, c.Columns, c.Labels, EWorked::Flat)).Isolated, c.IsolatedFlat);
  EXPECT_EQ(CountIsolated(Grid(c.Style, c.Columns, c.Labels, EWorked::Round)).Isolated, c.IsolatedRound);
}

// Beads of colour 1 at both edges of one row: alone flat, a pair round the tube.
INSTANTIATE_TEST_SUITE_P(
    Styles, IsolatedAcrossTheSeam,
    ::testing::Values(TSeamCase{"square", BPsquare, 4, {1, 0, 0, 1, 0, 0, 0, 0}, 2, 0},
                      TSeamCase{"loom", BPloom, 5, {1, 0, 0, 0, 1}, 2, 0},
                      // Brick row 1 is not shifted: its last bead touches row 1's first.
                      TSeamCase{"brick", BPbrick, 4, {0, 0, 0, 0, 1, 0, 0, 1}, 2, 0},
                      // Peyote column 3 (higher) touches column 0 (lower) beside it.
                      TSeamCase{"peyote", BPpeyote, 4, {1, 0, 0, 1, 0, 0, 0, 0}, 2, 0},
                      TSeamCase{"two-drop", BP2DropPeyote, 4, {1, 0, 0, 1, 0, 0, 0, 0}, 2, 0}),
    [](const auto& info) { return std::string(info.param.Name) == "two-drop" ? std::string("twodrop") : std::string(info.param.Name); });

TEST(CleanRegionsRound, ARegionSplitByTheSeamIsOneRegion) {
  // Two beads of colour 1 at the edges of a row of colour 0: flat each is a
  // region of one and is cleaned away; round the tube they are a pair of two.
  const std::vector<TLab> colors{{50, 0, 0}, {60, 0, 0}};
  const std::vector<int> labels{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
  std::vector<TLab> wanted;
  for (int l : labels) wanted.push_back(colors[std::size_t(l)]);
  TLabelGrid flat = Grid(BPsquare, 6, labels, EWorked::Flat);
  TLabelGrid round = Grid(BPsquare, 6, labels, EWorked::Round);
  EXPECT_EQ(CleanRegions(flat, colors, wanted, 2), 2u);
  EXPECT_EQ(CleanRegions(round, colors, wanted, 2), 0u);
  EXPECT_EQ(round.Label, labels);
}

}  // namespace
