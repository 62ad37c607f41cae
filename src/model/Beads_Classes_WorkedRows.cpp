/*
 * Takes the working order of a chart's beads from its stitch geometry and splits each worked row
 * into runs of one shown colour, or into weave steps. Each row lookup first checks through
 * HasBeads that the bead list matches the chart's size, so a chart without beads has no rows.
 * WeavePlaceFault and ClampWeavePlace count a row's places with the same WeaveSteps that weave
 * mode walks.
 */
#include "model/Beads_Classes_WorkedRows.h"

#include <algorithm>

namespace {

bool HasBeads(const TBeadPattern& p) {
  const int w = p.BeadPatternWidth(), h = p.BeadPatternHeight();
  // Multiplied as size_t so a large width times height cannot overflow int before it is compared
  // with the bead count.
  return w > 0 && h > 0 && std::size_t(w) * std::size_t(h) == p.Beads().size();
}

}  // namespace

int WorkedRowCount(const TBeadPattern& pattern) {
  return HasBeads(pattern) ? pattern.Geometry().WorkedLineCount() : 0;
}

TWorkedRow WorkedRowAt(const TBeadPattern& pattern, int n) {
  return HasBeads(pattern) ? pattern.Geometry().WorkedLineAt(n) : TWorkedRow();
}

std::vector<TWorkedRow> WorkedRows(const TBeadPattern& pattern) {
  std::vector<TWorkedRow> rows;
  const int count = WorkedRowCount(pattern);
  rows.reserve(std::size_t(count));
  for (int n = 0; n < count; ++n) rows.push_back(WorkedRowAt(pattern, n));
  return rows;
}

void WorkedRuns(const TBeadPattern& pattern, const TWorkedRow& row, std::vector<TWorkedRun>& out) {
  out.clear();
  const auto& beads = pattern.Beads();
  const TColor base = pattern.BaseBeadColor();
  for (int i = 0; i < int(row.Beads.size()); ++i) {
    const StoredBead& b = beads[std::size_t(row.Beads[std::size_t(i)])];
    const bool removed = b.State == BeadRemoved;
    // A base bead takes the pattern's base colour, so it joins a neighbouring run of that shown
    // colour: base, base, removed gives the run {0, 2} and then the gap {2, 1}.
    const TColor color = removed ? 0 : b.State == BeadBase ? base : b.Color;
    if (!out.empty() && out.back().Removed == removed && out.back().Color == color) {
      ++out.back().Count;
      continue;
    }
    out.push_back(TWorkedRun{i, 1, removed, color});
  }
}

std::vector<TWorkedRun> WorkedRuns(const TBeadPattern& pattern, const TWorkedRow& row) {
  std::vector<TWorkedRun> runs;
  WorkedRuns(pattern, row, runs);
  return runs;
}

void WeaveSteps(const TBeadPattern& pattern, const TWorkedRow& row, std::vector<TWorkedRun>& out) {
  if (!StepsByStitch(row)) return WorkedRuns(pattern, row, out);
  out.clear();
  const auto& beads = pattern.Beads();
  const TColor base = pattern.BaseBeadColor();
  const int count = int(row.Beads.size());
  // A unit's new beads (none in a unit a stored size cuts short), or a stitch's two.
  const bool units = !row.Units.empty();
  // Without units a row goes by pairs: 5 beads make (5 + 1) / 2 = 3 steps of 2, 2 and, clamped to
  // what is left, 1.
  const int steps = units ? int(row.Units.size()) : (count + 1) / 2;
  for (int n = 0, i = 0; n < steps; ++n) {
    const int size = std::clamp(units ? row.Units[std::size_t(n)] : 2, 0, count - i);
    TWorkedRun step{i, size, true, 0};
    i += size;
    // Walking back to First leaves the colour of the step's first bead that is not removed; a step
    // of only removed beads, or of none, keeps Removed and colour 0.
    for (int k = i - 1; k >= step.First; --k) {
      const StoredBead& b = beads[std::size_t(row.Beads[std::size_t(k)])];
      if (b.State == BeadRemoved) continue;
      step.Removed = false;
      step.Color = b.State == BeadBase ? base : b.Color;
    }
    out.push_back(step);
  }
}

namespace {
int StepCount(const TBeadPattern& pattern, int n) {
  std::vector<TWorkedRun> steps;
  WeaveSteps(pattern, WorkedRowAt(pattern, n), steps);
  return int(steps.size());
}
}  // namespace

QString WeavePlaceFault(const TBeadPattern& pattern, TWeavePlace place) {
  const int rows = WorkedRowCount(pattern);
  if (place.Row < 0 || place.Row >= rows)
    return QStringLiteral("it names row %1 of a chart of %2 worked rows").arg(qint64(place.Row) + 1).arg(rows);
  const int runs = StepCount(pattern, place.Row);
  if (place.Run < 0 || place.Run >= runs)
    return QStringLiteral("it names run %1 of a row of %2 runs").arg(qint64(place.Run) + 1).arg(runs);
  return QString();
}

TWeavePlace ClampWeavePlace(const TBeadPattern& pattern, TWeavePlace place) {
  const int rows = WorkedRowCount(pattern);
  if (rows == 0) return {};
  place.Row = std::clamp(place.Row, 0, rows - 1);
  const int runs = StepCount(pattern, place.Row);
  // std::max keeps the upper bound from dropping below 0 when the row has no steps, since
  // std::clamp needs low <= high; such a row gives run 0.
  place.Run = std::clamp(place.Run, 0, std::max(0, runs - 1));
  return place;
}

int LoomWarpThreads(const TBeadPattern& pattern) {
  return pattern.BeadPattern() == BPloom ? pattern.BeadPatternWidth() + 1 : 0;
}
