#include "conversion/ChartPreview.h"

#include "model/BeadSize.h"
#include "model/StitchGeometry_Drawing.h"

QImage RenderChartPreview(const TChartResult& chart, EPattern style, QRgb background,
                          const std::vector<bool>& marked) {
  // A rope's beads lie unrolled, where their place in crochet order puts them.
  const TStitchGeometry stitch(style, chart.Columns, chart.Rows);
  // Narrow charts get beads of 8 by 10 with a gap between them; wide ones
  // 4 by 5 without, so the picture stays about a thousand pixels across.
  // (A unit of right-angle weave is about two beads across.)
  const bool large = (stitch.Raw() ? 2 * stitch.UnitsAcross() : stitch.DrawnColumns()) * 9 <= 1200;
  // The cylinder bead's proportions, as the woven preview and the printed chart have them.
  const int across = large ? 10 : 5, along = PixelsAlong(CylinderBeadMm, across);
  int bw = 0, bh = 0;
  stitch.Cell(along, across, bw, bh);
  const int gap = large ? 1 : 0;
  const int pw = bw + gap, ph = bh + gap;
  // Cells of bead and gap, staggered by half a cell.
  const TPixelLayout layout{1, 1, pw, ph, pw, ph};
  int width = stitch.DrawnColumns() * pw + stitch.StaggerRight(pw) + 1;
  // Half a bead below the last row, as the picture has always had in every
  // stitch whose beads stand upright.
  int height = stitch.DrawnRows() * ph + (stitch.OnSide() ? 0 : ph / 2) + 1;
  if (stitch.Raw()) {
    // Right-angle weave's units: a standing bead and one lying across each way.
    const TPixelRect bounds = stitch.Bounds(layout);
    width = int(bounds.Right) + 1;
    height = int(bounds.Bottom) + 1;
  }
  if (chart.Columns <= 0 || chart.Rows <= 0) return {};
  QImage image(width, height, QImage::Format_RGB32);
  if (image.isNull()) return {};
  image.fill(background);
  // Herringbone's beads lean towards their partners, as on the chart; the
  // other stitches' lean is none.
  const TLeanSpan leans[2] = {TLeanSpan(stitch.LeanDegrees(0), bw, bh), TLeanSpan(stitch.LeanDegrees(1), bw, bh)};
  for (std::size_t i = 0; i < chart.Beads.size(); ++i) {
    const ConvertedBead& b = chart.Beads[i];
    if (b.Status == BeadRemoved || b.Row >= chart.Rows || b.Column >= chart.Columns) continue;
    if (!stitch.IsBead(b.Row, b.Column)) continue;
    const TPixelRect at = stitch.Rect(layout, b.Row, b.Column);
    const int x0 = int(at.Left), y0 = int(at.Top);
    // The bead without its gap: right-angle weave's beads lying across turned.
    const int beadW = int(at.Right - at.Left) - gap, beadH = int(at.Bottom - at.Top) - gap;
    const QRgb c = ToQRgb(b.Color);
    const bool ring = i < marked.size() && marked[i];
    const QRgb edge = qGray(c) > 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    const TLeanSpan& lean = leans[b.Column % 2];
    const int span = stitch.Pairs() ? lean.Width() : beadW;
    for (int y = y0; y < y0 + beadH && y < height; ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      const int left = x0 + lean.Offset(y - y0), right = left + span;
      for (int x = left; x < right && x < width; ++x)
        line[x] = ring && (y == y0 || y == y0 + beadH - 1 || x == left || x == right - 1) ? edge : c;
    }
  }
  return image;
}
