// The picture view of the conversion window: zoom, layout, scroll bars and
// painting. Nothing here holds a zoomed copy of the picture; each paint
// scales just the exposed part of WorkPicture, so a large picture at zoom 3.0
// costs no more memory than at zoom 1.
#include "conversion/ScanForm.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <cstdlib>

namespace {
constexpr int ScrollBarSize = 15;

// A new maximum keeps the bar at the same share of its travel.
void SetBarMaximum(QScrollBar* bar, int maximum) {
  if (bar->value() != 0 && bar->maximum() > 0) {
    const float ratio = float(bar->value()) / float(bar->maximum());
    bar->setMaximum(maximum);
    bar->setValue(int(float(maximum) * ratio));
  } else {
    bar->setMaximum(maximum);
  }
}
}  // namespace

TScanView::TScanView(TScan_f& owner) : QWidget(&owner), Owner(owner) {
  setObjectName(QStringLiteral("ScanView"));
  // Every pixel is painted: the picture or the shadow round it.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

QSize TScan_f::ZoomedSize() const {
  const int w = WorkPicture.Width(), h = WorkPicture.Height();
  if (ZoomLevel == 10) return {w, h};
  // The factor is single precision, the product truncated: 100 at level 7 is 69.
  const float factor = ZoomLevel < 10 ? float(ZoomLevel * 0.1) : float((ZoomLevel - 10) * 0.2 + 1.0);
  return {int(double(w) * double(factor)), int(double(h) * double(factor))};
}

void TScan_f::LayoutView(bool reset) {
  ScrollState = 0;
  LayoutBusy = true;
  const QSize zoomed = ZoomedSize();
  const int zw = zoomed.width(), zh = zoomed.height();
  const int cw = ClientWidth(), ch = ClientHeight();
  const bool wide = cw < zw, tall = ch < zh;
  int hOffset = 0, vOffset = 0;
  if (wide) {
    ScrollState = 3;
    const int usable = cw - (tall ? ScrollBarSize : 0);
    SetBarMaximum(HScrlBar, std::abs(zw - usable));
    HScrlBar->setPageStep(std::max(1, usable));
    HScrlBar->setGeometry(0, ch - ScrollBarSize, usable, ScrollBarSize);
    HScrlBar->show();
    HScrlBar->raise();
  } else {
    HScrlBar->hide();
    hOffset = (cw - zw) / 2;
  }
  if (tall) {
    ScrollState = ScrollState == 3 ? 1 : 2;
    const int usable = ch - (wide ? ScrollBarSize : 0);
    SetBarMaximum(VScrlBar, std::abs(zh - usable));
    VScrlBar->setPageStep(std::max(1, usable));
    VScrlBar->setGeometry(cw - ScrollBarSize, 0, ScrollBarSize, usable);
    VScrlBar->show();
    VScrlBar->raise();
  } else {
    VScrlBar->hide();
    vOffset = (ch - zh) / 2;
  }
  switch (ScrollState) {
    case 0: ViewRect = QRect(hOffset, vOffset, zw, zh); break;
    case 1: ViewRect = QRect(0, 0, zw, zh); break;
    case 2: ViewRect = QRect(hOffset, 0, zw, zh); break;
    default: ViewRect = QRect(0, vOffset, zw, zh); break;
  }
  if (reset) ImageRect = QRect(0, 0, zw, zh);
  PaintView(reset);
}

QRect TScan_f::PictureArea() const {
  QPoint origin;
  switch (ScrollState) {
    case 1: origin = ImageRect.topLeft(); break;
    case 2: origin = QPoint(0, ImageRect.top()); break;
    case 3: origin = QPoint(ImageRect.left(), 0); break;
    default: break;
  }
  return ViewRect.translated(origin);
}

void TScan_f::PaintView(bool reset) {
  View->update();
  if (reset) {
    BeadSizeUpDwn->SetPosition(13);
    BeadSizeUpDwnChanging(BeadSizeUpDwn->Position());
  }
  LayoutBusy = false;
}

void TScan_f::ZoomInSpdBtnClick() {
  if (Converting) {
    UI().ShowMessage(QString::fromLatin1(ThinkingText));
    return;
  }
  if (ZoomLevel < 20) ++ZoomLevel;
  LayoutView(false);
}

void TScan_f::ZoomOutSpdBtnClick() {
  if (Converting) {
    UI().ShowMessage(QString::fromLatin1(ThinkingText));
    return;
  }
  if (ZoomLevel > 1) --ZoomLevel;
  LayoutView(false);
}

// Each bar moves the picture by the distance it travelled since its last change.
void TScan_f::HScrlBarChange(int position) {
  if (LastHPosition < 0) LastHPosition = position;
  if (ImageRect.left() == 0) LastHPosition = 0;
  ImageRect.translate(-(position - LastHPosition), 0);
  if (!LayoutBusy) PaintView(false);
  LastHPosition = position;
}

void TScan_f::VScrlBarChange(int position) {
  if (LastVPosition < 0) LastVPosition = position;
  if (ImageRect.top() == 0) LastVPosition = 0;
  ImageRect.translate(0, -(position - LastVPosition));
  if (!LayoutBusy) PaintView(false);
  LastVPosition = position;
}

void TScanView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect area = event->rect();
  const QColor shadow = palette().color(QPalette::Dark);
  const QImage& image = Owner.WorkPicture.Image();
  const QRect picture = image.isNull() ? QRect() : Owner.PictureArea();
  const QRect shown = picture.intersected(area);
  for (const QRect& r : QRegion(area).subtracted(QRegion(shown))) painter.fillRect(r, shadow);
  if (!shown.isEmpty()) {
    if (picture.size() == image.size()) {
      painter.drawImage(shown.topLeft(), image, shown.translated(-picture.topLeft()));
    } else {
      // Nearest pixel, and only the part the paint covers (the clip).
      painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
      painter.setClipRect(shown);
      painter.drawImage(QRectF(picture), image, QRectF(image.rect()));
      painter.setClipping(false);
    }
  }
  // The corner between two scroll bars belongs to neither: it stays shadow.
  if (Owner.HScrlBar->isVisible() && Owner.VScrlBar->isVisible()) {
    const QRect corner(width() - ScrollBarSize, height() - ScrollBarSize, ScrollBarSize, ScrollBarSize);
    if (corner.intersects(area)) painter.fillRect(corner.intersected(area), shadow);
  }
  if (!Owner.DragMark.isNull()) {
    QPen pen(Qt::black);
    pen.setStyle(Qt::DotLine);
    pen.setWidth(0);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(Owner.DragMark.adjusted(0, 0, -1, -1));
  }
}

void TScanView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The layout follows the window's new size once the size is known.
  Owner.HScrlBar->hide();
  Owner.VScrlBar->hide();
  Owner.LayoutView(false);
  Owner.CentreProgressPanel();
}

void TScanView::mousePressEvent(QMouseEvent* event) {
  if (Owner.Converting) {
    UI().ShowMessage(QString::fromLatin1(ThinkingText));
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}
