// Shape tracing against the real model: which beads a line, rectangle or
// ellipse takes, and the line deviation's effect.
#include "ChartFixture.h"
#include "chartwindow/ChildWin_Shapes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <set>

namespace {

// Turns a case name into a test name by replacing every character that is not a letter or digit
// with '_', so "horizontal back" becomes "horizontal_back". The cast to unsigned char keeps
// std::isalnum defined for bytes above 127.
std::string TestName(const char* name) {
  std::string s;
  for (const char* p = name; *p; ++p) s += std::isalnum((unsigned char)*p) ? *p : '_';
  return s;
}

// Add returns true only for an index not yet in the list, and Text writes each index followed by
// ':' in the order added.
TEST(IndexList, ListsEachIndexOnceInOrderFound) {
  TIndexList list;
  EXPECT_TRUE(list.Add(112));
  EXPECT_TRUE(list.Add(12));  // the tail of a listed index is still new
  EXPECT_FALSE(list.Add(112));
  EXPECT_TRUE(list.Add(3));
  EXPECT_EQ(list.Text(), QStringLiteral("112:12:3:"));
  EXPECT_EQ(list.Indices(), (std::vector<int>{112, 12, 3}));
  // Blank leaves a single space rather than nothing, and later adds follow that space, which is
  // why filled texts elsewhere begin with " ".
  list.Blank();
  EXPECT_EQ(list.Text(), QStringLiteral(" "));
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_TRUE(list.Add(112));
  EXPECT_EQ(list.Text(), QStringLiteral(" 112:"));
}

// One probe of PassesDeviation: a bead rectangle, the deviation fraction, a pixel, and whether
// that pixel should count as near the bead's middle.
struct DeviationCase {
  float Deviation;
  int Left, Top, Right, Bottom;
  int X, Y;
  bool Taken;
};

class Deviation : public ::testing::TestWithParam<DeviationCase> {};

// Only the bead bounds set on the TBeadHit matter here; the 4 by 4 chart just gives the tracer a
// pattern.
TEST_P(Deviation, TakesOnlyPixelsCloseToTheMiddle) {
  const DeviationCase& c = GetParam();
  TTestChart chart(BPsquare, 4, 4);
  TShapeTracer tracer(chart.Pattern);
  tracer.LineDeviation = c.Deviation;
  TBeadHit bead;
  bead.Left = c.Left, bead.Top = c.Top, bead.Right = c.Right, bead.Bottom = c.Bottom;
  // The cases fit a strict margin on each side. At 0.35 a 6-pixel width gives 6 × 0.35 = 2.1, so
  // 2, and x must lie strictly between 7 and 9, which leaves only 8. A 20-pixel width gives 7, so
  // 8 to 12 pass.
  EXPECT_EQ(tracer.PassesDeviation(bead, c.X, c.Y), c.Taken)
      << c.Deviation << " at " << c.X << "," << c.Y;
}

// A zoom-1 bead is (5,5)-(11,14): 6 by 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, Deviation,
    ::testing::Values(
        // 0.10: tw = th = 0, strictly inside the rectangle
        DeviationCase{0.10f, 5, 5, 11, 14, 6, 6, true},
        DeviationCase{0.10f, 5, 5, 11, 14, 5, 9, false},
        DeviationCase{0.10f, 5, 5, 11, 14, 11, 9, false},
        DeviationCase{0.10f, 5, 5, 11, 14, 10, 13, true},
        DeviationCase{0.10f, 5, 5, 11, 14, 8, 14, false},
        // 0.35: tw = 2, th = 3: only x = left + 3, y = top + 4 or top + 5
        DeviationCase{0.35f, 5, 5, 11, 14, 7, 9, false},
        DeviationCase{0.35f, 5, 5, 11, 14, 8, 9, true},
        DeviationCase{0.35f, 5, 5, 11, 14, 9, 9, false},
        DeviationCase{0.35f, 5, 5, 11, 14, 8, 8, false},
        DeviationCase{0.35f, 5, 5, 11, 14, 8, 10, true},
        DeviationCase{0.35f, 5, 5, 11, 14, 8, 11, false},
        // a 20-pixel bead at 0.35 keeps 7 pixels each side, as the value reads
        DeviationCase{0.35f, 0, 0, 20, 13, 7, 6, false},
        DeviationCase{0.35f, 0, 0, 20, 13, 8, 6, true},
        DeviationCase{0.35f, 0, 0, 20, 13, 12, 6, true},
        DeviationCase{0.35f, 0, 0, 20, 13, 13, 6, false}));

// End points are bead rows and columns, turned into pixel centres by the chart. Expected holds the
// indices in the order the trace lists them.
struct LineCase {
  const char* Name;
  float Deviation;
  int R1, C1, R2, C2;
  std::vector<int> Expected;  // on a 20 by 20 square chart at zoom 1
};

class Line : public ::testing::TestWithParam<LineCase> {};

// Checks both the order of the listed beads and that each outline is the bead rectangle grown by
// one pixel at its top and left.
TEST_P(Line, TakesTheBeadsItPassesNearTheMiddleOf) {
  const LineCase& c = GetParam();
  TTestChart chart(BPsquare, 20, 20);
  TShapeTracer tracer(chart.Pattern);
  tracer.LineDeviation = c.Deviation;
  const QPoint a = chart.Centre(c.R1, c.C1), b = chart.Centre(c.R2, c.C2);
  tracer.DrawLine(a.x(), a.y(), b.x(), b.y());
  // IndexText formats the expected indices the way Text does, so a different order fails here.
  EXPECT_EQ(tracer.OutlineText.Text(), IndexText(c.Expected)) << c.Name;
  // ASSERT rather than EXPECT, so the loop below never reads Outlines() past its end when the
  // counts differ.
  ASSERT_EQ(tracer.OutlineText.Outlines().size(), c.Expected.size());
  for (std::size_t i = 0; i < c.Expected.size(); ++i) {
    const PlacedBead bead = chart.Pattern.Bead(c.Expected[i]);
    EXPECT_EQ(tracer.OutlineText.Outlines()[i],
              QRect(QPoint(bead.Left - 1, bead.Top - 1), QPoint(bead.Right, bead.Bottom)));
  }
}

// The chart is 20 beads wide, so row r, column c is index r × 20 + c; (3, 0) is 60 and (1, 1) is
// 21.
INSTANTIATE_TEST_SUITE_P(
    Cases, Line,
    ::testing::Values(
        LineCase{"horizontal", 0.10f, 0, 0, 0, 5, {0, 1, 2, 3, 4, 5}},
        // traced right to left, in that order
        LineCase{"horizontal back", 0.10f, 0, 5, 0, 0, {5, 4, 3, 2, 1, 0}},
        // at 0.35 the first examined pixel of the start bead is off its middle
        LineCase{"horizontal 0.35", 0.35f, 0, 0, 0, 5, {1, 2, 3, 4, 5}},
        LineCase{"vertical", 0.10f, 0, 0, 3, 0, {0, 20, 40, 60}},
        // upward lines are traced downward
        LineCase{"vertical up", 0.10f, 3, 0, 0, 0, {0, 20, 40, 60}},
        LineCase{"vertical 0.35", 0.35f, 0, 0, 3, 0, {0, 20, 40, 60}},
        // passes over the corner of bead 1 without coming near its middle
        LineCase{"diagonal", 0.10f, 0, 0, 1, 1, {0, 21}},
        LineCase{"length zero", 0.10f, 2, 2, 2, 2, {}}),
    [](const auto& info) { return TestName(info.param.Name); });

// Clear forgets the listed beads, so the second line, which starts on bead 3, lists it again.
TEST(Line, SecondLineFromTheLastEndTakesThatBeadAgain) {
  TTestChart chart(BPsquare, 20, 20);
  TShapeTracer tracer(chart.Pattern);
  QPoint a = chart.Centre(0, 0), b = chart.Centre(0, 3);
  tracer.DrawLine(a.x(), a.y(), b.x(), b.y());
  EXPECT_EQ(tracer.OutlineText.Text(), QStringLiteral("0:1:2:3:"));
  tracer.OutlineText.Clear();
  const QPoint c = chart.Centre(3, 3);
  tracer.DrawLine(b.x(), b.y(), c.x(), c.y());
  EXPECT_EQ(tracer.OutlineText.Text(), QStringLiteral("3:23:43:63:"));
}

// A black bead is taken like any painted bead, while the removed bead 3 is skipped and the line
// carries on past it to 4 and 5.
TEST(Line, BlackBeadsAreTakenAndRemovedBeadsAreNot) {
  TTestChart chart(BPsquare, 20, 20);
  chart.Paint(0, 2, 0x000000);
  chart.Remove(0, 3);
  TShapeTracer tracer(chart.Pattern);
  const QPoint a = chart.Centre(0, 0), b = chart.Centre(0, 5);
  tracer.DrawLine(a.x(), a.y(), b.x(), b.y());
  EXPECT_EQ(tracer.OutlineText.Text(), QStringLiteral("0:1:2:4:5:"));
}

// In a 10-wide chart, column 1 holds indices 1, 11, 21 and on, ten apart.
TEST(Line, FindsTheBeadsOfAStaggeredChart) {
  // Peyote columns are staggered; a line down one column stays in it.
  TTestChart chart(BPpeyote, 10, 10);
  TShapeTracer tracer(chart.Pattern);
  const QPoint a = chart.Centre(0, 1), b = chart.Centre(4, 1);
  tracer.DrawLine(a.x(), a.y(), b.x(), b.y());
  EXPECT_EQ(tracer.OutlineText.Text(), IndexText({1, 11, 21, 31, 41}));
}

// Interior asks DrawRectangle to collect the inner beads. FillPolygons is the tracer's own switch,
// and Result is DrawRectangle's return value. Fill is the expected FillText, which begins with a
// space like a blanked list.
struct RectCase {
  const char* Name;
  int R1, C1, R2, C2;
  bool Interior, FillPolygons;
  bool Result;
  QString Fill;
};

class Rectangle : public ::testing::TestWithParam<RectCase> {};

TEST_P(Rectangle, TracesTheSidesAndCollectsTheInterior) {
  const RectCase& c = GetParam();
  TTestChart chart(BPsquare, 20, 20);
  TShapeTracer tracer(chart.Pattern);
  tracer.FillPolygons = c.FillPolygons;
  const QPoint a = chart.Centre(c.R1, c.C1), b = chart.Centre(c.R2, c.C2);
  EXPECT_EQ(tracer.DrawRectangle(a.x(), a.y(), b.x(), b.y(), c.Interior), c.Result) << c.Name;
  EXPECT_EQ(tracer.FillText.Text(), c.Fill) << c.Name;
  // The outline holds exactly the border beads, each once.
  std::set<int> border;
  // Collects the border from the smaller to the larger row and column, so the expected set is the
  // same whichever corner the drag starts from.
  for (int r = std::min(c.R1, c.R2); r <= std::max(c.R1, c.R2); ++r)
    for (int col = std::min(c.C1, c.C2); col <= std::max(c.C1, c.C2); ++col)
      if (r == c.R1 || r == c.R2 || col == c.C1 || col == c.C2) border.insert(chart.Index(r, col));
  const std::vector<int>& got = tracer.OutlineText.Indices();
  EXPECT_EQ(std::set<int>(got.begin(), got.end()), border) << c.Name;
  // Equal sets and equal sizes together mean no border bead was listed twice.
  EXPECT_EQ(got.size(), border.size()) << c.Name;
}

// "four by five" covers rows 0 to 3 and columns 0 to 4, so its interior is rows 1 and 2, columns 1
// to 3: 21, 22, 23, 41, 42 and 43. A 2 by 2 rectangle has no inner bead, and DrawRectangle returns
// false.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rectangle,
    ::testing::Values(
        RectCase{"three by three", 0, 0, 2, 2, true, true, true, QStringLiteral(" 21:")},
        RectCase{"two by two has no interior", 0, 0, 1, 1, true, true, false, QString()},
        RectCase{"four by five", 0, 0, 3, 4, true, true, true,
                 QStringLiteral(" 21:22:23:41:42:43:")},
        RectCase{"corners reversed", 3, 4, 0, 0, true, true, true,
                 QStringLiteral(" 21:22:23:41:42:43:")},
        RectCase{"other diagonal", 0, 4, 3, 0, true, true, true,
                 QStringLiteral(" 21:22:23:41:42:43:")},
        RectCase{"fill polygons off", 0, 0, 2, 2, true, false, true, QString()},
        RectCase{"interior not asked", 0, 0, 2, 2, false, true, true, QString()}),
    [](const auto& info) { return TestName(info.param.Name); });

// The outline runs clockwise from the top-left bead: along row 0, down column 2, back along row 2,
// and up to 20 without repeating 0.
TEST(Rectangle, OutlineOfThreeByThreeRunsRoundTheSides) {
  TTestChart chart(BPsquare, 20, 20);
  TShapeTracer tracer(chart.Pattern);
  const QPoint a = chart.Centre(0, 0), b = chart.Centre(2, 2);
  tracer.DrawRectangle(a.x(), a.y(), b.x(), b.y(), false);
  EXPECT_EQ(tracer.OutlineText.Text(), IndexText({0, 1, 2, 22, 42, 41, 40, 20}));
}

// Square beads at zoom 1 are 7 pixels apart in a row, so a circle centred on a
// bead is mirrored exactly left and right.
TEST(Ellipse, CircleTakesItsAxisBeadsAndIsMirroredLeftAndRight) {
  TTestChart chart(BPsquare, 12, 12);
  TShapeTracer tracer(chart.Pattern);
  const QPoint c = chart.Centre(5, 5);
  // Three column pitches, 21 pixels at zoom 1.
  const int r = 3 * chart.Pattern.ColumnPitch();
  tracer.DrawEllipse(c.x(), c.y(), r, r);
  const std::vector<int>& got = tracer.OutlineText.Indices();
  const std::set<int> beads(got.begin(), got.end());
  // Equal sizes mean no bead is listed twice.
  EXPECT_EQ(beads.size(), got.size());
  // 21 pixels is three columns across but only about two rows of 10 pixels up and down, so the
  // axis beads are rows 3 and 7 and columns 2 and 8.
  for (int axis : {chart.Index(7, 5), chart.Index(3, 5), chart.Index(5, 8), chart.Index(5, 2)})
    EXPECT_TRUE(beads.count(axis)) << axis;
  EXPECT_FALSE(beads.count(chart.Index(5, 5)));  // never the centre
  for (int index : got) {
    // Row and column from the index on this 12-wide chart.
    const int row = index / 12, column = index % 12;
    // The mirror about column 5 maps column c to 10 - c, so columns 8 and 2 pair up.
    EXPECT_TRUE(beads.count(chart.Index(row, 10 - column))) << row << "," << column;
    // Every bead taken lies on the circle, within a bead of it.
    const QPoint p = chart.Centre(row, column);
    const double d = std::hypot(p.x() - c.x(), p.y() - c.y());
    // 10 pixels is one bead's height, the tolerance for a bead whose centre lies off the exact
    // curve.
    EXPECT_LT(std::abs(d - r), 10.0) << row << "," << column;
  }
  // A circle of radius 21 pixels passes through about 20 beads of 7 by 10 pixels.
  EXPECT_GE(got.size(), 12u);
}

// At 7 by 10 pixels per bead, the radii are 5 columns across and 2 rows down, so every bead taken
// lies within rows 8 to 12 and columns 5 to 15.
TEST(Ellipse, WideEllipseSpansItsRadii) {
  TTestChart chart(BPsquare, 20, 20);
  TShapeTracer tracer(chart.Pattern);
  const QPoint c = chart.Centre(10, 10);
  tracer.DrawEllipse(c.x(), c.y(), 5 * 7, 2 * 10);
  const std::vector<int>& got = tracer.OutlineText.Indices();
  const std::set<int> beads(got.begin(), got.end());
  for (int axis : {chart.Index(12, 10), chart.Index(8, 10), chart.Index(10, 15), chart.Index(10, 5)})
    EXPECT_TRUE(beads.count(axis)) << axis;
  for (int index : got) {
    const int row = index / 20, column = index % 20;
    EXPECT_GE(row, 8);
    EXPECT_LE(row, 12);
    EXPECT_GE(column, 5);
    EXPECT_LE(column, 15);
  }
}

// A zero radius still takes the bead under the centre, and only that bead.
TEST(Ellipse, ZeroRadiusTakesOnlyTheCentreBead) {
  TTestChart chart(BPsquare, 8, 8);
  TShapeTracer tracer(chart.Pattern);
  tracer.OutlineText.Add(3);  // a fresh trace forgets what was listed
  const QPoint c = chart.Centre(4, 4);
  tracer.DrawEllipse(c.x(), c.y(), 0, 0);
  EXPECT_EQ(tracer.OutlineText.Text(), IndexText({chart.Index(4, 4)}));
}

TEST(Ellipse, LargeRadiiDoNotOverflow) {
  // Radii whose squares times each other exceed 32 bits.
  TTestChart chart(BPsquare, 4, 4);
  TShapeTracer tracer(chart.Pattern);
  // Centred at (20, 20) on a 4 by 4 chart, nearly all of the ellipse is off the chart; the test
  // only checks that every index taken is a real bead, 0 to 15.
  tracer.DrawEllipse(20, 20, 3000, 2500);
  for (int index : tracer.OutlineText.Indices()) {
    EXPECT_GE(index, 0);
    EXPECT_LT(index, 16);
  }
}

}  // namespace
