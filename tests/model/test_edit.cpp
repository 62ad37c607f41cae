/*
 * Exercises the chart's editing calls and their undo history on small square charts: whole-chart
 * fill, base-only fill, colour replacement, single and listed bead painting, painting from a text
 * of indexes, and undo. Each test edits with or without canvases, then compares stored beads, the
 * undo list length, the undo group id and sampled pixels. A paint whose last argument is true
 * opens a new undo group, and false adds to the current one. Undo then takes back one group at a
 * time. Failures go to the user interface, which a scripted one records.
 */
#include "ModelSupport.h"
#include "platform/ScriptedUserInterface.h"

#include <gtest/gtest.h>

namespace {

std::vector<StoredBead> Snapshot(const TBeadPattern& p) { return p.Beads(); }

// ASSERT stops at the first differing bead and names its index.
void ExpectSameBeads(const std::vector<StoredBead>& a, const std::vector<StoredBead>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    ASSERT_EQ(a[i].Color, b[i].Color) << i;
    ASSERT_EQ(a[i].State, b[i].State) << i;
  }
}

// A 4 by 3 chart: beads 0-3 painted red, 4 removed, 5 painted blue, the rest base.
std::unique_ptr<TBeadPattern> Mixed() {
  // Twelve beads: four red, one removed, one blue and six base.
  auto p = MakeChart(BPsquare, 4, 3);
  for (int i = 0; i < 4; ++i) p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, 0x0000FF, true);
  p->PaintBeadAt(nullptr, nullptr, 4, BeadRemoved, 0, true);
  p->PaintBeadAt(nullptr, nullptr, 5, BeadPainted, 0xFF0000, true);
  return p;
}

struct FillCase {
  const char* Name;
  int Mode;  // 0 everything, 1 base beads only, 2 replace the paint colour
  // Beads the call changes: 11 for everything (all but the removed bead), 6 base beads, or the 4
  // red beads; it must equal both the new undo entries and the green beads.
  int Changed;
};

class Fill : public ::testing::TestWithParam<FillCase> {};

TEST_P(Fill, ChangesWhatItsModeAdmitsAndOneUndoTakesItAllBack) {
  const auto& c = GetParam();
  auto p = Mixed();
  const auto before = Snapshot(*p);
  const std::size_t entries = p->UndoList().size();
  const int group = p->UndoGroupId();
  TPicture picture(60, 60);
  // ReplaceColor paints the beads of the second colour with the first, here the four red beads
  // green.
  if (c.Mode == 2) ASSERT_TRUE(p->ReplaceColor(&picture.Canvas(), 0x00FF00, 0x0000FF));
  else ASSERT_TRUE(p->FillAll(&picture.Canvas(), 0x00FF00, c.Mode == 1));
  EXPECT_EQ(p->UndoGroupId(), group + 1);
  EXPECT_EQ(int(p->UndoList().size() - entries), c.Changed);
  int green = 0;
  for (const StoredBead& b : p->Beads()) green += b.State == BeadPainted && b.Color == 0x00FF00;
  EXPECT_EQ(green, c.Changed);
  // No mode touches the removed bead.
  EXPECT_EQ(p->Beads()[4].State, BeadRemoved);
  EXPECT_EQ(picture.Pixel(p->Bead(0).Left + 1, p->Bead(0).Top + 1),
            c.Mode == 1 ? 0x0000FFu : 0x00FF00u);
  ASSERT_TRUE(p->Undo(&picture.Canvas()));
  ExpectSameBeads(p->Beads(), before);
  // Undo redraws bead 0 red whatever the mode left there.
  EXPECT_EQ(picture.Pixel(p->Bead(0).Left + 1, p->Bead(0).Top + 1), 0x0000FFu);
}

INSTANTIATE_TEST_SUITE_P(Modes, Fill,
                         ::testing::Values(FillCase{"Everything", 0, 11}, FillCase{"BaseOnly", 1, 6},
                                           FillCase{"Replace", 2, 4}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A 2 by 1 chart: both beads are filled blue, then bead 0 is painted green. The base-only fill
// finds no base bead yet still opens a group, and the one undo call brings bead 0 back to blue.
TEST(Fill, BaseOnlyWithoutBaseBeadsStillOpensAGroupSoUndoTakesBackTheChangeBefore) {
  auto p = MakeChart(BPsquare, 2, 1);
  p->FillAll(nullptr, 0x0000FF, false);
  p->PaintBeadAt(nullptr, nullptr, 0, BeadPainted, 0x00FF00, true);
  const int group = p->UndoGroupId();
  p->FillAll(nullptr, 0xFF0000, true);
  EXPECT_EQ(p->UndoGroupId(), group + 1);
  ASSERT_TRUE(p->Undo(nullptr));
  EXPECT_EQ(p->Beads()[0].Color, 0x0000FFu);
}

TEST(Fill, ReplaceNeverTouchesBaseBeadsAndRecordsEvenWhenTheColourStays) {
  auto p = MakeChart(BPsquare, 3, 1);
  p->PaintBeadAt(nullptr, nullptr, 0, BeadPainted, 0xC0C0C0, true);
  const std::size_t entries = p->UndoList().size();
  // Bead 1 is base, drawn as 0xC0C0C0 as the Paint test shows, but only painted beads are matched;
  // the one painted bead is recorded even though its colour does not change.
  p->ReplaceColor(nullptr, 0xC0C0C0, 0xC0C0C0);
  EXPECT_EQ(p->UndoList().size(), entries + 1);
  EXPECT_EQ(p->Beads()[1].State, BeadBase);
}

TEST(Paint, PaintBeadAtRecordsDrawsBothCanvasesAndSkipsRemovedBeads) {
  auto p = MakeChart(BPsquare, 3, 1);
  TPicture a(40, 20), b(40, 20);
  // When both canvases are given, both receive the bead.
  ASSERT_TRUE(p->PaintBeadAt(&a.Canvas(), &b.Canvas(), 1, BeadPainted, 0x000000, true));
  const PlacedBead bead = p->Bead(1);
  EXPECT_EQ(a.Pixel(bead.Left + 1, bead.Top + 1), 0u);
  EXPECT_EQ(b.Pixel(bead.Left + 1, bead.Top + 1), 0u);

  // Black is a colour like any other: the bead can be erased and removed.
  ASSERT_TRUE(p->PaintBeadAt(&a.Canvas(), nullptr, 1, BeadBase, 0, true));
  EXPECT_EQ(p->Beads()[1].Color, 0u);
  // An erased bead is drawn 0xC0C0C0 whatever its colour field.
  EXPECT_EQ(a.Pixel(bead.Left + 1, bead.Top + 1), 0xC0C0C0u);
  ASSERT_TRUE(p->PaintBeadAt(nullptr, nullptr, 1, BeadRemoved, 0, true));

  const std::size_t entries = p->UndoList().size();
  const int group = p->UndoGroupId();
  // Painting a removed bead fails and records nothing, but the new group is already opened.
  EXPECT_FALSE(p->PaintBeadAt(nullptr, nullptr, 1, BeadPainted, 0x0000FF, true));
  EXPECT_EQ(p->UndoList().size(), entries);
  EXPECT_EQ(p->UndoGroupId(), group + 1);
  // 7 is not a BeadState the chart accepts.
  EXPECT_FALSE(p->PaintBeadAt(nullptr, nullptr, 0, BeadState(7), 0x0000FF, true));
}

TEST(Paint, AnIndexOutsideTheChartIsReportedNotFollowed) {
  TScriptedUserInterface ui;
  TScopedUI scope(ui);
  auto p = MakeChart(BPsquare, 2, 2);
  // Index 4 is one past the last bead of a 2 by 2 chart.
  EXPECT_FALSE(p->PaintBeadAt(nullptr, nullptr, 4, BeadPainted, 1, true));
  // Listed indexes are painted up to the first bad one: 1 is painted before 99 fails, and x is not
  // a number.
  EXPECT_FALSE(p->LinePaint(nullptr, "1:99:", 1, true));
  EXPECT_FALSE(p->LinePaint(nullptr, "1:x:", 1, true));
  EXPECT_EQ(ui.Texts(), (QStringList{"paint Bead Failure ", "Line Paint Failure ", "Line Paint Failure "}));
  EXPECT_EQ(p->Beads()[1].Color, 1u);  // beads before the failure keep their change
}

TEST(Paint, LinePaintPaintsTheListedBeadsInOrder) {
  auto p = MakeChart(BPsquare, 10, 10);
  // Each index ends with a colon and leading space is skipped; each painted bead adds one entry.
  ASSERT_TRUE(p->LinePaint(nullptr, " 45:46:", 0x0000FF, true));
  EXPECT_EQ(p->Beads()[45].Color, 0x0000FFu);
  EXPECT_EQ(p->Beads()[46].State, BeadPainted);
  EXPECT_EQ(p->UndoList().size(), 2u);
  for (const char* nothing : {"", " "}) {
    // Empty or blank text succeeds and records nothing.
    ASSERT_TRUE(p->LinePaint(nullptr, nothing, 0x00FF00, true));
    EXPECT_EQ(p->UndoList().size(), 2u);
  }
  // An index listed twice is changed twice; one undo restores the first state.
  p->LinePaint(nullptr, "3:3:", 0x00FF00, true);
  // Both entries share one group and are undone last first, so bead 3 ends as it began.
  ASSERT_TRUE(p->Undo(nullptr));
  EXPECT_EQ(p->Beads()[3].State, BeadBase);
}

TEST(Paint, PaintBeadListSetsColourFieldsAndCutTwiceUndoesInOne) {
  auto p = MakeChart(BPsquare, 3, 1);
  p->PaintBeadAt(nullptr, nullptr, 0, BeadPainted, 0x0000FF, true);
  BeadRecord r0, r1;
  p->GetBeadInfo(0, r0);
  p->GetBeadInfo(1, r1);
  const auto before = p->Beads();
  TPicture window(40, 20), bitmap(40, 20);
  // The first call opens a group and the second, with false, joins it, so one undo reverts both.
  ASSERT_TRUE(p->PaintBeadList(&window.Canvas(), {r0, r1}, BeadBase, true));
  ASSERT_TRUE(p->PaintBeadList(&bitmap.Canvas(), {r0, r1}, BeadBase, false));
  EXPECT_EQ(p->Beads()[0].State, BeadBase);
  // Erasing keeps the colour field.
  EXPECT_EQ(p->Beads()[0].Color, 0x0000FFu);
  ASSERT_TRUE(p->Undo(nullptr));
  ExpectSameBeads(p->Beads(), before);
}

TEST(Undo, TakesBackOneGroupAtATimeUntilTheHistoryIsEmpty) {
  auto p = MakeChart(BPsquare, 2, 2);
  EXPECT_FALSE(p->Undo(nullptr));
  p->PaintBeadAt(nullptr, nullptr, 0, BeadPainted, 0x0000FF, true);
  p->PaintBeadAt(nullptr, nullptr, 0, BeadPainted, 0xFF0000, true);
  p->PaintBeadAt(nullptr, nullptr, 1, BeadPainted, 0xFF0000, true);
  p->PaintBeadAt(nullptr, nullptr, 2, BeadPainted, 0xFF0000, false);
  ASSERT_TRUE(p->Undo(nullptr));  // beads 1 and 2 together
  EXPECT_EQ(p->Beads()[1].State, BeadBase);
  EXPECT_EQ(p->Beads()[2].State, BeadBase);
  EXPECT_EQ(p->Beads()[0].Color, 0xFF0000u);
  ASSERT_TRUE(p->Undo(nullptr));
  EXPECT_EQ(p->Beads()[0].Color, 0x0000FFu);
  ASSERT_TRUE(p->Undo(nullptr));
  EXPECT_EQ(p->Beads()[0].State, BeadBase);
  EXPECT_FALSE(p->Undo(nullptr));

  p->PaintBeadAt(nullptr, nullptr, 3, BeadRemoved, 0, true);
  // ClearUndo drops the history but keeps the beads as they are.
  p->ClearUndo();
  EXPECT_FALSE(p->Undo(nullptr));
  EXPECT_EQ(p->Beads()[3].State, BeadRemoved);
}

TEST(Undo, RestoresAnErasedOrRemovedBeadAsItLooked) {
  auto p = MakeChart(BPsquare, 2, 1);
  TPicture picture(30, 20);
  // A grey background shows which pixels the undo redraws.
  picture.Fill(0x808080);
  p->PaintBeadAt(&picture.Canvas(), nullptr, 0, BeadPainted, 0x0000FF, true);
  p->PaintBeadAt(&picture.Canvas(), nullptr, 0, BeadBase, 0, true);
  p->PaintBeadAt(&picture.Canvas(), nullptr, 1, BeadRemoved, 0, true);
  p->Undo(&picture.Canvas());
  // Undoing the removal draws bead 1 again as a base bead.
  EXPECT_EQ(picture.Pixel(p->Bead(1).Left + 1, p->Bead(1).Top + 1), 0xC0C0C0u);
  p->Undo(&picture.Canvas());
  EXPECT_EQ(p->Beads()[0].State, BeadPainted);
  EXPECT_EQ(picture.Pixel(p->Bead(0).Left + 1, p->Bead(0).Top + 1), 0x0000FFu);
}

}  // namespace
