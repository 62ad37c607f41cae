#pragma once
// The clean-chart figures of a chart (isolated beads, colours) that follow it
// as it is edited: a changed bead can change whether it and its neighbours
// stand alone, so a paint step looks at a few beads, never the whole chart.
// A change of many beads at once, beads replaced wholesale, or another stitch
// (which gives beads other neighbours) is counted afresh when the figures are
// next asked for.
#include "conversion/RegionCleanup.h"

#include <unordered_map>

class TIsolationTally final : public TBeadObserver {
public:
  TIsolationTally() = default;
  ~TIsolationTally() override { Watch(nullptr); }
  TIsolationTally(const TIsolationTally&) = delete;
  TIsolationTally& operator=(const TIsolationTally&) = delete;

  // Follows pattern's changes; nullptr stops following.
  void Watch(TBeadPattern* pattern);
  // The chart went away: let go of it without touching it.
  void Forget();
  const TBeadPattern* Watched() const { return FPattern; }

  // As ChartIsolation and ChartColorCount count them.
  TIsolation Isolation();
  int Colours();
  // How often the whole chart was counted, for tests.
  int Recounts() const { return FRecounts; }

  void BeadChanged(const TBeadChange& change) override;
  void BeadsReplaced() override { FStale = true; }

private:
  void Recount();
  // The chart's stitch or size is not the one counted.
  bool Outdated() const;
  void CountColour(BeadState state, TColor color, int delta);
  // Isolated beads among index and its neighbours, index taken as kind.
  std::size_t IsolatedAround(int index, std::int64_t kind) const;
  std::int64_t KindAt(int index) const;

  TBeadPattern* FPattern = nullptr;
  bool FStale = true;
  int FRecounts = 0;
  EPattern FStyle = BPsquare;
  int FColumns = 0, FRows = 0;
  // Changes followed bead by bead since the figures were last asked for: past
  // a share of the chart, counting afresh is cheaper.
  std::size_t FFollowed = 0;
  TIsolation FIsolation;
  std::unordered_map<TColor, std::size_t> FPainted;  // painted beads per colour
};
