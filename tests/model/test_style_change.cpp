// A chart's change of style to and from right-angle weave: every bead keeps
// its colour where both lattices have a bead at its place, the chart grows
// to whole units with base beads, the beads on places between units are
// counted as lost, and those places come back as base beads.
#include "model/ModelSupport.h"
#include "model/StyleChange.h"
#include "platform/ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TColor ColourOf(int row, int column) { return TColor(0x101000 + row * 0x20 + column); }

// Every place painted its own colour, but those listed as removed.
std::unique_ptr<TBeadPattern> Painted(int width, int height, EWorked worked = EWorked::Flat,
                                      std::vector<std::pair<int, int>> removed = {}) {
  auto p = MakeChart(BPsquare, width, height);
  p->SetWorked(worked);
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      const bool gone = std::find(removed.begin(), removed.end(), std::pair(r, c)) != removed.end();
      p->PaintBeadAt(nullptr, nullptr, r * width + c, gone ? BeadRemoved : BeadPainted, ColourOf(r, c), true);
    }
  p->ClearUndo();
  return p;
}

const StoredBead& At(const TBeadPattern& p, int row, int column) {
  return p.Beads()[std::size_t(row * p.BeadPatternWidth() + column)];
}

// The store stays a grid: each bead knows its own row and column.
void ExpectGrid(const TBeadPattern& p) {
  const int w = p.BeadPatternWidth();
  ASSERT_EQ(p.Beads().size(), std::size_t(w) * p.BeadPatternHeight());
  for (std::size_t i = 0; i < p.Beads().size(); ++i) {
    ASSERT_EQ(p.Beads()[i].Row, i / std::size_t(w)) << i;
    ASSERT_EQ(p.Beads()[i].Column, i % std::size_t(w)) << i;
  }
}

struct TCase {
  const char* Name;
  int Width, Height;
  EWorked Worked;
  std::vector<std::pair<int, int>> Removed;
  int RawWidth, RawHeight;
  int Unplaced;
};

class StyleChangeToRaw : public ::testing::TestWithParam<TCase> {};

// Square to right-angle weave and back: the places both lattices share keep
// their beads as painted (or removed), the rows and columns added are base
// beads, the places between units hold none while the chart is right-angle
// weave and are base beads once it is square again.
TEST_P(StyleChangeToRaw, KeepsSharedPlacesAndCountsTheLost) {
  const TCase c = GetParam();
  TScriptedUserInterface ui;
  TScopedUI scope(ui);
  auto p = Painted(c.Width, c.Height, c.Worked, c.Removed);
  const TStyleChange toRaw = ChangeStyle(*p, BPraw);
  ASSERT_TRUE(toRaw.Made);
  EXPECT_EQ(toRaw.Unplaced, c.Unplaced);
  EXPECT_EQ(p->BeadPattern(), BPraw);
  ASSERT_EQ(p->BeadPatternWidth(), c.RawWidth);
  ASSERT_EQ(p->BeadPatternHeight(), c.RawHeight);
  ExpectGrid(*p);
  const TStitchGeometry raw = p->Geometry();
  ASSERT_TRUE(raw.Raw());
  auto removed = [&](int r, int col) {
    return std::find(c.Removed.begin(), c.Removed.end(), std::pair(r, col)) != c.Removed.end();
  };
  int lost = 0;
  for (int r = 0; r < c.RawHeight; ++r)
    for (int col = 0; col < c.RawWidth; ++col) {
      const StoredBead& b = At(*p, r, col);
      const bool old = r < c.Height && col < c.Width;
      if (!raw.IsBead(r, col)) {
        EXPECT_EQ(b.State, BeadBase) << r << "," << col;
        lost += old && !removed(r, col);
      } else if (!old) {
        EXPECT_EQ(b.State, BeadBase) << r << "," << col;
      } else if (removed(r, col)) {
        EXPECT_EQ(b.State, BeadRemoved) << r << "," << col;
      } else {
        EXPECT_EQ(b.State, BeadPainted) << r << "," << col;
        EXPECT_EQ(b.Color, ColourOf(r, col)) << r << "," << col;
      }
    }
  EXPECT_EQ(lost, c.Unplaced);

  const TStyleChange back = ChangeStyle(*p, BPsquare);
  ASSERT_TRUE(back.Made);
  EXPECT_EQ(back.Unplaced, 0);
  EXPECT_EQ(p->BeadPattern(), BPsquare);
  ASSERT_EQ(p->BeadPatternWidth(), c.RawWidth);
  ASSERT_EQ(p->BeadPatternHeight(), c.RawHeight);
  ExpectGrid(*p);
  for (int r = 0; r < c.RawHeight; ++r)
    for (int col = 0; col < c.RawWidth; ++col) {
      const StoredBead& b = At(*p, r, col);
      if (raw.IsBead(r, col) && r < c.Height && col < c.Width && !removed(r, col)) {
        EXPECT_EQ(b.State, BeadPainted) << r << "," << col;
        EXPECT_EQ(b.Color, ColourOf(r, col)) << r << "," << col;
      } else if (raw.IsBead(r, col) && removed(r, col)) {
        EXPECT_EQ(b.State, BeadRemoved) << r << "," << col;
      } else {
        EXPECT_EQ(b.State, BeadBase) << r << "," << col;
      }
    }
  EXPECT_TRUE(ui.Messages.empty()) << ui.Texts().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Charts, StyleChangeToRaw,
    ::testing::Values(
        // An even height gains a row at the bottom; column 3 of the rows of
        // beads lying across (0 and 2) is between units.
        TCase{"EvenHeight", 4, 4, EWorked::Flat, {}, 4, 5, 2},
        // Whole units already: nothing grows.
        TCase{"WholeUnits", 3, 5, EWorked::Flat, {}, 3, 5, 3},
        // In the round the last column holds no bead in any row.
        TCase{"Round", 4, 3, EWorked::Round, {}, 4, 3, 3},
        // One bead: it stays the first unit's top, base beads make the rest.
        TCase{"OneBead", 1, 1, EWorked::Flat, {}, 2, 3, 0},
        // A removed bead between units is no bead at all; one on a shared
        // place stays removed.
        TCase{"RemovedBetweenUnits", 3, 3, EWorked::Flat, {{0, 2}, {1, 1}}, 3, 3, 1},
        // A removed bead in the last row, which moves up to make room.
        TCase{"RemovedInLastRow", 3, 2, EWorked::Flat, {{1, 1}}, 3, 3, 1},
        // A removed bead in the only column, which moves left of the new one.
        TCase{"RemovedInOnlyColumn", 1, 3, EWorked::Flat, {{1, 0}}, 2, 3, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(StyleChange, TheChangeIsOneUndoStep) {
  auto p = Painted(3, 4);
  const std::size_t before = p->UndoList().size();
  ASSERT_TRUE(ChangeStyle(*p, BPraw).Made);
  ASSERT_GT(p->UndoList().size(), before);
  const std::int32_t group = p->UndoList().back().Group;
  for (std::size_t i = before; i < p->UndoList().size(); ++i) EXPECT_EQ(p->UndoList()[i].Group, group) << i;
}

TEST(StyleChange, ARawChartSavedReadsBackWithItsBeads) {
  QTemporaryDir dir;
  auto p = Painted(5, 4);
  ASSERT_TRUE(ChangeStyle(*p, BPraw).Made);
  const QString file = TestFile(dir, "raw.bfp");
  ASSERT_TRUE(p->WritePatternFile(file));
  TBeadPattern read;
  ASSERT_TRUE(read.ReadPatternFile(file));
  EXPECT_EQ(read.BeadPattern(), BPraw);
  ASSERT_EQ(read.BeadPatternWidth(), 5);
  ASSERT_EQ(read.BeadPatternHeight(), 5);
  const TStitchGeometry g = read.Geometry();
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) {
      if (!g.IsBead(r, c)) continue;
      EXPECT_EQ(At(read, r, c).State, r < 4 ? BeadPainted : BeadBase) << r << "," << c;
      if (r < 4) {
        EXPECT_EQ(At(read, r, c).Color, ColourOf(r, c)) << r << "," << c;
      }
    }
}

TEST(StyleChange, TheMessageCountsTheBeadsLost) {
  EXPECT_EQ(UnplacedBeadsText(0, BPraw), QString());
  EXPECT_EQ(UnplacedBeadsText(1, BPraw), QStringLiteral("1 bead could not be placed in right-angle weave."));
  EXPECT_EQ(UnplacedBeadsText(12, BPraw), QStringLiteral("12 beads could not be placed in right-angle weave."));
}

}  // namespace
