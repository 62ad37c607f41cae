// A colour's finish changed by the user, kept in the undo history beside the
// bead edits. Both kinds share the group numbers, so the latest group of
// either kind is the one undo takes back, and redo makes the earliest undone
// group again.
#include "model/Beads_Classes.h"

#include <algorithm>

bool TBeadPattern::ChangeFinish(TColor color, EBeadFinish finish) {
  if (FFinishes.Finish(color & 0xFFFFFFu) == finish) return false;
  // A group of its own: an edit joining the latest group must not join this one.
  OpenGroup();
  JoinFinish(color, finish);
  OpenGroup();
  return true;
}

bool TBeadPattern::JoinFinish(TColor color, EBeadFinish finish) {
  color &= 0xFFFFFFu;
  const EBeadFinish old = FFinishes.Finish(color);
  if (old == finish) return false;
  ForgetRedo();
  FFinishUndo.push_back({FUndoGroupId, color, old, finish});
  SetFinish(color, finish);
  return true;
}

std::optional<std::int32_t> TBeadPattern::NextUndoGroup() const {
  std::optional<std::int32_t> group;
  if (!FUndoList.empty()) group = FUndoList.back().Group;
  if (!FFinishUndo.empty()) group = std::max(group.value_or(FFinishUndo.back().Group), FFinishUndo.back().Group);
  return group;
}

std::optional<std::int32_t> TBeadPattern::NextRedoGroup() const {
  std::optional<std::int32_t> group;
  if (!FRedoList.empty()) group = FRedoList.back().Undone.Group;
  if (!FFinishRedo.empty()) group = std::min(group.value_or(FFinishRedo.back().Group), FFinishRedo.back().Group);
  return group;
}

void TBeadPattern::UndoFinishes(std::int32_t group) {
  while (!FFinishUndo.empty() && FFinishUndo.back().Group == group) {
    const TFinishChange change = FFinishUndo.back();
    FFinishUndo.pop_back();
    FFinishRedo.push_back(change);
    SetFinish(change.Color, change.Old);
  }
}

void TBeadPattern::RedoFinishes(std::int32_t group) {
  while (!FFinishRedo.empty() && FFinishRedo.back().Group == group) {
    const TFinishChange change = FFinishRedo.back();
    FFinishRedo.pop_back();
    FFinishUndo.push_back(change);
    SetFinish(change.Color, change.New);
  }
}
