// Right-angle weave against an independent statement of its lattice: for U
// by V units, a bead lies across at (i + 1/2, j) for i < U, j <= V and stands
// at (i, j + 1/2) for i <= U, j < V (round a tube of U units, i < U too);
// two beads touch when they are sides of one unit, a unit being the four
// points half a unit from its centre (i + 1/2, j + 1/2).
#include "conversion/RegionCleanup.h"
#include "model/Beads_Classes_WorkedRows.h"
#include "model/ModelSupport.h"
#include "platform/ScriptedUserInterface.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace {

// Points in half units, so that they compare exactly.
using THalf = std::pair<int, int>;

std::set<THalf> LatticeBeads(int units, int up, bool round) {
  std::set<THalf> beads;
  for (int j = 0; j <= up; ++j)
    for (int i = 0; i < units; ++i) beads.insert({2 * i + 1, 2 * j});
  for (int j = 0; j < up; ++j)
    for (int i = 0; i < (round ? units : units + 1); ++i) beads.insert({2 * i, 2 * j + 1});
  return beads;
}

THalf Wrapped(THalf p, int units, bool round) {
  if (round) p.first = ((p.first % (2 * units)) + 2 * units) % (2 * units);
  return p;
}

std::set<THalf> LatticeNeighbours(THalf bead, int units, int up, bool round) {
  const std::set<THalf> beads = LatticeBeads(units, up, round);
  std::set<THalf> out;
  // The units whose sides the bead is: those half a unit either side of it
  // across its hole.
  const bool across = bead.second % 2 == 0;
  for (int d : {-1, 1}) {
    const THalf centre = across ? THalf{bead.first, bead.second + d} : THalf{bead.first + d, bead.second};
    if (centre.second < 0 || centre.second > 2 * up) continue;
    if (!round && (centre.first < 0 || centre.first > 2 * units)) continue;
    for (const THalf& side : {THalf{centre.first - 1, centre.second}, THalf{centre.first + 1, centre.second},
                             THalf{centre.first, centre.second - 1}, THalf{centre.first, centre.second + 1}}) {
      const THalf at = Wrapped(side, units, round);
      if (beads.count(at) && at != Wrapped(bead, units, round)) out.insert(at);
    }
  }
  return out;
}

THalf HalfOf(const TStitchGeometry& g, int index) {
  const TStitchPoint p = g.Centre(index / g.Width(), index % g.Width());
  return {int(std::lround(2 * p.X)), int(std::lround(2 * p.Y))};
}

TEST(RawLattice, CountsBeadsAsTheUnitsSides) {
  struct Case {
    int Units, Up, Beads;
  };
  for (const Case c : {Case{1, 1, 4}, Case{2, 1, 7}, Case{2, 2, 12}, Case{5, 3, 38}}) {
    const TStitchGeometry g(BPraw, TStitchGeometry::RawColumns(c.Units), TStitchGeometry::RawRows(c.Up));
    EXPECT_EQ(g.UnitsAcross(), c.Units);
    EXPECT_EQ(g.UnitsUp(), c.Up);
    EXPECT_EQ(g.BeadCount(), c.Beads) << c.Units << " by " << c.Up;
    int places = 0;
    for (int r = 0; r < g.Height(); ++r)
      for (int col = 0; col < g.Width(); ++col) places += g.IsBead(r, col);
    EXPECT_EQ(places, c.Beads);
    // Round a tube the last unit's right side is the first unit's left.
    const TStitchGeometry tube(BPraw, g.Width(), g.Height(), EWorked::Round);
    EXPECT_EQ(tube.BeadCount(), c.Units * (2 * c.Up + 1));
  }
}

TEST(RawLattice, CentresOrientationAndNeighboursMatchTheUnits) {
  for (const bool round : {false, true}) {
    const int units = 4, up = 3;
    const TStitchGeometry g(BPraw, units + 1, 2 * up + 1, round ? EWorked::Round : EWorked::Flat);
    const std::set<THalf> expected = LatticeBeads(units, up, round);
    std::set<THalf> found;
    for (int r = 0; r < g.Height(); ++r)
      for (int c = 0; c < g.Width(); ++c) {
        if (!g.IsBead(r, c)) continue;
        const int index = r * g.Width() + c;
        const THalf at = HalfOf(g, index);
        EXPECT_TRUE(found.insert(at).second) << "two beads at one place";
        // Lying across where the centre is on a unit's top or bottom edge.
        EXPECT_EQ(g.LiesAcross(r), at.second % 2 == 0) << r << "," << c;
        EXPECT_EQ(g.BeadAtCentre(g.Centre(r, c)), index);
        std::set<THalf> neighbours;
        int around[6];
        const int n = g.Neighbours(r, c, around);
        for (int k = 0; k < n; ++k) {
          EXPECT_TRUE(g.IsBead(around[k] / g.Width(), around[k] % g.Width()));
          neighbours.insert(HalfOf(g, around[k]));
        }
        EXPECT_EQ(n, int(neighbours.size())) << "a neighbour twice";
        EXPECT_EQ(neighbours, LatticeNeighbours(at, units, up, round)) << (round ? "round " : "flat ") << r << "," << c;
      }
    EXPECT_EQ(found, expected);
  }
}

TEST(RawLattice, PointsFindTheirBeadAndTheOpenCentresNone) {
  const TStitchGeometry g(BPraw, 4, 5);
  // A unit's open centre is the centre of no bead; near a bead's centre the bead is found.
  EXPECT_EQ(g.BeadAtCentre({0.5, 0.5}), -1);
  EXPECT_EQ(g.BeadAtCentre({3.5, 0}), -1);  // where a fourth unit's top would be
  EXPECT_EQ(g.NearestBead({1.55, 0.1}), 0 * 4 + 1);   // the top of unit (0, 1)
  EXPECT_EQ(g.NearestBead({2.1, 1.4}), 3 * 4 + 2);    // a standing bead, second row of units
  EXPECT_EQ(g.NearestBead({3.5, 0}), 1 * 4 + 3);      // a place with no bead: the nearest real one
  EXPECT_EQ(g.NearestBead({9, 9}), -1);
  // Round a tube of three units the seam's side is found from either side.
  const TStitchGeometry tube(BPraw, 4, 5, EWorked::Round);
  EXPECT_EQ(tube.NearestBead({2.95, 0.5}), 1 * 4 + 0);
  EXPECT_EQ(tube.BeadAtCentre({3.0, 1.5}), 3 * 4 + 0);
  EXPECT_EQ(tube.BeadAtCentre({3.5, 2}), 4 * 4 + 0);
}

TEST(RawLattice, MirrorPartnersAreTheUnitsMirrored) {
  const TStitchGeometry g(BPraw, 4, 5);  // 3 by 2 units
  // The top of the first unit and of the last; the left edge and the right.
  EXPECT_EQ(g.MirrorPartners(0 * 4 + 0, 1), std::vector<int>{0 * 4 + 2});
  EXPECT_EQ(g.MirrorPartners(1 * 4 + 0, 1), std::vector<int>{1 * 4 + 3});
  EXPECT_EQ(g.MirrorPartners(1 * 4 + 1, 2), std::vector<int>{3 * 4 + 1});
  EXPECT_TRUE(g.MirrorPartners(0 * 4 + 3, 1).empty());  // no bead
  const TStitchGeometry tube(BPraw, 4, 5, EWorked::Round);
  EXPECT_TRUE(tube.MirrorPartners(1 * 4 + 0, 1).empty());  // the seam mirrors onto itself
  EXPECT_EQ(tube.MirrorPartners(1 * 4 + 1, 1), std::vector<int>{1 * 4 + 2});
}

// Worked by hand: rows of units from the bottom, each unit's new beads in
// the order they are picked up (store W = U + 1, row-major).
TEST(RawWorked, UnitsAddFourThreeThenThreeTwoInPickUpOrder) {
  struct Line {
    bool FromRight;
    std::vector<int> Units, Beads;
  };
  struct Case {
    const char* Name;
    int Width, Height;
    EWorked Worked;
    std::vector<Line> Lines;
  };
  const Case cases[] = {
      // 2 by 2 units: Row 1 (L) near side, bottom, far side, top; then top,
      // far side, bottom. Row 2 (R): far side, top, near side; then top, far side.
      {"flat 2x2", 3, 5, EWorked::Flat,
       {{false, {4, 3}, {9, 12, 10, 6, 7, 11, 13}}, {true, {3, 2}, {4, 1, 5, 0, 3}}}},
      // 3 units round: the last unit's far side is the first unit's near side.
      {"round 3x2", 4, 5, EWorked::Round,
       {{false, {4, 3, 2}, {12, 16, 13, 8, 9, 14, 17, 18, 10}}, {false, {3, 2, 1}, {5, 0, 4, 1, 6, 2}}}},
      // One row of three units: the figure eight turns each unit the other way.
      {"flat 3x1", 4, 3, EWorked::Flat, {{false, {4, 3, 3}, {4, 8, 5, 0, 1, 6, 9, 10, 7, 2}}}},
  };
  for (const Case& c : cases) {
    const TStitchGeometry g(BPraw, c.Width, c.Height, c.Worked);
    ASSERT_EQ(g.WorkedLineCount(), int(c.Lines.size())) << c.Name;
    std::set<int> all;
    for (int n = 0; n < g.WorkedLineCount(); ++n) {
      const TWorkedLine line = g.WorkedLineAt(n);
      EXPECT_EQ(line.Label, QString::number(n + 1));
      EXPECT_EQ(line.Word, c.Worked == EWorked::Round ? QStringLiteral("Round") : QStringLiteral("Row"));
      EXPECT_EQ(line.FromRight, c.Lines[std::size_t(n)].FromRight) << c.Name << " line " << n;
      EXPECT_EQ(line.Units, c.Lines[std::size_t(n)].Units) << c.Name << " line " << n;
      EXPECT_EQ(line.Beads, c.Lines[std::size_t(n)].Beads) << c.Name << " line " << n;
      EXPECT_EQ(line.StepUp, n + 1 < g.WorkedLineCount());
      all.insert(line.Beads.begin(), line.Beads.end());
    }
    EXPECT_EQ(std::int64_t(all.size()), g.BeadCount()) << c.Name << ": every bead once";
  }
  // A tube's rounds start at the first unit's side: the step-up beads.
  const TStitchGeometry tube(BPraw, 4, 5, EWorked::Round);
  EXPECT_EQ(tube.MarkedStarts(), (std::vector<int>{12, 5}));
}

TEST(RawChart, ToolsLeaveThePlacesBetweenUnitsAlone) {
  auto p = MakeChart(BPraw, 4, 5);  // 3 by 2 units
  const int between = 0 * 4 + 3;  // right of the first row's last top
  EXPECT_FALSE(p->PaintBeadAt(nullptr, nullptr, between, BeadPainted, 0x0000FF, true));
  EXPECT_EQ(p->Beads()[std::size_t(between)].State, BeadBase);
  p->FillAll(nullptr, 0x00FF00, false);
  int painted = 0;
  for (const StoredBead& b : p->Beads()) painted += b.State == BeadPainted;
  EXPECT_EQ(painted, 17);
  EXPECT_EQ(p->Beads()[std::size_t(between)].State, BeadBase);
  // The connected fill walks the units: a ring of one colour around the
  // first unit stops it.
  p = MakeChart(BPraw, 4, 5);
  for (const int side : {0 * 4 + 1, 1 * 4 + 1, 1 * 4 + 2, 2 * 4 + 1})  // unit (0, 1)'s four beads
    p->PaintBeadAt(nullptr, nullptr, side, BeadPainted, 0xFF0000, true);
  EXPECT_EQ(p->FillConnected(nullptr, 0, 0x00FF00), 17 - 4);
  EXPECT_EQ(p->FillConnected(nullptr, between, 0x0000FF), 0);
  EXPECT_EQ(PatternInfoText(*p, p->PictureSize()).contains(QStringLiteral("Total Beads ....... 17\n")), true);
  EXPECT_TRUE(PatternInfoText(*p, p->PictureSize()).contains(QStringLiteral("Units ............. 3 by 2\n")));
}

// Two red beads side by side in the store, (2, 1) and (2, 2), lie across
// different units: neither touches the other, so both stand alone, and the
// clean-up takes them into the green around them. The places between units
// are neither beads nor neighbours.
TEST(RawChart, IsolationAndCleanUpGoByTheUnits) {
  auto p = MakeChart(BPraw, 4, 5);
  p->FillAll(nullptr, 0x00FF00, false);
  for (const int i : {2 * 4 + 1, 2 * 4 + 2}) p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, 0x0000FF, true);
  const TIsolation before = ChartIsolation(*p);
  EXPECT_EQ(before.Isolated, 2u);
  EXPECT_EQ(before.Beads, 17u);
  EXPECT_EQ(ChartColorCount(*p), 2);
  const TCleanUpPlan plan = PlanCleanUp(*p, TCleanUpSettings{2, 0});
  ASSERT_EQ(plan.Changed(), 2u);
  for (const BeadRecord& change : plan.Changes) {
    EXPECT_TRUE(change.Index == 2 * 4 + 1 || change.Index == 2 * 4 + 2) << change.Index;
    EXPECT_EQ(change.Color, 0x00FF00u);
  }
  EXPECT_EQ(plan.After.Isolated, 0u);
  // Square stitch has the two touching: no bead stands alone there.
  auto square = MakeChart(BPsquare, 4, 5);
  square->FillAll(nullptr, 0x00FF00, false);
  for (const int i : {2 * 4 + 1, 2 * 4 + 2}) square->PaintBeadAt(nullptr, nullptr, i, BeadPainted, 0x0000FF, true);
  EXPECT_EQ(ChartIsolation(*square).Isolated, 0u);
}

TEST(RawChart, RowsAndColumnsComeAndGoInWholeUnits) {
  auto p = MakeChart(BPraw, 4, 5);
  p->PaintBeadAt(nullptr, nullptr, 4 * 4 + 2, BeadPainted, 0xFF0000, true);  // bottom of the last unit
  p->AddRow(1 * 4 + 1);  // a side of the first row of units: a row of units above it
  EXPECT_EQ(p->BeadPatternHeight(), 7);
  EXPECT_EQ(p->Geometry().UnitsUp(), 3);
  EXPECT_EQ(p->Beads()[6 * 4 + 2].State, BeadPainted);
  p->AddColumn(1 * 4 + 3);  // the right edge: a unit after the last
  EXPECT_EQ(p->Geometry().UnitsAcross(), 4);
  EXPECT_EQ(p->Beads()[6 * 5 + 2].State, BeadPainted);
  p->DeleteRow(6 * 5 + 0);  // the bottom edge: the last row of units goes, the edge stays
  EXPECT_EQ(p->BeadPatternHeight(), 5);
  EXPECT_EQ(p->Beads()[4 * 5 + 2].State, BeadPainted);
  p->DeleteColumn(1 * 5 + 4);  // the right edge: the last unit goes
  EXPECT_EQ(p->BeadPatternWidth(), 4);
  EXPECT_EQ(p->Beads()[4 * 4 + 2].State, BeadPainted);
  for (int i = 0; i < 3; ++i) p->DeleteRow(0);
  EXPECT_EQ(p->BeadPatternHeight(), 3) << "one row of units stays";
}

TEST(RawChart, FlipsMirrorUnitForUnit) {
  auto p = MakeChart(BPraw, 4, 5);
  p->PaintBeadAt(nullptr, nullptr, 0 * 4 + 0, BeadPainted, 0xFF0000, true);  // first unit's top
  p->PaintBeadAt(nullptr, nullptr, 1 * 4 + 0, BeadPainted, 0x00FF00, true);  // left edge
  ASSERT_TRUE(p->FlipRefusal(true).isEmpty());
  ASSERT_TRUE(p->Flip(nullptr, true));
  EXPECT_EQ(p->Beads()[0 * 4 + 2].Color, 0xFF0000u);
  EXPECT_EQ(p->Beads()[1 * 4 + 3].Color, 0x00FF00u);
  EXPECT_EQ(p->Beads()[0 * 4 + 3].State, BeadBase);
  ASSERT_TRUE(p->Flip(nullptr, false));
  EXPECT_EQ(p->Beads()[4 * 4 + 2].Color, 0xFF0000u);
  EXPECT_EQ(p->Beads()[3 * 4 + 3].Color, 0x00FF00u);
}

TEST(RawFile, SavesAndReopensWithItsUnits) {
  QTemporaryDir dir;
  TScriptedUserInterface ui;
  TScopedUI scope{ui};
  auto p = MakeChart(BPraw, 6, 7);
  p->SetWorked(EWorked::Round);
  p->PaintBeadAt(nullptr, nullptr, 3 * 6 + 2, BeadPainted, 0x123456, true);
  ASSERT_TRUE(p->WritePatternFile(TestFile(dir, "raw.bfp")));
  TBeadPattern read;
  ASSERT_TRUE(read.ReadPatternFile(TestFile(dir, "raw.bfp")));
  EXPECT_EQ(read.BeadPattern(), BPraw);
  EXPECT_EQ(read.Worked(), EWorked::Round);
  EXPECT_EQ(read.Geometry().UnitsAcross(), 5);
  EXPECT_EQ(read.Geometry().UnitsUp(), 3);
  EXPECT_EQ(read.Beads()[3 * 6 + 2].Color, 0x123456u);
  EXPECT_TRUE(ui.Messages.empty()) << ui.Texts().join(QLatin1Char('\n')).toStdString();
}

TEST(RawFile, TurningAFlatChartRoundKeepsItsLastColumnUntilSaved) {
  QTemporaryDir dir;
  TScriptedUserInterface ui;
  TScopedUI scope{ui};
  auto p = MakeChart(BPraw, 4, 5);
  const int edge = 1 * 4 + 3;  // the flat chart's right edge
  p->PaintBeadAt(nullptr, nullptr, edge, BeadPainted, 0xABCDEF, true);
  p->SetWorked(EWorked::Round);
  EXPECT_FALSE(p->Geometry().IsBead(1, 3));
  p->SetWorked(EWorked::Flat);
  EXPECT_EQ(p->Beads()[edge].Color, 0xABCDEFu) << "turned back flat, nothing is lost";
  p->SetWorked(EWorked::Round);
  ASSERT_TRUE(p->WritePatternFile(TestFile(dir, "tube.bfp")));
  TBeadPattern read;
  ASSERT_TRUE(read.ReadPatternFile(TestFile(dir, "tube.bfp")));
  EXPECT_EQ(read.Beads()[edge].State, BeadBase) << "no colour is written between units";
  EXPECT_TRUE(ui.Messages.empty());
}

// Bytes of a pattern file's bead record i: colour low byte at 0, state at 4.
void PaintRecord(QByteArray& bytes, int i, BeadState state, TColor color) {
  char* p = bytes.data() + 32 + 10 * i;
  p[0] = char(color & 0xFF);
  p[2] = char((color >> 8) & 0xFF);
  p[3] = char((color >> 16) & 0xFF);
  p[4] = char(state);
}

TEST(RawFile, BadLatticesReadWithAMessageNamingTheFile) {
  QTemporaryDir dir;
  TScriptedUserInterface ui;
  TScopedUI scope{ui};
  // A colour in the place right of the top row's last bead.
  auto p = MakeChart(BPraw, 4, 5);
  p->PaintBeadAt(nullptr, nullptr, 1, BeadPainted, 0x00FF00, true);
  QByteArray bytes = p->PatternFileBytes();
  PaintRecord(bytes, 3, BeadPainted, 0xFF0000);
  const QString stray = TestFile(dir, "stray.bfp");
  {
    QFile f(stray);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  TBeadPattern read;
  ASSERT_TRUE(read.ReadPatternFile(stray));
  ASSERT_EQ(ui.Messages.size(), 1u);
  EXPECT_TRUE(ui.Messages[0].Text.contains(QStringLiteral("stray.bfp")));
  EXPECT_TRUE(ui.Messages[0].Text.contains(QStringLiteral("holds colours in places between its units")));
  EXPECT_TRUE(ui.Messages[0].Text.contains(QStringLiteral("(1 place)")));
  EXPECT_EQ(read.Beads()[3].State, BeadBase);
  EXPECT_EQ(read.Beads()[1].Color, 0x00FF00u) << "the chart's beads are kept";

  // A stored size that is no whole number of units: kept, and said.
  ui.Clear();
  auto even = MakeChart(BPsquare, 3, 4);
  even->PaintBeadAt(nullptr, nullptr, 11, BeadPainted, 0x0000FF, true);
  QByteArray evenBytes = even->PatternFileBytes();
  evenBytes[2] = char(BPraw);
  const QString cut = TestFile(dir, "cut.bfp");
  {
    QFile f(cut);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(evenBytes);
  }
  ASSERT_TRUE(read.ReadPatternFile(cut));
  ASSERT_EQ(ui.Messages.size(), 1u);
  EXPECT_TRUE(ui.Messages[0].Text.contains(QStringLiteral("cut.bfp")));
  EXPECT_TRUE(ui.Messages[0].Text.contains(QStringLiteral("no whole number of units")));
  EXPECT_EQ(read.BeadPatternHeight(), 4);
  EXPECT_EQ(read.Beads()[11].Color, 0x0000FFu);
  // Cut short, it still counts, works and walks its beads.
  const TStitchGeometry g = read.Geometry();
  std::set<int> worked;
  for (int n = 0; n < g.WorkedLineCount(); ++n)
    for (int b : g.WorkedLineAt(n).Beads) worked.insert(b);
  EXPECT_EQ(std::int64_t(worked.size()), g.BeadCount());
}

}  // namespace
