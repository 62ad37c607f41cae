/*
 * Converts between 8-bit sRGB, linear light and CIELAB with a D65 white, and measures CIEDE2000
 * differences. Decoding reads a table built on first use. The Lab path goes through XYZ by fixed
 * sRGB matrices, and the way back clips only when linear light becomes 8-bit codes. So ColorOfLab
 * brings out-of-gamut colours in by clamping each channel. HexName formats a colour as text.
 */
#include "conversion/ColorScience.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Pi = std::numbers::pi;

const std::array<double, 256>& LinearTable() {
  // Built once on the first call as a function-local static, with one entry per code.
  static const std::array<double, 256> table = [] {
    std::array<double, 256> t{};
    for (unsigned i = 0; i < 256; ++i) {
      const double c = i / 255.0;
      // Codes 0 to 10 lie at or below 0.04045 and take the linear segment of the sRGB curve;
      // higher codes take the power curve.
      t[i] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    }
    return t;
  }();
  return table;
}

// D65 white of the sRGB matrices below.
constexpr double Xn = 0.95047, Yn = 1.0, Zn = 1.08883;

double LabF(double t) {
  constexpr double d = 6.0 / 29.0;
  // Above (6/29)^3 the cube root; below it, the straight line meeting the cube root there with the
  // same slope, which avoids the cube root's infinite slope at 0.
  return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
}

double LabFInverse(double t) {
  constexpr double d = 6.0 / 29.0;
  // The inverse threshold is 6/29, the value LabF takes at (6/29)^3.
  return t > d ? t * t * t : 3 * d * d * (t - 4.0 / 29.0);
}

double Pow7(double x) {
  const double x2 = x * x, x3 = x2 * x;
  return x3 * x3 * x;
}

double Degrees(double radians) { return radians * 180.0 / Pi; }
double Radians(double degrees) { return degrees * Pi / 180.0; }

}  // namespace

// Codes above 255 read the entry for 255 instead of running past the table.
double SrgbToLinear(unsigned code) { return LinearTable()[std::min(code, 255u)]; }

unsigned LinearToSrgb(double linear) {
  const double c = std::clamp(linear, 0.0, 1.0);
  const double v = c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
  // The encoded value is clamped again and then rounded, so the result is always 0..255.
  return unsigned(std::lround(std::clamp(v, 0.0, 1.0) * 255.0));
}

TLinearRgb LinearOf(TColor color) {
  return {SrgbToLinear(RedOf(color)), SrgbToLinear(GreenOf(color)), SrgbToLinear(BlueOf(color))};
}

TColor ColorOfLinear(const TLinearRgb& rgb) {
  return MakeColor(LinearToSrgb(rgb.R), LinearToSrgb(rgb.G), LinearToSrgb(rgb.B));
}

TLab LabOfLinear(const TLinearRgb& c) {
  const double x = 0.4124564 * c.R + 0.3575761 * c.G + 0.1804375 * c.B;
  const double y = 0.2126729 * c.R + 0.7151522 * c.G + 0.0721750 * c.B;
  const double z = 0.0193339 * c.R + 0.1191920 * c.G + 0.9503041 * c.B;
  const double fx = LabF(x / Xn), fy = LabF(y / Yn), fz = LabF(z / Zn);
  // L comes from Y alone; a and b come from differences of the transformed X, Y and Z, each
  // divided by the white.
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

TLab LabOf(TColor color) { return LabOfLinear(LinearOf(color)); }

TLinearRgb LinearOfLab(const TLab& lab) {
  const double fy = (lab.L + 16) / 116;
  const double fx = fy + lab.A / 500;
  const double fz = fy - lab.B / 200;
  const double x = Xn * LabFInverse(fx), y = Yn * LabFInverse(fy), z = Zn * LabFInverse(fz);
  // Not clamped: colours outside the sRGB gamut give components below 0 or above 1, which
  // LinearToSrgb clips later.
  return {3.2404542 * x - 1.5371385 * y - 0.4985314 * z,
          -0.9692660 * x + 1.8760108 * y + 0.0415560 * z,
          0.0556434 * x - 0.2040259 * y + 1.0572252 * z};
}

TColor ColorOfLab(const TLab& lab) { return ColorOfLinear(LinearOfLab(lab)); }

double DeltaE2000(const TLab& p, const TLab& q) {
  const double c1 = std::hypot(p.A, p.B), c2 = std::hypot(q.A, q.B);
  const double cMean = (c1 + c2) / 2;
  const double c7 = Pow7(cMean);
  // g is 0.5 for a grey pair and falls toward 0 as mean chroma grows, so a* is stretched most for
  // near-neutral colours.
  const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + 6103515625.0)));  // 25^7
  const double a1 = (1 + g) * p.A, a2 = (1 + g) * q.A;
  const double c1p = std::hypot(a1, p.B), c2p = std::hypot(a2, q.B);
  auto hue = [](double b, double a) {
    // A colour with no chroma has no hue; 0 is used.
    if (a == 0 && b == 0) return 0.0;
    const double h = Degrees(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(p.B, a1), h2 = hue(q.B, a2);

  const double dL = q.L - p.L;
  const double dC = c2p - c1p;
  double dh = 0;
  // If either colour is achromatic the hue difference stays 0.
  if (c1p * c2p != 0) {
    dh = h2 - h1;
    // Wrapped into -180..180: e.g. hues 350 then 10 give 10 − 350 + 360 = 20, not −340.
    if (dh > 180) dh -= 360;
    else if (dh < -180) dh += 360;
  }
  const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2));

  const double lMean = (p.L + q.L) / 2;
  const double cpMean = (c1p + c2p) / 2;
  // With an achromatic colour the mean hue is the plain sum, which is the other colour's hue since
  // the achromatic hue is 0.
  double hMean = h1 + h2;
  if (c1p * c2p != 0) {
    // Hues more than 180 apart are averaged across 0: e.g. 350 and 10 sum to 360, giving (360 −
    // 360)/2 = 0.
    if (std::abs(h1 - h2) <= 180) hMean = (h1 + h2) / 2;
    else if (h1 + h2 < 360) hMean = (h1 + h2 + 360) / 2;
    else hMean = (h1 + h2 - 360) / 2;
  }
  // T from one sine and cosine of the mean hue, by the multiple-angle formulas.
  const double hr = Radians(hMean);
  const double ch = std::cos(hr), sh1 = std::sin(hr);
  const double c2h = 2 * ch * ch - 1, s2h = 2 * sh1 * ch;
  // Triple-angle formulas from the one cosine and sine.
  const double c3h = ch * (4 * ch * ch - 3), s3h = sh1 * (3 - 4 * sh1 * sh1);
  const double c4h = 2 * c2h * c2h - 1, s4h = 2 * s2h * c2h;
  static const double cos30 = std::cos(Radians(30)), sin30 = std::sin(Radians(30));
  static const double cos6 = std::cos(Radians(6)), sin6 = std::sin(Radians(6));
  static const double cos63 = std::cos(Radians(63)), sin63 = std::sin(Radians(63));
  // By the angle-sum rules the four terms are cos(h−30), cos(2h), cos(3h+6) and cos(4h−63).
  const double t = 1 - 0.17 * (ch * cos30 + sh1 * sin30) + 0.24 * c2h + 0.32 * (c3h * cos6 - s3h * sin6) -
                   0.20 * (c4h * cos63 + s4h * sin63);
  // A Gaussian bump of up to 30 degrees centred on a mean hue of 275.
  const double dTheta = 30 * std::exp(-((hMean - 275) / 25) * ((hMean - 275) / 25));
  const double cp7 = Pow7(cpMean);
  const double rc = 2 * std::sqrt(cp7 / (cp7 + 6103515625.0));
  const double l50 = (lMean - 50) * (lMean - 50);
  const double sl = 1 + 0.015 * l50 / std::sqrt(20 + l50);
  const double sc = 1 + 0.045 * cpMean;
  const double sh = 1 + 0.015 * cpMean * t;
  const double rt = -std::sin(Radians(2 * dTheta)) * rc;
  const double tl = dL / sl, tc = dC / sc, th = dH / sh;
  // The rotation term rt·tc·th couples the chroma and hue differences.
  return std::sqrt(tl * tl + tc * tc + th * th + rt * tc * th);
}

QString HexName(TColor color) {
  // Each channel becomes two zero-padded hex digits, and the whole is upper-cased: e.g. red 10
  // gives 0A.
  return QStringLiteral("#%1%2%3")
      .arg(RedOf(color), 2, 16, QLatin1Char('0'))
      .arg(GreenOf(color), 2, 16, QLatin1Char('0'))
      .arg(BlueOf(color), 2, 16, QLatin1Char('0'))
      .toUpper();
}
