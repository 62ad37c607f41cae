// Clean charts on small hand-made grids: isolated beads counted by hand in
// every stitch, small regions recoloured from their neighbours, colours merged
// by closeness and use, and a chart's own clean-up plan.
#include "conversion/Dither.h"
#include "conversion/PictureChart.h"
#include "conversion/RegionCleanup.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

namespace {

constexpr int R = RemovedLabel;
constexpr int F = FixedLabel;

TLabelGrid Grid(EPattern style, int columns, std::vector<int> labels) {
  TLabelGrid g;
  g.Style = style;
  g.Columns = columns;
  g.Rows = int(labels.size()) / columns;
  g.Label = std::move(labels);
  return g;
}

struct TIsolatedCase {
  const char* Name;
  EPattern Style;
  int Columns;
  std::vector<int> Labels;
  std::size_t Isolated, Beads;
};

class IsolatedBeads : public ::testing::TestWithParam<TIsolatedCase> {};

TEST_P(IsolatedBeads, MatchTheHandCount) {
  const TIsolatedCase& c = GetParam();
  const TIsolation got = CountIsolated(Grid(c.Style, c.Columns, c.Labels));
  EXPECT_EQ(got.Isolated, c.Isolated);
  EXPECT_EQ(got.Beads, c.Beads);
}

INSTANTIATE_TEST_SUITE_P(
    Stitches, IsolatedBeads,
    ::testing::Values(
        // The two lower-right beads touch nothing of their colour.
        TIsolatedCase{"SquareByHand", BPsquare, 3, {0, 0, 1, 2, 1, 1, 2, 0, 3}, 2, 9},
        // Corners alone never touch in square and loom.
        TIsolatedCase{"SquareDiagonal", BPsquare, 2, {0, 1, 1, 0}, 4, 4},
        TIsolatedCase{"LoomDiagonal", BPloom, 2, {0, 1, 1, 0}, 4, 4},
        // Brick's first row sits half a bead right: (0,0) touches (1,1).
        TIsolatedCase{"BrickDiagonal", BPbrick, 2, {0, 1, 1, 0}, 2, 4},
        // Peyote's first column sits half a bead down: (0,0) touches (1,1).
        TIsolatedCase{"PeyoteDiagonal", BPpeyote, 2, {0, 1, 1, 0}, 2, 4},
        // Two-drop shifts columns in pairs: the first two line up.
        TIsolatedCase{"TwoDropDiagonal", BP2DropPeyote, 2, {0, 1, 1, 0}, 4, 4},
        // Removed beads are no one's neighbours and not counted.
        TIsolatedCase{"RemovedBetween", BPsquare, 3, {0, R, 0}, 2, 2},
        // Base beads are one kind among themselves.
        TIsolatedCase{"BaseBeads", BPsquare, 3, {F, F, 0}, 1, 3},
        TIsolatedCase{"Empty", BPsquare, 2, {R, R}, 0, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(IsolatedBeads, ReportLinesSayCountPercentAndColours) {
  EXPECT_EQ(IsolatedBeadsLine(TIsolation{1, 7}), QStringLiteral("Isolated beads: 1 (14.3%)"));
  EXPECT_EQ(IsolatedBeadsLine(TIsolation{0, 0}), QStringLiteral("Isolated beads: 0 (0.0%)"));
  EXPECT_EQ(ColoursLine(16), QStringLiteral("Colours: 16"));
}

// Three greys: black, middle, white.
const std::vector<TLab> Greys = {{0, 0, 0}, {50, 0, 0}, {100, 0, 0}};

std::vector<TLab> Want(const std::vector<int>& labels) {
  std::vector<TLab> out;
  for (int l : labels) out.push_back(l >= 0 ? Greys[std::size_t(l)] : TLab{});
  return out;
}

TEST(CleanRegions, ALoneBeadTakesItsSurroundings) {
  TLabelGrid g = Grid(BPsquare, 3, {0, 0, 0, 0, 2, 0, 0, 0, 0});
  EXPECT_EQ(CleanRegions(g, Greys, Want(g.Label), 2), 1u);
  EXPECT_EQ(g.Label, std::vector<int>(9, 0));
}

TEST(CleanRegions, APairStaysAtTwoAndGoesAtThree) {
  const std::vector<int> start = {0, 0, 0, 0, 2, 2, 0, 0, 0};
  TLabelGrid two = Grid(BPsquare, 3, start);
  EXPECT_EQ(CleanRegions(two, Greys, Want(start), 2), 0u);
  EXPECT_EQ(two.Label, start);
  TLabelGrid three = Grid(BPsquare, 3, start);
  EXPECT_EQ(CleanRegions(three, Greys, Want(start), 3), 2u);
  EXPECT_EQ(three.Label, std::vector<int>(9, 0));
}

TEST(CleanRegions, ABeadTouchingTwoColoursTakesTheOneClosestToWhatItWants) {
  // Black pair, a middle grey that wants near-white, white pair.
  TLabelGrid g = Grid(BPsquare, 5, {0, 0, 1, 2, 2});
  std::vector<TLab> wanted = Want(g.Label);
  wanted[2] = {80, 0, 0};
  CleanRegions(g, Greys, wanted, 2);
  EXPECT_EQ(g.Label, (std::vector<int>{0, 0, 2, 2, 2}));
  // Wanting near-black, it goes the other way.
  TLabelGrid h = Grid(BPsquare, 5, {0, 0, 1, 2, 2});
  wanted[2] = {20, 0, 0};
  CleanRegions(h, Greys, wanted, 2);
  EXPECT_EQ(h.Label, (std::vector<int>{0, 0, 0, 2, 2}));
}

TEST(CleanRegions, ADiagonalContactIsANeighbourInBrickButNotInSquare) {
  const std::vector<int> start = {0, 2, 2, 2, 0, 2, 2, 2, 2};
  TLabelGrid square = Grid(BPsquare, 3, start);
  CleanRegions(square, Greys, Want(start), 2);
  EXPECT_EQ(square.Label, std::vector<int>(9, 2));
  TLabelGrid brick = Grid(BPbrick, 3, start);
  EXPECT_EQ(CleanRegions(brick, Greys, Want(start), 2), 0u);
  EXPECT_EQ(brick.Label, start);
}

TEST(CleanRegions, BaseAndRemovedBeadsAreLeftAloneAndGiveNoColour) {
  // A lone bead between base beads and removed ones has nothing to take.
  const std::vector<int> start = {F, 1, R, F, F, R};
  TLabelGrid g = Grid(BPsquare, 3, start);
  EXPECT_EQ(CleanRegions(g, Greys, Want(start), 3), 0u);
  EXPECT_EQ(g.Label, start);
  // A lone base bead among colours stays a base bead.
  const std::vector<int> island = {0, 0, 0, 0, F, 0, 0, R, 0};
  TLabelGrid h = Grid(BPpeyote, 3, island);
  EXPECT_EQ(CleanRegions(h, Greys, Want(island), 2), 0u);
  EXPECT_EQ(h.Label, island);
}

TEST(CleanRegions, EndsWithNoRegionBelowTheSizeInEveryStitch) {
  for (EPattern style : {BPsquare, BPloom, BPbrick, BPpeyote, BP2DropPeyote}) {
    SCOPED_TRACE(int(style));
    std::vector<int> labels;
    for (int i = 0; i < 24 * 17; ++i) labels.push_back((i * 7 + i / 24 * 3) % 3);
    TLabelGrid g = Grid(style, 24, labels);
    CleanRegions(g, Greys, Want(labels), 4);
    EXPECT_EQ(CountIsolated(g).Isolated, 0u);
    // Every region has at least four beads: grow each one from a bead.
    for (std::size_t s = 0; s < g.Count(); ++s) {
      std::vector<std::uint8_t> seen(g.Count(), 0);
      std::vector<int> todo{int(s)};
      seen[s] = 1;
      int size = 0;
      while (!todo.empty() && size < 4) {
        const int i = todo.back();
        todo.pop_back();
        ++size;
        int around[6];
        const int n = TBeadPattern::StitchNeighbours(style, 24, g.Rows, i / 24, i % 24, around);
        for (int t = 0; t < n; ++t)
          if (!seen[std::size_t(around[t])] && g.Label[std::size_t(around[t])] == g.Label[s]) {
            seen[std::size_t(around[t])] = 1;
            todo.push_back(around[t]);
          }
      }
      ASSERT_GE(size, 4) << "bead " << s;
    }
  }
}

TEST(MergeColors, TheClosestPairMergesIntoTheMoreUsed) {
  const std::vector<TLab> colors = {{50, 60, 40}, {51, 58, 41}, {40, 10, -50}, {60, -50, 40}};
  const std::vector<int> into = MergeColors(colors, {3, 10, 5, 5}, 3);
  EXPECT_EQ(into, (std::vector<int>{1, 1, 2, 3}));
  EXPECT_EQ(MergeColors(colors, {3, 10, 5, 5}, 4), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(MergeColors(colors, {3, 10, 5, 5}, 1), (std::vector<int>{1, 1, 1, 1}));
}

TEST(MergeColors, FewBeadsMakeAFartherColourCheaperToMerge) {
  // 0 and 1 are close but both much used; 2 and 3 farther apart, 3 barely used.
  const std::vector<TLab> colors = {{50, 0, 0}, {53, 0, 0}, {70, 30, 0}, {70, 36, 0}};
  EXPECT_EQ(MergeColors(colors, {100, 100, 100, 1}, 3), (std::vector<int>{0, 1, 2, 2}));
}

TEST(MergeColors, ThousandsOfColoursStillComeDownToN) {
  std::vector<TLab> colors;
  std::vector<std::size_t> counts;
  for (int i = 0; i < 4000; ++i) {
    colors.push_back({double(i % 100), double(i % 37) - 18, double(i % 53) - 26});
    counts.push_back(std::size_t(1 + i % 5));
  }
  const std::vector<int> into = MergeColors(colors, counts, 12);
  std::set<int> left(into.begin(), into.end());
  EXPECT_EQ(left.size(), 12u);
  for (int c : left) EXPECT_EQ(into[std::size_t(c)], c);
}

// A 5 by 4 square chart, red, with a lone blue bead, a lone base bead and a removed one.
class CleanChart : public ::testing::Test {
protected:
  void SetUp() override {
    Chart.SetBeadPatternWidth(5);
    Chart.SetBeadPatternHeight(4);
    ASSERT_TRUE(Chart.NewPattern(BPsquare));
    ASSERT_TRUE(Chart.FillAll(nullptr, Red, false));
    Chart.PaintBeadAt(nullptr, nullptr, 6, BeadPainted, Blue, true);
    Chart.PaintBeadAt(nullptr, nullptr, 8, BeadBase, 0, true);
    Chart.PaintBeadAt(nullptr, nullptr, 13, BeadRemoved, 0, true);
    Chart.PaintBeadAt(nullptr, nullptr, 19, BeadPainted, DarkRed, true);
  }
  TBeadPattern Chart;
  static constexpr TColor Red = 0x0000E0, DarkRed = 0x000090, Blue = 0xE00000;
};

TEST_F(CleanChart, LoneBeadsTakeTheirNeighboursColourAndBaseAndRemovedStay) {
  EXPECT_EQ(ChartIsolation(Chart).Isolated, 3u);  // blue, dark red, the base bead
  const TCleanUpPlan plan = PlanCleanUp(Chart, {2, 0});
  ASSERT_EQ(plan.Changed(), 2u);
  EXPECT_EQ(plan.Changes[0].Index, 6);
  EXPECT_EQ(plan.Changes[1].Index, 19);
  for (const BeadRecord& r : plan.Changes) EXPECT_EQ(r.Color, Red);
  EXPECT_EQ(plan.ColorsBefore, 3);
  EXPECT_EQ(plan.ColorsAfter, 1);
  EXPECT_EQ(plan.After.Isolated, 1u);  // the base bead, left alone
  EXPECT_EQ(CleanUpSummary(plan), QStringLiteral("2 beads change; 1 colour remains."));
  // Planning changes nothing.
  EXPECT_EQ(Chart.Beads()[6].Color, Blue);
}

// The report read straight from a chart's beads counts what the labelled grid
// counts, in every stitch, with base and removed beads among few colours (so
// that many beads have a neighbour of their own colour) and many.
TEST(ChartReport, CountsAsTheLabelledGrid) {
  for (EPattern style : {BPsquare, BPbrick, BPpeyote, BP2DropPeyote, BPloom})
    for (unsigned colours : {3u, 5000u}) {
      SCOPED_TRACE(testing::Message() << "style " << int(style) << ", " << colours << " colours");
      TBeadPattern chart;
      chart.SetBeadPatternWidth(23);
      chart.SetBeadPatternHeight(17);
      ASSERT_TRUE(chart.NewPattern(style));
      unsigned state = 12345;
      auto next = [&] { return state = state * 1103515245u + 12345u, (state >> 8) & 0xFFFFFF; };
      for (int i = 0; i < 23 * 17; ++i) {
        const unsigned pick = next();
        const BeadState kind = pick % 10 == 0 ? BeadRemoved : pick % 10 == 1 ? BeadBase : BeadPainted;
        const TColor color = kind == BeadPainted ? (next() % colours) * 0x010307u & 0xFFFFFFu : 0;
        chart.PaintBeadAt(nullptr, nullptr, i, kind, color, true);
      }
      std::vector<TColor> labelled;
      const TIsolation expected = CountIsolated(LabelsOf(chart, &labelled));
      const TIsolation got = ChartIsolation(chart);
      EXPECT_EQ(got.Isolated, expected.Isolated);
      EXPECT_EQ(got.Beads, expected.Beads);
      EXPECT_EQ(ChartColorCount(chart), int(labelled.size()));
      // Neither count is trivially all or nothing here.
      EXPECT_GT(expected.Isolated, 0u);
      EXPECT_LT(expected.Isolated, expected.Beads);
    }
}

TEST_F(CleanChart, ReducingColoursMergesTheClosest) {
  // No region clean-up: dark red (one bead) merges into red, blue stays.
  const TCleanUpPlan plan = PlanCleanUp(Chart, {1, 2});
  ASSERT_EQ(plan.Changed(), 1u);
  EXPECT_EQ(plan.Changes[0].Index, 19);
  EXPECT_EQ(plan.Changes[0].Color, Red);
  EXPECT_EQ(plan.ColorsAfter, 2);
}

TEST(OrderedDither, MixesAFlatGreyTheSameWayEveryTime) {
  for (const auto& [side, size, black] : {std::tuple{8, 8, 20}, std::tuple{4, 4, 5}}) {
    SCOPED_TRACE(side);
    TCellGrid grid;
    grid.Columns = grid.Rows = size;
    grid.Average.assign(std::size_t(size * size), MakeColor(188, 188, 188));
    grid.Removed.assign(grid.Average.size(), 0);
    const std::vector<TLab> bw = {LabOf(0), LabOf(0xFFFFFF)};
    const std::vector<int> first = OrderedDitherCells(grid, bw, side);
    EXPECT_EQ(first, OrderedDitherCells(grid, bw, side));
    EXPECT_EQ(std::count(first.begin(), first.end(), 0), black);
    EXPECT_EQ(std::count(first.begin(), first.end(), 1), size * size - black);
  }
}

// A noisy picture: stripes of colour with every other pixel speckled.
QImage Noisy() {
  QImage image(120, 90, QImage::Format_RGB32);
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 120; ++x) {
      const int n = (x * 131 + y * 71 + x * y) % 97;
      image.setPixel(x, y, qRgb((x * 2 + n) % 256, (y * 3 + n / 2) % 256, (x + y + n) % 256));
    }
  return image;
}

TEST(CleanConversion, CappedColoursLeaveNoConfettiUnlessAskedTo) {
  TChartSettings s;
  s.Width = 60;
  s.Colors = 12;
  s.MinRegion = 1;
  const TChartResult raw = MakeChart(Noisy(), s);
  ASSERT_GT(raw.Isolation.Isolated, 20u);
  s.MinRegion = 0;  // capped: 2
  const TChartResult clean = MakeChart(Noisy(), s);
  EXPECT_EQ(clean.Isolation.Isolated, 0u);
  EXPECT_EQ(clean.Isolation.Beads, raw.Isolation.Beads);
  EXPECT_LE(clean.ColorCount(), 12);
  s.Palette = DelicaCatalogue().Colors;
  const TChartResult delica = MakeChart(Noisy(), s);
  EXPECT_EQ(delica.Isolation.Isolated, 0u);
  EXPECT_LE(delica.ColorCount(), 12);
}

TEST(CleanConversion, ThePlainConversionKeepsEveryCellsOwnColour) {
  TChartSettings s;
  s.Width = 30;
  EXPECT_EQ(EffectiveMinRegion(s), 1);
  const TChartResult plain = MakeChart(Noisy(), s);
  EXPECT_EQ(plain.MeanDeltaE, 0.0);
  EXPECT_GT(plain.Isolation.Isolated, 0u);
  s.Colors = 8;
  EXPECT_EQ(EffectiveMinRegion(s), 2);
  s.MinRegion = 5;
  EXPECT_EQ(EffectiveMinRegion(s), 5);
}

}  // namespace
