// What the conversion window's view shows, pixel for pixel, after zooms,
// scrolls by less and by more than a screen, a resize and with the tool panel
// floating over the picture: both what reached the window's buffer through
// the paints that really happened and what a fresh paint (grab) gives.
#include "ConversionFixtures.h"
#include "frame/GuiTest.h"

#include "conversion/ScanForm.h"

#include <QAction>
#include <QBackingStore>
#include <QScrollBar>

namespace {

class ScanView : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    TPicture picture;
    // Odd sides, every pixel its own colour: a pixel off by one shows.
    FillPicture(picture, 151, 113, [](int x, int y) {
      return TColor(x & 0xFF) | TColor((y & 0xFF) << 8) | TColor(((x * 5 + y * 11) & 0xFF) << 16);
    });
    const QString file = Path(QStringLiteral("view.bmp"));
    ASSERT_TRUE(picture.Image().save(file, "BMP"));
    Scan_f->ChosenFile = file;
    Scan_f->SetClientSize(200, 150);
    Scan_f->show();
    Settle();
    ASSERT_EQ(Scan_f->ClientWidth(), 200);
  }
  void TearDown() override {
    if (Scan_f) Scan_f->hide();
    GuiTest::TearDown();
  }

  // What the window's buffer holds where the view is.
  static QImage InWindowBuffer() {
    QBackingStore* store = Scan_f->View->window()->backingStore();
    if (!store || !store->paintDevice() || store->paintDevice()->devType() != QInternal::Image) return {};
    const auto* image = static_cast<const QImage*>(store->paintDevice());
    const QPoint at = Scan_f->View->mapTo(Scan_f->View->window(), QPoint(0, 0));
    return image->copy(QRect(at, Scan_f->View->size()));
  }

  // Compares the view with Qt's own fast scaling of the whole picture placed
  // at PictureArea, the shadow round it; the bars and the floating panel are left out.
  static void ExpectShowsThePicture(const QString& step) {
    SCOPED_TRACE(step.toStdString());
    Settle();
    const QRect area = Scan_f->PictureArea();
    ASSERT_EQ(area.size(), Scan_f->ZoomedSize());
    const QImage zoomed =
        Scan_f->WorkPicture.Image().scaled(area.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QRgb shadow = Scan_f->View->palette().color(QPalette::Dark).rgb() & 0xFFFFFFu;
    const QRect free(0, 0, Scan_f->ClientWidth() - (Scan_f->VScrlBar->isVisible() ? 15 : 0),
                     Scan_f->ClientHeight() - (Scan_f->HScrlBar->isVisible() ? 15 : 0));
    const QRect panel = Scan_f->SpeedPanel->isVisible() ? Scan_f->SpeedPanel->geometry() : QRect();
    const QImage buffer = InWindowBuffer();
    ASSERT_FALSE(buffer.isNull());
    const QImage fresh = Scan_f->View->grab().toImage();
    for (const auto& [name, shown] : {std::pair{"window buffer", buffer}, std::pair{"fresh paint", fresh}}) {
      int wrong = 0;
      QString first;
      for (int y = free.top(); y <= free.bottom(); ++y)
        for (int x = free.left(); x <= free.right(); ++x) {
          if (panel.contains(x, y)) continue;
          const QRgb want = area.contains(x, y) ? zoomed.pixel(x - area.left(), y - area.top()) & 0xFFFFFFu : shadow;
          if ((shown.pixel(x, y) & 0xFFFFFFu) != want && wrong++ == 0)
            first = QStringLiteral("%1,%2").arg(x).arg(y);
        }
      EXPECT_EQ(wrong, 0) << name << ", first at " << first.toStdString();
    }
  }
  static void Zoom(int level) {
    Scan_f->ZoomLevel = std::int16_t(level);
    Scan_f->LayoutView(false);
  }
};

}  // namespace

TEST_F(ScanView, ZoomLevelsAndScrollsShowTheScaledPicture) {
  for (int level : {20, 14, 11, 10, 7, 2}) {
    Zoom(level);
    ExpectShowsThePicture(QStringLiteral("level %1").arg(level));
    for (QScrollBar* bar : {Scan_f->HScrlBar, Scan_f->VScrlBar}) {
      if (!bar->isVisible()) continue;
      const QString axis = bar == Scan_f->HScrlBar ? QStringLiteral("across") : QStringLiteral("down");
      // Less than a screen forward and back, then the whole travel at once.
      bar->setValue(bar->value() + 7);
      ExpectShowsThePicture(QStringLiteral("level %1, %2 by 7").arg(level).arg(axis));
      bar->setValue(bar->value() - 3);
      ExpectShowsThePicture(QStringLiteral("level %1, %2 back by 3").arg(level).arg(axis));
      bar->setValue(bar->maximum());
      ExpectShowsThePicture(QStringLiteral("level %1, %2 to the end").arg(level).arg(axis));
      bar->setValue(bar->value() - bar->pageStep() / 2);
      ExpectShowsThePicture(QStringLiteral("level %1, %2 back half a page").arg(level).arg(axis));
    }
  }
}

TEST_F(ScanView, AScrollOfMoreThanAScreenAResizeAndAZoomAfterScrolling) {
  Zoom(20);  // 453 by 339 in 200 by 150
  Scan_f->HScrlBar->setValue(20);
  Scan_f->VScrlBar->setValue(10);
  ExpectShowsThePicture(QStringLiteral("scrolled a little"));
  Scan_f->HScrlBar->setValue(20 + 230);  // more than the view's width
  Scan_f->VScrlBar->setValue(10 + 160);
  ExpectShowsThePicture(QStringLiteral("scrolled by more than a screen"));
  Scan_f->SetClientSize(260, 190);
  ExpectShowsThePicture(QStringLiteral("after a resize"));
  Scan_f->ZoomOutSpdBtnClick();
  ExpectShowsThePicture(QStringLiteral("zoomed out after scrolling"));
  Scan_f->ZoomInSpdBtnClick();
  ExpectShowsThePicture(QStringLiteral("zoomed in again"));
}

TEST_F(ScanView, ScrollingUnderTheToolPanelLeavesNoTrace) {
  Zoom(20);
  Scan_f->ToolBar1->trigger();
  ASSERT_TRUE(Scan_f->SpeedPanel->isVisible());
  for (int step : {5, 9, -4, 30}) {
    Scan_f->HScrlBar->setValue(Scan_f->HScrlBar->value() + step);
    Scan_f->VScrlBar->setValue(Scan_f->VScrlBar->value() + step);
    ExpectShowsThePicture(QStringLiteral("panel shown, scrolled by %1").arg(step));
  }
}
