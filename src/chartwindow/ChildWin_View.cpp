// Zooming a chart with Ctrl and the wheel or Ctrl+Plus, Ctrl+Minus and
// Ctrl+0, in the zoom tools' steps, with the bead under the pointer (or in the
// middle of the window) kept where it is on the screen; and scrolling with
// the wheel, sideways with Shift.
#include "chartwindow/ChildWin.h"
#include "chartwindow/WeaveMode.h"

#include <QApplication>
#include <QKeySequence>
#include <QMdiArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QWheelEvent>

#include <algorithm>
#include <cstdint>
#include <limits>

void TMDIChild::BuildZoomKeys() {
  auto add = [this](const QKeySequence& key, int direction) {
    auto* shortcut = new QShortcut(key, this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this,
            [this, direction] { ZoomAround(direction, ViewCentre()); });
  };
  add(QKeySequence(Qt::CTRL | Qt::Key_Plus), 1);
  add(QKeySequence(Qt::CTRL | Qt::Key_Equal), 1);  // the plus key without Shift
  add(QKeySequence(Qt::CTRL | Qt::Key_Minus), -1);
  add(QKeySequence(Qt::CTRL | Qt::Key_0), 0);
}

QPoint TMDIChild::ViewCentre() const {
  const QWidget* port = Scroll->viewport();
  const QPoint centre = ChartView->mapFrom(port, port->rect().center());
  return QPoint(std::clamp(centre.x(), 0, std::max(0, ChartView->width() - 1)),
                std::clamp(centre.y(), 0, std::max(0, ChartView->height() - 1)));
}

bool TMDIChild::ZoomAround(int direction, QPoint anchor) {
  if (!Pattern || Busy() || !ChartView) return false;
  const QPoint screen = ChartView->mapToGlobal(anchor);
  // The same point of the same bead, in the new layout.
  const int index = Pattern->NearestBead(anchor.x(), anchor.y());
  double fx = 0, fy = 0;
  if (index >= 0) {
    const PlacedBead b = Pattern->Bead(std::size_t(index));
    fx = (anchor.x() - b.Left + 0.5) / std::max(1, b.Right - b.Left);
    fy = (anchor.y() - b.Top + 0.5) / std::max(1, b.Bottom - b.Top);
  }
  const QSize before = size();
  const bool changed = direction == 0 ? Tools.ResetZoom() : Tools.StepZoom(direction);
  if (!changed) return false;
  // The window does not grow: a larger picture scrolls within it, so the
  // anchor can stay where it is. A smaller one still gets a window to fit.
  if (!isMaximized() && !isMinimized()) resize(size().boundedTo(before));
  QPoint target = anchor;
  if (index >= 0 && std::size_t(index) < Pattern->Beads().size()) {
    const PlacedBead b = Pattern->Bead(std::size_t(index));
    target = QPoint(b.Left + int(fx * (b.Right - b.Left)), b.Top + int(fy * (b.Bottom - b.Top)));
  }
  KeepAt(target, screen);
  // The weaver's place stays in view, wherever the zoom was centred.
  if (Weave) Weave->KeepInView();
  return true;
}

void TMDIChild::KeepAt(QPoint viewPoint, QPoint screen) {
  QPoint off = ChartView->mapToGlobal(viewPoint) - screen;
  QScrollBar* h = Scroll->horizontalScrollBar();
  QScrollBar* v = Scroll->verticalScrollBar();
  h->setValue(h->value() + off.x());
  v->setValue(v->value() + off.y());
  off = ChartView->mapToGlobal(viewPoint) - screen;
  QMdiArea* area = mdiArea();
  if (off.isNull() || !area || isMaximized() || isMinimized()) return;
  // A window that shows its whole picture moves instead, within the workspace.
  const QSize room = area->viewport()->size();
  QPoint at = pos() - off;
  at.setX(std::clamp(at.x(), 0, std::max(0, room.width() - width())));
  at.setY(std::clamp(at.y(), 0, std::max(0, room.height() - height())));
  move(at);
}

void TMDIChild::WheelTurned(QWheelEvent* event) {
  event->accept();
  const QPoint delta = event->angleDelta();
  if (event->modifiers().testFlag(Qt::ControlModifier)) {
    // Away from the user zooms in; a notch is 120, finer wheels add up to one.
    WheelZoomRest += delta.y() != 0 ? delta.y() : delta.x();
    const QPoint screen = event->globalPosition().toPoint();
    while (WheelZoomRest >= 120 || WheelZoomRest <= -120) {
      const int direction = WheelZoomRest > 0 ? 1 : -1;
      WheelZoomRest -= direction * 120;
      if (!ZoomAround(direction, ChartView->mapFromGlobal(screen))) {
        WheelZoomRest = 0;
        break;
      }
    }
    return;
  }
  WheelZoomRest = 0;
  const bool sideways = event->modifiers().testFlag(Qt::ShiftModifier) || delta.y() == 0;
  QScrollBar* bar = sideways ? Scroll->horizontalScrollBar() : Scroll->verticalScrollBar();
  const int amount = delta.y() != 0 ? delta.y() : delta.x();
  const int lines = QApplication::wheelScrollLines();
  bar->setValue(bar->value() - amount * lines * bar->singleStep() / 120);
}

void TChartView::wheelEvent(QWheelEvent* event) {
  if (Owner.Busy()) {
    event->accept();
    return;
  }
  Owner.WheelTurned(event);
}
