// How each finish shows in a bead's picture.
#include "PreviewSupport.h"

#include <gtest/gtest.h>

namespace {

// One rendered bead: the picture, the body rectangle from the layout, and Inner, the body shrunk
// to keep off its outline.
struct TLook {
  QImage Picture;
  QRect Inner;
  QRectF Body;
};

// Paints a one-bead square chart and sets the finish for that colour. It renders at 48 pixels and
// takes the body from a layout built with the same chart and options, so the rectangles line up
// with the picture.
TLook Draw(EBeadFinish finish, TColor color, TColor background = MakeColor(255, 255, 255),
           EBeadShape type = EBeadShape::Cylinder) {
  TBeadPattern chart(6, 9);
  chart.SetBeadPatternWidth(1);
  chart.SetBeadPatternHeight(1);
  chart.NewPattern(BPsquare);
  chart.PaintBeadAt(nullptr, nullptr, 0, BeadPainted, color, true);
  chart.SetFinish(color, finish);
  TBeadPreview preview({type, 48, DefaultThreadColor, background});
  TLook look;
  look.Picture = preview.Render(chart);
  look.Body = MakePreviewLayout(chart, preview.Options()).BodyRect(0, 0);
  // Shrinks the body by 12% of its width and height on each side, less than Inner's default share.
  look.Inner = Inner(look.Body, 0.12);
  return look;
}

// The brightest L* inside Inner, used to compare highlights.
double MaxLightness(const TLook& l) {
  double hi = 0;
  for (int y = l.Inner.top(); y <= l.Inner.bottom(); ++y)
    for (int x = l.Inner.left(); x <= l.Inner.right(); ++x)
      hi = std::max(hi, LabOf(PixelColor(l.Picture, x, y)).L);
  return hi;
}
// The L* of the mean colour, not the mean of each pixel's L*.
double MeanLightness(const TLook& l) { return LabOf(MeanColor(l.Picture, l.Inner)).L; }

const TColor Red = MakeColor(180, 40, 50);

TEST(FinishLook, EveryFinishLooksItsOwnWay) {
  std::vector<QImage> seen;
  for (int f = 0; f < BeadFinishCount; ++f) {
    const QImage p = Draw(EBeadFinish(f), Red).Picture;
    // Each finish is compared with every earlier one, so n finishes make n(n-1)/2 comparisons.
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NE(p, seen[i]) << f << " and " << i;
    seen.push_back(p);
  }
}

TEST(FinishLook, TransparentBeadsShowTheBackgroundChangeAndOpaqueOnesDoNot) {
  const TColor white = MakeColor(255, 255, 255), black = MakeColor(0, 0, 0);
  for (EBeadFinish f : {EBeadFinish::Transparent, EBeadFinish::SilverLined}) {
    const TLook a = Draw(f, Red, white), b = Draw(f, Red, black);
    // On white against black, the mean inner colour must move by more than 5 CIEDE2000.
    EXPECT_GT(ColorDistance(MeanColor(a.Picture, a.Inner), MeanColor(b.Picture, b.Inner)), 5.0) << int(f);
  }
  const TLook a = Draw(EBeadFinish::Opaque, Red, white), b = Draw(EBeadFinish::Opaque, Red, black);
  // Opaque beads must give identical inner pixels whatever the background.
  EXPECT_EQ(a.Picture.copy(a.Inner), b.Picture.copy(b.Inner));
}

TEST(FinishLook, TransparentGlassIsDarkerAtTheEdges) {
  const TLook t = Draw(EBeadFinish::Transparent, Red);
  // Across the bead (down it: its hole lies across), the bottom rim against the middle.
  const int x = int(t.Body.center().x());
  // Samples 60% of the way down the body and two pixels above its bottom, on the centre column.
  // The rim must be at least 5 L* darker.
  const double middle = LabOf(PixelColor(t.Picture, x, int(t.Body.top() + t.Body.height() * 0.6))).L;
  const double rim = LabOf(PixelColor(t.Picture, x, int(t.Body.bottom() - 2))).L;
  EXPECT_LT(rim, middle - 5);
}

TEST(FinishLook, MatteHasNoSharpHighlightAndMetallicAStrongOneOnADarkBody) {
  const TLook opaque = Draw(EBeadFinish::Opaque, Red), matte = Draw(EBeadFinish::Matte, Red),
              metallic = Draw(EBeadFinish::Metallic, Red);
  // Matte's peak sits at least 8 L* below opaque's, and its range inside Inner is narrower.
  // Metallic's peak is at least 3 higher while its mean is at least 3 lower.
  EXPECT_LT(MaxLightness(matte), MaxLightness(opaque) - 8);
  EXPECT_LT(LightnessRange(matte.Picture, matte.Inner), LightnessRange(opaque.Picture, opaque.Inner));
  EXPECT_GT(MaxLightness(metallic), MaxLightness(opaque) + 3);
  EXPECT_LT(MeanLightness(metallic), MeanLightness(opaque) - 3);
}

TEST(FinishLook, SilverLinedBeadsHaveABrightCore) {
  const TLook s = Draw(EBeadFinish::SilverLined, Red);
  const int x = int(s.Body.center().x());
  // Compares the centre with a point three quarters down; the core must be more than 10 L*
  // lighter.
  const double core = LabOf(PixelColor(s.Picture, x, int(s.Body.center().y()))).L;
  const double side = LabOf(PixelColor(s.Picture, x, int(s.Body.top() + s.Body.height() * 0.75))).L;
  EXPECT_GT(core, side + 10);
}

// The lightness across the bead's middle (down it: its hole lies across),
// and how many separate bright bands it passes: a rise and a fall of at
// least 3 L* each make one.
int BrightBands(const TLook& l) {
  const int x = int(l.Body.center().x());
  int bands = 0;
  double low = 100, high = 0;
  bool rising = true;
  // Starts two pixels inside each end so the outline is not counted as a fall.
  for (int y = int(l.Body.top()) + 2; y <= int(l.Body.bottom()) - 2; ++y) {
    const double v = LabOf(PixelColor(l.Picture, x, y)).L;
    if (rising) {
      low = std::min(low, v);
      if (v > high) high = v;
      // A band counts once the light has risen at least 3 above the lowest seen and fallen 3 from
      // its peak. For L* values 40, 45, 50, 46, the band is counted at 46, since 50-40 ≥ 3 and 46
      // ≤ 47.
      if (high - low >= 3 && v <= high - 3) {
        ++bands;
        rising = false;
        low = v;
      }
    } else {
      low = std::min(low, v);
      // A rise of 3 from the new lowest point starts looking for the next band, with high
      // restarting at that value.
      if (v >= low + 3) {
        rising = true;
        high = v;
      }
    }
  }
  return bands;
}

TEST(FinishLook, SilverLinedBeadsGlowInOneBandNotStripes) {
  for (const TColor c : {Red, MakeColor(40, 90, 200), MakeColor(60, 160, 80)}) {
    // The colour is printed in hex when a check fails.
    EXPECT_EQ(BrightBands(Draw(EBeadFinish::SilverLined, c)), 1) << std::hex << c;
    // The other finishes, for scale: one lit band each.
    EXPECT_EQ(BrightBands(Draw(EBeadFinish::Opaque, c)), 1) << std::hex << c;
  }
}

TEST(FinishLook, MetallicBeadsKeepTheirColour) {
  // A periwinkle stays a light blue, not a grey.
  for (const TColor c : {MakeColor(140, 150, 230), Red, MakeColor(200, 180, 60)}) {
    const TLook m = Draw(EBeadFinish::Metallic, c);
    const TLab want = LabOf(c), got = LabOf(MeanColor(m.Picture, m.Inner));
    // The mean inner colour must be within 10 CIEDE2000 of the paint and no more than 8 L* darker.
    // It must also keep at least 75% of the paint's chroma.
    EXPECT_LT(DeltaE2000(got, want), 10.0) << std::hex << c;
    EXPECT_GT(got.L, want.L - 8) << std::hex << c;
    EXPECT_GT(std::hypot(got.A, got.B), 0.75 * std::hypot(want.A, want.B)) << std::hex << c;
  }
}

TEST(FinishLook, LustreIsLighterAndABShowsARainbowAcrossTheHighlight) {
  const TLook opaque = Draw(EBeadFinish::Opaque, Red), lustre = Draw(EBeadFinish::Lustre, Red),
              ab = Draw(EBeadFinish::AB, Red);
  // Lustre's mean inner L* must exceed opaque's by more than 2.
  EXPECT_GT(MeanLightness(lustre), MeanLightness(opaque) + 2);
  // Along the highlight (a quarter down) the sheen's hue changes from end to end.
  auto hueSpread = [](const TLook& l) {
    const int y = int(l.Body.top() + l.Body.height() * 0.25);
    const TLab a = LabOf(PixelColor(l.Picture, int(l.Body.left() + l.Body.width() * 0.2), y));
    const TLab b = LabOf(PixelColor(l.Picture, int(l.Body.left() + l.Body.width() * 0.8), y));
    // The a*b* distance between points at 20% and 80% across, a quarter of the way down. AB's must
    // exceed opaque's by more than 4.
    return std::hypot(a.A - b.A, a.B - b.B);
  };
  EXPECT_GT(hueSpread(ab), hueSpread(opaque) + 4);
}

}  // namespace
