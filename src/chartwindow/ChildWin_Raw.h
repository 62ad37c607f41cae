#pragma once
// Right-angle weave as the chart window's tools see it: beads kept in rows
// of the store two to a row of units, so a selection moves and a paste lands
// in whole units, never onto a place between units, and the pointer's
// read-out names units. No widgets here.
#include "chartwindow/ChildWin_Clipboard.h"
#include "chartwindow/ChildWin_SelectionMove.h"

// Where the selection goes when dragged from the bead from to the bead to:
// by whole units (two rows of the store, one column), shortened so that every
// bead stays on the chart and lands on a bead; round a tube across the seam.
std::vector<TBeadMove> RawMoveTargets(const TBeadPattern& pattern, const TBeadList& selection, int from,
                                      int to);

// The row of the store a clipboard's first row lands on when pasted at this
// row: one that lies as the copied first row lay (across or standing), the
// pointed row or the one above it.
int RawPasteRow(const TBeadList& clipboard, int row);

// The unit (row of units from the top, column of units) a bead of the store
// reads out as: the unit below a bead lying across, the unit right of a
// standing one, the last unit for the beads of the chart's bottom and right
// edges.
struct TRawUnit {
  int Row = 0, Column = 0;
};
TRawUnit RawUnitOf(const TStitchGeometry& stitch, int row, int column);
