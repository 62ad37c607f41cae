#include "model/Beads_Classes_WorkedRows.h"

#include <algorithm>

namespace {

bool IsPeyoteLike(EPattern s) { return s == BPpeyote || s == BP2DropPeyote; }

// Whether column c lies lower (is staggered down) in a peyote-like style.
bool IsLowerColumn(EPattern s, int c) {
  return s == BPpeyote ? c % 2 == 0 : (c % 4 == 0 || c % 4 == 1);
}

// Column 0 is always a lower one, so the lower pass never comes out empty; the
// higher pass does only on charts too narrow to have a higher column.
bool HasHigherColumn(EPattern s, int width) { return s == BPpeyote ? width >= 2 : width >= 3; }

bool HasBeads(const TBeadPattern& p) {
  const int w = p.BeadPatternWidth(), h = p.BeadPatternHeight();
  return w > 0 && h > 0 && std::size_t(w) * std::size_t(h) == p.Beads().size();
}

}  // namespace

int WorkedRowCount(const TBeadPattern& pattern) {
  if (!HasBeads(pattern)) return 0;
  const int h = pattern.BeadPatternHeight();
  const EPattern style = pattern.BeadPattern();
  if (!IsPeyoteLike(style)) return h;
  return 1 + (h - 1) * (HasHigherColumn(style, pattern.BeadPatternWidth()) ? 2 : 1);
}

TWorkedRow WorkedRowAt(const TBeadPattern& pattern, int n) {
  TWorkedRow row;
  if (n < 0 || n >= WorkedRowCount(pattern)) return row;
  const int w = pattern.BeadPatternWidth(), h = pattern.BeadPatternHeight();
  const EPattern style = pattern.BeadPattern();
  auto index = [w](int r, int c) { return r * w + c; };
  row.Beads.reserve(std::size_t(w));

  if (!IsPeyoteLike(style)) {
    const int r = h - 1 - n;
    row.Label = QString::number(n + 1);
    row.FromRight = style != BPloom && (n + 1) % 2 == 0;
    for (int i = 0; i < w; ++i) row.Beads.push_back(index(r, row.FromRight ? w - 1 - i : i));
    return row;
  }
  if (n == 0) {
    row.Label = QStringLiteral("1&2");
    for (int c = 0; c < w; ++c) row.Beads.push_back(index(h - 1, c));
    return row;
  }
  // Passes 3, 4, 5 ... of the word chart, the higher ones left out when the
  // chart has no higher column.
  const int k = HasHigherColumn(style, w) ? n + 2 : 2 * n + 1;
  const int r = h - 1 - (k - 1) / 2;
  const bool lower = k % 2 == 1;
  row.Label = QString::number(k);
  row.FromRight = lower;
  for (int i = 0; i < w; ++i) {
    const int c = lower ? w - 1 - i : i;
    if (IsLowerColumn(style, c) == lower) row.Beads.push_back(index(r, c));
  }
  return row;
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

QString WeavePlaceFault(const TBeadPattern& pattern, TWeavePlace place) {
  const int rows = WorkedRowCount(pattern);
  if (place.Row < 0 || place.Row >= rows)
    return QStringLiteral("it names row %1 of a chart of %2 worked rows").arg(qint64(place.Row) + 1).arg(rows);
  const int runs = int(WorkedRuns(pattern, WorkedRowAt(pattern, place.Row)).size());
  if (place.Run < 0 || place.Run >= runs)
    return QStringLiteral("it names run %1 of a row of %2 runs").arg(qint64(place.Run) + 1).arg(runs);
  return QString();
}

TWeavePlace ClampWeavePlace(const TBeadPattern& pattern, TWeavePlace place) {
  const int rows = WorkedRowCount(pattern);
  if (rows == 0) return {};
  place.Row = std::clamp(place.Row, 0, rows - 1);
  const int runs = int(WorkedRuns(pattern, WorkedRowAt(pattern, place.Row)).size());
  place.Run = std::clamp(place.Run, 0, std::max(0, runs - 1));
  return place;
}
