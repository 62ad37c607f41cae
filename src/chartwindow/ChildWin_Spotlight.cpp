#include "chartwindow/ChildWin_Spotlight.h"

#include "chartwindow/ChildWin.h"

#include <QPainter>

#include <algorithm>

namespace {
// Pale grey, mostly opaque: the other beads keep a hint of their colour.
const QColor Veil(232, 234, 240, 215);
}  // namespace

void PaintSpotlight(QPainter& painter, const QRect& area, const TBeadPattern& pattern, const TSpotlight& spotlight) {
  if (!spotlight.Color) return;
  const TColor shown = *spotlight.Color;
  const TColor base = pattern.BaseBeadColor();
  // Only the rows and columns around the area: the beads nearest to its
  // corners, and two more each way for the staggered styles.
  const int width = pattern.BeadPatternWidth(), height = pattern.BeadPatternHeight();
  const int first = pattern.NearestBead(area.left(), area.top());
  const int last = pattern.NearestBead(area.right(), area.bottom());
  if (first < 0 || last < 0 || std::size_t(width) * std::size_t(height) != pattern.Beads().size()) return;
  const int firstRow = std::max(0, first / width - 2), lastRow = std::min(height - 1, last / width + 2);
  const int firstColumn = std::max(0, first % width - 2), lastColumn = std::min(width - 1, last % width + 2);
  const TStitchGeometry stitch = pattern.Geometry();
  for (int r = firstRow; r <= lastRow; ++r)
    for (int c = firstColumn; c <= lastColumn; ++c) {
      if (!stitch.IsBead(r, c)) continue;  // between right-angle weave's units
      const PlacedBead b = pattern.Bead(std::size_t(r) * std::size_t(width) + std::size_t(c));
      if (b.State == BeadRemoved) continue;
      if (b.Right <= area.left() || b.Left > area.right() || b.Bottom <= area.top() || b.Top > area.bottom()) continue;
      if ((b.State == BeadBase ? base : b.Color) == shown) continue;
      painter.fillRect(QRect(b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top), Veil);
    }
}

void ShowOnlyColor(TMDIChild& chart, std::optional<TColor> color) {
  if (chart.Spotlight.Color == color) return;
  chart.Spotlight.Color = color;
  if (chart.View()) chart.View()->update();
}
