/*
 * Checks that FindBeadInfo, which maps a picture pixel to the bead under it, agrees with
 * BruteForce, a linear scan over every placed rectangle with inclusive edges.
 * ExpectEveryPixelAgrees walks the whole picture plus a one-pixel border, so pixels outside the
 * picture must find nothing. The other tests cover gaps between beads, removed beads that give no
 * hit and leave the previous hit untouched, the shown colour FindBeadInfo returns, GetBeadInfo's
 * record, and lookups after a row or column is deleted.
 */
#include "ModelSupport.h"

#include <gtest/gtest.h>

namespace {

// The bead whose rectangle holds (x, y), edges inclusive, by brute force.
int BruteForce(const TBeadPattern& p, int x, int y) {
  // Returns at the first rectangle holding the point; a removed bead there gives -1 rather than a
  // later bead.
  const auto beads = PlacedBeads(p);
  for (std::size_t i = 0; i < beads.size(); ++i) {
    const PlacedBead& b = beads[i];
    if (b.Left <= x && x <= b.Right && b.Top <= y && y <= b.Bottom)
      return b.State == BeadRemoved ? -1 : int(i);
  }
  return -1;
}

void ExpectEveryPixelAgrees(TBeadPattern& p, const char* what) {
  const QSize size = p.PictureSize();
  TBeadHit hit;
  // From -1 to the height and width inclusive, so the first and last pixels outside the picture
  // are tested as well.
  for (int y = -1; y <= size.height(); ++y)
    for (int x = -1; x <= size.width(); ++x) {
      const int expected = BruteForce(p, x, y);
      const auto found = p.FindBeadInfo(x, y, hit);
      // Found or not must match first; only then is the index compared.
      ASSERT_EQ(found.has_value(), expected >= 0) << what << " at " << x << "," << y;
      if (found) {
        ASSERT_EQ(hit.Index, expected) << what << " at " << x << "," << y;
      }
    }
}

TEST(Lookup, FindsTheBeadUnderEveryPixelInEveryStyleZoomAndGap) {
  for (EPattern style : {BPbrick, BPpeyote, BPcheyenne, BPsquare, BPloom, BP2DropPeyote})
    for (float zoom : {0.5f, 1.0f, 2.25f})
      for (int gap : {1, 4}) {
        auto p = MakeChart(style, 9, 7, zoom, gap, 5 - gap);
        // With 9 columns, bead 10 is row 1, column 1; removing it covers the removed-bead case in
        // every layout.
        p->PaintBeadAt(nullptr, nullptr, 10, BeadRemoved, 0, true);
        ExpectEveryPixelAgrees(*p, "layout");
      }
}

TEST(Lookup, RectanglesNotYetRelaidOutAreStillFoundOnEitherSideOfTheHint) {
  for (EPattern style : {BPpeyote, BP2DropPeyote, BPbrick}) {
    auto p = MakeChart(style, 8, 6);
    p->DeleteColumn(3);  // the rectangles are stale until the next relayout
    ExpectEveryPixelAgrees(*p, "stale");
  }
}

TEST(Lookup, EdgesAreInclusiveAndGapsFindNothing) {
  auto p = MakeChart(BPsquare, 20, 20);
  TBeadHit hit;
  // Bead 0 spans 5 to 11 by 5 to 14, so its far corner still hits it, x 12 is already bead 1, and
  // (4, 4) in the margin finds nothing.
  ASSERT_TRUE(p->FindBeadInfo(11, 14, hit));
  EXPECT_EQ(hit.Index, 0);
  EXPECT_EQ(hit.Right, 11);
  EXPECT_EQ(hit.Bottom, 14);
  ASSERT_TRUE(p->FindBeadInfo(12, 5, hit));
  EXPECT_EQ(hit.Index, 1);
  EXPECT_FALSE(p->FindBeadInfo(4, 4, hit));

  // With gap 3, row 0 ends at y 14 and row 1 starts at y 17, so y 15 and 16 fall between rows.
  auto gapped = MakeChart(BPsquare, 4, 4, 1.0f, 3, 1);
  ASSERT_TRUE(gapped->FindBeadInfo(6, 14, hit));  // bottom edge of row 0
  EXPECT_FALSE(gapped->FindBeadInfo(6, 15, hit));
  EXPECT_FALSE(gapped->FindBeadInfo(6, 16, hit));
  ASSERT_TRUE(gapped->FindBeadInfo(6, 17, hit));
  EXPECT_EQ(hit.Row, 1);

  // A 0-by-0 chart has no beads, so every lookup must miss.
  TBeadPattern empty(6, 9);
  empty.SetBeadPatternWidth(0);
  empty.SetBeadPatternHeight(0);
  empty.NewPattern(BPsquare);
  EXPECT_FALSE(empty.FindBeadInfo(5, 5, hit));
}

TEST(Lookup, BlackBeadsAreFoundAndRemovedBeadsLeaveTheOutputsAlone) {
  auto p = MakeChart(BPsquare, 4, 4);
  p->PaintBeadAt(nullptr, nullptr, 5, BeadPainted, 0x000000, true);
  p->PaintBeadAt(nullptr, nullptr, 6, BeadRemoved, 0, true);
  TBeadHit hit;
  const PlacedBead black = p->Bead(5);
  // A black bead yields an optional holding 0, which differs from an empty optional, so a hit on
  // black is still reported.
  const auto shown = p->FindBeadInfo(black.Left + 1, black.Top + 1, hit);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(*shown, 0u);
  EXPECT_EQ(hit.Index, 5);
  const PlacedBead hole = p->Bead(6);
  // A miss on the removed bead leaves hit as the black bead's lookup set it.
  EXPECT_FALSE(p->FindBeadInfo(hole.Left + 1, hole.Top + 1, hit));
  EXPECT_EQ(hit.Index, 5);
  EXPECT_EQ(hit.Left, black.Left);
}

TEST(Lookup, ShownColourAndBeadInfo) {
  auto p = MakeChart(BPsquare, 3, 3);
  p->PaintBeadAt(nullptr, nullptr, 0, BeadPainted, 0x0000FF, true);
  p->PaintBeadAt(nullptr, nullptr, 1, BeadPainted, 0x00FF00, true);
  p->PaintBeadAt(nullptr, nullptr, 1, BeadRemoved, 0, true);
  TBeadHit hit;
  // Column 1 spans x 12 to 18, so x 20 falls on bead 2, which has not been touched since the chart
  // was made.
  EXPECT_EQ(p->FindBeadInfo(6, 6, hit), std::optional<TColor>(0x0000FF));
  EXPECT_EQ(p->FindBeadInfo(6 + 14, 6, hit), std::optional<TColor>(0xC0C0C0));

  BeadRecord record;
  // For the removed bead the returned shown colour differs from what its record keeps: the record
  // still holds the green it was painted.
  EXPECT_EQ(p->GetBeadInfo(1, record), std::optional<TColor>(0x808080));
  EXPECT_EQ(record.State, BeadRemoved);
  EXPECT_EQ(record.Color, 0x00FF00u);  // the colour field, not the shown colour
  EXPECT_EQ(record.Row, 0);
  EXPECT_EQ(record.Column, 1);
  EXPECT_EQ(record.Left, 12);
  // Index 9 equals the bead count of a 3-by-3 chart, so both it and -1 are out of range.
  EXPECT_FALSE(p->GetBeadInfo(9, record));
  EXPECT_FALSE(p->GetBeadInfo(-1, record));
}

TEST(Lookup, AfterARowIsDeletedTheNextLookupFindsTheRenumberedBead) {
  auto p = MakeChart(BPsquare, 5, 5);
  TBeadHit hit;
  // This lookup runs before the deletion, so the one after it must not rely on what it found.
  ASSERT_TRUE(p->FindBeadInfo(p->Bead(24).Left, p->Bead(24).Top, hit));
  p->DeleteRow(7);
  p->MakeZoomList();
  const PlacedBead last = p->Bead(p->Beads().size() - 1);
  ASSERT_TRUE(p->FindBeadInfo(last.Left, last.Top, hit));
  // After the deletion and relayout, 20 beads remain, so the last one is index 19 in row 3.
  EXPECT_EQ(hit.Index, 19);
  EXPECT_EQ(hit.Row, 3);
}

}  // namespace
