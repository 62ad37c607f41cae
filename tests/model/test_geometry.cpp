/*
 * Checks where a chart places each bead for every stitch style, zoom and gap, how large its
 * picture is, and when a layout is refused. Charts come from MakeChart, and StoredRect reads a
 * bead's stored rectangle by row and column, so each case can compare it with fixed corners or
 * with ExpectedRect. Other tests relayout an existing chart with MakeZoomList and use
 * RecordingSink to record the percentages it reports. A refused layout must leave the beads and
 * the bead size as they were and put exactly one ChartTooLargeText message through the scripted
 * user interface.
 */
#include "ModelSupport.h"
#include "platform/ScriptedUserInterface.h"

#include <gtest/gtest.h>

namespace {

// Keeps every percentage in arrival order, so a test can compare the whole sequence of reports and
// not just the last one.
struct RecordingSink : TProgressSink {
  std::vector<int> Percents;
  void Progress(int percent) override { Percents.push_back(percent); }
};

QRect StoredRect(const TBeadPattern& p, int row, int column) {
  // Beads are stored row by row, so on a 20-wide chart row 1, column 0 is index 20; the column
  // must be below the width or the index lands in the next row.
  const PlacedBead b = p.Bead(std::size_t(row * p.BeadPatternWidth() + column));
  // Both corners are the stored coordinates as they stand, so the comparison covers all four of
  // Left, Top, Right and Bottom.
  return QRect(QPoint(b.Left, b.Top), QPoint(b.Right, b.Bottom));
}

struct PlacementCase {
  EPattern Style;
  int Row, Column;
  QRect Rect;  // left, top, right, bottom as QPoint corners
};

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, TwentyByTwentyAtZoomOne) {
  const auto& c = GetParam();
  auto p = MakeChart(c.Style, 20, 20);
  EXPECT_EQ(StoredRect(*p, c.Row, c.Column), c.Rect);
}

// Square at zoom 1: bead 0 spans x 5 to 11 and the next column starts at 12, a step of 7; rows
// step by 10, so row 19 starts at 5 + 19 * 10 = 195 and column 19 at 5 + 19 * 7 = 138. Brick rows
// alternate by 4 pixels sideways, and peyote columns alternate by 4 pixels down. In 2-drop peyote,
// columns 2 and 3 sit at the top while columns 1, 4 and 5 are 4 pixels lower, so neighbouring
// columns shift in pairs.
INSTANTIATE_TEST_SUITE_P(
    Styles, Placement,
    ::testing::Values(
        PlacementCase{BPsquare, 0, 0, QRect(QPoint(5, 5), QPoint(11, 14))},
        PlacementCase{BPsquare, 0, 1, QRect(QPoint(12, 5), QPoint(18, 14))},
        PlacementCase{BPsquare, 1, 0, QRect(QPoint(5, 15), QPoint(11, 24))},
        PlacementCase{BPsquare, 19, 19, QRect(QPoint(138, 195), QPoint(144, 204))},
        PlacementCase{BPbrick, 0, 0, QRect(QPoint(9, 5), QPoint(18, 11))},
        PlacementCase{BPbrick, 1, 0, QRect(QPoint(5, 12), QPoint(14, 18))},
        PlacementCase{BPcheyenne, 0, 0, QRect(QPoint(9, 5), QPoint(18, 11))},
        PlacementCase{BPcheyenne, 1, 0, QRect(QPoint(5, 12), QPoint(14, 18))},
        PlacementCase{BPpeyote, 0, 0, QRect(QPoint(5, 9), QPoint(11, 18))},
        PlacementCase{BPpeyote, 0, 1, QRect(QPoint(12, 5), QPoint(18, 14))},
        PlacementCase{BP2DropPeyote, 0, 1, QRect(QPoint(12, 9), QPoint(18, 18))},
        PlacementCase{BP2DropPeyote, 0, 2, QRect(QPoint(19, 5), QPoint(25, 14))},
        PlacementCase{BP2DropPeyote, 0, 3, QRect(QPoint(26, 5), QPoint(32, 14))},
        PlacementCase{BP2DropPeyote, 0, 4, QRect(QPoint(33, 9), QPoint(39, 18))},
        PlacementCase{BP2DropPeyote, 0, 5, QRect(QPoint(40, 9), QPoint(46, 18))}));

// Six styles, eight zooms and three gaps on a 7-by-5 chart; the two spacing arguments move in
// opposite directions with their sum fixed at 11. ASSERT stops at the first mismatch, and the
// message names the style, zoom, gap and bead.
TEST(Geometry, EveryBeadFollowsTheStitchRulesAtEveryZoomAndGap) {
  for (EPattern style : {BPbrick, BPpeyote, BPcheyenne, BPsquare, BPloom, BP2DropPeyote})
    for (float zoom : {0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.25f})
      for (int gap : {1, 3, 10}) {
        auto p = MakeChart(style, 7, 5, zoom, gap, 11 - gap);
        for (int r = 0; r < 5; ++r)
          for (int c = 0; c < 7; ++c)
            ASSERT_EQ(StoredRect(*p, r, c), ExpectedRect(style, r, c, zoom, gap, 11 - gap))
                << int(style) << " zoom " << zoom << " gap " << gap << " at " << r << "," << c;
      }
}

// Each size is the zoom-1 size (6 by 9) times the zoom, truncated: 6 * 0.75 = 4.5 gives 4, and 9 *
// 1.25 = 11.25 gives 11.
TEST(Geometry, ScaledBeadSizesAreTruncatedPerZoomStep) {
  const float zooms[] = {0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.25f};
  const int widths[] = {3, 4, 6, 7, 9, 10, 12, 13};
  const int heights[] = {4, 6, 9, 11, 13, 15, 18, 20};
  for (int i = 0; i < 8; ++i) {
    auto square = MakeChart(BPsquare, 2, 2, zooms[i]);
    EXPECT_EQ(square->BeadWidth(), widths[i]);
    EXPECT_EQ(square->BeadHeight(), heights[i]);
    // Brick lays its beads on their side, so its width is the square height and its height the
    // square width.
    auto brick = MakeChart(BPbrick, 2, 2, zooms[i]);
    EXPECT_EQ(brick->BeadWidth(), heights[i]);
    EXPECT_EQ(brick->BeadHeight(), widths[i]);
  }
}

// The 0-by-0 chart shows that the margins alone come to 8 by 10, so a 20-by-20 square chart is 8 +
// 20 * 7 = 148 wide and 10 + 20 * 10 = 210 high. Peyote adds 4 rows of pixels for its 4-pixel
// column drop.
TEST(Geometry, PictureSizes) {
  EXPECT_EQ(TBeadPattern::PictureSize(BPsquare, 20, 20, 1.0f, 1, 1), QSize(148, 210));
  EXPECT_EQ(TBeadPattern::PictureSize(BPbrick, 20, 20, 1.0f, 1, 1), QSize(214, 150));
  EXPECT_EQ(TBeadPattern::PictureSize(BPpeyote, 20, 20, 1.0f, 1, 1), QSize(148, 214));
  EXPECT_EQ(TBeadPattern::PictureSize(BP2DropPeyote, 20, 20, 1.0f, 1, 1), QSize(148, 214));
  EXPECT_EQ(TBeadPattern::PictureSize(BPsquare, 0, 0, 1.0f, 1, 1), QSize(8, 10));
  // brick at 2.25: (20 + 2) * 10 + trunc(19) ; 10 + 4 * (13 + 3)
  EXPECT_EQ(TBeadPattern::PictureSize(BPbrick, 10, 4, 2.25f, 3, 2), QSize(239, 74));
  // Every bead lies inside its picture.
  for (EPattern style : {BPbrick, BPpeyote, BPcheyenne, BPsquare, BP2DropPeyote})
    for (float zoom : {0.5f, 1.25f, 2.25f}) {
      // A 9-by-9 chart at three zooms in five styles; every bead's right and bottom edges must lie
      // within the picture size.
      auto p = MakeChart(style, 9, 9, zoom);
      const QSize size = p->PictureSize();
      for (const PlacedBead& b : PlacedBeads(*p)) {
        ASSERT_LE(b.Right, size.width()) << int(style) << " " << zoom;
        ASSERT_LE(b.Bottom, size.height()) << int(style) << " " << zoom;
      }
    }
}

TEST(Geometry, RelayoutWithoutZoomChangesOnlyTheBeadSize) {
  auto p = MakeChart(BPsquare, 4, 4, 2.0f);
  const auto before = PlacedBeads(*p);
  // With zoom off, the relayout sets the bead size back to the zoom-1 size of 6 by 9, yet each
  // bead keeps its Left and Bottom: the new size does not move the beads.
  p->SetIsZoom(false);
  ASSERT_TRUE(p->MakeZoomList());
  EXPECT_EQ(p->BeadWidth(), 6);
  EXPECT_EQ(p->BeadHeight(), 9);
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(p->Bead(i).Left, before[i].Left);
    EXPECT_EQ(p->Bead(i).Bottom, before[i].Bottom);
  }
}

TEST(Geometry, RelayoutReportsItselfDoneAtOnceAndAOneBeadChartAsDone) {
  // The relayout places no bead (each is placed from its row and column when
  // asked), so it has no steps to report: it is done at once on any chart.
  RecordingSink sink;
  // Even at 90,000 beads the single report is 100, so the number of reports does not grow with the
  // chart.
  auto p = MakeChart(BPsquare, 300, 300);
  p->SetProgressHandle(&sink);
  p->MakeZoomList();
  EXPECT_EQ(sink.Percents, std::vector<int>{100});

  RecordingSink one;
  // A one-bead chart still relays out successfully and reports 100 once.
  auto single = MakeChart(BPsquare, 1, 1);
  single->SetProgressHandle(&one);
  EXPECT_TRUE(single->MakeZoomList());
  EXPECT_EQ(one.Percents, std::vector<int>{100});
}

// Ten rows report after rows 0, 4 and 8, as that row's share of the height: 4 * 100 / 10 = 40.
// NewPattern itself sends no final 100.
TEST(Geometry, NewChartReportsProgressAfterEveryFourthRow) {
  RecordingSink sink;
  TBeadPattern p(6, 9);
  p.SetBeadPatternWidth(3);
  p.SetBeadPatternHeight(10);
  p.SetProgressHandle(&sink);
  p.NewPattern(BPsquare);
  EXPECT_EQ(sink.Percents, (std::vector<int>{0, 40, 80}));
}

TEST(Geometry, TheWidestAndTallestChartsFitAtEveryZoomWithTheMenusGaps) {
  // The widest and tallest a pattern file holds, at the largest zoom and gaps.
  EXPECT_TRUE(TBeadPattern::LayoutFits(BPsquare, 65535, 1024, 2.25f, 10, 10));
  // Brick turns its beads, so its long side is the height here.
  EXPECT_TRUE(TBeadPattern::LayoutFits(BPbrick, 1024, 65535, 2.25f, 10, 10));
  EXPECT_TRUE(TBeadPattern::LayoutFits(BPpeyote, 8192, 8192, 2.25f, 10, 10));
  EXPECT_TRUE(TBeadPattern::LayoutFits(BPsquare, 10, 10, 1.0f, 1, 1, 5, 65530));
  // More beads than the model is made to hold are refused, whatever the layout.
  EXPECT_FALSE(TBeadPattern::LayoutFits(BPsquare, 8193, 8192, 1.0f, 1, 1));
  EXPECT_FALSE(TBeadPattern::LayoutFits(BPsquare, 65535, 65535, 0.5f, 0, 0));
}

TEST(Geometry, LayoutsBeyondTheLargestPositionAreRefusedAndChangeNothing) {
  EXPECT_TRUE(TBeadPattern::LayoutFits(BPsquare, 600, 600, 2.25f, 10, 10));
  // 20000 columns, each widened by a gap of 1000, go past the largest position, although the same
  // column count fits at smaller gaps.
  EXPECT_FALSE(TBeadPattern::LayoutFits(BPsquare, 20000, 10, 1.0f, 10, 1000));
  EXPECT_FALSE(TBeadPattern::LayoutFits(BPbrick, 10, 20000, 2.25f, 1000, 10));
  EXPECT_FALSE(TBeadPattern::LayoutFits(BPsquare, 10, 10, 1.0f, 1, 1, 5, MaxChartPosition - 10));

  TScriptedUserInterface ui;
  TScopedUI scope(ui);
  // With the UI scripted, NewPattern must refuse the layout, leave the bead list empty and show
  // the one too-large text.
  TBeadPattern big(6, 9);
  big.SetBeadPatternWidth(20000);
  big.SetBeadPatternHeight(2);
  big.SetBeadSlackSide(1000);
  EXPECT_FALSE(big.NewPattern(BPsquare));
  EXPECT_TRUE(big.Beads().empty());
  ASSERT_EQ(ui.Texts(), QStringList{ChartTooLargeText});

  // 20000 columns fit at zoom 1 (7 px each) but not at 2.25 with gap 1000 (1013 px each).
  ui.Clear();
  auto p = MakeChart(BPsquare, 20000, 1);
  ASSERT_EQ(p->Beads().size(), 20000u);
  const auto before = PlacedBeads(*p);
  // These setters do not relayout on their own; MakeZoomList does, and when it refuses, the bead
  // width stays 6 and the last bead keeps its old Left.
  p->SetZoom(2.25f);
  p->SetBeadSlackSide(1000);
  EXPECT_FALSE(p->MakeZoomList());
  EXPECT_EQ(ui.Texts(), QStringList{ChartTooLargeText});
  EXPECT_EQ(p->BeadWidth(), 6);
  EXPECT_EQ(p->Bead(p->Beads().size() - 1).Left, before.back().Left);
}

}  // namespace
