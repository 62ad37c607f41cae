// A bead crochet rope's geometry against an independent statement: the k-th
// bead crocheted lies k / (N + 1/2) turns round the rope, each turn one bead
// higher. Unrolled, that is x = k mod (N + 1/2) along, the turn number up;
// beads touch when they lie about one bead apart on the rope's surface.
#include "model/StitchGeometry.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <set>

namespace {

// The bead crocheted at place k of a rope around beads around, as the
// helix puts it: turns round (fraction along a turn) and height.
struct THelixPoint {
  double Along = 0;  // in beads, 0 .. around + 1/2
  int Turn = 0;
};
THelixPoint Helix(int around, long k) {
  const double turn = around + 0.5;
  const int t = int(std::floor(k / turn));
  return {k - t * turn, t};
}

// The chart's index of the bead crocheted at place k: the bottom row first.
int IndexOf(int around, int height, long k) { return int((height - 1 - k / around) * around + k % around); }

TEST(RopeGeometry, DrawsEveryBeadOnTheUnrolledHelix) {
  for (const int around : {3, 4, 7, 12}) {
    const int height = 9;
    const TStitchGeometry g(BPcrochet, around, height);
    ASSERT_TRUE(g.Rope());
    const long count = long(around) * height;
    const int turns = Helix(around, count - 1).Turn + 1;
    EXPECT_EQ(g.DrawnRows(), turns) << around;
    EXPECT_EQ(g.DrawnColumns(), around + 1);
    for (long k = 0; k < count; ++k) {
      const int i = IndexOf(around, height, k);
      const TStitchPoint p = g.Centre(i / around, i % around);
      const THelixPoint h = Helix(around, k);
      EXPECT_DOUBLE_EQ(p.X, h.Along) << around << " place " << k;
      EXPECT_DOUBLE_EQ(p.Y, turns - 1 - h.Turn) << around << " place " << k;  // first turn at the bottom
      EXPECT_EQ(g.BeadAtCentre(p), i);
      EXPECT_EQ(g.NearestBead({p.X + 0.3, p.Y - 0.2}), i);
    }
  }
}

TEST(RopeGeometry, DrawnRowsAlternateLongAndShort) {
  // Six around: the first drawn row holds places 0 .. 6 (seven beads), the
  // next 7 .. 12 (six), half a bead along.
  const TStitchGeometry g(BPcrochet, 6, 10);
  for (int j = 0; j + 1 < g.DrawnRows(); ++j)
    EXPECT_EQ(g.RopeRowStart(j + 1) - g.RopeRowStart(j), j % 2 == 0 ? 7 : 6) << j;
  const TPixelLayout L{5, 5, 9, 6, 10, 7};
  const TPixelRect first = g.Rect(L, 9, 0), seventh = g.Rect(L, 8, 0), eighth = g.Rect(L, 8, 1);
  const int bottom = 5 + (g.DrawnRows() - 1) * 7;
  EXPECT_EQ(first.Left, 5);
  EXPECT_EQ(first.Top, bottom);
  EXPECT_EQ(seventh.Left, 5 + 6 * 10);  // place 6 ends the long row
  EXPECT_EQ(seventh.Top, bottom);
  EXPECT_EQ(eighth.Left, 5 + 4);        // place 7 starts the next, half a bead along
  EXPECT_EQ(eighth.Top, bottom - 7);
}

TEST(RopeGeometry, NeighboursAreTheBeadsThatTouchOnTheRope) {
  for (const int around : {3, 5, 8}) {
    const int height = 7;
    const TStitchGeometry g(BPcrochet, around, height);
    const long count = long(around) * height;
    for (long k = 0; k < count; ++k) {
      const int i = IndexOf(around, height, k);
      int out[6];
      const int n = g.Neighbours(i / around, i % around, out);
      const std::set<int> got(out, out + n);
      EXPECT_EQ(int(got.size()), n);
      // Touching on the rope: about one bead apart on its surface. Unrolled,
      // a bead d places on lies v = round(d / (N + 1/2)) turns up and
      // d - v (N + 1/2) beads along.
      std::set<int> want;
      for (long m = 0; m < count; ++m) {
        if (m == k) continue;
        const double d = double(m - k), turn = around + 0.5;
        const double v = std::round(d / turn), u = d - v * turn;
        if (std::hypot(u, v) < 1.2) want.insert(IndexOf(around, height, m));
      }
      EXPECT_EQ(got, want) << around << " place " << k;
    }
  }
}

TEST(RopeGeometry, StringingLinesRunFromTheLastBeadCrocheted) {
  const TStitchGeometry g(BPcrochet, 4, 3);
  ASSERT_EQ(g.WorkedLineCount(), 3);
  const TWorkedLine first = g.WorkedLineAt(0), last = g.WorkedLineAt(2);
  EXPECT_EQ(first.Word, QStringLiteral("String"));
  EXPECT_EQ(first.Beads, (std::vector<int>{3, 2, 1, 0}));  // places 11, 10, 9, 8
  EXPECT_EQ(last.Beads, (std::vector<int>{11, 10, 9, 8}));  // places 3 .. 0: crocheted first
  EXPECT_TRUE(first.Round);
  EXPECT_FALSE(first.StepUp);
  EXPECT_TRUE(g.MarkedStarts().empty());
  EXPECT_EQ(g.WorkingNote(), QStringLiteral("bead crochet rope, 4 around"));
  EXPECT_FALSE(g.Round());
  EXPECT_FALSE(CanWorkInRound(BPcrochet));
}

TEST(RopeGeometry, MirrorsAcrossTheUnrolledRope) {
  // Seven around: the long rows run 0 .. 7, so x mirrors to 7 - x; 105
  // beads fill fourteen drawn rows whole.
  const TStitchGeometry g(BPcrochet, 7, 15);
  ASSERT_EQ(g.DrawnRows(), 14);
  for (int i = 0; i < 105; ++i) {
    const TStitchPoint p = g.Centre(i / 7, i % 7);
    const std::vector<int> partners = g.MirrorPartners(i, 1);
    if (std::abs(p.X - 3.5) < 1e-9) {
      EXPECT_TRUE(partners.empty()) << i;
      continue;
    }
    ASSERT_EQ(partners.size(), 1u) << i;
    const TStitchPoint q = g.Centre(partners[0] / 7, partners[0] % 7);
    EXPECT_DOUBLE_EQ(q.X, 7 - p.X);
    EXPECT_DOUBLE_EQ(q.Y, p.Y);
  }
}

}  // namespace
