// Moving and turning selections, pastes that follow the pointer, and mirror
// painting, through the tools against the real model in every stitch. Where
// beads rest is worked out here on the test's own terms.
#include "ToolHostFake.h"
#include "platform/ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include <QRegion>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

namespace {

struct Pt {
  double X, Y;
};

Pt Rest(EPattern style, int row, int column) {
  Pt p{double(column), double(row)};
  if ((style == BPbrick || style == BPcheyenne) && row % 2 == 0) p.X += 0.5;
  if (style == BPpeyote && column % 2 == 0) p.Y += 0.5;
  if (style == BP2DropPeyote && column % 4 < 2) p.Y += 0.5;
  return p;
}

bool Touch(Pt a, Pt b) {
  const double d = std::hypot(a.X - b.X, a.Y - b.Y);
  return d > 0.1 && d < 1.2;
}

constexpr TColor Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, Black = 0x000000;
const TKeyState Ctrl{false, true};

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

// The painted beads of a chart: index to colour.
std::map<int, TColor> PaintedMap(const TBeadPattern& p) {
  std::map<int, TColor> out;
  for (std::size_t i = 0; i < p.Beads().size(); ++i)
    if (p.Beads()[i].State == BeadPainted) out[int(i)] = p.Beads()[i].Color;
  return out;
}

// The motif: four beads of three colours that touch in a chain, not symmetric.
struct Motif {
  std::vector<std::pair<int, int>> Cells{{6, 6}, {6, 7}, {7, 7}, {8, 7}};
  std::vector<TColor> Colors{Red, Green, Blue, Black};
};

class Selections : public ::testing::TestWithParam<EPattern> {
protected:
  void Paint(TToolHostFake& w, const Motif& m) {
    for (std::size_t i = 0; i < m.Cells.size(); ++i)
      w.Chart->Paint(m.Cells[i].first, m.Cells[i].second, m.Colors[i]);
    w.Frame.ToolCode = SelectTool;
    for (const auto& [r, c] : m.Cells) w.Click(r, c, Ctrl);
    ASSERT_EQ(w.Tools.Selection().size(), m.Cells.size());
  }
  // Paints the motif and selects every bead whose centre lies in the box
  // (x0..x1, y0..y1) of stitch units: a box about a middle the stitch is
  // symmetric about selects beads a turn maps onto themselves.
  void PaintInBox(TToolHostFake& w, const Motif& m, double x0, double x1, double y0, double y1) {
    for (std::size_t i = 0; i < m.Cells.size(); ++i)
      w.Chart->Paint(m.Cells[i].first, m.Cells[i].second, m.Colors[i]);
    w.Frame.ToolCode = SelectTool;
    const EPattern style = w.Pattern().BeadPattern();
    for (int r = 0; r < w.Pattern().BeadPatternHeight(); ++r)
      for (int c = 0; c < w.Pattern().BeadPatternWidth(); ++c) {
        const Pt p = Rest(style, r, c);
        if (p.X >= x0 && p.X <= x1 && p.Y >= y0 && p.Y <= y1) w.Click(r, c, Ctrl);
      }
  }
  // Pairs of colours whose beads touch: what the motif looks like in the stitch.
  static std::set<std::pair<TColor, TColor>> Touching(EPattern style, int width,
                                                      const std::map<int, TColor>& beads) {
    std::set<std::pair<TColor, TColor>> out;
    for (const auto& [a, ca] : beads)
      for (const auto& [b, cb] : beads)
        if (Touch(Rest(style, a / width, a % width), Rest(style, b / width, b % width)))
          out.insert({ca, cb});
    return out;
  }
};

TEST_P(Selections, DraggingInsideTheSelectionMovesItAsOneUndoStep) {
  const EPattern style = GetParam();
  TToolHostFake w(style, 20, 20);
  Motif m;
  Paint(w, m);
  const auto before = PaintedMap(w.Pattern());
  const std::size_t undoBefore = w.Pattern().UndoList().size();
  // Picked up at (7, 7), put down three rows and two columns further on.
  w.Drag({w.Centre(7, 7), w.Centre(8, 8), w.Centre(10, 9)});
  const auto after = PaintedMap(w.Pattern());
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [r, c] : m.Cells) EXPECT_EQ(w.Bead(r, c).State, BeadBase) << r << "," << c;
  // The same beads, touching as they did.
  std::multiset<TColor> a, b;
  for (const auto& e : before) a.insert(e.second);
  for (const auto& e : after) b.insert(e.second);
  EXPECT_EQ(a, b);
  EXPECT_EQ(Touching(style, 20, after), Touching(style, 20, before));
  // Each bead three rows down (two columns right, give or take the stagger).
  for (const auto& [index, colour] : after) EXPECT_GE(index / 20, 9) << index;
  // The selection went with them.
  std::set<int> selected;
  for (const BeadRecord& e : w.Tools.Selection()) selected.insert(e.Index);
  std::set<int> moved;
  for (const auto& e : after) moved.insert(e.first);
  EXPECT_EQ(selected, moved);
  EXPECT_TRUE(w.Modified);
  // One step back, and the marks go back with the beads; forward again likewise.
  auto selectedNow = [&] {
    std::set<int> s;
    for (const BeadRecord& e : w.Tools.Selection()) s.insert(e.Index);
    return s;
  };
  std::set<int> original;
  for (const auto& e : before) original.insert(e.first);
  ASSERT_TRUE(w.Tools.Undo());
  EXPECT_EQ(PaintedMap(w.Pattern()), before);
  EXPECT_EQ(w.Pattern().UndoList().size(), undoBefore);
  EXPECT_EQ(selectedNow(), original);
  ASSERT_TRUE(w.Tools.Redo());
  EXPECT_EQ(PaintedMap(w.Pattern()), after);
  EXPECT_EQ(selectedNow(), moved);
}

TEST_P(Selections, EscapeDuringTheDragCancelsTheMove) {
  TToolHostFake w(GetParam(), 20, 20);
  Motif m;
  Paint(w, m);
  const auto before = PaintedMap(w.Pattern());
  w.Move(w.Centre(6, 6));
  w.Press(w.Centre(6, 6));
  w.Move(w.Centre(9, 9));
  EXPECT_FALSE(w.Tools.FloatingBeads(QRect()).empty());  // shown following the pointer
  EXPECT_EQ(PaintedMap(w.Pattern()), before);
  EXPECT_TRUE(w.Tools.Cancel());
  w.Release(w.Centre(9, 9));
  EXPECT_EQ(PaintedMap(w.Pattern()), before);
  EXPECT_TRUE(w.Tools.FloatingBeads(QRect()).empty());
}

TEST_P(Selections, APlainClickInsideTheSelectionStillClearsIt) {
  TToolHostFake w(GetParam(), 20, 20);
  Motif m;
  Paint(w, m);
  const auto before = PaintedMap(w.Pattern());
  w.Click(7, 7);
  EXPECT_TRUE(w.Tools.Selection().empty());
  EXPECT_EQ(PaintedMap(w.Pattern()), before);
}

TEST_P(Selections, AMoveStopsAtTheChartsEdge) {
  TToolHostFake w(GetParam(), 20, 20);
  Motif m;
  Paint(w, m);
  w.Drag({w.Centre(6, 6), w.Centre(19, 19)});
  const auto after = PaintedMap(w.Pattern());
  EXPECT_EQ(after.size(), m.Cells.size());  // nothing pushed off the chart
}

struct TurnCase {
  TSelectionTurn Turn;
  bool MirrorX, MirrorY;
};

TEST_P(Selections, FlipsAndHalfTurnsMirrorTheBeadsInPlace) {
  const EPattern style = GetParam();
  for (const TurnCase& t : {TurnCase{TSelectionTurn::FlipHorizontal, true, false},
                            TurnCase{TSelectionTurn::FlipVertical, false, true},
                            TurnCase{TSelectionTurn::Rotate180, true, true}}) {
    TToolHostFake w(style, 20, 20);
    Motif m;
    // Peyote's columns keep their stagger about a column's middle, the
    // others' about the line between two columns.
    PaintInBox(w, m, 5, style == BPpeyote ? 7 : 8, 5, 9);
    const auto before = PaintedMap(w.Pattern());
    ASSERT_TRUE(w.Tools.TurnSelection(t.Turn)) << int(t.Turn);
    const auto after = PaintedMap(w.Pattern());
    ASSERT_EQ(after.size(), before.size());
    // Each colour's bead is the mirror image of where it was, about one line
    // (or point) for all of them, and that line lies within the selection.
    std::map<TColor, Pt> was, now;
    for (const auto& [i, c] : before) was[c] = Rest(style, i / 20, i % 20);
    for (const auto& [i, c] : after) now[c] = Rest(style, i / 20, i % 20);
    std::set<double> sumsX, sumsY;
    for (const auto& [c, p] : was) {
      const Pt q = now[c];
      if (t.MirrorX) sumsX.insert(p.X + q.X); else EXPECT_DOUBLE_EQ(p.X, q.X);
      if (t.MirrorY) sumsY.insert(p.Y + q.Y); else EXPECT_DOUBLE_EQ(p.Y, q.Y);
    }
    EXPECT_EQ(sumsX.size(), t.MirrorX ? 1u : 0u) << int(t.Turn);
    EXPECT_EQ(sumsY.size(), t.MirrorY ? 1u : 0u) << int(t.Turn);
    if (!sumsX.empty()) {
      EXPECT_NEAR(*sumsX.begin() / 2, 6.75, 1.0);
    }
    if (!sumsY.empty()) {
      EXPECT_NEAR(*sumsY.begin() / 2, 7.0, 1.0);
    }
    EXPECT_EQ(Touching(style, 20, after), Touching(style, 20, before));
    ASSERT_TRUE(w.Tools.Undo());
    EXPECT_EQ(PaintedMap(w.Pattern()), before);
  }
}

TEST_P(Selections, QuarterTurnsOnlyInSquareAndLoom) {
  const EPattern style = GetParam();
  TScriptedUserInterface ui;
  TScopedUI scoped(ui);
  TToolHostFake w(style, 20, 20);
  Motif m;
  PaintInBox(w, m, 6, 8, 6, 8);  // square, so a quarter turn keeps it in place
  const auto before = PaintedMap(w.Pattern());
  const bool square = style == BPsquare || style == BPloom;
  EXPECT_EQ(w.Tools.TurnSelection(TSelectionTurn::Rotate90), square);
  if (square) {
    // (6,6)-(6,7) along a row becomes a column; the chain still touches.
    const auto after = PaintedMap(w.Pattern());
    EXPECT_EQ(Touching(style, 20, after), Touching(style, 20, before));
    std::map<TColor, int> at;
    for (const auto& [i, c] : after) at[c] = i;
    EXPECT_EQ(at[Red] % 20, at[Green] % 20);
    EXPECT_EQ(std::abs(at[Red] / 20 - at[Green] / 20), 1);
    EXPECT_TRUE(ui.Messages.empty());
  } else {
    EXPECT_EQ(PaintedMap(w.Pattern()), before);
    ASSERT_EQ(ui.Messages.size(), 1u);
    EXPECT_TRUE(ui.Messages[0].Text.contains(QStringLiteral("square and loom")));
    EXPECT_EQ(ui.Messages[0].Caption, QStringLiteral("Rotate Selection 90°"));
  }
}

TEST_P(Selections, PasteFollowsThePointerUntilTheClick) {
  const EPattern style = GetParam();
  TToolHostFake w(style, 20, 20);
  Motif m;
  Paint(w, m);
  w.Tools.CopyBlock(true);
  TToolHostFake target(style, 20, 20);
  target.Clipboard = w.Clipboard;
  target.Frame.ToolCode = PaintTool;
  target.Tools.ArmPaste();
  target.Move(target.Centre(10, 4));
  EXPECT_TRUE(PaintedMap(target.Pattern()).empty());
  // Shown where the click would lay it: the block's corner at the pointed bead.
  const auto floating = target.Tools.FloatingBeads(QRect());
  ASSERT_EQ(floating.size(), 4u);
  EXPECT_EQ(floating[0].Area, target.BeadArea(10, 4));
  EXPECT_EQ(floating[0].Color, Red);
  target.Move(target.Centre(11, 5));
  EXPECT_EQ(target.Tools.FloatingBeads(QRect())[0].Area, target.BeadArea(11, 5));
  target.Click(11, 5);
  const auto pasted = PaintedMap(target.Pattern());
  ASSERT_EQ(pasted.size(), 4u);
  EXPECT_EQ(pasted.at(target.Index(11, 5)), Red);
  EXPECT_EQ(pasted.at(target.Index(13, 6)), Black);
  // The click only laid the paste down: the paint tool did not paint as well.
  EXPECT_TRUE(target.Tools.FloatingBeads(QRect()).empty());
  ASSERT_TRUE(target.Tools.Undo());
  EXPECT_TRUE(PaintedMap(target.Pattern()).empty());
  // Escape drops a paste before it is laid down.
  target.Tools.ArmPaste();
  target.Move(target.Centre(3, 3));
  EXPECT_TRUE(target.Tools.Cancel());
  target.Click(3, 3);
  EXPECT_EQ(PaintedMap(target.Pattern()).size(), 1u);  // the paint tool's own bead
}

// The place a paste or a stamp was shown at is repainted when it follows the
// pointer on and when Escape drops it, so no outlined beads stay behind.
TEST_P(Selections, FloatingBeadsLeaveNoTrail) {
  const EPattern style = GetParam();
  for (bool stamp : {false, true}) {
    TToolHostFake w(style, 20, 20);
    w.Frame.BeadHighlight = false;  // its own repaints would hide a missing one
    // What was repainted, rectangle by rectangle.
    auto repainted = [&] {
      QRegion r;
      for (const QRect& u : w.Updated) r += u;
      return r;
    };
    if (stamp) {
      w.Tools.ArmStamp({{0, 0}, {0, 1}, {1, 1}, {2, 0}});
    } else {
      Motif m;
      Paint(w, m);
      w.Tools.CopyBlock(true);
      w.Frame.ToolCode = PaintTool;
      w.Tools.ArmPaste();
    }
    w.Move(w.Centre(4, 4));
    const QRect first = w.Tools.FloatingBounds();
    ASSERT_FALSE(first.isNull());
    w.ClearRecord();
    w.Move(w.Centre(12, 11));
    const QRect second = w.Tools.FloatingBounds();
    ASSERT_FALSE(first.intersects(second));
    EXPECT_TRUE(repainted().contains(first)) << "stamp " << stamp;
    EXPECT_TRUE(repainted().contains(second)) << "stamp " << stamp;
    // A right click elsewhere (the pop-up menu) looks up another bead
    // without moving the beads shown; then Escape.
    w.Press(w.Centre(3, 15), {}, TMouseButton::Right);
    w.ClearRecord();
    ASSERT_TRUE(w.Tools.Cancel());
    EXPECT_TRUE(repainted().contains(second)) << "stamp " << stamp;
    EXPECT_TRUE(w.Tools.FloatingBeads(QRect()).empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, Selections, ::testing::ValuesIn(AllStyles),
                         [](const auto& info) { return StyleName(info.param); });

// ---------------------------------------------------------------- turning in place

// A rectangular block, rows 11 to 17 and columns 2 on, turned: either the
// beads trade places within the block, or the turn is refused; nothing
// outside the block ever changes. Whether it turns is worked out by hand
// from the stitch's stagger for each block.
struct InPlaceCase {
  EPattern Style;
  int BlockWidth;
  TSelectionTurn Turn;
  bool Turns;
};

class TurnInPlace : public ::testing::TestWithParam<InPlaceCase> {};

TEST_P(TurnInPlace, BeadsOutsideTheSelectionNeverChange) {
  const InPlaceCase& t = GetParam();
  TScriptedUserInterface ui;
  TScopedUI scoped(ui);
  TToolHostFake w(t.Style, 30, 20, 2.25f);
  const int top = 11, bottom = 17, left = 2, right = left + t.BlockWidth - 1;
  // Inside: beads no turn maps onto themselves. Outside: on every side,
  // next to the block and one further.
  w.Chart->Paint(12, 3, Red);
  w.Chart->Paint(13, 4, Green);
  w.Chart->Paint(16, right - 1, Blue);
  for (const auto& [r, c] : {std::pair{12, right + 1}, {14, right + 2}, {12, left - 1},
                             {top - 1, left + 2}, {bottom + 1, right - 1}})
    w.Chart->Paint(r, c, Black);
  w.Frame.ToolCode = SelectTool;
  w.Click(top, left, Ctrl);
  w.Click(bottom, right, TKeyState{true, false});
  std::set<int> block;
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) block.insert(w.Index(r, c));
  auto selected = [&] {
    std::set<int> s;
    for (const BeadRecord& e : w.Tools.Selection()) s.insert(e.Index);
    return s;
  };
  ASSERT_EQ(selected(), block);
  const std::vector<StoredBead> before = w.Pattern().Beads();
  const std::size_t undoBefore = w.Pattern().UndoList().size();

  EXPECT_EQ(w.Tools.TurnSelection(t.Turn), t.Turns);
  const std::vector<StoredBead>& after = w.Pattern().Beads();
  std::multiset<std::pair<int, TColor>> inBefore, inAfter;
  bool insideChanged = false;
  for (std::size_t i = 0; i < before.size(); ++i) {
    // A bead's colour counts only while it is painted.
    auto shown = [](const StoredBead& b) {
      return std::pair{int(b.State), b.State == BeadPainted ? b.Color : TColor(0)};
    };
    const auto was = shown(before[i]), now = shown(after[i]);
    if (!block.count(int(i))) {
      EXPECT_EQ(now, was) << "outside bead " << i / 30 << "," << i % 30;
      continue;
    }
    inBefore.insert(was), inAfter.insert(now);
    insideChanged |= now != was;
  }
  EXPECT_EQ(selected(), block);  // the selection maps onto itself
  if (t.Turns) {
    EXPECT_TRUE(insideChanged);
    EXPECT_EQ(inAfter, inBefore);  // the same beads, moved within the block
    EXPECT_TRUE(ui.Messages.empty());
    ASSERT_TRUE(w.Tools.Undo());
    EXPECT_EQ(w.Pattern().UndoList().size(), undoBefore);
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(w.Pattern().Beads()[i].State, before[i].State) << i;
      EXPECT_EQ(w.Pattern().Beads()[i].Color, before[i].Color) << i;
    }
  } else {
    EXPECT_FALSE(insideChanged);
    EXPECT_EQ(w.Pattern().UndoList().size(), undoBefore);
    ASSERT_EQ(ui.Messages.size(), 1u);
    EXPECT_TRUE(ui.Messages[0].Text.contains(QStringLiteral("rotated by 90°")) ||
                ui.Messages[0].Text.contains(QStringLiteral("in place")))
        << ui.Messages[0].Text.toStdString();
  }
}

std::vector<InPlaceCase> InPlaceCases() {
  using T = TSelectionTurn;
  const T H = T::FlipHorizontal, V = T::FlipVertical, R = T::Rotate180, Q = T::Rotate90;
  std::vector<InPlaceCase> out;
  // Seven rows; columns 2 to 8, 11, 12 or 13.
  for (int w : {7, 10, 11, 12}) {
    const bool odd = w % 2 == 1;
    // Two-drop: the pairs (0,1) (4,5) ... sit half a bead low; the block is
    // symmetric about its middle when columns 2 + (w - 1) + 2 = w + 3 is 1
    // more than a multiple of 4, and turns half-way round when it is 3 more.
    const int twoDrop = (w + 3) % 4;
    for (EPattern s : {BPsquare, BPloom}) {
      out.push_back({s, w, H, true});
      out.push_back({s, w, V, true});
      out.push_back({s, w, R, true});
      out.push_back({s, w, Q, w == 7});
    }
    // Brick: an odd number of rows keeps each row's stagger under a vertical flip only.
    for (EPattern s : {BPbrick, BPcheyenne}) {
      out.push_back({s, w, H, false});
      out.push_back({s, w, V, true});
      out.push_back({s, w, R, false});
      out.push_back({s, w, Q, false});
    }
    out.push_back({BPpeyote, w, H, odd});
    out.push_back({BPpeyote, w, V, false});
    out.push_back({BPpeyote, w, R, !odd});
    out.push_back({BPpeyote, w, Q, false});
    out.push_back({BP2DropPeyote, w, H, twoDrop == 1});
    out.push_back({BP2DropPeyote, w, V, false});
    out.push_back({BP2DropPeyote, w, R, twoDrop == 3});
    out.push_back({BP2DropPeyote, w, Q, false});
  }
  return out;
}

std::string InPlaceName(const ::testing::TestParamInfo<InPlaceCase>& info) {
  static const char* const turns[] = {"H", "V", "R180", "R90"};
  return StyleName(info.param.Style) + "_" + std::to_string(info.param.BlockWidth) + "_" +
         turns[int(info.param.Turn)];
}

INSTANTIATE_TEST_SUITE_P(Blocks, TurnInPlace, ::testing::ValuesIn(InPlaceCases()), InPlaceName);

// ---------------------------------------------------------------- mirror painting

struct MirrorCase {
  EPattern Style;
  int Width, Height;
};

class Mirror : public ::testing::TestWithParam<MirrorCase> {};

// The bead nearest a point, by the test's own placement.
int Nearest(EPattern style, int width, int height, Pt p) {
  int best = -1;
  double d = 1e9;
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      const Pt q = Rest(style, r, c);
      const double e = std::hypot(q.X - p.X, q.Y - p.Y);
      if (e < d - 1e-9) d = e, best = r * width + c;
    }
  return best;
}

TEST_P(Mirror, EachModePaintsTheMirrorImagesAsOneStep) {
  const MirrorCase& c = GetParam();
  const int w = c.Width, h = c.Height;
  // The chart's middle, from its outermost bead centres.
  double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
  for (int r = 0; r < h; ++r)
    for (int col = 0; col < w; ++col) {
      const Pt p = Rest(c.Style, r, col);
      x0 = std::min(x0, p.X), x1 = std::max(x1, p.X), y0 = std::min(y0, p.Y), y1 = std::max(y1, p.Y);
    }
  for (int mode = 1; mode <= 3; ++mode) {
    TToolHostFake host(c.Style, w, h);
    host.Frame.Mirror = mode;
    host.Frame.PaintColor = Red;
    host.Click(2, 3);
    const Pt p = Rest(c.Style, 2, 3);
    std::set<int> expected{2 * w + 3};
    if (mode != 2) expected.insert(Nearest(c.Style, w, h, {x0 + x1 - p.X, p.Y}));
    if (mode != 1) expected.insert(Nearest(c.Style, w, h, {p.X, y0 + y1 - p.Y}));
    if (mode == 3) expected.insert(Nearest(c.Style, w, h, {x0 + x1 - p.X, y0 + y1 - p.Y}));
    std::set<int> got;
    for (const auto& e : PaintedMap(host.Pattern())) got.insert(e.first);
    EXPECT_EQ(got, expected) << "mode " << mode;
    // Guides for each axis.
    EXPECT_EQ(host.Tools.MirrorAxes().size(), mode == 3 ? 2u : 1u);
    ASSERT_TRUE(host.Tools.Undo());
    EXPECT_TRUE(PaintedMap(host.Pattern()).empty()) << "mode " << mode;
  }
}

TEST_P(Mirror, ShapesAndConnectedFillsAreMirroredToo) {
  const MirrorCase& c = GetParam();
  TToolHostFake host(c.Style, c.Width, c.Height);
  host.Frame.Mirror = 1;
  host.Frame.Unbroken = true;
  host.Frame.ToolCode = LineTool;
  host.Frame.PaintColor = Blue;
  host.Drag({host.Centre(1, 1), host.Centre(3, 2), host.Centre(5, 3)});
  const auto line = PaintedMap(host.Pattern());
  // The line and its mirror image, the same number of beads on each half.
  int left = 0, right = 0;
  for (const auto& e : line) (e.first % c.Width < c.Width / 2 ? left : right)++;
  EXPECT_GT(left, 0);
  EXPECT_EQ(left, right);
  ASSERT_TRUE(host.Tools.Undo());
  EXPECT_TRUE(PaintedMap(host.Pattern()).empty());
  // A connected fill in one half of a chart split down the middle.
  host.Frame.Mirror = 0;
  host.Frame.ToolCode = LineTool;
  host.Frame.PaintColor = Black;
  const int middle = c.Width / 2;
  host.Drag({host.Centre(0, middle), host.Centre(c.Height - 1, middle)});
  host.Frame.Mirror = 1;
  host.Frame.ToolCode = FillTool;
  host.Frame.FillMode = 3;
  host.Frame.FillColor = Green;
  host.Click(c.Height / 2, 0);
  int green = 0;
  for (const auto& e : PaintedMap(host.Pattern())) green += e.second == Green;
  // Both sides of the wall: everything but the wall itself.
  const int wall = int(PaintedMap(host.Pattern()).size()) - green;
  EXPECT_EQ(green + wall, c.Width * c.Height);
  ASSERT_TRUE(host.Tools.Undo());  // one step takes both fills back
  for (const auto& e : PaintedMap(host.Pattern())) EXPECT_EQ(e.second, Black);
}

INSTANTIATE_TEST_SUITE_P(
    Charts, Mirror,
    ::testing::Values(MirrorCase{BPsquare, 12, 9}, MirrorCase{BPloom, 11, 10},
                      MirrorCase{BPbrick, 12, 8}, MirrorCase{BPbrick, 11, 9},
                      MirrorCase{BPcheyenne, 10, 10}, MirrorCase{BPpeyote, 12, 10},
                      MirrorCase{BPpeyote, 11, 7}, MirrorCase{BP2DropPeyote, 12, 9},
                      MirrorCase{BP2DropPeyote, 10, 8}),
    [](const auto& info) {
      return StyleName(info.param.Style) + "_" + std::to_string(info.param.Width) + "x" +
             std::to_string(info.param.Height);
    });

}  // namespace
