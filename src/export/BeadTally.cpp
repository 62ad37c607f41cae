#include "export/BeadTally.h"

void TBeadTally::Watch(TBeadPattern* pattern) {
  if (FPattern == pattern) {
    if (pattern) Recount();
    return;
  }
  if (FPattern) FPattern->RemoveObserver(this);
  FPattern = pattern;
  if (FPattern) FPattern->AddObserver(this);
  Recount();
}

void TBeadTally::Recount() {
  FCounts = FPattern ? CountColors(*FPattern) : TColorCounts();
  FDirty = true;
}

void TBeadTally::Move(BeadState state, TColor color, int delta) {
  if (state == BeadRemoved || !FPattern) return;
  const TColor shown = state == BeadBase ? FPattern->BaseBeadColor() : color;
  auto it = FCounts.try_emplace(shown, 0).first;
  it->second += delta;
  if (it->second <= 0) FCounts.erase(it);
}

void TBeadTally::BeadChanged(const TBeadChange& change) {
  Move(change.OldState, change.OldColor, -1);
  Move(change.NewState, change.NewColor, +1);
  FDirty = true;
  if (Changed) Changed();
}

void TBeadTally::BeadsReplaced() {
  Recount();
  if (Changed) Changed();
}

const TLegend& TBeadTally::Legend() {
  if (FDirty) {
    static const TColorList none;
    FLegend = MakeLegend(FCounts, FPattern ? FPattern->ColorList() : none);
    FDirty = false;
  }
  return FLegend;
}
