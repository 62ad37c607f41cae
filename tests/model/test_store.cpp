/*
 * Tests of the bead store: what a fresh model holds, the base-bead grid a new chart gets, and
 * ImportBeads, which turns a converted bead list into a chart and rebuilds the palette from the
 * list's distinct colours, highest value first. Grid builds the row-major lists fed to import;
 * some tests trim, shuffle or cut them to find which shapes import refuses. A refusal must leave
 * the chart empty and the palette untouched, and is counted through the scripted UI's messages, so
 * those tests install it with TScopedUI first.
 */
#include "ModelSupport.h"
#include "platform/ScriptedUserInterface.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Builds rows * columns painted beads in row-major order, each tagged with its row and column,
// with colours repeating by cell index: on 15 by 30 with {1, 2, 3}, cell 4 gets 2. colors must not
// be empty, since the index is taken modulo its size.
ConvertedBeads Grid(int rows, int columns, EPattern style, const std::vector<TColor>& colors) {
  ConvertedBeads out;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      out.push_back({colors[std::size_t(r * columns + c) % colors.size()], BeadPainted, style,
                     std::uint16_t(r), std::uint16_t(c)});
  return out;
}

TEST(Store, NewModelHoldsTheBuiltInColoursAndTheDefaultPalette) {
  TBeadPattern p(6, 9);
  ASSERT_EQ(p.BuiltInColors().size(), 3u);
  EXPECT_EQ(p.BuiltInColors()[0].NameText(), "BackGround");
  EXPECT_EQ(p.BuiltInColors()[0].Color, 0x808080u);
  EXPECT_EQ(p.BuiltInColors()[1].NameText(), "Base Color");
  EXPECT_EQ(p.BuiltInColors()[2].NameText(), "HighLight");
  EXPECT_EQ(p.BuiltInColors()[2].Color, 0xFFFFFFu);

  // ids holds one print character per entry, so entry i prints as ids[i]. Colours keep red in the
  // low byte, as the import test's component split shows, so the entry named Red is 0x0000FF.
  const char* names[] = {"Red", "Aqua", "Fuchsia", "Purple", "Teal", "Green", "Olive", "Navy", "Maroon", "Blue"};
  const char ids[] = "RAFPTGONYB";
  const TColor colors[] = {0x0000FF, 0xFFFF00, 0xFF00FF, 0x800080, 0x808000,
                           0x008000, 0x008080, 0x800000, 0x000080, 0xFF0000};
  ASSERT_EQ(p.ColorList().size(), 10u);
  for (int i = 0; i < 10; ++i) {
    const TColorEntry& e = p.ColorList()[std::size_t(i)];
    EXPECT_EQ(e.NameText(), names[i]);
    EXPECT_EQ(e.PrintIdChar(), QChar(ids[i]));
    EXPECT_EQ(e.Color, colors[i]);
    EXPECT_EQ(e.ComponentColor(), colors[i]);
    EXPECT_EQ(e.HasColor, 1);
    EXPECT_EQ(e.NamePending, 0);
  }
  // The (6, 9) given to the constructor set neither style nor width: a fresh model is square
  // stitch, 20 wide, with no beads.
  EXPECT_EQ(p.BeadPattern(), BPsquare);
  EXPECT_EQ(p.BeadPatternWidth(), 20);
  EXPECT_EQ(p.BeadPatternLeft(), 5);
  EXPECT_TRUE(p.Beads().empty());
}

TEST(Store, NewChartIsAFullGridOfBaseBeads) {
  auto p = MakeChart(BPsquare, 20, 20);
  ASSERT_EQ(p->Beads().size(), 400u);
  // Beads are stored row-major: index 21 of a 20-wide chart is row 1, column 1.
  EXPECT_EQ(p->Beads()[21].Row, 1);
  EXPECT_EQ(p->Beads()[21].Column, 1);
  for (const StoredBead& b : p->Beads()) {
    ASSERT_EQ(b.State, BeadBase);
    ASSERT_EQ(b.Color, 0xC0C0C0u);
  }
  EXPECT_TRUE(MakeChart(BPsquare, 0, 7)->Beads().empty());
  EXPECT_TRUE(MakeChart(BPbrick, 7, 0)->Beads().empty());
}

TEST(Store, CheyenneChartsAreLaidOutLikeBrick) {
  auto cheyenne = MakeChart(BPcheyenne, 6, 4);
  auto brick = MakeChart(BPbrick, 6, 4);
  EXPECT_EQ(cheyenne->PictureSize(), brick->PictureSize());
  // Only Left, Top and Right are compared, bead by bead against brick.
  for (std::size_t i = 0; i < brick->Beads().size(); ++i) {
    EXPECT_EQ(cheyenne->Bead(i).Left, brick->Bead(i).Left);
    EXPECT_EQ(cheyenne->Bead(i).Top, brick->Bead(i).Top);
    EXPECT_EQ(cheyenne->Bead(i).Right, brick->Bead(i).Right);
  }
}

TEST(Store, ImportBuildsTheChartAndADescendingPaletteOfItsColours) {
  TBeadPattern p(6, 9);
  auto list = Grid(1, 4, BPpeyote, {0x0000FF, 0x00FF00, 0x0000FF, 0xFF0000});
  // 0x0000FF appears twice but gives one entry, and entries run from the highest value down:
  // 0xFF0000, 0x00FF00, 0x0000FF.
  ASSERT_TRUE(p.ImportBeads(list));
  ASSERT_EQ(p.ColorList().size(), 3u);
  EXPECT_EQ(p.ColorList()[0].Color, 0xFF0000u);
  EXPECT_EQ(p.ColorList()[1].Color, 0x00FF00u);
  EXPECT_EQ(p.ColorList()[2].Color, 0x0000FFu);
  for (const TColorEntry& e : p.ColorList()) {
    EXPECT_EQ(e.NameText(), "Color");
    EXPECT_EQ(e.PrintIdChar(), QChar(' '));
    EXPECT_EQ(e.NamePending, 0);
  }
  EXPECT_EQ(p.BeadPattern(), BPpeyote);
  EXPECT_EQ(p.Beads()[3].Color, 0xFF0000u);
  EXPECT_EQ(p.Beads()[3].State, BeadPainted);

  TBeadPattern q(6, 9);
  // The low byte is Red: 0x123456 gives Red 0x56, Green 0x34, Blue 0x12.
  ASSERT_TRUE(q.ImportBeads(Grid(1, 1, BPsquare, {0x123456})));
  EXPECT_EQ(q.ColorList()[0].Red, 0x56);
  EXPECT_EQ(q.ColorList()[0].Green, 0x34);
  EXPECT_EQ(q.ColorList()[0].Blue, 0x12);
}

// A photograph's worth of beads: the palette is still every distinct colour,
// highest first, whatever the colours' high byte says.
TEST(Store, ImportOfManyBeadsGivesTheSameDescendingPaletteOfDistinctColours) {
  std::vector<TColor> colors;
  // 300 by 300 cells cycle through all 70004 colours, some twice, so every one of them must reach
  // the palette.
  for (std::uint32_t i = 0; i < 70001; ++i) colors.push_back((i * 2654435761u) & 0xFFFFFFu);
  colors.push_back(0xFFFFFF);
  colors.push_back(0);
  colors.push_back(colors[5] | 0xAB000000u);  // the same colour with a high byte
  TBeadPattern p(6, 9);
  ASSERT_TRUE(p.ImportBeads(Grid(300, 300, BPsquare, colors)));
  std::vector<TColor> expected;
  // The high byte is dropped here, so the copy of colors[5] must merge with it; the list is then
  // sorted highest first and duplicates removed.
  for (std::size_t i = 0; i < 300 * 300; ++i) expected.push_back(colors[i % colors.size()] & 0xFFFFFFu);
  std::sort(expected.begin(), expected.end(), std::greater<TColor>());
  expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
  ASSERT_EQ(p.ColorList().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(p.ColorList()[i].Color, expected[i]) << i;
}

TEST(Store, ImportTakesItsSizeFromTheLastRecordAndSharesThePaletteObject) {
  TBeadPattern p(6, 9);
  // The handle taken before import must still point at the model's list afterwards, so import
  // refills the existing palette object.
  auto shared = p.SharedColorList();
  ASSERT_TRUE(p.ImportBeads(Grid(15, 30, BPbrick, {1, 2, 3})));
  EXPECT_EQ(p.BeadPatternHeight(), 15);
  EXPECT_EQ(p.BeadPatternWidth(), 30);
  EXPECT_EQ(shared.get(), &p.ColorList());
  EXPECT_EQ(shared->size(), 3u);
}

TEST(Store, ImportDropsAnIncompleteLastRowAndRefusesWhatIsNoGrid) {
  TScriptedUserInterface ui;
  TScopedUI scope(ui);
  TBeadPattern p(6, 9);
  auto list = Grid(3, 5, BPsquare, {7, 8});
  list.resize(12);  // a conversion stopped two beads into the third row
  // Twelve of fifteen beads leave rows 0 and 1 whole; the import keeps those ten, sizes the chart
  // 5 by 2 and raises no message.
  ASSERT_TRUE(p.ImportBeads(list));
  EXPECT_EQ(p.BeadPatternHeight(), 2);
  EXPECT_EQ(p.BeadPatternWidth(), 5);
  EXPECT_EQ(p.Beads().size(), 10u);
  EXPECT_TRUE(ui.Messages.empty());

  TBeadPattern q(6, 9);
  auto shuffled = Grid(2, 3, BPsquare, {7});
  // Swapping cells 1 and 4 breaks row-major order; with the empty list that makes two refusals and
  // one message each.
  std::swap(shuffled[1], shuffled[4]);
  EXPECT_FALSE(q.ImportBeads(shuffled));
  EXPECT_FALSE(q.ImportBeads({}));
  EXPECT_EQ(ui.Messages.size(), 2u);
  EXPECT_TRUE(q.Beads().empty());
  EXPECT_EQ(q.ColorList().size(), 10u);  // the palette is left alone on refusal
}

TEST(Store, ImportRefusesAListThatDoesNotStartAtTheFirstCell) {
  TScriptedUserInterface ui;
  TScopedUI scope(ui);
  // What a walk leaves when it is stopped and restarted in the middle of the grid.
  auto fromSecondRow = Grid(3, 4, BPsquare, {1, 2});
  fromSecondRow.erase(fromSecondRow.begin(), fromSecondRow.begin() + 4);
  auto fromSecondColumn = Grid(2, 4, BPsquare, {3});
  fromSecondColumn.erase(fromSecondColumn.begin());
  auto oneMidRecord = ConvertedBeads{{0x112233, BeadPainted, BPsquare, 5, 7}};
  const ConvertedBeads* cases[] = {&fromSecondRow, &fromSecondColumn, &oneMidRecord};
  // A fresh model and cleared messages per case, so the one message belongs to that refusal alone.
  for (const ConvertedBeads* list : cases) {
    ui.Clear();
    TBeadPattern p(6, 9);
    EXPECT_FALSE(p.ImportBeads(*list));
    EXPECT_EQ(ui.Messages.size(), 1u);
    EXPECT_TRUE(p.Beads().empty());
    EXPECT_EQ(p.ColorList().size(), 10u);
  }
}

}  // namespace
