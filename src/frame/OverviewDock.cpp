/*
 * Shows the active chart's whole picture shrunk into this widget, with a frame around the part its
 * window shows. Follow ties the view to one chart window: it observes the window's bead pattern
 * and listens to its scroll bars. Redraw rebuilds the picture bead by bead at the scale given by
 * Scale, and BeadChanged redraws a single bead. paintEvent draws the picture and the viewport
 * frame, and clicks or drags call ScrollTo to move the chart window.
 */
#include "frame/OverviewDock.h"

#include "chartwindow/ChildWin.h"
#include "model/ShownColor.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

TOverviewView::TOverviewView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("OverviewView"));
  setMinimumSize(120, 90);
  // Every exposed rectangle is filled in paintEvent, so Qt need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// Detaches from the pattern's observers and the chart's signals before the view is destroyed.
TOverviewView::~TOverviewView() { Follow(nullptr); }

// The old chart and pattern are released first, so they can no longer call back into a view that
// now shows another chart. Chart is a QPointer and becomes null by itself when its window dies.
void TOverviewView::Follow(TMDIChild* child) {
  if (Chart) {
    disconnect(Chart, nullptr, this, nullptr);
    disconnect(Chart->Scroller()->horizontalScrollBar(), nullptr, this, nullptr);
    disconnect(Chart->Scroller()->verticalScrollBar(), nullptr, this, nullptr);
  }
  if (Watched) Watched->RemoveObserver(this);
  Chart = child;
  Watched = child && child->Pattern ? child->Pattern.get() : nullptr;
  if (Watched) Watched->AddObserver(this);
  if (child) {
    // The chart's model dies with the window, before destroyed is sent.
    connect(child, &QObject::destroyed, this, [this] {
      Watched = nullptr;
      Chart.clear();
      Redraw();
    });
    // The frame follows scrolling, zoom and the window's size.
    for (QScrollBar* bar : {child->Scroller()->horizontalScrollBar(), child->Scroller()->verticalScrollBar()}) {
      // Scrolling repaints only the old and new frame rectangles, grown by 2 pixels for the pen. A
      // range change, such as a zoom or a resize, rebuilds the whole picture.
      connect(bar, &QScrollBar::valueChanged, this, [this] { update(LastFrame.adjusted(-2, -2, 2, 2) | ShownFrame().adjusted(-2, -2, 2, 2)); });
      connect(bar, &QScrollBar::rangeChanged, this, &TOverviewView::Redraw);
    }
  }
  Redraw();
}

// Fits the picture inside the widget while keeping its shape. For a 200x100 widget and an 800x200
// picture, the scale is min(0.25, 0.5) = 0.25. It returns 0 when there is no chart, no view or an
// empty picture, and callers read 0 as nothing to show.
double TOverviewView::Scale() const {
  if (!Chart || !Chart->View()) return 0;
  const QSize picture = Chart->View()->size();
  if (picture.isEmpty()) return 0;
  return std::min(double(width()) / picture.width(), double(height()) / picture.height());
}

QRect TOverviewView::ChartArea() const {
  const double s = Scale();
  if (s <= 0) return {};
  const QSize picture = Chart->View()->size();
  // Sizes are rounded up, so an 800x200 picture at 0.25 takes 200x50 pixels.
  return {0, 0, int(std::ceil(picture.width() * s)), int(std::ceil(picture.height() * s))};
}

QRect TOverviewView::ShownFrame() const {
  const double s = Scale();
  if (s <= 0) return {};
  // The viewport's place in the chart's picture.
  const QWidget* port = Chart->Scroller()->viewport();
  const QPoint topLeft = Chart->View()->mapFrom(port, QPoint(0, 0));
  const QRect shown = QRect(topLeft, port->size()) & QRect(QPoint(0, 0), Chart->View()->size());
  // The origin is rounded down and the size rounded up, with at least 2 pixels each way, so the
  // frame stays visible even for a tiny viewport.
  return {int(std::floor(shown.x() * s)), int(std::floor(shown.y() * s)), std::max(2, int(std::ceil(shown.width() * s))),
          std::max(2, int(std::ceil(shown.height() * s)))};
}

// Needs Watched and Image to be set and index to be in range. Returns an empty rectangle when
// nothing was drawn.
QRect TOverviewView::DrawBead(int index) {
  const TBeadPattern& p = *Watched;
  const StoredBead& stored = p.Beads()[std::size_t(index)];
  if (!p.Geometry().IsBead(stored.Row, stored.Column)) return {};  // between right-angle weave's units
  const PlacedBead b = p.Bead(stored);
  const double s = Scale();
  // A pixel shows the bead under its centre, so each pixel has one bead
  // however small the beads are drawn; a bead takes the gaps after it, or
  // a scaled-down chart would be striped with them.
  auto first = [s](int edge) { return int(std::ceil(edge * s - 0.5)); };
  const int right = b.Right + p.BeadSlackSide(), bottom = b.Bottom + p.BeadSlackTop();
  const QRect r =
      QRect(QPoint(first(b.Left), first(b.Top)), QPoint(first(right) - 1, first(bottom) - 1)) & Image.rect();
  if (r.isEmpty()) return {};
  const TColor c = ShownColorOf(p, stored.State, stored.Color);
  const QRgb rgb = ToQRgb(c);
  for (int y = r.top(); y <= r.bottom(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(Image.scanLine(y));
    std::fill(line + r.left(), line + r.right() + 1, rgb);
  }
  return r;
}

void TOverviewView::Redraw() {
  const QRect area = ChartArea();
  // The picture is dropped while the bead count differs from width times height, for example while
  // a model is being resized.
  if (area.isEmpty() || !Watched || Watched->Beads().size() != std::size_t(Watched->BeadPatternWidth()) * Watched->BeadPatternHeight()) {
    Image = QImage();
    update();
    return;
  }
  // Bounded to the widget, so the picture is never larger than the dock.
  Image = QImage(area.size().boundedTo(size()), QImage::Format_RGB32);
  Image.fill(ToQRgb(Watched->BackGround()));
  for (int i = 0; i < int(Watched->Beads().size()); ++i) DrawBead(i);
  update();
}

void TOverviewView::BeadChanged(const TBeadChange& change) {
  // Changes are ignored while there is no picture or when the index is out of range.
  if (Image.isNull() || !Watched || change.Index < 0 || std::size_t(change.Index) >= Watched->Beads().size()) return;
  const QRect drawn = DrawBead(change.Index);
  // Only the bead's rectangle, plus one pixel around it, is repainted.
  if (!drawn.isEmpty()) update(drawn.adjusted(-1, -1, 1, 1));
}

void TOverviewView::BeadsReplaced() { Redraw(); }

void TOverviewView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), palette().dark());
  if (Image.isNull()) return;
  painter.drawImage(QPoint(0, 0), Image);
  // Remembered so that the next scroll can erase this frame.
  LastFrame = ShownFrame();
  painter.setPen(QPen(palette().highlight().color(), 2));
  // Pulled in by 1 pixel so the 2-pixel pen stays inside the rectangle.
  painter.drawRect(LastFrame.adjusted(1, 1, -1, -1));
}

void TOverviewView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Redraw();
}

// Divides the widget point by the scale, then takes off half the viewport to centre it. With scale
// 0.25, a click at x 50 and a 400-wide viewport gives 200 - 200 = 0. The scroll bars clamp any
// value outside their range.
void TOverviewView::ScrollTo(QPoint at) {
  const double s = Scale();
  if (s <= 0) return;
  QScrollArea* scroll = Chart->Scroller();
  const QSize port = scroll->viewport()->size();
  scroll->horizontalScrollBar()->setValue(int(std::lround(at.x() / s)) - port.width() / 2);
  scroll->verticalScrollBar()->setValue(int(std::lround(at.y() / s)) - port.height() / 2);
}

void TOverviewView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) ScrollTo(event->position().toPoint());
}

void TOverviewView::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() & Qt::LeftButton) ScrollTo(event->position().toPoint());
}

TOverviewDock::TOverviewDock(QWidget* parent) : QDockWidget(QStringLiteral("Overview"), parent) {
  setObjectName(QStringLiteral("OverviewDock"));
  View = new TOverviewView(this);
  setWidget(View);
  // The toggle action is named Overview1 so it can be found by name.
  toggleViewAction()->setObjectName(QStringLiteral("Overview1"));
  toggleViewAction()->setText(QStringLiteral("Overview"));
}
