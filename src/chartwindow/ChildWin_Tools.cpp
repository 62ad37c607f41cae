#include "chartwindow/ChildWin_Tools.h"

#include "chartwindow/ChildWin_Raw.h"

#include "model/RopeAround.h"
#include "platform/Guard.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Shows the hourglass for the lifetime of the scope, even when a step fails.
class TBusy {
public:
  explicit TBusy(TChartToolHost& host) : Host(host) { Host.SetBusy(true); }
  ~TBusy() { Host.SetBusy(false); }
  TBusy(const TBusy&) = delete;
  TBusy& operator=(const TBusy&) = delete;
private:
  TChartToolHost& Host;
};

}  // namespace

TPicture& TChartToolHost::Bitmap() {
  static TPicture none;
  return none;
}

TChartTools::TChartTools(TChartToolHost& host) : Host(host) {}

// ---------------------------------------------------------------- lookups

bool TChartTools::LookUp(int x, int y) {
  TBeadHit hit;
  const std::optional<TColor> shown = Host.Pattern().FindBeadInfo(x, y, hit);
  if (!shown) return false;  // the last bead found stays as it was
  Last = hit;
  HitRecord.Color = *shown;
  HitRecord.Index = hit.Index;
  HitRecord.Row = hit.Row;
  HitRecord.Column = hit.Column;
  HitRecord.Left = hit.Left;
  HitRecord.Top = hit.Top;
  HitRecord.Right = hit.Right;
  HitRecord.Bottom = hit.Bottom;
  return true;
}

// The picture keeps the change and the window repaints just that bead.
void TChartTools::PaintBoth(int index, BeadState state, TColor color) {
  TDirtyCanvas canvas = Host.EditCanvas();
  Host.Pattern().PaintBeadAt(&canvas, nullptr, index, state, color, true);
  Host.UpdateArea(canvas.Take());
}

// ---------------------------------------------------------------- mouse down

void TChartTools::MouseDown(TMouseButton button, TKeyState keys, int x, int y) {
  Guarded("Mouse Down Failure ", [&] {
    if (button == TMouseButton::Right) Host.ShowPopup(x, y);
    const bool found = LookUp(x, y);
    if (button != TMouseButton::Left || !found) return;
    ButtonDown = true;
    StrokeIndex = -1;
    SelectFrom.reset();
    const TToolSettings s = Host.Settings();
    // A paste or stamp following the pointer is laid down by this click.
    if (Floating() && FloatKind != TFloatKind::Move) {
      LayDown(s);
      return;
    }
    switch (s.ToolCode) {
      case PaintTool:
        ClearSelection();
        // A click within two pixels of the previous paint click does nothing.
        if (std::abs(x - AnchorPos.x()) <= 2 && std::abs(y - AnchorPos.y()) <= 2) return;
        AnchorPos = QPoint(x, y);
        StrokeTo(Last.Index, s);
        break;
      case FillTool:
        ClearSelection();
        Fill(s);
        break;
      case ZoomInTool:
        ZoomStep(0.25f, keys);
        break;
      case ZoomOutTool:
        ZoomStep(-0.25f, keys);
        break;
      case EraseTool:
        ClearSelection();
        StrokeTo(Last.Index, s);
        break;
      case LineTool:
      case RectangleTool:
      case CircleTool:
        ClearSelection();
        AnchorPos = QPoint(x, y);
        AnchorRect = Last;
        break;
      case DeleteBeadTool:
        ClearSelection();
        StrokeTo(Last.Index, s);
        break;
      case EyedropperTool:
        ClearSelection();
        Host.TakePaintColor(HitRecord.Color);
        break;
      case DeleteRowTool:
      case DeleteColumnTool:
      case AddRowTool:
      case AddColumnTool:
        RowColumnTool(s.ToolCode);
        break;
      case SelectTool:
        // A press inside the selection picks it up to move it; a plain press
        // elsewhere may begin a rectangle.
        if (StartMove(keys)) break;
        SelectClick(keys);
        if (!keys.Shift && !keys.Ctrl) SelectFrom = SelectionEntry(Host.Pattern(), Last.Index);
        break;
      default:
        break;
    }
  });
}

void TChartTools::Fill(const TToolSettings& s) {
  TBusy busy(Host);
  TBeadPattern& pattern = Host.Pattern();
  pattern.SetProgressHandle(nullptr);
  // Every bead the mode admits, wherever it is: the clicked bead only starts it.
  // The chart is then drawn afresh in one pass, quicker than bead by bead.
  if (s.FillMode == 3) {
    FillArea(s);
    return;
  }
  if (s.FillMode == 2)
    pattern.ReplaceColor(nullptr, s.FillColor, s.PaintColor);
  else
    pattern.FillAll(nullptr, s.FillColor, s.FillMode == 1);
  Host.RedrawChart();
  Host.SetModified();
  Host.RepaintChart();
}

void TChartTools::FillArea(const TToolSettings& s) {
  // Only the clicked bead's area: drawn bead by bead into the picture, and the
  // window repaints the part that changed.
  if (s.Mirror != 0) {
    FillAreaMirrored(s);
    return;
  }
  TDirtyCanvas canvas = Host.EditCanvas();
  if (Host.Pattern().FillConnected(&canvas, Last.Index, s.FillColor) > 0) Host.SetModified();
  Host.UpdateArea(canvas.Take());
}

bool TChartTools::ZoomStep(float step, TKeyState keys) {
  ClearSelection();
  TBeadPattern& pattern = Host.Pattern();
  pattern.SetIsZoom(true);
  const float zoom = pattern.Zoom() + step;
  if (zoom > 2.25f) {
    pattern.SetZoom(2.25f);
    return false;
  }
  if (zoom < 0.5f) {
    pattern.SetZoom(0.5f);
    return false;
  }
  return ZoomTo(zoom, keys);
}

bool TChartTools::ZoomTo(float zoom, TKeyState keys) {
  {
    TBusy busy(Host);
    TBeadPattern& pattern = Host.Pattern();
    pattern.SetIsZoom(true);
    const float old = pattern.Zoom();
    if (zoom == old) return false;
    pattern.SetZoom(zoom);
    // A layout that cannot be made leaves the chart at its old zoom.
    if (!Host.RebuildForZoom()) {
      pattern.SetZoom(old);
      return false;
    }
  }
  // The old highlight and read-out belong to the old layout.
  ForgetHighlight();
  MouseMove(keys, 6, 6);
  MouseMove(keys, 0, 0);
  return true;
}

bool TChartTools::StepZoom(int direction, TKeyState keys) {
  if (direction == 0) return ResetZoom(keys);
  // Not in the middle of a drag: the new layout would move the beads under
  // the stroke, and the reset moves would paint.
  if (ButtonDown) return false;
  bool changed = false;
  Guarded("Zoom Failure ", [&] { changed = ZoomStep(direction > 0 ? 0.25f : -0.25f, keys); });
  return changed;
}

bool TChartTools::ResetZoom(TKeyState keys) {
  if (ButtonDown) return false;
  bool changed = false;
  Guarded("Zoom Failure ", [&] {
    ClearSelection();
    changed = ZoomTo(1.0f, keys);
  });
  return changed;
}

void TChartTools::RowColumnTool(int tool) {
  // These tools act once.
  Host.SelectTool(SelectTool);
  Host.LetPendingRun();
  TBeadPattern& pattern = Host.Pattern();
  // A column of a rope is a bead of every round: the rope keeps 3 to 300 around.
  const int around = pattern.BeadPatternWidth() + (tool == AddColumnTool ? 1 : tool == DeleteColumnTool ? -1 : 0);
  if (IsRope(pattern.BeadPattern()) && !FitsRopeAround(around)) {
    UI().MessageBox(QStringLiteral("This rope has %1 beads around, and %2.\nIt stays as it is.")
                        .arg(pattern.BeadPatternWidth())
                        .arg(RopeAroundLimit()),
                    tool == AddColumnTool ? QStringLiteral("Add Column") : QStringLiteral("Delete Column"),
                    TButtons::Ok, TIcon::Information);
    return;
  }
  ClearSelection();
  pattern.SetIsZoom(true);
  // Herringbone's columns go in pairs: a column is added or deleted with its
  // partner, at the pair's first column.
  const int width = pattern.BeadPatternWidth();
  const bool pairs = pattern.Geometry().Pairs() && width > 0;
  const int row = pairs ? Last.Index / width : 0, first = pairs ? Last.Index % width - Last.Index % width % 2 : 0;
  auto atPair = [&] { return row * pattern.BeadPatternWidth() + first; };
  switch (tool) {
    case DeleteRowTool: pattern.DeleteRow(Last.Index); break;
    case DeleteColumnTool:
      if (!pairs) pattern.DeleteColumn(Last.Index);
      else
        for (int i = 0, n = first + 1 < width ? 2 : 1; i < n; ++i) pattern.DeleteColumn(atPair());
      break;
    case AddRowTool: pattern.AddRow(Last.Index); break;
    case AddColumnTool:
      if (!pairs) pattern.AddColumn(Last.Index);
      else
        for (int i = 0; i < 2; ++i) pattern.AddColumn(atPair());
      break;
    default: break;
  }
  ForgetHighlight();
  Host.RebuildForRowsColumns();
  Host.SetModified();
}

void TChartTools::SelectClick(TKeyState keys) {
  const QRect before = SelectionBounds();
  SelectBead(Host.Pattern(), Host.Selection(), keys.Shift, keys.Ctrl, HitRecord);
  Host.UpdateArea(before | SelectionBounds());
}

void TChartTools::SelectDrag() {
  // As Shift+click from the pressed bead: the rectangle between the two.
  const QRect before = SelectionBounds();
  TBeadList& selection = Host.Selection();
  selection.assign(1, *SelectFrom);
  SelectBead(Host.Pattern(), selection, true, false, HitRecord);
  Host.UpdateArea(before | SelectionBounds());
}

// ---------------------------------------------------------------- mouse move

void TChartTools::MoveHighlight(bool found) {
  const QRect old = HighlightRect;
  HighlightRect = found ? OutlineRect(Last) : QRect();
  Host.UpdateArea(old | HighlightRect);
  Host.LetPendingRun();
}

void TChartTools::ForgetHighlight() {
  const QRect old = HighlightRect;
  HighlightRect = QRect();
  if (!old.isNull()) Host.UpdateArea(old);
}

void TChartTools::MouseMove(TKeyState keys, int x, int y) {
  Guarded("Mouse Move Failure ", [&] {
    if (!Host.WindowActive()) return;
    const TToolSettings s = Host.Settings();
    // No lookup while the pointer stays within two pixels of the last one.
    if (std::abs(x - LastLookupPos.x()) > 2 || std::abs(y - LastLookupPos.y()) > 2) {
      const bool found = LookUp(x, y);
      if (s.BeadHighlight && (!found || Last.Index != LastMoveIndex)) MoveHighlight(found);
      if (!found) {
        Host.ShowRowColumn(QString(), QString());
        // Coming back to where the last bead was found must look up again,
        // or the read-out would stay blank over a bead.
        LastLookupPos = QPoint(-100, -100);
        return;
      }
      // Right-angle weave reads out the unit, as its rulers number units.
      const TStitchGeometry stitch = Host.Pattern().Geometry();
      const TRawUnit unit = stitch.Raw() ? RawUnitOf(stitch, Last.Row, Last.Column) : TRawUnit{Last.Row, Last.Column};
      Host.ShowRowColumn(QString::number(unit.Row + 1), QString::number(unit.Column + 1));
      Host.LetPendingRun();
      LastLookupPos = QPoint(x, y);
    }
    if (Floating() && Last.Index != LastMoveIndex &&
        (FloatKind != TFloatKind::Move || ButtonDown))
      FollowPointer();
    if (ButtonDown && Last.Index != LastMoveIndex) {
      switch (s.ToolCode) {
        case PaintTool:
        case EraseTool:
        case DeleteBeadTool:
          // A drag may begin with a click that was too close to paint; the
          // beads it paints are still unsaved changes.
          StrokeTo(Last.Index, s);
          break;
        case LineTool:
        case RectangleTool:
        case CircleTool:
          RubberBand(s);
          break;
        case SelectTool:
          if (SelectFrom && !Floating()) SelectDrag();
          break;
        default:
          break;
      }
    }
    LastMoveIndex = Last.Index;
    (void)keys;
  });
}

void TChartTools::RubberBand(const TToolSettings& s) {
  const QRect old = OutlineText.Bounds();
  OutlineText.Clear();
  if (s.ToolCode == CircleTool) FillText.Clear();
  TShapeTracer tracer(Host.Pattern(), OutlineText, FillText);
  tracer.LineDeviation = s.LineDeviation;
  tracer.Unbroken = s.Unbroken;
  tracer.FillPolygons = s.FillPolygons;
  const QPoint a = BeadCentre(AnchorRect), c = BeadCentre(Last);
  switch (s.ToolCode) {
    case LineTool:
      tracer.DrawLine(a.x(), a.y(), c.x(), c.y());
      break;
    case RectangleTool:
      tracer.DrawRectangle(a.x(), a.y(), c.x(), c.y(), false);
      break;
    case CircleTool:
      tracer.DrawEllipseThrough(AnchorRect, Last, ShiftHeld);
      break;
    default:
      break;
  }
  if (s.Mirror != 0) MirrorList(OutlineText, s.Mirror);
  Host.UpdateArea(old | OutlineText.Bounds());
}

// ---------------------------------------------------------------- mouse up

void TChartTools::MouseUp(TMouseButton button, TKeyState keys, int x, int y) {
  Guarded("Mouse Up Failure ", [&] {
    const bool wasDown = ButtonDown;
    ButtonDown = false;
    StrokeIndex = -1;
    SelectFrom.reset();
    LookUp(x, y);
    if (!wasDown || button != TMouseButton::Left) return;
    if (FloatKind == TFloatKind::Move) {
      FinishMove();
      return;
    }
    const TToolSettings s = Host.Settings();
    if (s.ToolCode == LineTool || s.ToolCode == RectangleTool || s.ToolCode == CircleTool)
      FinishShape(s, x, y);
  });
  (void)keys;
}

void TChartTools::FinishShape(const TToolSettings& s, int, int) {
  TBeadPattern& pattern = Host.Pattern();
  const QRect old = OutlineText.Bounds();
  TDirtyCanvas canvas = Host.EditCanvas();
  // A shape that takes no bead leaves the chart as it was, and unchanged.
  bool painted = false;
  if (s.ToolCode == RectangleTool) {
    // Traced again with its interior, to the bead under the release point
    // (or the last one the pointer was over).
    OutlineText.Clear();
    FillText.Clear();
    TShapeTracer tracer(pattern, OutlineText, FillText);
    tracer.LineDeviation = s.LineDeviation;
    tracer.Unbroken = s.Unbroken;
    tracer.FillPolygons = s.FillPolygons;
    const QPoint a = BeadCentre(AnchorRect), c = BeadCentre(Last);
    tracer.DrawRectangle(a.x(), a.y(), c.x(), c.y(), true);
    if (s.Mirror != 0) {
      MirrorList(OutlineText, s.Mirror);
      MirrorList(FillText, s.Mirror);
    }
    painted = !OutlineText.IsEmpty() || (s.FillPolygons && !FillText.IsEmpty());
    TBusy busy(Host);
    pattern.LinePaint(&canvas, OutlineText.Text(), s.PaintColor, true);
    OutlineText.Blank();
    if (s.FillPolygons) {
      pattern.LinePaint(&canvas, FillText.Text(), s.FillColor, false);
      FillText.Blank();
    }
  } else {
    // Unbroken shapes: a click, or a drag back to the bead it began on,
    // takes that bead, as a rectangle does; the rubber band follows only
    // moves to another bead. The numeric deviations keep their exact trace,
    // which takes nothing from a point to itself.
    if (s.Unbroken && Last.Index == AnchorRect.Index) {
      OutlineText.Clear();
      OutlineText.Add(Last.Index, OutlineRect(Last));
      if (s.Mirror != 0) MirrorList(OutlineText, s.Mirror);
    } else if (s.Unbroken && OutlineText.IsEmpty()) {
      RubberBand(s);  // released on another bead before a move reached it
    }
    painted = !OutlineText.IsEmpty();
    TBusy busy(Host);
    pattern.LinePaint(&canvas, OutlineText.Text(), s.PaintColor, true);
    OutlineText.Clear();
  }
  if (painted) Host.SetModified();
  Host.UpdateArea(old | canvas.Take());
}

// ---------------------------------------------------------------- selection

QRect TChartTools::SelectionBounds() const {
  QRect r;
  for (const QRect& m : SelectionMarks(QRect())) r |= m;
  return r;
}

std::vector<QRect> TChartTools::SelectionMarks(const QRect& area) const {
  std::vector<QRect> marks;
  const TBeadPattern& pattern = Host.Pattern();
  for (const BeadRecord& e : Host.Selection()) {
    // From the chart's current layout: gaps may have changed since the click.
    BeadRecord now;
    if (!pattern.GetBeadInfo(e.Index, now)) continue;
    const QRect mark = SelectionMarkRect(pattern, now.Left, now.Top, now.Right, now.Bottom);
    if (area.isNull() || area.intersects(mark)) marks.push_back(mark);
  }
  return marks;
}

void TChartTools::ClearSelection() {
  if (Host.Selection().empty()) return;
  const QRect before = SelectionBounds();
  Host.Selection().clear();
  Host.UpdateArea(before);
}

void TChartTools::CopyBlock(bool copy) {
  Guarded(copy ? "Copy Block Failure " : "Cut Block Failure ", [&] {
    if (Host.Selection().empty()) return;
    // Copy what the beads show now: an undo since the click may have changed them.
    for (BeadRecord& e : Host.Selection())
      if (std::optional<BeadRecord> now = SelectionEntry(Host.Pattern(), e.Index)) e = *now;
    TBeadList& clipboard = Host.BeadClipboard();
    CopyToClipboard(Host.Selection(), clipboard);
    if (TClipboardColours* colours = Host.ClipboardColours())
      RememberClipboardColours(Host.Pattern(), clipboard, *colours);
    Host.ClipboardFilled();
    ClearSelection();
    if (copy) return;
    TDirtyCanvas canvas = Host.EditCanvas();
    CutBeads(Host.Pattern(), &canvas, clipboard);
    Host.UpdateArea(canvas.Take());
    Host.SetModified();
  });
}

void TChartTools::PasteBlock() {
  Guarded("Paste Block Failure ", [&] {
    TBeadPattern& pattern = Host.Pattern();
    TDirtyCanvas canvas = Host.EditCanvas();
    // The pointed bead by row and column, so that a chart whose rows or
    // columns changed since still takes the block where it is shown.
    const int pointed = Last.Row * pattern.BeadPatternWidth() + Last.Column;
    PasteBeads(pattern, &canvas, Host.BeadClipboard(), pointed, Last.Column, Host.ClipboardColours());
    Host.UpdateArea(canvas.Take());
    Host.SetModified();
  });
}

template <class Step>
bool TChartTools::RedrawStep(std::size_t size, Step step) {
  TBeadPattern& pattern = Host.Pattern();
  bool done = false;
  if (size > 0 && size * 4 >= pattern.Beads().size()) {
    done = step(nullptr);
    if (done) {
      Host.RedrawChart();
      Host.RepaintChart();
    }
  } else {
    TDirtyCanvas canvas = Host.EditCanvas();
    done = step(&canvas);
    Host.UpdateArea(canvas.Take());
  }
  if (done) Host.SetModified();
  return done;
}

bool TChartTools::Undo() {
  bool undone = false;
  Guarded("Undo Failure ", [&] {
    TBeadPattern& pattern = Host.Pattern();
    const std::int32_t group = pattern.UndoStepSize() > 0 ? pattern.UndoList().back().Group : -1;
    undone = RedrawStep(pattern.UndoStepSize(), [&](TCanvas* c) { return pattern.Undo(c); });
    if (undone && group >= 0) FollowMovedSelection(group, true);
  });
  return undone;
}

bool TChartTools::Redo() {
  bool redone = false;
  Guarded("Redo Failure ", [&] {
    TBeadPattern& pattern = Host.Pattern();
    const std::int32_t group = pattern.RedoStepSize() > 0 ? pattern.RedoList().back().Undone.Group : -1;
    redone = RedrawStep(pattern.RedoStepSize(), [&](TCanvas* c) { return pattern.Redo(c); });
    if (redone && group >= 0) FollowMovedSelection(group, false);
  });
  return redone;
}

bool TChartTools::Flip(bool horizontal) {
  bool flipped = false;
  Guarded("Flip Failure ", [&] {
    TBeadPattern& pattern = Host.Pattern();
    const QString refusal = pattern.FlipRefusal(horizontal);
    if (!refusal.isEmpty()) {
      UI().MessageBox(refusal, horizontal ? QStringLiteral("Flip Horizontal")
                                          : QStringLiteral("Flip Vertical"),
                      TButtons::Ok, TIcon::Information);
      return;
    }
    ClearSelection();
    TBusy busy(Host);
    flipped = pattern.Flip(nullptr, horizontal);
    if (!flipped) return;
    Host.RedrawChart();
    Host.SetModified();
    Host.RepaintChart();
  });
  return flipped;
}
