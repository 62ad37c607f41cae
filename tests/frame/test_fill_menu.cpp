// The fill mode dialog, shown by a click on the "Fill" label, driven through
// its real buttons.
#include "frame/GuiTest.h"

#include "frame/FillMenuForm.h"

#include <QAction>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Fixture helpers that open the fill dialog through its label and press its controls as a user
// would.
class FillMenuDialog : public GuiTest {
protected:
  // Clicks the "Fill" label; body runs once the dialog is up.
  void ClickFill(std::function<void()> body) {
    // The body is handed over before the click because the click does not come back until the
    // dialog it opens has closed, so code placed after it could never reach the open dialog.
    WhenModal(std::move(body));
    QTest::mouseClick(Glintweave->FillLbl, Qt::LeftButton);
    // Lets events queued while the dialog closed be handled before the caller checks the frame.
    Settle();
  }
  // Presses near the top-left corner rather than the centre: a radio button only counts clicks on
  // its indicator and label, and the centre of a wide one can fall beyond both.
  static void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, 8)); }
  // Maps fill modes 0, 1 and 2 to their menu items; any other value falls through to
  // ReplaceColor1.
  static QAction* ModeItem(int mode) {
    return mode == 0 ? Glintweave->Floodeverything1
                     : mode == 1 ? Glintweave->FillOnlyBasebeads1 : Glintweave->ReplaceColor1;
  }
};

TEST_F(FillMenuDialog, LayoutCaptionsAndStartingState) {
  EXPECT_EQ(FillMenu->windowTitle(), QStringLiteral("Fill Menu"));
  EXPECT_EQ(FillMenu->size(), QSize(280, 166));
  EXPECT_EQ(FillMenu->RadioGroup1->geometry(), QRect(10, 10, 250, 81));
  EXPECT_TRUE(FillMenu->RadioGroup1->title().isEmpty());
  struct TCase {
    QWidget* Widget;
    const char* Name;
    QString Caption;
    QPoint At;
    int Width, Height;
  };
  // Width -1 marks the radio buttons, whose width the loop leaves unchecked; only the three push
  // buttons have a fixed width of 76.
  const TCase cases[] = {
      {FillMenu->FloodAll, "FloodAll", QStringLiteral("Flood Fill Everything"), {20, 20}, -1, 17},
      {FillMenu->FloodNonPainted, "FloodNonPainted", QStringLiteral("Fill Only base beads"), {20, 42}, -1, 17},
      {FillMenu->ReplaceRBtn, "ReplaceRBtn", QStringLiteral("Replace Currently Selected Paint Color"), {20, 64}, -1, 17},
      {FillMenu->OkBtn, "OkBtn", QStringLiteral("Ok"), {10, 101}, 76, 25},
      {FillMenu->ApplyBtn, "ApplyBtn", QStringLiteral("Apply"), {96, 101}, 76, 25},
      {FillMenu->CancelBtn, "CancelBtn", QStringLiteral("Cancel"), {182, 101}, 76, 25},
  };
  for (const TCase& c : cases) {
    // Finding each member by its object name proves that the names given to the widgets match the
    // fields.
    EXPECT_EQ(FillMenu->findChild<QWidget*>(QString::fromLatin1(c.Name)), c.Widget) << c.Name;
    EXPECT_EQ(static_cast<QAbstractButton*>(c.Widget)->text(), c.Caption) << c.Name;
    EXPECT_EQ(c.Widget->pos(), c.At) << c.Name;
    if (c.Width > 0) EXPECT_EQ(c.Widget->width(), c.Width) << c.Name;
    EXPECT_EQ(c.Widget->height(), c.Height) << c.Name;
  }
  // Before any showing, Apply is off, mode 1 is checked and no showing has been cancelled.
  EXPECT_FALSE(FillMenu->ApplyBtn->isEnabled());
  EXPECT_TRUE(FillMenu->FloodNonPainted->isChecked());
  EXPECT_FALSE(FillMenu->Cancelled);
}

TEST_F(FillMenuDialog, EachModeIsPresetWithApplyOffAndOkAtOnceKeepsItAndSelectsTheFillTool) {
  NewChart(5, 5);  // the fill tool is only selected with a chart open
  for (int mode : {0, 1, 2}) {
    // The menu item sets FillMode, which the dialog then shows checked when it opens.
    ModeItem(mode)->trigger();
    ASSERT_EQ(Glintweave->FillMode, mode);
    Glintweave->SelectSpeedBtn(16);
    bool preset = false, applyOff = false;
    ClickFill([&] {
      // CheckedMode numbers the radio buttons as FillMode numbers the modes, so a preset dialog
      // gives back the mode that was set.
      preset = FillMenu->CheckedMode() == mode;
      applyOff = !FillMenu->ApplyBtn->isEnabled();
      // OK with nothing changed leaves no unapplied choice, so no message is expected.
      Click(FillMenu->OkBtn);
    });
    EXPECT_TRUE(preset) << mode;
    EXPECT_TRUE(applyOff) << mode;
    EXPECT_EQ(Glintweave->FillMode, mode);
    EXPECT_TRUE(ModeItem(mode)->isChecked());
    EXPECT_EQ(Glintweave->ToolCode, 1);
    EXPECT_TRUE(Ui.Messages.empty());
  }
}

TEST_F(FillMenuDialog, TheConnectedAreaModeShowsNoneCheckedAndOkWithoutAChoiceKeepsIt) {
  NewChart(5, 5);
  Glintweave->FillOnlyBasebeads1->trigger();
  // With the dialog's last showing at mode 1, the -1 below shows that it takes its checked button
  // from FillMode each time rather than keeping its own.
  ClickFill([&] { Click(FillMenu->OkBtn); });  // the dialog last showed mode 1
  // The connected-area item is found by name; it has no radio button, so mode 3 leaves all three
  // unchecked.
  Glintweave->findChild<QAction*>(QStringLiteral("FillConnected1"))->trigger();
  ASSERT_EQ(Glintweave->FillMode, 3);
  int shown = 0;
  bool exclusive = false;
  ClickFill([&] {
    shown = FillMenu->CheckedMode();
    // The three modes can still be chosen, one at a time.
    Click(FillMenu->ReplaceRBtn);
    Click(FillMenu->FloodAll);
    exclusive = FillMenu->FloodAll->isChecked() && !FillMenu->ReplaceRBtn->isChecked();
    Click(FillMenu->CancelBtn);
  });
  EXPECT_EQ(shown, -1);
  EXPECT_TRUE(exclusive);
  // Cancel throws away the clicks above, so mode 3 stands.
  EXPECT_EQ(Glintweave->FillMode, 3);
  // OK with no button checked applies nothing and keeps mode 3 and its menu check.
  ClickFill([&] { Click(FillMenu->OkBtn); });
  EXPECT_EQ(Glintweave->FillMode, 3);
  EXPECT_TRUE(Glintweave->findChild<QAction*>(QStringLiteral("FillConnected1"))->isChecked());
}

TEST_F(FillMenuDialog, EveryWayOfLeaving) {
  struct TCase {
    const char* Name;
    // Member pointer to the radio button clicked in the case, applied below with ->*.
    QRadioButton* TFillMenu::*Choice;
    std::function<void()> Leave;
    // Set only for cases that leave by OK without Apply, where a Yes/No/Cancel message is raised,
    // and queued as its answer; for "ok, no" with ReplaceRBtn chosen, No leaves mode 1 and marks
    // the showing cancelled.
    std::optional<TAnswer> Answer;
    int Mode;  // from mode 1
    bool Cancelled;
  };
  const TCase cases[] = {
      {"cancel button", &TFillMenu::FloodAll, [] { Click(FillMenu->CancelBtn); }, {}, 1, true},
      {"escape", &TFillMenu::FloodAll, [] { QTest::keyClick(FillMenu, Qt::Key_Escape); }, {}, 1, true},
      {"close box", &TFillMenu::ReplaceRBtn, [] { FillMenu->close(); }, {}, 1, true},
      {"apply then ok", &TFillMenu::FloodAll,
       [] { Click(FillMenu->ApplyBtn); Click(FillMenu->OkBtn); }, {}, 0, false},
      {"ok, yes", &TFillMenu::ReplaceRBtn, [] { Click(FillMenu->OkBtn); }, TAnswer::Yes, 2, false},
      {"ok, no", &TFillMenu::ReplaceRBtn, [] { Click(FillMenu->OkBtn); }, TAnswer::No, 1, true},
      {"ok, cancel", &TFillMenu::FloodAll, [] { Click(FillMenu->OkBtn); }, TAnswer::Cancel, 0, false},
  };
  for (const TCase& c : cases) {
    // Each case starts again from mode 1, and Ui.Clear drops the previous case's messages and
    // answers.
    Glintweave->FillOnlyBasebeads1->trigger();
    Ui.Clear();
    if (c.Answer) Ui.Answers = {*c.Answer};
    bool applyOn = false;
    ClickFill([&] {
      Click(FillMenu->*c.Choice);
      // Every case picks a mode other than the preset 1, so Apply must be on before leaving.
      applyOn = FillMenu->ApplyBtn->isEnabled();
      c.Leave();
    });
    EXPECT_TRUE(applyOn) << c.Name;
    EXPECT_FALSE(FillMenu->isVisible()) << c.Name;
    EXPECT_EQ(Glintweave->FillMode, c.Mode) << c.Name;
    EXPECT_TRUE(ModeItem(c.Mode)->isChecked()) << c.Name;
    EXPECT_EQ(FillMenu->Cancelled, c.Cancelled) << c.Name;
    if (c.Answer) {
      ASSERT_EQ(Ui.Messages.size(), 1u) << c.Name;
      EXPECT_EQ(Ui.Messages[0].Text,
                QStringLiteral("You Have not applied your changes.  Do you want to before you Exit?"));
      EXPECT_EQ(Ui.Messages[0].Caption, QStringLiteral("Message Box"));
      EXPECT_EQ(Ui.Messages[0].Buttons, TButtons::YesNoCancel);
    } else {
      EXPECT_TRUE(Ui.Messages.empty()) << c.Name;
    }
  }
}

TEST_F(FillMenuDialog, CancelledDescribesOnlyTheShowingThatEndedLast) {
  ClickFill([] { Click(FillMenu->CancelBtn); });
  ASSERT_TRUE(FillMenu->Cancelled);
  // The next showing is left with OK at once: no longer a cancelled one,
  // and the kept mode is checked again.
  bool kept = false;
  ClickFill([&] {
    kept = FillMenu->FloodNonPainted->isChecked();
    Click(FillMenu->ReplaceRBtn);
    // Apply takes mode 2 first, so the OK that follows raises no message.
    Click(FillMenu->ApplyBtn);
    Click(FillMenu->OkBtn);
  });
  EXPECT_TRUE(kept);
  EXPECT_FALSE(FillMenu->Cancelled);
  EXPECT_EQ(Glintweave->FillMode, 2);
}

}  // namespace
