// The select tool's move, the selection's flips and turns, and the pastes and
// stamps that follow the pointer until a click lays them down.
#include "chartwindow/ChildWin_Canvas.h"
#include "chartwindow/ChildWin_Raw.h"
#include "chartwindow/ChildWin_Tools.h"
#include "model/ShownColor.h"
#include "platform/Guard.h"
#include "platform/UserInterface.h"

#include <algorithm>
#include <unordered_map>

namespace {

// The message-box caption for each turn; the empty string is returned only for a value outside the
// four listed.
QString TurnCaption(TSelectionTurn turn) {
  switch (turn) {
    case TSelectionTurn::FlipHorizontal: return QStringLiteral("Flip Selection Horizontal");
    case TSelectionTurn::FlipVertical: return QStringLiteral("Flip Selection Vertical");
    case TSelectionTurn::Rotate180: return QStringLiteral("Rotate Selection 180°");
    case TSelectionTurn::Rotate90: return QStringLiteral("Rotate Selection 90°");
  }
  return QString();
}

}  // namespace

// ---------------------------------------------------------------- moving

bool TChartTools::StartMove(TKeyState keys) {
  // With Shift or Ctrl held, no move starts. A move starts only when the pressed bead, Last.Index,
  // is one of the selected beads.
  if (keys.Shift || keys.Ctrl) return false;
  const TBeadList& selection = Host.Selection();
  const bool inside = std::any_of(selection.begin(), selection.end(),
                                  [&](const BeadRecord& e) { return e.Index == Last.Index; });
  if (!inside) return false;
  FloatKind = TFloatKind::Move;
  FloatFrom = Last.Index;
  FloatMoves.clear();
  // Nothing has been drawn yet, so the first FollowPointer repaints only the new floating area.
  FloatShown = QRect();
  return true;
}

void TChartTools::FinishMove() {
  // The moves are copied before the state is reset, because FloatingBounds on the next line still
  // needs FloatKind to be Move to report the floating beads.
  const std::vector<TBeadMove> moves = FloatMoves;
  const QRect before = FloatShown | FloatingBounds() | SelectionBounds();
  FloatShown = QRect();
  const int from = FloatFrom;
  FloatKind = TFloatKind::None;
  FloatMoves.clear();
  FloatFrom = -1;
  // No targets means no bead moves: the float is only erased from the screen.
  if (moves.empty()) {
    Host.UpdateArea(before);
    // Released where it was pressed: a plain click, which clears the selection.
    if (Last.Index == from) ClearSelection();
    return;
  }
  TBeadPattern& pattern = Host.Pattern();
  TDirtyCanvas canvas = Host.EditCanvas();
  // SetModified runs only if MoveBeads reports that the chart changed.
  const bool moved = MoveBeads(pattern, &canvas, moves);
  if (moved) Host.SetModified();
  // The selection goes with its beads.
  TBeadList& selection = Host.Selection();
  const TBeadList was = selection;
  selection.clear();
  for (const TBeadMove& m : moves)
    if (std::optional<BeadRecord> entry = SelectionEntry(pattern, m.To)) selection.push_back(*entry);
  // The old and new selections are stored against the undo group just pushed, so that undoing or
  // redoing that step can restore the matching selection.
  if (moved) RememberMovedSelection(was);
  Host.UpdateArea(before | canvas.Take() | SelectionBounds());
}

// The history cleared after a save, or another chart read into the window
// (whose steps count from 0 again), leaves entries no step can reach, or one
// a different step would: they go.
void TChartTools::PruneMovedSelections() {
  const TBeadPattern& pattern = Host.Pattern();
  // The range starts one past the current group, so with empty undo and redo lists every entry is
  // erased. For example, with UndoGroupId 7 and an undo front of group 3, only keys 3 to 7
  // survive.
  std::int32_t oldest = pattern.UndoGroupId() + 1;
  if (!pattern.UndoList().empty()) oldest = std::min(oldest, pattern.UndoList().front().Group);
  for (const RedoEntry* e : {pattern.RedoList().empty() ? nullptr : &pattern.RedoList().front(),
                             pattern.RedoList().empty() ? nullptr : &pattern.RedoList().back()})
    if (e) oldest = std::min(oldest, e->Undone.Group);
  std::erase_if(MovedSelections, [&](const auto& entry) {
    return entry.first < oldest || entry.first > pattern.UndoGroupId();
  });
}

void TChartTools::RememberMovedSelection(const TBeadList& before) {
  PruneMovedSelections();
  const TBeadPattern& pattern = Host.Pattern();
  if (pattern.UndoList().empty()) return;
  // The key is the newest undo entry's group; without an undo entry nothing is stored.
  MovedSelections[pattern.UndoList().back().Group] = {before, Host.Selection()};
}

void TChartTools::FollowMovedSelection(std::int32_t group, bool undone) {
  // Pruning first keeps an entry whose group number now belongs to a different step from being
  // applied.
  PruneMovedSelections();
  const auto it = MovedSelections.find(group);
  if (it == MovedSelections.end()) return;
  const QRect before = SelectionBounds();
  // Undoing restores the selection from before the move; redoing restores the one after it.
  Host.Selection() = undone ? it->second.first : it->second.second;
  Host.UpdateArea(before | SelectionBounds());
}

bool TChartTools::TurnSelection(TSelectionTurn turn) {
  bool turned = false;
  // The body runs inside Guarded, so `turned` becomes true only if every step below completes.
  Guarded("Turn Selection Failure ", [&] {
    TBeadList& selection = Host.Selection();
    if (selection.empty()) return;
    TBeadPattern& pattern = Host.Pattern();
    // The selection as the chart has it now (rows or columns may have changed since).
    for (BeadRecord& e : selection)
      if (std::optional<BeadRecord> now = SelectionEntry(pattern, e.Index)) e = *now;
    QString why;
    const std::vector<TBeadMove> moves = TurnTargets(pattern, selection, turn, why);
    // An empty `why` means a refusal with nothing to report, so no message is shown.
    if (moves.empty()) {
      if (!why.isEmpty()) UI().MessageBox(why, TurnCaption(turn), TButtons::Ok, TIcon::Information);
      return;
    }
    const QRect before = SelectionBounds();
    TDirtyCanvas canvas = Host.EditCanvas();
    // If the beads did not move, the selection and the history are left untouched.
    if (!MoveBeads(pattern, &canvas, moves)) return;
    const TBeadList was = selection;
    selection.clear();
    for (const TBeadMove& m : moves)
      if (std::optional<BeadRecord> entry = SelectionEntry(pattern, m.To)) selection.push_back(*entry);
    RememberMovedSelection(was);
    Host.SetModified();
    Host.UpdateArea(before | canvas.Take() | SelectionBounds());
    turned = true;
  });
  return turned;
}

// ---------------------------------------------------------------- following the pointer

void TChartTools::ArmPaste() {
  if (Host.BeadClipboard().empty()) return;
  // Any float in progress is dropped first, so only one float is active at a time. FollowPointer
  // then shows the paste at once, under the current pointer.
  Cancel();
  FloatKind = TFloatKind::Paste;
  FollowPointer();
}

void TChartTools::ArmStamp(std::vector<std::pair<int, int>> offsets) {
  if (offsets.empty()) return;
  Cancel();
  StampOffsets = std::move(offsets);
  FloatKind = TFloatKind::Stamp;
  FollowPointer();
}

bool TChartTools::Cancel() {
  // The return value tells the caller whether there was anything to cancel. The area is taken
  // before FloatKind is cleared, since FloatingBounds is empty once nothing floats.
  if (!Floating()) return false;
  const QRect old = FloatShown | FloatingBounds() | SelectionBounds();
  FloatShown = QRect();
  FloatKind = TFloatKind::None;
  FloatMoves.clear();
  StampOffsets.clear();
  FloatFrom = -1;
  Host.UpdateArea(old);
  return true;
}

void TChartTools::FollowPointer() {
  // Only a move needs its targets stored; paste and stamp targets are worked out from Last each
  // time FloatTargets runs.
  if (FloatKind == TFloatKind::Move)
    FloatMoves = MoveTargets(Host.Pattern(), Host.Selection(), FloatFrom, Last.Index);
  const QRect now = FloatingBounds();
  // Both the area drawn before and the area now are repainted. FloatShown then records what is on
  // screen.
  Host.UpdateArea(FloatShown | now);
  FloatShown = now;
}

std::vector<std::pair<int, TColor>> TChartTools::FloatTargets() const {
  std::vector<std::pair<int, TColor>> out;
  const TBeadPattern& pattern = Host.Pattern();
  const int width = pattern.BeadPatternWidth(), height = pattern.BeadPatternHeight();
  const int row = Last.Row, column = Last.Column;
  const TStitchGeometry stitch = pattern.Geometry();
  auto add = [&](int r, int c, TColor color) {
    // Places off the chart, and places the stitch says hold no bead, are skipped. The index is
    // row-major: row 2, column 3 at width 10 gives 23.
    if (r >= 0 && r < height && c >= 0 && c < width && stitch.IsBead(r, c)) out.push_back({r * width + c, color});
  };
  switch (FloatKind) {
    case TFloatKind::Paste: {
      // As PasteBlock lays it down: the block's top-left corner at the pointed bead.
      const TBeadList& clipboard = Host.BeadClipboard();
      const int top = stitch.Raw() ? RawPasteRow(clipboard, row) : row;
      for (const BeadRecord& e : clipboard) add(top + e.Row, column + e.Column, ShownColorOf(pattern, e.State, e.Color));
      break;
    }
    case TFloatKind::Stamp: {
      // The stamp was made for a corner staggered like row 0 and column 0:
      // it moves in whole periods of the stagger so its letters keep their shape.
      const int r0 = row - row % stitch.RowPeriod();
      const int c0 = column - column % stitch.ColumnPeriod();
      const TColor paint = Host.Settings().PaintColor;
      for (const auto& [r, c] : StampOffsets) add(r0 + r, c0 + c, paint);
      break;
    }
    case TFloatKind::Move: {
      std::unordered_map<int, TColor> shown;
      // A source bead that is missing from the selection gets a default TColor through operator[].
      for (const BeadRecord& e : Host.Selection()) shown[e.Index] = e.Color;
      for (const TBeadMove& m : FloatMoves) out.push_back({m.To, shown[m.From]});
      break;
    }
    case TFloatKind::None:
      break;
  }
  return out;
}

std::vector<TChartTools::TFloatingBead> TChartTools::FloatingBeads(const QRect& area) const {
  std::vector<TFloatingBead> beads;
  if (!Floating()) return beads;
  const TBeadPattern& pattern = Host.Pattern();
  for (const auto& [index, color] : FloatTargets()) {
    BeadRecord b;
    if (!pattern.GetBeadInfo(index, b)) continue;
    // Right and Bottom are taken as one past the bead, which is why 1 is subtracted for QRect's
    // inclusive corners.
    const QRect r(QPoint(b.Left, b.Top), QPoint(b.Right - 1, b.Bottom - 1));
    // A null area asks for every floating bead.
    if (area.isNull() || area.intersects(r)) beads.push_back({r, color});
  }
  return beads;
}

QRect TChartTools::FloatingBounds() const {
  QRect r;
  for (const TFloatingBead& b : FloatingBeads(QRect())) r |= b.Area;
  return r;
}

bool TChartTools::LayDown(const TToolSettings& s) {
  // The old area is taken, and the stamp targets read, while FloatKind still holds the float kind;
  // FloatTargets returns nothing once it is None.
  const QRect old = FloatShown | FloatingBounds();
  FloatShown = QRect();
  const TFloatKind kind = FloatKind;
  std::vector<std::pair<int, TColor>> stamp;
  if (kind == TFloatKind::Stamp) stamp = FloatTargets();
  FloatKind = TFloatKind::None;
  StampOffsets.clear();
  ButtonDown = false;
  if (kind == TFloatKind::Paste) {
    PasteBlock();
  } else if (kind == TFloatKind::Stamp && !stamp.empty()) {
    TDirtyCanvas canvas = Host.EditCanvas();
    bool first = true;
    for (const auto& [index, color] : stamp) {
      // Every stamped bead is painted with s.PaintColor, not the colour stored with its target.
      // `first` is true only on the first call.
      Host.Pattern().PaintBeadAt(&canvas, nullptr, index, BeadPainted, s.PaintColor, first);
      first = false;
    }
    Host.SetModified();
    Host.UpdateArea(canvas.Take());
  }
  Host.UpdateArea(old);
  // This always returns true, whatever the float kind was.
  return true;
}
