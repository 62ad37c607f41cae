#pragma once
// The chart window's canvas: remembers which pixels an edit changed, so the
// window repaints only those. Over a picture it also draws into it; a window
// that draws what it shows from the model gives it none, and it only records.
#include "platform/Picture.h"

#include <QRect>
#include <QSize>

class TDirtyCanvas final : public TCanvas {
public:
  explicit TDirtyCanvas(TPicture& picture) : Picture(&picture), Area(picture.Width(), picture.Height()) {}
  // Records changes within a picture of that size, drawing nothing.
  explicit TDirtyCanvas(QSize area) : Area(area) {}

  void FillRect(int left, int top, int right, int bottom, TColor color) override {
    if (Picture) Picture->FillRect(left, top, right, bottom, color);
    if (right > left && bottom > top) Touch(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
  }
  void Draw(int x, int y, const TPicture& source) override {
    if (Picture) Picture->Draw(x, y, source);
    if (!source.IsEmpty()) Touch(QRect(x, y, source.Width(), source.Height()));
  }
  void SetPixel(int x, int y, TColor color) override {
    if (Picture) Picture->SetPixel(x, y, color);
    Touch(QRect(x, y, 1, 1));
  }
  TColor Pixel(int x, int y) const override { return Picture ? Picture->Pixel(x, y) : 0xFFFFFFFFu; }

  // The changed area since the last Take, clipped to the picture.
  QRect Take() {
    const QRect r = Dirty & QRect(QPoint(0, 0), Area);
    Dirty = QRect();
    return r;
  }
  const QRect& Changed() const { return Dirty; }

private:
  void Touch(const QRect& r) { Dirty |= r; }
  TPicture* Picture = nullptr;
  QSize Area;
  QRect Dirty;
};
