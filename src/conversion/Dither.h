#pragma once
// Giving every cell one colour of a set: the nearest by CIEDE2000, or with
// Floyd-Steinberg error diffusion in CIELAB, row by row in the direction the
// row is worked (the first row left to right, the next right to left, and so
// on), so the error runs along the thread as the beads are picked up.
#include "conversion/BeadGrid.h"
#include "conversion/ColorLimit.h"

#include <vector>

// Index into colors for every cell, -1 for removed cells. Empty when cancelled.
std::vector<int> MatchCells(const TCellGrid& grid, const std::vector<TLab>& colors,
                            const TCancelled& cancelled = {});
std::vector<int> DitherCells(const TCellGrid& grid, const std::vector<TLab>& colors,
                             const TCancelled& cancelled = {});

// Whether row is worked from right to left.
inline bool WorkedRightToLeft(int row) { return row % 2 == 1; }
