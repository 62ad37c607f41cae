#pragma once
// The colours of a converted chart with its small regions cleaned away. Clean-up
// moves beads to a neighbour's colour, so the colours chosen before no longer
// sit at the middle of their beads: they are fitted again to the beads that
// now wear them, for as long as that brings the beads closer to their cells.
#include "conversion/BeadGrid.h"
#include "conversion/ColorCatalogue.h"
#include "conversion/ColorLimit.h"

#include <vector>

// index: every cell's colour in allowed (-1 for removed cells), as matched.
// palette: the catalogue allowed was chosen from (empty for free colours).
// refit: fit the colours again (off when the cells were dithered).
// Changes allowed and index in place; false when cancelled.
bool CleanChartColors(const TCellGrid& grid, std::vector<TCatalogueColor>& allowed, std::vector<int>& index,
                      const std::vector<TCatalogueColor>& palette, int minRegion, bool refit,
                      const TCancelled& cancelled = {});
