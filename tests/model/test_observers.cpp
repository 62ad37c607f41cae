// Observers hear of every bead an edit or an undo changes, with what it was
// and what it became, and of wholesale changes to the beads.
#include "ModelSupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

// Keeps per-bead changes in the order they were reported and counts wholesale replacements apart
// from them.
struct TRecorder : TBeadObserver {
  std::vector<TBeadChange> Changes;
  int Replaced = 0;
  void BeadChanged(const TBeadChange& c) override { Changes.push_back(c); }
  void BeadsReplaced() override { ++Replaced; }
};

// Applying the recorded changes, in order, to a copy of the beads taken before
// the edit must give the beads after it; and each change's old value must be
// what the bead held at that moment.
void ExpectChangesReplay(const std::vector<StoredBead>& before, const std::vector<StoredBead>& after,
                         const std::vector<TBeadChange>& changes, const char* what) {
  std::vector<StoredBead> replay = before;
  for (const TBeadChange& c : changes) {
    // at() throws for an index outside the chart, so a change naming a bead that does not exist
    // fails the test.
    StoredBead& b = replay.at(std::size_t(c.Index));
    // Checked before the bead is overwritten, so a change that reports a stale old value is caught
    // even when the final beads match.
    EXPECT_EQ(b.State, c.OldState) << what << " bead " << c.Index;
    EXPECT_EQ(b.Color, c.OldColor) << what << " bead " << c.Index;
    b.State = c.NewState;
    b.Color = c.NewColor;
  }
  ASSERT_EQ(replay.size(), after.size());
  for (std::size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(replay[i].State, after[i].State) << what << " bead " << i;
    EXPECT_EQ(replay[i].Color, after[i].Color) << what << " bead " << i;
  }
}

TEST(Observers, EveryEditAndUndoReportsTheBeadsItChanged) {
  // The edits run in order on one chart, each from the state the one before left; the two undos
  // take back replace and fill all, and the two redos put them back.
  const std::pair<const char*, std::function<void(TBeadPattern&)>> edits[] = {
      {"paint", [](TBeadPattern& p) { p.PaintBeadAt(nullptr, nullptr, 7, BeadPainted, 0x0000FF, true); }},
      {"remove", [](TBeadPattern& p) { p.PaintBeadAt(nullptr, nullptr, 8, BeadRemoved, 0, true); }},
      {"line", [](TBeadPattern& p) { p.LinePaint(nullptr, "1:2:3:2:", 0x00FF00, true); }},
      {"list", [](TBeadPattern& p) {
         BeadRecord r;
         r.Index = 4;
         r.Color = 0x123456;
         p.PaintBeadList(nullptr, {r}, BeadPainted, true);
       }},
      {"fill base beads", [](TBeadPattern& p) { p.FillAll(nullptr, 0x00FFFF, true); }},
      {"fill all", [](TBeadPattern& p) { p.FillAll(nullptr, 0xFF00FF, false); }},
      {"replace", [](TBeadPattern& p) { p.ReplaceColor(nullptr, 0x111111, 0xFF00FF); }},
      {"undo", [](TBeadPattern& p) { p.Undo(nullptr); }},
      {"undo again", [](TBeadPattern& p) { p.Undo(nullptr); }},
      {"redo", [](TBeadPattern& p) { p.Redo(nullptr); }},
      {"redo again", [](TBeadPattern& p) { p.Redo(nullptr); }},
      {"fill connected", [](TBeadPattern& p) { p.FillConnected(nullptr, 0, 0x222222); }},
      {"flip", [](TBeadPattern& p) { p.Flip(nullptr, true); }},
  };
  auto p = MakeChart(BPpeyote, 5, 4);
  TRecorder recorder;
  p->AddObserver(&recorder);
  p->AddObserver(&recorder);  // once is enough
  for (const auto& [what, edit] : edits) {
    const std::vector<StoredBead> before = p->Beads();
    recorder.Changes.clear();
    edit(*p);
    // Each edit here must report at least one change, and its changes must replay exactly.
    EXPECT_FALSE(recorder.Changes.empty()) << what;
    ExpectChangesReplay(before, p->Beads(), recorder.Changes, what);
  }
  // None of these edits counts as a wholesale replacement.
  EXPECT_EQ(recorder.Replaced, 0);
  p->RemoveObserver(&recorder);
  recorder.Changes.clear();
  // After removal, the recorder hears nothing more.
  p->PaintBeadAt(nullptr, nullptr, 0, BeadPainted, 1, true);
  EXPECT_TRUE(recorder.Changes.empty());
}

TEST(Observers, RowColumnEditsAndTheBaseColourReplaceTheBeads) {
  // Each of these must report exactly one wholesale replacement; the count is reset before every
  // edit.
  const std::pair<const char*, std::function<void(TBeadPattern&)>> edits[] = {
      {"add row", [](TBeadPattern& p) { p.AddRow(3); }},
      {"add column", [](TBeadPattern& p) { p.AddColumn(3); }},
      {"delete row", [](TBeadPattern& p) { p.DeleteRow(3); }},
      {"delete column", [](TBeadPattern& p) { p.DeleteColumn(3); }},
      {"base colour", [](TBeadPattern& p) { p.SetBaseBeadColor(0x010203); }},
      {"new chart", [](TBeadPattern& p) { p.NewPattern(BPsquare); }},
  };
  auto p = MakeChart(BPsquare, 5, 4);
  TRecorder recorder;
  p->AddObserver(&recorder);
  for (const auto& [what, edit] : edits) {
    recorder.Replaced = 0;
    edit(*p);
    EXPECT_EQ(recorder.Replaced, 1) << what;
  }
}

}  // namespace
