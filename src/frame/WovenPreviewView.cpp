/*
 * Shows one picture at its own size and reports left-button drags as horizontal pixel steps.
 * SetPicture fixes the widget to the picture's size (1 by 1 when empty) for the scroll area; a
 * caller draws into EditPicture and repaints just the changed rectangle through Changed.
 */
#include "frame/WovenPreviewView.h"

#include <QMouseEvent>
#include <QPainter>

TWovenPreviewView::TWovenPreviewView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PreviewView"));
  // Every exposed pixel is painted below, so Qt skips clearing the background.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void TWovenPreviewView::SetPicture(QImage picture) {
  const bool resized = picture.size() != Picture_.size();
  Picture_ = std::move(picture);
  if (resized) {
    setFixedSize(Picture_.size().isEmpty() ? QSize(1, 1) : Picture_.size());
    updateGeometry();
  }
  update();
}

void TWovenPreviewView::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  // Only the exposed part is copied: a one-bead change repaints one bead.
  const QRect r = event->rect();
  if (!Picture_.isNull()) p.drawImage(r.topLeft(), Picture_, r);
  else p.fillRect(r, palette().window());
}

void TWovenPreviewView::mousePressEvent(QMouseEvent* event) {
  if (!Turnable || event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  Dragging = true;
  LastX = event->position().toPoint().x();
  setCursor(Qt::ClosedHandCursor);
}

void TWovenPreviewView::mouseMoveEvent(QMouseEvent* event) {
  if (!Dragging) return QWidget::mouseMoveEvent(event);
  const int x = event->position().toPoint().x();
  // From a press at x 100, moves to 104 then 101 emit 4 then -3.
  if (x != LastX) emit Dragged(x - LastX);
  LastX = x;
}

void TWovenPreviewView::mouseReleaseEvent(QMouseEvent* event) {
  if (!Dragging) return QWidget::mouseReleaseEvent(event);
  Dragging = false;
  unsetCursor();
}
