#pragma once
// Colour arithmetic for picture import: sRGB to and from linear light and
// CIELAB (D65), and the CIEDE2000 colour difference every comparison uses.
#include "platform/Colors.h"

#include <QString>
#include <array>

struct TLab {
  double L = 0, A = 0, B = 0;
};

struct TLinearRgb {
  double R = 0, G = 0, B = 0;  // 0 to 1, linear light
};

// One 8-bit sRGB channel to linear light (a table, exact per code).
double SrgbToLinear(unsigned code);
// Linear light (clamped to 0..1) to the nearest 8-bit sRGB code.
unsigned LinearToSrgb(double linear);

TLinearRgb LinearOf(TColor color);
TColor ColorOfLinear(const TLinearRgb& rgb);

TLab LabOfLinear(const TLinearRgb& rgb);
TLab LabOf(TColor color);
TLinearRgb LinearOfLab(const TLab& lab);
// The nearest 8-bit colour to a CIELAB colour (out-of-gamut colours clipped).
TColor ColorOfLab(const TLab& lab);

// CIEDE2000 with kL = kC = kH = 1.
double DeltaE2000(const TLab& a, const TLab& b);

// "#RRGGBB" of a colour value.
QString HexName(TColor color);
