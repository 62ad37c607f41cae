#pragma once
// Where a weaver is in a chart: the current worked row and the run of
// same-coloured beads within it, moved run by run or row by row, with the
// progress so far and the beads of each colour still to weave. Rows and runs
// are the word chart's (WorkedRows, WorkedRuns), so the two always agree.
//
// The current run is the one to string next: beads before it are woven.
// Herringbone is woven a stitch at a time: after its ladder, a row's steps
// are its stitches of two beads (WeaveSteps), its line "[A, A] [A, B] ...".
// Right-angle weave is woven a unit at a time: a row's steps are its units,
// each the beads it adds ("[B, A, B] [A, B] ..."), a run of the kept place
// the unit's number in the row.
// Gaps (runs of removed beads) are shown in the row's text but never stopped
// at by the run moves, and never counted.
#include "export/ChartLegend.h"
#include "export/WordChart.h"
#include "model/Beads_Classes_WorkedRows.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <unordered_map>
#include <vector>

class TWeavePosition {
public:
  // The chart's rows, runs and legend as they are now; the chart must not
  // change while the position is in use (make a new one when it did). Starts
  // at the first row.
  explicit TWeavePosition(const TBeadPattern& pattern);

  int RowCount() const { return int(FRows.size()); }
  bool Empty() const { return FRows.empty(); }
  TWeavePlace Place() const { return FPlace; }
  const TWorkedRow& RowAt(int n) const { return FRows[std::size_t(n)]; }
  const std::vector<TWorkedRun>& RunsOf(int n) const { return FRuns[std::size_t(n)]; }
  // The current run; null on a chart without beads.
  const TWorkedRun* CurrentRun() const;
  // The chart indices of the current run's beads.
  std::vector<int> CurrentRunBeads() const;

  // ---- moving; each is true when the place changed
  // Any place, brought within the chart.
  bool SetPlace(TWeavePlace place);
  // The next run of beads; after the row's last, the first of the next row.
  bool NextRun();
  bool PreviousRun();
  // The first run of the next, previous or first row.
  bool NextRow();
  bool PreviousRow();
  bool FirstRow();
  // The row and run that hold the bead at this chart index.
  bool MoveToBead(int index);

  // ---- progress
  std::int64_t BeadsWoven() const { return FWovenTotal; }
  std::int64_t TotalBeads() const { return FLegend.Beads; }
  // Whole percent woven, rounded down.
  int Percent() const;
  // "Row R of N · B of T beads (P%)", R the current row's label as the word
  // chart prints it ("1&2" for the first peyote pass) and N the last row's.
  QString ProgressText() const;
  // The current row's label and the last row's ("0" on a chart without beads).
  QString RowLabel() const;
  QString LastRowLabel() const;
  // Beads of this shown colour not yet woven.
  std::int64_t LeftOf(TColor color) const;
  const TLegend& Legend() const { return FLegend; }

  // ---- the current row as the word chart prints it
  QString RowLine() const;
  // The same, and where each run's text lies in it.
  QString RowLine(std::vector<TRunSpan>& spans) const;
  QString RowStart() const;
  QStringList RunTexts() const;
  // What the line says after its runs: the step-up or the odd-count turn.
  QString RowEnd() const;
  // The current run's legend entry; null for a gap or an empty chart.
  const TLegendEntry* RunEntry() const;

  // ---- right-angle weave: a row's steps are its units
  bool StepsByUnit() const { return !Empty() && !FRows.front().Units.empty(); }
  // The beads of the unit the step at place adds to, as chart indices: its
  // top, bottom and sides, those the chart's rows hold. Round a tube the
  // last unit's right side is given at the chart's last column, where it
  // would lie beside the unit (the bead itself is the first unit's left
  // side). Empty for a chart not woven by units.
  std::vector<int> UnitBeads(TWeavePlace place) const;
  // "Unit 3 of 12: B, A": the current unit and the keys of the beads it
  // adds; empty for a chart not woven by units.
  QString UnitText() const;

private:
  // The first run at or after (forward) / at or before run in row n that is
  // not a gap; -1 when there is none.
  int SolidRun(int n, int run, bool forward) const;
  int FirstSolidRun(int n) const;
  // Moves to place, counting the beads passed over as woven or unwoven.
  bool MoveTo(TWeavePlace place);
  // Adds (sign 1) or takes away (-1) the beads from a up to b (a before b).
  void Count(TWeavePlace a, TWeavePlace b, int sign);
  int FirstOf(TWeavePlace p) const;
  // A stitch's or unit's beads by their keys: "[A, B]".
  QString StepText(const TWorkedRow& row, const TWorkedRun& step) const;

  const TBeadPattern* FPattern;
  std::vector<TWorkedRow> FRows;
  std::vector<std::vector<TWorkedRun>> FRuns;
  TLegend FLegend;
  TWeavePlace FPlace;
  std::unordered_map<TColor, std::int64_t> FWoven;
  std::int64_t FWovenTotal = 0;
};
