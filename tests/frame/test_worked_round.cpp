// File > New's "Worked in the round" and Pattern > Worked in the Round, on
// the real windows, found by their object names.
#include "frame/GuiTest.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class WorkedRoundCommands : public GuiTest {
protected:
  // Fills in File > New for an 8 by 6 peyote chart and accepts it; the clicks are handed to
  // WhenModal before FileNewItem is triggered, so they act on the dialog that the trigger brings
  // up.
  void NewPeyote(bool round) {
    WhenModal([=] {
      auto* box = PatternSize_f->findChild<QCheckBox*>(QStringLiteral("WorkedInRound"));
      ASSERT_NE(box, nullptr);
      PatternSize_f->WidthEdit->setText(QStringLiteral("8"));
      PatternSize_f->HeightEdit->setText(QStringLiteral("6"));
      QTest::mouseClick(PatternSize_f->PeyoteRBtn, Qt::LeftButton, {}, QPoint(8, 10));
      // A click toggles the box, so it is clicked only when its state differs from the one wanted.
      if (round != box->isChecked()) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, 10));
      if (PatternSize_f->ApplyBtn->isEnabled()) QTest::mouseClick(PatternSize_f->ApplyBtn, Qt::LeftButton);
      QTest::mouseClick(PatternSize_f->OkBtn, Qt::LeftButton);
    });
    Glintweave->FileNewItem->trigger();
    Settle();
  }
  // Looked up by object name on each call, so it yields null if no action has that name; the tests
  // assert against that first.
  QAction* Item() const { return Glintweave->findChild<QAction*>(QStringLiteral("WorkedInRound1")); }
};

TEST_F(WorkedRoundCommands, NewDialogMakesATubeAndTheMenuShowsIt) {
  NewPeyote(true);
  ASSERT_EQ(Glintweave->MDIChildCount(), 1);
  TMDIChild* child = Glintweave->MDIChildren(0);
  EXPECT_EQ(child->Pattern->Worked(), EWorked::Round);
  ASSERT_NE(Item(), nullptr);
  EXPECT_TRUE(Item()->isCheckable());
  EXPECT_TRUE(Item()->isChecked());
  EXPECT_FALSE(child->Modified);
}

TEST_F(WorkedRoundCommands, MenuItemSwitchesTheOpenChartAndMarksItChanged) {
  NewPeyote(false);
  ASSERT_EQ(Glintweave->MDIChildCount(), 1);
  TMDIChild* child = Glintweave->MDIChildren(0);
  EXPECT_EQ(child->Pattern->Worked(), EWorked::Flat);
  ASSERT_NE(Item(), nullptr);
  EXPECT_FALSE(Item()->isChecked());
  Item()->trigger();
  Settle();
  EXPECT_EQ(child->Pattern->Worked(), EWorked::Round);
  EXPECT_TRUE(Item()->isChecked());
  EXPECT_TRUE(child->Modified);
  // A second trigger toggles the chart back, so the item switches both ways.
  Item()->trigger();
  Settle();
  EXPECT_EQ(child->Pattern->Worked(), EWorked::Flat);
}

TEST_F(WorkedRoundCommands, MenuItemWithoutAChartStaysUnchecked) {
  ASSERT_NE(Item(), nullptr);
  // Emptied first, so a message found afterwards can only come from this trigger with no chart
  // open.
  Ui.Messages.clear();
  Item()->trigger();
  Settle();
  EXPECT_FALSE(Item()->isChecked());
  EXPECT_FALSE(Ui.Messages.empty());
}

}  // namespace
