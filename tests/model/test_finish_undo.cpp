// A colour's finish changed by the user is one undo step among the bead edits:
// undo and redo take finish changes and bead edits back in the order made.
#include "ModelSupport.h"

#include <gtest/gtest.h>

namespace {

// Counts observer calls: BeadsReplaced for finish changes, BeadChanged for bead edits.
struct TRecorder : TBeadObserver {
  int Replaced = 0;
  int Changed = 0;
  void BeadChanged(const TBeadChange&) override { ++Changed; }
  void BeadsReplaced() override { ++Replaced; }
};

constexpr TColor Blue = 0x0000FF, Green = 0x00FF00;

TEST(FinishUndo, AChangeIsOneStepThatUndoAndRedoReverse) {
  auto p = MakeChart(BPsquare, 4, 3);
  TRecorder seen;
  p->AddObserver(&seen);
  EXPECT_FALSE(p->ChangeFinish(Blue, EBeadFinish::Opaque)) << "already opaque: no step";
  EXPECT_FALSE(p->Undo(nullptr));
  // A real change makes one undo step and tells observers once.
  ASSERT_TRUE(p->ChangeFinish(Blue, EBeadFinish::Metallic));
  EXPECT_EQ(p->Finishes().Finish(Blue), EBeadFinish::Metallic);
  EXPECT_EQ(seen.Replaced, 1);
  // UndoStepSize counts the bead entries in the next undo step; a finish step has none.
  EXPECT_EQ(p->UndoStepSize(), 0u) << "no bead changes with it";

  ASSERT_TRUE(p->Undo(nullptr));
  EXPECT_EQ(p->Finishes().Finish(Blue), EBeadFinish::Opaque);
  // Undoing back to opaque leaves no entry, just as SetFinish does.
  EXPECT_TRUE(p->Finishes().IsEmpty());
  EXPECT_EQ(seen.Replaced, 2);
  EXPECT_FALSE(p->Undo(nullptr));

  ASSERT_TRUE(p->Redo(nullptr));
  EXPECT_EQ(p->Finishes().Finish(Blue), EBeadFinish::Metallic);
  EXPECT_EQ(seen.Replaced, 3);
  EXPECT_FALSE(p->Redo(nullptr));
  // Finish undo and redo tell observers through BeadsReplaced only.
  EXPECT_EQ(seen.Changed, 0) << "no bead was touched";
  p->RemoveObserver(&seen);
}

TEST(FinishUndo, FinishChangesAndBeadEditsComeBackInTurn) {
  // Five steps made in order, numbered at their lines; step 3 holds two bead paints because the
  // second passes false.
  auto p = MakeChart(BPpeyote, 5, 4);
  p->PaintBeadAt(nullptr, nullptr, 3, BeadPainted, Blue, true);               // 1
  ASSERT_TRUE(p->ChangeFinish(Blue, EBeadFinish::Transparent));               // 2
  p->PaintBeadAt(nullptr, nullptr, 4, BeadPainted, Green, true);              // 3
  p->PaintBeadAt(nullptr, nullptr, 5, BeadPainted, Green, false);             //   joins 3
  ASSERT_TRUE(p->ChangeFinish(Blue, EBeadFinish::SilverLined));               // 4
  ASSERT_TRUE(p->ChangeFinish(Green, EBeadFinish::AB));                       // 5

  ASSERT_TRUE(p->Undo(nullptr));  // 5
  EXPECT_EQ(p->Finishes().Finish(Green), EBeadFinish::Opaque);
  EXPECT_EQ(p->Finishes().Finish(Blue), EBeadFinish::SilverLined);
  ASSERT_TRUE(p->Undo(nullptr));  // 4
  EXPECT_EQ(p->Finishes().Finish(Blue), EBeadFinish::Transparent);
  EXPECT_EQ(p->Beads()[5].Color, Green);
  EXPECT_EQ(p->UndoStepSize(), 2u) << "the two-bead paint is next";
  ASSERT_TRUE(p->Undo(nullptr));  // 3: both beads, the finish stays
  EXPECT_EQ(p->Beads()[4].State, BeadBase);
  EXPECT_EQ(p->Beads()[5].State, BeadBase);
  EXPECT_EQ(p->Finishes().Finish(Blue), EBeadFinish::Transparent);
  ASSERT_TRUE(p->Undo(nullptr));  // 2
  EXPECT_EQ(p->Finishes().Finish(Blue), EBeadFinish::Opaque);
  EXPECT_EQ(p->Beads()[3].Color, Blue);
  ASSERT_TRUE(p->Undo(nullptr));  // 1
  EXPECT_EQ(p->Beads()[3].State, BeadBase);
  EXPECT_FALSE(p->Undo(nullptr));

  // Redo walks forward in the same order.
  ASSERT_TRUE(p->Redo(nullptr));  // 1
  EXPECT_EQ(p->Beads()[3].Color, Blue);
  EXPECT_EQ(p->Finishes().Finish(Blue), EBeadFinish::Opaque);
  EXPECT_EQ(p->RedoStepSize(), 0u) << "a finish change is next";
  ASSERT_TRUE(p->Redo(nullptr));  // 2
  EXPECT_EQ(p->Finishes().Finish(Blue), EBeadFinish::Transparent);
  EXPECT_EQ(p->Beads()[4].State, BeadBase);
  // Next comes step 3's two bead paints.
  EXPECT_EQ(p->RedoStepSize(), 2u);
  ASSERT_TRUE(p->Redo(nullptr));  // 3
  EXPECT_EQ(p->Beads()[5].Color, Green);
  EXPECT_EQ(p->Finishes().Finish(Blue), EBeadFinish::Transparent);
  ASSERT_TRUE(p->Redo(nullptr));  // 4
  ASSERT_TRUE(p->Redo(nullptr));  // 5
  EXPECT_EQ(p->Finishes().Finish(Blue), EBeadFinish::SilverLined);
  EXPECT_EQ(p->Finishes().Finish(Green), EBeadFinish::AB);
  EXPECT_FALSE(p->Redo(nullptr));
}

TEST(FinishUndo, AnEditAfterAnUndoForgetsTheUndoneFinishAndAPaintNeverJoinsIt) {
  auto p = MakeChart(BPsquare, 4, 3);
  ASSERT_TRUE(p->ChangeFinish(Blue, EBeadFinish::Matte));
  ASSERT_TRUE(p->Undo(nullptr));
  // A new edit after an undo drops the redo history, and the undone finish with it.
  p->PaintBeadAt(nullptr, nullptr, 1, BeadPainted, Green, true);
  EXPECT_FALSE(p->Redo(nullptr)) << "the undone finish is out of reach";
  EXPECT_EQ(p->Finishes().Finish(Blue), EBeadFinish::Opaque);

  // A paint continuing the latest group after a finish change is still its own step.
  ASSERT_TRUE(p->ChangeFinish(Green, EBeadFinish::Lustre));
  // Passing false would add to the latest group, but the finish change before it ends that group,
  // so this paint is undone alone.
  p->PaintBeadAt(nullptr, nullptr, 2, BeadPainted, Blue, false);
  ASSERT_TRUE(p->Undo(nullptr));
  EXPECT_EQ(p->Beads()[2].State, BeadBase);
  EXPECT_EQ(p->Finishes().Finish(Green), EBeadFinish::Lustre);
  ASSERT_TRUE(p->Undo(nullptr));
  EXPECT_EQ(p->Finishes().Finish(Green), EBeadFinish::Opaque);
}

TEST(FinishUndo, ClearingTheHistoryAfterASaveKeepsTheFinishes) {
  auto p = MakeChart(BPsquare, 4, 3);
  ASSERT_TRUE(p->ChangeFinish(Blue, EBeadFinish::Metallic));
  ASSERT_TRUE(p->ChangeFinish(Green, EBeadFinish::Transparent));
  ASSERT_TRUE(p->Undo(nullptr));
  // ClearUndo drops undo and redo alike; finishes stay as they were at that moment, Blue metallic
  // and Green back to opaque.
  p->ClearUndo();
  EXPECT_FALSE(p->Undo(nullptr));
  EXPECT_FALSE(p->Redo(nullptr));
  EXPECT_EQ(p->Finishes().Finish(Blue), EBeadFinish::Metallic);
  EXPECT_EQ(p->Finishes().Finish(Green), EBeadFinish::Opaque);
}

TEST(FinishUndo, RowAndColumnEditsKeepTheFinishStepsReachable) {
  auto p = MakeChart(BPsquare, 4, 3);
  ASSERT_TRUE(p->ChangeFinish(Blue, EBeadFinish::Metallic));
  // AddRow leaves no step of its own and keeps the history, so the next undo takes back the finish
  // change.
  p->AddRow(0);
  ASSERT_TRUE(p->Undo(nullptr));
  EXPECT_EQ(p->Finishes().Finish(Blue), EBeadFinish::Opaque);
}

}  // namespace
