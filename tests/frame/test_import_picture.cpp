// File > Import Picture... driven offscreen: the dialog's settings, its
// preview made off the user-interface thread, stopping, Cancel, and OK making
// a chart window whose palette holds exactly the colours used.
#include "GuiTest.h"
#include "frame/ImportPictureForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <set>

namespace {

// Fixture that makes test pictures and drives the Import Picture dialog, either opened from the
// File menu or built directly.
class ImportPicture : public GuiTest {
protected:
  // A photograph-like picture: hue across, lightness down, saved as PNG.
  QString Photo(int w = 320, int h = 240) {
    QImage image(w, h, QImage::Format_RGB32);
    // Hue runs 0 to 359 across and lightness 30 to 220 down, both reached exactly at the far
    // edges; for a width of 320, column 160 gets hue 160 * 359 / 319 = 180 by integer division.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        image.setPixel(x, y, QColor::fromHsl(x * 359 / (w - 1), 180, 30 + y * 190 / (h - 1)).rgb());
    // Every call writes to the same file name, so a later call overwrites the earlier picture.
    const QString file = Path(QStringLiteral("photo.png"));
    EXPECT_TRUE(image.save(file, "PNG"));
    return file;
  }
  static bool WaitReady(TImportPictureForm& form) {
    // Waits up to 60 seconds for a finished result with no run still going, and gives false if the
    // time runs out.
    return QTest::qWaitFor([&] { return form.Ready() && !form.Working(); }, 60000);
  }
  template <class T>
  static T* Find(QWidget& form, const char* name) {
    return form.findChild<T*>(QString::fromLatin1(name));
  }
  // File > Import Picture... of a photograph: choose sets the dialog, ready
  // looks at it once its chart is shown, then OK is pressed. The chart window
  // it opened, and the chart the dialog showed.
  TMDIChild* ImportPhoto(const std::function<void(TImportPictureForm&)>& choose, TChartResult& shown,
                         const std::function<void(TImportPictureForm&)>& ready = {}) {
    // The file dialog that Import Picture opens is answered from this queue.
    Ui.OpenFiles = {Photo()};
    // Registered before the menu item is triggered because the dialog it opens is modal; a failed
    // ASSERT inside only leaves this body.
    WhenModal([&] {
      auto* form = qobject_cast<TImportPictureForm*>(QApplication::activeModalWidget());
      ASSERT_NE(form, nullptr);
      choose(*form);
      // The result is taken before OK so that the chart window can be compared with what the
      // dialog showed.
      ASSERT_TRUE(WaitReady(*form));
      shown = form->Result();
      if (ready) ready(*form);
      QTest::mouseClick(form->OkBtn, Qt::LeftButton);
    });
    Glintweave->findChild<QAction*>(QStringLiteral("ImportPicture1"))->trigger();
    Settle();
    EXPECT_EQ(Glintweave->MDIChildCount(), 1);
    // child is null unless exactly one window opened, so callers stop at their own null check.
    TMDIChild* child = Glintweave->MDIChildCount() == 1 ? Glintweave->MDIChildren(0) : nullptr;
    if (child) {
      // Bead for bead the chart shown.
      const TBeadPattern& chart = *child->Pattern;
      EXPECT_EQ(chart.BeadPatternHeight(), shown.Rows);
      EXPECT_EQ(chart.Beads().size(), shown.Beads.size());
      // Bounded by the shorter list so that a size mismatch already reported above does not read
      // past either.
      for (std::size_t i = 0; i < std::min(shown.Beads.size(), chart.Beads().size()); ++i)
        EXPECT_EQ(chart.Beads()[i].Color, shown.Beads[i].Color) << i;
    }
    return child;
  }
};

TEST_F(ImportPicture, MenuItemSitsBesideConvert) {
  QAction* item = Glintweave->findChild<QAction*>(QStringLiteral("ImportPicture1"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QStringLiteral("Import Picture..."));
  const QList<QAction*> actions = Glintweave->File1->actions();
  // indexOf gives -1 when Convert1 is not in the File menu.
  const qsizetype convert = actions.indexOf(Glintweave->Convert1);
  ASSERT_GE(convert, 0);
  EXPECT_EQ(actions.indexOf(item), convert + 1);
}

TEST_F(ImportPicture, EverySettingUpdatesThePreviewAndReport) {
  // Built directly rather than through the menu, so its settings can be changed and checked step
  // by step.
  TImportPictureForm form;
  ASSERT_TRUE(form.SetPictureFile(Photo()));
  form.show();
  ASSERT_TRUE(WaitReady(form));
  // With nothing changed, the chart starts 80 beads wide.
  EXPECT_EQ(form.Result().Columns, 80);
  ASSERT_NE(form.PreviewView->pixmap().isNull(), true);

  struct TStep {
    const char* Name;
    std::function<void()> Change;
    std::function<void(const TChartResult&)> Check;
  };
  // The steps run in order on one form and build on each other: the width of 50 holds for the
  // style step, and the limit of 5 colours holds for the dither step; the 0.75 in the row comments
  // is the default photo's 240 / 320.
  const TStep steps[] = {
      {"width", [&] { Find<QSpinBox>(form, "WidthEdit")->setValue(50); },
       [](const TChartResult& r) { EXPECT_EQ(r.Columns, 50); EXPECT_EQ(r.Rows, 30); }},  // 50 x 0.75 x 1.3/1.6
      {"style", [&] { Find<QComboBox>(form, "StyleBox")->setCurrentIndex(4); },  // brick
       [](const TChartResult& r) {
         // 50 x 0.75 = 37.5, and times 1.6 / 1.3 that is about 46.15, giving 46 rows, where the
         // previous step's 1.3 / 1.6 gave 30.
         EXPECT_EQ(r.Rows, 46);  // 50 x 0.75 x 1.6/1.3
         EXPECT_EQ(r.Beads.front().Style, BPbrick);
       }},
      {"colours", [&] { Find<QSpinBox>(form, "ColorsEdit")->setValue(5); },
       [](const TChartResult& r) { EXPECT_LE(r.ColorCount(), 5); EXPECT_GT(r.MeanDeltaE, 0.0); }},
      {"dither", [&] { Find<QComboBox>(form, "DitherBox")->setCurrentIndex(1); },
       [&](const TChartResult& r) {
         EXPECT_LE(r.ColorCount(), 5);
         EXPECT_EQ(form.Settings().Dither, EDither::FloydSteinberg);
       }},
      {"no limit", [&] { Find<QSpinBox>(form, "ColorsEdit")->setValue(1); },
       [](const TChartResult& r) { EXPECT_GT(r.ColorCount(), 5); EXPECT_EQ(r.MaxDeltaE, 0.0); }},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Name);
    // Kept so that each step can show the report changed.
    const QString before = form.ReportLbl->text();
    step.Change();
    // The change is taken at once; the work runs on its own thread.
    EXPECT_FALSE(form.Ready());
    EXPECT_FALSE(form.OkBtn->isEnabled());
    ASSERT_TRUE(WaitReady(form));
    EXPECT_TRUE(form.OkBtn->isEnabled());
    step.Check(form.Result());
    EXPECT_NE(form.ReportLbl->text(), before);
    // The report names the result's colour count followed by " colours".
    EXPECT_TRUE(form.ReportLbl->text().contains(QString::number(form.Result().ColorCount()) + " colours"));
  }
}

TEST_F(ImportPicture, PaletteFromTheCatalogueAndFromAFile) {
  TImportPictureForm form;
  ASSERT_TRUE(form.SetPictureFile(Photo()));
  form.show();
  QComboBox* palette = Find<QComboBox>(form, "PaletteBox");
  ASSERT_TRUE(WaitReady(form));

  // The shipped catalogue.
  palette->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the test
  // emits it itself.
  emit palette->activated(1);
  ASSERT_TRUE(WaitReady(form));
  for (const TColorEntry& e : form.Result().Palette) EXPECT_TRUE(e.NameText().startsWith("DB"));

  // A catalogue file chosen through the file dialog.
  QFile csv(Path("mine.csv"));
  ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
  // A header row and three colours coded with K, so the palette taken can be told apart from the
  // catalogue's.
  csv.write("code,name,hex\nK1,Ink,#101010\nK2,Snow,#F4F4F4\nK3,Rust,#B0441A\n");
  csv.close();
  // The file dialog opened by the third entry gets this path.
  Ui.OpenFiles = {Path("mine.csv")};
  palette->setCurrentIndex(2);
  emit palette->activated(2);
  // The entry now shows the chosen file's name.
  EXPECT_EQ(palette->currentText(), QStringLiteral("mine.csv"));
  ASSERT_TRUE(WaitReady(form));
  for (const TColorEntry& e : form.Result().Palette) EXPECT_TRUE(e.NameText().startsWith("K"));

  // A bad file is refused by name and the choice goes back.
  QFile bad(Path("bad.csv"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("nothing useful\n");
  bad.close();
  Ui.OpenFiles = {Path("bad.csv")};
  palette->setCurrentIndex(2);
  emit palette->activated(2);
  // The refused file leaves the entry on the file chosen before.
  EXPECT_EQ(palette->currentText(), QStringLiteral("mine.csv"));
  ASSERT_FALSE(Ui.Messages.empty());
  EXPECT_TRUE(Ui.Messages.back().Text.contains("bad.csv"));
}

TEST_F(ImportPicture, StopHaltsTheWorkAndOkWaitsForAResult) {
  TImportPictureForm form;
  // A large picture at a width of 600 makes the run long enough to still be going when Stop is
  // pressed.
  ASSERT_TRUE(form.SetPictureFile(Photo(2000, 1500)));
  form.show();
  Find<QSpinBox>(form, "WidthEdit")->setValue(600);
  ASSERT_TRUE(form.Working());
  EXPECT_TRUE(form.StopBtn->isEnabled());
  QTest::mouseClick(form.StopBtn, Qt::LeftButton);
  EXPECT_FALSE(form.StopBtn->isEnabled());
  // The status line starts with "Stopped" as soon as Stop is pressed, before the run has ended.
  EXPECT_TRUE(form.StatusLbl->text().startsWith("Stopped"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Working(); }, 60000));
  // A stopped preview cannot be taken.
  EXPECT_FALSE(form.Ready());
  EXPECT_FALSE(form.OkBtn->isEnabled());
  // Clicking the disabled OK does nothing, so the dialog stays open.
  QTest::mouseClick(form.OkBtn, Qt::LeftButton);
  EXPECT_TRUE(form.isVisible());
}

TEST_F(ImportPicture, ClosingWhileWorkingLeavesNothingRunning) {
  // Made on the heap so that it can be deleted while its run may still be going.
  auto* form = new TImportPictureForm;
  ASSERT_TRUE(form->SetPictureFile(Photo(2000, 1500)));
  form->show();
  Find<QSpinBox>(*form, "WidthEdit")->setValue(500);
  EXPECT_TRUE(form->Working());
  QTest::mouseClick(form->CancelBtn, Qt::LeftButton);
  EXPECT_FALSE(form->isVisible());
  delete form;  // waits for the cancelled run
  Settle();
}

TEST_F(ImportPicture, RefusedPictureShowsWhyAndOpensNothing) {
  QFile junk(Path("junk.png"));
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  // Text bytes under a .png name, so the picture cannot be read.
  junk.write("not a picture at all");
  junk.close();
  Ui.OpenFiles = {Path("junk.png")};
  Glintweave->findChild<QAction*>(QStringLiteral("ImportPicture1"))->trigger();
  Settle();
  // No chart window opens, and the message names the file.
  EXPECT_EQ(Glintweave->MDIChildCount(), 0);
  ASSERT_FALSE(Ui.Messages.empty());
  EXPECT_TRUE(Ui.Messages.back().Text.contains("junk.png"));
}

TEST_F(ImportPicture, OkOpensTheChartWithANamedPaletteOfTheColoursUsed) {
  TChartResult shown;
  TMDIChild* child = ImportPhoto(
      [](TImportPictureForm& form) {
        Find<QSpinBox>(form, "WidthEdit")->setValue(40);
        Find<QSpinBox>(form, "ColorsEdit")->setValue(6);
      },
      shown);
  ASSERT_NE(child, nullptr);
  const TBeadPattern& chart = *child->Pattern;
  EXPECT_EQ(chart.BeadPatternWidth(), 40);
  ASSERT_EQ(chart.Beads().size(), shown.Beads.size());
  std::set<TColor> used;
  // Collects the distinct colours the chart's beads use.
  for (const StoredBead& b : chart.Beads()) used.insert(b.Color);
  EXPECT_LE(used.size(), 6u);
  // The palette is the same size as the used set, and every entry is checked to be in it below, so
  // the palette holds exactly the colours used.
  ASSERT_EQ(chart.ColorList().size(), used.size());
  std::set<char> ids;
  for (const TColorEntry& e : chart.ColorList()) {
    EXPECT_TRUE(used.count(e.Color));
    EXPECT_EQ(e.NameText(), HexName(e.Color));
    // Each entry's print id starts with its own non-blank character.
    EXPECT_TRUE(ids.insert(e.PrintId[0]).second);
    EXPECT_NE(e.PrintId[0], ' ');
  }
  // A freshly imported chart starts marked as changed.
  EXPECT_TRUE(child->Modified);
}

// A picture imported for a tube opens worked in the round, and the dialog
// offers the same choice the next time.
TEST_F(ImportPicture, WorkedInTheRoundOpensATubeAndIsKept) {
  // Two photo paths, one for each time the dialog is opened; the second showing only reads the
  // checkbox and cancels.
  Ui.OpenFiles = {Photo(), Photo()};
  WhenModal([&] {
    auto* form = qobject_cast<TImportPictureForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    auto* style = Find<QComboBox>(*form, "StyleBox");
    // The style is found by its value rather than by its place in the list.
    style->setCurrentIndex(style->findData(int(BPpeyote)));
    auto* round = Find<QCheckBox>(*form, "WorkedInRound");
    ASSERT_NE(round, nullptr);
    EXPECT_FALSE(round->isChecked());
    // Clicked near the left edge, on the indicator, halfway down.
    QTest::mouseClick(round, Qt::LeftButton, {}, QPoint(6, round->height() / 2));
    ASSERT_TRUE(round->isChecked());
    Find<QSpinBox>(*form, "WidthEdit")->setValue(24);
    ASSERT_TRUE(WaitReady(*form));
    QTest::mouseClick(form->OkBtn, Qt::LeftButton);
  });
  Glintweave->findChild<QAction*>(QStringLiteral("ImportPicture1"))->trigger();
  Settle();
  ASSERT_EQ(Glintweave->MDIChildCount(), 1);
  const TBeadPattern& chart = *Glintweave->MDIChildren(0)->Pattern;
  EXPECT_EQ(chart.BeadPattern(), BPpeyote);
  EXPECT_TRUE(chart.Geometry().Round());
  // Peyote in the round here is a plain tube, not a spiral.
  EXPECT_FALSE(chart.Geometry().Spiral());
  EXPECT_TRUE(Glintweave->findChild<QAction*>(QStringLiteral("WorkedInRound1"))->isChecked());

  bool keptRound = false;
  WhenModal([&] {
    auto* form = qobject_cast<TImportPictureForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    keptRound = Find<QCheckBox>(*form, "WorkedInRound")->isChecked();
    QTest::mouseClick(form->CancelBtn, Qt::LeftButton);
  });
  Glintweave->findChild<QAction*>(QStringLiteral("ImportPicture1"))->trigger();
  Settle();
  EXPECT_TRUE(keptRound);
  // Cancel opened no second window.
  EXPECT_EQ(Glintweave->MDIChildCount(), 1);
}

// A rope's width is its beads around: held within 3 to 300 while the rope
// is chosen, and the chart opens as a rope drawn unrolled.
TEST_F(ImportPicture, ABeadCrochetRopeTakesItsBeadsAroundAndOpensAsARope) {
  TChartResult shown;
  TMDIChild* child = ImportPhoto([](TImportPictureForm& form) {
    auto* style = Find<QComboBox>(form, "StyleBox");
    auto* width = Find<QSpinBox>(form, "WidthEdit");
    auto* label = Find<QLabel>(form, "WidthLbl");
    auto* round = Find<QCheckBox>(form, "WorkedInRound");
    ASSERT_NE(label, nullptr);
    const int rope = style->findData(int(BPcrochet));
    ASSERT_GE(rope, 0);
    EXPECT_EQ(style->itemText(rope), QStringLiteral("Bead crochet rope"));
    // Set to 500 before the rope is chosen, to show that choosing the rope brings the width down
    // to 300.
    width->setValue(500);
    EXPECT_EQ(label->text(), QStringLiteral("Width"));
    style->setCurrentIndex(rope);
    EXPECT_EQ(label->text(), QStringLiteral("Beads around"));
    // With the rope chosen, the Worked in Round box is switched off.
    EXPECT_FALSE(round->isEnabled());
    // Too wide comes down to the most a rope has; typed outside, it is held.
    EXPECT_EQ(width->value(), 300);
    // Values outside 3 to 300 are held at the nearest end, so 2 gives 3 and 301 gives 300; the 12
    // set last is the width imported.
    for (const auto& [asked, held] : {std::pair{2, 3}, std::pair{301, 300}, std::pair{12, 12}}) {
      width->setValue(asked);
      EXPECT_EQ(width->value(), held) << asked;
    }
  }, shown, [](TImportPictureForm& form) {
    // The ready check reads the report once the chart for 12 beads around is shown.
    EXPECT_TRUE(form.ReportLbl->text().startsWith(QStringLiteral("12 beads around, ")));
  });
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(shown.Columns, 12);
  const TBeadPattern& chart = *child->Pattern;
  EXPECT_EQ(chart.BeadPattern(), BPcrochet);
  EXPECT_TRUE(chart.Geometry().Rope());
  EXPECT_EQ(chart.BeadPatternWidth(), 12);
  EXPECT_EQ(QSize(child->Bitmap.Width(), child->Bitmap.Height()), chart.PictureSize());
  EXPECT_TRUE(Glintweave->findChild<QAction*>(QStringLiteral("Crochet1"))->isChecked());
  // Worked in Round is greyed out for the rope chart, as it was in the dialog.
  EXPECT_FALSE(Glintweave->findChild<QAction*>(QStringLiteral("WorkedInRound1"))->isEnabled());

  // Another style gives the width its whole range back.
  TImportPictureForm again;
  auto* style = Find<QComboBox>(again, "StyleBox");
  EXPECT_EQ(style->currentData().toInt(), int(BPcrochet));  // kept from the last use
  EXPECT_EQ(Find<QSpinBox>(again, "WidthEdit")->maximum(), 300);
  style->setCurrentIndex(style->findData(int(BPsquare)));
  // Leaving the rope gives back the range 1 to 600 and the round choice.
  EXPECT_EQ(Find<QSpinBox>(again, "WidthEdit")->maximum(), 600);
  EXPECT_EQ(Find<QSpinBox>(again, "WidthEdit")->minimum(), 1);
  EXPECT_TRUE(Find<QCheckBox>(again, "WorkedInRound")->isEnabled());
}

// Right-angle weave is sized in units: the width field says so and holds
// the units a chart can have; another style makes it beads again.
TEST_F(ImportPicture, RightAngleWeaveTakesItsWidthInUnits) {
  TImportPictureForm form;
  auto* style = Find<QComboBox>(form, "StyleBox");
  auto* width = Find<QSpinBox>(form, "WidthEdit");
  auto* label = Find<QLabel>(form, "WidthLbl");
  const int raw = style->findData(int(BPraw));
  ASSERT_GE(raw, 0);
  EXPECT_EQ(style->itemText(raw), QStringLiteral("Right-angle weave"));
  style->setCurrentIndex(style->findData(int(BPsquare)));
  // 600 is set on the square style so that switching to right-angle weave shows it brought down to
  // 599, the most units allowed.
  width->setValue(600);
  style->setCurrentIndex(raw);
  EXPECT_EQ(label->text(), QStringLiteral("Units across"));
  EXPECT_EQ(width->suffix(), QStringLiteral(" units"));
  EXPECT_EQ(width->maximum(), 599);
  EXPECT_EQ(width->value(), 599);
  // Unlike the rope, right-angle weave can still be worked in the round.
  EXPECT_TRUE(Find<QCheckBox>(form, "WorkedInRound")->isEnabled());
  style->setCurrentIndex(style->findData(int(BPsquare)));
  EXPECT_EQ(label->text(), QStringLiteral("Width"));
  EXPECT_EQ(width->suffix(), QStringLiteral(" beads"));
  EXPECT_EQ(width->maximum(), 600);
}

}  // namespace
