/*
 * Keeps a chart's isolation figures and painted-colour counts current as single beads change,
 * observing a TBeadPattern. Recount builds both from scratch. BeadChanged adjusts them from the
 * changed bead and its neighbours, or marks them stale when the stitch or size changed, the index
 * is out of range, or too many changes have come since the last read. Isolation and Colours
 * recount when stale and reset the count of followed changes.
 */
#include "conversion/IsolationTally.h"

namespace {
// Removed and base beads get fixed labels whatever their colour, so any two base beads match;
// painted beads are told apart by colour value.
std::int64_t KindOf(BeadState state, TColor color) {
  if (state == BeadRemoved) return RemovedLabel;
  if (state == BeadBase) return FixedLabel;
  return std::int64_t(color);
}
}  // namespace

void TIsolationTally::Watch(TBeadPattern* pattern) {
  // The tally unsubscribes from the old chart first, so that chart no longer calls back into it.
  if (FPattern) FPattern->RemoveObserver(this);
  FPattern = pattern;
  if (FPattern) FPattern->AddObserver(this);
  FStale = true;
}

void TIsolationTally::Forget() {
  // Drops the pointer without RemoveObserver, for a chart that no longer exists.
  FPattern = nullptr;
  FPainted.clear();
  FIsolation = {};
  FStale = true;
}

void TIsolationTally::Recount() {
  FStale = false;
  FFollowed = 0;
  FPainted.clear();
  FIsolation = {};
  if (!FPattern) return;
  // Counted only when there is a chart to count.
  ++FRecounts;
  FStyle = FPattern->BeadPattern();
  FColumns = FPattern->BeadPatternWidth();
  FRows = FPattern->BeadPatternHeight();
  FIsolation = ChartIsolation(*FPattern);
  const TStitchGeometry stitch = FPattern->Geometry();
  // Painted colours are counted only at positions where the stitch holds a bead.
  for (const StoredBead& b : FPattern->Beads())
    if (stitch.IsBead(b.Row, b.Column)) CountColour(b.State, b.Color, 1);
}

bool TIsolationTally::Outdated() const {
  return FPattern && (FPattern->BeadPattern() != FStyle || FPattern->BeadPatternWidth() != FColumns ||
                      FPattern->BeadPatternHeight() != FRows);
}

TIsolation TIsolationTally::Isolation() {
  if (FStale || Outdated()) Recount();
  FFollowed = 0;
  return FIsolation;
}

int TIsolationTally::Colours() {
  if (FStale || Outdated()) Recount();
  FFollowed = 0;
  return int(FPainted.size());
}

void TIsolationTally::CountColour(BeadState state, TColor color, int delta) {
  // Only painted beads count toward colours.
  if (state != BeadPainted) return;
  if (delta > 0) {
    ++FPainted[color];
  } else {
    const auto it = FPainted.find(color);
    // A colour whose count reaches zero is erased, so the map's size is the number of colours in
    // use.
    if (it != FPainted.end() && --it->second == 0) FPainted.erase(it);
  }
}

std::int64_t TIsolationTally::KindAt(int index) const {
  const StoredBead& b = FPattern->Beads()[std::size_t(index)];
  return KindOf(b.State, b.Color);
}

std::size_t TIsolationTally::IsolatedAround(int index, std::int64_t kind) const {
  const TStitchGeometry stitch = FPattern->Geometry();
  const int columns = stitch.Width();
  // Bead j's kind, with index's taken as kind.
  auto kindOf = [&](int j) { return j == index ? kind : KindAt(j); };
  auto alone = [&](int j) {
    const std::int64_t own = kindOf(j);
    // Removed beads are never counted as alone.
    if (own == RemovedLabel) return false;
    int around[6];
    const int k = stitch.Neighbours(j / columns, j % columns, around);
    for (int t = 0; t < k; ++t)
      if (kindOf(around[t]) == own) return false;
    return true;
  };
  int around[6];
  const int k = stitch.Neighbours(index / columns, index % columns, around);
  // Counts index itself and each neighbour that has no neighbour of its own kind.
  std::size_t count = alone(index) ? 1 : 0;
  for (int t = 0; t < k; ++t) count += alone(around[t]) ? 1 : 0;
  return count;
}

void TIsolationTally::BeadChanged(const TBeadChange& change) {
  if (FStale || !FPattern) return;
  if (Outdated()) {
    FStale = true;
    return;
  }
  const std::size_t count = FPattern->Beads().size();
  if (change.Index < 0 || std::size_t(change.Index) >= count || FPattern->BeadPatternWidth() <= 0) {
    FStale = true;
    return;
  }
  // A fill or an undo of thousands of beads: one count afresh costs less. A
  // bead followed looks at its own and its neighbours' neighbours, as much as
  // a count afresh spends on some thirty beads.
  if (++FFollowed > count / 32 + 64) {
    FStale = true;
    return;
  }
  const std::int64_t before = KindOf(change.OldState, change.OldColor);
  const std::int64_t after = KindOf(change.NewState, change.NewColor);
  // Colour counts are adjusted before the kind check; when the kind is unchanged these adjustments
  // cancel or do nothing.
  CountColour(change.OldState, change.OldColor, -1);
  CountColour(change.NewState, change.NewColor, 1);
  if (before == after) return;
  // Only the bead and its neighbours can change whether they stand alone
  // (a neighbour's neighbours are the bead's own, the stitch being even-handed).
  FIsolation.Isolated -= IsolatedAround(change.Index, before);
  FIsolation.Isolated += IsolatedAround(change.Index, after);
  // Beads rises when a removed bead comes back and falls when one is removed.
  if (before == RemovedLabel) ++FIsolation.Beads;
  if (after == RemovedLabel) --FIsolation.Beads;
}
