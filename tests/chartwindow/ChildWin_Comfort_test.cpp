// Redo, the connected-area fill, flips and zoom steps of the chart window's
// tools, against the real model through a stand-in window.
#include "ToolHostFake.h"
#include "platform/ScriptedUserInterface.h"

#include <gtest/gtest.h>

namespace {

constexpr TColor Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000;

// Draws the whole chart again from the bead data into a new picture of the same size. An
// incrementally redrawn bitmap that equals it has no stale pixels.
QImage Fresh(TToolHostFake& w) {
  TPicture fresh(w.Bitmap().Width(), w.Bitmap().Height());
  fresh.Fill(w.Pattern().BackGround());
  w.Pattern().DrawFromStruct(&fresh.Canvas());
  return fresh.Image();
}

// FillMode 0 to 3 are, by the case names, fill everything, fill base beads, replace and fill
// connected.
struct TStepCase {
  const char* Name;
  int Tool;
  int FillMode;
  bool Whole;  // the step changes a quarter of the chart or more
};

class RedoPicture : public ::testing::TestWithParam<TStepCase> {};

TEST_P(RedoPicture, RedrawsWhatItRestoresAsUndoDoes) {
  const TStepCase& c = GetParam();
  // A painted bead, a removed bead and a full blue row give each fill mode something different to
  // change before the click at (4, 6).
  TToolHostFake w(BPbrick, 12, 9);
  w.Chart->Paint(2, 2, Red);
  w.Chart->Remove(3, 3);
  for (int col = 0; col < 12; ++col) w.Chart->Paint(6, col, Blue);
  w.Frame.ToolCode = c.Tool;
  w.Frame.FillMode = c.FillMode;
  w.Frame.PaintColor = Red;
  w.Frame.FillColor = Green;
  w.Click(4, 6);
  const QImage after = w.Bitmap().Image().copy();
  const std::vector<StoredBead> beads = w.Pattern().Beads();
  ASSERT_TRUE(w.Tools.Undo());
  // If Undo did not change the picture, the Redo check that follows would prove nothing.
  ASSERT_NE(w.Bitmap().Image(), after);
  // Clears the recorded repaints and the modified flag, so what follows shows Redo's own effect.
  w.ClearRecord();

  ASSERT_TRUE(w.Tools.Redo());
  EXPECT_EQ(w.Bitmap().Image(), after);
  EXPECT_EQ(w.Bitmap().Image(), Fresh(w));
  for (std::size_t i = 0; i < beads.size(); ++i) {
    EXPECT_EQ(w.Pattern().Beads()[i].State, beads[i].State) << i;
    EXPECT_EQ(w.Pattern().Beads()[i].Color, beads[i].Color) << i;
  }
  EXPECT_TRUE(w.Modified);
  // The window repaints the whole chart for a large step, the beads' area otherwise.
  EXPECT_EQ(w.FullRepaints, c.Whole ? 1 : 0);
  if (!c.Whole) {
    EXPECT_FALSE(w.UpdatedAll.isEmpty());
    EXPECT_FALSE(w.UpdatedAll.contains(QRect(0, 0, w.Bitmap().Width(), w.Bitmap().Height())));
  }
  w.ClearRecord();
  // The only step has been redone, so a second Redo fails and marks nothing as modified.
  EXPECT_FALSE(w.Tools.Redo());
  EXPECT_FALSE(w.Modified);
}

INSTANTIATE_TEST_SUITE_P(Steps, RedoPicture,
                         ::testing::Values(TStepCase{"paint", PaintTool, 1, false},
                                           TStepCase{"erase_after_paint", DeleteBeadTool, 1, false},
                                           TStepCase{"fill_everything", FillTool, 0, true},
                                           TStepCase{"fill_base", FillTool, 1, true},
                                           TStepCase{"replace", FillTool, 2, false},
                                           TStepCase{"fill_connected", FillTool, 3, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(ConnectedFill, ChangesOnlyTheClickedAreaAndRepaintsOnlyIt) {
  TToolHostFake w(BPpeyote, 10, 8);
  // A closed wall of red beads round rows 1 to 3 of columns 1 to 3: in
  // peyote the wall must be two beads thick where columns are staggered, so
  // the wall is a full block and its inside the single bead (2, 2).
  for (int r = 0; r <= 4; ++r)
    for (int col = 0; col <= 4; ++col)
      if (!(r == 2 && col == 2)) w.Chart->Paint(r, col, Red);
  const std::vector<StoredBead> before = w.Pattern().Beads();
  w.Frame.ToolCode = FillTool;
  w.Frame.FillMode = 3;
  w.Frame.FillColor = Green;
  w.ClearRecord();
  // The clicked bead is the only one inside the wall, so only it turns green. The repainted area
  // stays within that bead grown by one pixel.
  w.Click(2, 2);
  for (int i = 0; i < int(before.size()); ++i) {
    const bool inside = i == w.Index(2, 2);
    EXPECT_EQ(w.Pattern().Beads()[i].Color == Green, inside) << i;
  }
  EXPECT_TRUE(w.Modified);
  EXPECT_EQ(w.FullRepaints, 0);
  EXPECT_TRUE(w.BeadArea(2, 2).adjusted(-1, -1, 1, 1).contains(w.UpdatedAll));
  EXPECT_EQ(w.Bitmap().Image(), Fresh(w));
  // The outside: everything but the block, one undo step.
  w.Click(7, 9);
  int green = 0;
  for (const StoredBead& b : w.Pattern().Beads()) green += b.Color == Green && b.State == BeadPainted;
  // Clicking outside fills all 80 beads except the 25 of the block, plus the green bead inside it:
  // 80 − 25 + 1 = 56.
  EXPECT_EQ(green, 80 - 25 + 1);
  ASSERT_TRUE(w.Tools.Undo());
  ASSERT_TRUE(w.Tools.Undo());
  for (int i = 0; i < int(before.size()); ++i) {
    EXPECT_EQ(w.Pattern().Beads()[i].State, before[i].State) << i;
  }
  EXPECT_EQ(w.Bitmap().Image(), Fresh(w));
}

TEST(Flip, RedrawsTheMirroredChartAsOneUndoStep) {
  TToolHostFake w(BPsquare, 7, 5);
  w.Chart->Paint(1, 0, Red);
  w.Chart->Remove(4, 6);
  w.Frame.ToolCode = SelectTool;
  // A Ctrl-click makes a one-bead selection, which the flip must clear.
  w.Click(2, 2, TKeyState{false, true});
  ASSERT_EQ(w.Tools.Selection().size(), 1u);
  w.ClearRecord();
  ASSERT_TRUE(w.Tools.Flip(true));
  // A horizontal flip of 7 columns maps column c to 6 − c. The red bead goes from (1, 0) to (1, 6)
  // and the removed one from (4, 6) to (4, 0).
  EXPECT_EQ(w.Bead(1, 6).Color, Red);
  EXPECT_EQ(w.Bead(4, 0).State, BeadRemoved);
  EXPECT_EQ(w.Bead(1, 0).State, BeadBase);
  EXPECT_TRUE(w.Tools.Selection().empty());
  EXPECT_TRUE(w.Modified);
  EXPECT_EQ(w.FullRepaints, 1);
  EXPECT_EQ(w.Bitmap().Image(), Fresh(w));
  ASSERT_TRUE(w.Tools.Flip(false));
  // A vertical flip of 5 rows maps row r to 4 − r, so (1, 6) goes to (3, 6). Two Undos take back
  // both flips.
  EXPECT_EQ(w.Bead(3, 6).Color, Red);
  ASSERT_TRUE(w.Tools.Undo());
  ASSERT_TRUE(w.Tools.Undo());
  EXPECT_EQ(w.Bead(1, 0).Color, Red);
  EXPECT_EQ(w.Bead(4, 6).State, BeadRemoved);
  EXPECT_EQ(w.Bitmap().Image(), Fresh(w));
}

TEST(Flip, OfAChartThatCannotBeMirroredExactlySaysWhyAndChangesNothing) {
  TScriptedUserInterface ui;
  TScopedUI scoped(ui);
  TToolHostFake w(BPbrick, 6, 4);
  w.Chart->Paint(0, 0, Red);
  const QImage before = w.Bitmap().Image().copy();
  w.ClearRecord();
  // A six-by-four brick chart refuses a vertical flip. It shows exactly the chart's refusal text
  // under the tool's caption and leaves the beads, the picture and the undo list as they were.
  EXPECT_FALSE(w.Tools.Flip(false));
  ASSERT_EQ(ui.Messages.size(), 1u);
  EXPECT_EQ(ui.Messages[0].Text, w.Pattern().FlipRefusal(false));
  EXPECT_EQ(ui.Messages[0].Caption, QStringLiteral("Flip Vertical"));
  EXPECT_EQ(w.Bead(0, 0).Color, Red);
  EXPECT_EQ(w.Bitmap().Image(), before);
  EXPECT_FALSE(w.Modified);
  EXPECT_EQ(w.Pattern().UndoList().size(), 1u);
}

// Ctrl with the wheel or the keys steps exactly as the zoom tools do.
struct TZoomCase {
  float From;
  int Direction;
};

class ZoomSteps : public ::testing::TestWithParam<TZoomCase> {};

TEST_P(ZoomSteps, MatchTheZoomTools) {
  const TZoomCase& c = GetParam();
  TToolHostFake byTool(BPsquare, 10, 10, c.From), byKey(BPsquare, 10, 10, c.From);
  float expected = 1.0f;
  int rebuilds = byTool.ZoomRebuilds;
  if (c.Direction != 0) {
    // The zoom tool's click sets the zoom the key step must reach, and its rebuild count is the
    // one expected of the key step.
    byTool.Frame.ToolCode = c.Direction > 0 ? ZoomInTool : ZoomOutTool;
    byTool.Click(2, 2);
    expected = byTool.Pattern().Zoom();
    rebuilds = byTool.ZoomRebuilds;
  } else {
    rebuilds = c.From == 1.0f ? 0 : 1;
  }
  const bool changed = byKey.Tools.StepZoom(c.Direction);
  EXPECT_FLOAT_EQ(byKey.Pattern().Zoom(), expected);
  EXPECT_EQ(byKey.ZoomRebuilds, rebuilds);
  // StepZoom reports a change exactly when one layout rebuild happened.
  EXPECT_EQ(changed, rebuilds == 1);
  EXPECT_EQ(byKey.Busy, 0);
  if (changed) {
    // By the zoom-1 bead size, a bead is 6 pixels wide at zoom 1. At zoom 2 the last bead must be
    // int(6 × 2) = 12 wide.
    EXPECT_EQ(byKey.Bead(9, 9).Right - byKey.Bead(9, 9).Left, int(6 * expected));
  }
}

INSTANTIATE_TEST_SUITE_P(Zooms, ZoomSteps,
                         ::testing::Values(TZoomCase{1.0f, 1}, TZoomCase{1.0f, -1},
                                           TZoomCase{2.0f, 1}, TZoomCase{2.25f, 1},
                                           TZoomCase{0.5f, -1}, TZoomCase{0.75f, -1},
                                           TZoomCase{0.5f, 1}, TZoomCase{1.75f, 0},
                                           TZoomCase{1.0f, 0}, TZoomCase{0.5f, 0}));

TEST(ZoomSteps, WaitForTheButtonToComeUp) {
  for (int direction : {1, -1, 0}) {
    TToolHostFake w(BPsquare, 10, 10, 1.5f);
    w.Frame.ToolCode = PaintTool;
    w.Frame.PaintColor = Red;
    w.Move(w.Centre(5, 5));
    w.Press(w.Centre(5, 5));
    // Taken after the press, so the comparisons show that neither the refused nor the accepted
    // zoom step touches the undo list.
    const std::size_t painted = w.Pattern().UndoList().size();
    // While the button is down for painting, every direction is refused and the zoom stays 1.5.
    // After the release the same step succeeds.
    EXPECT_FALSE(w.Tools.StepZoom(direction)) << direction;
    EXPECT_FLOAT_EQ(w.Pattern().Zoom(), 1.5f);
    EXPECT_EQ(w.Pattern().UndoList().size(), painted) << direction;
    w.Release(w.Centre(5, 5));
    EXPECT_TRUE(w.Tools.StepZoom(direction)) << direction;
    EXPECT_EQ(w.Pattern().UndoList().size(), painted) << direction;
  }
}

TEST(ZoomSteps, ALayoutThatCannotBeMadeKeepsTheOldZoom) {
  TToolHostFake w(BPsquare, 10, 10, 1.5f);
  // With the new layout refused, StepZoom and ResetZoom both fail and the old zoom of 1.5 stays.
  w.RefuseLayout = true;
  EXPECT_FALSE(w.Tools.StepZoom(1));
  EXPECT_FLOAT_EQ(w.Pattern().Zoom(), 1.5f);
  EXPECT_FALSE(w.Tools.ResetZoom());
  EXPECT_FLOAT_EQ(w.Pattern().Zoom(), 1.5f);
}

}  // namespace
