// Drawing one part of a chart's picture on demand: what a window shows, a
// strip of a saved picture, one pixel. Only the beads that reach into the part
// are visited, found from the layout by row and column, so the cost follows
// the size of the part and not the size of the chart.
#include "model/Beads_Classes.h"

#include <algorithm>

namespace {
// The first and last index along one axis whose beads, starting at
// origin + k * pitch (+ up to shift) and size long, reach into [from, to).
// Empty (first > last) when none can.
void AxisRange(int from, int to, int origin, int pitch, int shift, int size, int count, int& first,
               int& last) {
  const std::int64_t low = std::int64_t(from) - origin - shift - size;
  const std::int64_t high = std::int64_t(to) - 1 - origin;
  first = low < 0 ? 0 : int(low / pitch);
  last = high < 0 ? -1 : int(std::min<std::int64_t>(high / pitch, count - 1));
}
}  // namespace

void TBeadPattern::DrawArea(const TPicture::TPixels& target, int left, int top) const {
  if (!target.Bits || target.Width <= 0 || target.Height <= 0) return;
  const QRgb background = ToQRgb(FBackGround), base = ToQRgb(FBaseBeadColor);
  for (int y = 0; y < target.Height; ++y) std::fill_n(target.Line(y), target.Width, background);
  const int w = FBeadWidth, h = FBeadHeight;
  if (w <= 0 || h <= 0) return;  // a bead picture of no size draws nothing
  const int right = left + target.Width, bottom = top + target.Height;

  // A bead is its colour with its four corners in the background, as its
  // bead picture is; a removed bead leaves the background.
  auto draw = [&](const StoredBead& bead) {
    if (bead.State == BeadRemoved) return;
    const int x0 = bead.Left - left, y0 = bead.Top - top;
    const int cx0 = std::max(x0, 0), cx1 = std::min(x0 + w, target.Width);
    const int cy0 = std::max(y0, 0), cy1 = std::min(y0 + h, target.Height);
    if (cx0 >= cx1 || cy0 >= cy1) return;
    const QRgb color = bead.State == BeadPainted ? ToQRgb(bead.Color) : base;
    for (int y = cy0; y < cy1; ++y) std::fill(target.Line(y) + cx0, target.Line(y) + cx1, color);
    for (const int cy : {y0, y0 + h - 1}) {
      if (cy < cy0 || cy >= cy1) continue;
      QRgb* line = target.Line(cy);
      if (x0 >= cx0) line[x0] = background;
      if (x0 + w - 1 < cx1) line[x0 + w - 1] = background;
    }
  };

  const TLayout& L = FLayout;
  const bool byLayout = L.Valid && std::size_t(L.Width) * std::size_t(L.Height) == FBeads.size() &&
                        L.BeadWidth == w && L.BeadHeight == h && L.ColumnPitch > 0 && L.RowPitch > 0;
  if (!byLayout) {
    // Rectangles not of a known layout: every bead is looked at.
    for (const StoredBead& bead : FBeads) draw(bead);
    return;
  }
  const bool brick = IsBrickLayout(L.Style);
  const bool staggered = L.Style == BPpeyote || L.Style == BP2DropPeyote;
  int firstRow, lastRow, firstColumn, lastColumn;
  AxisRange(top, bottom, L.Top, L.RowPitch, staggered ? h / 2 : 0, h, L.Height, firstRow, lastRow);
  AxisRange(left, right, L.Left, L.ColumnPitch, brick ? w / 2 : 0, w, L.Width, firstColumn, lastColumn);
  for (int r = firstRow; r <= lastRow; ++r) {
    const StoredBead* row = FBeads.data() + std::size_t(r) * std::size_t(L.Width);
    for (int c = firstColumn; c <= lastColumn; ++c) draw(row[c]);
  }
}

TColor TBeadPattern::PixelAt(int x, int y) const {
  QRgb pixel = 0;
  DrawArea(TPicture::TPixels{&pixel, 1, 1, 1}, x, y);
  return FromQRgb(pixel);
}
