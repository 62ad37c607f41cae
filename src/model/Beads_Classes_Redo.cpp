// Making undone changes again. Undo keeps each bead it takes back, with what
// the bead was after the change, on the redo list; redo walks that list back
// and restores the undo entries in their first order, so a redone group
// undoes exactly as it did before.
#include "model/Beads_Classes.h"
#include "platform/Guard.h"

std::size_t TBeadPattern::UndoStepSize() const {
  std::size_t n = 0;
  if (FUndoList.empty() || NextUndoGroup() != FUndoList.back().Group) return n;
  for (auto it = FUndoList.rbegin(); it != FUndoList.rend() && it->Group == FUndoList.back().Group;
       ++it)
    ++n;
  return n;
}

std::size_t TBeadPattern::RedoStepSize() const {
  std::size_t n = 0;
  if (FRedoList.empty() || NextRedoGroup() != FRedoList.back().Undone.Group) return n;
  for (auto it = FRedoList.rbegin();
       it != FRedoList.rend() && it->Undone.Group == FRedoList.back().Undone.Group; ++it)
    ++n;
  return n;
}

bool TBeadPattern::Redo(TCanvas* canvas) {
  bool redone = false;
  Guarded("Redo Failure", [&] {
    const std::optional<std::int32_t> next = NextRedoGroup();
    if (!next) return;
    const std::int32_t group = *next;
    RedoFinishes(group);
    FUndoList.reserve(FUndoList.size() + RedoStepSize());
    while (!FRedoList.empty() && FRedoList.back().Undone.Group == group) {
      const RedoEntry entry = FRedoList.back();
      StoredBead& bead = BeadAt(entry.Undone.Index);
      // Not through Record: that would forget the rest of the redo list.
      FUndoList.push_back(entry.Undone);
      const TBeadChange change{entry.Undone.Index, bead.State, bead.Color, entry.NewState,
                               entry.NewColor};
      bead.Color = entry.NewColor;
      bead.State = entry.NewState;
      for (TBeadObserver* o : FObservers) o->BeadChanged(change);
      FRedoList.pop_back();
      DrawBead(canvas, bead);
    }
    redone = true;
  });
  return redone;
}
