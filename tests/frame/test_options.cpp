// The chart option commands through the frame's real menu items: style, gaps,
// progress, highlight colour and style, background, with and without a chart.
#include "frame/GuiTest.h"

#include <QAction>
#include <QProgressBar>

namespace {

// The message every chart command shows when no chart is open, converted to a QString once so each
// test compares it directly with the recorded texts.
const QString ChartRequired = QString::fromLatin1(ChartRequiredText);

// Also notes the colour each colour dialog opened with.
class TColorRecordingUI : public TRecordingUI {
public:
  // The colour each ChooseColor call started from, in call order, so a test can check where each
  // showing of the dialog opened.
  std::vector<TColor> Initial;
  // Records the starting colour before handing off to TRecordingUI, so the queued answer in Colors
  // is still used up and a cancelled showing is recorded too.
  std::optional<TColor> ChooseColor(TColor initial) override {
    Initial.push_back(initial);
    return TRecordingUI::ChooseColor(initial);
  }
};

class Options : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    // Made after the base SetUp and dropped before the base TearDown, so for the whole test the
    // frame's colour dialogs and messages go to ColorUi.
    ColorScope = std::make_unique<TScopedUI>(ColorUi);
  }
  void TearDown() override {
    ColorScope.reset();
    GuiTest::TearDown();
  }
  // Sets the frame's creation fields to the file before CreateMDIChild, then Settle runs the
  // queued events so the chart is loaded when it is returned; the result may be null, which
  // callers check.
  TMDIChild* Open(const QString& file) {
    Glintweave->CreateMode = 2;
    Glintweave->PendingFileName = file;
    TMDIChild* child = Glintweave->CreateMDIChild(file);
    Settle();
    return child;
  }
  // Any style outside the first three cases, BP2DropPeyote included, maps to TwoDropPeyote1.
  static QAction* StyleItem(EPattern style) {
    switch (style) {
      case BPbrick: return Glintweave->Brick1;
      case BPpeyote: return Glintweave->Peyote1;
      case BPsquare: return Glintweave->Square1;
      default: return Glintweave->TwoDropPeyote1;
    }
  }
  // Object names of the checked actions in the order given, so a comparison also checks the order.
  static std::vector<QString> Checked(const std::vector<QAction*>& items) {
    std::vector<QString> out;
    for (QAction* a : items)
      if (a->isChecked()) out.push_back(a->objectName());
    return out;
  }
  static std::vector<QString> StyleMarks() {
    return Checked({Glintweave->Brick1, Glintweave->Peyote1, Glintweave->Square1,
                    Glintweave->TwoDropPeyote1});
  }
  // Row items come before column items, which is why expected lists name the row mark first, as in
  // N41 before N22.
  static std::vector<QString> GapMarks() {
    std::vector<QAction*> all(Glintweave->RowGapItems.begin(), Glintweave->RowGapItems.end());
    all.insert(all.end(), Glintweave->ColumnGapItems.begin(), Glintweave->ColumnGapItems.end());
    return Checked(all);
  }
  TColorRecordingUI ColorUi;
  std::unique_ptr<TScopedUI> ColorScope;
};

// Paints every seventh bead (0, 7, …, 98: fifteen beads) with 0x010101 times its index, so bead 7
// holds 0x070707. The loop ends on BPsquare, which puts the chart back in the style it started
// with.
TEST_F(Options, EachStyleItemRelaysTheChartKeepsItsBeadsAndMovesTheMark) {
  TMDIChild* child = NewChart(10, 10, BPsquare);
  ASSERT_NE(child, nullptr);
  for (int i = 0; i < 100; i += 7)
    child->Pattern->PaintBeadAt(child->PictureCanvas(), nullptr, i, BeadPainted, TColor(0x010101 * i), true);
  for (EPattern style : {BPbrick, BPpeyote, BP2DropPeyote, BPsquare}) {
    StyleItem(style)->trigger();
    EXPECT_EQ(child->Pattern->BeadPattern(), style);
    EXPECT_EQ(child->Pattern->Beads().size(), 100u);
    for (int i = 0; i < 100; i += 7)
      EXPECT_EQ(child->Pattern->Beads()[size_t(i)].Color, TColor(0x010101 * i));
    EXPECT_EQ(QSize(child->Bitmap.Width(), child->Bitmap.Height()), child->Pattern->PictureSize());
    EXPECT_EQ(StyleMarks(), std::vector<QString>{StyleItem(style)->objectName()});
  }
}

// The marks are set by hand with no chart open; each command must then show only the message and
// leave the style, gap and outline marks as they were.
TEST_F(Options, WithNoChartEachCommandShowsTheMessageAndTheMarksStay) {
  Glintweave->Peyote1->setChecked(true);
  Glintweave->CheckStyleItem(BPpeyote);
  Glintweave->CheckGapItems(3, 5);
  const auto styles = StyleMarks(), gaps = GapMarks();
  QAction* items[] = {Glintweave->Brick1, Glintweave->Square1, Glintweave->TwoDropPeyote1,
                      Glintweave->RowGapItems[0], Glintweave->RowGapItems[9],
                      Glintweave->ColumnGapItems[1], Glintweave->HighlightColor1,
                      Glintweave->Dot1, Glintweave->ChangeBackGround1};
  ColorUi.Colors = {0x123456, 0x654321};
  for (QAction* item : items) {
    // Cleared for each item, so Texts holds only the message that this trigger produced.
    ColorUi.Clear();
    item->trigger();
    EXPECT_EQ(ColorUi.Texts(), QStringList{ChartRequired}) << item->objectName().toStdString();
    EXPECT_EQ(StyleMarks(), styles) << item->objectName().toStdString();
    EXPECT_EQ(GapMarks(), gaps) << item->objectName().toStdString();
    EXPECT_TRUE(Glintweave->Solid1->isChecked());
    EXPECT_FALSE(Glintweave->Dot1->isChecked());
  }
  EXPECT_EQ(ColorUi.Colors.size(), 2u);  // no colour dialog was shown
}

// The size is read after the column gap is set, so only the row gap changes it: raising the row
// gap from 1 to 4 adds 3 pixels to each of the 8 rows, 24 in all.
TEST_F(Options, RowGapFourWithColumnGapTwoGrowsThreePixelsPerRowAndMovesOnlyItsMark) {
  TMDIChild* child = NewChart(6, 8, BPsquare);
  ASSERT_NE(child, nullptr);
  // Item index k sets gap k+1, as the expectations that follow show.
  Glintweave->ColumnGapItems[1]->trigger();  // N22
  EXPECT_EQ(child->ColumnGap, 2);
  EXPECT_EQ(child->Pattern->BeadSlackSide(), 2);
  const int height = child->Bitmap.Height(), width = child->Bitmap.Width();
  Glintweave->RowGapItems[3]->trigger();  // N41
  EXPECT_EQ(child->RowGap, 4);
  EXPECT_EQ(child->Pattern->BeadSlackTop(), 4);
  EXPECT_EQ(child->Pattern->BeadSlackSide(), 2);
  EXPECT_EQ(child->Bitmap.Height(), height + 3 * 8);
  EXPECT_EQ(child->Bitmap.Width(), width);
  EXPECT_EQ(GapMarks(), (std::vector<QString>{QStringLiteral("N41"), QStringLiteral("N22")}));
}

// The file is written with gaps 3 and 4 and the marks show them. Changing only the row gap leaves
// the side slack at 1 and moves the column mark to N12, so the window's column gap is 1 whatever
// the file held.
TEST_F(Options, AChartFromAFileShowsItsGapsButTheWindowRemembersOneAndOne) {
  const QString file = WritePattern(QStringLiteral("gaps.bfp"), BPsquare, 5, 5, 3, 4);
  TMDIChild* child = Open(file);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(GapMarks(), (std::vector<QString>{QStringLiteral("N31"), QStringLiteral("N42")}));
  Glintweave->RowGapItems[1]->trigger();  // N21
  EXPECT_EQ(child->Pattern->BeadSlackTop(), 2);
  EXPECT_EQ(child->Pattern->BeadSlackSide(), 1);
  EXPECT_EQ(GapMarks(), (std::vector<QString>{QStringLiteral("N21"), QStringLiteral("N12")}));
}

// Activating a chart runs through queued events, so Settle must run before the marks are read.
TEST_F(Options, SwitchingChartsMovesTheGapMarksToEachChartsValues) {
  TMDIChild* first = NewChart(5, 5);
  Glintweave->RowGapItems[6]->trigger();
  Glintweave->ColumnGapItems[2]->trigger();
  TMDIChild* second = NewChart(5, 5);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(GapMarks(), (std::vector<QString>{QStringLiteral("N11"), QStringLiteral("N12")}));
  Glintweave->ClientArea->setActiveSubWindow(first);
  Settle();
  EXPECT_EQ(GapMarks(), (std::vector<QString>{QStringLiteral("N71"), QStringLiteral("N32")}));
  Glintweave->ClientArea->setActiveSubWindow(second);
  Settle();
  EXPECT_EQ(GapMarks(), (std::vector<QString>{QStringLiteral("N11"), QStringLiteral("N12")}));
}

// Each row takes 19 pixels here, so the bitmap is 10 + 30000 × 19 = 570,010 pixels tall, well past
// 65,535.
TEST_F(Options, TheTallestChartTakesTheLargestGapsNowThatPositionsAre32Bit) {
  // 30,000 rows with gap 10: 570,010 pixels, far past what 16-bit positions held.
  TMDIChild* child = NewChart(2, 30000);
  ASSERT_NE(child, nullptr);
  Glintweave->ColumnGapItems[2]->trigger();  // N32
  Glintweave->RowGapItems[9]->trigger();     // N101
  // No message may appear: the large size is accepted without complaint.
  EXPECT_TRUE(ColorUi.Messages.empty());
  EXPECT_EQ(child->RowGap, 10);
  EXPECT_EQ(child->ColumnGap, 3);
  EXPECT_EQ(child->Pattern->BeadSlackTop(), 10);
  EXPECT_EQ(child->Bitmap.Height(), 10 + 30000 * 19);
  EXPECT_EQ(child->Pattern->Bead(child->Pattern->Beads().size() - 1).Bottom, 5 + 29999 * 19 + 9);
  EXPECT_EQ(GapMarks(), (std::vector<QString>{QStringLiteral("N101"), QStringLiteral("N32")}));
}

// The item is triggered only when its check differs from on, so each pass starts in the wanted
// state; both Pending lists are cleared so only the new chart's progress entries count.
TEST_F(Options, UseProgressBarDecidesWhetherTheNextChartShowsProgress) {
  for (bool on : {false, true}) {
    if (Glintweave->UseProgressBar1->isChecked() != on) Glintweave->UseProgressBar1->trigger();
    EXPECT_EQ(Glintweave->UseProgressBar, on);
    Ui.Pending.clear();
    ColorUi.Pending.clear();
    ASSERT_NE(NewChart(40, 40), nullptr);
    bool shown = false;
    for (const auto& p : ColorUi.Pending) shown = shown || p.ProgressVisible;
    EXPECT_EQ(shown, on);
  }
}

// The answers are green, a cancel and blue. The first showing opens on 0x000000 because nothing
// has been chosen yet; the cancel leaves green as the last choice, so the background dialog also
// opens on green.
TEST_F(Options, HighlightColourIsEachChartsOwnAndTheDialogStartsFromTheLastChoice) {
  TMDIChild* first = NewChart(5, 5);
  TMDIChild* second = NewChart(5, 5);
  ASSERT_TRUE(first && second);
  ColorUi.Colors = {0x00FF00, std::nullopt, 0x0000FF};
  Glintweave->HighlightColor1->trigger();  // on second, the active one
  EXPECT_EQ(second->HighlightColor, 0x00FF00u);
  EXPECT_EQ(first->HighlightColor, 0xFFFFFFu);
  Glintweave->HighlightColor1->trigger();  // cancelled
  EXPECT_EQ(second->HighlightColor, 0x00FF00u);
  Glintweave->ClientArea->setActiveSubWindow(first);
  Settle();
  Glintweave->ChangeBackGround1->trigger();
  EXPECT_EQ(first->BackGroundColor, 0x0000FFu);
  EXPECT_EQ(second->BackGroundColor, 0x808080u);
  // Each showing opened on the colour chosen last, whichever command chose it.
  EXPECT_EQ(ColorUi.Initial, (std::vector<TColor>{0x000000, 0x00FF00, 0x00FF00}));
}

// The first showing is cancelled, so the background stays 0x808080 in the pattern and in pixel
// (0,0). The second sets 0x204060 in the pattern, the window, the bitmap and the built-in entry
// named BackGround.
TEST_F(Options, ChangeBackGroundRedrawsTheChartAndCancelChangesNothing) {
  TMDIChild* child = NewChart(6, 6);
  ASSERT_NE(child, nullptr);
  ColorUi.Colors = {std::nullopt, 0x204060};
  Glintweave->ChangeBackGround1->trigger();
  EXPECT_EQ(child->Pattern->BackGround(), 0x808080u);
  EXPECT_EQ(child->Bitmap.Pixel(0, 0), 0x808080u);
  Glintweave->ChangeBackGround1->trigger();
  EXPECT_EQ(child->Pattern->BackGround(), 0x204060u);
  EXPECT_EQ(child->BackGroundColor, 0x204060u);
  EXPECT_EQ(child->Bitmap.Pixel(0, 0), 0x204060u);
  bool entry = false;
  // Each matching entry overwrites the flag, so the last entry named BackGround decides.
  for (const TColorEntry& e : child->Pattern->BuiltInColors())
    if (e.NameText() == QLatin1String("BackGround")) entry = e.Color == 0x204060u;
  EXPECT_TRUE(entry);
}

// The outline pixels along the top edge of the highlight, in the colour given.
int OutlinePixels(TMDIChild* child, TColor colour, int* edgeLength) {
  // The highlight rectangle and the grabbed view share coordinates; only the top row from left to
  // right is checked, and the alpha byte is masked off on both sides.
  const QRect r = child->Tools.HighlightArea();
  const QImage shot = child->View()->grab().toImage();
  *edgeLength = r.width();
  int n = 0;
  for (int x = r.left(); x <= r.right(); ++x)
    if ((shot.pixel(x, r.top()) & 0xFFFFFFu) == (ToQColor(colour).rgb() & 0xFFFFFFu)) ++n;
  return n;
}

// A cyan highlight is set through the dialog so the outline pixels can be told apart from the
// chart; bead 27 sits in row 3, column 3 of the 8-wide chart.
TEST_F(Options, SolidAndDotSetTheChartsStyleAndADottedOutlineLooksDotted) {
  TMDIChild* child = NewChart(8, 8, BPsquare);
  ASSERT_NE(child, nullptr);
  ColorUi.Colors = {0x00FFFF};
  Glintweave->HighlightColor1->trigger();
  const QPoint centre((child->Pattern->Bead(27).Left + child->Pattern->Bead(27).Right) / 2,
                      (child->Pattern->Bead(27).Top + child->Pattern->Bead(27).Bottom) / 2);
  // Both activateWindow and WindowActive are set before the hover, and the assertion below
  // confirms that a highlight area exists before the styles are compared.
  child->activateWindow();
  child->WindowActive = true;
  QTest::mouseMove(child->View(), centre);
  Settle();
  ASSERT_FALSE(child->Tools.HighlightArea().isEmpty());

  struct TCase {
    QAction* Item;
    int Style;
  };
  // Dot, Solid, then Dot again checks that each item switches the style both ways: Dot gives style
  // 2 and Solid gives 0.
  for (const TCase& c : {TCase{Glintweave->Dot1, 2}, TCase{Glintweave->Solid1, 0}, TCase{Glintweave->Dot1, 2}}) {
    c.Item->trigger();
    EXPECT_EQ(child->HighlightStyle, c.Style);
    EXPECT_TRUE(c.Item->isChecked());
    int edge = 0;
    const int lit = OutlinePixels(child, 0x00FFFF, &edge);
    // Too short an edge would make the ratio checks meaningless.
    ASSERT_GT(edge, 6);
    if (c.Style == 0) {
      EXPECT_EQ(lit, edge);
    } else {
      // Dots with gaps between them: some lit, fewer than two in three.
      EXPECT_GT(lit, edge / 5);
      // With an edge of 20 pixels, more than 4 and fewer than 14 lit pixels pass.
      EXPECT_LT(lit * 3, edge * 2);
    }
  }
}

}  // namespace
