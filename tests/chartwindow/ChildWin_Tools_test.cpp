// The chart window's tools against the real model, through a stand-in window.
#include "ToolHostFake.h"
#include "platform/ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Colours put red in the low byte and blue in the high byte.
constexpr TColor Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, Black = 0x000000;
constexpr TKeyState Shift{true, false}, Ctrl{false, true};

// Indices in ascending order of beads in the painted state; base and removed beads are left out.
std::vector<int> PaintedBeads(const TBeadPattern& p) {
  std::vector<int> out;
  for (int i = 0; i < int(p.Beads().size()); ++i)
    if (p.Beads()[i].State == BeadPainted) out.push_back(i);
  return out;
}

// Distinct undo groups. The tests use their count as the number of undo steps.
std::set<int> Groups(const TBeadPattern& p) {
  std::set<int> g;
  for (const UndoEntry& e : p.UndoList()) g.insert(e.Group);
  return g;
}

// ---------------------------------------------------------------- paint

TEST(PaintTool, PaintsTheBeadAndRepaintsOnlyIt) {
  TToolHostFake w(BPsquare, 20, 20);
  w.Frame.ToolCode = PaintTool;
  w.Frame.PaintColor = Red;
  w.Click(3, 4);
  EXPECT_EQ(w.Bead(3, 4).State, BeadPainted);
  EXPECT_EQ(w.Bead(3, 4).Color, Red);
  EXPECT_EQ(PaintedBeads(w.Pattern()), (std::vector<int>{w.Index(3, 4)}));
  EXPECT_TRUE(w.Modified);
  // The picture keeps the colour; nothing beyond the bead was repainted,
  // apart from the highlight outline round it.
  const PlacedBead b = w.Bead(3, 4);
  // A pixel two in from the bead's corner serves throughout as the colour the picture shows for
  // that bead.
  EXPECT_EQ(w.Bitmap().Pixel(b.Left + 2, b.Top + 2), Red);
  EXPECT_EQ(w.FullRepaints, 0);
  EXPECT_TRUE(w.BeadArea(3, 4).adjusted(-1, -1, 1, 1).contains(w.UpdatedAll));
}

// No tool is set, so the host's starting tool is the one that paints here.
TEST(PaintTool, ClickWithinTwoPixelsOfTheLastPaintClickDoesNothing) {
  TToolHostFake w(BPsquare, 20, 20);
  w.Frame.PaintColor = Red;
  const QPoint p = w.Centre(2, 2);
  w.Click(p);
  w.Frame.PaintColor = Blue;
  w.Click(p + QPoint(2, -2));  // same bead, too close
  EXPECT_EQ(w.Bead(2, 2).Color, Red);
  // The dropped click added no undo entry.
  EXPECT_EQ(w.Pattern().UndoList().size(), 1u);
  w.Click(p + QPoint(-3, 0));  // same bead, far enough
  EXPECT_EQ(w.Bead(2, 2).Color, Blue);
  // Two clicks, two undo steps: back to the base bead.
  ASSERT_TRUE(w.Tools.Undo());
  EXPECT_EQ(w.Bead(2, 2).Color, Red);
  ASSERT_TRUE(w.Tools.Undo());
  EXPECT_EQ(w.Bead(2, 2).State, BeadBase);
  EXPECT_FALSE(w.Tools.Undo());
}

// Each bead is visited at its centre and one pixel off it. The second point stays on the same
// bead, so each bead yields exactly one undo step, and undoing from the end clears the beads right
// to left while the bead before stays painted.
TEST(PaintTool, DragGivesOneUndoStepPerBead) {
  TToolHostFake w(BPsquare, 20, 20);
  w.Frame.PaintColor = Green;
  std::vector<QPoint> path;
  for (int c = 0; c < 5; ++c) {
    path.push_back(w.Centre(1, c));
    path.push_back(w.Centre(1, c) + QPoint(1, 1));  // stays on the bead
  }
  w.Drag(path);
  EXPECT_EQ(PaintedBeads(w.Pattern()), (std::vector<int>{20, 21, 22, 23, 24}));
  EXPECT_EQ(Groups(w.Pattern()).size(), 5u);
  for (int c = 4; c >= 0; --c) {
    ASSERT_TRUE(w.Tools.Undo());
    EXPECT_EQ(w.Bead(1, c).State, BeadBase) << c;
    if (c > 0) EXPECT_EQ(w.Bead(1, c - 1).State, BeadPainted) << c;
  }
}

// The drag's first point repeats the earlier click, so it falls under the two-pixel rule. The
// later beads must still mark the chart changed.
TEST(PaintTool, DragAfterASuppressedClickStillMarksTheChartModified) {
  TToolHostFake w(BPsquare, 20, 20);
  w.Click(0, 0);
  w.Modified = false;  // as after a save
  w.Drag({w.Centre(0, 0), w.Centre(0, 1), w.Centre(0, 2)});
  EXPECT_EQ(w.Bead(0, 2).State, BeadPainted);
  EXPECT_TRUE(w.Modified);
}

// ---------------------------------------------------------------- fills

struct FillCase {
  const char* Name;
  int Mode;
  std::vector<int> Filled;  // beads of the fill colour afterwards
};

class FillModes : public ::testing::TestWithParam<FillCase> {};

// A 4 by 3 chart: bead 1 red, bead 2 removed, bead 5 green, bead 7 red.
TEST_P(FillModes, FillsWhatTheModeAdmitsAndOneUndoTakesItBack) {
  const FillCase& c = GetParam();
  // 4 wide and 3 tall, so (row, column) is row × 4 + column, and the click at (2, 3) lands on base
  // bead 11.
  TToolHostFake w(BPsquare, 4, 3);
  w.Chart->Paint(0, 1, Red);
  w.Chart->Remove(0, 2);
  w.Chart->Paint(1, 1, Green);
  w.Chart->Paint(1, 3, Red);
  const std::vector<StoredBead> before = w.Pattern().Beads();
  w.Frame.ToolCode = FillTool;
  w.Frame.FillMode = c.Mode;
  w.Frame.PaintColor = Red;
  w.Frame.FillColor = Blue;
  w.Click(2, 3);
  std::vector<int> filled;
  for (int i = 0; i < 12; ++i) {
    const StoredBead& b = w.Pattern().Beads()[i];
    if (b.State == BeadPainted && b.Color == Blue) filled.push_back(i);
  }
  EXPECT_EQ(filled, c.Filled) << c.Name;
  EXPECT_EQ(w.Bead(0, 2).State, BeadRemoved);
  // A fill redraws the whole chart exactly once and leaves no busy state or progress handle
  // behind.
  EXPECT_EQ(w.FullRepaints, 1);
  EXPECT_EQ(w.Busy, 0);
  EXPECT_TRUE(w.Modified);
  EXPECT_EQ(w.Pattern().ProgressHandle(), nullptr);
  // The picture shows the fill.
  const PlacedBead first = w.Pattern().Bead(c.Filled.front());
  EXPECT_EQ(w.Bitmap().Pixel(first.Left + 2, first.Top + 2), Blue);
  // One undo takes back the whole fill: every state, and the colour of every bead that was painted
  // before.
  ASSERT_TRUE(w.Tools.Undo());
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(w.Pattern().Beads()[i].State, before[i].State) << i;
    if (before[i].State == BeadPainted) {
      EXPECT_EQ(w.Pattern().Beads()[i].Color, before[i].Color);
    }
  }
  EXPECT_NE(w.Bitmap().Pixel(first.Left + 2, first.Top + 2), Blue);
}

// Mode 0 fills every bead except the removed bead 2, even the red and green ones. Mode 1 also
// skips the painted beads 1, 5 and 7. Mode 2 changes only beads of the paint colour, red 1 and 7,
// though the clicked bead 11 is a base bead. The name lambda swaps the space in "base beads" for
// an underscore.
INSTANTIATE_TEST_SUITE_P(
    Modes, FillModes,
    ::testing::Values(FillCase{"everything", 0, {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
                      FillCase{"base beads", 1, {0, 3, 4, 6, 8, 9, 10, 11}},
                      FillCase{"replace", 2, {1, 7}}),
    [](const auto& info) { return std::string(info.param.Name) == "base beads"
                                      ? std::string("base_beads")
                                      : std::string(info.param.Name); });

// ---------------------------------------------------------------- zoom

struct ZoomCase {
  // From is the zoom the host is built with and To the expected zoom afterwards. Rebuilt says
  // whether the chart was laid out again.
  float From;
  int Tool;
  float To;
  bool Rebuilt;
};

class ZoomTool : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomTool, StepsAQuarterWithinLimitsAndAlwaysClearsTheSelection) {
  const ZoomCase& c = GetParam();
  TToolHostFake w(BPsquare, 10, 10, c.From);
  w.Frame.ToolCode = SelectTool;
  // A Ctrl-click selects one bead, so the test can see that the zoom click clears the selection
  // even when the zoom cannot change.
  w.Click(1, 1, Ctrl);
  ASSERT_EQ(w.Tools.Selection().size(), 1u);
  w.Frame.ToolCode = c.Tool;
  const QSize before(w.Bitmap().Width(), w.Bitmap().Height());
  w.Click(2, 2);
  EXPECT_FLOAT_EQ(w.Pattern().Zoom(), c.To);
  EXPECT_EQ(w.ZoomRebuilds, c.Rebuilt ? 1 : 0);
  EXPECT_TRUE(w.Tools.Selection().empty());
  EXPECT_EQ(w.Busy, 0);
  // The bitmap's size changes exactly when the chart was laid out again.
  EXPECT_EQ(QSize(w.Bitmap().Width(), w.Bitmap().Height()) == before, !c.Rebuilt);
  if (c.Rebuilt) {
    // The read-out was reset by the moves to (6, 6) and (0, 0).
    EXPECT_TRUE(w.RowText.isEmpty());
    EXPECT_TRUE(w.Tools.HighlightArea().isNull());
  }
}

// Each click steps the zoom by 0.25, between 0.5 and 2.25. At a limit the zoom stays put and
// nothing is rebuilt.
INSTANTIATE_TEST_SUITE_P(Steps, ZoomTool,
                         ::testing::Values(ZoomCase{1.0f, ZoomInTool, 1.25f, true},
                                           ZoomCase{1.0f, ZoomOutTool, 0.75f, true},
                                           ZoomCase{2.0f, ZoomInTool, 2.25f, true},
                                           ZoomCase{2.25f, ZoomInTool, 2.25f, false},
                                           ZoomCase{0.5f, ZoomOutTool, 0.5f, false},
                                           ZoomCase{0.75f, ZoomOutTool, 0.5f, true}));

// ---------------------------------------------------------------- erase, delete, eyedropper

TEST(EraseTool, MakesABaseBeadThatKeepsItsColourForUndo) {
  TToolHostFake w(BPsquare, 10, 10);
  w.Chart->Paint(4, 4, Red);
  w.Frame.ToolCode = EraseTool;
  w.Click(4, 4);
  EXPECT_EQ(w.Bead(4, 4).State, BeadBase);
  EXPECT_EQ(w.Bead(4, 4).Color, Red);
  EXPECT_TRUE(w.Modified);
  ASSERT_TRUE(w.Tools.Undo());
  EXPECT_EQ(w.Bead(4, 4).State, BeadPainted);
  const PlacedBead b = w.Bead(4, 4);
  EXPECT_EQ(w.Bitmap().Pixel(b.Left + 2, b.Top + 2), Red);
}

// The removed bead shows the pattern's background colour in the picture.
TEST(DeleteBeadTool, RemovesTheBeadAndUndoDrawsItAgain) {
  TToolHostFake w(BPsquare, 10, 10);
  w.Chart->Paint(4, 4, Green);
  w.Frame.ToolCode = DeleteBeadTool;
  w.Click(4, 4);
  EXPECT_EQ(w.Bead(4, 4).State, BeadRemoved);
  const PlacedBead b = w.Bead(4, 4);
  EXPECT_EQ(w.Bitmap().Pixel(b.Left + 2, b.Top + 2), w.Pattern().BackGround());
  // A removed bead is no bead: another click there does nothing.
  const std::size_t entries = w.Pattern().UndoList().size();
  // Three pixels down is past the two-pixel rule, so only the removed state can keep this click
  // from adding an entry.
  w.Click(w.Centre(4, 4) + QPoint(0, 3));
  EXPECT_EQ(w.Pattern().UndoList().size(), entries);
  ASSERT_TRUE(w.Tools.Undo());
  EXPECT_EQ(w.Bead(4, 4).State, BeadPainted);
  EXPECT_EQ(w.Bitmap().Pixel(b.Left + 2, b.Top + 2), Green);
}

// Over a base bead the eyedropper takes the base bead colour, and taking colours never marks the
// chart changed.
TEST(EyedropperTool, TakesTheShownColourWithoutChangingTheChart) {
  TToolHostFake w(BPsquare, 10, 10);
  w.Chart->Paint(1, 1, Green);
  w.Frame.ToolCode = EyedropperTool;
  w.Click(1, 1);
  EXPECT_EQ(w.Frame.PaintColor, Green);
  w.Click(2, 2);
  EXPECT_EQ(w.Frame.PaintColor, w.Pattern().BaseBeadColor());
  EXPECT_FALSE(w.Modified);
}

// ---------------------------------------------------------------- black beads

struct BlackCase {
  const char* Name;
  int Tool;
};

class BlackBead : public ::testing::TestWithParam<BlackCase> {};

// The Ctrl-click is what lets the select tool add the bead. Each case then checks that the tool
// acted on the black bead as on any other.
TEST_P(BlackBead, IsABeadForEveryTool) {
  const BlackCase& c = GetParam();
  TToolHostFake w(BPsquare, 10, 10);
  w.Chart->Paint(3, 3, Black);
  w.Frame.ToolCode = c.Tool;
  w.Frame.PaintColor = Red;
  w.Frame.FillColor = Green;
  w.Frame.FillMode = 0;
  w.Click(3, 3, Ctrl);
  const StoredBead& b = w.Bead(3, 3);
  switch (c.Tool) {
    case PaintTool: EXPECT_EQ(b.Color, Red); break;
    case EraseTool: EXPECT_EQ(b.State, BeadBase); break;
    case DeleteBeadTool: EXPECT_EQ(b.State, BeadRemoved); break;
    case EyedropperTool: EXPECT_EQ(w.Frame.PaintColor, Black); break;
    case FillTool: EXPECT_EQ(b.Color, Green); break;
    case SelectTool:
      ASSERT_EQ(w.Tools.Selection().size(), 1u);
      EXPECT_EQ(w.Tools.Selection()[0].Color, Black);
      break;
    case LineTool:
      // A line from the black bead to (3, 6) starts there.
      w.Drag({w.Centre(3, 3), w.Centre(3, 6)});
      EXPECT_EQ(w.Bead(3, 3).Color, Red);
      EXPECT_EQ(w.Bead(3, 6).Color, Red);
      break;
    default: FAIL() << c.Name;
  }
  // The row read-out counts from 1, so row 3 shows "4".
  EXPECT_EQ(w.RowText, QStringLiteral("4"));
}

INSTANTIATE_TEST_SUITE_P(Tools, BlackBead,
                         ::testing::Values(BlackCase{"paint", PaintTool},
                                           BlackCase{"erase", EraseTool},
                                           BlackCase{"delete", DeleteBeadTool},
                                           BlackCase{"eyedropper", EyedropperTool},
                                           BlackCase{"fill", FillTool},
                                           BlackCase{"select", SelectTool},
                                           BlackCase{"line", LineTool}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------- staggered charts

struct StaggerCase {
  const char* Name;
  EPattern Style;
};

class Staggered : public ::testing::TestWithParam<StaggerCase> {};

// Every pixel inside a bead paints that bead, wherever the pointer was before.
TEST_P(Staggered, ClickActsOnTheBeadUnderThePointer) {
  const StaggerCase& c = GetParam();
  TToolHostFake w(c.Style, 8, 8);
  w.Frame.PaintColor = Red;
  // Visit beads far apart, last to first, so the lookup never starts nearby.
  for (int i = 63; i >= 0; i -= 7) {
    const PlacedBead b = w.Pattern().Bead(i);
    for (QPoint p : {QPoint(b.Left + 1, b.Top + 1), QPoint(b.Right - 2, b.Bottom - 2)}) {
      // Moving the anchor far off before each click keeps the two-pixel rule from dropping it.
      w.Tools.AnchorPos = QPoint(-100, -100);
      const std::size_t entries = w.Pattern().UndoList().size();
      w.Click(p);
      // Each click makes exactly one undo entry, and its Index must be the bead that holds the
      // clicked pixel.
      ASSERT_EQ(w.Pattern().UndoList().size(), entries + 1) << c.Name << " bead " << i;
      EXPECT_EQ(w.Pattern().UndoList().back().Index, i) << c.Name << " at " << p.x() << "," << p.y();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, Staggered,
                         ::testing::Values(StaggerCase{"peyote", BPpeyote},
                                           StaggerCase{"twodrop", BP2DropPeyote},
                                           StaggerCase{"brick", BPbrick},
                                           StaggerCase{"square", BPsquare}),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------- highlight and read-out

TEST(Pointer, HighlightAndReadOutFollowThePointer) {
  TToolHostFake w(BPsquare, 10, 10);
  w.Frame.ToolCode = NoTool;
  w.Move(w.Centre(2, 5));
  // Row and column read-outs count from 1: (2, 5) shows "3" and "6".
  EXPECT_EQ(w.RowText, QStringLiteral("3"));
  EXPECT_EQ(w.ColumnText, QStringLiteral("6"));
  const PlacedBead b = w.Bead(2, 5);
  // The highlight has the same shape as a traced outline: the bead rectangle grown by one pixel at
  // its top and left.
  EXPECT_EQ(w.Tools.HighlightArea(), QRect(QPoint(b.Left - 1, b.Top - 1), QPoint(b.Right, b.Bottom)));
  // Off the chart: no read-out, no highlight.
  w.Move(QPoint(1, 1));
  EXPECT_TRUE(w.RowText.isEmpty());
  EXPECT_TRUE(w.ColumnText.isEmpty());
  EXPECT_TRUE(w.Tools.HighlightArea().isNull());
  // Back onto the same bead: read-out, but no highlight until another bead.
  w.Move(w.Centre(2, 5));
  EXPECT_EQ(w.RowText, QStringLiteral("3"));
  EXPECT_TRUE(w.Tools.HighlightArea().isNull());
  w.Move(w.Centre(2, 6));
  EXPECT_FALSE(w.Tools.HighlightArea().isNull());
  // The highlight off: no outline drawn.
  w.Frame.BeadHighlight = false;
  w.Tools.ForgetHighlight();
  w.Move(w.Centre(4, 4));
  EXPECT_TRUE(w.Tools.HighlightArea().isNull());
  EXPECT_EQ(w.RowText, QStringLiteral("5"));
}

// A move updates LastLookupPos only when it is more than two pixels from it in some direction: (2,
// 2) is kept and (3, 0) is taken.
TEST(Pointer, MovesWithinTwoPixelsDoNotLookUpAndInactiveWindowsIgnoreMoves) {
  TToolHostFake w(BPsquare, 10, 10);
  const QPoint p = w.Centre(0, 0);
  w.Move(p);
  EXPECT_EQ(w.Tools.LastLookupPos, p);
  w.Move(p + QPoint(2, 2));
  EXPECT_EQ(w.Tools.LastLookupPos, p);
  w.Move(p + QPoint(3, 0));
  EXPECT_EQ(w.Tools.LastLookupPos, p + QPoint(3, 0));
  w.Active = false;
  w.Move(w.Centre(5, 5));
  // An inactive window keeps the read-out from (0, 0), row "1".
  EXPECT_EQ(w.RowText, QStringLiteral("1"));
}

TEST(Pointer, RightClickPopsUpTheMenuAndDoesNothingElse) {
  TToolHostFake w(BPsquare, 10, 10);
  w.Frame.ToolCode = PaintTool;
  const QPoint p = w.Centre(1, 1);
  w.Move(p);
  // An empty key state, pressed with the right button.
  w.Press(p, {}, TMouseButton::Right);
  w.Release(p, {}, TMouseButton::Right);
  ASSERT_EQ(w.Popups.size(), 1u);
  EXPECT_EQ(w.Popups[0], p);
  EXPECT_TRUE(w.Pattern().UndoList().empty());
  EXPECT_FALSE(w.Modified);
}

// KeyDown(true) sets ShiftHeld, and both a KeyDown for another key and a KeyUp clear it.
TEST(Pointer, ShiftKeyMakesCirclesAndAnyOtherKeyClearsIt) {
  TToolHostFake w(BPsquare, 10, 10);
  w.Tools.KeyDown(true);
  EXPECT_TRUE(w.Tools.ShiftHeld);
  w.Tools.KeyDown(false);
  EXPECT_FALSE(w.Tools.ShiftHeld);
  w.Tools.KeyDown(true);
  w.Tools.KeyUp();
  EXPECT_FALSE(w.Tools.ShiftHeld);
}

// ---------------------------------------------------------------- shapes

TEST(LineTool, RubberBandsWhileHeldAndPaintsOneUndoStepOnRelease) {
  TToolHostFake w(BPsquare, 20, 20);
  w.Frame.ToolCode = LineTool;
  w.Frame.PaintColor = Red;
  const QPoint a = w.Centre(0, 0);
  w.Move(a);
  w.Press(a);
  w.Move(w.Centre(0, 3));
  // While the button is held, the line's beads appear only as traced outlines.
  EXPECT_EQ(w.Tools.TraceOutlines().Text(), QStringLiteral("0:1:2:3:"));
  EXPECT_TRUE(PaintedBeads(w.Pattern()).empty());  // nothing painted while held
  w.Move(w.Centre(0, 5));
  EXPECT_EQ(w.Tools.TraceOutlines().Text(), QStringLiteral("0:1:2:3:4:5:"));
  // Clears the recorded repaints, so the checks below see only what the release drew.
  w.ClearRecord();
  w.Release(w.Centre(0, 5));
  EXPECT_EQ(PaintedBeads(w.Pattern()), (std::vector<int>{0, 1, 2, 3, 4, 5}));
  // After the release the outlines are gone, and all six beads are a single undo step.
  EXPECT_TRUE(w.Tools.TraceOutlines().IsEmpty());
  EXPECT_TRUE(w.Modified);
  EXPECT_EQ(Groups(w.Pattern()).size(), 1u);
  // Repainted: the line and its old outlines, not the chart.
  EXPECT_EQ(w.FullRepaints, 0);
  // The repaint stays within a strip at the top of the picture round row 0's beads.
  EXPECT_TRUE(QRect(QPoint(0, 0), QPoint(50, 20)).contains(w.UpdatedAll));
  ASSERT_TRUE(w.Tools.Undo());
  EXPECT_TRUE(PaintedBeads(w.Pattern()).empty());
}

TEST(LineTool, DraggingBackOntoTheAnchorPaintsNothing) {
  TToolHostFake w(BPsquare, 20, 20);
  w.Frame.ToolCode = LineTool;
  // The last point is one pixel from the anchor, on the first bead, so the line ends where it
  // began.
  w.Drag({w.Centre(2, 2), w.Centre(2, 6), w.Centre(2, 2) + QPoint(1, 0)});
  EXPECT_TRUE(PaintedBeads(w.Pattern()).empty());
}

TEST(LineTool, ReleaseWithoutAPressOnABeadPaintsNothing) {
  TToolHostFake w(BPsquare, 20, 20);
  w.Frame.ToolCode = LineTool;
  // The press at (1, 1) is off every bead, so there is no anchor and the later moves trace
  // nothing.
  w.Drag({QPoint(1, 1), w.Centre(0, 3), w.Centre(0, 6)});
  EXPECT_TRUE(PaintedBeads(w.Pattern()).empty());
  EXPECT_TRUE(w.Tools.TraceOutlines().IsEmpty());
}

// Rows and Columns give the far corner. Interior lists the indices expected in the fill colour.
struct RectToolCase {
  const char* Name;
  bool FillPolygons;
  int Rows, Columns;  // the far corner from (0, 0)
  std::vector<int> Interior;
};

class RectangleShapes : public ::testing::TestWithParam<RectToolCase> {};

TEST_P(RectangleShapes, PaintsOutlineAndInteriorAsOneUndoStep) {
  const RectToolCase& c = GetParam();
  TToolHostFake w(BPsquare, 20, 20);
  w.Frame.ToolCode = RectangleTool;
  w.Frame.PaintColor = Red;
  w.Frame.FillColor = Green;
  w.Frame.FillPolygons = c.FillPolygons;
  // The pass through (1, 1) is replaced by the final corner; only the last position shapes the
  // rectangle.
  w.Drag({w.Centre(0, 0), w.Centre(1, 1), w.Centre(c.Rows, c.Columns)});
  for (int r = 0; r <= c.Rows; ++r) {
    for (int col = 0; col <= c.Columns; ++col) {
      const StoredBead& b = w.Bead(r, col);
      // Border beads must be red, listed interior beads painted green, and every other bead in the
      // box a base bead.
      const bool border = r == 0 || r == c.Rows || col == 0 || col == c.Columns;
      const bool inside =
          std::count(c.Interior.begin(), c.Interior.end(), w.Index(r, col)) != 0;
      if (border) {
        EXPECT_EQ(b.Color, Red) << c.Name << " " << r << "," << col;
      } else if (inside) {
        EXPECT_EQ(b.State, BeadPainted) << c.Name;
        EXPECT_EQ(b.Color, Green) << c.Name;
      } else {
        EXPECT_EQ(b.State, BeadBase) << c.Name << " " << r << "," << col;
      }
    }
  }
  // The row just below the rectangle is untouched.
  EXPECT_EQ(w.Bead(c.Rows + 1, 0).State, BeadBase);
  EXPECT_EQ(Groups(w.Pattern()).size(), 1u);
  ASSERT_TRUE(w.Tools.Undo());
  EXPECT_TRUE(PaintedBeads(w.Pattern()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectangleShapes,
    ::testing::Values(RectToolCase{"filled", true, 2, 2, {21}},
                      RectToolCase{"filled_large", true, 3, 4, {21, 22, 23, 41, 42, 43}},
                      RectToolCase{"too_small_for_interior", true, 1, 1, {}},
                      RectToolCase{"outline_only", false, 3, 4, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CircleTool, ShiftTracesACircleOfTheLargerRadius) {
  TToolHostFake w(BPsquare, 20, 20);
  w.Frame.ToolCode = CircleTool;
  w.Frame.PaintColor = Red;
  const QPoint a = w.Centre(10, 10);
  w.Move(a);
  w.Press(a);
  w.Tools.KeyDown(true);
  // Three beads right and one down: the radius is three column pitches.
  w.Move(w.Centre(11, 13), Shift);
  const std::vector<int> circle = w.Tools.TraceOutlines().Indices();
  const std::set<int> beads(circle.begin(), circle.end());
  // With Shift, the larger radius of three columns becomes the circle's radius, which covers two
  // rows up and down at these bead sizes.
  for (int axis : {w.Index(10, 13), w.Index(10, 7), w.Index(12, 10), w.Index(8, 10)})
    EXPECT_TRUE(beads.count(axis)) << axis;
  // Pressing another key turns it back into an ellipse at the next bead.
  w.Tools.KeyDown(false);
  // Without Shift the ellipse spans two columns and one row, so (10, 12) is taken and (8, 10), two
  // rows up, is not.
  w.Move(w.Centre(11, 12));
  const std::vector<int> ellipse = w.Tools.TraceOutlines().Indices();
  const std::set<int> flat(ellipse.begin(), ellipse.end());
  EXPECT_TRUE(flat.count(w.Index(10, 12)));
  EXPECT_FALSE(flat.count(w.Index(8, 10)));
  w.Release(w.Centre(11, 12));
  // The painted beads are exactly the last traced ellipse. The set gives ascending order, as
  // PaintedBeads does.
  EXPECT_EQ(PaintedBeads(w.Pattern()), std::vector<int>(flat.begin(), flat.end()));
  EXPECT_EQ(w.Bead(10, 10).State, BeadBase);  // the inside is never filled
  EXPECT_EQ(Groups(w.Pattern()).size(), 1u);
}

// A Shift circle is round in beads: in brick (beads 9 wide, 6 tall) a radius
// of 4 columns is 6 rows, in square (6 wide, 9 tall) 4 columns are 8/3 rows
// (square beads would give 4 rows either way).
// The same beads at any zoom: a window that never laid the chart out as new
// (a chart opened from a file) draws the same circle.
TEST(CircleTool, ShiftCircleIsRoundInBeadsAtEveryZoom) {
  for (EPattern style : {BPbrick, BPsquare}) {
    std::vector<int> first;
    for (float zoom : {1.0f, 2.25f}) {
      TToolHostFake w(style, 30, 30, zoom);
      w.Frame.ToolCode = CircleTool;
      w.Frame.Unbroken = true;
      // Shift is held both through the tools' own state and in the key state passed with each
      // move.
      w.Tools.KeyDown(true);
      w.Drag({w.Centre(15, 15), w.Centre(15, 19)}, Shift);
      const std::vector<int> circle = PaintedBeads(w.Pattern());
      int top = 30, bottom = -1, left = 30, right = -1;
      for (int i : circle)
        top = std::min(top, i / 30), bottom = std::max(bottom, i / 30),
        left = std::min(left, i % 30), right = std::max(right, i % 30);
      // A radius of 4 columns spans 8 columns from side to side.
      EXPECT_EQ(right - left, 8) << int(style) << " zoom " << zoom;
      // Twice the radius in rows: 12 for brick, 16/3, about 5.3, for square, within 1.5 rows.
      EXPECT_NEAR(bottom - top, style == BPbrick ? 12 : 16.0 / 3, 1.5) << int(style) << " zoom " << zoom;
      if (first.empty()) first = circle;
      // The beads at zoom 2.25 must equal those at zoom 1.
      EXPECT_EQ(circle, first) << int(style) << " zoom " << zoom;
    }
  }
}

// A click with a shape tool, a drag within one bead, or a drag that comes
// back to its first bead: unbroken, exactly that bead is painted, as one undo
// step. The numeric deviations trace nothing for a click, and then the
// chart is not marked changed either.
struct ShapeClickCase {
  int Tool;
  EPattern Style;
  bool Unbroken;
};

class ShapeClick : public ::testing::TestWithParam<ShapeClickCase> {};

TEST_P(ShapeClick, TakesExactlyTheBeadClicked) {
  const ShapeClickCase& t = GetParam();
  // Path 0 is a plain click, path 1 a drag one pixel within the bead, and path 2 a drag round two
  // other beads back to the first.
  for (int path = 0; path < 3; ++path) {
    TToolHostFake w(t.Style, 20, 20);
    w.Frame.ToolCode = t.Tool;
    w.Frame.Unbroken = t.Unbroken;
    w.Frame.PaintColor = Red;
    const QPoint c = w.Centre(7, 6);
    if (path == 0) w.Click(c);
    if (path == 1) w.Drag({c, c + QPoint(1, 1)});
    if (path == 2) w.Drag({c, w.Centre(7, 9), w.Centre(9, 9), c});
    EXPECT_TRUE(w.Tools.TraceOutlines().IsEmpty()) << "path " << path;  // no outline left
    if (!t.Unbroken) {
      if (path == 2) continue;  // the exact trace of a drag is the trace's own
      EXPECT_TRUE(PaintedBeads(w.Pattern()).empty()) << "path " << path;
      EXPECT_FALSE(w.Modified) << "path " << path;
      continue;
    }
    EXPECT_EQ(PaintedBeads(w.Pattern()), std::vector<int>{w.Index(7, 6)}) << "path " << path;
    EXPECT_EQ(w.Bead(7, 6).Color, Red);
    EXPECT_EQ(Groups(w.Pattern()).size(), 1u) << "path " << path;
    EXPECT_TRUE(w.Modified);
  }
}

// Three tools by six stitches by both Unbroken settings: 36 cases.
std::vector<ShapeClickCase> ShapeClickCases() {
  std::vector<ShapeClickCase> out;
  for (int tool : {LineTool, RectangleTool, CircleTool})
    for (EPattern style : {BPsquare, BPloom, BPbrick, BPcheyenne, BPpeyote, BP2DropPeyote})
      for (bool unbroken : {true, false}) out.push_back({tool, style, unbroken});
  return out;
}

// Builds names such as "line_<style number>_unbroken" from the tool, the stitch's numeric value
// and the Unbroken setting.
std::string ShapeClickName(const ::testing::TestParamInfo<ShapeClickCase>& info) {
  const char* tool = info.param.Tool == LineTool        ? "line"
                     : info.param.Tool == RectangleTool ? "rectangle"
                                                        : "circle";
  return std::string(tool) + "_" + std::to_string(int(info.param.Style)) +
         (info.param.Unbroken ? "_unbroken" : "_traced");
}

INSTANTIATE_TEST_SUITE_P(Tools, ShapeClick, ::testing::ValuesIn(ShapeClickCases()),
                         ShapeClickName);

// ---------------------------------------------------------------- rows and columns

struct RowColumnCase {
  const char* Name;
  int Tool;
  int Width, Height;  // afterwards, from 6 by 5
};

class RowColumnTools : public ::testing::TestWithParam<RowColumnCase> {};

// The selection made first lets the test see that a row or column edit clears it. The tool then
// falls back to select, so the second click selects rather than editing again.
TEST_P(RowColumnTools, ActsOnceAtTheClickedBeadAndReturnsToSelect) {
  const RowColumnCase& c = GetParam();
  TToolHostFake w(BPsquare, 6, 5);
  w.Frame.ToolCode = SelectTool;
  w.Click(0, 0, Ctrl);
  w.Frame.ToolCode = c.Tool;
  w.Click(2, 3);
  EXPECT_EQ(w.Pattern().BeadPatternWidth(), c.Width) << c.Name;
  EXPECT_EQ(w.Pattern().BeadPatternHeight(), c.Height) << c.Name;
  EXPECT_EQ(int(w.Pattern().Beads().size()), c.Width * c.Height);
  EXPECT_EQ(w.Frame.ToolCode, SelectTool);
  EXPECT_EQ(w.RowColumnRebuilds, 1);
  EXPECT_TRUE(w.Modified);
  EXPECT_TRUE(w.Tools.Selection().empty());
  // Acts once: the next click selects.
  w.Click(0, 0);
  EXPECT_EQ(int(w.Pattern().Beads().size()), c.Width * c.Height);
}

INSTANTIATE_TEST_SUITE_P(Tools, RowColumnTools,
                         ::testing::Values(RowColumnCase{"delete_row", DeleteRowTool, 6, 4},
                                           RowColumnCase{"delete_column", DeleteColumnTool, 5, 5},
                                           RowColumnCase{"add_row", AddRowTool, 6, 6},
                                           RowColumnCase{"add_column", AddColumnTool, 7, 5}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A rope's columns are a bead of every round: the column tools change its
// beads around, within 3 to 300 and no further, and its rounds freely.
TEST(RowColumnTool, ARopeKeepsThreeToThreeHundredAround) {
  struct TCase {
    int Around, Tool;
    bool Changes;
  };
  const TCase cases[] = {{3, DeleteColumnTool, false}, {4, DeleteColumnTool, true}, {300, AddColumnTool, false},
                         {299, AddColumnTool, true},   {3, DeleteRowTool, true},    {300, AddRowTool, true}};
  for (const TCase& c : cases) {
    // While scoped, messages go to the scripted interface, where the test reads them.
    TScriptedUserInterface ui;
    TScopedUI scoped(ui);
    TToolHostFake w(BPcrochet, c.Around, 3);
    w.Frame.ToolCode = c.Tool;
    w.Click(1, 1);
    const bool columns = c.Tool == AddColumnTool || c.Tool == DeleteColumnTool;
    // The width stays as it was for a refused edit or a row tool, and otherwise moves by one: 299
    // with AddColumnTool becomes 300.
    const int around = !c.Changes || !columns ? c.Around : c.Tool == AddColumnTool ? c.Around + 1 : c.Around - 1;
    EXPECT_EQ(w.Pattern().BeadPatternWidth(), around) << c.Around << " tool " << c.Tool;
    EXPECT_EQ(w.Pattern().BeadPattern(), BPcrochet);
    EXPECT_EQ(w.Frame.ToolCode, SelectTool);  // acts once, refused or not
    EXPECT_EQ(w.Modified, c.Changes) << c.Around << " tool " << c.Tool;
    if (c.Changes) {
      EXPECT_TRUE(ui.Messages.empty());
    } else {
      ASSERT_EQ(ui.Messages.size(), 1u);
      // The message names the rope's current bead count through %1.
      EXPECT_EQ(ui.Messages[0].Text, QStringLiteral("This rope has %1 beads around, and a bead crochet rope has 3 to "
                                                    "300 beads around.\nIt stays as it is.")
                                         .arg(c.Around));
    }
  }
}

// The painted bead moves from (4, 2) to (5, 2) with the added row, then to (5, 1) with the deleted
// column.
TEST(RowColumnTool, UndoAfterARowEditRestoresTheBeadsItTouched) {
  TToolHostFake w(BPsquare, 6, 6);
  w.Frame.PaintColor = Red;
  w.Click(4, 2);  // row 4 painted
  w.Frame.ToolCode = AddRowTool;
  w.Click(1, 0);  // a row above it: the painted bead moves to row 5
  ASSERT_EQ(w.Bead(5, 2).Color, Red);
  w.Frame.ToolCode = DeleteColumnTool;
  w.Click(0, 0);  // a column left of it: now (5, 1)
  ASSERT_EQ(w.Bead(5, 1).State, BeadPainted);
  ASSERT_TRUE(w.Tools.Undo());
  // One undo takes back the paint itself, at the bead's new place, and the picture there shows the
  // base colour again.
  EXPECT_TRUE(PaintedBeads(w.Pattern()).empty());
  const PlacedBead b = w.Bead(5, 1);
  EXPECT_EQ(w.Bitmap().Pixel(b.Left + 2, b.Top + 2), w.Pattern().BaseBeadColor());
}

// ---------------------------------------------------------------- selection and clipboard

TEST(SelectTool, CopyCutAndPasteThroughTheSharedClipboard) {
  TToolHostFake source(BPsquare, 10, 10);
  source.Chart->Paint(2, 3, Red);
  source.Chart->Paint(4, 1, Black);
  source.Frame.ToolCode = SelectTool;
  source.Click(2, 3, Ctrl);
  source.Click(4, 1, Ctrl);
  ASSERT_EQ(source.Tools.Selection().size(), 2u);
  EXPECT_FALSE(source.Tools.SelectionBounds().isNull());
  source.ClearRecord();
  source.Tools.CopyBlock(false);  // cut
  EXPECT_TRUE(source.Tools.Selection().empty());
  EXPECT_TRUE(source.ClipLabelEnabled);
  EXPECT_TRUE(source.Modified);
  EXPECT_EQ(source.Bead(2, 3).State, BeadBase);
  EXPECT_EQ(source.Bead(4, 1).State, BeadBase);
  ASSERT_EQ(source.Clipboard->size(), 2u);

  // Into a wider brick chart, sharing the clipboard.
  TToolHostFake target(BPbrick, 14, 8);
  // Both hosts now share one clipboard, so what the source cut can be pasted into the target.
  target.Clipboard = source.Clipboard;
  target.Frame.ToolCode = NoTool;
  // The paste lines up the top-left of the copied beads' bounds, (2, 1), with the pointed bead (1,
  // 5). Red (2, 3) lands at (1, 7) and black (4, 1) at (3, 5).
  target.Move(target.Centre(1, 5));
  target.Tools.PasteBlock();
  EXPECT_EQ(target.Bead(1, 7).Color, Red);
  EXPECT_EQ(target.Bead(3, 5).Color, Black);
  EXPECT_EQ(target.Bead(3, 5).State, BeadPainted);
  EXPECT_EQ(PaintedBeads(target.Pattern()).size(), 2u);
  EXPECT_TRUE(target.Modified);
  ASSERT_TRUE(target.Tools.Undo());
  EXPECT_TRUE(PaintedBeads(target.Pattern()).empty());

  // The cut itself is one undo step.
  ASSERT_TRUE(source.Tools.Undo());
  EXPECT_EQ(source.Bead(2, 3).Color, Red);
  EXPECT_EQ(source.Bead(4, 1).State, BeadPainted);
}

// Copying reads each selected bead as it is now, not as it was when selected.
TEST(SelectTool, CopyTakesTheColoursShownAtTheTimeOfCopying) {
  TToolHostFake w(BPsquare, 10, 10);
  w.Frame.PaintColor = Red;
  w.Click(1, 1);
  w.Frame.ToolCode = SelectTool;
  w.Click(1, 1, Ctrl);
  ASSERT_EQ(w.Tools.Selection()[0].Color, Red);
  // Undo's result is not checked; the bead stays selected either way.
  w.Tools.Undo();  // the bead is a base bead again, still selected
  w.Tools.CopyBlock(true);
  ASSERT_EQ(w.Clipboard->size(), 1u);
  EXPECT_EQ((*w.Clipboard)[0].State, BeadBase);
  EXPECT_EQ((*w.Clipboard)[0].Color, w.Pattern().BaseBeadColor());
}

// The target's pointer never touched a bead, so the paste lands at bead 0.
TEST(SelectTool, PasteBeforeThePointerTouchedABeadLandsAtTheFirstBead) {
  TToolHostFake source(BPsquare, 6, 6);
  source.Chart->Paint(3, 3, Green);
  source.Frame.ToolCode = SelectTool;
  source.Click(3, 3, Shift);
  source.Tools.CopyBlock(true);
  EXPECT_EQ(source.Bead(3, 3).Color, Green);
  TToolHostFake target(BPsquare, 6, 6);
  target.Clipboard = source.Clipboard;
  target.Tools.PasteBlock();
  EXPECT_EQ(PaintedBeads(target.Pattern()), (std::vector<int>{0}));
}

TEST(SelectTool, PasteWithAnEmptyClipboardOnlyMarksTheChartModified) {
  TToolHostFake w(BPsquare, 6, 6);
  // An empty clipboard adds no undo entry, yet still marks the chart changed.
  w.Tools.PasteBlock();
  EXPECT_TRUE(w.Modified);
  EXPECT_TRUE(w.Pattern().UndoList().empty());
  // Copy with nothing selected leaves the label as it was.
  w.Tools.CopyBlock(true);
  EXPECT_FALSE(w.ClipLabelEnabled);
}

TEST(SelectTool, OtherToolsClearTheSelection) {
  TToolHostFake w(BPsquare, 6, 6);
  w.Frame.ToolCode = SelectTool;
  w.Click(1, 1, Ctrl);
  w.Click(2, 2, Ctrl);
  const QRect marks = w.Tools.SelectionBounds();
  w.Frame.ToolCode = PaintTool;
  // Clears the record, so UpdatedAll holds only what the paint click redrew.
  w.ClearRecord();
  w.Click(4, 4);
  EXPECT_TRUE(w.Tools.Selection().empty());
  // The marks' area was repainted to take them away.
  EXPECT_TRUE(w.UpdatedAll.contains(marks));
}

}  // namespace

namespace {

TEST(ZoomTool, ALayoutThatCannotBeMadeKeepsTheOldZoom) {
  TToolHostFake w(BPsquare, 10, 10);
  w.Frame.ToolCode = ZoomInTool;
  // The host refuses the new layout, so the zoom click must leave the zoom at 1.0 and no busy
  // state behind.
  w.RefuseLayout = true;
  w.Click(2, 2);
  EXPECT_FLOAT_EQ(w.Pattern().Zoom(), 1.0f);
  EXPECT_EQ(w.Busy, 0);
}

}  // namespace

namespace {

TEST(SelectTool, PasteAfterAColumnEditLandsOnThePointedBead) {
  TToolHostFake w(BPsquare, 6, 6);
  w.Chart->Paint(0, 0, Red);
  w.Frame.ToolCode = SelectTool;
  w.Click(0, 0, Ctrl);
  w.Tools.CopyBlock(true);
  // The delete-column click points at (2, 3); with one column fewer, the
  // bead shown there has another index than before.
  w.Frame.ToolCode = DeleteColumnTool;
  w.Click(2, 3);
  ASSERT_EQ(w.Pattern().BeadPatternWidth(), 5);
  w.Tools.PasteBlock();
  // With the width now 5, the bead shown at (2, 3) is index 13. The copied red bead from (0, 0)
  // lands there, and bead 0 is still red.
  EXPECT_EQ(PaintedBeads(w.Pattern()), (std::vector<int>{0, w.Index(2, 3)}));
}

TEST(SelectTool, MarksFollowTheLayoutWhenTheGapsChange) {
  TToolHostFake w(BPsquare, 6, 6);
  w.Frame.ToolCode = SelectTool;
  w.Click(3, 2, Ctrl);
  w.Pattern().SetBeadSlackTop(4);
  w.Pattern().SetBeadSlackSide(3);
  // Rebuild lays the chart out again with the new gaps, which moves the bead's rectangle.
  w.Rebuild();
  const PlacedBead b = w.Bead(3, 2);
  const std::vector<QRect> marks = w.Tools.SelectionMarks(QRect());
  ASSERT_EQ(marks.size(), 1u);
  // The mark is computed from the bead's rectangle in the new layout.
  EXPECT_EQ(marks[0], SelectionMarkRect(w.Pattern(), b.Left, b.Top, b.Right, b.Bottom));
}

TEST(CircleTool, TracingLeavesThePointedBeadAsTheLastFound) {
  TToolHostFake w(BPsquare, 16, 16);
  w.Frame.ToolCode = CircleTool;
  const QPoint a = w.Centre(7, 7);
  w.Move(a);
  w.Press(a);
  // Moving while the circle is held still follows the pointer: Last and the read-outs, 1-based
  // "10" and "11", name the bead under it, and the release keeps Last there.
  w.Move(w.Centre(9, 10));
  EXPECT_GT(w.Tools.TraceOutlines().Indices().size(), 4u);
  EXPECT_EQ(w.Tools.Last.Index, w.Index(9, 10));
  EXPECT_EQ(w.RowText, QStringLiteral("10"));
  EXPECT_EQ(w.ColumnText, QStringLiteral("11"));
  w.Release(w.Centre(9, 10));
  EXPECT_EQ(w.Tools.Last.Index, w.Index(9, 10));
}

}  // namespace

namespace {

// Undo leaves the picture exactly as it was before the step, whether it
// redraws the beads it takes back or the whole chart.
struct UndoPictureCase {
  const char* Name;
  int Tool;
  int FillMode;
};

class UndoPicture : public ::testing::TestWithParam<UndoPictureCase> {};

TEST_P(UndoPicture, IsThePictureFromBeforeTheStep) {
  const UndoPictureCase& c = GetParam();
  TToolHostFake w(BPpeyote, 12, 9);
  w.Chart->Paint(2, 2, Red);
  w.Chart->Remove(3, 3);
  w.Chart->Paint(4, 4, Black);
  // copy() takes a deep copy, so the saved picture stays as it was while the step draws into the
  // bitmap.
  const QImage before = w.Bitmap().Image().copy();
  w.Frame.ToolCode = c.Tool;
  w.Frame.FillMode = c.FillMode;
  w.Frame.PaintColor = Red;
  w.Frame.FillColor = Green;
  w.Click(5, 6);
  ASSERT_NE(w.Bitmap().Image(), before) << c.Name;
  // The step's picture is the chart as it now is.
  TPicture fresh(w.Bitmap().Width(), w.Bitmap().Height());
  fresh.Fill(w.Pattern().BackGround());
  w.Pattern().DrawFromStruct(&fresh.Canvas());
  EXPECT_EQ(w.Bitmap().Image(), fresh.Image()) << c.Name;
  ASSERT_TRUE(w.Tools.Undo());
  // After one undo the picture must match the saved one exactly, whether undo redrew single beads
  // or the whole chart.
  EXPECT_EQ(w.Bitmap().Image(), before) << c.Name;
}

// The three fill cases pass FillMode 0, 1 and 2. The paint and delete cases set FillMode too, but
// their tools do not read it.
INSTANTIATE_TEST_SUITE_P(Steps, UndoPicture,
                         ::testing::Values(UndoPictureCase{"paint", PaintTool, 1},
                                           UndoPictureCase{"delete", DeleteBeadTool, 1},
                                           UndoPictureCase{"fill_everything", FillTool, 0},
                                           UndoPictureCase{"fill_base", FillTool, 1},
                                           UndoPictureCase{"replace", FillTool, 2}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
