#include "chartwindow/WeaveMode.h"

#include "chartwindow/ChildWin.h"
#include "chartwindow/WeavePanel.h"

#include <QLayout>
#include <QMdiArea>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {
// Worked rows are washed towards the window's background, still readable.
constexpr int DimAlpha = 150;
const QColor RowOutline(0, 0, 0);
const QColor RowHalo(255, 255, 255);  // around the dark frame: it shows on dark charts too
const QColor RunOutline(255, 128, 0);
}  // namespace

TWeaveMode::TWeaveMode(TMDIChild& child) : Child(child), FPosition(*child.Pattern) {
  if (const auto& kept = child.Pattern->WeavePlace()) FPosition.SetPlace(*kept);
  FPanel = new TWeavePanel(&child);
  // The panel sits under the chart in the window's own layout.
  FWindowBefore = child.size();
  FWindowPlace = child.pos();
  if (QLayout* layout = child.layout()) {
    layout->addWidget(FPanel);
    GrowWindow();
    // The chart's part of the window shrinks now, so the scrolling below
    // brings the row into what is left of it.
    layout->activate();
  }
  connect(FPanel->WeaveNextRun, &QPushButton::clicked, this, [this] { NextRun(); });
  connect(FPanel->WeavePrevRun, &QPushButton::clicked, this, [this] { PreviousRun(); });
  connect(FPanel->WeaveNextRow, &QPushButton::clicked, this, [this] { NextRow(); });
  connect(FPanel->WeavePrevRow, &QPushButton::clicked, this, [this] { PreviousRow(); });
  FPanel->show();
  ShowPlace();
  KeepInView();
}

TWeaveMode::~TWeaveMode() {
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
  const QSize want(std::max(Child.width(), FPanel->minimumSizeHint().width() + 2 * FPanel->x() + 8),
                   Child.height() + FPanel->sizeHint().height());
  const QSize size = want.boundedTo(room);
  Child.resize(size);
  // Within the workspace, as FitToPicture keeps it.
  Child.move(std::max(0, std::min(Child.x(), room.width() - size.width())),
             std::max(0, std::min(Child.y(), room.height() - size.height())));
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
  TBeadHit hit;
  if (!Child.Pattern->FindBeadInfo(x, y, hit)) return;  // no bead, or a removed one
  const TWeavePlace old = FPosition.Place();
  if (FPosition.MoveToBead(hit.Index)) Moved(old);
}

void TWeaveMode::Step(bool (TWeavePosition::*move)()) {
  const TWeavePlace old = FPosition.Place();
  if ((FPosition.*move)()) Moved(old);
}

void TWeaveMode::Moved(TWeavePlace old) {
  const TWeavePlace now = FPosition.Place();
  // Kept with the chart: closing asks to save it, autosave keeps a copy; the
  // undo history never hears of it.
  Child.Pattern->SetWeavePlace(now);
  Child.Modified = true;
  // The rows from the old place to the new change their look; no others do.
  QRect area;
  for (int n = std::min(old.Row, now.Row); n <= std::max(old.Row, now.Row); ++n)
    area = area.united(RowArea(n));
  ++FRepaints;
  FLastRepaint = area;
  Child.InvalidatePicture(area);
  Child.FlushChanges();
  ShowPlace();
  KeepInView();
  emit Child.WeaveChanged();
}

void TWeaveMode::ShowPlace() { FPanel->Show(FPosition); }

void TWeaveMode::KeepInView() {
  if (FPosition.Empty()) return;
  EnsureBounds();
  QRect run;
  for (int index : FPosition.CurrentRunBeads()) run = run.united(BeadRect(index));
  const QRect row = FBounds[std::size_t(FPosition.Place().Row)];
  QScrollBar* across = Child.Scroller()->horizontalScrollBar();
  QScrollBar* down = Child.Scroller()->verticalScrollBar();
  const QSize port = Child.Scroller()->viewport()->size();
  // Only when the run (across) or the row with a row's room above and below
  // (down) leaves the view does it scroll, and then it centres them: a walk
  // along a row scrolls now and then by half a window, not at every step.
  const int margin = 8;
  if (run.left() - margin < across->value() || run.right() + margin > across->value() + port.width())
    across->setValue(run.center().x() - port.width() / 2);
  if (row.top() - row.height() < down->value() || row.bottom() + row.height() > down->value() + port.height())
    down->setValue(row.center().y() - port.height() / 2);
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
    QRect r;
    for (int index : FPosition.RowAt(n).Beads) r = r.united(BeadRect(index));
    FBounds[std::size_t(n)] = r;
  }
  FBoundsPicture = picture;
  FBoundsFirst = first;
}

QRect TWeaveMode::ArrowBox(int n) const {
  const TWorkedRow& row = FPosition.RowAt(n);
  const QRect last = BeadRect(row.Beads.back());
  const QRect bounds = FBounds[std::size_t(n)];
  const int h = bounds.height();
  const int w = std::max(8, h * 2 / 3);
  // Beyond the row's last bead where the picture has room, else over it.
  if (row.FromRight) {
    const int left = last.left() - w - 1;
    return left >= 0 ? QRect(left, bounds.top(), w, h) : QRect(last.left(), bounds.top(), w, h);
  }
  const int left = last.right() + 2;
  return left + w <= Child.Bitmap.Width() ? QRect(left, bounds.top(), w, h)
                                          : QRect(last.right() + 1 - w, bounds.top(), w, h);
}

QRect TWeaveMode::RowArea(int n) {
  EnsureBounds();
  if (n < 0 || n >= FPosition.RowCount()) return QRect();
  return FBounds[std::size_t(n)].united(ArrowBox(n)).adjusted(-4, -4, 4, 4);
}

void TWeaveMode::Paint(QPainter& painter, const QRect& area) {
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
    for (int index : FPosition.RowAt(n).Beads) {
      const QRect r = BeadRect(index);
      if (r.intersects(area)) painter.fillRect(r, dim);
    }
  }
  // The current row framed, and its current run framed again, around the
  // beads rather than over them, so their colours stay whole even when small.
  const QRect rowBounds = FBounds[std::size_t(current)];
  if (rowBounds.adjusted(-3, -3, 3, 3).intersects(area)) {
    painter.setPen(QPen(RowHalo, 1));
    painter.drawRect(rowBounds.adjusted(-3, -3, 2, 2));
    painter.setPen(QPen(RowOutline, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(QRectF(rowBounds).adjusted(-1, -1, 1, 1));
    QRect run;
    for (int index : FPosition.CurrentRunBeads()) run = run.united(BeadRect(index));
    if (!run.isNull()) {
      painter.setPen(QPen(RunOutline, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
      painter.drawRect(QRectF(run).adjusted(-1, -1, 1, 1));
    }
  }
  // The arrow at the row's end, pointing the way the row is worked.
  const QRect box = ArrowBox(current);
  if (box.intersects(area)) {
    QPainterPath arrow;
    const bool left = FPosition.RowAt(current).FromRight;
    const QRectF b(box);
    arrow.moveTo(left ? b.right() : b.left(), b.top());
    arrow.lineTo(left ? b.left() : b.right(), b.center().y());
    arrow.lineTo(left ? b.right() : b.left(), b.bottom());
    arrow.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(RowOutline, 1));
    painter.setBrush(RunOutline);
    painter.drawPath(arrow);
  }
  painter.restore();
}
