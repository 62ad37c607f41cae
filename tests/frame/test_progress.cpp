// The progress window as the model's progress sink.
#include "frame/GuiTest.h"

#include <QProgressBar>
#include <QPushButton>

namespace {

class Progress : public GuiTest {};

TEST_F(Progress, FormHasItsCaptionSizeAndBar) {
  EXPECT_EQ(ProgressDlg->windowTitle(), QStringLiteral("Progress"));
  EXPECT_EQ(ProgressDlg->size(), QSize(222, 41));
  EXPECT_EQ(ProgressDlg->ProgressBar1->geometry(), QRect(10, 10, 200, 22));
  EXPECT_EQ(ProgressDlg->ProgressBar1->minimum(), 0);
  EXPECT_EQ(ProgressDlg->ProgressBar1->maximum(), 100);
}

TEST_F(Progress, OnlyANewPercentageMovesTheBarAndLetsQueuedEventsRun) {
  ProgressDlg->StartPhase(QStringLiteral("Creating Beads."));
  Ui.Pending.clear();
  ProgressDlg->Progress(0);
  EXPECT_TRUE(Ui.Pending.empty());
  ProgressDlg->Progress(40);
  ProgressDlg->Progress(40);
  ProgressDlg->Progress(80);
  ASSERT_EQ(Ui.Pending.size(), 2u);
  EXPECT_EQ(Ui.Pending[0].ProgressValue, 40);
  EXPECT_EQ(Ui.Pending[1].ProgressValue, 80);
  for (const auto& p : Ui.Pending) EXPECT_FALSE(p.IncludeUserInput);
}

TEST_F(Progress, HundredFillsTheBarAndANewPhaseStartsFromZero) {
  ProgressDlg->Progress(100);
  EXPECT_EQ(ProgressDlg->ProgressBar1->value(), 100);
  ProgressDlg->StartPhase(QStringLiteral("Drawing Bitmap"));
  EXPECT_EQ(ProgressDlg->ProgressBar1->value(), 0);
  EXPECT_EQ(ProgressDlg->windowTitle(), QStringLiteral("Drawing Bitmap"));
  ProgressDlg->Progress(250);
  EXPECT_EQ(ProgressDlg->ProgressBar1->value(), 100);
}

TEST_F(Progress, ModelLoopsReportThroughTheWindowEveryFourthStep) {
  // A 3 by 10 chart lays down its rows reporting 0, 40 and 80 per cent.
  TBeadPattern p;
  p.SetBeadPatternWidth(3);
  p.SetBeadPatternHeight(10);
  p.SetProgressHandle(ProgressDlg);
  ProgressDlg->StartPhase(QStringLiteral("Creating Beads."));
  ProgressDlg->Progress(5);  // off zero, so 0 counts as a change again
  Ui.Pending.clear();
  ASSERT_TRUE(p.NewPattern(BPsquare));
  std::vector<int> seen;
  for (const auto& e : Ui.Pending) seen.push_back(e.ProgressValue);
  EXPECT_EQ(seen, (std::vector<int>{0, 40, 80}));
}


// A long read offers Cancel. Giving up opens no chart and reports nothing; the
// program goes on as before, and the same file then opens when let finish.
struct TGiveUp {
  const char* Name;
  std::function<void()> Act;
};

class CancelRead : public GuiTest, public ::testing::WithParamInterface<int> {};

TEST_P(CancelRead, ACancelledReadOpensNoChartAndShowsNoError) {
  const TGiveUp ways[] = {
      {"click", [] { QTest::mouseClick(ProgressDlg->ProgressCancelBtn, Qt::LeftButton); }},
      {"escape", [] { QTest::keyClick(ProgressDlg, Qt::Key_Escape); }},
  };
  const TGiveUp& way = ways[GetParam()];
  SCOPED_TRACE(way.Name);
  // 400 x 400 beads: 1.6 MB of records, read in 25 pieces.
  const QString file = WritePattern("big.bfp", BPsquare, 400, 400);
  int offers = 0;
  bool modalWhenOffered = true, inputLetRun = false;
  Ui.OnPending = [&] {
    QPushButton* cancel = ProgressDlg->ProgressCancelBtn;
    if (!cancel->isVisible() || !cancel->isEnabled()) return;
    ++offers;
    modalWhenOffered = modalWhenOffered && ProgressDlg->isModal() && ProgressDlg->isVisible();
    inputLetRun = Ui.Pending.back().IncludeUserInput;
    EXPECT_EQ(ProgressDlg->windowTitle(), QStringLiteral("Reading from file."));
    way.Act();
  };
  Ui.OpenFiles = {file};
  Glintweave->FileOpenItem->trigger();
  Settle();
  EXPECT_EQ(offers, 1);  // the read stopped at the piece it was cancelled in
  EXPECT_TRUE(modalWhenOffered);
  EXPECT_TRUE(inputLetRun);
  EXPECT_EQ(Glintweave->MDIChildCount(), 0);
  EXPECT_TRUE(Glintweave->ClientArea->subWindowList().isEmpty());
  EXPECT_TRUE(Ui.Messages.empty()) << Ui.Texts().join(QLatin1Char('\n')).toStdString();
  EXPECT_FALSE(ProgressDlg->isVisible());
  EXPECT_FALSE(ProgressDlg->isModal());
  EXPECT_FALSE(ProgressDlg->CancelRequested());
  EXPECT_FALSE(Glintweave->FileCloseItem->isEnabled());

  // Let run to the end, the same file opens, and only its read offered Cancel.
  int offeredAgain = 0;
  QStringList offeredIn;
  Ui.OnPending = [&] {
    if (ProgressDlg->ProgressCancelBtn->isVisible()) {
      ++offeredAgain;
      offeredIn << ProgressDlg->windowTitle();
    }
  };
  Ui.Pending.clear();
  Ui.OpenFiles = {file};
  Glintweave->FileOpenItem->trigger();
  Settle();
  ASSERT_EQ(Glintweave->MDIChildCount(), 1);
  TMDIChild* child = Glintweave->MDIChildren(0);
  EXPECT_EQ(child->Caption(), QStringLiteral("big.bfp"));
  EXPECT_EQ(child->Pattern->BeadPatternWidth(), 400);
  EXPECT_EQ(child->Pattern->BeadPatternHeight(), 400);
  EXPECT_FALSE(child->Modified);
  EXPECT_TRUE(Ui.Messages.empty());
  EXPECT_GT(offeredAgain, 1);
  offeredIn.removeDuplicates();
  EXPECT_EQ(offeredIn, QStringList{QStringLiteral("Reading from file.")});
  // The phases after the read take no user input.
  bool laterInput = false;
  for (const auto& p : Ui.Pending)
    if (p.ProgressCaption != QStringLiteral("Reading from file.")) laterInput = laterInput || p.IncludeUserInput;
  EXPECT_FALSE(laterInput);
  EXPECT_FALSE(ProgressDlg->isVisible());
  EXPECT_FALSE(ProgressDlg->isModal());
}

INSTANTIATE_TEST_SUITE_P(ClickOrEscape, CancelRead, ::testing::Values(0, 1));

TEST_F(Progress, NewChartsOfferNoCancel) {
  bool offered = false;
  Ui.OnPending = [&] { offered = offered || ProgressDlg->ProgressCancelBtn->isVisible(); };
  NewChart(300, 300);
  ASSERT_EQ(Glintweave->MDIChildCount(), 1);
  EXPECT_FALSE(Ui.Pending.empty());
  EXPECT_FALSE(offered);
  EXPECT_EQ(ProgressDlg->size(), QSize(222, 41));
}

}  // namespace
