// Colour arithmetic: sRGB and linear light, CIELAB, and CIEDE2000 against the
// published test pairs of Sharma, Wu and Dalal (2005).
#include "conversion/ColorScience.h"

#include <gtest/gtest.h>

namespace {

// One published test pair: the two CIELAB colours and the CIEDE2000 difference the table gives for
// them.
struct TPair {
  TLab First, Second;
  double DeltaE;
};

// The 34 pairs of the paper's table 1, to four decimals.
const TPair SharmaPairs[] = {
    {{50.0000, 2.6772, -79.7751}, {50.0000, 0.0000, -82.7485}, 2.0425},
    {{50.0000, 3.1571, -77.2803}, {50.0000, 0.0000, -82.7485}, 2.8615},
    {{50.0000, 2.8361, -74.0200}, {50.0000, 0.0000, -82.7485}, 3.4412},
    {{50.0000, -1.3802, -84.2814}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -1.1848, -84.8006}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, -0.9009, -85.5211}, {50.0000, 0.0000, -82.7485}, 1.0000},
    {{50.0000, 0.0000, 0.0000}, {50.0000, -1.0000, 2.0000}, 2.3669},
    {{50.0000, -1.0000, 2.0000}, {50.0000, 0.0000, 0.0000}, 2.3669},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0009}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0010}, 7.1792},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0011}, 7.2195},
    {{50.0000, 2.4900, -0.0010}, {50.0000, -2.4900, 0.0012}, 7.2195},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0009, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0010, -2.4900}, 4.8045},
    {{50.0000, -0.0010, 2.4900}, {50.0000, 0.0011, -2.4900}, 4.7461},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 0.0000, -2.5000}, 4.3065},
    {{50.0000, 2.5000, 0.0000}, {73.0000, 25.0000, -18.0000}, 27.1492},
    {{50.0000, 2.5000, 0.0000}, {61.0000, -5.0000, 29.0000}, 22.8977},
    {{50.0000, 2.5000, 0.0000}, {56.0000, -27.0000, -3.0000}, 31.9030},
    {{50.0000, 2.5000, 0.0000}, {58.0000, 24.0000, 15.0000}, 19.4535},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.1736, 0.5854}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2972, 0.0000}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 1.8634, 0.5757}, 1.0000},
    {{50.0000, 2.5000, 0.0000}, {50.0000, 3.2592, 0.3350}, 1.0000},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{63.0109, -31.0961, -5.8663}, {62.8187, -29.7946, -4.0864}, 1.2630},
    {{61.2901, 3.7196, -5.3901}, {61.4292, 2.2480, -4.9620}, 1.8731},
    {{35.0831, -44.1164, 3.7933}, {35.0232, -40.0716, 1.5901}, 1.8645},
    {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
    {{36.4612, 47.8580, 18.3852}, {36.2715, 50.5065, 21.2231}, 1.4146},
    {{90.8027, -2.0831, 1.4410}, {91.1528, -1.6435, 0.0447}, 1.4441},
    {{90.9257, -0.5406, -0.9208}, {88.6381, -0.8985, -0.7239}, 1.5381},
    {{6.7747, -0.2908, -2.4247}, {5.8714, -0.0985, -2.2286}, 0.6377},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

// Each pair is checked in both orders, because the difference must not depend on which colour is
// taken as the reference.
TEST(DeltaE2000, MatchesThePublishedPairsBothWays) {
  // Counting from 1 makes the trace number match the pair's row in the published table.
  int pair = 1;
  for (const TPair& p : SharmaPairs) {
    SCOPED_TRACE(pair++);
    // The tolerance is half a unit in the fourth decimal, so the result must round to the table's
    // value: for 2.0425, 2.04254 passes and 2.04256 fails.
    EXPECT_NEAR(DeltaE2000(p.First, p.Second), p.DeltaE, 0.00005);
    EXPECT_NEAR(DeltaE2000(p.Second, p.First), p.DeltaE, 0.00005);
  }
}

// A colour against itself gives exactly zero, and a small change in lightness alone already gives
// more than zero.
TEST(DeltaE2000, IsZeroOnlyForTheSameColour) {
  // Black, mid grey, and the Lab values of sRGB red and blue, which are also used by LabCases
  // below.
  const TLab colours[] = {{0, 0, 0}, {50, 0, 0}, {53.24, 80.09, 67.2}, {32.3, 79.19, -107.86}};
  for (const TLab& c : colours) {
    // This is an exact comparison, not a near one, so identical inputs must produce exactly 0.0.
    EXPECT_DOUBLE_EQ(DeltaE2000(c, c), 0.0);
    // Half a unit of L is enough to show, including at black, where the second colour has L = 0.5.
    EXPECT_GT(DeltaE2000(c, {c.L + 0.5, c.A, c.B}), 0.0);
  }
}

// Every 8-bit code must come back unchanged after going to linear light and back, and both ends
// must map exactly to 0 and 1.
TEST(ColorScience, LinearLightRoundTripsEveryCode) {
  for (unsigned code = 0; code < 256; ++code) EXPECT_EQ(LinearToSrgb(SrgbToLinear(code)), code) << code;
  EXPECT_DOUBLE_EQ(SrgbToLinear(0), 0.0);
  EXPECT_DOUBLE_EQ(SrgbToLinear(255), 1.0);
  // Half the light is far brighter than half the code.
  EXPECT_EQ(LinearToSrgb(0.5), 188u);
  // Code 128 is 128/255 ≈ 0.50196. That is above the 0.04045 knee, so it takes the power branch:
  // ((0.50196 + 0.055) / 1.055)^2.4 ≈ 0.21586.
  EXPECT_NEAR(SrgbToLinear(128), 0.2158605, 1e-6);
}

// A colour and its expected CIELAB value under sRGB with D65 white.
struct TLabCase {
  TColor Color;
  TLab Lab;
};

// Published sRGB (D65) CIELAB values of the primaries, white, black and grey.
const TLabCase LabCases[] = {
    {MakeColor(255, 255, 255), {100.0, 0.0, 0.0}},
    {MakeColor(0, 0, 0), {0.0, 0.0, 0.0}},
    {MakeColor(255, 0, 0), {53.24, 80.09, 67.20}},
    {MakeColor(0, 255, 0), {87.73, -86.18, 83.18}},
    {MakeColor(0, 0, 255), {32.30, 79.19, -107.86}},
    {MakeColor(128, 128, 128), {53.59, 0.0, 0.0}},
};

// The tolerance is 0.02 because the expected values are given to two decimals. Converting back
// must give exactly the original colour, not just a near one.
TEST(ColorScience, LabOfKnownColours) {
  for (const TLabCase& c : LabCases) {
    // The trace carries the colour's hex name, so a failure shows which colour broke.
    SCOPED_TRACE(HexName(c.Color).toStdString());
    const TLab lab = LabOf(c.Color);
    EXPECT_NEAR(lab.L, c.Lab.L, 0.02);
    EXPECT_NEAR(lab.A, c.Lab.A, 0.02);
    EXPECT_NEAR(lab.B, c.Lab.B, 0.02);
    EXPECT_EQ(ColorOfLab(lab), c.Color);
  }
}

// Each step of 15, 17 and 51 divides 255, so every channel's grid includes 0 and 255. That gives
// 18 × 16 × 6 = 1728 colours. ASSERT stops at the first colour that fails to round-trip.
TEST(ColorScience, LabRoundTripsEightBitColours) {
  for (unsigned r = 0; r < 256; r += 15)
    for (unsigned g = 0; g < 256; g += 17)
      for (unsigned b = 0; b < 256; b += 51) {
        const TColor c = MakeColor(r, g, b);
        ASSERT_EQ(ColorOfLab(LabOf(c)), c) << HexName(c).toStdString();
      }
}

// Names are upper-case hex after '#', with the channels in the order MakeColor takes them. A raw
// zero TColor names as black.
TEST(ColorScience, HexNames) {
  EXPECT_EQ(HexName(MakeColor(0x12, 0xAB, 0x0F)), QStringLiteral("#12AB0F"));
  EXPECT_EQ(HexName(0), QStringLiteral("#000000"));
}

}  // namespace
