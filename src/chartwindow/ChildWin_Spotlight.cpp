#include "chartwindow/ChildWin_Spotlight.h"

#include "chartwindow/ChildWin.h"

#include <QPainter>

namespace {
// Pale grey, mostly opaque: the other beads keep a hint of their colour.
const QColor Veil(232, 234, 240, 215);
}  // namespace

void PaintSpotlight(QPainter& painter, const QRect& area, const TBeadPattern& pattern, const TSpotlight& spotlight) {
  if (!spotlight.Color) return;
  const TColor shown = *spotlight.Color;
  const TColor base = pattern.BaseBeadColor();
  for (const StoredBead& b : pattern.Beads()) {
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
