// The clean-chart figures followed edit by edit: after every kind of edit, in
// every stitch, they equal a count of the whole chart afresh, and a paint
// step never counts the whole chart.
#include "conversion/IsolationTally.h"

#include <gtest/gtest.h>
#include <random>

namespace {

std::unique_ptr<TBeadPattern> Chart(EPattern style, int width, int height) {
  auto p = std::make_unique<TBeadPattern>(6, 9);
  p->SetBeadPatternWidth(std::uint16_t(width));
  p->SetBeadPatternHeight(std::uint16_t(height));
  p->NewPattern(style);
  return p;
}

void ExpectFresh(TIsolationTally& tally, const TBeadPattern& p, const std::string& when) {
  const TIsolation fresh = ChartIsolation(p);
  const TIsolation followed = tally.Isolation();
  EXPECT_EQ(followed.Isolated, fresh.Isolated) << when;
  EXPECT_EQ(followed.Beads, fresh.Beads) << when;
  EXPECT_EQ(tally.Colours(), ChartColorCount(p)) << when;
}

TEST(IsolationTally, FollowsPaintRemoveUndoRedoAndFillsInEveryStitch) {
  for (const EPattern style : {BPsquare, BPbrick, BPpeyote, BP2DropPeyote, BPloom, BPcheyenne}) {
    SCOPED_TRACE(int(style));
    auto p = Chart(style, 9, 7);
    TIsolationTally tally;
    tally.Watch(p.get());
    ExpectFresh(tally, *p, "a new chart");
    const int recounts = tally.Recounts();
    std::mt19937 random(int(style) + 1);
    // Three colours on a small chart: beads meet and part at every step.
    const TColor colours[3] = {0x0000FF, 0x00FF00, 0xFF0000};
    for (int step = 0; step < 300; ++step) {
      const int index = int(random() % 63);
      const int what = int(random() % 10);
      if (what < 7)
        p->PaintBeadAt(nullptr, nullptr, index, BeadPainted, colours[random() % 3], true);
      else if (what == 7)
        p->PaintBeadAt(nullptr, nullptr, index, BeadBase, 0, true);
      else if (what == 8)
        p->PaintBeadAt(nullptr, nullptr, index, BeadRemoved, 0, true);
      else
        p->Undo(nullptr);
      ExpectFresh(tally, *p, "step " + std::to_string(step));
    }
    EXPECT_EQ(tally.Recounts(), recounts) << "single beads are followed, never counted afresh";
    // Redo, a connected fill and a fill of everything: many beads at once.
    p->Undo(nullptr);
    p->Redo(nullptr);
    ExpectFresh(tally, *p, "redo");
    p->FillConnected(nullptr, 4, 0x123456);
    ExpectFresh(tally, *p, "connected fill");
    p->FillAll(nullptr, 0x00FF00, true);
    ExpectFresh(tally, *p, "fill of everything");
    p->Undo(nullptr);
    ExpectFresh(tally, *p, "its undo");
  }
}

TEST(IsolationTally, BeadsReplacedAnotherStitchAndAChartGoneAreCountedAfresh) {
  auto p = Chart(BPpeyote, 6, 5);
  TIsolationTally tally;
  tally.Watch(p.get());
  p->PaintBeadAt(nullptr, nullptr, 7, BeadPainted, 0x00FF00, true);
  ExpectFresh(tally, *p, "painted");
  p->AddRow(2);
  ExpectFresh(tally, *p, "a row added");
  p->AddColumn(0);
  ExpectFresh(tally, *p, "a column added");
  // Another stitch gives the beads other neighbours; no bead changes. Beads
  // of three colours at random meet differently in every stitch.
  std::mt19937 random(7);
  const TColor colours[3] = {0x0000FF, 0x00FF00, 0xFF0000};
  for (int i = 0; i < int(p->Beads().size()); ++i)
    p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, colours[random() % 3], false);
  const std::size_t peyote = ChartIsolation(*p).Isolated;
  ExpectFresh(tally, *p, "three colours");
  bool differs = false;
  for (const EPattern style : {BPsquare, BPbrick, BP2DropPeyote}) {
    p->SetBeadPattern(style);
    differs |= ChartIsolation(*p).Isolated != peyote;
    ExpectFresh(tally, *p, "another stitch");
    p->PaintBeadAt(nullptr, nullptr, 9, BeadPainted, 0x00FF00, true);
    ExpectFresh(tally, *p, "an edit after it");
  }
  EXPECT_TRUE(differs) << "the stitch must matter on this chart";
  // As the Bead Counts window does when its chart's window closes.
  tally.Forget();
  p.reset();
  EXPECT_EQ(tally.Watched(), nullptr);
  EXPECT_EQ(tally.Isolation().Beads, 0u);
  EXPECT_EQ(tally.Colours(), 0);
}

}  // namespace
