#pragma once
// Bead counts per colour that follow a chart as it is edited: every changed
// bead moves one count from its old colour to its new one, so a paint step
// costs two counts, never a recount of the chart.
#include "export/ChartLegend.h"

#include <cstdint>
#include <functional>
#include <vector>

class TBeadTally final : public TBeadObserver {
public:
  TBeadTally() = default;
  ~TBeadTally() override { Watch(nullptr); }
  TBeadTally(const TBeadTally&) = delete;
  TBeadTally& operator=(const TBeadTally&) = delete;

  // Counts pattern's beads and follows its changes; nullptr stops following.
  void Watch(TBeadPattern* pattern);
  // The chart went away: let go of it without touching it.
  void Forget() {
    FPattern = nullptr;
    FCounts.clear();
    FChanged.clear();
    FDirty = true;
    FTaken = {};
  }
  TBeadPattern* Watched() const { return FPattern; }

  const TColorCounts& Counts() const { return FCounts; }
  // The legend of the current counts with the chart's palette's names and
  // identifiers, made again only after a change.
  const TLegend& Legend();

  // The colours whose counts changed since the last call, for a reader that
  // keeps its own copy of the counts; All says to take every count afresh
  // (a new chart, a palette change, or more colours than are worth listing).
  struct TChanges {
    bool All = true;
    std::vector<TColor> Colors;
  };
  TChanges TakeChanges();
  // The beads of this colour, 0 when the chart shows none.
  std::int64_t CountOf(TColor color) const {
    const auto it = FCounts.find(color);
    return it == FCounts.end() ? 0 : it->second;
  }

  // Called after every change the tally heard of.
  std::function<void()> Changed;

  // The chart's palette changed names or identifiers: the legend is made
  // afresh from the counts, which stay as they are.
  void PaletteChanged();
  // How often the chart's beads were counted; edits and palette changes never
  // add to it.
  int Recounts() const { return FRecounts; }

  void BeadChanged(const TBeadChange& change) override;
  void BeadsReplaced() override;

private:
  void Recount();
  void Move(BeadState state, TColor color, int delta);
  // Brings the legend up to date with the counts of the colours that changed
  // since it was made; false when it has to be made afresh instead.
  bool UpdateLegend();

  TBeadPattern* FPattern = nullptr;
  TColorCounts FCounts;
  TLegend FLegend;
  bool FDirty = true;            // the legend must be made afresh
  int FRecounts = 0;
  std::vector<TColor> FChanged;  // colours whose counts changed since the legend was made
  TChanges FTaken;               // what TakeChanges hands out next
  void Touch(TColor color);
};
