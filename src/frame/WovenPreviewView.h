#pragma once
// The picture of the woven preview, one to one; dragging it left and right
// turns a tube.
#include <QImage>
#include <QWidget>

class TWovenPreviewView : public QWidget {
  Q_OBJECT
public:
  explicit TWovenPreviewView(QWidget* parent = nullptr);

  const QImage& Picture() const { return Picture_; }
  // Shows picture, resized to it.
  void SetPicture(QImage picture);
  // The shown picture itself, for drawing changed beads into; call Changed after.
  QImage& EditPicture() { return Picture_; }
  // Repaints the part of the picture that changed.
  void Changed(const QRect& rect) { update(rect); }
  // Whether a drag turns the picture (only a tube turns).
  void SetTurnable(bool turnable) { Turnable = turnable; }
  QSize sizeHint() const override { return Picture_.size(); }

signals:
  // The mouse was dragged dx pixels since the last report.
  void Dragged(int dx);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QImage Picture_;
  bool Turnable = false;
  bool Dragging = false;
  int LastX = 0;
};
