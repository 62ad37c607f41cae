/*
 * Keeps per-colour bead counts of a watched chart in step with its edits. The chart calls
 * BeadChanged or BeadsReplaced as an observer, and Move shifts one count per bead state. The
 * legend is made lazily: Legend either patches the entries of the colours listed in FChanged
 * through UpdateLegend, or rebuilds everything when FDirty is set. TakeChanges separately hands
 * readers the colours touched since their last call.
 */
#include "export/BeadTally.h"

// Watching the same chart again only recounts, so the observer is never registered twice.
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
  if (FPattern) ++FRecounts;
  FCounts = FPattern ? CountColors(*FPattern) : TColorCounts();
  FDirty = true;
  FChanged.clear();
  // The default TChanges has All true, so readers take every count afresh after a recount.
  FTaken = {};
}

void TBeadTally::Touch(TColor color) {
  if (FTaken.All) return;
  // Past this many the reader is as quick taking every count afresh.
  if (FTaken.Colors.size() >= 4096) {
    FTaken = {};
    return;
  }
  FTaken.Colors.push_back(color);
}

TBeadTally::TChanges TBeadTally::TakeChanges() {
  TChanges taken = std::move(FTaken);
  // After a take, All is false, so the next take lists only colours touched since.
  FTaken = TChanges{false, {}};
  return taken;
}

void TBeadTally::Move(BeadState state, TColor color, int delta) {
  if (state == BeadRemoved || !FPattern) return;
  // Base beads count under the chart's base colour, not their own. A count falling to zero erases
  // the colour: 1 plus -1 gives 0, and CountOf returns 0.
  const TColor shown = state == BeadBase ? FPattern->BaseBeadColor() : color;
  auto it = FCounts.try_emplace(shown, 0).first;
  it->second += delta;
  if (it->second <= 0) FCounts.erase(it);
  Touch(shown);
  if (!FDirty) {
    if (FChanged.size() < 64) FChanged.push_back(shown);
    else FDirty = true;  // a big edit: making the legend afresh is as quick
  }
}

void TBeadTally::BeadChanged(const TBeadChange& change) {
  Move(change.OldState, change.OldColor, -1);
  Move(change.NewState, change.NewColor, +1);
  if (Changed) Changed();
}

void TBeadTally::BeadsReplaced() {
  Recount();
  if (Changed) Changed();
}

void TBeadTally::PaletteChanged() {
  if (!FPattern) return;
  FDirty = true;
  FChanged.clear();
  FTaken = {};
  if (Changed) Changed();
}

bool TBeadTally::UpdateLegend() {
  auto& entries = FLegend.Entries;
  bool moved = false;
  for (const TColor color : FChanged) {
    int at = FLegend.IndexOf(color);
    const auto count = FCounts.find(color);
    // A colour new to the chart, or gone from it: the keys of all may change.
    if (at < 0 || count == FCounts.end()) return false;
    FLegend.Beads += count->second - entries[std::size_t(at)].Count;
    entries[std::size_t(at)].Count = count->second;
    auto swapWith = [&](int other) {
      std::swap(entries[std::size_t(at)], entries[std::size_t(other)]);
      FLegend.Index[entries[std::size_t(at)].Color] = at;
      FLegend.Index[entries[std::size_t(other)].Color] = other;
      at = other;
      moved = true;
    };
    while (at > 0 && LegendBefore(entries[std::size_t(at)], entries[std::size_t(at - 1)])) swapWith(at - 1);
    while (at + 1 < int(entries.size()) && LegendBefore(entries[std::size_t(at + 1)], entries[std::size_t(at)]))
      swapWith(at + 1);
  }
  // Keys are reassigned only when some entry changed place.
  if (moved) AssignKeys(FLegend, PrintIdsOf(FPattern->ColorList()));
  return true;
}

const TLegend& TBeadTally::Legend() {
  if (!FDirty && !FChanged.empty() && FPattern && !UpdateLegend()) FDirty = true;
  FChanged.clear();
  if (FDirty) {
    static const TColorList none;
    FLegend = MakeLegend(FCounts, FPattern ? FPattern->ColorList() : none,
                         FPattern ? &FPattern->Names() : nullptr);
    FDirty = false;
  }
  return FLegend;
}
