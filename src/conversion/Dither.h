#pragma once
// Giving every cell one colour of a set: the nearest by CIEDE2000, or with
// Floyd-Steinberg error diffusion in CIELAB, row by row in the direction the
// row is worked (the first row left to right, the next right to left, and so
// on), so the error runs along the thread as the beads are picked up.
#include "conversion/BeadGrid.h"
#include "conversion/ColorLimit.h"

#include <vector>

// Index into colors for every cell, -1 for removed cells. Empty when cancelled;
// MatchCells shares its work among threads, which may each ask cancelled.
// distances, when given, receives every cell's CIEDE2000 difference to its
// colour (0 for removed cells).
std::vector<int> MatchCells(const TCellGrid& grid, const std::vector<TLab>& colors,
                            const TCancelled& cancelled = {}, std::vector<double>* distances = nullptr);
std::vector<int> DitherCells(const TCellGrid& grid, const std::vector<TLab>& colors,
                             const TCancelled& cancelled = {});
// Ordered dithering with a Bayer matrix of side 4 or 8: every cell's colour
// offset in linear light by its threshold, scaled to how far apart the
// colours lie, then matched. The same grid always gives the same beads.
std::vector<int> OrderedDitherCells(const TCellGrid& grid, const std::vector<TLab>& colors, int side,
                                    const TCancelled& cancelled = {});

// Whether row is worked from right to left.
inline bool WorkedRightToLeft(int row) { return row % 2 == 1; }
