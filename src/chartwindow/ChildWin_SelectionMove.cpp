#include "chartwindow/ChildWin_SelectionMove.h"

#include "chartwindow/ChildWin_Raw.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_set>

namespace {

// Every selected bead mapped through map, or nothing when one of them would
// land between beads or off the chart.
std::vector<TBeadMove> MapAll(const TBeadPattern& pattern, const TBeadList& selection,
                              const std::function<TStitchPoint(TStitchPoint)>& map) {
  const TStitchGeometry stitch = pattern.Geometry();
  const int width = stitch.Width();
  std::vector<TBeadMove> moves;
  moves.reserve(selection.size());
  for (const BeadRecord& e : selection) {
    const int to = stitch.BeadAtCentre(map(stitch.Centre(e.Row, e.Column)));
    if (to < 0) return {};
    moves.push_back({e.Row * width + e.Column, to});
  }
  return moves;
}

struct TSpan {
  int Top, Bottom, Left, Right;
  double X0, X1, Y0, Y1;  // in stitch units
};

TSpan SpanOf(EPattern style, const TBeadList& selection) {
  TSpan s{selection.front().Row, selection.front().Row, selection.front().Column,
          selection.front().Column, 1e18, -1e18, 1e18, -1e18};
  for (const BeadRecord& e : selection) {
    s.Top = std::min(s.Top, e.Row), s.Bottom = std::max(s.Bottom, e.Row);
    s.Left = std::min(s.Left, e.Column), s.Right = std::max(s.Right, e.Column);
    const TStitchPoint p = TStitchGeometry(style).Centre(e.Row, e.Column);
    s.X0 = std::min(s.X0, p.X), s.X1 = std::max(s.X1, p.X);
    s.Y0 = std::min(s.Y0, p.Y), s.Y1 = std::max(s.Y1, p.Y);
  }
  return s;
}

}  // namespace

std::vector<TBeadMove> MoveTargets(const TBeadPattern& pattern, const TBeadList& selection,
                                   int from, int to) {
  const int width = pattern.BeadPatternWidth(), height = pattern.BeadPatternHeight();
  if (selection.empty() || width <= 0) return {};
  if (pattern.Geometry().Raw()) return RawMoveTargets(pattern, selection, from, to);
  const EPattern style = pattern.BeadPattern();
  const TStitchGeometry stitch = pattern.Geometry();
  const TSpan span = SpanOf(style, selection);
  int rows = to / width - from / width, columns = to % width - from % width;
  rows = std::clamp(rows, -span.Top, height - 1 - span.Bottom);
  // Round a tube the selection goes on across the seam.
  if (!stitch.Round()) columns = std::clamp(columns, -span.Left, width - 1 - span.Right);
  if (rows == 0 && columns == 0) return {};
  // The drag as a step in the stitch, between two beads' centres.
  const int a = from;
  const TStitchPoint pa = stitch.Centre(a / width, a % width);
  const TStitchPoint pb = stitch.Centre(a / width + rows, a % width + columns);
  std::vector<TBeadMove> moves = MapAll(pattern, selection, [&](TStitchPoint p) {
    return TStitchPoint{p.X + pb.X - pa.X, p.Y + pb.Y - pa.Y};
  });
  if (!moves.empty()) return moves;
  // A two-drop stagger, or a stagger at the chart's edge: by rows and columns.
  for (const BeadRecord& e : selection)
    moves.push_back({e.Row * width + e.Column,
                     (e.Row + rows) * width + ((e.Column + columns) % width + width) % width});
  return moves;
}

namespace {

QString TurnWords(TSelectionTurn turn) {
  switch (turn) {
    case TSelectionTurn::FlipHorizontal: return QStringLiteral("flipped horizontally");
    case TSelectionTurn::FlipVertical: return QStringLiteral("flipped vertically");
    case TSelectionTurn::Rotate180: return QStringLiteral("rotated by 180°");
    case TSelectionTurn::Rotate90: return QStringLiteral("rotated by 90°");
  }
  return QString();
}

// Which rectangular blocks do turn onto themselves, as a hint for the user:
// it follows the stitch's stagger, of rows, of single columns or of column
// pairs (the stagger's period is two pairs), or none.
QString TurnHint(const TStitchGeometry& stitch, TSelectionTurn turn) {
  const bool h = turn == TSelectionTurn::FlipHorizontal, v = turn == TSelectionTurn::FlipVertical;
  if (stitch.StaggersRows())
    return h ? QStringLiteral("a single row")
           : v ? QStringLiteral("a block with an odd number of rows")
               : QStringLiteral("a block with an even number of rows");
  if (stitch.StaggersColumns() && stitch.ColumnPeriod() == 4)
    return h ? QStringLiteral("a block of an odd number of whole column pairs")
           : v ? QStringLiteral("one column pair")
               : QStringLiteral("a block of an even number of whole column pairs");
  if (stitch.StaggersColumns())
    return h ? QStringLiteral("a block with an odd number of columns")
           : v ? QStringLiteral("a single column")
               : QStringLiteral("a block with an even number of columns");
  return turn == TSelectionTurn::Rotate90 ? QStringLiteral("a square block")
                                          : QStringLiteral("a rectangular block");
}

}  // namespace

std::vector<TBeadMove> TurnTargets(const TBeadPattern& pattern, const TBeadList& selection,
                                   TSelectionTurn turn, QString& why) {
  why.clear();
  if (selection.empty()) return {};
  const EPattern style = pattern.BeadPattern();
  const TStitchGeometry stitch = pattern.Geometry();
  // A quarter turn keeps beads touching only in a grid without a stagger.
  if (turn == TSelectionTurn::Rotate90 && (stitch.StaggersRows() || stitch.StaggersColumns())) {
    why = QStringLiteral("A selection can be rotated by 90° only in square and loom charts: "
                         "in the other stitches the beads would no longer touch as they did.");
    return {};
  }
  // Removed beads keep their places and take nothing: the beads that move are
  // the others, and they must land on each other, or beads outside the
  // selection would be overwritten.
  const std::vector<StoredBead>& beads = pattern.Beads();
  TBeadList moving;
  std::unordered_set<int> movingSet;
  for (const BeadRecord& e : selection) {
    if (e.Index < 0 || std::size_t(e.Index) >= beads.size()) continue;
    if (beads[std::size_t(e.Index)].State == BeadRemoved) continue;
    if (movingSet.insert(e.Index).second) moving.push_back(e);
  }
  if (moving.empty()) return {};
  // A turn that maps the beads onto themselves keeps their outline in place,
  // so it turns about the middle of that outline and nowhere else.
  const TSpan span = SpanOf(style, moving);
  const double cx = (span.X0 + span.X1) / 2, cy = (span.Y0 + span.Y1) / 2;
  std::vector<TBeadMove> moves = MapAll(pattern, moving, [&](TStitchPoint p) -> TStitchPoint {
    switch (turn) {
      case TSelectionTurn::FlipHorizontal: return {2 * cx - p.X, p.Y};
      case TSelectionTurn::FlipVertical: return {p.X, 2 * cy - p.Y};
      case TSelectionTurn::Rotate180: return {2 * cx - p.X, 2 * cy - p.Y};
      case TSelectionTurn::Rotate90: return {cx - (p.Y - cy), cy + (p.X - cx)};
    }
    return p;
  });
  const bool ontoItself =
      !moves.empty() && std::all_of(moves.begin(), moves.end(),
                                    [&](const TBeadMove& m) { return movingSet.count(m.To) > 0; });
  if (!ontoItself) {
    const bool flip =
        turn == TSelectionTurn::FlipHorizontal || turn == TSelectionTurn::FlipVertical;
    why = QStringLiteral("The selection cannot be %1 in place: in this stitch its %2 image "
                         "does not fall on the selected beads themselves, so beads outside the "
                         "selection would be overwritten. Select beads whose outline stays the "
                         "same, such as %3.")
              .arg(TurnWords(turn), flip ? QStringLiteral("mirror") : QStringLiteral("turned"),
                   TurnHint(stitch, turn));
    return {};
  }
  return moves;
}

bool MoveBeads(TBeadPattern& pattern, TCanvas* canvas, const std::vector<TBeadMove>& moves) {
  const std::vector<StoredBead>& beads = pattern.Beads();
  struct TLifted {
    int To;
    BeadState State;
    TColor Color;
  };
  std::vector<TLifted> lifted;
  lifted.reserve(moves.size());
  for (const TBeadMove& m : moves) {
    if (m.From < 0 || m.To < 0 || std::size_t(m.From) >= beads.size() ||
        std::size_t(m.To) >= beads.size())
      continue;
    const StoredBead& b = beads[std::size_t(m.From)];
    if (b.State == BeadRemoved) continue;
    lifted.push_back({m.To, b.State, b.Color});
  }
  if (lifted.empty()) return false;
  bool first = true;
  // Lifted first, then put down: a bead may land where another was lifted from.
  for (const TBeadMove& m : moves) {
    if (m.From < 0 || std::size_t(m.From) >= beads.size() ||
        beads[std::size_t(m.From)].State == BeadRemoved)
      continue;
    pattern.PaintBeadAt(canvas, nullptr, m.From, BeadBase, 0, first);
    first = false;
  }
  for (const TLifted& l : lifted) pattern.PaintBeadAt(canvas, nullptr, l.To, l.State, l.Color, false);
  return true;
}
