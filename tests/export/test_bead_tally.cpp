// The bead counts that follow a chart's edits must always equal a fresh count.
#include "ExportFixtures.h"
#include "export/BeadTally.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Compares the two legends entry by entry and in order: colour, count, key and name. It also
// checks that IndexOf finds each wanted colour at the same position, so a reordering or a stale
// lookup fails even when every count matches. The sizes are asserted first, which keeps the
// indexing in range.
void ExpectSameLegend(const TLegend& got, const TLegend& want, const char* what) {
  ASSERT_EQ(got.Entries.size(), want.Entries.size()) << what;
  EXPECT_EQ(got.Beads, want.Beads) << what;
  for (std::size_t i = 0; i < want.Entries.size(); ++i) {
    EXPECT_EQ(got.Entries[i].Color, want.Entries[i].Color) << what << " #" << i;
    EXPECT_EQ(got.Entries[i].Count, want.Entries[i].Count) << what << " #" << i;
    EXPECT_EQ(got.Entries[i].Key, want.Entries[i].Key) << what << " #" << i;
    EXPECT_EQ(got.Entries[i].Name, want.Entries[i].Name) << what << " #" << i;
    EXPECT_EQ(got.IndexOf(want.Entries[i].Color), int(i)) << what;
  }
}

// A 30 x 20 square chart with 90 colours goes through each kind of edit. After each one, the
// watching tally must have announced at least one change and must match a fresh MakeLegend of the
// chart.
TEST(BeadTally, FollowsEveryKindOfEditWithoutDrifting) {
  auto p = MakeColourfulChart(BPsquare, 30, 20, 90);
  // Red carries a name and an identifier, so keys move when it moves.
  const TColor red = 0x0000FF;
  // The edits run in this order on the same chart, so "undo" reverts "remove a bead" and "undo the
  // fill" reverts the fill of base beads; reordering the list changes what each undo tests.
  const std::pair<const char*, std::function<void(TBeadPattern&)>> edits[] = {
      {"paint an existing colour", [&](TBeadPattern& c) { c.PaintBeadAt(nullptr, nullptr, 0, BeadPainted, SetColor(3), true); }},
      {"paint a new colour", [&](TBeadPattern& c) { c.PaintBeadAt(nullptr, nullptr, 1, BeadPainted, red, true); }},
      {"paint it again elsewhere", [&](TBeadPattern& c) { c.PaintBeadAt(nullptr, nullptr, 2, BeadPainted, red, true); }},
      {"make a bead base", [&](TBeadPattern& c) { c.PaintBeadAt(nullptr, nullptr, 3, BeadBase, 0, true); }},
      {"remove a bead", [&](TBeadPattern& c) { c.PaintBeadAt(nullptr, nullptr, 4, BeadRemoved, 0, true); }},
      {"undo", [&](TBeadPattern& c) { c.Undo(nullptr); }},
      {"line", [&](TBeadPattern& c) { c.LinePaint(nullptr, "10:11:12:13:", red, true); }},
      {"replace a colour", [&](TBeadPattern& c) { c.ReplaceColor(nullptr, SetColor(5), red); }},
      {"fill base beads", [&](TBeadPattern& c) { c.FillAll(nullptr, SetColor(7), true); }},
      {"undo the fill", [&](TBeadPattern& c) { c.Undo(nullptr); }},
      {"add a row", [&](TBeadPattern& c) { c.AddRow(40); }},
      {"delete a column", [&](TBeadPattern& c) { c.DeleteColumn(5); }},
      {"change the base colour", [&](TBeadPattern& c) { c.SetBaseBeadColor(0x0A0B0C); }},
      {"fill everything", [&](TBeadPattern& c) { c.FillAll(nullptr, red, false); }},
  };
  TBeadTally tally;
  int told = 0;
  tally.Changed = [&] { ++told; };
  tally.Watch(p.get());
  ExpectSameLegend(tally.Legend(), MakeLegend(*p), "start");
  // told is reset before each edit, so EXPECT_GT checks that this edit, not an earlier one, raised
  // Changed.
  for (const auto& [what, edit] : edits) {
    told = 0;
    edit(*p);
    EXPECT_GT(told, 0) << what;
    ExpectSameLegend(tally.Legend(), MakeLegend(*p), what);
  }
  // Single steps that each move one bead from colour to colour, read after each.
  for (int i = 0; i < 200; ++i) {
    // 37 shares no factor with 600, so i * 37 % 600 gives 200 distinct indices (for example i = 17
    // gives 629 % 600 = 29). Colours cycle through nine SetColor values, so each step moves a bead
    // between colours already in use.
    p->PaintBeadAt(nullptr, nullptr, (i * 37) % 600, BeadPainted, SetColor(i % 9), true);
    ExpectSameLegend(tally.Legend(), MakeLegend(*p), "step");
  }
  // Once the tally is unwatched it must ignore the chart: painting raises no Changed and the
  // legend is empty.
  tally.Watch(nullptr);
  told = 0;
  p->PaintBeadAt(nullptr, nullptr, 0, BeadPainted, red, true);
  EXPECT_EQ(told, 0);
  EXPECT_TRUE(tally.Legend().Entries.empty());
}

// Palette edits made straight on the chart's colour list reach the tally only through
// PaletteChanged. Each call must raise Changed exactly once and bring names and keys up to date,
// while Recounts stays where it was.
TEST(BeadTally, PaletteChangesReachTheLegendWithoutARecount) {
  auto p = MakeColourfulChart(BPbrick, 20, 15, 12);
  TBeadTally tally;
  int told = 0;
  tally.Changed = [&] { ++told; };
  tally.Watch(p.get());
  ExpectSameLegend(tally.Legend(), MakeLegend(*p), "start");
  const int recounts = tally.Recounts();
  // The colour of the second legend entry serves as a colour in use, so naming it affects a
  // visible entry.
  const TColor used = tally.Legend().Entries[1].Color;
  const std::pair<const char*, std::function<void(TColorList&)>> changes[] = {
      {"name a used colour", [&](TColorList& l) { l.push_back(MakeColorEntry("Moonstone", QLatin1Char('C'), used)); }},
      {"rename it", [&](TColorList& l) { l.back().SetName("Jet"); }},
      {"give it a clashing identifier", [&](TColorList& l) { l.back().SetPrintId(QLatin1Char('A')); }},
      {"replace the whole palette", [&](TColorList& l) { l.assign(1, MakeColorEntry("Only", QLatin1Char('z'), used)); }},
  };
  for (const auto& [what, change] : changes) {
    change(p->ColorList());
    told = 0;
    tally.PaletteChanged();
    EXPECT_EQ(told, 1) << what;
    ExpectSameLegend(tally.Legend(), MakeLegend(*p), what);
  }
  // After the whole palette becomes one entry named "Only" for this colour, the legend shows that
  // name for it.
  EXPECT_EQ(tally.Legend().Entries[std::size_t(tally.Legend().IndexOf(used))].Name, "Only");
  EXPECT_EQ(tally.Recounts(), recounts);
  // Unwatched, a palette change is nothing to tell.
  tally.Watch(nullptr);
  told = 0;
  tally.PaletteChanged();
  EXPECT_EQ(told, 0);
}

}  // namespace
