#include "chartwindow/ChildWin_Lettering.h"

#include "chartwindow/ChildWin_Unbroken.h"

#include <QFont>
#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <algorithm>
#include <cmath>

std::vector<std::pair<int, int>> LetteringBeads(const TBeadPattern& pattern,
                                                const TLettering& lettering) {
  std::vector<std::pair<int, int>> beads;
  if (lettering.Text.trimmed().isEmpty()) return beads;
  const int height = std::clamp(lettering.Height, LetteringMinHeight, LetteringMaxHeight);
  QFont font(lettering.Family);
  font.setPixelSize(200);
  font.setBold(lettering.Bold);
  QPainterPath path;
  path.addText(0, 0, font, lettering.Text);
  path.setFillRule(Qt::WindingFill);
  const QRectF ink = path.boundingRect();
  if (ink.isEmpty()) return beads;
  // Beads are not square: the text is measured in the beads' own proportions,
  // so letters keep their shape on the bead grid at any zoom.
  const TBeadProportions bead = pattern.Geometry().Proportions();
  const double columnPitch = bead.Width, rowPitch = bead.Height;
  const double scale = height * rowPitch / ink.height();
  QTransform place;
  place.scale(scale, scale);
  place.translate(-ink.left(), -ink.top());
  const QPainterPath glyphs = place.map(path);
  const QRectF box = glyphs.boundingRect();
  const EPattern style = pattern.BeadPattern();
  const int rows = int(std::ceil(box.height() / rowPitch)) + 1;
  const int columns = int(std::ceil(box.width() / columnPitch)) + 1;
  // The outlines as polygons, read along each line of bead centres with the
  // glyphs' own non-zero rule: far quicker than asking the path bead by bead.
  const QList<QPolygonF> outlines = glyphs.toSubpathPolygons();
  auto inside = [&](double y) {
    std::vector<std::pair<double, int>> crossings;
    for (const QPolygonF& poly : outlines)
      // Closed whether or not the polygon repeats its first point.
      for (qsizetype i = 0; i < poly.size(); ++i) {
        const QPointF a = poly[i], b = poly[(i + 1) % poly.size()];
        if ((a.y() <= y) == (b.y() <= y)) continue;
        const double x = a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
        crossings.push_back({x, b.y() > a.y() ? 1 : -1});
      }
    std::sort(crossings.begin(), crossings.end());
    std::vector<std::pair<double, double>> spans;
    int winding = 0;
    for (std::size_t i = 0; i < crossings.size(); ++i) {
      const int before = winding;
      winding += crossings[i].second;
      if (before == 0 && winding != 0) spans.push_back({crossings[i].first, crossings[i].first});
      if (before != 0 && winding == 0 && !spans.empty()) spans.back().second = crossings[i].first;
    }
    return spans;
  };
  auto within = [](const std::vector<std::pair<double, double>>& spans, double x) {
    for (const auto& [from, to] : spans)
      if (x >= from && x <= to) return true;
    return false;
  };
  // Centres a half pitch in from the stamp's corner; a staggered bead rests
  // half a row lower, so each row is read on both of its lines.
  for (int r = 0; r < rows; ++r) {
    const auto upper = inside((r + 0.5) * rowPitch), lower = inside((r + 1.0) * rowPitch);
    for (int c = 0; c < columns; ++c) {
      const TStitchPoint p = TStitchGeometry(style).Centre(r, c);
      const double x = (p.X + 0.5) * columnPitch;
      if (within(p.Y > r ? lower : upper, x)) beads.push_back({r, c});
    }
  }
  return beads;
}
