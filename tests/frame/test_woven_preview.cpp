// View > Woven Preview: the dock beside the chart, following its edits and the
// active chart; a colour's finish set from the palette editor and Bead Counts.
#include "GuiTest.h"

#include "frame/BeadCountsForm.h"
#include "frame/WovenPreviewForm.h"
#include "frame/WovenPreviewView.h"
#include "palette/Pallet.h"
#include "preview/BeadPreview.h"
#include "preview/TubeView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPaintEvent>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

namespace {

// Records the rectangles a widget is asked to repaint.
class TPaintSpy : public QObject {
public:
  std::vector<QRect> Painted;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) Painted.push_back(static_cast<QPaintEvent*>(e)->rect());
    return false;
  }
};

class WovenPreview : public GuiTest {
protected:
  QAction* Item(const char* name) const { return Glintweave->findChild<QAction*>(QString::fromLatin1(name)); }
  TWovenPreviewForm* Form() const { return Glintweave->findChild<TWovenPreviewForm*>(QStringLiteral("WovenPreviewForm")); }
  TWovenPreviewForm* Open() {
    QAction* item = Item("WovenPreview1");
    EXPECT_NE(item, nullptr);
    if (item) item->trigger();
    Settle();
    return Form();
  }
  // What the renderer makes of the chart with the form's options.
  static QImage Expected(TWovenPreviewForm& form, const TBeadPattern& p) {
    TBeadPreview preview(form.Options());
    if (!form.PreviewTube->isChecked()) return preview.Render(p);
    return TTubeView().Render(preview.Render(p, true), form.TubeAngle->value(), form.Options().Background);
  }
  void PaintAt(TMDIChild* child, int index, TColor color) {
    Glintweave->CurrentPaintColor = color;
    QTest::mouseClick(Glintweave->PaintBtn, Qt::LeftButton);
    const PlacedBead b = child->Pattern->Bead(std::size_t(index));
    QWidget* view = child->findChild<QWidget*>(QStringLiteral("ChartView"));
    const QPoint at((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
    QTest::mouseMove(view, at);
    QTest::mousePress(view, Qt::LeftButton, {}, at);
    QTest::mouseRelease(view, Qt::LeftButton, {}, at);
  }
};

TEST_F(WovenPreview, ViewMenuOpensTheDockBesideTheChart) {
  TMDIChild* child = NewChart(8, 6, BPpeyote);
  QAction* item = Item("WovenPreview1");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QStringLiteral("Woven Preview"));
  EXPECT_TRUE(Glintweave->View1->actions().contains(item));
  TWovenPreviewForm* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(Glintweave->dockWidgetArea(form), Qt::RightDockWidgetArea);
  EXPECT_EQ(form->Followed(), child);
  for (const char* name : {"PreviewBead", "PreviewTube", "TubeAngle", "PreviewExport", "PreviewZoom"})
    EXPECT_NE(form->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
  EXPECT_EQ(form->PreviewBead->itemText(0), QStringLiteral("Cylinder"));
  EXPECT_EQ(form->PreviewBead->itemText(1), QStringLiteral("Round"));
  EXPECT_EQ(form->TubeAngle->minimum(), 0);
  EXPECT_EQ(form->TubeAngle->maximum(), 359);
  EXPECT_EQ(form->View->Picture(), Expected(*form, *child->Pattern));
  form->PreviewBead->setCurrentIndex(1);
  Settle();
  EXPECT_EQ(form->Options().Bead, EBeadShape::Round);
  EXPECT_EQ(form->View->Picture(), Expected(*form, *child->Pattern));
}

TEST_F(WovenPreview, FollowsAnEditRepaintingOnlyTheBead) {
  TMDIChild* child = NewChart(10, 8, BPbrick);
  TWovenPreviewForm* form = Open();
  ASSERT_NE(form, nullptr);
  TPaintSpy spy;
  form->View->installEventFilter(&spy);
  Settle();
  spy.Painted.clear();
  PaintAt(child, 23, 0x2040C0);
  Settle();
  ASSERT_EQ(child->Pattern->Beads()[23].Color, 0x2040C0u);
  EXPECT_EQ(form->BeadsRedrawn(), 1);
  EXPECT_EQ(form->View->Picture(), Expected(*form, *child->Pattern));
  const StoredBead& b = child->Pattern->Beads()[23];
  const QRect cell = MakePreviewLayout(*child->Pattern, form->Options()).CellRect(b.Row, b.Column);
  ASSERT_FALSE(spy.Painted.empty());
  for (const QRect& r : spy.Painted) EXPECT_TRUE(cell.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
  form->View->removeEventFilter(&spy);
}

TEST_F(WovenPreview, TubeTurnsWithTheSliderAndTheDragAndFollowsEdits) {
  TMDIChild* child = NewChart(30, 6, BPpeyote);
  TWovenPreviewForm* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->TubeAngle->isEnabled());
  QTest::mouseClick(form->PreviewTube, Qt::LeftButton);
  Settle();
  ASSERT_TRUE(form->PreviewTube->isChecked());
  EXPECT_TRUE(form->TubeAngle->isEnabled());
  form->TubeAngle->setValue(90);
  Settle();
  EXPECT_EQ(form->View->Picture(), Expected(*form, *child->Pattern));
  // Dragging the tube to the right turns it the same way.
  const int before = form->TubeAngle->value();
  QWidget* view = form->View;
  const QPoint from(view->width() / 2 - 20, view->height() / 2);
  QTest::mousePress(view, Qt::LeftButton, {}, from);
  QTest::mouseMove(view, from + QPoint(30, 0));
  QTest::mouseRelease(view, Qt::LeftButton, {}, from + QPoint(30, 0));
  Settle();
  EXPECT_GT(form->TubeAngle->value(), before);
  EXPECT_EQ(form->View->Picture(), Expected(*form, *child->Pattern));
  // An edit on the tube: drawn at once, just the bead's rows.
  child->Pattern->PaintBeadAt(nullptr, nullptr, 45, BeadPainted, 0x00C000, true);
  EXPECT_EQ(form->BeadsRedrawn(), 1);
  EXPECT_EQ(form->View->Picture(), Expected(*form, *child->Pattern));
}

// A chart worked in the round comes as its tube: the chart's own columns
// round it, turnable; a flat chart after it keeps the box as it was left.
TEST_F(WovenPreview, AChartWorkedInTheRoundIsShownAroundItsTube) {
  TMDIChild* flat = NewChart(9, 4, BPpeyote);
  TWovenPreviewForm* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_FALSE(form->PreviewTube->isChecked());
  TMDIChild* spiral = NewChart(9, 4, BPpeyote);
  spiral->Pattern->SetWorked(EWorked::Round);
  form->Follow(spiral);
  Settle();
  EXPECT_TRUE(form->PreviewTube->isChecked());
  EXPECT_TRUE(form->TubeAngle->isEnabled());
  const TPreviewLayout layout = MakePreviewLayout(*spiral->Pattern, form->Options(), true);
  EXPECT_EQ(form->View->Picture().width(), TubeWidth(9 * layout.Shape.Width));
  EXPECT_EQ(form->View->Picture().height(), layout.Size.height());
  EXPECT_EQ(form->View->Picture(), Expected(*form, *spiral->Pattern));
  // An edit at the seam, where the climb is greatest: drawn bead by bead as
  // the whole tube would be.
  spiral->Pattern->PaintBeadAt(nullptr, nullptr, 2 * 9 - 1, BeadPainted, 0x00C000, true);
  EXPECT_EQ(form->BeadsRedrawn(), 1);
  EXPECT_EQ(form->View->Picture(), Expected(*form, *spiral->Pattern));
  // Cleared by hand, it stays cleared for the flat chart.
  QTest::mouseClick(form->PreviewTube, Qt::LeftButton);
  Settle();
  form->Follow(flat);
  Settle();
  EXPECT_FALSE(form->PreviewTube->isChecked());
  EXPECT_EQ(form->View->Picture(), Expected(*form, *flat->Pattern));
}

// A bead crochet rope comes round its tube, one turn N + 1/2 beads: a bead
// painted in the chart window is drawn there at once, and the dock's angle
// turns it round to the right. Flat, the rope is its unrolled drawing.
TEST_F(WovenPreview, ARopeIsShownRoundItsTubeAndTurnsWithTheAngle) {
  TMDIChild* rope = NewChart(10, 8, BPcrochet);
  ASSERT_NE(rope, nullptr);
  TWovenPreviewForm* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->PreviewTube->isChecked());
  EXPECT_TRUE(form->TubeAngle->isEnabled());
  const TPreviewLayout layout = MakePreviewLayout(*rope->Pattern, form->Options(), true);
  EXPECT_EQ(form->View->Picture().width(), TubeWidth(21 * layout.Shape.Width / 2));
  EXPECT_EQ(form->View->Picture(), Expected(*form, *rope->Pattern));
  // The 44th bead crocheted, in the middle of the rope's height.
  const int index = rope->Pattern->Geometry().RopeIndex(43);
  PaintAt(rope, index, 0x20C020);
  Settle();
  ASSERT_EQ(rope->Pattern->Beads()[std::size_t(index)].Color, 0x20C020u);
  EXPECT_EQ(form->BeadsRedrawn(), 1);
  EXPECT_EQ(form->View->Picture(), Expected(*form, *rope->Pattern));
  // Where the green bead shows across its row of the picture.
  const int y = int(layout.BodyRect(index / 10, index % 10).center().y());
  auto green = [&] {
    const QImage shown = form->View->Picture();
    int sum = 0, n = 0;
    for (int x = 0; x < shown.width(); ++x) {
      const QColor c = shown.pixelColor(x, y);
      if (c.green() > 2 * c.red() && c.green() > 2 * c.blue() && c.green() > 60) {
        sum += x;
        ++n;
      }
    }
    return n ? double(sum) / n : -1.0;
  };
  const double facing = -360.0 * (layout.BodyRect(index / 10, index % 10).center().x() - layout.Size.width() / 2.0) /
                        layout.Size.width();
  form->TubeAngle->setValue((int(std::lround(facing)) + 360) % 360);
  Settle();
  const double front = green();
  ASSERT_GE(front, 0);
  EXPECT_NEAR(front, form->View->Picture().width() / 2.0, 3.0);
  form->TubeAngle->setValue((form->TubeAngle->value() + 30) % 360);
  Settle();
  EXPECT_GT(green(), front + 3);
  form->TubeAngle->setValue((form->TubeAngle->value() + 150) % 360);
  Settle();
  EXPECT_LT(green(), 0);  // round the back
  EXPECT_EQ(form->View->Picture(), Expected(*form, *rope->Pattern));
  // Flat: the rope unrolled, N + 1 beads across.
  QTest::mouseClick(form->PreviewTube, Qt::LeftButton);
  Settle();
  const TPreviewLayout flat = MakePreviewLayout(*rope->Pattern, form->Options());
  EXPECT_EQ(form->View->Picture().width(), 2 * flat.MarginX + 11 * flat.Shape.Width);
  EXPECT_EQ(form->View->Picture(), Expected(*form, *rope->Pattern));
}

// Pattern > Style to a rope and back on the chart shown: drawn again each
// time as the chart now is, its beads where the new style puts them; the
// rope comes round its tube.
TEST_F(WovenPreview, AChartTurnedIntoARopeIsDrawnAgainAsARope) {
  TMDIChild* chart = NewChart(10, 6, BPbrick);
  TWovenPreviewForm* form = Open();
  ASSERT_NE(form, nullptr);
  ASSERT_FALSE(form->PreviewTube->isChecked());
  auto restyle = [&](QAction* style, EPattern now) {
    style->trigger();
    Settle();
    EXPECT_EQ(chart->Pattern->BeadPattern(), now);
    EXPECT_EQ(form->View->Picture(), Expected(*form, *chart->Pattern)) << style->objectName().toStdString();
  };
  restyle(Glintweave->Crochet1, BPcrochet);
  EXPECT_TRUE(form->PreviewTube->isChecked());
  restyle(Glintweave->Brick1, BPbrick);
  EXPECT_TRUE(form->PreviewTube->isChecked());  // as the box was left
  QTest::mouseClick(form->PreviewTube, Qt::LeftButton);
  Settle();
  restyle(Glintweave->Peyote1, BPpeyote);
  EXPECT_FALSE(form->PreviewTube->isChecked());
  restyle(Glintweave->Crochet1, BPcrochet);
  EXPECT_TRUE(form->PreviewTube->isChecked());
}

// Pattern > Worked in the Round on the chart shown: the tube is drawn again
// with the seam joined, and again flat-wrapped when it is switched back.
TEST_F(WovenPreview, SwitchingTheChartToTheRoundRedrawsItsTube) {
  TMDIChild* chart = NewChart(9, 4, BPpeyote);
  TWovenPreviewForm* form = Open();
  ASSERT_NE(form, nullptr);
  QTest::mouseClick(form->PreviewTube, Qt::LeftButton);
  Settle();
  ASSERT_TRUE(form->PreviewTube->isChecked());
  const QImage flatTube = form->View->Picture();
  QAction* round = Glintweave->findChild<QAction*>(QStringLiteral("WorkedInRound1"));
  ASSERT_NE(round, nullptr);
  round->trigger();
  Settle();
  ASSERT_TRUE(chart->Pattern->Geometry().Spiral());
  EXPECT_NE(form->View->Picture(), flatTube);
  EXPECT_EQ(form->View->Picture(), Expected(*form, *chart->Pattern));
  round->trigger();
  Settle();
  EXPECT_EQ(form->View->Picture(), flatTube);
}

TEST_F(WovenPreview, FollowsTheActiveChart) {
  TMDIChild* first = NewChart(5, 5, BPsquare);
  TWovenPreviewForm* form = Open();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->Followed(), first);
  TMDIChild* second = NewChart(7, 3, BPbrick);
  Settle();
  EXPECT_EQ(form->Followed(), second);
  EXPECT_EQ(form->View->Picture(), Expected(*form, *second->Pattern));
  Glintweave->ClientArea->closeActiveSubWindow();
  Settle();
  EXPECT_EQ(form->Followed(), first);
  EXPECT_EQ(form->View->Picture(), Expected(*form, *first->Pattern));
}

TEST_F(WovenPreview, TheDockLeavesTheStatusBarsPanelsWhole) {
  // At the frame's starting width the bar is laid out for, the dock leaves it less.
  NewChart(20, 10, BPpeyote);
  QWidget* bar = Glintweave->StatusBar;
  const int startWidth = bar->width();
  const QRect paint = Glintweave->PaintColor->geometry(), fill = Glintweave->FillColor->geometry();
  TWovenPreviewForm* form = Open();
  ASSERT_NE(form, nullptr);
  Settle();
  ASSERT_LT(bar->width(), startWidth) << "the dock takes room beside the charts";
  for (QWidget* panel : std::initializer_list<QWidget*>{Glintweave->PaintLbl, Glintweave->PaintColor,
                                                        Glintweave->FillLbl, Glintweave->FillColor}) {
    EXPECT_GE(panel->x(), 0) << panel->objectName().toStdString();
    EXPECT_LE(panel->geometry().right(), bar->width() - 1) << panel->objectName().toStdString();
  }
  EXPECT_LT(Glintweave->ClipLbl->geometry().right(), Glintweave->PaintOuterBvl->x());
  EXPECT_EQ(Glintweave->FillOuterBvl->geometry().right(), bar->width() - 1);
  // Closed again, the panels go back where they were.
  form->close();
  Settle();
  EXPECT_EQ(Glintweave->PaintColor->geometry(), paint);
  EXPECT_EQ(Glintweave->FillColor->geometry(), fill);
}

TEST_F(WovenPreview, TheDockOpensWideEnoughToShowTheWork) {
  Glintweave->resize(1500, 900);
  NewChart(80, 40, BPpeyote);
  TWovenPreviewForm* form = Open();
  ASSERT_NE(form, nullptr);
  Settle();
  EXPECT_GE(form->width(), Glintweave->width() / 3 - 8) << form->width() << " of " << Glintweave->width();
  EXPECT_GT(Glintweave->ClientArea->width(), Glintweave->width() / 2) << "the charts keep most of the frame";
}

TEST_F(WovenPreview, ExportSavesThePictureAsPng) {
  NewChart(6, 4, BPsquare);
  TWovenPreviewForm* form = Open();
  ASSERT_NE(form, nullptr);
  const QString file = Path(QStringLiteral("woven.png"));
  Ui.SaveFiles.push_back(file);
  QTest::mouseClick(form->PreviewExport, Qt::LeftButton);
  Settle();
  const QImage written(file);
  ASSERT_FALSE(written.isNull());
  EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), form->View->Picture());
  // A file it cannot write is named, and nothing is left behind.
  Ui.Clear();
  const QString bad = Path(QStringLiteral("no/such/folder/woven.png"));
  EXPECT_FALSE(form->ExportTo(bad));
  ASSERT_FALSE(Ui.Messages.empty());
  EXPECT_TRUE(Ui.Messages.back().Text.contains(QStringLiteral("woven.png")));
  EXPECT_FALSE(QFile::exists(bad));
}

TEST_F(WovenPreview, BeadCountsSetsAColoursFinish) {
  TMDIChild* child = NewChart(6, 4, BPsquare);
  child->Pattern->PaintBeadAt(nullptr, nullptr, 2, BeadPainted, 0x3366CC, true);
  TWovenPreviewForm* form = Open();
  Item("BeadCounts1")->trigger();
  Settle();
  TBeadCountsForm* counts = Glintweave->findChild<TBeadCountsForm*>(QStringLiteral("BeadCounts_f"));
  ASSERT_NE(counts, nullptr);
  counts->Refresh();
  int row = -1;
  for (int r = 0; r < counts->BeadCountsTable->model()->rowCount(); ++r)
    if (counts->BeadCountsTable->model()->index(r, 1).data().toString().contains(QStringLiteral("CC6633"), Qt::CaseInsensitive))
      row = r;
  ASSERT_GE(row, 0);
  QMenu* menu = counts->FinishMenu(row);
  ASSERT_NE(menu, nullptr);
  QAction* metallic = menu->findChild<QAction*>(QStringLiteral("FinishMetallic"));
  ASSERT_NE(metallic, nullptr);
  EXPECT_TRUE(menu->findChild<QAction*>(QStringLiteral("FinishOpaque"))->isChecked());
  child->Modified = false;
  metallic->trigger();
  Settle();
  EXPECT_EQ(child->Pattern->Finishes().Finish(0x3366CC), EBeadFinish::Metallic);
  EXPECT_TRUE(child->Modified);
  EXPECT_EQ(form->View->Picture(), Expected(*form, *child->Pattern));
  EXPECT_EQ(counts->FinishMenu(99), nullptr);
}

TEST_F(WovenPreview, PaletteEditorSetsAColoursFinish) {
  TMDIChild* child = NewChart(4, 4, BPsquare);
  Glintweave->ChangePalette1->trigger();
  Settle();
  ASSERT_TRUE(PalletChange && PalletChange->isVisible());
  const TColor color = child->ColorList()[0].Color;
  QMenu* menu = PalletChange->FinishMenu(1);
  ASSERT_NE(menu, nullptr);
  menu->findChild<QAction*>(QStringLiteral("FinishSilverlined"))->trigger();
  EXPECT_EQ(child->Pattern->Finishes().Finish(color), EBeadFinish::SilverLined);
  EXPECT_TRUE(child->Modified);
  // Saved and opened again, the finish is still there.
  const QString file = Path(QStringLiteral("finished.bfp"));
  ASSERT_TRUE(child->Pattern->WritePatternFile(file));
  TBeadPattern reopened;
  ASSERT_TRUE(reopened.ReadPatternFile(file));
  EXPECT_EQ(reopened.Finishes().Finish(color), EBeadFinish::SilverLined);
  PalletChange->close();
}

}  // namespace
