// Filling the area around one bead: every bead reached from it through beads
// of its state and colour, where beads are reached across the sides they
// share in the chart's stitch (never across a corner alone).
#include "model/Beads_Classes.h"
#include "platform/Guard.h"

#include <vector>

int TBeadPattern::FillConnected(TCanvas* canvas, int index, TColor color) {
  int changed = 0;
  Guarded("Fill Connected Failure ", [&] {
    if (index < 0 || std::size_t(index) >= FBeads.size()) return;
    const StoredBead start = FBeads[std::size_t(index)];
    if (start.State == BeadRemoved || !Geometry().IsBead(start.Row, start.Column)) return;
    OpenGroup();
    // Base beads all look alike whatever their colour field holds.
    auto matches = [&](const StoredBead& b) {
      return b.State == start.State && (b.State != BeadPainted || b.Color == start.Color);
    };
    const int width = FBeadPatternWidth;
    const TStitchGeometry stitch = Geometry();
    std::vector<bool> seen(FBeads.size(), false);
    std::vector<int> pending;
    pending.push_back(index);
    seen[std::size_t(index)] = true;
    while (!pending.empty()) {
      const int i = pending.back();
      pending.pop_back();
      StoredBead& bead = FBeads[std::size_t(i)];
      int around[6];
      const int n = stitch.Neighbours(i / width, i % width, around);
      for (int k = 0; k < n; ++k) {
        const std::size_t j = std::size_t(around[k]);
        if (seen[j] || !matches(FBeads[j])) continue;
        seen[j] = true;
        pending.push_back(int(j));
      }
      Record(i, bead);
      bead.State = BeadPainted;
      bead.Color = color;
      Changed(bead);
      DrawBead(canvas, bead);
      ++changed;
    }
  });
  return changed;
}
