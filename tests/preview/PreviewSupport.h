#pragma once
// Small charts and pixel measures for the woven preview's tests.
#include "conversion/ColorScience.h"
#include "model/Beads_Classes.h"
#include "preview/BeadPreview.h"

#include <QImage>
#include <QRect>
#include <cmath>
#include <memory>
#include <vector>

// Strong, well-apart colours, so a pixel's nearest one says whose it is.
inline const TColor PreviewColors[] = {MakeColor(200, 30, 40),  MakeColor(30, 150, 60),
                                       MakeColor(40, 60, 200),  MakeColor(230, 200, 30),
                                       MakeColor(150, 40, 170), MakeColor(20, 170, 190)};

// A chart of width by height beads, each painted with the colour its place
// picks: no bead shares its colour with a neighbour.
inline std::unique_ptr<TBeadPattern> MakePreviewChart(EPattern style, int width, int height) {
  auto p = std::make_unique<TBeadPattern>(6, 9);
  p->SetBeadPatternWidth(std::uint16_t(width));
  p->SetBeadPatternHeight(std::uint16_t(height));
  p->NewPattern(style);
  for (int i = 0; i < width * height; ++i)
    p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, PreviewColors[(i % width + 2 * (i / width)) % 6], true);
  return p;
}

inline TColor PixelColor(const QImage& image, int x, int y) { return FromQRgb(image.pixel(x, y)); }

// The mean colour of the pixels inside r, averaged per channel.
inline TColor MeanColor(const QImage& image, const QRect& r) {
  double red = 0, green = 0, blue = 0;
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QRgb p = image.pixel(x, y);
      red += qRed(p), green += qGreen(p), blue += qBlue(p);
      ++n;
    }
  if (n == 0) return 0;
  return MakeColor(unsigned(std::lround(red / n)), unsigned(std::lround(green / n)),
                   unsigned(std::lround(blue / n)));
}

inline double ColorDistance(TColor a, TColor b) { return DeltaE2000(LabOf(a), LabOf(b)); }

// The lightness range (L*) of the pixels inside r.
inline double LightnessRange(const QImage& image, const QRect& r) {
  double lo = 100, hi = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const double l = LabOf(PixelColor(image, x, y)).L;
      lo = std::min(lo, l);
      hi = std::max(hi, l);
    }
  return hi - lo;
}

// The body's inner part, clear of its antialiased outline.
inline QRect Inner(const QRectF& body, double share = 0.18) {
  const double dx = body.width() * share, dy = body.height() * share;
  return body.adjusted(dx, dy, -dx, -dy).toAlignedRect().adjusted(0, 0, -1, -1);
}

// Whether a pixel shows colour's hue, however the shading lit it.
inline bool HueNear(const QImage& image, int x, int y, TColor color) {
  const TLab want = LabOf(color), got = LabOf(PixelColor(image, x, y));
  // Shading moves lightness; the hue angle stays.
  const double a = std::atan2(got.B, got.A), b = std::atan2(want.B, want.A);
  return std::hypot(got.A, got.B) > 20 && std::abs(std::remainder(a - b, 2 * M_PI)) < 0.35;
}

// The pixels of a row of frame near colour (hue, whatever the shading).
inline std::vector<int> Near(const QImage& frame, int y, TColor color) {
  std::vector<int> xs;
  for (int x = 0; x < frame.width(); ++x)
    if (HueNear(frame, x, y, color)) xs.push_back(x);
  return xs;
}
