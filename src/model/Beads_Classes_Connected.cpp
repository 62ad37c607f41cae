// Filling the area around one bead: every bead reached from it through beads
// of its state and colour, where beads are reached across the sides they
// share in the chart's stitch (never across a corner alone).
#include "model/Beads_Classes.h"
#include "platform/Guard.h"

#include <vector>

namespace {
// Which beads sit half a bead further right (rows) or down (columns); the
// same rule as the placement of the beads.
bool RowShifted(EPattern style, int row) { return IsBrickLayout(style) && row % 2 == 0; }
bool ColumnShifted(EPattern style, int column) {
  if (style == BPpeyote) return column % 2 == 0;
  if (style == BP2DropPeyote) return column % 4 < 2;
  return false;
}
bool ColumnStaggered(EPattern style) { return style == BPpeyote || style == BP2DropPeyote; }
}  // namespace

int TBeadPattern::StitchNeighbours(EPattern style, int width, int height, int row, int column,
                                   int (&out)[6]) {
  int n = 0;
  auto add = [&](int r, int c) {
    if (r >= 0 && r < height && c >= 0 && c < width) out[n++] = r * width + c;
  };
  // Beads of the next line over: the one opposite, and the one beyond it on
  // the side the line is shifted to when the two lines are shifted differently.
  // A bead half a bead further on touches the bead opposite and the next one.
  auto across = [](bool here, bool there) { return here == there ? 0 : here ? 1 : -1; };
  if (IsBrickLayout(style)) {
    add(row, column - 1);
    add(row, column + 1);
    for (int dr : {-1, 1}) {
      const int r = row + dr;
      add(r, column);
      if (const int extra = across(RowShifted(style, row), RowShifted(style, r)))
        add(r, column + extra);
    }
  } else if (ColumnStaggered(style)) {
    add(row - 1, column);
    add(row + 1, column);
    for (int dc : {-1, 1}) {
      const int c = column + dc;
      add(row, c);
      if (const int extra = across(ColumnShifted(style, column), ColumnShifted(style, c)))
        add(row + extra, c);
    }
  } else {
    add(row - 1, column);
    add(row, column - 1);
    add(row, column + 1);
    add(row + 1, column);
  }
  return n;
}

int TBeadPattern::FillConnected(TCanvas* canvas, int index, TColor color) {
  int changed = 0;
  Guarded("Fill Connected Failure ", [&] {
    if (index < 0 || std::size_t(index) >= FBeads.size()) return;
    const StoredBead start = FBeads[std::size_t(index)];
    if (start.State == BeadRemoved) return;
    OpenGroup();
    // Base beads all look alike whatever their colour field holds.
    auto matches = [&](const StoredBead& b) {
      return b.State == start.State && (b.State != BeadPainted || b.Color == start.Color);
    };
    const int width = FBeadPatternWidth, height = FBeadPatternHeight;
    std::vector<bool> seen(FBeads.size(), false);
    std::vector<int> pending;
    pending.push_back(index);
    seen[std::size_t(index)] = true;
    while (!pending.empty()) {
      const int i = pending.back();
      pending.pop_back();
      StoredBead& bead = FBeads[std::size_t(i)];
      int around[6];
      const int n = StitchNeighbours(FBeadPattern, width, height, i / width, i % width, around);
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
