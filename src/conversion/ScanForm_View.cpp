// The picture view of the conversion window: zoom, layout, scroll bars and
// painting. Nothing here holds a zoomed copy of the picture: each paint
// scales just the region it is asked for, so a large picture at zoom 3.0
// costs no more memory than at zoom 1.
#include "conversion/ScanForm.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cstdlib>
#include <cstring>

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
    // Raised over the floating panels once, as it appears: raising it at
    // every zoom step cost more than painting the picture.
    if (!HScrlBar->isVisible()) {
      HScrlBar->show();
      HScrlBar->raise();
    }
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
    if (!VScrlBar->isVisible()) {
      VScrlBar->show();
      VScrlBar->raise();
    }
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
  const QPoint before = PictureArea().topLeft();
  ImageRect.translate(-(position - LastHPosition), 0);
  // The picture itself is unchanged: the view moves what it already shows.
  const QPoint moved = PictureArea().topLeft() - before;
  if (!LayoutBusy) View->ScrollPicture(moved.x(), moved.y());
  LastHPosition = position;
}

void TScan_f::VScrlBarChange(int position) {
  if (LastVPosition < 0) LastVPosition = position;
  if (ImageRect.top() == 0) LastVPosition = 0;
  const QPoint before = PictureArea().topLeft();
  ImageRect.translate(0, -(position - LastVPosition));
  const QPoint moved = PictureArea().topLeft() - before;
  if (!LayoutBusy) View->ScrollPicture(moved.x(), moved.y());
  LastVPosition = position;
}

// The part of the view the scroll bars leave free.
QRect TScanView::ScrollArea() const {
  return QRect(0, 0, width() - (Owner.VScrlBar->isVisible() ? ScrollBarSize : 0),
               height() - (Owner.HScrlBar->isVisible() ? ScrollBarSize : 0));
}

void TScanView::ScrollPicture(int dx, int dy) {
  const QRect area = ScrollArea();
  if (!Owner.DragMark.isNull() || std::abs(dx) >= area.width() || std::abs(dy) >= area.height()) {
    update();
    return;
  }
  // Where the window keeps a buffer that can be moved in place, only the
  // strip that comes into sight is painted; elsewhere Qt repaints the area.
  scroll(dx, dy, area);
  // The panels floating over the picture are not moved, but their pixels
  // were: both places are painted again.
  for (QWidget* child : {static_cast<QWidget*>(Owner.SpeedPanel), static_cast<QWidget*>(Owner.ProgressPnl)}) {
    if (!child || !child->isVisible()) continue;
    const QRect at = child->geometry();
    update(at.intersected(area));
    update(at.translated(dx, dy).intersected(area));
  }
}

void TScanView::Render(const QRect& area, QRgb* target, qsizetype stride) {
  const QImage& image = Owner.WorkPicture.Image();
  const QRect picture = image.isNull() ? QRect() : Owner.PictureArea();
  const QRgb shadow = palette().color(QPalette::Dark).rgb();
  const QRect shown = picture.intersected(area);
  for (const QRect& r : QRegion(area).subtracted(QRegion(shown))) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
      QRgb* line = target + qsizetype(y - area.top()) * stride + (r.left() - area.left());
      std::fill(line, line + r.width(), shadow);
    }
  }
  if (shown.isEmpty()) return;
  QRgb* first = target + qsizetype(shown.top() - area.top()) * stride + (shown.left() - area.left());
  Scaler.Scale(image, picture.size(), shown.translated(-picture.topLeft()), first, stride);
}

// Writes the region straight into the painter's own target when that is a
// plain 32-bit image at one device pixel per pixel: no second copy of the
// view is made and copied again.
bool TScanView::PaintStraight(QPainter& painter, const QRegion& region) {
  QPaintEngine* engine = painter.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster) return false;
  QPaintDevice* device = engine->paintDevice();
  if (!device || device->devType() != QInternal::Image) return false;
  auto* target = static_cast<QImage*>(device);
  const QImage::Format format = target->format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) return false;
  // The painter has already claimed the buffer for itself; a shared one is left to it.
  if (!target->isDetached() || target->devicePixelRatio() != 1.0) return false;
  const QTransform transform = painter.deviceTransform();
  if (transform.type() != QTransform::TxNone && transform.type() != QTransform::TxTranslate) return false;
  const QPoint offset(int(transform.dx()), int(transform.dy()));
  if (QPointF(offset) != QPointF(transform.dx(), transform.dy())) return false;
  const QRect bounds = target->rect().translated(-offset);
  for (const QRect& r : region) {
    if (!bounds.contains(r)) return false;
  }
  uchar* bits = target->bits();
  const qsizetype stride = target->bytesPerLine() / qsizetype(sizeof(QRgb));
  for (const QRect& r : region) {
    const QPoint at = r.topLeft() + offset;
    Render(r, reinterpret_cast<QRgb*>(bits) + qsizetype(at.y()) * stride + at.x(), stride);
  }
  return true;
}

void TScanView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect area = event->rect();
  const QColor shadow = palette().color(QPalette::Dark);
  if (!PaintStraight(painter, event->region())) {
    for (const QRect& r : event->region()) {
      if (Scratch.width() < r.width() || Scratch.height() < r.height())
        Scratch = QImage(Scratch.size().expandedTo(r.size()), QImage::Format_RGB32);
      if (Scratch.isNull()) {
        painter.fillRect(r, shadow);
        continue;
      }
      Render(r, reinterpret_cast<QRgb*>(Scratch.bits()), Scratch.bytesPerLine() / qsizetype(sizeof(QRgb)));
      painter.drawImage(r.topLeft(), Scratch, QRect(QPoint(0, 0), r.size()));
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
