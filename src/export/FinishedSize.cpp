#include "export/FinishedSize.h"

#include "export/ChartPages.h"

#include <cmath>

TBeadSizeMm BeadSizeOf(EBeadType type) {
  // The makers' nominal sizes; an "Other" bead is taken as a cylinder 11/0.
  switch (type) {
    case EBeadType::Cylinder11: return {1.3, 1.6};
    case EBeadType::Cylinder10: return {1.7, 2.2};
    case EBeadType::Round15: return {1.0, 1.5};
    case EBeadType::Round11: return {1.5, 2.0};
    case EBeadType::Round8: return {2.5, 3.0};
    case EBeadType::Round6: return {3.2, 4.0};
    case EBeadType::Other: break;
  }
  return {};
}

QSizeF FinishedSizeOf(const TBeadPattern& pattern) {
  // As the printed chart lays beads out: along the hole across the chart in
  // peyote, square and loom; brick turns them.
  const TBeadSizeMm bead = BeadSizeOf(pattern.Names().BeadType);
  TPrintOptions o;
  o.BeadWidthMm = bead.Length;
  o.BeadHeightMm = bead.Diameter;
  return FinishedSizeMmF(pattern, o);
}

QString FinishedSizeText(const TBeadPattern& pattern) {
  const QSizeF mm = FinishedSizeOf(pattern);
  return QStringLiteral("%1 x %2 mm (%3 x %4 in)")
      .arg(std::lround(mm.width()))
      .arg(std::lround(mm.height()))
      .arg(mm.width() / 25.4, 0, 'f', 1)
      .arg(mm.height() / 25.4, 0, 'f', 1);
}
