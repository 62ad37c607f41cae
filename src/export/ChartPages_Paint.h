#pragma once
// Inside the printed chart: the painter and the millimetre arithmetic that the
// page painters share.
#include "export/ChartPages.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPagedPaintDevice>

// Page furniture, in millimetres.
constexpr double FooterMm = 6;
constexpr double LegendRowMm = 6;
constexpr double LegendHeadMm = 16;

// The grid the pages cut and number, in millimetres at true size: a cell a
// bead, or in right-angle weave a cell a unit (a standing bead and a bead
// lying across, Bead's width and height, each way).
struct TPageGrid {
  int Columns = 0, Rows = 0;
  QSizeF Cell;  // one cell
  QSizeF Bead;  // the bead upright, as a cell of a charted stitch holds it
  // How far the beads reach beyond the grid right and down, and how far a
  // row's (column's) beads lie moved on within their cells on average, in cells.
  TStitchPoint Reach, Mean;
  bool Units = false;
  // Right-angle weave's layout of units under a cell of `unit` device units.
  TPixelLayout RawLayout(double unit) const;
};
TPageGrid PageGridOf(const TStitchGeometry& stitch, const TPrintOptions& options);

// A sans-serif font whose letters are about mm tall.
QFont LabelFont(double mm, bool bold = false);
// The fixed-width font of the word chart's pages.
QFont WordFont();
// text broken at blanks into lines no wider than width (device pixels); a
// word wider than that is broken inside.
QStringList WrapText(const QString& text, const QFontMetricsF& metrics, double width);

struct TChartPages::TPaint {
  TPaint(QPagedPaintDevice& device, const TChartPages& pages)
      : Device(device), Painter(&device), Px(device.logicalDpiX() / 25.4) {
    (void)pages;
  }
  QPagedPaintDevice& Device;
  QPainter Painter;
  double Px;  // device pixels per millimetre
  int Pages = 0;

  QPointF P(double x, double y) const { return {x * Px, y * Px}; }
  QRectF R(double x, double y, double w, double h) const { return {x * Px, y * Px, w * Px, h * Px}; }
  // A pen of this width in millimetres.
  QPen Pen(const QColor& c, double mm) const {
    QPen pen(c, mm * Px);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
  }
  void Text(double x, double y, const QString& text, const QFont& font, const QColor& c = Qt::black) {
    Painter.setFont(font);
    Painter.setPen(c);
    Painter.drawText(P(x, y), text);
  }
};
