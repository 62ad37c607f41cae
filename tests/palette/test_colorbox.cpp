// The colour chooser: what it hands back, its pages, and the palette editor
// opened from it.
#include "palette/PaletteTest.h"

namespace {

// Fixture for the colour chooser, ColorSelect: Cs and CsItem look up its widgets and menu items by
// object name and fail the test when one is missing.
class ColorBox : public PaletteTest {
protected:
  static QWidget* Cs(const QString& name) { return In(ColorSelect, name); }
  static QAction* CsItem(const char* name) { return In<QAction>(ColorSelect, QString::fromLatin1(name)); }
  static void ClickCs(const QString& name) { Click(Cs(name)); }
  // Runs the chooser modally; body acts while it is up, then the chooser is left by item.
  static void RunChooser(std::function<void()> body, const char* leaveBy) {
    WhenModal([body, leaveBy] {
      body();
      // A null leaveBy, or a body that already closed the chooser, skips the trigger, so the
      // close-box case is not left a second time.
      if (leaveBy && ColorSelect->isVisible()) CsItem(leaveBy)->trigger();
    });
    ColorSelect->exec();
  }
  static TColor Filled(const char* name) {
    return FromQRgb(In<TPaletteImage>(ColorSelect, QString::fromLatin1(name))->Picture().pixel(0, 0));
  }
};

TEST_F(ColorBox, HasItsComponentsAndCaption) {
  EXPECT_EQ(ColorSelect->windowTitle(), QStringLiteral("ColorSelect"));
  EXPECT_TRUE(ColorSelect->isModal());
  // Looking up each component is the check itself, because In records a failure when the object
  // name is not found.
  for (int k = 1; k <= 10; ++k)
    for (const char* prefix : {"DbImage", "ColorName", "DbBevel"}) Cs(QString::fromLatin1(prefix) + QString::number(k));
  for (const char* n : {"ReturnClr", "CurrentClr", "InfoLbl"}) Cs(QString::fromLatin1(n));
  const std::pair<const char*, const char*> items[] = {
      {"Done1", "Done"}, {"Cancel1", "Cancel"}, {"ChangPalette1", "Modify Palette "}};
  for (const auto& [name, caption] : items) EXPECT_EQ(CsItem(name)->text(), QString::fromLatin1(caption));
  // With no list prepared, the chooser still counts ten entries.
  EXPECT_EQ(ColorSelect->EntryCount, 10);
}

// One scripted session: the clicks are slot numbers 1 to 10 on the first page, so slot k stands
// for list index k - 1.
struct TChoiceCase {
  const char* Name;
  std::vector<int> Clicks;  // slots clicked on the first page
  const char* LeaveBy;
  int Index;                // -1: the given position
};

// The list has 12 entries with index 1 as a placeholder. "Two picks" clicks slots 3 then 6 and
// expects index 5, so the last pick wins. Clicking slot 2 picks nothing. A placeholder clicked
// after slot 4 leaves index 3 in place.
TEST_F(ColorBox, HandsBackThePickOrWhatItWasGiven) {
  const TChoiceCase cases[] = {
      {"done at once", {}, "Done1", -1},
      {"pick then cancel", {3}, "Cancel1", -1},
      {"two picks", {3, 6}, "Done1", 5},
      {"placeholder cannot be picked", {2}, "Done1", -1},
      {"pick then placeholder", {4, 2}, "Done1", 3},
      {"close box acts as done", {8}, nullptr, 7},
  };
  for (const TChoiceCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto list = Colors(12, {1});
    const TColor given = 0x00ABCDEF & 0xFFFFFF;
    ColorSelect->PrepareChoice(list, given, 40);  // kept as given, even outside the list
    RunChooser([&] {
      for (int k : c.Clicks) ClickCs(QStringLiteral("DbImage%1").arg(k));
      // Closing without an item stands for the close box, and the expected index 7 (slot 8) shows
      // it keeps the pick like Done.
      if (!c.LeaveBy) ColorSelect->close();
      // The current-colour swatch keeps showing the given colour whatever is clicked.
      EXPECT_EQ(Filled("CurrentClr"), given);
    }, c.LeaveBy);
    EXPECT_FALSE(ColorSelect->isVisible());
    if (c.Index < 0) {
      EXPECT_EQ(ColorSelect->ReturnColor, given);
      EXPECT_EQ(ColorSelect->ReturnIndex, 40);
    } else {
      EXPECT_EQ(ColorSelect->ReturnColor, ColorOf(c.Index));
      EXPECT_EQ(ColorSelect->ReturnIndex, c.Index);
    }
  }
}

// With 45 entries, two Down10 clicks move FirstShown from 0 to 10 to 20, so the fourth name label
// shows index 20 + 4 - 1 = 23. Clicking that label picks it as a swatch click would.
TEST_F(ColorBox, PicksOnLaterPagesAndByName) {
  auto list = Colors(45);
  ColorSelect->PrepareChoice(list, 0, 0);
  RunChooser([&] {
    EXPECT_EQ(Info(ColorSelect), QStringLiteral("Viewing Colors 1 through 10 of 45"));
    EXPECT_EQ(PagingOn(ColorSelect), QStringLiteral("000111"));
    ClickCs(QStringLiteral("Down10Btn"));
    ClickCs(QStringLiteral("Down10Btn"));
    EXPECT_EQ(ColorSelect->FirstShown, 20);
    EXPECT_EQ(In<QLabel>(ColorSelect, QStringLiteral("ColorName4"))->text(), QStringLiteral("Name23"));
    ClickCs(QStringLiteral("ColorName4"));
    EXPECT_EQ(Filled("ReturnClr"), ColorOf(23));
  }, "Done1");
  EXPECT_EQ(ColorSelect->ReturnIndex, 23);
  EXPECT_EQ(ColorSelect->ReturnColor, ColorOf(23));
}

// Index 2 is a placeholder, so slot 3 is blank with the button face. Slot 7 lies past the four
// entries and shows the button face too.
TEST_F(ColorBox, PlaceholdersShowNoNameAndNoColour) {
  auto list = Colors(4, {2});
  ColorSelect->PrepareChoice(list, 0, 0);
  RunChooser([&] {
    EXPECT_EQ(In<QLabel>(ColorSelect, QStringLiteral("ColorName3"))->text(), QString());
    EXPECT_EQ(SwatchOf(ColorSelect, 3), ButtonFace());
    EXPECT_EQ(SwatchOf(ColorSelect, 2), ColorOf(1));
    EXPECT_EQ(SwatchOf(ColorSelect, 7), ButtonFace());
    EXPECT_EQ(Info(ColorSelect), QStringLiteral("Viewing Colors 1 through 4 of 4"));
  }, "Done1");
}

// The nested WhenModal answers the editor that Modify Palette opens. Two Adds on twelve coloured
// entries append, giving 14, and the chooser recounts once the editor returns.
TEST_F(ColorBox, ModifyPaletteOpensTheEditorModallyOnTheSameList) {
  auto list = Colors(12);
  ColorSelect->PrepareChoice(list, 0, 0);
  bool editorWasModal = false;
  RunChooser([&] {
    WhenModal([&] {
      editorWasModal = QApplication::activeModalWidget() == PalletChange;
      EXPECT_EQ(PalletChange->WorkList, list);
      Click(Ed(QStringLiteral("AddBtn")));
      Click(Ed(QStringLiteral("AddBtn")));
      EdItem("Done1")->trigger();
    });
    CsItem("ChangPalette1")->trigger();
    EXPECT_EQ(Info(ColorSelect), QStringLiteral("Viewing Colors 1 through 10 of 14"));
    EXPECT_EQ(ColorSelect->EntryCount, 14);
  }, "Done1");
  EXPECT_TRUE(editorWasModal);
  EXPECT_EQ(list->size(), 14u);
  EXPECT_FALSE(PalletChange->isModal());
}

// Here the editor is already shown modeless on another list, so the chooser stays the modal window
// and no message is raised.
TEST_F(ColorBox, ModifyPaletteWithTheEditorAlreadyOpenOnlyHandsItTheList) {
  auto chartList = Colors(5);
  OpenEditorOn(chartList);
  auto list = Colors(12);
  ColorSelect->PrepareChoice(list, 0, 0);
  RunChooser([&] {
    CsItem("ChangPalette1")->trigger();
    EXPECT_EQ(QApplication::activeModalWidget(), ColorSelect);
  }, "Done1");
  EXPECT_EQ(PalletChange->WorkList, list);
  EXPECT_TRUE(Ui.Messages.empty());
}

}  // namespace
