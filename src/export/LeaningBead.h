#pragma once
// A herringbone bead on the printed chart and in the SVG: leaning inside its
// upright cell as the chart window draws it, its top moved towards its pair
// partner and its bottom away, so the two beads of a pair read as a "V".
#include "model/StitchGeometry_Drawing.h"

#include <QPolygonF>
#include <QRectF>
#include <algorithm>

// The bead in cell leaning by degrees (top to the right when positive): a
// parallelogram as wide as the cell less its lean, the same on every line.
inline QPolygonF LeaningBead(const QRectF& cell, double degrees) {
  const double shift = std::clamp(TLeanSpan::LeanShift(degrees, cell.height()), 0.0, cell.width() / 2);
  const double l = cell.left(), r = cell.right(), t = cell.top(), b = cell.bottom();
  if (degrees > 0) return QPolygonF({{l + shift, t}, {r, t}, {r - shift, b}, {l, b}});
  return QPolygonF({{l, t}, {r - shift, t}, {r, b}, {l + shift, b}});
}
