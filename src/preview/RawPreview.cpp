#include "preview/RawPreview.h"

#include "preview/BeadPreview.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

TBeadCellShape TurnedCell(const TBeadCellShape& standing) {
  TBeadCellShape s = standing;
  s.Width = standing.Height;
  s.Height = standing.Width;
  s.Body = QRectF(standing.Body.y(), standing.Body.x(), standing.Body.height(), standing.Body.width());
  s.HoleAcross = !standing.HoleAcross;
  return s;
}

void DrawRawThread(QImage& picture, const TPreviewLayout& layout, const TStitchGeometry& stitch, TColor thread) {
  // Whole units only: a chart cut short has no ring to close below its last
  // row of standing beads.
  const int unitsUp = (stitch.Height() - 1) / 2, unitsAcross = stitch.UnitsAcross();
  if (unitsUp <= 0 || unitsAcross <= 0 || picture.isNull()) return;
  const TBeadCellShape& standing = layout.Shape;
  const TBeadCellShape across = TurnedCell(standing);
  // The ring runs along the holes' middles and turns in the corner between
  // two beads, within the quarter of the corner that is this unit's.
  const double radius = standing.Width / 2.0;
  const double thickness = std::max(1.0, standing.Body.width() * 0.16);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(int(RedOf(thread)), int(GreenOf(thread)), int(BlueOf(thread))), thickness));
  for (int j = 0; j < unitsUp; ++j)
    for (int i = 0; i < unitsAcross; ++i) {
      // The right side a unit on (past the last column round a tube: the
      // first column's side, a circumference to the left).
      const double left = layout.CellOrigin(2 * j + 1, i).x() + standing.Body.center().x();
      const double right = left + standing.Width + standing.Height;
      const double top = layout.CellOrigin(2 * j, i).y() + across.Body.center().y();
      const double bottom = layout.CellOrigin(2 * j + 2, i).y() + across.Body.center().y();
      QPainterPath ring;
      ring.addRoundedRect(QRectF(QPointF(left, top), QPointF(right, bottom)), radius, radius);
      p.drawPath(ring);
      if (layout.Wrapped && right + radius > picture.width()) p.drawPath(ring.translated(-picture.width(), 0));
    }
}
