// The status bar's paint and fill panels as the frame is sized: each caption
// shows its whole text, the panels keep to the bar's right edge and the last
// one reaches it.
#include "frame/GuiTest.h"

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

TEST_F(StatusBarLayout, PanelsFollowTheRightEdgeAsTheFrameIsSized) {
  for (const QSize size : {QSize(1180, 760), QSize(611, 446), QSize(200, 300)}) {
    Glintweave->resize(size);
    Settle();
    const int width = Glintweave->StatusBar->width();
    SCOPED_TRACE(width);
    EXPECT_EQ(width, Glintweave->centralWidget()->width());
    EXPECT_EQ(Glintweave->PaintColor->x(), width - 130);
    EXPECT_EQ(Glintweave->FillColor->x(), width - 50);
    EXPECT_EQ(Glintweave->FillOuterBvl->geometry().right(), width - 1);
    EXPECT_EQ(Glintweave->PaintOuterBvl->geometry().right() + 1, Glintweave->FillOuterBvl->x());
    EXPECT_LE(std::abs(Glintweave->ClipLbl->geometry().center().x() - width / 2), 1);
    // The clipboard indicator keeps clear of the read-outs and the paint panel.
    EXPECT_GT(Glintweave->ClipLbl->x(), Glintweave->SecndBevel->geometry().right());
    EXPECT_LT(Glintweave->ClipLbl->geometry().right(), Glintweave->PaintOuterBvl->x());
    ExpectWholeCaptions();
  }
  // The least width the bar allows leaves the frame's starting size alone.
  EXPECT_LT(Glintweave->StatusBar->minimumWidth(), 611);
}

}  // namespace
