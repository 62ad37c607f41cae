#include "conversion/BeadGrid.h"

#include "conversion/ColorScience.h"
#include "model/BeadSize.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <thread>

QSize ChartSizeInBeads(QSize picture, EPattern style, int width, int height) {
  if (picture.width() <= 0 || picture.height() <= 0)
    return {};
  const double aspect = double(picture.height()) / picture.width();
  double beadWidth = 0, beadHeight = 0;
  TStitchGeometry(style).Cell(CylinderBeadMm.Width, CylinderBeadMm.Height, beadWidth, beadHeight);
  const double bead = beadWidth / beadHeight;
  auto whole = [](double v) {
    return int(std::clamp<double>(std::llround(v), 1, 1 << 20));
  };
  if (IsRope(style)) {
    // The picture covers the rope unrolled: N + 1 beads across (the long
    // rows) by its drawn rows; the chart keeps N beads a row, as many rows
    // as fill those drawn rows.
    int around = width;
    if (around <= 0 && height > 0)
      around = whole(height / aspect / bead) - 1;
    around = std::clamp(around, MinRopeAround, MaxRopeAround);
    const int drawn = whole((around + 1) * aspect * bead);
    const TStitchGeometry rope(style, around, 1);
    const std::int64_t beads = rope.RopeRowStart(drawn - 1) + 1;
    return {around, int(std::min<std::int64_t>((beads + around - 1) / around, 0xFFFF))};
  }
  if (IsRaw(style)) {
    // Right-angle weave is sized in units, square ones: width and height
    // count units, the store holds U + 1 columns by 2V + 1 rows.
    int units = width, up = height;
    if (units > 0) up = whole(units * aspect);
    else if (up > 0) units = whole(up / aspect);
    else return {};
    return {TStitchGeometry::RawColumns(units), TStitchGeometry::RawRows(up)};
  }
  if (IsHerringbone(style)) {
    // Whole pairs, over a picture as wide as the beads and the gaps between pairs.
    auto spread = [](int columns) { return columns + (columns / 2 - 1) * HerringbonePairGap; };
    if (width > 0) width += width % 2;
    else if (height > 0) width = 2 * std::max(1, whole(height / aspect / bead / (2 + HerringbonePairGap)));
    else return {};
    return {width, whole(spread(width) * aspect * bead)};
  }
  if (width > 0)
    return {width, whole(width * aspect * bead)};
  if (height > 0)
    return {whole(height / aspect / bead), height};
  return {};
}

TSpan CellSpan(int i, int n, int side, double shift) {
  const double size = double(side) / n;
  const double offset = shift * size;
  int begin = int(std::floor(i * size + offset));
  int end = int(std::floor((i + 1) * size + offset));
  begin = std::clamp(begin, 0, side);
  end = std::clamp(end, 0, side);
  // A cell smaller than a pixel takes the pixel under its centre.
  if (end <= begin) {
    const int centre =
        std::clamp(int(std::floor((i + 0.5) * size + offset)), 0, side - 1);
    return {centre, centre + 1};
  }
  return {begin, end};
}

namespace {
// The pixels of a cell from x to x + 1 beads along a lattice extent beads
// long laid over side pixels; never empty.
TSpan LatticeSpan(double x, double extent, int side) {
  const double scale = side / extent;
  int begin = std::clamp(int(std::floor(x * scale)), 0, side);
  int end = std::clamp(int(std::floor((x + 1) * scale)), 0, side);
  if (end <= begin) {
    begin = std::clamp(int(std::floor((x + 0.5) * scale)), 0, side - 1);
    end = begin + 1;
  }
  return {begin, end};
}
}  // namespace

QRect CellRect(const TStitchGeometry &stitch, int row, int column,
               QSize beads, QSize picture) {
  const TStitchPoint at = stitch.Centre(row, column);
  if (stitch.Raw()) {
    // The picture spread over the units; a bead takes the half unit square
    // around its centre, so neighbouring beads' cells meet only at corners.
    const int units = std::max(1, stitch.UnitsAcross()), up = std::max(1, stitch.UnitsUp());
    auto span = [](double centre, int n, int side) {
      const double scale = double(side) / n;
      int begin = std::clamp(int(std::floor((centre - 0.25) * scale)), 0, side);
      int end = std::clamp(int(std::floor((centre + 0.25) * scale)), 0, side);
      if (end <= begin) {
        begin = std::clamp(int(std::floor(centre * scale)), 0, side - 1);
        end = begin + 1;
      }
      return TSpan{begin, end};
    };
    const TSpan xs = span(at.X, units, picture.width()), ys = span(at.Y, up, picture.height());
    return QRect(xs.Begin, ys.Begin, xs.End - xs.Begin, ys.End - ys.Begin);
  }
  if (stitch.Pairs()) {
    // Herringbone's columns spread over the picture with the gaps between pairs.
    const double extent = stitch.Centre(0, beads.width() - 1).X + 1;
    const TSpan xs = LatticeSpan(at.X, extent, picture.width());
    const TSpan ys = CellSpan(row, beads.height(), picture.height(), 0);
    return QRect(xs.Begin, ys.Begin, xs.End - xs.Begin, ys.End - ys.Begin);
  }
  if (stitch.Rope()) {
    // Cells of the unrolled rope, over its drawn columns and rows.
    const int x = int(std::floor(at.X)), y = int(at.Y);
    const TSpan xs = CellSpan(x, stitch.DrawnColumns(), picture.width(), at.X - x);
    const TSpan ys = CellSpan(y, stitch.DrawnRows(), picture.height(), 0);
    return QRect(xs.Begin, ys.Begin, xs.End - xs.Begin, ys.End - ys.Begin);
  }
  const TSpan xs =
      CellSpan(column, beads.width(), picture.width(), at.X - column);
  const TSpan ys = CellSpan(row, beads.height(), picture.height(), at.Y - row);
  return QRect(xs.Begin, ys.Begin, xs.End - xs.Begin, ys.End - ys.Begin);
}

namespace {
// A rope's and right-angle weave's cells are not a grid of rows and
// columns: each bead's cell is averaged on its own, in linear light as the
// grid's are. The places between right-angle weave's units are no beads and
// are left out as if clear.
// Runs work(firstRow, endRow) over rows 0 .. rows - 1: a large picture is
// shared out among the processors in bands of rows.
template <class Work>
void InBands(const QImage &picture, int rows, Work &&work) {
  const std::size_t pixels = std::size_t(picture.width()) * std::size_t(picture.height());
  const int threads = pixels < (std::size_t(1) << 21) || rows < 8
                          ? 1
                          : int(std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, 4));
  std::vector<std::thread> helpers;
  const int band = (rows + threads - 1) / threads;
  for (int t = 1; t < threads; ++t)
    helpers.emplace_back(work, std::min(rows, t * band), std::min(rows, (t + 1) * band));
  work(0, std::min(rows, band));
  for (std::thread &helper : helpers) helper.join();
}

TCellGrid AverageOwnCells(const QImage &picture, TCellGrid grid,
                          const std::function<bool()> &cancelled) {
  const TStitchGeometry stitch(grid.Style, grid.Columns, grid.Rows);
  const std::size_t count = std::size_t(grid.Columns) * std::size_t(grid.Rows);
  grid.Average.assign(count, 0xFFFFFF);
  grid.Removed.assign(count, 1);
  const bool hasAlpha = picture.format() == QImage::Format_ARGB32;
  static const std::array<double, 256> linear = [] {
    std::array<double, 256> t{};
    for (unsigned i = 0; i < 256; ++i) t[i] = SrgbToLinear(i);
    return t;
  }();
  std::atomic<bool> stopped = false;
  InBands(picture, grid.Rows, [&](int firstRow, int endRow) {
    for (int r = firstRow; r < endRow; ++r) {
      if (stopped || (cancelled && cancelled())) {
        stopped = true;
        return;
      }
      for (int c = 0; c < grid.Columns; ++c) {
        if (!stitch.IsBead(r, c)) continue;
        const QRect cell = CellRect(stitch, r, c, {grid.Columns, grid.Rows}, picture.size());
        double sr = 0, sg = 0, sb = 0, sw = 0;
        std::uint64_t pixels = 0, clear = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
          const QRgb *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
          for (int x = cell.left(); x <= cell.right(); ++x) {
            const QRgb p = line[x];
            const double wgt = hasAlpha ? qAlpha(p) : 255;
            sr += wgt * linear[unsigned(qRed(p))];
            sg += wgt * linear[unsigned(qGreen(p))];
            sb += wgt * linear[unsigned(qBlue(p))];
            sw += wgt;
            ++pixels;
            clear += hasAlpha && qAlpha(p) < 128;
          }
        }
        const std::size_t i = std::size_t(r) * grid.Columns + c;
        if (pixels == 0 || clear * 2 > pixels || sw <= 0) continue;
        grid.Removed[i] = 0;
        grid.Average[i] = ColorOfLinear({sr / sw, sg / sw, sb / sw});
      }
    }
  });
  grid.Cancelled = stopped;
  return grid;
}
}  // namespace

TCellGrid AverageCells(const QImage &picture, EPattern style, QSize beads,
                       const std::function<bool()> &cancelled) {
  TCellGrid grid;
  grid.Style = style;
  const int cols = beads.width(), rows = beads.height();
  const int w = picture.width(), h = picture.height();
  if (cols <= 0 || rows <= 0 || w <= 0 || h <= 0)
    return grid;
  grid.Columns = cols;
  grid.Rows = rows;
  const std::size_t count = std::size_t(cols) * std::size_t(rows);

  // Linear light per 8-bit code, premultiplied by nothing: alpha weights come
  // later.
  static const std::array<float, 256> linear = [] {
    std::array<float, 256> t{};
    for (unsigned i = 0; i < 256; ++i)
      t[i] = float(SrgbToLinear(i));
    return t;
  }();
  const bool hasAlpha = picture.format() == QImage::Format_ARGB32;

  if (IsRope(style) || IsRaw(style))
    return AverageOwnCells(picture, std::move(grid), cancelled);

  // A row's cells lie moved along by the stitch's stagger of that row, a
  // column's moved down by that of the column: none or the stitch's one
  // stagger, so each way has two sets of spans, laid out once.
  const TStitchGeometry stitch(style);
  std::array<double, 2> along{0, 0}, down{0, 0};
  std::vector<int> rowClass(rows), columnClass(cols);
  for (int r = 0; r < rows; ++r) {
    const double shift = stitch.Centre(r, 0).X;
    rowClass[r] = shift > 0 ? 1 : 0;
    if (shift > 0) along[1] = shift;
  }
  for (int c = 0; c < cols; ++c) {
    const double shift = stitch.Centre(0, c).Y;
    columnClass[c] = shift > 0 ? 1 : 0;
    if (shift > 0) down[1] = shift;
  }
  std::array<std::vector<TSpan>, 2> xSpans, ySpans;
  for (int k = 0; k < 2; ++k) {
    for (int c = 0; c < cols; ++c)
      xSpans[k].push_back(CellSpan(c, cols, w, along[k]));
    for (int r = 0; r < rows; ++r)
      ySpans[k].push_back(CellSpan(r, rows, h, down[k]));
  }
  if (IsHerringbone(style)) {
    // No stagger, but the pairs stand apart: every column's own span.
    const TStitchGeometry lattice(style, cols, rows);
    const double extent = lattice.Centre(0, cols - 1).X + 1;
    for (int c = 0; c < cols; ++c)
      xSpans[0][std::size_t(c)] = LatticeSpan(lattice.Centre(0, c).X, extent, w);
  }

  grid.Average.assign(count, 0);
  grid.Removed.assign(count, 0);
  struct TSum {
    double R = 0, G = 0, B = 0, Weight = 0;
    std::uint64_t Pixels = 0, Clear = 0;
  };
  std::atomic<bool> stopped = false;
  auto work = [&](int firstRow, int endRow) {
    std::vector<TSum> sums(cols);
    for (int r = firstRow; r < endRow; ++r) {
      if (stopped || (cancelled && cancelled())) {
        stopped = true;
        return;
      }
      std::fill(sums.begin(), sums.end(), TSum{});
      const auto &xs = xSpans[rowClass[r]];
      for (int yClass = 0; yClass < 2; ++yClass) {
        const TSpan ys = ySpans[yClass][r];
        for (int y = ys.Begin; y < ys.End; ++y) {
          const QRgb *line =
              reinterpret_cast<const QRgb *>(picture.constScanLine(y));
          for (int c = 0; c < cols; ++c) {
            if (columnClass[c] != yClass)
              continue;
            const TSpan xspan = xs[c];
            float sr = 0, sg = 0, sb = 0, sw = 0;
            unsigned clear = 0;
            if (hasAlpha) {
              for (int x = xspan.Begin; x < xspan.End; ++x) {
                const QRgb p = line[x];
                const unsigned a = qAlpha(p);
                const float wgt = float(a);
                sr += wgt * linear[qRed(p)];
                sg += wgt * linear[qGreen(p)];
                sb += wgt * linear[qBlue(p)];
                sw += wgt;
                clear += a < 128;
              }
            } else {
              for (int x = xspan.Begin; x < xspan.End; ++x) {
                const QRgb p = line[x];
                sr += linear[qRed(p)];
                sg += linear[qGreen(p)];
                sb += linear[qBlue(p)];
              }
              sw = float(xspan.End - xspan.Begin);
            }
            TSum &s = sums[c];
            s.R += sr;
            s.G += sg;
            s.B += sb;
            s.Weight += sw;
            s.Pixels += std::uint64_t(xspan.End - xspan.Begin);
            s.Clear += clear;
          }
        }
      }
      for (int c = 0; c < cols; ++c) {
        const TSum &s = sums[c];
        const std::size_t i = std::size_t(r) * cols + c;
        if (s.Pixels == 0 || s.Clear * 2 > s.Pixels || s.Weight <= 0) {
          grid.Removed[i] = 1;
          grid.Average[i] = 0xFFFFFF;
          continue;
        }
        grid.Average[i] =
            ColorOfLinear({s.R / s.Weight, s.G / s.Weight, s.B / s.Weight});
      }
    }
  };
  InBands(picture, rows, work);
  grid.Cancelled = stopped;
  return grid;
}
