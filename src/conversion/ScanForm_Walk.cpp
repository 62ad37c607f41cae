#include "conversion/ScanForm_Walk.h"

#include "platform/UserInterface.h"

#include <QImage>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <chrono>
#include <exception>
#include <utility>
#include <vector>

namespace {

struct TCell {
  int X0, Y0;  // top-left pixel of the sampled area
  int X1, Y1;  // one past its last pixel, clipped to the picture
  std::uint32_t Red, Green, Blue;
  int S, R;    // the cell's width and height, outline included
};

// How many of start, start + step, ... lie below limit.
int StepsBelow(int start, int limit, int step) {
  if (limit <= start) return 0;
  return (limit - start + step - 1) / step;
}

void DrawOutline(TPicture& picture, int x0, int y0, int s, int r) {
  // The rectangle (x0 - 1, y0 - 1) to (x0 + s, y0 + r), right and bottom exclusive.
  const int left = x0 - 1, top = y0 - 1, right = x0 + s, bottom = y0 + r;
  picture.FillRect(left, top, right, top + 1, CellOutlineColor);
  picture.FillRect(left, bottom - 1, right, bottom, CellOutlineColor);
  picture.FillRect(left, top, left + 1, bottom, CellOutlineColor);
  picture.FillRect(right - 1, top, right, bottom, CellOutlineColor);
}

// Sums the pixels of every cell of a band. The cells of one row never overlap
// and nothing the walk draws touches another cell's sampled pixels, so the
// whole band can be read in scan-line order before its cells are handled.
// sumRow(k, cell) adds the cell's pixels of line k to its sums.
template <class SumRow>
void SampleBand(std::vector<TCell>& cells, SumRow sumRow) {
  int top = INT_MAX, bottom = 0;
  for (const TCell& c : cells) {
    top = std::min(top, c.Y0);
    bottom = std::max(bottom, c.Y1);
  }
  for (int k = top; k < bottom; ++k)
    for (TCell& c : cells)
      if (k >= c.Y0 && k < c.Y1) sumRow(k, c);
}

// The decoded picture: sampled as 32-bit pixels, each cell's average painted back.
class TPictureCells {
public:
  explicit TPictureCells(TPicture& work) : Work(work) {}
  int Width() const { return Work.Width(); }
  int Height() const { return Work.Height(); }
  void Sample(std::vector<TCell>& cells) const {
    const uchar* bits = Work.Image().constBits();
    const qsizetype stride = Work.Image().bytesPerLine();
    SampleBand(cells, [&](int k, TCell& c) {
      const QRgb* line = reinterpret_cast<const QRgb*>(bits + k * stride);
      std::uint32_t red = 0, green = 0, blue = 0;
      for (int i = c.X0; i < c.X1; ++i) {
        const QRgb p = line[i];
        red += (p >> 16) & 0xFFu;
        green += (p >> 8) & 0xFFu;
        blue += p & 0xFFu;
      }
      c.Red += red;
      c.Green += green;
      c.Blue += blue;
    });
  }
  void Outline(const TCell& c) { DrawOutline(Work, c.X0, c.Y0, c.S, c.R); }
  void Paint(const TCell& c, TColor color) { Work.FillRect(c.X0, c.Y0, c.X0 + c.S - 1, c.Y0 + c.R - 1, color); }

private:
  TPicture& Work;
};

// Thrown when a band of rows cannot be had; the walk then fails.
struct TBandUnreadable {};

// A bitmap file's own rows: sampled where they lie, nothing drawn. The lines
// of a band are first added up column by column, eight bytes at a time in
// 16-bit lanes (a band has at most 162 lines, and 257 lines of 255 would be
// the first to overflow a lane), then each cell adds up its own columns.
// The sums are the pixel-by-pixel sums exactly.
class TBgrCells {
public:
  explicit TBgrCells(TBgrBandSource& source) : Source(source) {}
  int Width() const { return Source.Width(); }
  int Height() const { return Source.Height(); }
  void Sample(std::vector<TCell>& cells) {
    // The cells of a row lie over at most two bands of lines (peyote shifts every other column).
    Bands.clear();
    for (const TCell& c : cells)
      if (std::find(Bands.begin(), Bands.end(), std::pair(c.Y0, c.Y1)) == Bands.end())
        Bands.emplace_back(c.Y0, c.Y1);
    for (const auto& [y0, y1] : Bands) {
      AddLines(y0, y1);
      for (TCell& c : cells) {
        if (c.Y0 != y0 || c.Y1 != y1) continue;
        std::uint32_t red = 0, green = 0, blue = 0;
        for (int i = c.X0; i < c.X1; ++i) {
          blue += Column(3 * i);
          green += Column(3 * i + 1);
          red += Column(3 * i + 2);
        }
        c.Red += red;
        c.Green += green;
        c.Blue += blue;
      }
    }
  }
  void Outline(const TCell&) {}
  void Paint(const TCell&, TColor) {}

private:
  static constexpr std::uint64_t EvenBytes = 0x00FF00FF00FF00FFu;

  void AddLines(int y0, int y1) {
    const std::size_t bytes = std::size_t(Source.Width()) * 3, words = bytes / 8;
    Even.assign(words, 0);
    Odd.assign(words, 0);
    Tail.assign(bytes - words * 8, 0);
    const TBgrRows rows = Source.Band(y0, y1);
    if (!rows.Top) throw TBandUnreadable();
    for (int k = 0; k < y1 - y0; ++k) {
      const unsigned char* line = rows.Row(k);
      for (std::size_t w = 0; w < words; ++w) {
        const std::uint64_t v = qFromLittleEndian<quint64>(line + w * 8);
        Even[w] += v & EvenBytes;
        Odd[w] += (v >> 8) & EvenBytes;
      }
      for (std::size_t t = 0; t < Tail.size(); ++t) Tail[t] += line[words * 8 + t];
    }
  }
  // The band's sum of byte j of its lines.
  std::uint32_t Column(int j) const {
    const std::size_t w = std::size_t(j) / 8;
    if (w >= Even.size()) return Tail[std::size_t(j) - Even.size() * 8];
    const int b = j % 8;
    return std::uint32_t(((b & 1 ? Odd[w] : Even[w]) >> (8 * (b & ~1))) & 0xFFFFu);
  }

  TBgrBandSource& Source;
  std::vector<std::pair<int, int>> Bands;
  std::vector<std::uint64_t> Even, Odd;
  std::vector<std::uint32_t> Tail;
};

}  // namespace

namespace {
// The stitch the walk lays its cells by. It has always taken cheyenne as
// square (upright cells, no stagger): kept, so a conversion gives the chart
// it always gave. Herringbone's cells are square stitch's too: its gaps
// between pairs are a drawing aid, not room in the picture.
TStitchGeometry WalkStitch(EPattern style) {
  return TStitchGeometry(style == BPcheyenne || style == BPherringbone ? BPsquare : style);
}

// A cell of bead size 1 is the stitch's bead (6 by 9, turned where the beads
// lie on their side) at 18 pixels a unit: 108 by 162.
void CellSize(int beadSize, EPattern style, int& width, int& height) {
  beadSize = std::clamp(beadSize, 1, 22);
  const TBeadProportions bead = WalkStitch(style).Proportions();
  width = int(bead.Width * 18) / beadSize;
  height = int(bead.Height * 18) / beadSize;
}
}  // namespace

namespace {
// Where the walk lays its cells over a picture W by H: rows of cells
// (chart rows), the cells of each row and where each lies. Cells of s by r
// pixels from (1, 1). The walk has always sampled each brick row where the
// chart lays the row after it (the chart staggers its even rows, the walk
// the odd ones): kept, as cheyenne is, by asking for the next row's place
// in a layout one row higher.
//
// Right-angle weave lays units instead: each bead's cell is the bead as
// the chart draws it, a standing bead s by r at a unit's side and a bead
// lying across r by s at its top, units s + r apart, so each bead takes
// the colour of the picture around its centre. The place after each row of
// beads lying across holds no bead: the walk records it as a base bead.
class TWalkGrid {
public:
  TWalkGrid(EPattern style, int s, int r, int width, int height) : Style(style), S(s), R(r) {
    if (!IsRaw(style)) {
      Stitch = WalkStitch(style);
      Layout = {1, 1 - r, s, r, s, r};
      // Herringbone is charted in whole pairs: an odd last cell is left out.
      Columns = StepsBelow(1, width - s - 1, s) & (IsHerringbone(style) ? ~1 : ~0);
      Rows = StepsBelow(1, height - r - 1, r);
      return;
    }
    // The units whose sides and top and bottom lie inside the picture.
    const int pitch = s + r;
    const int units = StepsBelow(1, width - s - 1, pitch) - 1, up = StepsBelow(1, height - s - 1, pitch) - 1;
    if (units < 1 || up < 1) return;
    Stitch = TStitchGeometry(BPraw, TStitchGeometry::RawColumns(units), TStitchGeometry::RawRows(up));
    Layout = {1, 1, s, r, s, r};
    Columns = Stitch.Width();
    Rows = Stitch.Height();
  }
  int RowCount() const { return Rows; }
  int ColumnCount() const { return Columns; }
  // The cells sampled in a row: the last column of a row lying across is
  // no bead.
  int SampledColumns(int row) const { return Stitch.Raw() && !Stitch.IsBead(row, Columns - 1) ? Columns - 1 : Columns; }
  // The cell of (row, column), its sampled area clipped to a picture W by H.
  TCell Cell(int row, int column, int width, int height) const {
    const TPixelRect at = Stitch.Raw() ? Stitch.Rect(Layout, row, column) : Stitch.Rect(Layout, row + 1, column);
    const int x0 = int(at.Left), y0 = int(at.Top), s = int(at.Right - at.Left), r = int(at.Bottom - at.Top);
    // s - 1 by r - 1 pixels are sampled; a cell reaching past the picture
    // samples only the pixels inside it.
    return {x0, y0, std::min(x0 + s - 1, width), std::min(y0 + r - 1, height), 0, 0, 0, s, r};
  }
  // The cells the bar counts on, in single precision as it always had.
  float Expected(int width, int height) const {
    if (!IsRaw(Style)) return float(width / S) * float(height / R);
    return float(Stitch.BeadCount());
  }

private:
  EPattern Style;
  int S, R;
  TStitchGeometry Stitch;
  TPixelLayout Layout;
  int Columns = 0, Rows = 0;
};
}  // namespace

int CellWidth(int beadSize, EPattern style) {
  int width = 0, height = 0;
  CellSize(beadSize, style, width, height);
  return width;
}

int CellHeight(int beadSize, EPattern style) {
  int width = 0, height = 0;
  CellSize(beadSize, style, width, height);
  return height;
}

namespace {

template <class Cells>
TWalkResult Walk(Cells& work, const TWalkSettings& settings, ConvertedBeads& beads, TProgressSink* progress) {
  TWalkResult result;
  const EPattern style = settings.ConvertStyle;
  const int s = CellWidth(settings.BeadSize, style);
  const int r = CellHeight(settings.BeadSize, style);
  const int W = work.Width(), H = work.Height();
  const TWalkGrid grid(style, s, r, W, H);
  const bool converting = settings.Converting;

  auto cancelled = [&] { return settings.CancelRequested && settings.CancelRequested(); };

  const float expected = grid.Expected(W, H);
  float done = 0.0f;
  int lastPercent = -1;

  using Clock = std::chrono::steady_clock;
  const auto interval = std::chrono::milliseconds(std::max(settings.PumpIntervalMs, 0));
  auto lastPump = Clock::now();
  int cellsSinceClock = 0;

  int lastRow = -1, lastColumn = -1;
  const int columnsPerRow = grid.ColumnCount();
  std::vector<TCell> cells;

  try {
    if (converting) beads.reserve(beads.size() + size_t(columnsPerRow) * size_t(grid.RowCount()));
    cells.reserve(size_t(columnsPerRow));

    for (int rowIndex = 0; rowIndex < grid.RowCount() && !result.Cancelled; ++rowIndex) {
      if (cancelled()) {
        result.Cancelled = true;
        break;
      }

      // Place the row's cells.
      cells.clear();
      for (int column = 0; column < grid.SampledColumns(rowIndex); ++column)
        cells.push_back(grid.Cell(rowIndex, column, W, H));
      if (converting) work.Sample(cells);

      for (int column = 0; column < int(cells.size()); ++column) {
        lastRow = rowIndex;
        lastColumn = column;
        if (cancelled()) {
          result.Cancelled = true;
          break;
        }
        const TCell& c = cells[size_t(column)];
        if (settings.OutlineBeads) work.Outline(c);
        if (!converting) continue;

        const std::uint32_t count = std::uint32_t(c.X1 - c.X0) * std::uint32_t(c.Y1 - c.Y0);
        std::uint32_t red = 255, green = 255, blue = 255;
        if (count > 0) {
          red = c.Red / count;
          green = c.Green / count;
          blue = c.Blue / count;
        }
        // Read at every cell: a level chosen while the walk pumps applies from the next cell on.
        const std::uint32_t mask = settings.ReduceMask;
        const TColor color = ((mask & blue) << 16) | ((mask & green) << 8) | (mask & red);
        work.Paint(c, color);
        beads.push_back({color, BeadPainted, style, std::uint16_t(rowIndex), std::uint16_t(column)});

        if (settings.Pump) {
          if (interval.count() == 0) {
            settings.Pump();
          } else if (++cellsSinceClock >= 16) {
            // The clock is read every few cells only; pumping after every cell
            // would cost more than the walk itself.
            cellsSinceClock = 0;
            const auto now = Clock::now();
            if (now - lastPump >= interval) {
              settings.Pump();
              lastPump = Clock::now();
            }
          }
        }
        if (progress && expected > 0.0f) {
          const int percent = int(done / expected * 100.0f);
          if (percent != lastPercent) {
            progress->Progress(std::clamp(percent, 0, 100));
            lastPercent = percent;
          }
        }
        done += 1.0f;
      }
      // The place between units at the row's end: no bead, kept as a base
      // bead of the colour before it, so it brings no colour of its own.
      if (int(cells.size()) < columnsPerRow && !result.Cancelled) {
        lastColumn = columnsPerRow - 1;
        if (converting && !beads.empty())
          beads.push_back({beads.back().Color, BeadBase, style, std::uint16_t(rowIndex), std::uint16_t(lastColumn)});
      }
    }
  } catch (const TBandUnreadable&) {
    // The source has said why.
    result.Failed = true;
    return result;
  } catch (const std::exception&) {
    ShowError(QStringLiteral("Conversion Failure "));
    result.Failed = true;
    return result;
  }

  if (lastRow >= 0) {
    result.Rows = lastRow + 1;
    result.Columns = lastColumn + 1;
  }
  return result;
}

}  // namespace

TWalkResult WalkCells(TPicture& work, const TWalkSettings& settings, ConvertedBeads& beads,
                      TProgressSink* progress) {
  if ((settings.Converting || settings.OutlineBeads) && !work.IsEmpty()) {
    if (work.Image().format() != QImage::Format_RGB32) work.Assign(work.Image());
    // Takes the picture's own copy of pixels it may share with another picture,
    // before pointers into them are kept.
    (void)work.Pixels();
  }
  TPictureCells cells(work);
  return Walk(cells, settings, beads, progress);
}

TWalkResult WalkCells(TBgrBandSource& rows, const TWalkSettings& settings, ConvertedBeads& beads,
                      TProgressSink* progress) {
  TBgrCells cells(rows);  // draws no outlines
  return Walk(cells, settings, beads, progress);
}

TWalkResult WalkCells(const TBgrRows& rows, const TWalkSettings& settings, ConvertedBeads& beads,
                      TProgressSink* progress) {
  class TAllRows final : public TBgrBandSource {
  public:
    explicit TAllRows(const TBgrRows& rows) : Rows(rows) {}
    int Width() const override { return Rows.Width; }
    int Height() const override { return Rows.Height; }
    TBgrRows Band(int y0, int) override {
      TBgrRows band = Rows;
      band.Top = Rows.Row(y0);
      return band;
    }

  private:
    const TBgrRows& Rows;
  } source(rows);
  return WalkCells(source, settings, beads, progress);
}
