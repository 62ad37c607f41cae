/*
 * Tests mirroring a chart left to right or top to bottom with Flip, and the refusal FlipRefusal
 * gives when a style's stagger cannot be mirrored exactly. Labelled gives each bead its own colour
 * so its new place can be found after a flip. ExactFlip checks that positions mirror across one
 * line, that beads sharing a side still do, and that the canvas matches a fresh redraw. It also
 * checks that undo or a second flip brings back the original. InexactFlip checks that a refused
 * flip changes nothing, and a last test compares FlipRefusal with a rule written per stitch for
 * every size up to 10 by 5.
 */
#include "ModelSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Same side-sharing test as the neighbour tests: exact gap and positive overlap, so corner
// contacts do not count.
bool Touch(const PlacedBead& a, const PlacedBead& b, int rowGap, int columnGap) {
  const int overlapX = std::min(a.Right, b.Right) - std::max(a.Left, b.Left);
  const int overlapY = std::min(a.Bottom, b.Bottom) - std::max(a.Top, b.Top);
  const bool sideBySide = b.Left == a.Right + columnGap || a.Left == b.Right + columnGap;
  const bool aboveBelow = b.Top == a.Bottom + rowGap || a.Top == b.Bottom + rowGap;
  return (sideBySide && overlapY > 0) || (aboveBelow && overlapX > 0);
}

// Every bead painted its own colour (its index + 1), one removed, one base.
std::unique_ptr<TBeadPattern> Labelled(EPattern style, int width, int height) {
  // Row gap 2 and column gap 1, the same gaps the touch checks below pass to Touch.
  auto p = MakeChart(style, width, height, 1.0f, 2, 1);
  for (int i = 0; i < width * height; ++i)
    p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, TColor(i + 1), true);
  p->PaintBeadAt(nullptr, nullptr, 1, BeadRemoved, 0, true);
  // Bead 1 is removed and bead width, the first of the second row, is erased; no other bead shares
  // either state, so both can be placed by elimination.
  p->PaintBeadAt(nullptr, nullptr, width, BeadBase, 0, true);
  p->ClearUndo();
  return p;
}

struct TFlipCase {
  EPattern Style;
  int Width, Height;
  bool Horizontal;
};

std::string FlipName(const ::testing::TestParamInfo<TFlipCase>& info) {
  // Indexed by the style's enum value, so the order must follow EPattern.
  static const char* const names[] = {"Brick", "Peyote", "Cheyenne", "Square", "Loom", "TwoDrop"};
  const TFlipCase& c = info.param;
  return std::string(names[c.Style]) + std::to_string(c.Width) + "x" + std::to_string(c.Height) +
         (c.Horizontal ? "Horizontal" : "Vertical");
}

class ExactFlip : public ::testing::TestWithParam<TFlipCase> {};

TEST_P(ExactFlip, MirrorsEveryBeadWithItsNeighboursAndRoundTrips) {
  const auto& c = GetParam();
  auto p = Labelled(c.Style, c.Width, c.Height);
  ASSERT_TRUE(p->FlipRefusal(c.Horizontal).isEmpty()) << p->FlipRefusal(c.Horizontal).toStdString();
  const std::vector<PlacedBead> before = PlacedBeads(*p);
  const QSize size = p->PictureSize();
  TPicture picture(size.width(), size.height());
  p->RedrawAll(picture);

  ASSERT_TRUE(p->Flip(&picture.Canvas(), c.Horizontal));
  const std::vector<PlacedBead> after = PlacedBeads(*p);
  // Where each bead went, by its colour; the base and removed beads by elimination.
  const int n = c.Width * c.Height;
  // to[i] is the index bead i holds after the flip, or -1 if none does.
  std::vector<int> to(std::size_t(n), -1);
  for (int k = 0; k < n; ++k) {
    const StoredBead& b = after[std::size_t(k)];
    if (b.State == BeadPainted) to[b.Color - 1] = k;
    else if (b.State == BeadRemoved) to[1] = k;
    else to[std::size_t(c.Width)] = k;
  }
  std::set<int> places(to.begin(), to.end());
  // n distinct places show the flip moved each bead to its own place.
  ASSERT_EQ(int(places.size()), n);
  // Mirrored: across one line, the other coordinate kept.
  const int sum = c.Horizontal ? before[0].Left + after[std::size_t(to[0])].Left
                               : before[0].Top + after[std::size_t(to[0])].Top;
  // A mirror keeps the sum of old and new coordinate constant: if bead 0 moves from Left 0 to Left
  // 50, a bead at Left 10 must land at Left 40.
  for (int i = 0; i < n; ++i) {
    const PlacedBead &from = before[std::size_t(i)], &at = after[std::size_t(to[std::size_t(i)])];
    if (c.Horizontal) {
      EXPECT_EQ(from.Left + at.Left, sum) << i;
      EXPECT_EQ(from.Top, at.Top) << i;
    } else {
      EXPECT_EQ(from.Top + at.Top, sum) << i;
      EXPECT_EQ(from.Left, at.Left) << i;
    }
  }
  // Beads that touched still touch, and no others.
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      EXPECT_EQ(Touch(before[std::size_t(i)], before[std::size_t(j)], 2, 1),
                Touch(after[std::size_t(to[std::size_t(i)])], after[std::size_t(to[std::size_t(j)])],
                      2, 1))
          << i << " " << j;
  // The picture shows the flipped chart.
  TPicture fresh(size.width(), size.height());
  p->RedrawAll(fresh);
  // The canvas Flip drew must match a redraw of the flipped chart pixel for pixel.
  EXPECT_EQ(picture.Image(), fresh.Image());

  // One undo step takes it back; flipping twice is the original.
  const std::vector<StoredBead> flipped = p->Beads();
  ASSERT_TRUE(p->Undo(nullptr));
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(p->Beads()[std::size_t(i)].Color, before[std::size_t(i)].Color) << i;
    EXPECT_EQ(p->Beads()[std::size_t(i)].State, before[std::size_t(i)].State) << i;
  }
  // Labelled cleared the setup edits, so undoing the flip empties the history.
  EXPECT_TRUE(p->UndoList().empty());
  // Two flips without undo return every bead to its first place.
  ASSERT_TRUE(p->Flip(nullptr, c.Horizontal));
  ASSERT_TRUE(p->Flip(nullptr, c.Horizontal));
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(p->Beads()[std::size_t(i)].Color, before[std::size_t(i)].Color) << i;
    EXPECT_EQ(p->Beads()[std::size_t(i)].State, before[std::size_t(i)].State) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Styles, ExactFlip,
    ::testing::Values(TFlipCase{BPsquare, 6, 5, true}, TFlipCase{BPsquare, 6, 5, false},
                      TFlipCase{BPsquare, 5, 4, true}, TFlipCase{BPloom, 4, 7, false},
                      TFlipCase{BPloom, 7, 4, true}, TFlipCase{BPbrick, 6, 5, false},
                      TFlipCase{BPbrick, 7, 7, false}, TFlipCase{BPbrick, 6, 1, true},
                      TFlipCase{BPpeyote, 5, 6, true}, TFlipCase{BPpeyote, 7, 3, true},
                      TFlipCase{BPpeyote, 1, 6, false}, TFlipCase{BP2DropPeyote, 6, 4, true},
                      TFlipCase{BP2DropPeyote, 10, 3, true},
                      TFlipCase{BP2DropPeyote, 2, 5, false},
                      TFlipCase{BP2DropPeyote, 2, 5, true}),
    FlipName);

class InexactFlip : public ::testing::TestWithParam<TFlipCase> {};

TEST_P(InexactFlip, IsRefusedWithAReasonAndChangesNothing) {
  const auto& c = GetParam();
  auto p = Labelled(c.Style, c.Width, c.Height);
  EXPECT_FALSE(p->FlipRefusal(c.Horizontal).isEmpty());
  const std::vector<StoredBead> before = p->Beads();
  const int group = p->UndoGroupId();
  EXPECT_FALSE(p->Flip(nullptr, c.Horizontal));
  // A refused flip opens no undo group.
  EXPECT_EQ(p->UndoGroupId(), group);
  EXPECT_TRUE(p->UndoList().empty());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(p->Beads()[i].Color, before[i].Color) << i;
    EXPECT_EQ(p->Beads()[i].State, before[i].State) << i;
  }
  // The other direction of the same chart is not refused for that reason.
  EXPECT_NE(p->FlipRefusal(c.Horizontal), p->FlipRefusal(!c.Horizontal));
}

INSTANTIATE_TEST_SUITE_P(
    Styles, InexactFlip,
    ::testing::Values(TFlipCase{BPbrick, 6, 4, false}, TFlipCase{BPbrick, 6, 5, true},
                      TFlipCase{BPpeyote, 6, 5, true}, TFlipCase{BPpeyote, 5, 5, false},
                      TFlipCase{BP2DropPeyote, 8, 3, true}, TFlipCase{BP2DropPeyote, 7, 3, true},
                      TFlipCase{BP2DropPeyote, 6, 3, false}),
    FlipName);

// Which charts keep their stagger under a flip, stated for each stitch on its
// own: brick's rows alternate, so a vertical flip needs an odd row count and
// a horizontal one a single row; peyote's columns alternate the other way
// round; two-drop's come in pairs, so a horizontal flip needs two more than
// a multiple of four columns (or at most two).
bool Refused(EPattern style, int width, int height, bool horizontal) {
  switch (style) {
    case BPbrick:
    // Cheyenne follows brick's rule: a 6 by 5 chart flips vertically, while a 6 by 4 one is
    // refused.
    case BPcheyenne: return horizontal ? height > 1 : height % 2 == 0;
    case BPpeyote: return horizontal ? width % 2 == 0 : width > 1;
    // Horizontal: width 10 gives 10 % 4 = 2 and flips, while widths 8 and 7 are refused. Vertical:
    // only widths 1 and 2 flip.
    case BP2DropPeyote: return horizontal ? width > 2 && width % 4 != 2 : width > 2;
    default: return false;
  }
}

TEST(FlipRefusal, FollowsEachStitchsRuleAtEverySizeFlatOrRound) {
  for (EPattern style : {BPsquare, BPloom, BPbrick, BPcheyenne, BPpeyote, BP2DropPeyote})
    for (EWorked worked : {EWorked::Flat, EWorked::Round})
      for (int width = 1; width <= 10; ++width)
        for (int height = 1; height <= 5; ++height) {
          auto p = MakeChart(style, width, height);
          // The rule is the same whether the chart is worked flat or round.
          p->SetWorked(worked);
          for (bool horizontal : {true, false}) {
            SCOPED_TRACE(testing::Message() << "style " << int(style) << " round " << int(worked) << " "
                                            << width << "x" << height << (horizontal ? " horizontal" : " vertical"));
            const QString refusal = p->FlipRefusal(horizontal);
            EXPECT_EQ(!refusal.isEmpty(), Refused(style, width, height, horizontal));
            // The refusal names the chart's own stitch.
            const char* const stitch = style == BP2DropPeyote ? "a two-drop peyote chart"
                                       : style == BPpeyote    ? "a peyote chart"
                                                              : "a brick chart";
            // Cheyenne is named as a brick chart; square and loom are never refused, so they never
            // reach this check.
            if (!refusal.isEmpty()) EXPECT_TRUE(refusal.contains(stitch, Qt::CaseInsensitive)) << refusal.toStdString();
          }
        }
}

}  // namespace
