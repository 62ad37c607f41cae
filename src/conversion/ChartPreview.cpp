#include "conversion/ChartPreview.h"

#include "conversion/BeadGrid.h"

QImage RenderChartPreview(const TChartResult& chart, EPattern style, QRgb background) {
  const bool brick = style == BPbrick || style == BPcheyenne;
  const int bw = brick ? 10 : 8, bh = brick ? 8 : 10;
  const int pw = bw + 1, ph = bh + 1;
  const int width = chart.Columns * pw + (brick ? pw / 2 : 0) + 1;
  const int height = chart.Rows * ph + (brick ? 0 : ph / 2) + 1;
  if (chart.Columns <= 0 || chart.Rows <= 0) return {};
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return {};
  image.fill(background);
  for (const ConvertedBead& b : chart.Beads) {
    if (b.Status == BeadRemoved) continue;
    const int x0 = 1 + b.Column * pw + (RowShifted(style, b.Row) ? pw / 2 : 0);
    const int y0 = 1 + b.Row * ph + (ColumnShifted(style, b.Column) ? ph / 2 : 0);
    const QRgb c = ToQRgb(b.Color);
    for (int y = y0; y < y0 + bh && y < height; ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = x0; x < x0 + bw && x < width; ++x) line[x] = c;
    }
  }
  return image;
}
