#include "preview/HerringbonePreview.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

QImage DrawLeaningBeadCell(const TBeadCellShape& shape, const TBeadLook& look, double degrees) {
  // The bead alone, its cell cut at the body's right and bottom edges so the
  // thread of the gaps there is not turned with it.
  TBeadCellShape bead = shape;
  bead.Width = std::max(1, int(std::ceil(shape.Body.right())));
  bead.Height = std::max(1, int(std::ceil(shape.Body.bottom())));
  const QImage upright = DrawBeadCell(bead, look);
  QImage cell = DrawEmptyCell(shape, look.Background);
  const double turn = std::abs(degrees) * 3.14159265358979323846 / 180;
  const double c = std::cos(turn), s = std::sin(turn);
  const double w = bead.Width, h = bead.Height;
  const double fit = std::min({1.0, shape.Width / (w * c + h * s), shape.Height / (w * s + h * c)});
  QPainter p(&cell);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::Antialiasing);
  // About the body's centre, so the bead stays where the layout says it is.
  const QPointF centre = shape.Body.center();
  p.translate(centre);
  p.rotate(degrees);  // clockwise on the picture: the top goes right
  p.scale(fit, fit);
  p.translate(-centre);
  p.drawImage(QPointF(0, 0), upright);
  p.end();
  return cell;
}

int PairGapsRound(EPattern style, int columns, int cellWidth) {
  const TStitchGeometry stitch(style);
  if (!stitch.Pairs() || columns <= 0) return 0;
  return (columns + 1) / 2 * stitch.PairGapPixels(cellWidth);
}

int TwistPerRound(const TStitchGeometry& stitch, int cellWidth, bool wrapped) {
  // Stepping up through a third bead starts each round one bead on; over
  // the pair of beads each stitch lays, a column drifts half a bead a round,
  // whatever the tube's length, as a twisted tube's spiral does.
  return wrapped && stitch.Twisted() ? cellWidth / 2 : 0;
}
