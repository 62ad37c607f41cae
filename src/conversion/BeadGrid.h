#pragma once
// The bead grid laid over a picture: a chart so many beads across (or down)
// that keeps the picture's proportions with the real bead shape, staggered as
// the stitch is, and the colour of every cell averaged in linear light.
#include "model/Beads_Classes.h"

#include <QImage>
#include <QSize>
#include <functional>
#include <vector>

// An 11/0 cylinder bead, in tenths of a millimetre: 16 across, 13 along its
// hole. The hole runs along the row except in brick, where the bead is turned.
constexpr int BeadAcross = 16;
constexpr int BeadAlongHole = 13;
double BeadWidthMm(EPattern style);
double BeadHeightMm(EPattern style);

// Columns and rows of a chart over a picture of that size: give width (beads
// across) or height (beads down), the other 0. Both are at least 1.
QSize ChartSizeInBeads(QSize picture, EPattern style, int width, int height);

// Averages of every cell, row-major.
struct TCellGrid {
  int Columns = 0;
  int Rows = 0;
  EPattern Style = BPsquare;
  // The cell's average, in linear light converted back to 8-bit sRGB: the
  // colour its bead gets with no limit, palette or dithering.
  std::vector<TColor> Average;
  // More than half of the cell's pixels have an alpha below 128.
  std::vector<std::uint8_t> Removed;
  bool Cancelled = false;
  // How the chart is worked: the clean-up of a tube reaches across its seam.
  EWorked Worked = EWorked::Flat;
  std::size_t Count() const { return Average.size(); }
};

// The pixel span [Begin, End) of cell index i of n over a side of length
// side, shifted by half a cell when shifted; never empty for a cell that
// reaches into the picture.
struct TSpan {
  int Begin = 0, End = 0;
};
TSpan CellSpan(int i, int n, int side, bool shifted);

// Whether the style shifts a row (brick) or a column (peyote) by half a bead.
inline bool RowShifted(EPattern style, int row) { return TStitchGeometry(style).RowShifted(row); }
inline bool ColumnShifted(EPattern style, int column) { return TStitchGeometry(style).ColumnShifted(column); }

// Lays the grid over picture (Format_RGB32 or Format_ARGB32) and averages its
// cells: pixels weighted by their alpha, never mixed with black. cancelled is
// asked between rows of cells (on a large picture from several threads).
TCellGrid AverageCells(const QImage& picture, EPattern style, QSize beads,
                       const std::function<bool()>& cancelled = {});
