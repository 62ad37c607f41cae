// The cell walk in right-angle weave: each bead's cell is the bead as the
// chart lays it, a standing bead at a unit's side and one lying across at
// its top and bottom, so every bead takes the colour of the picture around
// its centre and the units' open centres are never sampled.
#include "conversion/ScanForm_Walk.h"
#include "platform/ScriptedUserInterface.h"

#include "ConversionFixtures.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// Bead size 13: beads 8 by 12 pixels standing, 12 by 8 lying across; a
// unit 20 pixels a side, the first from (1, 1).
constexpr int Short = 8, Long = 12, Pitch = Short + Long;
constexpr TColor Open = 0x000000;

// The bead whose cell holds pixel (x, y), as (row, column); none in a
// unit's open centre or its corners.
std::optional<std::pair<int, int>> BeadAt(int x, int y) {
  const int i = (x - 1) / Pitch, j = (y - 1) / Pitch, dx = (x - 1) % Pitch, dy = (y - 1) % Pitch;
  if (x < 1 || y < 1) return std::nullopt;
  if (dx < Short && dy >= Short) return std::pair(2 * j + 1, i);  // standing, at the unit's left
  if (dx >= Short && dy < Short) return std::pair(2 * j, i);      // lying across, at its top
  return std::nullopt;
}

TColor ColourOf(int row, int column) { return MakeColor(unsigned(40 + 20 * column), unsigned(30 + 25 * row), 0x80); }

// A picture 80 by 60: room for 3 units across and 2 up. Each bead's cell
// painted its own colour, the open centres black.
void UnitPicture(TPicture& work) {
  FillPicture(work, 80, 60, [](int x, int y) {
    const auto bead = BeadAt(x, y);
    return bead ? ColourOf(bead->first, bead->second) : Open;
  });
}

TWalkSettings Raw(bool converting, bool outline) {
  TWalkSettings s;
  s.BeadSize = 13;
  s.ConvertStyle = BPraw;
  s.Converting = converting;
  s.OutlineBeads = outline;
  return s;
}

TEST(WalkCellsRaw, EachBeadTakesTheColourAroundItsCentre) {
  ASSERT_EQ(CellWidth(13, BPraw), Short);
  ASSERT_EQ(CellHeight(13, BPraw), Long);
  TPicture work;
  UnitPicture(work);
  ConvertedBeads beads;
  const TWalkResult r = WalkCells(work, Raw(true, false), beads);
  // 3 units across by 2 up: kept 4 columns by 5 rows.
  EXPECT_EQ(r.Rows, 5);
  EXPECT_EQ(r.Columns, 4);
  ASSERT_EQ(beads.size(), 20u);
  for (std::size_t k = 0; k < beads.size(); ++k) {
    const ConvertedBead& b = beads[k];
    ASSERT_EQ(b.Row, k / 4);
    ASSERT_EQ(b.Column, k % 4);
    EXPECT_EQ(b.Style, BPraw);
    if (b.Row % 2 == 0 && b.Column == 3) {
      // Between units: no bead, and no colour of its own.
      EXPECT_EQ(b.Status, BeadBase) << k;
      EXPECT_EQ(b.Color, beads[k - 1].Color) << k;
    } else {
      EXPECT_EQ(b.Status, BeadPainted) << k;
      EXPECT_EQ(b.Color, ColourOf(b.Row, b.Column)) << k;
    }
  }
  // The chart made from it is right-angle weave, every bead its own colour.
  TScriptedUserInterface ui;
  TScopedUI scope(ui);
  TBeadPattern chart;
  ASSERT_TRUE(chart.ImportBeads(beads));
  EXPECT_EQ(chart.BeadPattern(), BPraw);
  ASSERT_EQ(chart.BeadPatternWidth(), 4);
  ASSERT_EQ(chart.BeadPatternHeight(), 5);
  const TStitchGeometry g = chart.Geometry();
  EXPECT_EQ(g.BeadCount(), 17);
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 4; ++column)
      if (g.IsBead(row, column)) {
        EXPECT_EQ(chart.Beads()[std::size_t(row * 4 + column)].Color, ColourOf(row, column));
      }
  // The converted picture: each bead's cell painted its colour, the open centres left.
  EXPECT_EQ(work.Pixel(1 + Pitch + Short + 4, 1 + Pitch + Short + 4), Open);
  EXPECT_EQ(work.Pixel(1 + Short + 3, 1 + 3), ColourOf(0, 0));
}

TEST(WalkCellsRaw, OutlinesFollowTheBeadsAndLeaveTheCentresOpen) {
  TPicture work;
  UnitPicture(work);
  ConvertedBeads beads;
  const TWalkResult r = WalkCells(work, Raw(false, true), beads);
  EXPECT_TRUE(beads.empty());
  EXPECT_EQ(r.Rows, 5);
  EXPECT_EQ(r.Columns, 4);  // the place between units ends the last row
  // The outline of the second unit's top, the bead lying across: one pixel
  // round its cell, which is Long wide and Short high.
  const int x0 = 1 + Pitch + Short, y0 = 1;
  EXPECT_EQ(work.Pixel(x0 - 1, y0 - 1), CellOutlineColor);
  EXPECT_EQ(work.Pixel(x0 + Long - 1, y0 + Short - 1), CellOutlineColor);
  EXPECT_EQ(work.Pixel(x0 + Long / 2, y0 + Short - 1), CellOutlineColor);
  EXPECT_EQ(work.Pixel(x0 + Long / 2, y0 + Short / 2), ColourOf(0, 1));
  // A unit's open centre has no outline through it.
  for (int d = 1; d < Long - 1; ++d) EXPECT_EQ(work.Pixel(1 + Short + d, 1 + Short + d), Open) << d;
}

TEST(WalkCellsRaw, APictureTooSmallForAUnitGivesNoBeads) {
  TPicture work;
  FillPicture(work, 30, 30, [](int, int) { return TColor(0x808080); });
  ConvertedBeads beads;
  const TWalkResult r = WalkCells(work, Raw(true, false), beads);
  EXPECT_TRUE(beads.empty());
  EXPECT_EQ(r.Rows, 1);
  EXPECT_EQ(r.Columns, 1);
}

}  // namespace
