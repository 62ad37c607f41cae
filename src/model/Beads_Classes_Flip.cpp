// Mirroring a whole chart. The grid keeps its stagger, so a mirror is exact
// only when every bead lands on a line shifted the same way as its own:
// otherwise beads that touched would no longer touch, and the chart is left
// alone with a message that says which charts can be flipped.
#include "model/Beads_Classes.h"
#include "platform/Guard.h"

#include <utility>

QString TBeadPattern::FlipRefusal(bool horizontal) const {
  const int width = FBeadPatternWidth, height = FBeadPatternHeight;
  switch (FBeadPattern) {
    case BPbrick:
    case BPcheyenne:
      // Rows are shifted: a row keeps its shift under a vertical flip only
      // when the middle row maps onto itself; a horizontal flip turns every
      // row's shift the other way.
      if (!horizontal && height % 2 == 0)
        return QStringLiteral("Only a brick chart with an odd number of rows can be flipped "
                              "vertically without breaking its stagger.");
      if (horizontal && height > 1)
        return QStringLiteral("A brick chart of more than one row cannot be flipped "
                              "horizontally without breaking its stagger.");
      return QString();
    case BPpeyote:
      if (horizontal && width % 2 == 0)
        return QStringLiteral("Only a peyote chart with an odd number of columns can be "
                              "flipped horizontally without breaking its stagger.");
      if (!horizontal && width > 1)
        return QStringLiteral("A peyote chart of more than one column cannot be flipped "
                              "vertically without breaking its stagger.");
      return QString();
    case BP2DropPeyote:
      // Columns are shifted in pairs: the pairs map onto pairs shifted alike
      // only when the column count is two more than a multiple of four.
      if (horizontal && width % 4 != 2 && width > 2)
        return QStringLiteral("Only a two-drop peyote chart with 6, 10, 14 ... columns (two more "
                              "than a multiple of four) can be flipped horizontally without "
                              "breaking its stagger.");
      if (!horizontal && width > 2)
        return QStringLiteral("A two-drop peyote chart of more than two columns cannot be "
                              "flipped vertically without breaking its stagger.");
      return QString();
    default:
      return QString();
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
    if (horizontal) {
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
