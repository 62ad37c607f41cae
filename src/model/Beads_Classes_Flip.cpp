// Mirroring a whole chart. The grid keeps its stagger, so a mirror is exact
// only when every bead lands on a line shifted the same way as its own:
// otherwise beads that touched would no longer touch, and the chart is left
// alone with a message that says which charts can be flipped.
#include "model/Beads_Classes.h"
#include "platform/Guard.h"

#include <algorithm>
#include <utility>

namespace {
// Whether mirroring the chart's grid (column c to width - 1 - c, or row r to
// height - 1 - r) is a true reflection of its beads: the reflection across
// the middle of the beads' centres takes every bead's centre onto the centre
// of the bead it trades places with. The lines the mirror keeps in place
// repeat with the stagger's period, so one period of them is looked at.
bool ReflectsOntoBeads(const TStitchGeometry& stitch, bool horizontal) {
  const int width = stitch.Width(), height = stitch.Height();
  const int rows = horizontal ? std::min(height, stitch.RowPeriod()) : height;
  const int columns = horizontal ? width : std::min(width, stitch.ColumnPeriod());
  double low = 1e18, high = -1e18;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const TStitchPoint p = stitch.Centre(r, c);
      low = std::min(low, horizontal ? p.X : p.Y);
      high = std::max(high, horizontal ? p.X : p.Y);
    }
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      TStitchPoint p = stitch.Centre(r, c);
      (horizontal ? p.X : p.Y) = low + high - (horizontal ? p.X : p.Y);
      const int to = horizontal ? r * width + width - 1 - c : (height - 1 - r) * width + c;
      if (stitch.BeadAtCentre(p) != to) return false;
    }
  return true;
}
}  // namespace

QString TBeadPattern::FlipRefusal(bool horizontal) const {
  // Right-angle weave mirrors unit for unit (its rows of beads lying across
  // and standing each about the middle of the units); upside down only with
  // whole rows of units, its top and bottom edges trading places.
  if (IsRaw(FBeadPattern))
    return horizontal || FBeadPatternHeight % 2 == 1
               ? QString()
               : QStringLiteral("Only a right-angle weave chart of whole units can be flipped vertically.");
  // The grid is mirrored as it lies on the chart, flat even round a tube.
  if (ReflectsOntoBeads(TStitchGeometry(FBeadPattern, FBeadPatternWidth, FBeadPatternHeight), horizontal))
    return QString();
  switch (FBeadPattern) {
    case BPbrick:
    case BPcheyenne:
      return horizontal ? QStringLiteral("A brick chart of more than one row cannot be flipped "
                                         "horizontally without breaking its stagger.")
                        : QStringLiteral("Only a brick chart with an odd number of rows can be flipped "
                                         "vertically without breaking its stagger.");
    case BPpeyote:
      return horizontal ? QStringLiteral("Only a peyote chart with an odd number of columns can be "
                                         "flipped horizontally without breaking its stagger.")
                        : QStringLiteral("A peyote chart of more than one column cannot be flipped "
                                         "vertically without breaking its stagger.");
    case BP2DropPeyote:
      return horizontal ? QStringLiteral("Only a two-drop peyote chart with 6, 10, 14 ... columns (two more "
                                         "than a multiple of four) can be flipped horizontally without "
                                         "breaking its stagger.")
                        : QStringLiteral("A two-drop peyote chart of more than two columns cannot be "
                                         "flipped vertically without breaking its stagger.");
    case BPcrochet:
      return QStringLiteral("A bead crochet rope cannot be flipped: its beads lie on one helix, "
                            "and a mirrored rope would be crocheted the other way round.");
    default:
      return QStringLiteral("This chart cannot be flipped without breaking its stagger.");
  }
}

bool TBeadPattern::Flip(TCanvas* canvas, bool horizontal) {
  if (!FlipRefusal(horizontal).isEmpty()) return false;
  return Guarded("Flip Failure ", [&] {
    OpenGroup();
    const int width = FBeadPatternWidth, height = FBeadPatternHeight;
    if (FBeads.size() != std::size_t(width) * std::size_t(height)) return;
    // Only the beads that change are recorded, so undo takes back just those.
    auto swapBeads = [&](int a, int b) {
      StoredBead& x = FBeads[std::size_t(a)];
      StoredBead& y = FBeads[std::size_t(b)];
      if (x.Color == y.Color && x.State == y.State) return;
      const StoredBead was = x;
      Record(a, x);
      x.Color = y.Color;
      x.State = y.State;
      Changed(x);
      Record(b, y);
      y.Color = was.Color;
      y.State = was.State;
      Changed(y);
      // Bead by bead: a bead that became a hole must be drawn as one.
      if (canvas) {
        DrawBead(canvas, x);
        DrawBead(canvas, y);
      }
    };
    if (horizontal && IsRaw(FBeadPattern)) {
      // Beads lying across over units 0 .. U - 1; standing ones over the
      // sides 0 .. U, round a tube 0 .. U - 1 with the seam's side in place.
      const int units = width - 1;
      const bool round = Geometry().Round();
      for (int r = 0; r < height; ++r) {
        const int row = r * width;
        if (r % 2 == 0) {
          for (int c = 0; c < units / 2; ++c) swapBeads(row + c, row + units - 1 - c);
        } else if (!round) {
          for (int c = 0; c < width / 2; ++c) swapBeads(row + c, row + width - 1 - c);
        } else {
          for (int c = 1; c < units - c; ++c) swapBeads(row + c, row + units - c);
        }
      }
    } else if (horizontal) {
      for (int r = 0; r < height; ++r) {
        const int row = r * width;
        for (int c = 0; c < width / 2; ++c) swapBeads(row + c, row + width - 1 - c);
      }
    } else {
      for (int r = 0; r < height / 2; ++r) {
        const int top = r * width, bottom = (height - 1 - r) * width;
        for (int c = 0; c < width; ++c) swapBeads(top + c, bottom + c);
      }
    }
  });
}
