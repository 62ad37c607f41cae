// The status bar's paint and fill panels: each caption shows its whole text;
// the panels are placed for the frame's starting size (the kept one when the
// frame is put back where the user left it) at the bar's right edge, the last
// one reaching it, and later resizing leaves them where they are.
#include "frame/GuiTest.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>

namespace {

class StatusBarLayout : public GuiTest {
protected:
  // Every caption is wide enough for its text in its own font, stays inside the
  // bar, and meets neither the swatches, the panel lines nor the clipboard
  // indicator beside it.
  static void ExpectWholeCaptions() {
    QWidget* bar = Glintweave->StatusBar;
    const QWidget* others[] = {Glintweave->PaintColor, Glintweave->FillColor,
                               Glintweave->PaintInnerBvl, Glintweave->FillInnerBvl,
                               Glintweave->ClipLbl};
    for (QLabel* caption : {Glintweave->PaintLbl, static_cast<QLabel*>(Glintweave->FillLbl)}) {
      const QString name = caption->objectName();
      EXPECT_GE(caption->contentsRect().width(),
                QFontMetrics(caption->font()).horizontalAdvance(caption->text()))
          << name.toStdString();
      EXPECT_TRUE(bar->rect().contains(caption->geometry())) << name.toStdString();
      for (const QWidget* other : others)
        EXPECT_FALSE(caption->geometry().intersects(other->geometry()))
            << name.toStdString() << " meets " << other->objectName().toStdString();
    }
    // Each caption stands inside its own panel.
    EXPECT_GT(Glintweave->PaintLbl->x(), Glintweave->PaintOuterBvl->x());
    EXPECT_LT(Glintweave->PaintLbl->geometry().right(), Glintweave->FillOuterBvl->x());
    EXPECT_GT(Glintweave->FillLbl->x(), Glintweave->FillOuterBvl->x());
  }
};

TEST_F(StatusBarLayout, CaptionsShowTheirWholeTextAtTheStartingSize) {
  ASSERT_EQ(Glintweave->size(), QSize(611, 446));
  ExpectWholeCaptions();
}

TEST_F(StatusBarLayout, PanelsArePlacedForTheStartingSizeAndStayOnResize) {
  // Placed for the width the frame has when its place is restored.
  auto expectPlacedFor = [](int width) {
    SCOPED_TRACE(width);
    EXPECT_EQ(Glintweave->PaintColor->x(), width - 130);
    EXPECT_EQ(Glintweave->FillColor->x(), width - 50);
    EXPECT_EQ(Glintweave->FillOuterBvl->geometry().right(), width - 1);
    EXPECT_EQ(Glintweave->PaintOuterBvl->geometry().right() + 1, Glintweave->FillOuterBvl->x());
    EXPECT_LE(std::abs(Glintweave->ClipLbl->geometry().center().x() - width / 2), 1);
    // The clipboard indicator keeps clear of the read-outs and the paint panel.
    EXPECT_GT(Glintweave->ClipLbl->x(), Glintweave->SecndBevel->geometry().right());
    EXPECT_LT(Glintweave->ClipLbl->geometry().right(), Glintweave->PaintOuterBvl->x());
    ExpectWholeCaptions();
  };
  expectPlacedFor(611);

  // Resizing by hand moves nothing.
  Glintweave->resize(1180, 760);
  Settle();
  expectPlacedFor(611);

  // A frame put back at a kept size of its own is laid out for that size.
  Glintweave->KeepFramePlace();
  Glintweave->resize(611, 446);
  Settle();
  Glintweave->RestoreFramePlace();
  Settle();
  ASSERT_EQ(Glintweave->width(), 1180);
  EXPECT_EQ(Glintweave->StatusBar->width(), 1180);
  expectPlacedFor(1180);

  // The least width the bar allows leaves the frame's starting size alone.
  EXPECT_LT(Glintweave->StatusBar->minimumWidth(), 611);
}

TEST_F(StatusBarLayout, ReadOutsShowThreeDigitsBeforeTheirLines) {
  const QString family = QFontInfo(Glintweave->Row2Lbl->font()).family();
  if (!family.contains(QStringLiteral("Liberation")) && !family.contains(QStringLiteral("Times")) &&
      !family.contains(QStringLiteral("Tinos")))
    GTEST_SKIP() << "the bar is laid out for Times New Roman's metrics; this machine has "
                 << family.toStdString();
  const std::pair<QLabel*, QWidget*> readOuts[] = {{Glintweave->Row2Lbl, Glintweave->FirstBevel},
                                                   {Glintweave->Column2Lbl, Glintweave->SecndBevel}};
  for (auto [label, line] : readOuts) {
    label->setText(QStringLiteral("600"));
    SCOPED_TRACE(label->objectName().toStdString());
    EXPECT_GE(label->contentsRect().width(), QFontMetrics(label->font()).horizontalAdvance("600"));
    EXPECT_LT(label->geometry().right(), line->x());
  }
}

}  // namespace
