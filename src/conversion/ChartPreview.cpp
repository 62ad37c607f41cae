#include "conversion/ChartPreview.h"

#include "conversion/BeadGrid.h"
#include "model/BeadSize.h"

QImage RenderChartPreview(const TChartResult& chart, EPattern style, QRgb background,
                          const std::vector<bool>& marked) {
  const bool brick = style == BPbrick || style == BPcheyenne;
  // Narrow charts get beads of 8 by 10 with a gap between them; wide ones
  // 4 by 5 without, so the picture stays about a thousand pixels across.
  const bool large = chart.Columns * 9 <= 1200;
  // The cylinder bead's proportions, as the woven preview and the printed chart have them.
  const int across = large ? 10 : 5, along = PixelsAlong(CylinderBeadMm, across);
  const int bw = brick ? across : along, bh = brick ? along : across;
  const int pw = bw + (large ? 1 : 0), ph = bh + (large ? 1 : 0);
  const int width = chart.Columns * pw + (brick ? pw / 2 : 0) + 1;
  const int height = chart.Rows * ph + (brick ? 0 : ph / 2) + 1;
  if (chart.Columns <= 0 || chart.Rows <= 0) return {};
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return {};
  image.fill(background);
  for (std::size_t i = 0; i < chart.Beads.size(); ++i) {
    const ConvertedBead& b = chart.Beads[i];
    if (b.Status == BeadRemoved) continue;
    const int x0 = 1 + b.Column * pw + (RowShifted(style, b.Row) ? pw / 2 : 0);
    const int y0 = 1 + b.Row * ph + (ColumnShifted(style, b.Column) ? ph / 2 : 0);
    const QRgb c = ToQRgb(b.Color);
    const bool ring = i < marked.size() && marked[i];
    const QRgb edge = qGray(c) > 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    for (int y = y0; y < y0 + bh && y < height; ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = x0; x < x0 + bw && x < width; ++x)
        line[x] = ring && (y == y0 || y == y0 + bh - 1 || x == x0 || x == x0 + bw - 1) ? edge : c;
    }
  }
  return image;
}
