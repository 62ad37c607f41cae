#include "preview/TubeView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
constexpr int Pad = 2;
// The light comes from the upper left and a little from the front.
constexpr double LightAzimuth = -35.0 * std::numbers::pi / 180.0;

double RadiusOf(int circumference) { return circumference / (2.0 * std::numbers::pi); }
}  // namespace

int TubeWidth(int circumference) {
  return circumference <= 0 ? 0 : 2 * int(std::ceil(RadiusOf(circumference))) + 2 * Pad;
}

std::optional<double> TubeScreenX(int circumference, double u, double angleDegrees) {
  if (circumference <= 0) return std::nullopt;
  const double c = circumference;
  double theta = 2.0 * std::numbers::pi * (u - c / 2.0) / c + angleDegrees * std::numbers::pi / 180.0;
  theta = std::remainder(theta, 2.0 * std::numbers::pi);
  if (std::cos(theta) <= 0) return std::nullopt;
  return TubeWidth(circumference) / 2.0 + RadiusOf(circumference) * std::sin(theta);
}

void TTubeView::Prepare(int circumference, double angleDegrees, TColor background) {
  const QRgb bg = ToQRgb(background);
  if (circumference == Circumference_ && angleDegrees == Angle_ && bg == Background_) return;
  Circumference_ = circumference;
  Angle_ = angleDegrees;
  Background_ = bg;
  const int width = TubeWidth(circumference);
  const double r = RadiusOf(circumference), mid = width / 2.0;
  const double a = angleDegrees * std::numbers::pi / 180.0;
  Source_.assign(std::size_t(width), -1);
  Shade_.assign(std::size_t(width), 0);
  for (int x = 0; x < width; ++x) {
    const double s = (x + 0.5 - mid) / r;
    if (s <= -1.0 || s >= 1.0) continue;
    const double theta = std::asin(s);
    double u = circumference / 2.0 + (theta - a) * circumference / (2.0 * std::numbers::pi);
    u = std::fmod(u, double(circumference));
    if (u < 0) u += circumference;
    Source_[std::size_t(x)] = std::min(circumference - 1, int(u));
    const double lit = std::max(0.0, std::cos(theta - LightAzimuth));
    const auto f = std::uint32_t(std::lround(256.0 * (0.28 + 0.72 * lit)));
    Shade_[std::size_t(x)] = f | f << 16;
  }
}

QImage TTubeView::Render(const QImage& around, double angleDegrees, TColor background) {
  QImage frame;
  RenderInto(frame, around, angleDegrees, background);
  return frame;
}

bool TTubeView::RenderInto(QImage& frame, const QImage& around, double angleDegrees, TColor background) {
  if (around.isNull()) {
    frame = QImage();
    return false;
  }
  Prepare(around.width(), angleDegrees, background);
  const QSize size(TubeWidth(around.width()), around.height());
  if (frame.size() != size || frame.format() != QImage::Format_RGB32) frame = QImage(size, QImage::Format_RGB32);
  if (frame.isNull()) return false;
  RenderRows(around, frame, 0, frame.height());
  return true;
}

void TTubeView::RenderRows(const QImage& around, QImage& frame, int top, int bottom) {
  if (around.width() != Circumference_ || frame.width() != int(Source_.size())) return;
  top = std::max(0, top);
  bottom = std::min({bottom, frame.height(), around.height()});
  const int width = frame.width();
  // The tube's outline: the columns that show it, background on either side.
  int first = 0, last = width;
  while (first < width && Source_[std::size_t(first)] < 0) ++first;
  while (last > first && Source_[std::size_t(last - 1)] < 0) --last;
  const int* source = Source_.data();
  const std::uint32_t* shade = Shade_.data();
  const QRgb background = Background_;
  const qsizetype inStride = around.bytesPerLine() / 4, outStride = frame.bytesPerLine() / 4;
  const auto* inBits = reinterpret_cast<const QRgb*>(around.constBits());
  auto* outBits = reinterpret_cast<QRgb*>(frame.bits());
  // A row's pixels are taken from all along the wrapped row, ahead of any
  // pattern the processor would guess: the row after next is asked for while
  // this one is made, so its reads wait for no memory.
  constexpr int Ahead = 2;
  const int inBytes = around.width() * 4;
  for (int y = top; y < bottom; ++y) {
    const QRgb* in = inBits + qsizetype(y) * inStride;
    QRgb* out = outBits + qsizetype(y) * outStride;
#ifdef __SSE2__
    if (y + Ahead < bottom) {
      const char* next = reinterpret_cast<const char*>(in + Ahead * inStride);
      for (int b = 0; b < inBytes; b += 64) _mm_prefetch(next + b, _MM_HINT_T0);
    }
#endif
    std::fill(out, out + first, background);
    int x = first;
#ifdef __SSE2__
    // Four pixels at a time, without widening: blue and red sit in the low
    // bytes of 16-bit lanes, green and alpha in the high bytes; each is
    // multiplied in its lane by the column's brightness (at most 256, so a
    // product fits) and put back in place.
    const __m128i lowBytes = _mm_set1_epi16(0x00FF), highBytes = _mm_set1_epi16(short(0xFF00));
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    for (; x + 4 <= last; x += 4) {
      const __m128i p = _mm_set_epi32(int(in[source[x + 3]]), int(in[source[x + 2]]), int(in[source[x + 1]]),
                                      int(in[source[x]]));
      const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i*>(shade + x));
      const __m128i rb = _mm_srli_epi16(_mm_mullo_epi16(_mm_and_si128(p, lowBytes), f), 8);
      const __m128i ga = _mm_and_si128(_mm_mullo_epi16(_mm_srli_epi16(p, 8), f), highBytes);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(_mm_or_si128(rb, ga), opaque));
    }
#endif
    for (; x < last; ++x) {
      const QRgb p = in[source[x]];
      const unsigned f = shade[x] & 0xFFFFu;
      // Two channels at once: red and blue, then green.
      const unsigned rb = (((p & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
      const unsigned g = (((p & 0x00FF00u) * f) >> 8) & 0x00FF00u;
      out[x] = 0xFF000000u | rb | g;
    }
    std::fill(out + last, out + width, background);
  }
}
