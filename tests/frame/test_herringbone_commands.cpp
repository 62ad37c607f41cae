// Herringbone where the user meets it: File > New's "Herringbone", Pattern >
// Style's, the twisted tube's item and Import Picture's choice, on the real
// windows found by their names.
#include "frame/GuiTest.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Item finds a frame action by object name and gives null when there is none.
class HerringboneCommands : public GuiTest {
protected:
  static QAction* Item(const char* name) { return Glintweave->findChild<QAction*>(QString::fromLatin1(name)); }
};

TEST_F(HerringboneCommands, NewRoundsAnOddWidthUpToWholePairs) {
  // A typed odd width of 7 is raised to 8, the next whole pair; 6 is already whole pairs and
  // stays.
  for (const auto& [typed, made] : {std::pair{"7", 8}, {"6", 6}}) {
    Ui.Clear();
    // typed is copied into w because a structured binding cannot be captured by name before C++20.
    WhenModal([&, w = typed] {
      auto* herringbone = PatternSize_f->findChild<QRadioButton*>(QStringLiteral("HerringboneRBtn"));
      ASSERT_NE(herringbone, nullptr);
      EXPECT_EQ(herringbone->parentWidget(), PatternSize_f->RadioGroup1);
      // The Herringbone button must lie wholly inside its group box, not spill out of it.
      EXPECT_TRUE(PatternSize_f->RadioGroup1->rect().contains(herringbone->geometry()));
      PatternSize_f->WidthEdit->setText(QString::fromLatin1(w));
      PatternSize_f->HeightEdit->setText(QStringLiteral("4"));
      QTest::mouseClick(herringbone, Qt::LeftButton, {}, QPoint(8, 10));
      // Apply then OK, so the chosen settings are taken before the dialog closes.
      QTest::mouseClick(PatternSize_f->ApplyBtn, Qt::LeftButton);
      QTest::mouseClick(PatternSize_f->OkBtn, Qt::LeftButton);
    });
    Glintweave->FileNewItem->trigger();
    Settle();
    // The chart just made is the last window in the list.
    TMDIChild* child = Glintweave->MDIChildren(Glintweave->MDIChildCount() - 1);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->Pattern->BeadPattern(), BPherringbone);
    EXPECT_EQ(child->Pattern->BeadPatternWidth(), made) << typed;
    EXPECT_TRUE(Item("Herringbone1")->isChecked());
    // The message always names 8 beads, so it is expected only in the case that was rounded up.
    const bool said = Ui.Texts().contains(QStringLiteral(
        "Herringbone is worked in pairs of columns: the chart is 8 beads wide."));
    EXPECT_EQ(said, made == 8) << typed;
  }
}

TEST_F(HerringboneCommands, StyleToHerringboneAddsABaseColumnToAnOddChartAndSaysSo) {
  TMDIChild* child = NewChart(5, 3, BPsquare);
  ASSERT_NE(child, nullptr);
  // Each of the 15 beads gets its own colour, 0x040506 times its index plus one, so every moved
  // bead can be traced.
  for (int i = 0; i < 15; ++i)
    child->Pattern->PaintBeadAt(child->PictureCanvas(), nullptr, i, BeadPainted, TColor(0x040506 * (i + 1)), true);
  Item("Herringbone1")->trigger();
  Settle();
  EXPECT_EQ(child->Pattern->BeadPattern(), BPherringbone);
  ASSERT_EQ(child->Pattern->BeadPatternWidth(), 6);
  // After the base column is added, each row is 6 beads long: row 1, column 0 sits at index 6 and
  // must hold 0x040506 times 6, and index 5 of each row is the new base bead.
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 5; ++c)
      EXPECT_EQ(child->Pattern->Beads()[std::size_t(r * 6 + c)].Color, TColor(0x040506 * (r * 5 + c + 1)));
    EXPECT_EQ(child->Pattern->Beads()[std::size_t(r * 6 + 5)].State, BeadBase);
  }
  // The drawn bitmap is resized with the chart.
  EXPECT_EQ(QSize(child->Bitmap.Width(), child->Bitmap.Height()), child->Pattern->PictureSize());
  EXPECT_TRUE(Ui.Texts().join(QLatin1Char('\n')).contains(QStringLiteral("6 beads wide")))
      << Ui.Texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(HerringboneCommands, TheTwistedTubeIsAChoiceOfHerringboneAlone) {
  TMDIChild* peyote = NewChart(6, 4, BPpeyote);
  ASSERT_NE(peyote, nullptr);
  QAction* twisted = Item("TwistedTube1");
  ASSERT_NE(twisted, nullptr);
  // With only a peyote chart open, the twisted tube cannot be chosen.
  EXPECT_FALSE(twisted->isEnabled());
  TMDIChild* child = NewChart(6, 4, BPherringbone);
  ASSERT_NE(child, nullptr);
  // Lets the frame update its menu items for the newly active herringbone chart.
  Settle();
  EXPECT_TRUE(twisted->isEnabled());
  EXPECT_FALSE(twisted->isChecked());
  twisted->trigger();
  Settle();
  EXPECT_EQ(child->Pattern->Worked(), EWorked::Twisted);
  EXPECT_TRUE(child->Pattern->Geometry().Twisted());
  // The twist counts as round working, so Worked in Round is checked with it.
  EXPECT_TRUE(Item("WorkedInRound1")->isChecked());
  // Unchecked, the tube stays round without the twist.
  twisted->trigger();
  Settle();
  EXPECT_EQ(child->Pattern->Worked(), EWorked::Round);
  // Worked flat, there is no tube to twist.
  Item("WorkedInRound1")->trigger();
  Settle();
  // Turning round working off gives a flat chart and clears the twist's check.
  EXPECT_EQ(child->Pattern->Worked(), EWorked::Flat);
  EXPECT_FALSE(twisted->isChecked());
}

}  // namespace
