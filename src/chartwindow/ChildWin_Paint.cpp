// The chart view, the recording canvases, and keeping the screen in step with the model.
#include "chartwindow/ChildWin.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

TChartView::TChartView(TMDIChild& owner) : QWidget(nullptr), Owner(owner) {
  setObjectName(QStringLiteral("ChartView"));
  // Every pixel is drawn from the model: nothing to erase first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

void TChartView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect area = event->rect();
  const QSize size = Owner.Bitmap.PictureSize();
  const QRect inside = area.intersected(QRect(QPoint(0, 0), size));
  // Only what is asked for, drawn from the model into a buffer that grows to
  // the largest part painted at once (at most the window) and is reused.
  for (const QRect& part : event->region()) {
    const QRect r = part.intersected(inside);
    if (r.isEmpty()) continue;
    if (Buffer.Width() < r.width() || Buffer.Height() < r.height())
      Buffer.SetSize(std::max(Buffer.Width(), r.width()), std::max(Buffer.Height(), r.height()));
    TPicture::TPixels pixels = Buffer.Pixels();
    pixels.Width = r.width();
    pixels.Height = r.height();
    Owner.Bitmap.DrawArea(pixels, r.left(), r.top());
    painter.drawImage(r.topLeft(), Buffer.Image(), QRect(0, 0, r.width(), r.height()));
  }
  // Whatever the picture does not cover (a picture not yet made).
  const QRegion rest = QRegion(area).subtracted(QRegion(inside));
  for (const QRect& r : rest) painter.fillRect(r, palette().dark());
  Owner.PaintOverlay(painter, area);
}

void TChartView::mousePressEvent(QMouseEvent* event) {
  if (Owner.Busy()) return;  // no editing in the middle of its own relayout
  const QPoint at = event->position().toPoint();
  Owner.FormMouseDown(event->button(), event->modifiers(), at.x(), at.y());
}

void TChartView::mouseMoveEvent(QMouseEvent* event) {
  if (Owner.Busy()) return;
  const QPoint at = event->position().toPoint();
  // Pointing at a chart other than the one last activated or left clears its marks.
  if (LastActiveChart.isEmpty()) LastActiveChart = Owner.FileName;
  if (LastActiveChart != Owner.FileName) {
    Owner.FormMouseMove(Qt::NoButton, Qt::NoModifier, -100, -100);
    Owner.ClearSelection();
  }
  Owner.FormMouseMove(event->buttons(), event->modifiers(), at.x(), at.y());
}

void TChartView::mouseReleaseEvent(QMouseEvent* event) {
  if (Owner.Busy()) return;
  const QPoint at = event->position().toPoint();
  Owner.FormMouseUp(event->button(), event->modifiers(), at.x(), at.y());
}

void TChartView::keyPressEvent(QKeyEvent* event) {
  if (Owner.Busy()) return;
  Owner.FormKeyDown(event->key(), event->modifiers());
}

void TChartView::keyReleaseEvent(QKeyEvent* event) {
  if (Owner.Busy()) return;
  Owner.FormKeyUp(event->key(), event->modifiers());
}

void TChartView::enterEvent(QEnterEvent* event) {
  if (LastActiveChart.isEmpty()) LastActiveChart = Owner.FileName;
  if (LastActiveChart != Owner.FileName) {
    Owner.FormMouseMove(Qt::NoButton, Qt::NoModifier, -100, -100);
    Owner.ClearSelection();
  }
  QWidget::enterEvent(event);
}

// ---------------------------------------------------------------- canvases

void TChartCanvas::FillRect(int left, int top, int right, int bottom, TColor color) {
  if (Draws) Owner.Bitmap.FillRect(left, top, right, bottom, color);
  Owner.InvalidatePicture(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

// What the model draws is the model's already: the picture shows it from there.
void TChartCanvas::Draw(int x, int y, const TPicture& source) {
  const QRect rect(x, y, source.Width(), source.Height());
  if (Draws) Owner.Bitmap.ForgetDrawing(rect);
  Owner.InvalidatePicture(rect);
}

void TChartCanvas::SetPixel(int x, int y, TColor color) {
  if (Draws) Owner.Bitmap.SetPixel(x, y, color);
  Owner.InvalidatePicture(QRect(x, y, 1, 1));
}

TColor TChartCanvas::Pixel(int x, int y) const { return Owner.Bitmap.Pixel(x, y); }

std::size_t TMDIChild::PictureBytes() const { return ChartView->PaintBufferBytes() + Bitmap.HeldBytes(); }

void TMDIChild::InvalidatePicture(const QRect& rect) {
  const QRect r = rect.normalized().intersected(QRect(QPoint(0, 0), ChartView->size()));
  if (r.isEmpty()) return;
  Dirty = Dirty.united(r);
  if (!FlushQueued) {
    FlushQueued = true;
    // Whoever drew may forget to flush; the next turn of the loop does it.
    QMetaObject::invokeMethod(this, [this] { FlushChanges(); }, Qt::QueuedConnection);
  }
}

void TMDIChild::FlushChanges() {
  FlushQueued = false;
  if (Dirty.isEmpty() || PaintingSuspended) return;
  ChartView->update(Dirty);
  Dirty = QRect();
}
