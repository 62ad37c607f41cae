#pragma once
// View > Overview: the whole active chart scaled to fit a dock, the part its
// window shows framed; a click or drag there scrolls the chart. It follows
// the chart's edits bead by bead and keeps a picture of the dock's size,
// never of the chart's.
#include "model/Beads_Classes.h"

#include <QDockWidget>
#include <QImage>
#include <QPointer>

class TMDIChild;

class TOverviewView : public QWidget, public TBeadObserver {
  Q_OBJECT
public:
  explicit TOverviewView(QWidget* parent);
  ~TOverviewView() override;
  // Shows this chart (none: an empty dock) and follows it.
  void Follow(TMDIChild* child);
  // The part of the chart its window shows, in this widget's pixels.
  QRect ShownFrame() const;
  // Where the chart's whole picture lies in this widget.
  QRect ChartArea() const;
  const QImage& Picture() const { return Image; }

  void BeadChanged(const TBeadChange& change) override;
  void BeadsReplaced() override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  void Redraw();
  // Draws one bead into the picture; the widget area it covers.
  QRect DrawBead(int index);
  // Centres the chart window on this widget point.
  void ScrollTo(QPoint at);
  double Scale() const;
  QPointer<TMDIChild> Chart;
  TBeadPattern* Watched = nullptr;
  QImage Image;  // the dock's size at most
  QRect LastFrame;
};

class TOverviewDock : public QDockWidget {
  Q_OBJECT
public:
  explicit TOverviewDock(QWidget* parent);
  TOverviewView* View = nullptr;
};
