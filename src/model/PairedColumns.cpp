#include "model/PairedColumns.h"

QString PairUpColumns(TBeadPattern& pattern) {
  const int width = pattern.BeadPatternWidth(), height = pattern.BeadPatternHeight();
  if (!IsHerringbone(pattern.BeadPattern()) || width % 2 == 0 || height <= 0) return QString();
  // The grid grows only in front of a bead: a column goes in before the last
  // one, and the last column's beads move over onto the new column's places.
  pattern.AddColumn(width - 1);
  if (pattern.BeadPatternWidth() != width + 1) return QString();  // refused: too large
  const int w = width + 1;
  const TColor base = pattern.BaseBeadColor();
  bool group = true;
  for (int r = 0; r < height; ++r) {
    BeadRecord last;
    pattern.GetBeadInfo(r * w + w - 1, last);
    pattern.PaintBeadAt(nullptr, nullptr, r * w + w - 2, last.State, last.Color, group);
    pattern.PaintBeadAt(nullptr, nullptr, r * w + w - 1, BeadBase, base, false);
    group = false;
  }
  return QStringLiteral("Herringbone is worked in pairs of columns: a column of base beads was added at the "
                        "right, making the chart %1 beads wide.").arg(w);
}
