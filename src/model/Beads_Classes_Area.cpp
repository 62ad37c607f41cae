// Drawing one part of a chart's picture on demand: what a window shows, a
// strip of a saved picture, one pixel. Only the beads that reach into the part
// are visited, found from the layout by row and column, so the cost follows
// the size of the part and not the size of the chart.
#include "model/Beads_Classes.h"
#include "model/RawDrawing.h"
#include "model/StitchGeometry_Drawing.h"

#include <algorithm>
#include <vector>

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
  auto clear = [&] {
    for (int y = 0; y < target.Height; ++y) std::fill_n(target.Line(y), target.Width, background);
  };
  const int w = FBeadWidth, h = FBeadHeight;
  if (w <= 0 || h <= 0) return clear();  // a bead picture of no size draws nothing
  const int right = left + target.Width, bottom = top + target.Height;

  // A bead is its colour with its four corners in the background, as its
  // bead picture is; a removed bead leaves the background. A leaning bead
  // (herringbone) is the same, each line moved along by its lean.
  auto drawLeaning = [&](const StoredBead& bead, int beadLeft, int beadTop, const TLeanSpan& lean) {
    if (bead.State == BeadRemoved) return;
    const int x0 = beadLeft - left, y0 = beadTop - top, lw = lean.Width();
    const int cy0 = std::max(y0, 0), cy1 = std::min(y0 + h, target.Height);
    const QRgb color = bead.State == BeadPainted ? ToQRgb(bead.Color) : base;
    for (int y = cy0; y < cy1; ++y) {
      const int from = x0 + lean.Offset(y - y0), to = from + lw;
      const int cx0 = std::max(from, 0), cx1 = std::min(to, target.Width);
      if (cx0 >= cx1) continue;
      QRgb* line = target.Line(y);
      std::fill(line + cx0, line + cx1, color);
      if (y == y0 || y == y0 + h - 1) {
        if (from >= cx0) line[from] = background;
        if (to - 1 < cx1) line[to - 1] = background;
      }
    }
  };
  auto draw = [&](const StoredBead& bead, int beadLeft, int beadTop, int bw, int bh) {
    if (bead.State == BeadRemoved) return;
    const int x0 = beadLeft - left, y0 = beadTop - top;
    const int cx0 = std::max(x0, 0), cx1 = std::min(x0 + bw, target.Width);
    const int cy0 = std::max(y0, 0), cy1 = std::min(y0 + bh, target.Height);
    if (cx0 >= cx1 || cy0 >= cy1) return;
    const QRgb color = bead.State == BeadPainted ? ToQRgb(bead.Color) : base;
    for (int y = cy0; y < cy1; ++y) std::fill(target.Line(y) + cx0, target.Line(y) + cx1, color);
    for (const int cy : {y0, y0 + bh - 1}) {
      if (cy < cy0 || cy >= cy1) continue;
      QRgb* line = target.Line(cy);
      if (x0 >= cx0) line[x0] = background;
      if (x0 + bw - 1 < cx1) line[x0 + bw - 1] = background;
    }
  };

  const TLayout& L = FLayout;
  const bool byLayout = L.Valid && std::size_t(L.Width) * std::size_t(L.Height) == FBeads.size() &&
                        L.BeadWidth == w && L.BeadHeight == h && L.ColumnPitch > 0 && L.RowPitch > 0;
  if (!byLayout) {
    // Not the full grid of the layout, or beads of another size than it
    // places: every bead is looked at.
    clear();
    const TStitchGeometry& stitch = L.Stitch;
    const TStitchGeometry now = Geometry();
    const TLeanSpan leans[2] = {TLeanSpan(stitch.LeanDegrees(0), w, h), TLeanSpan(stitch.LeanDegrees(1), w, h)};
    for (const StoredBead& bead : FBeads) {
      if (!now.IsBead(bead.Row, bead.Column)) continue;
      const PlacedBead placed = Bead(bead);
      if (stitch.Pairs()) drawLeaning(bead, placed.Left, placed.Top, leans[bead.Column % 2]);
      else if (stitch.LiesAcross(bead.Row)) draw(bead, placed.Left, placed.Top, h, w);
      else draw(bead, placed.Left, placed.Top, w, h);
    }
    return;
  }
  const TStitchGeometry& stitch = L.Stitch;
  // Right-angle weave, its places between units as the chart is worked now.
  if (stitch.Raw())
    return DrawRawArea(TStitchGeometry(BPraw, L.Width, L.Height, FWorked), L, FBeads.data(), background, base,
                       target, left, top);
  if (stitch.Pairs()) {
    // Herringbone, line by line as the other grids are: the lines of a bead
    // row that lean the same way (the left beads of the pairs one way, the
    // right ones the other) differ only in the beads' corners, so each set of
    // leans is drawn once into a template line.
    const TLeanSpan leans[2] = {TLeanSpan(stitch.LeanDegrees(0), w, h), TLeanSpan(stitch.LeanDegrees(1), w, h)};
    const int lw = leans[0].Width();
    int firstColumn = 0, lastColumn = L.Width - 1;
    while (firstColumn <= lastColumn && stitch.Rect(L, 0, firstColumn).Right <= left) ++firstColumn;
    while (lastColumn >= firstColumn && stitch.Rect(L, 0, lastColumn).Left >= right) --lastColumn;
    std::vector<int> beadLeft;
    for (int c = firstColumn; c <= lastColumn; ++c) beadLeft.push_back(int(stitch.Rect(L, 0, c).Left) - left);
    std::vector<QRgb> line(std::size_t(target.Width), background);
    int shown[3] = {-1, -1, -1};  // the bead row and the two leans the template holds
    for (int y = 0; y < target.Height; ++y) {
      QRgb* out = target.Line(y);
      const int d = top + y - L.Top;
      const int r = d >= 0 ? d / L.RowPitch : -1, t = d >= 0 ? d - r * L.RowPitch : -1;
      if (r < 0 || r >= L.Height || t >= h) {
        std::fill_n(out, target.Width, background);
        continue;
      }
      const StoredBead* beads = FBeads.data() + std::size_t(r) * std::size_t(L.Width);
      const int offset[2] = {leans[0].Offset(t), leans[1].Offset(t)};
      if (shown[0] != r || shown[1] != offset[0] || shown[2] != offset[1]) {
        std::fill(line.begin(), line.end(), background);
        for (int c = firstColumn; c <= lastColumn; ++c) {
          const StoredBead& bead = beads[c];
          if (bead.State == BeadRemoved) continue;
          const int x0 = beadLeft[std::size_t(c - firstColumn)] + offset[c % 2];
          const int from = std::max(x0, 0), to = std::min(x0 + lw, target.Width);
          if (from < to)
            std::fill(line.data() + from, line.data() + to, bead.State == BeadPainted ? ToQRgb(bead.Color) : base);
        }
        shown[0] = r, shown[1] = offset[0], shown[2] = offset[1];
      }
      std::copy(line.begin(), line.end(), out);
      if (t != 0 && t != h - 1) continue;
      for (int c = firstColumn; c <= lastColumn; ++c) {
        if (beads[c].State == BeadRemoved) continue;
        const int x0 = beadLeft[std::size_t(c - firstColumn)] + offset[c % 2], x1 = x0 + lw - 1;
        if (x0 >= 0 && x0 < target.Width) out[x0] = background;
        if (x1 >= 0 && x1 < target.Width) out[x1] = background;
      }
    }
    return;
  }
  if (stitch.Rope()) {
    // A rope unrolled: the drawn rows that reach into the part, each a run
    // of beads in crochet order.
    int firstDrawn, lastDrawn;
    AxisRange(top, bottom, L.Top, L.RowPitch, 0, h, stitch.DrawnRows(), firstDrawn, lastDrawn);
    clear();
    const std::int64_t count = std::int64_t(L.Width) * L.Height;
    for (int y = firstDrawn; y <= lastDrawn; ++y) {
      const int j = stitch.DrawnRows() - 1 - y;
      const std::int64_t end = std::min(stitch.RopeRowStart(j + 1), count);
      for (std::int64_t k = stitch.RopeRowStart(j); k < end; ++k) {
        const int index = stitch.RopeIndex(k);
        const TPixelRect r = stitch.Rect(L, index / L.Width, index % L.Width);
        draw(FBeads[std::size_t(index)], int(r.Left), int(r.Top), w, h);
      }
    }
    return;
  }
  int firstRow, lastRow, firstColumn, lastColumn;
  AxisRange(top, bottom, L.Top, L.RowPitch, stitch.StaggerDown(h), h, L.Height, firstRow, lastRow);
  AxisRange(left, right, L.Left, L.ColumnPitch, stitch.StaggerRight(w), w, L.Width, firstColumn, lastColumn);
  if (firstRow > lastRow || firstColumn > lastColumn) return clear();

  // Line by line, every pixel written once. The lines that cross the same
  // bead rows differ only in the beads' corners, so the beads are drawn once
  // into a template line whenever the rows crossed change, and each line is
  // a copy of it with the corners of the beads whose first or last line it is.
  // Peyote styles lower some columns: two classes of columns, each crossing
  // its own bead row on a line.
  const TScanClasses scan(stitch, h, firstColumn, lastColumn + 1);
  const int classes = scan.Count();
  auto beadLeft = [&](int r, int c) { return int(stitch.Rect(L, r, c).Left) - left; };
  std::vector<QRgb> line(std::size_t(target.Width), background);
  int shownRow[2] = {-1, -1};
  for (int y = 0; y < target.Height; ++y) {
    int row[2] = {-1, -1};
    bool edge[2] = {false, false};
    for (int k = 0; k < classes; ++k) {
      const int d = top + y - L.Top - scan.Drop(k);
      if (d < 0) continue;
      const int r = d / L.RowPitch, offset = d - r * L.RowPitch;
      if (r >= L.Height || offset >= h) continue;
      row[k] = r;
      edge[k] = offset == 0 || offset == h - 1;
    }
    if (row[0] != shownRow[0] || row[1] != shownRow[1]) {
      std::fill(line.begin(), line.end(), background);
      for (int k = 0; k < classes; ++k) {
        if (row[k] < 0) continue;
        const StoredBead* beads = FBeads.data() + std::size_t(row[k]) * std::size_t(L.Width);
        for (int c = firstColumn; c <= lastColumn; ++c) {
          const StoredBead& bead = beads[c];
          if (bead.State == BeadRemoved || scan.ClassOf(c) != k) continue;
          const int x0 = beadLeft(row[k], c);
          const int from = std::max(x0, 0), to = std::min(x0 + w, target.Width);
          if (from < to)
            std::fill(line.data() + from, line.data() + to, bead.State == BeadPainted ? ToQRgb(bead.Color) : base);
        }
      }
      shownRow[0] = row[0];
      shownRow[1] = row[1];
    }
    QRgb* out = target.Line(y);
    std::copy(line.begin(), line.end(), out);
    for (int k = 0; k < classes; ++k) {
      if (!edge[k]) continue;
      const StoredBead* beads = FBeads.data() + std::size_t(row[k]) * std::size_t(L.Width);
      for (int c = firstColumn; c <= lastColumn; ++c) {
        if (beads[c].State == BeadRemoved || scan.ClassOf(c) != k) continue;
        const int x0 = beadLeft(row[k], c), x1 = x0 + w - 1;
        if (x0 >= 0 && x0 < target.Width) out[x0] = background;
        if (x1 >= 0 && x1 < target.Width) out[x1] = background;
      }
    }
  }
}

TColor TBeadPattern::PixelAt(int x, int y) const {
  QRgb pixel = 0;
  DrawArea(TPicture::TPixels{&pixel, 1, 1, 1}, x, y);
  return FromQRgb(pixel);
}
