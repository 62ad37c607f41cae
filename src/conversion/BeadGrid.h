#pragma once
// The bead grid laid over a picture: a chart so many beads across (or down)
// that keeps the picture's proportions with the real bead shape, staggered as
// the stitch is, and the colour of every cell averaged in linear light.
#include "model/Beads_Classes.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

// Columns and rows of a chart over a picture of that size: give width (beads
// across) or height (beads down), the other 0. Both are at least 1. The beads
// are 11/0 cylinders, lying as the stitch lays them.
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
// side, moved on by shift cells (the stitch's stagger of that cell); never
// empty for a cell that reaches into the picture.
struct TSpan {
  int Begin = 0, End = 0;
};
TSpan CellSpan(int i, int n, int side, double shift);
// The pixel rectangle of the cell of (row, column) over a picture of that
// size, staggered as the stitch lays the bead.
QRect CellRect(const TStitchGeometry& stitch, int row, int column, QSize beads, QSize picture);

// Lays the grid over picture (Format_RGB32 or Format_ARGB32) and averages its
// cells: pixels weighted by their alpha, never mixed with black. cancelled is
// asked between rows of cells (on a large picture from several threads).
TCellGrid AverageCells(const QImage& picture, EPattern style, QSize beads,
                       const std::function<bool()>& cancelled = {});
