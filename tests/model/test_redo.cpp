/*
 * Checks undo and redo on a bead chart. TRedoChart builds a 6 by 5 square chart with a few painted
 * and removed beads, clears its history and draws it into a picture. Looks turns the chart into a
 * list of each bead's colour and state, so whole charts can be compared before and after. One
 * parameterised test runs each kind of change through undo, redo and undo again. Other tests check
 * the order of redo across several groups, which actions empty the redo list, and the redo of a
 * large fill.
 */
#include "ModelSupport.h"
#include "platform/ScriptedUserInterface.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One bead's colour and state. The defaulted == lets whole-chart snapshots be compared with
// ASSERT_EQ.
struct TLook {
  TColor Color;
  BeadState State;
  bool operator==(const TLook&) const = default;
};
// The snapshot is taken in Beads() order, so two snapshots are equal only when every bead index
// has the same colour and state.
std::vector<TLook> Looks(const TBeadPattern& p) {
  std::vector<TLook> out;
  for (const StoredBead& b : p.Beads()) out.push_back({b.Color, b.State});
  return out;
}

// A 6 by 5 square chart with some painted and removed beads, drawn.
struct TRedoChart {
  TRedoChart() : P(MakeChart(BPsquare, 6, 5)) {
    P->PaintBeadAt(nullptr, nullptr, 1, BeadPainted, 0x0000FF, true);
    P->PaintBeadAt(nullptr, nullptr, 2, BeadPainted, 0x0000FF, true);
    P->PaintBeadAt(nullptr, nullptr, 8, BeadRemoved, 0, true);
    P->PaintBeadAt(nullptr, nullptr, 13, BeadPainted, 0x00FF00, true);
    // Setup paints are cleared from the history, so the first Undo in a test takes back only the
    // change under test, and one more Undo fails.
    P->ClearUndo();
    const QSize size = P->PictureSize();
    Picture.SetSize(size.width(), size.height());
    P->RedrawAll(Picture);
  }
  // The picture the chart's beads make when drawn afresh.
  QImage Fresh() {
    // Each call draws a new picture from the current beads. Comparing Picture against it shows
    // that the drawing done by undo and redo left the same pixels as a full redraw.
    TPicture fresh;
    const QSize size = P->PictureSize();
    fresh.SetSize(size.width(), size.height());
    P->RedrawAll(fresh);
    return fresh.Image();
  }
  std::unique_ptr<TBeadPattern> P;
  TPicture Picture;
};

struct TChangeCase {
  const char* Name;
  // The change is given Picture's canvas, so it draws its own beads as it goes.
  std::function<void(TBeadPattern&, TCanvas*)> Change;
};

class RedoAfter : public ::testing::TestWithParam<TChangeCase> {};

TEST_P(RedoAfter, MakesTheUndoneChangeAgainAndDrawsIt) {
  TRedoChart c;
  const auto before = Looks(*c.P);
  GetParam().Change(*c.P, &c.Picture.Canvas());
  const auto after = Looks(*c.P);
  // If a case changed nothing, every undo and redo check below would pass without testing
  // anything.
  ASSERT_NE(before, after);
  // The undo list is copied after the change, so it can be compared with the list that redo
  // rebuilds.
  const auto history = c.P->UndoList();

  ASSERT_TRUE(c.P->Undo(&c.Picture.Canvas()));
  ASSERT_EQ(Looks(*c.P), before);
  EXPECT_FALSE(c.P->RedoList().empty());

  ASSERT_TRUE(c.P->Redo(&c.Picture.Canvas()));
  EXPECT_EQ(Looks(*c.P), after);
  EXPECT_TRUE(c.P->RedoList().empty());
  EXPECT_FALSE(c.P->Redo(&c.Picture.Canvas()));
  // The redone beads are drawn, as undo draws what it restores.
  EXPECT_EQ(c.Picture.Image(), c.Fresh());
  // The history is back as the change left it, so it undoes again.
  ASSERT_EQ(c.P->UndoList().size(), history.size());
  // Entries are compared field by field, so a mismatch names the entry and the field.
  for (std::size_t i = 0; i < history.size(); ++i) {
    EXPECT_EQ(c.P->UndoList()[i].Index, history[i].Index) << i;
    EXPECT_EQ(c.P->UndoList()[i].Group, history[i].Group) << i;
    EXPECT_EQ(c.P->UndoList()[i].OldColor, history[i].OldColor) << i;
    EXPECT_EQ(c.P->UndoList()[i].OldState, history[i].OldState) << i;
  }
  // A second undo after redo must again give the setup chart and its drawing.
  ASSERT_TRUE(c.P->Undo(&c.Picture.Canvas()));
  EXPECT_EQ(Looks(*c.P), before);
  EXPECT_EQ(c.Picture.Image(), c.Fresh());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RedoAfter,
    ::testing::Values(
        TChangeCase{"Paint", [](TBeadPattern& p, TCanvas* k) {
                      p.PaintBeadAt(k, nullptr, 7, BeadPainted, 0xABCDEF, true);
                    }},
        TChangeCase{"Erase", [](TBeadPattern& p, TCanvas* k) {
                      p.PaintBeadAt(k, nullptr, 1, BeadBase, 0, true);
                    }},
        TChangeCase{"DeleteBead", [](TBeadPattern& p, TCanvas* k) {
                      p.PaintBeadAt(k, nullptr, 13, BeadRemoved, 0x808080, true);
                    }},
        TChangeCase{"Shape", [](TBeadPattern& p, TCanvas* k) {
                      // The second call passes false, and one Undo in the test returns to the
                      // setup chart, so both lines form a single undo step.
                      p.LinePaint(k, QStringLiteral(" 0:1:7:8:14:14:"), 0x112233, true);
                      p.LinePaint(k, QStringLiteral("20:21:"), 0x445566, false);
                    }},
        TChangeCase{"FillEverything", [](TBeadPattern& p, TCanvas* k) {
                      p.FillAll(k, 0x123456, false);
                    }},
        TChangeCase{"FillBaseBeads", [](TBeadPattern& p, TCanvas* k) {
                      p.FillAll(k, 0x123456, true);
                    }},
        TChangeCase{"ReplaceColor", [](TBeadPattern& p, TCanvas* k) {
                      // Beads 1 and 2 are the only 0x0000FF beads in the chart, so the ASSERT_NE
                      // in the test needs this call to change them.
                      p.ReplaceColor(k, 0x123456, 0x0000FF);
                    }},
        // A cut: the same beads changed twice within one group.
        TChangeCase{"Cut", [](TBeadPattern& p, TCanvas* k) {
                      // Beads 1 and 13 are set to base twice. Undo must bring back their colours
                      // from before the first call, not the base state left by it.
                      std::vector<BeadRecord> list(2);
                      list[0].Index = 1;
                      list[0].Color = 0x0000FF;
                      list[1].Index = 13;
                      list[1].Color = 0x00FF00;
                      p.PaintBeadList(k, list, BeadBase, true);
                      p.PaintBeadList(k, list, BeadBase, false);
                    }},
        TChangeCase{"FillConnected", [](TBeadPattern& p, TCanvas* k) {
                      p.FillConnected(k, 0, 0x654321);
                    }},
        TChangeCase{"FlipHorizontal", [](TBeadPattern& p, TCanvas* k) { p.Flip(k, true); }},
        TChangeCase{"FlipVertical", [](TBeadPattern& p, TCanvas* k) { p.Flip(k, false); }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Redo, TakesBackUndosGroupByGroupInTheOrderUndone) {
  TRedoChart c;
  std::vector<std::vector<TLook>> states{Looks(*c.P)};
  const TColor colours[3] = {0x111111, 0x222222, 0x333333};
  // Each pass paints two beads in one group. For i = 0 the list is "20:3:", so beads 20 and 3
  // become 0x111111. states[i + 1] holds the chart after pass i.
  for (int i = 0; i < 3; ++i) {
    // A drag over two beads would be two groups; a line is one.
    c.P->LinePaint(nullptr, QString::number(20 + i) + QStringLiteral(":") +
                                QString::number(3 + i) + QStringLiteral(":"),
                   colours[i], true);
    states.push_back(Looks(*c.P));
  }
  // Each Undo steps back one group. i = 3 takes the chart from states[3] to states[2].
  for (int i = 3; i > 0; --i) {
    ASSERT_TRUE(c.P->Undo(nullptr));
    ASSERT_EQ(Looks(*c.P), states[std::size_t(i - 1)]);
  }
  // Only the three lines are in the history, because setup cleared it.
  EXPECT_FALSE(c.P->Undo(nullptr));
  for (int i = 1; i <= 3; ++i) {
    ASSERT_TRUE(c.P->Redo(nullptr));
    EXPECT_EQ(Looks(*c.P), states[std::size_t(i)]) << "after redo " << i;
  }
  EXPECT_FALSE(c.P->Redo(nullptr));
  // Undo and redo interleaved.
  ASSERT_TRUE(c.P->Undo(nullptr));
  // From states[3], two undos reach states[1], a redo gives states[2] and an undo gives states[1]
  // again.
  ASSERT_TRUE(c.P->Undo(nullptr));
  ASSERT_TRUE(c.P->Redo(nullptr));
  EXPECT_EQ(Looks(*c.P), states[2]);
  ASSERT_TRUE(c.P->Undo(nullptr));
  EXPECT_EQ(Looks(*c.P), states[1]);
}

// Forgets is true when the action should leave nothing to redo.
struct TForgetCase {
  const char* Name;
  std::function<void(TBeadPattern&)> Action;
  bool Forgets;
};

class RedoList : public ::testing::TestWithParam<TForgetCase> {};

TEST_P(RedoList, IsEmptiedByANewChangeOrAnEmptiedHistory) {
  TRedoChart c;
  // Two calls that each pass true give two groups, so the two undos leave two groups to redo.
  c.P->PaintBeadAt(nullptr, nullptr, 20, BeadPainted, 0x445566, true);
  c.P->PaintBeadAt(nullptr, nullptr, 21, BeadPainted, 0x445566, true);
  ASSERT_TRUE(c.P->Undo(nullptr));
  ASSERT_TRUE(c.P->Undo(nullptr));
  GetParam().Action(*c.P);
  const auto looks = Looks(*c.P);
  // Redo succeeds only when the action kept the redo list.
  EXPECT_EQ(c.P->Redo(nullptr), !GetParam().Forgets);
  if (GetParam().Forgets) {
    EXPECT_TRUE(c.P->RedoList().empty());
    // A failed redo must not touch any bead.
    EXPECT_EQ(Looks(*c.P), looks);
  } else {
    // The group undone last was bead 20's, so it is the first one redone.
    EXPECT_EQ(c.P->Beads()[20].Color, 0x445566u);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Actions, RedoList,
    ::testing::Values(
        TForgetCase{"Nothing", [](TBeadPattern&) {}, false},
        TForgetCase{"Paint", [](TBeadPattern& p) {
                      p.PaintBeadAt(nullptr, nullptr, 0, BeadPainted, 0x777777, true);
                    }, true},
        TForgetCase{"Fill", [](TBeadPattern& p) { p.FillAll(nullptr, 0x777777, false); }, true},
        TForgetCase{"Save", [](TBeadPattern& p) { p.ClearUndo(); }, true},
        TForgetCase{"AddRow", [](TBeadPattern& p) { p.AddRow(7); }, true},
        TForgetCase{"DeleteColumn", [](TBeadPattern& p) { p.DeleteColumn(7); }, true},
        // Asking for a change that changes nothing keeps what can be redone.
        TForgetCase{"PaintRemovedBead", [](TBeadPattern& p) {
                      p.PaintBeadAt(nullptr, nullptr, 8, BeadPainted, 0x777777, true);
                    }, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// A 30 by 20 brick chart has 600 beads. Bead 5 is removed before the fill, and the fill's redo
// step holds 599 entries, one fewer than the bead count. Redo must restore the whole fill and
// leave bead 5 removed.
TEST(Redo, OfAFillAfterSeveralUndosRestoresEveryBead) {
  auto p = MakeChart(BPbrick, 30, 20);
  p->PaintBeadAt(nullptr, nullptr, 5, BeadRemoved, 0, true);
  p->FillAll(nullptr, 0x0000FF, false);
  const auto filled = Looks(*p);
  p->PaintBeadAt(nullptr, nullptr, 6, BeadPainted, 0x00FF00, true);
  ASSERT_TRUE(p->Undo(nullptr));
  ASSERT_TRUE(p->Undo(nullptr));
  EXPECT_EQ(p->RedoStepSize(), 30u * 20u - 1u);
  ASSERT_TRUE(p->Redo(nullptr));
  EXPECT_EQ(Looks(*p), filled);
  EXPECT_EQ(p->Beads()[5].State, BeadRemoved);
}

}  // namespace
