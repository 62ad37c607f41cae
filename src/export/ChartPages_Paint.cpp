// The pages of the printed chart, one painter each.
#include "export/ChartPages_Paint.h"

#include "export/LeaningBead.h"
#include "export/RopeStringing.h"
#include "model/DrawnCells.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QLineF>
#include <algorithm>
#include <cmath>

namespace {

// Keys read best in black on light beads and in white on dark ones.
QColor KeyColorOn(TColor c) {
  const double light = 0.299 * RedOf(c) + 0.587 * GreenOf(c) + 0.114 * BlueOf(c);
  return light > 140 ? Qt::black : Qt::white;
}

// The beads, keys and numbers a page repeats from its neighbour.
const QColor RepeatedInk(150, 150, 150);
QColor Paler(const QColor& c) {
  return QColor((c.red() + 2 * 255) / 3, (c.green() + 2 * 255) / 3, (c.blue() + 2 * 255) / 3);
}

// A bead's cell on the page and how far it leans (herringbone; else none).
struct TBeadCell {
  QRectF Cell;
  double Lean = 0;
};

// The cells in one call: rectangles, or in herringbone one path of leaning beads.
void DrawBeadCells(QPainter& painter, const std::vector<TBeadCell>& cells, bool leaning) {
  if (!leaning) {
    std::vector<QRectF> rects;
    rects.reserve(cells.size());
    for (const TBeadCell& c : cells) rects.push_back(c.Cell);
    painter.drawRects(rects.data(), int(rects.size()));
    return;
  }
  QPainterPath path;
  for (const TBeadCell& c : cells) {
    path.addPolygon(LeaningBead(c.Cell, c.Lean));
    path.closeSubpath();
  }
  painter.drawPath(path);
}

}  // namespace

QFont LabelFont(double mm, bool bold) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(std::max(mm, 0.5) / 25.4 * 72);
  f.setBold(bold);
  // No ligatures: a name with "fl" or "fi" must read back from the PDF as typed.
  f.setStyleStrategy(QFont::PreferNoShaping);
  return f;
}

QFont WordFont() {
  QFont f(QStringLiteral("DejaVu Sans Mono"));
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  f.setPointSizeF(7.5);
  return f;
}

QImage TChartPages::ChartPicture() const {
  const TStitchGeometry stitch = FPattern.Geometry();
  const int w = FPattern.BeadPatternWidth(), h = FPattern.BeadPatternHeight();
  const int dw = stitch.DrawnColumns(), dh = stitch.DrawnRows();
  const int s = std::clamp(1200 / std::max({dw, dh, 1}) / 2 * 2, 2, 16);
  TPixelLayout layout{0, 0, s, s, s, s};
  int iw = std::max(1, dw * s + stitch.StaggerRight(s));
  int ih = std::max(1, dh * s + stitch.StaggerDown(s));
  if (stitch.Raw()) {
    // Units of the page's own bead proportions, a few pixels each.
    const TPageGrid grid = PageGridOf(stitch, FOptions);
    layout = grid.RawLayout(std::clamp(1200 / std::max({grid.Columns, grid.Rows, 1}), 3, 40));
    const TPixelRect bounds = stitch.Bounds(layout);
    iw = int(std::max<std::int64_t>(1, bounds.Right));
    ih = int(std::max<std::int64_t>(1, bounds.Bottom));
  }
  QImage image(iw, ih, QImage::Format_RGB32);
  image.fill(Qt::white);
  const auto& beads = FPattern.Beads();
  if (beads.size() != std::size_t(w) * std::size_t(h)) return image;
  const TColor base = FPattern.BaseBeadColor();
  // Herringbone's beads lean here too (the lean is none in the other stitches).
  const TLeanSpan leans[2] = {TLeanSpan(stitch.LeanDegrees(0), s, s), TLeanSpan(stitch.LeanDegrees(1), s, s)};
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c) {
      const StoredBead& b = beads[std::size_t(r) * std::size_t(w) + std::size_t(c)];
      if (b.State == BeadRemoved || !stitch.IsBead(r, c)) continue;
      const QRgb rgb = ToQRgb(b.State == BeadBase ? base : b.Color);
      const TPixelRect at = stitch.Rect(layout, r, c);
      const int x = int(at.Left), y = int(at.Top);
      const TLeanSpan& lean = leans[c % 2];
      // Right-angle weave's beads lying across are wider than they are tall.
      const int span = stitch.Pairs() ? lean.Width() : int(at.Right - at.Left);
      for (int yy = y; yy < int(at.Bottom); ++yy) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(yy)) + x + lean.Offset(yy - y);
        std::fill(line, line + span, rgb);
      }
    }
  }
  return image;
}

void TChartPages::PaintFooter(TPaint& p, int page) {
  const QString text = QStringLiteral("%1 - page %2 of %3").arg(FName).arg(page).arg(p.Pages);
  const QFont font = LabelFont(2.6);
  const QFontMetricsF m(font, &p.Device);
  p.Text(FArea.width() / 2 - m.horizontalAdvance(text) / p.Px / 2, FArea.height() - 1, text, font);
}

void TChartPages::PaintCover(TPaint& p) {
  const int w = FPattern.BeadPatternWidth(), h = FPattern.BeadPatternHeight();
  const QSize finished = FinishedSizeMm(FPattern, FOptions);
  const QSizeF bead = BeadFootprintMm(FPattern.BeadPattern(), FOptions);
  const TStitchGeometry stitch = FPattern.Geometry();
  double y = 12;
  p.Text(0, y, FName, LabelFont(9, true));
  y += 10;
  const QFont font = LabelFont(4.2);
  const QString beadSize =
      QStringLiteral("beads of %1 x %2 mm").arg(bead.width(), 0, 'g', 3).arg(bead.height(), 0, 'g', 3);
  QStringList lines = {
      stitch.Raw() ? QStringLiteral("%1 by %2 units").arg(stitch.UnitsAcross()).arg(stitch.UnitsUp())
                   : QStringLiteral("%1 x %2 beads").arg(w).arg(h),
      // A rope is measured once around and along.
      stitch.Rope() ? QStringLiteral("%1 mm around, %2 mm long").arg(finished.width()).arg(finished.height())
                    : QStringLiteral("%1 x %2 mm").arg(finished.width()).arg(finished.height()),
      CountText(FLegend.Beads, "bead", "beads"),
      CountText(std::int64_t(FLegend.Entries.size()), "colour", "colours")};
  if (stitch.Rope()) {
    lines << QStringLiteral("%1, %2").arg(stitch.WorkingNote(), RopeRepeatNote(FPattern))
          << QStringLiteral("Charted unrolled, turn 1 (crocheted first) at the bottom") << beadSize;
  } else if (stitch.Raw()) {
    lines << QStringLiteral("Right-angle weave, %1").arg(beadSize);
  } else {
    lines << QStringLiteral("%1 stitch, %2").arg(WordStyleName(FPattern.BeadPattern()), beadSize);
  }
  if (const int warps = LoomWarpThreads(FPattern)) lines << QStringLiteral("%1 warp threads").arg(warps);
  if (stitch.Round()) lines << QStringLiteral("Worked %1").arg(stitch.WorkingNote());
  for (const QString& line : lines) {
    p.Text(0, y, line, font);
    y += 6.5;
  }
  // The picture in the drawn chart's proportions (a rope's unrolled).
  const double top = y + 4, room = FArea.height() - top - 4;
  const TStitchPoint extent = DrawnExtent(stitch);
  const TPageGrid grid = PageGridOf(stitch, FOptions);
  const QSizeF drawn = grid.Units ? QSizeF((grid.Columns + grid.Reach.X) * grid.Cell.width(),
                                           (grid.Rows + grid.Reach.Y) * grid.Cell.height())
                                  : QSizeF(extent.X * bead.width(), extent.Y * bead.height());
  const double fw = std::max(1e-3, drawn.width()), fh = std::max(1e-3, drawn.height());
  const double scale = std::min(FArea.width() / fw, room / fh);
  const QRectF box((FArea.width() - fw * scale) / 2, top, fw * scale, fh * scale);
  p.Painter.drawImage(p.R(box.x(), box.y(), box.width(), box.height()), FPicture);
  p.Painter.setPen(p.Pen(Qt::black, 0.2));
  p.Painter.setBrush(Qt::NoBrush);
  p.Painter.drawRect(p.R(box.x(), box.y(), box.width(), box.height()));
}

void TChartPages::PaintMiniMap(TPaint& p, const TTile& tile, const QRectF& box) {
  const TStitchGeometry stitch = FPattern.Geometry();
  const TPageGrid grid = PageGridOf(stitch, FOptions);
  const int w = std::max(1, grid.Columns), h = std::max(1, grid.Rows);
  // Columns where they are drawn: herringbone's pairs with their gaps;
  // right-angle weave's picture reaches its beads' short side past its units.
  const double reachX = grid.Units ? grid.Reach.X : 0, reachY = grid.Units ? grid.Reach.Y : 0;
  const double bw = box.width() / (DrawnColumnSpan(stitch, 0, w) + reachX), bh = box.height() / (h + reachY);
  auto part = [&](int c, int r, int nc, int nr) {
    return p.R(box.x() + DrawnColumnLeft(stitch, c) * bw, box.y() + r * bh, DrawnColumnSpan(stitch, c, c + nc) * bw,
               nr * bh);
  };
  if (FOptions.BlackAndWhite) {
    p.Painter.fillRect(p.R(box.x(), box.y(), box.width(), box.height()), QColor(235, 235, 235));
    p.Painter.fillRect(part(tile.FirstColumn, tile.FirstRow, tile.Columns, tile.Rows), QColor(150, 150, 150));
  } else {
    p.Painter.drawImage(p.R(box.x(), box.y(), box.width(), box.height()), FPicture);
  }
  p.Painter.setBrush(Qt::NoBrush);
  p.Painter.setPen(p.Pen(QColor(120, 120, 120), 0.1));
  for (const TTile& t : FTiles) p.Painter.drawRect(part(t.FirstColumn, t.FirstRow, t.Columns, t.Rows));
  p.Painter.setPen(p.Pen(FOptions.BlackAndWhite ? QColor(Qt::black) : QColor(220, 0, 0), 0.5));
  p.Painter.drawRect(part(tile.FirstColumn, tile.FirstRow, tile.Columns, tile.Rows));
}

void TChartPages::PaintScaleBar(TPaint& p, const QPointF& at) {
  p.Painter.setPen(p.Pen(Qt::black, 0.3));
  p.Painter.drawLine(p.P(at.x(), at.y()), p.P(at.x() + 50, at.y()));
  for (int i = 0; i <= 5; ++i)
    p.Painter.drawLine(p.P(at.x() + 10 * i, at.y() - (i % 5 ? 1.5 : 3)), p.P(at.x() + 10 * i, at.y()));
  p.Text(at.x() + 52, at.y(), QStringLiteral("5 cm"), LabelFont(3));
}

void TChartPages::PaintTile(TPaint& p, const TTile& tile, int page) {
  // The tile is a part of the chart as drawn: its rows and columns are a
  // rope's turns and the places along them.
  // Right-angle weave's are its units.
  const TStitchGeometry stitch = FPattern.Geometry();
  const TPageGrid grid = PageGridOf(stitch, FOptions);
  const int w = FPattern.BeadPatternWidth();
  const int dw = grid.Columns, dh = grid.Rows;
  const double cw = FCell.width(), ch = FCell.height();
  const bool bw = FOptions.BlackAndWhite;

  // Header: where this page lies, and the map.
  p.Text(0, 5, QStringLiteral("%1 - chart").arg(FName), LabelFont(4, true));
  p.Text(0, 11, QStringLiteral("%1 %2 to %3, columns %4 to %5")
                    .arg(stitch.Rope()  ? QStringLiteral("Turns")
                         : grid.Units ? QStringLiteral("Rows of units")
                                      : QStringLiteral("Rows"))
                    .arg(FRowLabels[std::size_t(tile.FirstRow + tile.Rows - 1)])
                    .arg(FRowLabels[std::size_t(tile.FirstRow)])
                    .arg(tile.FirstColumn + 1)
                    .arg(tile.FirstColumn + tile.Columns),
         LabelFont(3));
  // The map in the chart's own proportions, in the header's right corner.
  const double aspect = (std::max(1, dw) * cw) / (std::max(1, dh) * ch);
  const double mapW = std::min(45.0, (FHeader - 4) * aspect), mapHeight = mapW / aspect;
  PaintMiniMap(p, tile, QRectF(FArea.width() - mapW, 0, mapW, mapHeight));

  const double left = FLabelWidth, top = FHeader + FColumnBand;
  // The page shows its neighbours' last columns and rows first, paler.
  const int firstColumn = tile.FirstColumn - tile.OverlapColumns, firstRow = tile.FirstRow - tile.OverlapRows;
  const int endColumn = tile.FirstColumn + tile.Columns, endRow = tile.FirstRow + tile.Rows;
  auto repeated = [&](TDrawnCell at) { return at.Row < tile.FirstRow || at.Column < tile.FirstColumn; };
  // A bead's cell from its centre in the stitch: its drawn cell, moved on by
  // its stagger (and herringbone's gaps between pairs).
  const double leftColumn = DrawnColumnLeft(stitch, firstColumn);
  auto beadX = [&](int r, int c) { return left + (stitch.Centre(r, c).X - leftColumn) * cw; };
  // The gap after a drawn column, in bead units: between herringbone's pairs.
  auto gapAfter = [&](int column) {
    return column + 1 < dw ? DrawnColumnLeft(stitch, column + 1) - DrawnColumnLeft(stitch, column) - 1 : 0.0;
  };
  auto beadY = [&](int r, int c) { return top + (stitch.Centre(r, c).Y - firstRow) * ch; };
  // Right-angle weave's beads where the geometry lays its units out, in
  // micrometres of the page from the tile's first unit: standing beads
  // upright, beads lying across on their side, the units' middles open.
  const TPixelLayout units = grid.RawLayout(cw * 1000);
  const std::int64_t unitLeft = firstColumn * TStitchGeometry::RawPitch(units),
                     unitTop = firstRow * TStitchGeometry::RawPitch(units);
  auto pageX = [&](std::int64_t x) { return left + double(x - unitLeft) / 1000; };
  auto pageY = [&](std::int64_t y) { return top + double(y - unitTop) / 1000; };
  // A bead's rectangle on the page, before its inset.
  auto cellOf = [&](int r, int c) {
    if (!grid.Units) return QRectF(beadX(r, c), beadY(r, c), cw, ch);
    const TPixelRect at = stitch.Rect(units, r, c);
    return QRectF(QPointF(pageX(at.Left), pageY(at.Top)), QPointF(pageX(at.Right), pageY(at.Bottom)));
  };

  // Numbers: rows at the left, columns above, turned on their side.
  const double labelMm = std::min(2.2, 0.8 * std::min(cw, ch));
  const QFont label = LabelFont(labelMm);
  const QFontMetricsF lm(label, &p.Device);
  p.Painter.setFont(label);
  p.Painter.setPen(Qt::black);
  // Column numbers count the places along a rope's turns from its left edge:
  // what a weaver counts to find a bead on the page (and to tape pages
  // across), though the beads of a column are no line of the rope.
  const TStitchPoint mean = grid.Mean;
  const double yShift = mean.Y * ch;
  for (int r = firstRow; r < endRow; ++r) {
    const QString& text = FRowLabels[std::size_t(r)];
    const double y = top + (r - firstRow) * ch + ch / 2 + yShift + labelMm * 0.35;
    p.Painter.setPen(r < tile.FirstRow ? RepeatedInk : QColor(Qt::black));
    p.Painter.drawText(p.P(left - 1 - lm.horizontalAdvance(text) / p.Px, y), text);
  }
  const double xShift = mean.X * cw;
  for (int c = firstColumn; c < endColumn; ++c) {
    const double x = left + (DrawnColumnLeft(stitch, c) - leftColumn) * cw + cw / 2 + xShift + labelMm * 0.35;
    p.Painter.setPen(c < tile.FirstColumn ? RepeatedInk : QColor(Qt::black));
    p.Painter.save();
    p.Painter.translate(p.P(x, top - 1));
    p.Painter.rotate(-90);
    p.Painter.drawText(QPointF(0, 0), QString::number(c + 1));
    p.Painter.restore();
  }

  // Beads: the fills of each colour, the keys of each text colour and the
  // outlines each go to the page in one call, which keeps a page of thousands
  // of beads small and quick to write.
  // One key size for the page, small enough for the longest key to fit.
  int longest = 1;
  for (const TLegendEntry& e : FLegend.Entries) longest = std::max<int>(longest, int(e.Key.size()));
  // A unit's beads are a bead wide across their holes.
  const double kw = grid.Units ? FBead.width() : cw, kh = grid.Units ? FBead.width() : ch;
  const double keyMm = std::min({kh * 0.55, kw * 0.75, kw * 0.85 / (0.75 * longest)});
  QFont keyFont = LabelFont(keyMm, true);
  keyFont.setPixelSize(std::max(1, int(keyMm * p.Px)));
  const QRawFont raw = QRawFont::fromFont(keyFont);
  struct TKeyGlyphs {
    bool Made = false;
    QList<quint32> Ids;
    QList<QPointF> Offsets;  // from the key's centre line start
  };
  std::vector<TKeyGlyphs> glyphs(FLegend.Entries.size());
  auto glyphsOf = [&](int key) -> const TKeyGlyphs& {
    TKeyGlyphs& g = glyphs[std::size_t(key)];
    if (g.Made) return g;
    g.Made = true;
    g.Ids = raw.glyphIndexesForString(FLegend.Entries[std::size_t(key)].Key);
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(g.Ids);
    double width = 0;
    for (const QPointF& a : advances) width += a.x();
    double x = -width / 2;
    for (const QPointF& a : advances) {
      g.Offsets << QPointF(x, 0);
      x += a.x();
    }
    return g;
  };
  QList<quint32> keyIds[3];
  QList<QPointF> keyAt[3];  // 0: black keys, 1: white keys, 2: keys of repeated beads
  std::vector<std::pair<int, TBeadCell>> fills;
  const auto& beads = FPattern.Beads();
  const TColor base = FPattern.BaseBeadColor();
  std::vector<TBeadCell> outlines;
  const bool leaning = stitch.Pairs();
  outlines.reserve(std::size_t(endColumn - firstColumn) * std::size_t(endRow - firstRow));
  fills.reserve(outlines.capacity());
  std::vector<QLineF> bold;
  const double inset = std::min(kw, kh) * 0.06;
  const double baseline = keyMm * 0.36 * p.Px;
  TColor lastColor = 0;
  int lastKey = -1;
  const int keys = int(FLegend.Entries.size());
  ForEachDrawnBead(stitch, firstRow, endRow, firstColumn, endColumn, [&](int r, int c, TDrawnCell at) {
    const StoredBead& b = beads[std::size_t(r) * std::size_t(w) + std::size_t(c)];
    const QRectF box = cellOf(r, c);
    const double x = box.x(), y = box.y();
    // A bold edge after every tenth column and above every tenth row from the bottom.
    // Between herringbone's pairs the line stands in the gap's middle, and
    // the lines across run on over the gap.
    const double gap = at.Column + 1 < endColumn ? gapAfter(at.Column) * cw : 0.0;
    if (!grid.Units && (at.Column + 1) % 10 == 0 && at.Column + 1 < dw)
      bold.emplace_back(p.P(x + cw + gap / 2, y), p.P(x + cw + gap / 2, y + ch));
    if (!grid.Units && (dh - at.Row) % 10 == 0 && at.Row > 0) bold.emplace_back(p.P(x, y), p.P(x + cw + gap, y));
    if (b.State == BeadRemoved) return;
    const TColor color = b.State == BeadBase ? base : b.Color;
    if (lastKey < 0 || color != lastColor) {
      lastColor = color;
      lastKey = FLegend.IndexOf(color);
    }
    const QRectF cell = p.R(x + inset, y + inset, box.width() - 2 * inset, box.height() - 2 * inset);
    outlines.push_back({cell, stitch.LeanDegrees(c)});
    if (lastKey < 0) return;
    const bool pale = repeated(at);
    // Repeated beads are filled from a second, paler set of the legend's colours.
    if (!bw) fills.emplace_back(pale ? keys + lastKey : lastKey, outlines.back());
    const int ink = pale ? 2 : !bw && KeyColorOn(color) == Qt::white ? 1 : 0;
    const TKeyGlyphs& g = glyphsOf(lastKey);
    const QPointF centre(cell.center().x(), cell.center().y() + baseline);
    for (int i = 0; i < g.Ids.size(); ++i) {
      keyIds[ink] << g.Ids[i];
      keyAt[ink] << centre + g.Offsets[i];
    }
  });
  // Right-angle weave's lines between units every ten, in the corners between their beads.
  if (grid.Units)
    ForEachRawTensMark(stitch, units, firstRow, endRow, firstColumn, endColumn,
                       [&](std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
                         bold.emplace_back(p.P(pageX(x1), pageY(y1)), p.P(pageX(x2), pageY(y2)));
                       });
  std::stable_sort(fills.begin(), fills.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  p.Painter.setPen(Qt::NoPen);
  std::vector<TBeadCell> same;
  for (std::size_t i = 0; i < fills.size();) {
    same.clear();
    std::size_t j = i;
    for (; j < fills.size() && fills[j].first == fills[i].first; ++j) same.push_back(fills[j].second);
    const int key = fills[i].first;
    p.Painter.setBrush(key < keys ? ToQColor(FLegend.Entries[std::size_t(key)].Color)
                                  : Paler(ToQColor(FLegend.Entries[std::size_t(key - keys)].Color)));
    DrawBeadCells(p.Painter, same, leaning);
    i = j;
  }
  for (int ink = 0; ink < 3; ++ink) {
    if (keyIds[ink].isEmpty()) continue;
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(keyIds[ink]);
    run.setPositions(keyAt[ink]);
    p.Painter.setPen(ink == 2 ? RepeatedInk : ink ? QColor(Qt::white) : QColor(Qt::black));
    p.Painter.drawGlyphRun(QPointF(0, 0), run);
  }
  p.Painter.setBrush(Qt::NoBrush);
  p.Painter.setPen(p.Pen(QColor(90, 90, 90), 0.08));
  DrawBeadCells(p.Painter, outlines, leaning);
  p.Painter.setPen(p.Pen(Qt::black, 0.45));
  p.Painter.drawLines(bold.data(), int(bold.size()));
  // Round a tube, the first bead of every round (or where a spiral begins),
  // outlined in black: the step-up diagonal.
  std::vector<TBeadCell> starts;
  for (const int i : FPattern.Geometry().MarkedStarts()) {
    const int r = i / std::max(1, w), c = i % std::max(1, w);
    const TDrawnCell at = DrawnCellOf(stitch, r, c);
    if (at.Row < firstRow || at.Row >= endRow || at.Column < firstColumn || at.Column >= endColumn) continue;
    const QRectF box = cellOf(r, c);
    starts.push_back({p.R(box.x() + inset, box.y() + inset, box.width() - 2 * inset, box.height() - 2 * inset),
                      stitch.LeanDegrees(c)});
  }
  if (!starts.empty()) {
    p.Painter.setPen(p.Pen(Qt::black, 0.5));
    DrawBeadCells(p.Painter, starts, leaning);
  }

  if (FOptions.TrueScale) PaintScaleBar(p, QPointF(FLabelWidth, FArea.height() - FooterMm - 3));
  PaintFooter(p, page);
}

void TChartPages::PaintWordPage(TPaint& p, int first, int count, int page) {
  const QFont font = WordFont();
  const QFontMetricsF m(font, &p.Device);
  p.Painter.setFont(font);
  p.Painter.setPen(Qt::black);
  double y = m.ascent();
  for (int i = first; i < first + count; ++i) {
    p.Painter.drawText(QPointF(0, y), FWordLines[i]);
    y += m.lineSpacing();
  }
  PaintFooter(p, page);
}
