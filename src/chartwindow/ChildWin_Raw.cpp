#include "chartwindow/ChildWin_Raw.h"

#include <algorithm>
#include <climits>

std::vector<TBeadMove> RawMoveTargets(const TBeadPattern& pattern, const TBeadList& selection, int from,
                                      int to) {
  const TStitchGeometry stitch = pattern.Geometry();
  const int width = stitch.Width(), height = stitch.Height(), units = stitch.UnitsAcross();
  if (selection.empty() || width <= 0 || units <= 0) return {};
  // The units the drag went between: a bead's unit is the one whose top
  // row or sides it is (the row of the store halved).
  int rows = 2 * ((to / width) / 2 - (from / width) / 2), columns = to % width - from % width;
  int up = INT_MAX, down = INT_MAX, leftward = INT_MAX, rightward = INT_MAX;
  for (const BeadRecord& e : selection) {
    up = std::min(up, e.Row);
    down = std::min(down, height - 1 - e.Row);
    // The last column of the store holds standing beads only, and none in the round.
    leftward = std::min(leftward, e.Column);
    rightward = std::min(rightward, (stitch.LiesAcross(e.Row) || stitch.Round() ? width - 2 : width - 1) - e.Column);
  }
  // Rows only by two, so beads lying across stay across.
  rows = std::clamp(rows, -(up - up % 2), down - down % 2);
  if (!stitch.Round()) columns = std::clamp(columns, -leftward, std::max(0, rightward));
  if (rows == 0 && columns == 0) return {};
  std::vector<TBeadMove> moves;
  moves.reserve(selection.size());
  for (const BeadRecord& e : selection) {
    const int r = e.Row + rows;
    const int c = stitch.Round() ? ((e.Column + columns) % units + units) % units : e.Column + columns;
    if (r < 0 || r >= height || c < 0 || c >= width || !stitch.IsBead(r, c)) return {};
    moves.push_back({e.Row * width + e.Column, r * width + c});
  }
  return moves;
}

int RawPasteRow(const TBeadList& clipboard, int row) {
  // A bead lying across is wider than tall: the copied first row says how it lay.
  bool across = true;
  for (const BeadRecord& e : clipboard)
    if (e.Row == 0) {
      across = e.Right - e.Left > e.Bottom - e.Top;
      break;
    }
  const int wanted = across ? 0 : 1;
  if ((row & 1) == wanted) return row;
  return row > 0 ? row - 1 : row + 1;
}

TRawUnit RawUnitOf(const TStitchGeometry& stitch, int row, int column) {
  const int lastRow = std::max(0, stitch.UnitsUp() - 1), lastColumn = std::max(0, stitch.UnitsAcross() - 1);
  return {std::min(row / 2, lastRow), std::min(column, lastColumn)};
}
