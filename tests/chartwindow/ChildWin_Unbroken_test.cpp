// Unbroken shapes, judged by a checker of the test's own: it places the beads
// by its own reading of each stitch's stagger, calls beads neighbours when
// their centres lie about a bead apart, and checks that a chain is connected,
// close to the ideal shape and thin (no bead it could do without).
#include "ChartFixture.h"
#include "ToolHostFake.h"
#include "chartwindow/ChildWin_Shapes.h"
#include "chartwindow/ChildWin_Unbroken.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Pt {
  double X, Y;
};

// Where a bead rests in the woven piece, in pitches: brick rows 0, 2, 4 ...
// sit half a bead right, peyote columns 0, 2, 4 ... half a bead down, two-drop
// peyote columns in pairs 0-1, 4-5 ... half a bead down.
Pt Rest(EPattern style, int row, int column) {
  Pt p{double(column), double(row)};
  if ((style == BPbrick || style == BPcheyenne) && row % 2 == 0) p.X += 0.5;
  if (style == BPpeyote && column % 2 == 0) p.Y += 0.5;
  if (style == BP2DropPeyote && column % 4 < 2) p.Y += 0.5;
  return p;
}

// Beads touch when their centres are a bead apart: straight (1) or across the
// stagger (about 1.1); a square stitch's diagonal (1.4) does not touch.
bool Touch(Pt a, Pt b) {
  const double d = std::hypot(a.X - b.X, a.Y - b.Y);
  return d > 0.1 && d < 1.2;
}

double ToSegment(Pt p, Pt a, Pt b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y, l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((p.X - a.X) * dx + (p.Y - a.Y) * dy) / l2, 0.0, 1.0) : 0;
  return std::hypot(p.X - a.X - t * dx, p.Y - a.Y - t * dy);
}

struct Shape {
  std::vector<Pt> Corners;  // a polyline; closed shapes join the last to the first
  bool Closed = false;
  Pt Inside{0, 0};
  double Tolerance = 1e-6;  // the ellipse is a fine polygon here
  double Distance(Pt p) const {
    double d = 1e9;
    const std::size_t n = Corners.size();
    const std::size_t segments = Closed ? n : n - 1;
    if (n == 1) return std::hypot(p.X - Corners[0].X, p.Y - Corners[0].Y);
    for (std::size_t i = 0; i < segments; ++i)
      d = std::min(d, ToSegment(p, Corners[i], Corners[(i + 1) % n]));
    return d;
  }
};

class Checker {
public:
  Checker(EPattern style, int width) : Style(style), Width(width) {}

  Pt At(int index) const { return Rest(Style, index / Width, index % Width); }

  bool Connected(const std::vector<int>& beads) const {
    if (beads.empty()) return true;
    std::vector<bool> reached(beads.size(), false);
    std::vector<std::size_t> pending{0};
    reached[0] = true;
    while (!pending.empty()) {
      const std::size_t i = pending.back();
      pending.pop_back();
      for (std::size_t j = 0; j < beads.size(); ++j)
        if (!reached[j] && Touch(At(beads[i]), At(beads[j]))) {
          reached[j] = true;
          pending.push_back(j);
        }
    }
    return std::all_of(reached.begin(), reached.end(), [](bool b) { return b; });
  }

  // Whether the links between touching beads wall the point in: drawn on a
  // fine raster, flooded from its edge. The bead at skip counts as gone.
  bool Encloses(const std::vector<int>& beads, Pt p, int skip = -1) const {
    return Encloses(Links(beads), p, skip);
  }
  std::vector<std::pair<int, int>> Links(const std::vector<int>& beads) const {
    std::vector<std::pair<int, int>> links;
    for (std::size_t i = 0; i < beads.size(); ++i)
      for (std::size_t j = i + 1; j < beads.size(); ++j)
        if (Touch(At(beads[i]), At(beads[j]))) links.push_back({beads[i], beads[j]});
    return links;
  }
  bool Encloses(const std::vector<std::pair<int, int>>& all, Pt p, int skip) const {
    std::vector<std::pair<Pt, Pt>> links;
    for (const auto& [i, j] : all)
      if (i != skip && j != skip) links.push_back({At(i), At(j)});
    if (links.size() < 3) return false;
    const int scale = 8;
    double x0 = p.X, y0 = p.Y, x1 = p.X, y1 = p.Y;
    for (const auto& l : links)
      for (Pt q : {l.first, l.second}) {
        x0 = std::min(x0, q.X), x1 = std::max(x1, q.X);
        y0 = std::min(y0, q.Y), y1 = std::max(y1, q.Y);
      }
    x0 -= 1, y0 -= 1, x1 += 1, y1 += 1;
    const int w = int((x1 - x0) * scale) + 2, h = int((y1 - y0) * scale) + 2;
    std::vector<char> wall(std::size_t(w) * h, 0);
    auto cell = [&](Pt q) {
      return std::size_t(int((q.Y - y0) * scale)) * w + std::size_t(int((q.X - x0) * scale));
    };
    for (const auto& [a, b] : links)
      for (int k = 0; k <= 32; ++k)
        wall[cell({a.X + (b.X - a.X) * k / 32, a.Y + (b.Y - a.Y) * k / 32})] = 1;
    if (wall[cell(p)]) return true;  // the point lies on the wall itself
    std::vector<char> flooded(wall.size(), 0);
    std::vector<std::pair<int, int>> pending;
    for (int x = 0; x < w; ++x) pending.push_back({x, 0}), pending.push_back({x, h - 1});
    for (int y = 0; y < h; ++y) pending.push_back({0, y}), pending.push_back({w - 1, y});
    while (!pending.empty()) {
      const auto [x, y] = pending.back();
      pending.pop_back();
      if (x < 0 || y < 0 || x >= w || y >= h) continue;
      const std::size_t c = std::size_t(y) * w + x;
      if (wall[c] || flooded[c]) continue;
      flooded[c] = 1;
      pending.push_back({x + 1, y}), pending.push_back({x - 1, y});
      pending.push_back({x, y + 1}), pending.push_back({x, y - 1});
    }
    return !flooded[cell(p)];
  }

  // Empty when the chain is right; otherwise what is wrong with it.
  std::string Judge(const std::vector<int>& beads, const Shape& shape,
                    const std::vector<int>& required) const {
    std::ostringstream why;
    if (beads.empty()) return "no beads";
    if (std::set<int>(beads.begin(), beads.end()).size() != beads.size()) why << "repeats; ";
    for (int r : required)
      if (std::find(beads.begin(), beads.end(), r) == beads.end()) why << "lacks " << r << "; ";
    if (!Connected(beads)) why << "broken; ";
    for (int b : beads)
      if (shape.Distance(At(b)) > StitchReach + shape.Tolerance)
        why << "bead " << b << " is " << shape.Distance(At(b)) << " away; ";
    const auto links = Links(beads);
    if (shape.Closed && !Encloses(links, shape.Inside, -1)) why << "not closed; ";
    for (int b : beads) {
      if (std::find(required.begin(), required.end(), b) != required.end()) continue;
      bool spare;
      if (shape.Closed) {
        spare = Encloses(links, shape.Inside, b);
      } else {
        std::vector<int> rest;
        for (int o : beads)
          if (o != b) rest.push_back(o);
        spare = Connected(rest);
      }
      if (spare) why << "bead " << b << " is spare; ";
    }
    return why.str();
  }

private:
  EPattern Style;
  int Width;
};

const EPattern AllStyles[] = {BPsquare, BPloom, BPbrick, BPcheyenne, BPpeyote, BP2DropPeyote};

std::string StyleName(EPattern s) {
  switch (s) {
    case BPsquare: return "square";
    case BPloom: return "loom";
    case BPbrick: return "brick";
    case BPcheyenne: return "cheyenne";
    case BPpeyote: return "peyote";
    case BP2DropPeyote: return "twodrop";
    case BPcrochet: return "crochet";
  }
  return "other";
}

class Unbroken : public ::testing::TestWithParam<EPattern> {};

struct LineEnds {
  int R1, C1, R2, C2;
};

// Every octant both ways round, steep and shallow, the axes, one bead, two
// beads, from starts of both stagger parities, and the chart's edges.
std::vector<LineEnds> LineTable() {
  std::vector<LineEnds> lines;
  const int offsets[][2] = {{0, 15},  {0, -15}, {15, 0},  {-15, 0}, {15, 15}, {-15, -15},
                            {15, -15}, {-15, 15}, {4, 15},  {15, 4},  {-4, 15}, {-15, 4},
                            {4, -15}, {15, -4}, {-4, -15}, {-15, -4}, {7, 13},  {13, 7},
                            {-9, 11}, {1, 7},   {7, 1},   {2, 3},    {0, 0},    {0, 1},
                            {1, 0},   {1, 1},   {1, -1},  {-1, 1},   {0, 2},    {2, 0}};
  for (int start : {20, 21})
    for (const auto& o : offsets) lines.push_back({start, start, start + o[0], start + o[1]});
  lines.push_back({0, 0, 39, 39});
  lines.push_back({0, 39, 39, 0});
  lines.push_back({0, 0, 0, 39});
  lines.push_back({39, 0, 39, 39});
  lines.push_back({0, 0, 39, 0});
  lines.push_back({0, 39, 39, 39});
  lines.push_back({39, 5, 0, 6});
  return lines;
}

TEST_P(Unbroken, LinesAreConnectedCloseAndThinAtEveryAngle) {
  const EPattern style = GetParam();
  TTestChart chart(style, 40, 40);
  const TUnbrokenTracer tracer(chart.Pattern);
  const Checker checker(style, 40);
  for (const LineEnds& l : LineTable()) {
    const int from = chart.Index(l.R1, l.C1), to = chart.Index(l.R2, l.C2);
    const std::vector<int> chain = tracer.Line(from, to);
    Shape line;
    line.Corners = {checker.At(from), checker.At(to)};
    EXPECT_EQ(checker.Judge(chain, line, {from, to}), "")
        << "(" << l.R1 << "," << l.C1 << ") to (" << l.R2 << "," << l.C2 << ")";
    ASSERT_FALSE(chain.empty());
    EXPECT_EQ(chain.front(), from);
    EXPECT_EQ(chain.back(), to);
  }
}

TEST_P(Unbroken, OneBeadDragTakesThatBead) {
  TTestChart chart(GetParam(), 10, 10);
  const TUnbrokenTracer tracer(chart.Pattern);
  const int bead = chart.Index(4, 5);
  EXPECT_EQ(tracer.Line(bead, bead), std::vector<int>{bead});
  EXPECT_EQ(tracer.Rectangle(bead, bead), std::vector<int>{bead});
  EXPECT_EQ(tracer.Ellipse(bead, 0, 0), std::vector<int>{bead});
}

TEST_P(Unbroken, RectanglesClose) {
  const EPattern style = GetParam();
  TTestChart chart(style, 40, 40);
  const TUnbrokenTracer tracer(chart.Pattern);
  const Checker checker(style, 40);
  const LineEnds rectangles[] = {{10, 10, 15, 18}, {18, 15, 10, 10}, {10, 30, 30, 11},
                                 {0, 0, 39, 39},   {5, 5, 8, 7},     {21, 4, 24, 34},
                                 {10, 10, 12, 12}, {3, 20, 30, 23}};
  for (const LineEnds& r : rectangles) {
    const int from = chart.Index(r.R1, r.C1), to = chart.Index(r.R2, r.C2);
    const Pt a = checker.At(from), b = checker.At(to);
    Shape shape;
    shape.Corners = {a, {b.X, a.Y}, b, {a.X, b.Y}};
    shape.Closed = true;
    shape.Inside = {(a.X + b.X) / 2, (a.Y + b.Y) / 2};
    EXPECT_EQ(checker.Judge(tracer.Rectangle(from, to), shape, {}), "")
        << "(" << r.R1 << "," << r.C1 << ") to (" << r.R2 << "," << r.C2 << ")";
  }
}

TEST_P(Unbroken, RectangleOneRowHighIsItsSide) {
  TTestChart chart(GetParam(), 20, 20);
  const TUnbrokenTracer tracer(chart.Pattern);
  // A row (square, brick) or column whose beads share one height is a line.
  const int from = chart.Index(6, 2), to = chart.Index(6, 14);
  EXPECT_EQ(tracer.Rectangle(from, to), tracer.Line(from, to));
}

TEST_P(Unbroken, EllipsesClose) {
  const EPattern style = GetParam();
  TTestChart chart(style, 40, 40);
  const TUnbrokenTracer tracer(chart.Pattern);
  const Checker checker(style, 40);
  const double radii[][2] = {{5, 5}, {8, 3}, {3, 8}, {12, 12}, {2, 2}, {1.5, 4}, {15, 6.5}};
  for (int centreRow : {20, 21})
    for (const auto& r : radii) {
      const int centre = chart.Index(centreRow, centreRow);
      const Pt c = checker.At(centre);
      Shape ellipse;
      for (int i = 0; i < 4000; ++i) {
        const double t = 2 * M_PI * i / 4000;
        ellipse.Corners.push_back({c.X + r[0] * std::cos(t), c.Y + r[1] * std::sin(t)});
      }
      ellipse.Closed = true;
      ellipse.Inside = c;
      ellipse.Tolerance = 1e-3;
      EXPECT_EQ(checker.Judge(tracer.Ellipse(centre, r[0], r[1]), ellipse, {}), "")
          << "about " << centreRow << " radii " << r[0] << " by " << r[1];
    }
}

TEST_P(Unbroken, EllipseBeyondTheChartKeepsItsPartsUnbroken) {
  const EPattern style = GetParam();
  TTestChart chart(style, 20, 20);
  const TUnbrokenTracer tracer(chart.Pattern);
  const Checker checker(style, 20);
  // Centred on the left edge: the right half lies on the chart, one arc.
  const int centre = chart.Index(10, 0);
  const std::vector<int> arc = tracer.Ellipse(centre, 6, 6);
  ASSERT_FALSE(arc.empty());
  EXPECT_TRUE(checker.Connected(arc));
  const Pt c = checker.At(centre);
  for (int b : arc) {
    const Pt p = checker.At(b);
    EXPECT_NEAR(std::hypot(p.X - c.X, p.Y - c.Y), 6.0, 1.0) << b;
  }
  // Both ends of the arc reach the chart's edge.
  int topmost = 99, bottommost = -1;
  for (int b : arc)
    if (b % 20 == 0) topmost = std::min(topmost, b / 20), bottommost = std::max(bottommost, b / 20);
  EXPECT_LE(topmost, 5);
  EXPECT_GE(bottommost, 15);
}

// The fault mended: at the start-up deviation, steep and shallow lines in a
// staggered chart take a bead only now and then.
TEST_P(Unbroken, TheNumericTraceBreaksWhereUnbrokenDoesNot) {
  const EPattern style = GetParam();
  TTestChart chart(style, 30, 30);
  const Checker checker(style, 30);
  const LineEnds lines[] = {{2, 3, 25, 12}, {2, 3, 9, 27}, {2, 3, 27, 5}, {3, 2, 5, 28}};
  int broken = 0;
  for (const LineEnds& l : lines) {
    const QPoint a = chart.Centre(l.R1, l.C1), b = chart.Centre(l.R2, l.C2);
    TShapeTracer numeric(chart.Pattern);
    numeric.LineDeviation = 0.1f;
    numeric.DrawLine(a.x(), a.y(), b.x(), b.y());
    if (!checker.Connected(numeric.OutlineText.Indices())) ++broken;
    TShapeTracer unbroken(chart.Pattern);
    unbroken.Unbroken = true;
    unbroken.DrawLine(a.x(), a.y(), b.x(), b.y());
    const std::vector<int>& got = unbroken.OutlineText.Indices();
    ASSERT_FALSE(got.empty());
    EXPECT_TRUE(checker.Connected(got));
    EXPECT_EQ(got.front(), chart.Index(l.R1, l.C1));
    EXPECT_EQ(got.back(), chart.Index(l.R2, l.C2));
    // Each listed bead carries its outline, one pixel outside the bead.
    const PlacedBead bead = chart.Pattern.Bead(std::size_t(got.front()));
    EXPECT_EQ(unbroken.OutlineText.Outlines().front(),
              QRect(QPoint(bead.Left - 1, bead.Top - 1), QPoint(bead.Right, bead.Bottom)));
  }
  if (style != BPsquare && style != BPloom) {
    EXPECT_GT(broken, 0);
  }
}

// The tools paint what the unbroken trace takes, as one undo step.
TEST_P(Unbroken, ToolsPaintTheUnbrokenShapes) {
  const EPattern style = GetParam();
  const Checker checker(style, 30);
  for (int tool : {int(LineTool), int(RectangleTool), int(CircleTool)}) {
    TToolHostFake host(style, 30, 30);
    host.Active = true;
    host.Frame.ToolCode = tool;
    host.Frame.Unbroken = true;
    host.Frame.PaintColor = 0x0000FF;
    host.Drag({host.Centre(15, 15), host.Centre(17, 18), host.Centre(21, 24)});
    std::vector<int> painted;
    for (int i = 0; i < 900; ++i)
      if (host.Pattern().Beads()[std::size_t(i)].State == BeadPainted) painted.push_back(i);
    ASSERT_FALSE(painted.empty()) << tool;
    EXPECT_TRUE(checker.Connected(painted)) << tool;
    const TUnbrokenTracer tracer(host.Pattern());
    const int from = 15 * 30 + 15, to = 21 * 30 + 24;
    std::vector<int> expected = tool == LineTool ? tracer.Line(from, to)
                                : tool == RectangleTool ? tracer.Rectangle(from, to)
                                                        : std::vector<int>();
    if (tool == CircleTool) {
      const Pt c = checker.At(from), r = checker.At(to);
      expected = tracer.Ellipse(from, r.X - c.X, r.Y - c.Y);
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(painted, expected) << tool;
    EXPECT_TRUE(host.Tools.Undo());
    for (const StoredBead& b : host.Pattern().Beads()) EXPECT_EQ(b.State, BeadBase);
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, Unbroken, ::testing::ValuesIn(AllStyles),
                         [](const auto& info) { return StyleName(info.param); });

// A rope: lines drawn on the unrolled rope go bead to touching bead along
// the helix (places 1, N or N + 1 apart) and stay near the line, whichever
// drawn rows they cross.
TEST(UnbrokenRope, LinesFollowTheUnrolledRope) {
  constexpr int Around = 9, Rows = 20;
  TTestChart chart(BPcrochet, Around, Rows);
  const TUnbrokenTracer tracer(chart.Pattern);
  // Where the helix puts place k: k / (N + 1/2) turns up, the first at the bottom.
  const long count = long(Around) * Rows;
  const int turns = int(2 * (count - 1) / (2 * Around + 1)) + 1;
  auto place = [&](int index) { return long(Rows - 1 - index / Around) * Around + index % Around; };
  auto at = [&](long k) {
    const int j = int(2 * k / (2 * Around + 1));
    return Pt{k - j * (Around + 0.5), double(turns - 1 - j)};
  };
  const long pairs[][2] = {{0, 8}, {0, 100}, {3, 150}, {170, 20}, {45, 52}, {12, 140}, {60, 61}};
  for (const auto& pr : pairs) {
    auto indexOf = [&](long k) { return int((Rows - 1 - k / Around) * Around + k % Around); };
    const int from = indexOf(pr[0]), to = indexOf(pr[1]);
    const std::vector<int> chain = tracer.Line(from, to);
    ASSERT_GE(chain.size(), 1u);
    EXPECT_EQ(chain.front(), from);
    EXPECT_EQ(chain.back(), to);
    const Pt a = at(pr[0]), b = at(pr[1]);
    for (std::size_t i = 0; i < chain.size(); ++i) {
      EXPECT_LE(ToSegment(at(place(chain[i])), a, b), 1.0) << pr[0] << " to " << pr[1];
      if (i == 0) continue;
      const long step = std::labs(place(chain[i]) - place(chain[i - 1]));
      EXPECT_TRUE(step == 1 || step == Around || step == Around + 1)
          << pr[0] << " to " << pr[1] << ": a step of " << step << " places";
    }
  }
}

// The ellipse tool on a rope takes its radii on the unrolled rope: from the
// centre bead to the rim bead as the helix places them, not as their rows
// and columns in the chart would.
TEST(UnbrokenRope, TheEllipseToolTakesItsRadiiOnTheUnrolledRope) {
  constexpr int Around = 9, Rows = 20;
  TToolHostFake host(BPcrochet, Around, Rows);
  host.Active = true;
  host.Frame.ToolCode = CircleTool;
  host.Frame.Unbroken = true;
  host.Frame.PaintColor = 0x0000FF;
  // Places 98 (row 9, column 8) and 118 (row 6, column 1): on drawn rows
  // 10 and 12, one bead apart along them, though 3 chart rows and 7 columns
  // apart.
  host.Drag({host.Centre(9, 8), host.Centre(6, 1)});
  std::vector<int> painted;
  for (int i = 0; i < Around * Rows; ++i)
    if (host.Pattern().Beads()[std::size_t(i)].State == BeadPainted) painted.push_back(i);
  std::vector<int> expected = TUnbrokenTracer(host.Pattern()).Ellipse(9 * Around + 8, 1.0, 2.0);
  std::sort(expected.begin(), expected.end());
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(painted, expected);
}

// Herringbone: lines go bead to touching bead (above, below, beside, across
// the gap between pairs) and stay near the line, however far along the
// gaps have moved the columns.
TEST(UnbrokenHerringbone, LinesFollowThePairs) {
  constexpr int W = 40, H = 30;
  TTestChart chart(BPherringbone, W, H);
  const TUnbrokenTracer tracer(chart.Pattern);
  auto at = [](int index) { return Pt{(index % W / 2) * 2.25 + index % W % 2, double(index / W)}; };
  const int ends[][4] = {{0, 0, 0, 39}, {2, 3, 27, 36}, {29, 39, 0, 1}, {5, 20, 25, 22}, {10, 38, 12, 1}, {15, 15, 16, 16}};
  for (const auto& e : ends) {
    const int from = e[0] * W + e[1], to = e[2] * W + e[3];
    const std::vector<int> chain = tracer.Line(from, to);
    ASSERT_FALSE(chain.empty());
    EXPECT_EQ(chain.front(), from);
    EXPECT_EQ(chain.back(), to);
    for (std::size_t i = 0; i < chain.size(); ++i) {
      EXPECT_LE(ToSegment(at(chain[i]), at(from), at(to)), 1.0) << e[0] << "," << e[1] << " to " << e[2] << "," << e[3];
      if (i == 0) continue;
      const int a = chain[i - 1], b = chain[i];
      const bool beside = a / W == b / W && std::abs(a % W - b % W) == 1;
      const bool above = a % W == b % W && std::abs(a / W - b / W) == 1;
      EXPECT_TRUE(beside || above) << a << " then " << b;
    }
  }
}

// The checker itself catches what it is there to catch.
TEST(UnbrokenChecker, RejectsGapsStraysAndSpareBeads) {
  const Checker checker(BPsquare, 10);
  Shape line;
  line.Corners = {checker.At(0), checker.At(3)};
  EXPECT_EQ(checker.Judge({0, 1, 2, 3}, line, {0, 3}), "");
  EXPECT_NE(checker.Judge({0, 2, 3}, line, {0, 3}).find("broken"), std::string::npos);
  EXPECT_NE(checker.Judge({0, 1, 2, 3, 12}, line, {0, 3}).find("spare"), std::string::npos);
  EXPECT_NE(checker.Judge({0, 1, 11, 21, 22, 23, 13, 3}, line, {0, 3}).find("away"),
            std::string::npos);
  Shape square;
  square.Corners = {checker.At(0), checker.At(2), checker.At(22), checker.At(20)};
  square.Closed = true;
  square.Inside = checker.At(11);
  EXPECT_EQ(checker.Judge({0, 1, 2, 12, 22, 21, 20, 10}, square, {}), "");
  EXPECT_NE(checker.Judge({0, 1, 2, 12, 22, 21, 20}, square, {}).find("not closed"),
            std::string::npos);
}

}  // namespace
