// A quick drag reports pointer positions far apart: the paint, erase and
// delete tools still change an unbroken chain of beads between them, in every
// stitch, each bead its own undo step.
#include "ToolHostFake.h"
#include "chartwindow/ChildWin_Unbroken.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

constexpr TColor Red = 0x0000FF, Green = 0x00FF00;

struct StrokeCase {
  const char* Name;
  EPattern Style;
  int Tool;
};

class Stroke : public ::testing::TestWithParam<StrokeCase> {};

// Whether every changed bead is reached from `from` through touching changed beads.
bool Unbroken(const TBeadPattern& p, const std::set<int>& changed, int from) {
  const int width = p.BeadPatternWidth(), height = p.BeadPatternHeight();
  std::set<int> reached{from};
  std::vector<int> todo{from};
  while (!todo.empty()) {
    const int at = todo.back();
    todo.pop_back();
    int near[6];
    const int n = TBeadPattern::StitchNeighbours(p.BeadPattern(), width, height, at / width, at % width, near);
    for (int k = 0; k < n; ++k)
      if (changed.count(near[k]) && reached.insert(near[k]).second) todo.push_back(near[k]);
  }
  return reached == changed;
}

TEST_P(Stroke, AFastDragChangesAnUnbrokenChain) {
  const StrokeCase& c = GetParam();
  TToolHostFake w(c.Style, 30, 30);
  // Erasing shows only on painted beads.
  if (c.Tool == EraseTool)
    for (int r = 0; r < 30; ++r)
      for (int col = 0; col < 30; ++col) w.Chart->Paint(r, col, Green);
  const std::size_t before = w.Pattern().UndoList().size();
  const std::vector<StoredBead> was = w.Pattern().Beads();
  w.Frame.ToolCode = c.Tool;
  w.Frame.PaintColor = Red;
  // Two reported positions, then a third that turns a corner.
  w.Drag({w.Centre(2, 3), w.Centre(21, 26), w.Centre(5, 27)});

  std::set<int> changed;
  for (int i = 0; i < int(was.size()); ++i) {
    const StoredBead& b = w.Pattern().Beads()[std::size_t(i)];
    if (b.State != was[std::size_t(i)].State || b.Color != was[std::size_t(i)].Color) changed.insert(i);
  }
  const int first = w.Index(2, 3), corner = w.Index(21, 26), last = w.Index(5, 27);
  EXPECT_TRUE(changed.count(first) && changed.count(corner) && changed.count(last)) << c.Name;
  EXPECT_TRUE(Unbroken(w.Pattern(), changed, first)) << c.Name;
  // Just the stitch's own chains, nothing beside them.
  const TUnbrokenTracer tracer(w.Pattern());
  std::set<int> traced;
  for (int i : tracer.Line(first, corner)) traced.insert(i);
  for (int i : tracer.Line(corner, last)) traced.insert(i);
  EXPECT_EQ(changed, traced) << c.Name;
  // Each bead its own undo step.
  EXPECT_EQ(w.Pattern().UndoList().size() - before, changed.size()) << c.Name;
  std::set<int> groups;
  for (std::size_t i = before; i < w.Pattern().UndoList().size(); ++i) groups.insert(w.Pattern().UndoList()[i].Group);
  EXPECT_EQ(groups.size(), changed.size()) << c.Name;
  EXPECT_TRUE(w.Modified);
}

std::vector<StrokeCase> StrokeCases() {
  const std::pair<const char*, EPattern> styles[] = {
      {"square", BPsquare}, {"brick", BPbrick}, {"peyote", BPpeyote}, {"twodrop", BP2DropPeyote}};
  const std::pair<const char*, int> tools[] = {{"paint", PaintTool}, {"erase", EraseTool}, {"delete", DeleteBeadTool}};
  static std::vector<std::string> names;
  std::vector<StrokeCase> cases;
  names.reserve(16);
  for (const auto& [style, s] : styles)
    for (const auto& [tool, t] : tools) {
      names.push_back(std::string(tool) + "_" + style);
      cases.push_back({names.back().c_str(), s, t});
    }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(StylesAndTools, Stroke, ::testing::ValuesIn(StrokeCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace

namespace {

// The select tool dragged from a bead takes the rectangle to the bead under
// the pointer, following it back and forth.
TEST(SelectTool, DraggingSelectsTheRectangleToThePointer) {
  struct Case {
    const char* What;
    std::vector<std::pair<int, int>> Path;  // row, column
    int Top, Left, Bottom, Right;
  };
  const Case cases[] = {
      {"down and right", {{2, 3}, {4, 4}, {5, 6}}, 2, 3, 5, 6},
      {"up and left", {{6, 7}, {3, 2}}, 3, 2, 6, 7},
      {"out and back in", {{2, 3}, {8, 9}, {3, 4}}, 2, 3, 3, 4},
  };
  for (const Case& c : cases) {
    TToolHostFake w(BPbrick, 12, 12);
    w.Frame.ToolCode = SelectTool;
    std::vector<QPoint> path;
    for (const auto& [r, col] : c.Path) path.push_back(w.Centre(r, col));
    w.Drag(path);
    std::set<int> got, want;
    for (const BeadRecord& b : w.Tools.Selection()) got.insert(b.Index);
    for (int r = c.Top; r <= c.Bottom; ++r)
      for (int col = c.Left; col <= c.Right; ++col) want.insert(w.Index(r, col));
    EXPECT_EQ(got, want) << c.What;
    EXPECT_TRUE(w.Pattern().UndoList().empty()) << c.What;
  }
  // A plain click still only clears it.
  TToolHostFake w(BPsquare, 8, 8);
  w.Frame.ToolCode = SelectTool;
  w.Drag({w.Centre(1, 1), w.Centre(3, 3)});
  ASSERT_EQ(w.Tools.Selection().size(), 9u);
  w.Click(5, 5);
  EXPECT_TRUE(w.Tools.Selection().empty());
}

}  // namespace
