// Herringbone against an independent statement of its lattice: columns in
// pairs (2k, 2k + 1), pair k's left bead k (2 + 1/4) beads along and its
// right one a bead further, rows straight; a bead touches the beads above,
// below and beside it, across the gap between pairs too; each bead leans
// towards its partner.
#include "model/Beads_Classes_WorkingBlock.h"
#include "model/ModelSupport.h"
#include "model/PairedColumns.h"
#include "model/StitchGeometry_Drawing.h"
#include "platform/ScriptedUserInterface.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <cmath>
#include <set>

namespace {

double PairX(int column) { return (column / 2) * 2.25 + column % 2; }

TEST(Herringbone, CentresStandInPairsApart) {
  const TStitchGeometry g(BPherringbone, 8, 5);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 8; ++c) {
      const TStitchPoint p = g.Centre(r, c);
      EXPECT_DOUBLE_EQ(p.X, PairX(c)) << c;
      EXPECT_DOUBLE_EQ(p.Y, r);
      EXPECT_EQ(g.BeadAtCentre(p), r * 8 + c);
      EXPECT_EQ(g.NearestBead({p.X + 0.3, p.Y - 0.4}), r * 8 + c);
      EXPECT_EQ(g.LeanDegrees(c), c % 2 == 0 ? HerringboneLeanDegrees : -HerringboneLeanDegrees);
    }
  EXPECT_EQ(g.BeadAtCentre({1.5, 0}), -1);  // the gap inside a pair
  EXPECT_EQ(g.BeadAtCentre({1.625, 0}), -1);  // the gap between pairs
  // Around a tube of eight, the turn is 9 beads long: the next turn's first
  // column lies one pair's gap beyond the last.
  const TStitchGeometry tube(BPherringbone, 8, 5, EWorked::Round);
  EXPECT_EQ(tube.BeadAtCentre({9.0, 2}), 2 * 8 + 0);
  EXPECT_EQ(tube.NearestBead({-1.1, 1}), 1 * 8 + 7);
  EXPECT_TRUE(tube.Round());
  EXPECT_FALSE(tube.Twisted());
  EXPECT_TRUE(TStitchGeometry(BPherringbone, 8, 5, EWorked::Twisted).Twisted());
  EXPECT_FALSE(TStitchGeometry(BPpeyote, 8, 5, EWorked::Twisted).Twisted());
}

TEST(Herringbone, NeighboursAreAboveBelowAndBesideAcrossThePairGap) {
  for (const EWorked worked : {EWorked::Flat, EWorked::Round}) {
    const int w = 6, h = 4;
    const TStitchGeometry g(BPherringbone, w, h, worked);
    for (int r = 0; r < h; ++r)
      for (int c = 0; c < w; ++c) {
        int out[6];
        const int n = g.Neighbours(r, c, out);
        std::set<int> want;
        for (const auto& [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
          int rr = r + dr, cc = c + dc;
          if (worked == EWorked::Round) cc = (cc + w) % w;
          if (rr >= 0 && rr < h && cc >= 0 && cc < w) want.insert(rr * w + cc);
        }
        EXPECT_EQ(std::set<int>(out, out + n), want) << r << "," << c;
      }
  }
}

TEST(Herringbone, BeadsArePlacedAndFoundAtTwoZooms) {
  for (const float zoom : {1.0f, 2.25f}) {
    auto p = MakeChart(BPherringbone, 6, 3, zoom);
    const int bw = int(std::trunc(6.0 * zoom)), bh = int(std::trunc(9.0 * zoom));
    const int gap = std::max(2, (bw + 2) / 4);
    const QSize picture = p->PictureSize();
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 6; ++c) {
        const PlacedBead b = p->Bead(std::size_t(r * 6 + c));
        EXPECT_EQ(b.Left, 5 + c * (bw + 1) + (c / 2) * gap) << zoom << " " << c;
        EXPECT_EQ(b.Top, 5 + r * (bh + 1));
        EXPECT_EQ(b.Right - b.Left, bw);
        EXPECT_LE(b.Right, picture.width());
        EXPECT_LE(b.Bottom, picture.height());
        TBeadHit hit;
        ASSERT_TRUE(p->FindBeadInfo((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2, hit));
        EXPECT_EQ(hit.Index, r * 6 + c);
      }
    // Between two pairs there is no bead.
    const PlacedBead left = p->Bead(1), right = p->Bead(2);
    TBeadHit hit;
    ASSERT_GT(right.Left - left.Right, 1);
    EXPECT_FALSE(p->FindBeadInfo(left.Right + (right.Left - left.Right) / 2, left.Top + 2, hit));
  }
}

// The lean as the picture shows it: the painted pixels of a bead's top line
// start further right than its bottom line's for the left bead of a pair,
// further left for the right one.
TEST(Herringbone, BeadsLeanTowardsTheirPartnerInThePicture) {
  for (const float zoom : {1.0f, 3.0f}) {
    auto p = MakeChart(BPherringbone, 4, 2, zoom);
    for (int i = 0; i < 8; ++i) p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, 0x0000FF, true);
    const QSize size = p->PictureSize();
    TPicture picture(size.width(), size.height());
    p->RedrawAll(picture);
    for (int c = 0; c < 4; ++c) {
      const PlacedBead b = p->Bead(std::size_t(c));
      auto firstRed = [&](int y) {
        for (int x = b.Left; x < b.Right; ++x)
          if (picture.Image().pixel(x, y) == qRgb(255, 0, 0)) return x;
        return -1;
      };
      // Lines inside the bead, clear of its rounded corners.
      const int top = firstRed(b.Top + 1), bottom = firstRed(b.Bottom - 2);
      ASSERT_GE(top, 0);
      ASSERT_GE(bottom, 0);
      if (c % 2 == 0) EXPECT_GT(top, bottom) << zoom << " column " << c;
      else EXPECT_LT(top, bottom) << zoom << " column " << c;
      // Nothing of the bead outside its own rectangle.
      EXPECT_NE(picture.Image().pixel(b.Right, b.Top + 1), qRgb(255, 0, 0));
    }
  }
}

TEST(Herringbone, WorkedRowsStartWithTheLadder) {
  const TStitchGeometry flat(BPherringbone, 4, 3);
  ASSERT_EQ(flat.WorkedLineCount(), 3);
  const TWorkedLine ladder = flat.WorkedLineAt(0), second = flat.WorkedLineAt(1), third = flat.WorkedLineAt(2);
  EXPECT_TRUE(ladder.Ladder);
  EXPECT_EQ(ladder.Stitches, 0);
  EXPECT_EQ(ladder.Beads, (std::vector<int>{8, 9, 10, 11}));
  EXPECT_TRUE(second.FromRight);
  EXPECT_EQ(second.Beads, (std::vector<int>{7, 6, 5, 4}));
  EXPECT_EQ(second.Stitches, 2);
  EXPECT_FALSE(third.FromRight);
  EXPECT_FALSE(second.StepUp);
  for (const EWorked worked : {EWorked::Round, EWorked::Twisted}) {
    const TStitchGeometry tube(BPherringbone, 4, 3, worked);
    const TWorkedLine first = tube.WorkedLineAt(0), round = tube.WorkedLineAt(2);
    EXPECT_TRUE(first.Ladder);
    EXPECT_FALSE(first.StepUp);
    EXPECT_TRUE(round.StepUp);
    EXPECT_EQ(round.StepUpThrough, worked == EWorked::Twisted ? 3 : 2);
    EXPECT_EQ(round.Beads, (std::vector<int>{0, 1, 2, 3}));
  }
  EXPECT_EQ(TStitchGeometry(BPherringbone, 4, 3, EWorked::Twisted).WorkingNote(),
            QStringLiteral("twisted tubular, 3 rounds with step-up through 3"));
}

class HerringboneFile : public ::testing::Test {
protected:
  QTemporaryDir Dir;
  TScriptedUserInterface Ui;
  TScopedUI Scope{Ui};
};

TEST_F(HerringboneFile, TwistedTubeSurvivesSavingAndOddWidthIsNamed) {
  auto p = MakeChart(BPherringbone, 6, 4);
  p->SetWorked(EWorked::Twisted);
  p->PaintBeadAt(nullptr, nullptr, 7, BeadPainted, 0x00FF00, true);
  const QString file = Dir.filePath("twisted.bfp");
  ASSERT_TRUE(p->WritePatternFile(file));
  TBeadPattern read;
  ASSERT_TRUE(read.ReadPatternFile(file));
  EXPECT_EQ(read.BeadPattern(), BPherringbone);
  EXPECT_EQ(read.Worked(), EWorked::Twisted);
  EXPECT_EQ(read.Beads()[7].Color, TColor(0x00FF00));
  EXPECT_TRUE(Ui.Messages.empty());

  // Seven columns: every bead kept, the file named.
  auto odd = MakeChart(BPsquare, 7, 2);
  odd->SetBeadPattern(BPherringbone);
  ASSERT_TRUE(odd->MakeZoomList());
  const QString oddFile = Dir.filePath("odd.bfp");
  ASSERT_TRUE(odd->WritePatternFile(oddFile));
  ASSERT_TRUE(read.ReadPatternFile(oddFile));
  EXPECT_EQ(read.Beads().size(), 14u);
  ASSERT_EQ(Ui.Messages.size(), 1u);
  EXPECT_TRUE(Ui.Messages[0].Text.contains(QDir::toNativeSeparators(oddFile))) << Ui.Messages[0].Text.toStdString();
  EXPECT_TRUE(Ui.Messages[0].Text.contains(QStringLiteral("extra beads")));
}

TEST(Herringbone, AnOddChartMadeHerringboneGainsABaseColumnAtTheRight) {
  auto p = MakeChart(BPsquare, 5, 2);
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 5; ++c) p->PaintBeadAt(nullptr, nullptr, r * 5 + c, BeadPainted, TColor(0x101010 * (r * 5 + c + 1)), true);
  EXPECT_TRUE(PairUpColumns(*p).isEmpty());  // square stitch has no pairs
  p->SetBeadPattern(BPherringbone);
  const QString said = PairUpColumns(*p);
  EXPECT_TRUE(said.contains(QStringLiteral("6 beads wide"))) << said.toStdString();
  ASSERT_EQ(p->BeadPatternWidth(), 6);
  for (int r = 0; r < 2; ++r) {
    for (int c = 0; c < 5; ++c) {
      EXPECT_EQ(p->Beads()[std::size_t(r * 6 + c)].State, BeadPainted);
      EXPECT_EQ(p->Beads()[std::size_t(r * 6 + c)].Color, TColor(0x101010 * (r * 5 + c + 1))) << r << "," << c;
    }
    EXPECT_EQ(p->Beads()[std::size_t(r * 6 + 5)].State, BeadBase);
  }
  EXPECT_TRUE(PairUpColumns(*p).isEmpty());  // already in pairs
}

}  // namespace
