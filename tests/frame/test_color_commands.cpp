// The frame's colour commands: paint and fill colour from the chooser, the
// palette editor beside the frame, and the editor's "Use in Chart".
#include "frame/GuiTest.h"

#include "palette/ColorBox.h"
#include "palette/PaletteWidgets.h"
#include "palette/Pallet.h"

#include <QAction>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

namespace {

class ColorCommands : public GuiTest {
protected:
  // Presses the left button three pixels in from the widget's top-left corner, not at its centre.
  static void Click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(3, 3)); }
  // Looks up an editor widget by object name inside PalletChange; Qt's findChild gives nullptr
  // when no child has that name, so a misspelt name fails at the click.
  static QWidget* Ed(const char* name) { return PalletChange->findChild<QWidget*>(QString::fromLatin1(name)); }
  static QAction* EdItem(const char* name) { return PalletChange->findChild<QAction*>(QString::fromLatin1(name)); }
  // Reads the colour a swatch label carries in its "SwatchColor" property; an unset property
  // converts to 0.
  static TColor Swatch(QLabel* swatch) { return swatch->property("SwatchColor").toUInt(); }
};

// Pairs a trace label with a way of running one colour command, so a single loop can drive all of
// them.
struct TCommand {
  const char* Name;
  std::function<void()> Run;
};

// Six entry points: three menu actions, clicks on the frame's two swatches, and the editor's Use
// in Chart.
std::vector<TCommand> Commands() {
  return {
      {"Change Paint Color", [] { Glintweave->ChangePaintPallete1->trigger(); }},
      {"Change Fill Color", [] { Glintweave->ChangeFillPalette1->trigger(); }},
      {"paint swatch", [] { QTest::mouseClick(Glintweave->PaintColor, Qt::LeftButton); }},
      {"fill swatch", [] { QTest::mouseClick(Glintweave->FillColor, Qt::LeftButton); }},
      {"Modify Palette", [] { Glintweave->ChangePalette1->trigger(); }},
      {"Use in Chart", [] { PalletChange->UseInChart1->trigger(); }},
  };
}

TEST_F(ColorCommands, EveryCommandNeedsAChart) {
  EXPECT_EQ(Glintweave->ChangePaintPallete1->text(), QStringLiteral("Change Paint Color"));
  EXPECT_EQ(Glintweave->ChangeFillPalette1->text(), QStringLiteral("Change Fill Color"));
  EXPECT_EQ(Glintweave->ChangePalette1->text(), QStringLiteral("Modify Palette"));
  for (const TCommand& c : Commands()) {
    SCOPED_TRACE(c.Name);
    // Cleared on each pass, so the texts checked are only those this command produced.
    Ui.Clear();
    c.Run();
    Settle();
    EXPECT_EQ(Ui.Texts(), QStringList{QString::fromLatin1(ChartRequiredText)});
    // With no chart, neither the chooser nor the palette editor may come up.
    EXPECT_FALSE(ColorSelect->isVisible());
    EXPECT_FALSE(PalletChange->isVisible());
  }
}

// Paint picks which side a case checks: the chart's PaintIndex, the current paint colour and the
// paint swatch when true, the fill ones when false.
struct TChoice {
  const char* Name;
  bool Paint;
  std::function<void()> Run;
};

TEST_F(ColorCommands, ChooserSetsTheChartsIndexTheColourAndTheSwatch) {
  const TChoice choices[] = {
      {"menu paint", true, [] { Glintweave->ChangePaintPallete1->trigger(); }},
      {"swatch paint", true, [] { QTest::mouseClick(Glintweave->PaintColor, Qt::LeftButton); }},
      {"menu fill", false, [] { Glintweave->ChangeFillPalette1->trigger(); }},
      {"swatch fill", false, [] { QTest::mouseClick(Glintweave->FillColor, Qt::LeftButton); }},
  };
  TMDIChild* child = NewChart(4, 4);
  const TColorList& list = child->ColorList();
  for (const TChoice& c : choices) {
    SCOPED_TRACE(c.Name);
    const std::int32_t before = c.Paint ? child->PaintIndex : child->FillIndex;
    const TColor current = c.Paint ? Glintweave->CurrentPaintColor : Glintweave->CurrentFillColor;
    bool given = false;
    WhenModal([&] {
      // Computed while the chooser is modal: it must have been handed the chart's own shared list,
      // the chart's index and the frame's current colour, not copies of them.
      given = ColorSelect->ColorList == child->Pattern->SharedColorList() &&
              ColorSelect->SavedIndex == before && ColorSelect->SavedColor == current;
      // Slot DbImage3 is palette position 2, as the checks below expect, since slots count from 1.
      QTest::mouseClick(ColorSelect->findChild<QWidget*>(QStringLiteral("DbImage3")), Qt::LeftButton);
      ColorSelect->Done1->trigger();
    });
    c.Run();
    Settle();
    EXPECT_TRUE(given);
    EXPECT_EQ(c.Paint ? child->PaintIndex : child->FillIndex, 2);
    const TColor chosen = list[2].ComponentColor();
    EXPECT_EQ(c.Paint ? Glintweave->CurrentPaintColor : Glintweave->CurrentFillColor, chosen);
    EXPECT_EQ(Swatch(c.Paint ? Glintweave->PaintColor : Glintweave->FillColor), chosen);
    // Put back, so the next case sees a change.
    (c.Paint ? child->PaintIndex : child->FillIndex) = 7;
    // Reactivating the chart brings the frame's colours back in line with index 7, which the
    // Cancel check below relies on.
    child->FormActivate();
  }
  // Cancel keeps what was there.
  WhenModal([] {
    // A slot is clicked before Cancel, so the check shows that Cancel throws the click away.
    QTest::mouseClick(ColorSelect->findChild<QWidget*>(QStringLiteral("DbImage1")), Qt::LeftButton);
    ColorSelect->Cancel1->trigger();
  });
  Glintweave->ChangePaintPallete1->trigger();
  EXPECT_EQ(child->PaintIndex, 7);
  EXPECT_EQ(Glintweave->CurrentPaintColor, list[7].ComponentColor());
}

TEST_F(ColorCommands, AnIndexOutsideThePaletteIsNeverUsed) {
  TMDIChild* child = NewChart(4, 4);
  // The chooser hands back a position that is gone: its palette shrank meanwhile.
  WhenModal([child] {
    // Shrinking the list under the open chooser leaves its chosen position possibly past the end;
    // the index the chart keeps must land in 0..2 and the colour must be that entry's.
    child->ColorList().resize(3);
    ColorSelect->Done1->trigger();
  });
  Glintweave->ChangePaintPallete1->trigger();
  Settle();
  EXPECT_GE(child->PaintIndex, 0);
  EXPECT_LT(child->PaintIndex, 3);
  EXPECT_EQ(Glintweave->CurrentPaintColor, child->ColorList()[std::size_t(child->PaintIndex)].ComponentColor());
}

TEST_F(ColorCommands, ModifyPaletteShowsTheEditorBesideTheFrame) {
  TMDIChild* child = NewChart(5, 5);
  // The editor opens modeless and works on the chart's own list: WorkList and GivenList are the
  // same shared pointer.
  Glintweave->ChangePalette1->trigger();
  Settle();
  EXPECT_TRUE(PalletChange->isVisible());
  EXPECT_FALSE(PalletChange->isModal());
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(PalletChange->WorkList, child->Pattern->SharedColorList());
  EXPECT_EQ(PalletChange->GivenList, child->Pattern->SharedColorList());
  // The frame goes on working meanwhile.
  Glintweave->SelectSpeedBtn(0);
  EXPECT_EQ(Glintweave->ToolCode, 0);
}

struct TActivation {
  const char* Name;
  bool EditPalette;  // Replace the fill colour's entry in the editor
};

TEST_F(ColorCommands, BackInTheFrameTheColoursFollowAnEditedPalette) {
  const TActivation cases[] = {{"palette edited", true}, {"nothing edited", false}};
  for (const TActivation& c : cases) {
    SCOPED_TRACE(c.Name);
    TMDIChild* child = NewChart(5, 5);
    child->Modified = false;
    Glintweave->ChangePalette1->trigger();
    Settle();
    // A paint colour picked up with the eyedropper, not from the palette.
    Glintweave->CurrentPaintColor = 0x010203;
    if (c.EditPalette) {
      // The fill colour's entry (position 5, slot 6) takes the mixer's colour.
      PalletChange->PickColor(MakeColor(11, 22, 33));
      Click(Ed("DbImage6"));
      Click(Ed("ReplaceBtn"));
    }
    // Activating the editor and then the frame is what makes the frame pick up the palette again.
    QApplication::setActiveWindow(PalletChange);
    Settle();
    QApplication::setActiveWindow(Glintweave);
    Settle();
    ASSERT_TRUE(Glintweave->isActiveWindow());
    // Only a real edit marks the chart modified; with nothing edited the fill entry stays
    // (0,128,0) and the eyedropper colour survives.
    EXPECT_EQ(child->Modified, c.EditPalette);
    const TColor fill = c.EditPalette ? MakeColor(11, 22, 33) : MakeColor(0, 128, 0);
    EXPECT_EQ(child->ColorList()[5].ComponentColor(), fill);
    EXPECT_EQ(Glintweave->CurrentFillColor, fill);
    EXPECT_EQ(Swatch(Glintweave->FillColor), fill);
    EXPECT_EQ(Glintweave->CurrentPaintColor, c.EditPalette ? child->ColorList()[7].ComponentColor() : 0x010203u);
    child->close();
    Settle();
  }
}

TEST_F(ColorCommands, TheEditorKeepsAClosedChartsPalette) {
  TMDIChild* child = NewChart(5, 5);
  Glintweave->ChangePalette1->trigger();
  Settle();
  // A weak pointer watches the list without keeping it alive, so expired() shows whether anything
  // else still owns it.
  const std::weak_ptr<TColorList> watched = child->Pattern->SharedColorList();
  child->Modified = false;
  child->close();
  Settle();
  ASSERT_EQ(Glintweave->MDIChildCount(), 0);
  ASSERT_FALSE(watched.expired());  // the editor still holds it
  // Page, edit, add and save on it.
  PalletChange->PickColor(MakeColor(1, 2, 3));
  Click(Ed("AddBtn"));
  // Ten slots plus the added one; the editor's page moves on, so FirstShown is 1 until FirstBtn
  // pages back.
  EXPECT_EQ(PalletChange->WorkList->size(), 11u);
  EXPECT_EQ(PalletChange->FirstShown, 1);
  Click(Ed("FirstBtn"));
  Click(Ed("DbImage2"));
  Click(Ed("ReplaceBtn"));
  EXPECT_EQ((*PalletChange->WorkList)[1].ComponentColor(), MakeColor(1, 2, 3));
  const QString name = Path(QStringLiteral("kept.PAL"));
  // Queued as the answer the save dialog will return, so Save1 writes here without asking.
  Ui.SaveFiles.push_back(name);
  EdItem("Save1")->trigger();
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // 8 + 11 * 28 = 316 bytes: eight bytes plus 28 for each of the eleven entries.
  EXPECT_EQ(f.size(), 8 + 11 * 28);
  EXPECT_TRUE(Ui.Messages.empty());
}

TEST_F(ColorCommands, UseInChartCopiesTheWorkingListIntoTheActiveChart) {
  TMDIChild* child = NewChart(5, 5);
  child->Modified = false;
  const auto chartList = child->Pattern->SharedColorList();
  // The editor works on its own ten slots, one of them coloured.
  PalletChange->ShowModeless();
  Settle();
  PalletChange->PickColor(MakeColor(50, 60, 70));
  Click(Ed("AddBtn"));
  ASSERT_NE(PalletChange->WorkList, chartList);
  PalletChange->UseInChart1->trigger();
  Settle();
  EXPECT_TRUE(Ui.Messages.empty());
  // The chart keeps its list object; Use in Chart overwrites that list's entries instead of
  // swapping pointers.
  EXPECT_EQ(child->Pattern->SharedColorList(), chartList);  // the same list, new entries
  ASSERT_EQ(chartList->size(), 10u);
  EXPECT_EQ((*chartList)[0].ComponentColor(), MakeColor(50, 60, 70));
  EXPECT_EQ((*chartList)[1].HasColor, 0);
  EXPECT_TRUE(child->Modified);
  // Later edits in the editor stay the editor's.
  Click(Ed("AddBtn"));
  EXPECT_EQ(chartList->size(), 10u);
  EXPECT_EQ((*chartList)[1].HasColor, 0);
}

TEST_F(ColorCommands, AChartsPaletteSurvivesSaveAndOpen) {
  TMDIChild* child = NewChart(4, 3);
  Glintweave->ChangePalette1->trigger();
  Settle();
  PalletChange->PickColor(MakeColor(7, 8, 9));
  Click(Ed("AddBtn"));  // appended as "Color11"
  const QString name = Path(QStringLiteral("kept.bfp"));
  ASSERT_TRUE(Glintweave->SaveUnder(child, name));
  const TColorList saved = child->ColorList();
  // Set before CreateMDIChild so that it opens the saved file named here rather than a new chart.
  Glintweave->CreateMode = 2;
  Glintweave->PendingFileName = name;
  TMDIChild* opened = Glintweave->CreateMDIChild(name);
  ASSERT_NE(opened, nullptr);
  ASSERT_EQ(opened->ColorList().size(), saved.size());
  EXPECT_EQ(opened->ColorList().back().NameText(), QStringLiteral("Color11"));
  EXPECT_EQ(opened->ColorList().back().ComponentColor(), MakeColor(7, 8, 9));
  // The reopened chart gets a list object of its own, not the one held by the saved chart.
  EXPECT_NE(opened->Pattern->SharedColorList(), child->Pattern->SharedColorList());
}

}  // namespace
