#pragma once
// The rows of a chart in the order they are worked at the bead table: the word
// chart prints them, weave mode walks them, and a kept weave place is checked
// against them. One computation, so all three always agree.
//
// The order itself is the stitch geometry's (TStitchGeometry::WorkedLineAt):
// rows of a flat chart, rounds or the turns of a spiral in the round.
#include "model/Beads_Classes.h"

#include <QString>
#include <vector>

// One worked row (or round, or turn of a spiral) in working order.
using TWorkedRow = TWorkedLine;

// Beads next to each other in a worked row that show one colour, or that are
// all removed (a gap): positions First .. First + Count - 1 of the row's Beads.
struct TWorkedRun {
  int First = 0;
  int Count = 0;
  bool Removed = false;
  TColor Color = 0;  // the shown colour; 0 for a gap
};

// How many worked rows the chart has; rows without a bead position are left
// out. 0 for a chart without beads.
int WorkedRowCount(const TBeadPattern& pattern);
// The n-th worked row (0 the first); an empty row outside 0 .. count - 1.
TWorkedRow WorkedRowAt(const TBeadPattern& pattern, int n);
// Every worked row of the chart in working order.
std::vector<TWorkedRow> WorkedRows(const TBeadPattern& pattern);

// The runs of a worked row, in working order, into out (reused).
void WorkedRuns(const TBeadPattern& pattern, const TWorkedRow& row, std::vector<TWorkedRun>& out);
std::vector<TWorkedRun> WorkedRuns(const TBeadPattern& pattern, const TWorkedRow& row);

// The steps weave mode takes through a worked row: its runs, but in a
// herringbone row after the ladder its stitches, two beads each (a pair),
// and in right-angle weave its units, each unit's new beads, whatever their
// colours. A step's Color is its first bead's; Removed when all its beads
// are removed (or it has none).
void WeaveSteps(const TBeadPattern& pattern, const TWorkedRow& row, std::vector<TWorkedRun>& out);
// Whether a row's weave steps are its stitches or units rather than its runs.
inline bool StepsByStitch(const TWorkedRow& row) { return row.Stitches > 0 || !row.Units.empty(); }

// The warp threads a loom chart is woven on: one more than its beads across.
// 0 for a chart in any other stitch.
int LoomWarpThreads(const TBeadPattern& pattern);

// Why place names no weave step of this chart ("it names row 9 of 8"); empty when it does.
QString WeavePlaceFault(const TBeadPattern& pattern, TWeavePlace place);
// The nearest place that names a run of this chart ({0, 0} when it has none).
TWeavePlace ClampWeavePlace(const TBeadPattern& pattern, TWeavePlace place);
