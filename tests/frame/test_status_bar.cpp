// The status bar's paint and fill panels: each caption shows its whole text;
// the panels are placed for the frame's starting size (the kept one when the
// frame is put back where the user left it) at the bar's right edge, the last
// one reaching it, and later resizing leaves them where they are.
#include "frame/GuiTest.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <vector>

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

// The largest row and column a chart can have (65,535: its file counts them in
// 16 bits) show whole when the pointer rests on the chart's last bead, in any
// font, with the lines after the read-outs still clear of them.
TEST_F(StatusBarLayout, ReadOutsShowTheLargestRowAndColumnWhole) {
  const struct {
    int Width, Height;
    const char *Row, *Column;
  } cases[] = {{65535, 1, "1", "65535"}, {1, 65535, "65535", "1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Width);
    // Beyond what File > New makes: such a chart comes from a file.
    Glintweave->OpenFiles({WritePattern(QStringLiteral("long%1.bfp").arg(c.Width), BPsquare, c.Width, c.Height)});
    Settle();
    auto* child = qobject_cast<TMDIChild*>(Glintweave->ClientArea->activeSubWindow());
    ASSERT_NE(child, nullptr);
    ASSERT_EQ(child->Pattern->BeadPatternWidth(), c.Width);
    Glintweave->ClientArea->setActiveSubWindow(child);
    Settle();
    child->WindowActive = true;
    child->resize(400, 300);  // room beside the scroll bars for the last bead
    Settle();
    for (QScrollBar* bar : {child->Scroller()->horizontalScrollBar(), child->Scroller()->verticalScrollBar()})
      bar->setValue(bar->maximum());
    Settle();
    const PlacedBead last = child->Pattern->Bead(child->Pattern->Beads().size() - 1);
    QTest::mouseMove(child->View(), QPoint(0, 0));
    QTest::mouseMove(child->View(), QPoint((last.Left + last.Right) / 2, (last.Top + last.Bottom) / 2));
    Settle();
    ASSERT_EQ(Glintweave->Row2Lbl->text(), QLatin1String(c.Row));
    ASSERT_EQ(Glintweave->Column2Lbl->text(), QLatin1String(c.Column));
    const std::pair<QLabel*, QWidget*> readOuts[] = {{Glintweave->Row2Lbl, Glintweave->FirstBevel},
                                                     {Glintweave->Column2Lbl, Glintweave->SecndBevel}};
    for (auto [label, line] : readOuts) {
      SCOPED_TRACE(label->objectName().toStdString());
      EXPECT_GE(label->contentsRect().width(), QFontMetrics(label->font()).horizontalAdvance(label->text()));
      EXPECT_LT(label->geometry().right(), line->x());
    }
    EXPECT_LT(Glintweave->FirstBevel->geometry().right(), Glintweave->Column1Lbl->x());
    child->close();
    Settle();
  }
  // The clipboard indicator keeps clear of the wider read-outs.
  EXPECT_GT(Glintweave->ClipLbl->x(), Glintweave->SecndBevel->geometry().right());
}

// The clipboard indicator is drawn grey until the first copy, and lime after.
TEST_F(StatusBarLayout, TheClipboardIndicatorIsGreyUntilBeadsAreCopiedAndLimeAfter) {
  QLabel* clip = Glintweave->ClipLbl;
  // The text's pixels: those that differ from the label's own background.
  auto inkOf = [&] {
    const QImage shown = clip->grab().toImage();
    const QColor paper = shown.pixelColor(0, 0);
    std::vector<QColor> ink;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        if (shown.pixelColor(x, y) != paper) ink.push_back(shown.pixelColor(x, y));
    return ink;
  };
  ASSERT_FALSE(clip->isEnabled());
  const auto grey = inkOf();
  ASSERT_FALSE(grey.empty());
  for (const QColor& c : grey) {
    EXPECT_GT(c.value(), 60) << "no black ink while disabled: " << c.name().toStdString();
    EXPECT_LT(c.saturation(), 40) << "no coloured ink while disabled: " << c.name().toStdString();
  }
  clip->setEnabled(true);  // what the first copy or cut does
  const auto lime = inkOf();
  const bool anyLime = std::any_of(lime.begin(), lime.end(), [](const QColor& c) {
    return c.green() > 200 && c.red() < 80 && c.blue() < 80;
  });
  EXPECT_TRUE(anyLime);
  // The other captions stay black while enabled.
  EXPECT_EQ(Glintweave->PaintLbl->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));
}

}  // namespace
