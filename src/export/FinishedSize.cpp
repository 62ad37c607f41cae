#include "export/FinishedSize.h"

#include "export/ChartPages.h"

#include <cmath>

QSizeF FinishedSizeOf(const TBeadPattern& pattern) {
  // As the printed chart lays beads out: along the hole across the chart in
  // peyote, square and loom; brick turns them. Herringbone is its columns
  // wide: the gaps its pictures leave between pairs are not in the beadwork.
  const TBeadSizeMm bead = BeadSizeOf(pattern.Names().BeadType);
  TPrintOptions o;
  o.BeadWidthMm = bead.Width;
  o.BeadHeightMm = bead.Height;
  return FinishedSizeMmF(pattern, o);
}

QString FinishedSizeText(const TBeadPattern& pattern) {
  const QSizeF mm = FinishedSizeOf(pattern);
  // A rope is measured once around and along.
  const QString form = IsRope(pattern.BeadPattern()) ? QStringLiteral("%1 mm around, %2 mm long (%3 x %4 in)")
                                                     : QStringLiteral("%1 x %2 mm (%3 x %4 in)");
  return form
      .arg(std::lround(mm.width()))
      .arg(std::lround(mm.height()))
      .arg(mm.width() / 25.4, 0, 'f', 1)
      .arg(mm.height() / 25.4, 0, 'f', 1);
}
