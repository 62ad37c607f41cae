#include "chartwindow/WeaveMode.h"

#include "chartwindow/ChildWin.h"
#include "chartwindow/WeavePanel.h"

#include <QEvent>
#include <QLayout>
#include <QMdiArea>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace {
// Worked rows are washed towards the window's background, still readable.
constexpr int DimAlpha = 150;
const QColor RowOutline(0, 0, 0);
const QColor RowHalo(255, 255, 255);  // around the dark frame: it shows on dark charts too
const QColor RunOutline(255, 128, 0);
const QColor RunEdge(0, 0, 0);
// The bead a step-up leads to: apart from the run's orange and the row's black.
const QColor StepUpOutline(0, 150, 255);

// Fills the band width pixels wide just inside outer.
void InnerRing(QPainter& painter, const QRect& outer, int width, const QColor& colour) {
  width = std::min(width, std::min(outer.width(), outer.height()) / 2);
  if (width <= 0) return;
  painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), width), colour);
  painter.fillRect(QRect(outer.left(), outer.bottom() + 1 - width, outer.width(), width), colour);
  painter.fillRect(QRect(outer.left(), outer.top() + width, width, outer.height() - 2 * width), colour);
  painter.fillRect(QRect(outer.right() + 1 - width, outer.top() + width, width, outer.height() - 2 * width), colour);
}
// Whether the line runs leftwards in the picture: a row worked from the
// right, and every string of a rope (strung from the last bead crocheted
// back, its beads drawn from right to left).
bool Leftward(const TWorkedRow& row, const TBeadPattern& pattern) {
  return row.FromRight || IsRope(pattern.BeadPattern());
}
}  // namespace

std::vector<QRect> TWeaveMode::Spans(const std::vector<int>& beads, const QRect& area) const {
  // Beads side by side in one line make one span: the few pixels between
  // them are background, part of no other bead.
  std::vector<QRect> spans;
  QRect span;
  for (int index : beads) {
    const QRect r = BeadRect(index);
    if (!r.intersects(area)) continue;
    const int gap = std::max(r.left() - span.right(), span.left() - r.right());
    if (!span.isNull() && r.top() == span.top() && r.bottom() == span.bottom() && gap >= 1 && gap <= 3) {
      span = span.united(r);
      continue;
    }
    if (!span.isNull()) spans.push_back(span);
    span = r;
  }
  if (!span.isNull()) spans.push_back(span);
  return spans;
}

TWeaveMode::TWeaveMode(TMDIChild& child) : Child(child), FPosition(*child.Pattern) {
  if (const auto& kept = child.Pattern->WeavePlace()) FPosition.SetPlace(*kept);
  FPanel = new TWeavePanel(&child);
  // Filled before it is laid out: its height depends on the chart's figures.
  ShowPlace();
  // The panel sits under the chart in the window's own layout.
  FWindowBefore = child.size();
  FWindowPlace = child.pos();
  if (QLayout* layout = child.layout()) {
    layout->addWidget(FPanel);
    // Shown first, so the window's layout counts it in what it needs.
    FPanel->show();
    GrowWindow();
    // The chart's part of the window shrinks now, so the scrolling below
    // brings the row into what is left of it.
    layout->activate();
  }
  FPanel->show();
  connect(FPanel->WeaveNextRun, &QPushButton::clicked, this, [this] { NextRun(); });
  connect(FPanel->WeavePrevRun, &QPushButton::clicked, this, [this] { PreviousRun(); });
  connect(FPanel->WeaveNextRow, &QPushButton::clicked, this, [this] { NextRow(); });
  connect(FPanel->WeavePrevRow, &QPushButton::clicked, this, [this] { PreviousRow(); });
  KeepInView();
  child.Pattern->AddObserver(this);
  // The place stays in view when the window's size changes, and when the
  // layout settles after the panel came.
  Child.Scroller()->viewport()->installEventFilter(this);
}

bool TWeaveMode::eventFilter(QObject* watched, QEvent* event) {
  // Once the scroll area has set its scroll bars' ranges for the new size.
  if (event->type() == QEvent::Resize && watched == Child.Scroller()->viewport() && !FFollowQueued) {
    FFollowQueued = true;
    QMetaObject::invokeMethod(this, [this] {
      FFollowQueued = false;
      KeepInView();
    }, Qt::QueuedConnection);
  }
  return QObject::eventFilter(watched, event);
}

TWeaveMode::~TWeaveMode() {
  Child.Scroller()->viewport()->removeEventFilter(this);
  if (Child.Pattern) Child.Pattern->RemoveObserver(this);
  delete FPanel;
  // The window as it was, unless it is going anyway.
  if (Child.Closed() || Child.isMaximized() || Child.isMinimized()) return;
  Child.resize(FWindowBefore);
  Child.move(FWindowPlace);
}

void TWeaveMode::GrowWindow() {
  QMdiArea* area = Child.mdiArea();
  if (!area || Child.isMaximized() || Child.isMinimized()) return;
  const QSize room = area->viewport()->size();
  // As wide as the panel needs (its buttons, and its progress in two lines).
  const int width = std::min(room.width(), std::max(Child.width(), Child.minimumSizeHint().width()));
  // The progress takes two lines where the window is too narrow for one.
  FPanel->FitProgress(width - (Child.width() - Child.contentsRect().width()));
  const QSize want = QSize(width, Child.height() + FPanel->sizeHint().height()).expandedTo(LeastWindowSize());
  const QSize size = want.boundedTo(room);
  Child.resize(size);
  // Within the workspace, as FitToPicture keeps it.
  Child.move(std::max(0, std::min(Child.x(), room.width() - size.width())),
             std::max(0, std::min(Child.y(), room.height() - size.height())));
}

QSize TWeaveMode::LeastWindowSize() const {
  // What the window's layout needs (the panel whole, the scroll area at its
  // least), with the frame and title around it: a window fitted to a small
  // picture is lower than that, and the panel would be squeezed.
  QLayout* layout = Child.layout();
  if (!layout) return QSize();
  const QSize frame = Child.size() - Child.contentsRect().size();
  return layout->totalMinimumSize() + frame;
}

void TWeaveMode::Stale() {
  if (FStale) return;
  FStale = true;
  // Once the edit is over: it tells of its beads one by one. A paint before
  // then has made the rows again already.
  QMetaObject::invokeMethod(this, [this] {
    EnsureCurrent();
    Reshown();
  }, Qt::QueuedConnection);
}

void TWeaveMode::Rebuild() {
  FStale = false;
  const TWeavePlace place = FPosition.Place();
  FPosition = TWeavePosition(*Child.Pattern);
  FPosition.SetPlace(place);
  // Kept as the chart keeps it, unless it had to move within a smaller chart.
  if (FPosition.Place() != place) Child.Pattern->SetWeavePlace(FPosition.Place());
  FBounds.clear();
  FPanel->Forget();
  ShowPlace();
}

void TWeaveMode::Refresh() {
  Rebuild();
  Reshown();
}

void TWeaveMode::Reshown() {
  Child.RepaintChart();
  KeepInView();
  emit Child.WeaveChanged();
}

bool TWeaveMode::KeyDown(int key) {
  switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Right: NextRun(); return true;
    case Qt::Key_Left:
    case Qt::Key_Backspace: PreviousRun(); return true;
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter: NextRow(); return true;
    case Qt::Key_Up: PreviousRow(); return true;
    case Qt::Key_Home: FirstRow(); return true;
    default: return false;
  }
}

void TWeaveMode::MouseDown(int x, int y) {
  EnsureCurrent();
  TBeadHit hit;
  if (!Child.Pattern->FindBeadInfo(x, y, hit)) return;  // no bead, or a removed one
  const TWeavePlace old = FPosition.Place();
  if (FPosition.MoveToBead(hit.Index)) Moved(old);
}

void TWeaveMode::Step(bool (TWeavePosition::*move)()) {
  EnsureCurrent();
  const TWeavePlace old = FPosition.Place();
  if ((FPosition.*move)()) Moved(old);
}

bool TWeaveMode::UndoPlace() { return MoveBack(FUndo, FRedo); }
bool TWeaveMode::RedoPlace() { return MoveBack(FRedo, FUndo); }

bool TWeaveMode::MoveBack(std::deque<TWeavePlace>& from, std::deque<TWeavePlace>& to) {
  EnsureCurrent();
  while (!from.empty()) {
    const TWeavePlace old = FPosition.Place(), target = from.back();
    from.pop_back();
    // A place the chart no longer has (it shrank) may come to the current one.
    if (!FPosition.SetPlace(target)) continue;
    to.push_back(old);
    Moved(old, false);
    return true;
  }
  return false;
}

void TWeaveMode::Moved(TWeavePlace old, bool remembered) {
  if (remembered) {
    // A stray click far away is one Undo from where the weaver was.
    FUndo.push_back(old);
    if (FUndo.size() > KeptMoves) FUndo.pop_front();
    FRedo.clear();
  }
  const TWeavePlace now = FPosition.Place();
  // Kept with the chart: closing asks to save it, autosave keeps a copy; the
  // undo history never hears of it.
  Child.Pattern->SetWeavePlace(now);
  Child.Modified = true;
  // Along a row only the run's frame moves; between rows, the rows from the
  // old place to the new change their look. No others do.
  QRect area;
  if (old.Row == now.Row) {
    area = RunArea(old).united(RunArea(now));
  } else {
    for (int n = std::min(old.Row, now.Row); n <= std::max(old.Row, now.Row); ++n)
      area = area.united(RowArea(n));
  }
  ++FRepaints;
  FLastRepaint = area;
  Child.InvalidatePicture(area);
  Child.FlushChanges();
  ShowPlace();
  KeepInView();
  emit Child.WeaveChanged();
}

void TWeaveMode::ShowPlace() { FPanel->Show(FPosition); }

namespace {
// The scroll value that brings [from, to) into a view of size port with margin
// room at each side. Unchanged while it is in view. Just out of view, the span
// goes to the side it came in from, so the next scroll is a view away; further
// off, to the side that leaves the way ahead in view (ahead is before: towards
// lower values). Centred when the view is too small for the span and margins.
int Follow(int value, int port, int from, int to, int margin, bool aheadIsBefore) {
  if (to - from + 2 * margin > port) return (from + to - port) / 2;
  if (from - margin >= value && to + margin <= value + port) return value;
  const int atEnd = to + margin - port, atStart = from - margin;
  const bool near = to > value - port / 2 && from < value + port + port / 2;
  if (near) return from - margin < value ? atEnd : atStart;
  return aheadIsBefore ? atEnd : atStart;
}
}  // namespace

void TWeaveMode::KeepInView() {
  EnsureCurrent();
  if (FPosition.Empty()) return;
  EnsureBounds();
  // Where the run starts: one that goes on across the seam continues at
  // the chart's other side.
  const QRect run = RunFrame(FPosition.Place(), false);
  const QRect row = FBounds[std::size_t(FPosition.Place().Row)];
  QScrollBar* across = Child.Scroller()->horizontalScrollBar();
  QScrollBar* down = Child.Scroller()->verticalScrollBar();
  const QSize port = Child.Scroller()->viewport()->size();
  // The run across with a little room; the row down with a row's room above
  // and below, so the rows next to it show.
  const bool fromRight = Leftward(FPosition.RowAt(FPosition.Place().Row), *Child.Pattern);
  across->setValue(Follow(across->value(), port.width(), run.left(), run.right() + 1, 8, fromRight));
  // Rows are worked upwards.
  down->setValue(Follow(down->value(), port.height(), row.top(), row.bottom() + 1, row.height() + ViewRoom, true));
}

QRect TWeaveMode::BeadRect(int index) const {
  const PlacedBead b = Child.Pattern->Bead(std::size_t(index));
  return QRect(QPoint(b.Left, b.Top), QPoint(b.Right - 1, b.Bottom - 1));
}

void TWeaveMode::EnsureBounds() {
  const auto& beads = Child.Pattern->Beads();
  const QSize picture(Child.Bitmap.Width(), Child.Bitmap.Height());
  const QRect first = beads.empty() ? QRect() : BeadRect(0);
  // A zoom or a gap change moves every bead; the first bead and the picture
  // size tell without looking at the rest.
  if (FBounds.size() == std::size_t(FPosition.RowCount()) && picture == FBoundsPicture &&
      first == FBoundsFirst)
    return;
  FBounds.assign(std::size_t(FPosition.RowCount()), QRect());
  for (int n = 0; n < FPosition.RowCount(); ++n) {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (int index : FPosition.RowAt(n).Beads) {
      const PlacedBead b = Child.Pattern->Bead(beads[std::size_t(index)]);
      left = std::min<int>(left, b.Left);
      top = std::min<int>(top, b.Top);
      right = std::max<int>(right, b.Right);
      bottom = std::max<int>(bottom, b.Bottom);
    }
    if (left < right && top < bottom) FBounds[std::size_t(n)] = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
    // A row of units reaches over the beads its units share with the row
    // below: its frames lie on them.
    if (FPosition.StepsByUnit())
      for (int k = 0; k < int(FPosition.RunsOf(n).size()); ++k)
        FBounds[std::size_t(n)] = FBounds[std::size_t(n)].united(UnitFrame({n, k}));
  }
  FBoundsPicture = picture;
  FBoundsFirst = first;
}

QRect TWeaveMode::RunFrame(TWeavePlace place, bool whole) const {
  if (place.Row < 0 || place.Row >= FPosition.RowCount()) return QRect();
  const auto& runs = FPosition.RunsOf(place.Row);
  if (place.Run < 0 || place.Run >= int(runs.size())) return QRect();
  const TWorkedRun& run = runs[std::size_t(place.Run)];
  const TWorkedRow& row = FPosition.RowAt(place.Row);
  const bool leftward = Leftward(row, *Child.Pattern);
  // A unit of a round lies whole on this side of the seam, framed with its beads.
  if (FPosition.StepsByUnit()) whole = true;
  QRect r = UnitFrame(place), last;
  for (int i = run.First; i < run.First + run.Count; ++i) {
    const QRect bead = BeadRect(row.Beads[std::size_t(i)]);
    // Rounds all go one way: a bead back at the left is across the seam (a
    // rope's string, back at the right, is on the drawn row below).
    if (!whole && row.Round && !last.isNull() && (leftward ? bead.left() > last.left() : bead.left() < last.left()))
      break;
    r = r.united(bead);
    last = bead;
  }
  return r;
}

QRect TWeaveMode::UnitFrame(TWeavePlace place) const {
  QRect r;
  for (int index : FPosition.UnitBeads(place)) r = r.united(BeadRect(index));
  return r;
}

int TWeaveMode::StepUpBead(int n) const {
  if (n < 0 || n + 1 >= FPosition.RowCount() || !FPosition.RowAt(n).StepUp) return -1;
  const auto& next = FPosition.RowAt(n + 1).Beads;
  return next.empty() ? -1 : next.front();
}

QRect TWeaveMode::RunArea(TWeavePlace place) const {
  const QRect r = RunFrame(place);
  return r.isNull() ? r : r.adjusted(-1, -1, 1, 1);
}

TWeaveMode::TFrames TWeaveMode::FramesFor(const QRect& bead) {
  TFrames f;
  f.Side = std::min(bead.width(), bead.height());
  // Beads of a few pixels have room for one ring only: the run's orange
  // then stands in for the row's black.
  f.Row = f.Side >= 12 ? 2 : 1;
  f.RunEdge = f.Side >= 8 ? 1 : 0;
  f.Run = f.Side >= 16 ? 3 : f.Side >= 10 ? 2 : 1;
  return f;
}

QRect TWeaveMode::ArrowBox(int n) const {
  const TWorkedRow& row = FPosition.RowAt(n);
  const QRect last = BeadRect(row.Beads.back());
  const QRect bounds = FBounds[std::size_t(n)];
  const int h = bounds.height();
  const int w = std::max(8, h * 2 / 3);
  // Beyond the row's last bead where the picture has room, else over it.
  // Over it, it stays within the bead: the rows beside it keep their colours.
  // A row that ends short of the chart's edge (a round, the short rows of
  // odd-count peyote) has beads of other rows beyond it: there too the
  // arrow lies over its last bead.
  // Over it, it keeps within the frames, so a run of that one bead still
  // shows its own.
  const TFrames f = FramesFor(last);
  const int inset = std::max(f.RunEdge + f.Run, f.Row + (f.Side >= 10 ? 1 : 0));
  const QRect over = last.adjusted(inset, inset, -inset, -inset);
  // A rope's string ends among the beads of the string after it.
  if (IsRope(Child.Pattern->BeadPattern())) return over;
  // A row of units ends at the row's frame, whichever bead comes last.
  if (FPosition.StepsByUnit()) {
    const int left = row.FromRight ? bounds.left() - w - 1 : bounds.right() + 2;
    return left >= 0 && left + w <= Child.Bitmap.Width() ? QRect(left, bounds.top(), w, h) : over;
  }
  const int width = Child.Pattern->BeadPatternWidth();
  if (width > 0 && row.Beads.back() % width != (row.FromRight ? 0 : width - 1)) return over;
  if (row.FromRight) {
    const int left = last.left() - w - 1;
    return left >= 0 ? QRect(left, bounds.top(), w, h) : over;
  }
  const int left = last.right() + 2;
  return left + w <= Child.Bitmap.Width() ? QRect(left, bounds.top(), w, h) : over;
}

QRect TWeaveMode::RowArea(int n) {
  EnsureCurrent();
  EnsureBounds();
  if (n < 0 || n >= FPosition.RowCount()) return QRect();
  QRect area = FBounds[std::size_t(n)].united(ArrowBox(n));
  // The step-up's frame lies on the next round's bead, shown with this row.
  if (const int up = StepUpBead(n); up >= 0) area = area.united(BeadRect(up));
  return area.adjusted(-1, -1, 1, 1);
}

void TWeaveMode::Paint(QPainter& painter, const QRect& area) {
  EnsureCurrent();
  if (FPosition.Empty()) return;
  EnsureBounds();
  const int current = FPosition.Place().Row;
  QColor dim = ToQColor(Child.Pattern->BackGround());
  dim.setAlpha(DimAlpha);
  painter.save();
  painter.setBrush(Qt::NoBrush);
  // Rows already worked, each bead washed over: a peyote pass shares its
  // chart row with beads not yet worked.
  for (int n = 0; n < current; ++n) {
    if (!FBounds[std::size_t(n)].intersects(area)) continue;
    for (const QRect& span : Spans(FPosition.RowAt(n).Beads, area)) painter.fillRect(span, dim);
  }
  // The current row framed, and its current run framed again, inside the
  // row's own beads (and the gaps between them): the beads of the rows around
  // it, which in brick and peyote reach in beside and between its beads, keep
  // their colours whole. The frames grow with the beads, so they stay plain
  // at every zoom while a bead's middle keeps its colour.
  const QRect rowBounds = FBounds[std::size_t(current)];
  const TFrames frames = FramesFor(BeadRect(FPosition.RowAt(current).Beads.front()));
  const int side = frames.Side, line = frames.Row, runEdge = frames.RunEdge, runLine = frames.Run;
  if (rowBounds.intersects(area)) {
    for (const QRect& span : Spans(FPosition.RowAt(current).Beads, rowBounds)) {
      InnerRing(painter, span, line, RowOutline);
      if (side >= 10) InnerRing(painter, span.adjusted(line, line, -line, -line), 1, RowHalo);
    }
    // The unit woven, whole: its open centre shows which ring of beads it is.
    if (const QRect unit = UnitFrame(FPosition.Place()); !unit.isNull()) {
      InnerRing(painter, unit, runEdge, RunEdge);
      InnerRing(painter, unit.adjusted(runEdge, runEdge, -runEdge, -runEdge), runLine, RunOutline);
    }
    for (const QRect& span : Spans(FPosition.CurrentRunBeads(), rowBounds)) {
      InnerRing(painter, span, runEdge, RunEdge);
      InnerRing(painter, span.adjusted(runEdge, runEdge, -runEdge, -runEdge), runLine, RunOutline);
    }
  }
  // Where the round's step-up leads (in brick and square, on the next chart
  // row): framed as the run is, in its own colour, inside the bead so its
  // middle keeps its colour.
  if (const int up = StepUpBead(current); up >= 0) {
    const QRect bead = BeadRect(up);
    if (bead.intersects(area)) {
      InnerRing(painter, bead, runEdge, RunEdge);
      InnerRing(painter, bead.adjusted(runEdge, runEdge, -runEdge, -runEdge), runLine, StepUpOutline);
    }
  }
  // The arrow at the row's end, pointing the way the row is worked.
  const QRect box = ArrowBox(current);
  if (box.intersects(area)) {
    QPainterPath arrow;
    const bool left = Leftward(FPosition.RowAt(current), *Child.Pattern);
    const QRectF b(box);
    arrow.moveTo(left ? b.right() : b.left(), b.top());
    arrow.lineTo(left ? b.left() : b.right(), b.center().y());
    arrow.lineTo(left ? b.right() : b.left(), b.bottom());
    arrow.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Its outline stays within its box: beyond it lie other rows' beads.
    painter.setClipRect(box);
    if (box.intersects(BeadRect(FPosition.RowAt(current).Beads.back()))) {
      // No room beyond the row: drawn over its last bead, so only its
      // outline, dark on light, and the bead's colour shows through.
      painter.setBrush(Qt::NoBrush);
      painter.setPen(QPen(RowHalo, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      painter.drawPath(arrow);
      painter.setPen(QPen(RowOutline, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    } else {
      painter.setPen(QPen(RowOutline, 1));
      painter.setBrush(RunOutline);
    }
    painter.drawPath(arrow);
  }
  painter.restore();
}
