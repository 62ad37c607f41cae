// The desktop's habits, driven through the real frame offscreen: the title's
// unsaved mark, the tool buttons as one group, the start page, the active
// chart after each way of opening one, and files dropped on the frame.
#include "frame/GuiTest.h"

#include "export/WordChart.h"
#include "frame/ChartRulers.h"
#include "frame/ImportPictureForm.h"
#include "frame/OverviewDock.h"
#include "frame/StartPage.h"
#include "platform/Settings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QButtonGroup>
#include <QImage>
#include <QLabel>
#include <set>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QUrl>

namespace {

class Desktop : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    // The recent-file list is emptied before UpdateMenuItems rebuilds the menus and the start
    // page, so no recent entry is left over; the start page test relies on StartRecent1 appearing
    // only after its own NoteRecentFile.
    ClearRecentFiles();
    Glintweave->UpdateMenuItems();
  }
  // A title as Qt shows it: "[*]" gives way to "*" while the window is modified.
  static QString Shown(const QWidget& w) {
    QString t = w.windowTitle();
    // Only the last "[*]" is replaced, so "NONAME1[*]" reads "NONAME1*" while the window is
    // modified and "NONAME1" once it is not.
    const int at = int(t.lastIndexOf(QStringLiteral("[*]")));
    if (at >= 0) t.replace(at, 3, w.isWindowModified() ? QStringLiteral("*") : QString());
    return t;
  }
  // Searches the frame's descendants for an action with that object name and returns null if none
  // has it, which is why several tests check the result before triggering it.
  QAction* Item(const char* name) const { return Glintweave->findChild<QAction*>(QString::fromLatin1(name)); }
  static void Drop(const QStringList& files) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& f : files) urls << QUrl::fromLocalFile(f);
    data.setUrls(urls);
    // The drag-enter event has to be accepted before a drop would be delivered; both events share
    // one point and one set of mime data, and the mime data stays on the stack until both sends
    // return.
    QDragEnterEvent enter(QPoint(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Glintweave, &enter);
    // An ASSERT in this void helper leaves only the helper, so a refused drag skips the drop while
    // the calling test goes on and still reports the failure.
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(200, 200), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Glintweave, &drop);
  }
};

TEST_F(Desktop, TitlesMarkUnsavedChangesUntilTheSave) {
  EXPECT_EQ(Shown(*Glintweave), "Glintweave");
  TMDIChild* child = NewChart(6, 4);
  ASSERT_NE(child, nullptr);
  Settle();
  // A new chart's caption is its NONAME name, and the frame title shows the active chart's caption
  // before the application name.
  EXPECT_EQ(Shown(*child), "NONAME1");
  EXPECT_EQ(Shown(*Glintweave), "NONAME1 \u2014 Glintweave");
  // A bead painted with the paint tool.
  Glintweave->SelectSpeedBtn(0);
  // The click lands at the centre of bead 5's placed rectangle, half way between its edges, while
  // the paint tool is selected.
  const PlacedBead b = child->Pattern->Bead(5);
  QTest::mouseClick(child->View(), Qt::LeftButton, {}, QPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2));
  Settle();
  ASSERT_TRUE(child->Modified);
  EXPECT_EQ(Shown(*child), "NONAME1*");
  EXPECT_EQ(Shown(*Glintweave), "NONAME1* \u2014 Glintweave");
  // Saving under the named path clears the modified flag, so the "*" drops from both titles and
  // the caption becomes the file's base name.
  ASSERT_TRUE(Glintweave->SaveUnder(child, Path(QStringLiteral("rose.bfp"))));
  Settle();
  EXPECT_EQ(Shown(*child), "rose.bfp");
  EXPECT_EQ(child->Caption(), "rose.bfp");
  EXPECT_EQ(Shown(*Glintweave), "rose.bfp \u2014 Glintweave");
  child->close();
  Settle();
  // Once no chart is left, the frame title falls back to the bare application name.
  EXPECT_EQ(Shown(*Glintweave), "Glintweave");
}

TEST_F(Desktop, TheCheckedToolButtonIsTheCurrentTool) {
  ASSERT_NE(NewChart(5, 5), nullptr);
  QButtonGroup* group = Glintweave->ToolButtons;
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(group->exclusive());
  // Each pair is a button's object name and the ToolCode its click must set; only these eight
  // buttons are clicked.
  const std::pair<const char*, int> buttons[] = {{"PaintBtn", 0},   {"FillBtn", 1},   {"ZoomInBtn", 2},
                                                 {"EraseBtn", 3},   {"DeleteBtn", 5}, {"EyeDropBtn", 7},
                                                 {"ZoomOutBtn", 8}, {"ArrowSpBtn", 16}};
  // Each click must also move the check from the button checked before it, so at most one button
  // is checked at a time.
  for (const auto& [name, code] : buttons) {
    auto* b = Glintweave->findChild<QToolButton*>(QString::fromLatin1(name));
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(Glintweave->ToolCode, code) << name;
    EXPECT_EQ(group->checkedButton(), b) << name;
  }
  // The shapes share a button; a key picks a tool as its button does.
  Glintweave->Circle1->trigger();
  // Triggering the circle action checks the shared ShapeBtn even though no button was clicked.
  EXPECT_EQ(group->checkedButton(), Glintweave->ShapeBtn);
  Item("EraseBtnKey")->trigger();
  EXPECT_EQ(Glintweave->ToolCode, 3);
  EXPECT_EQ(group->checkedButton(), Glintweave->EraseBtn);
  Item("ShapeBtnKey")->trigger();
  EXPECT_EQ(Glintweave->ToolCode, 11);  // the circle chosen last
  EXPECT_EQ(group->checkedButton(), Glintweave->ShapeBtn);
  // A tool chosen elsewhere (the row and column tools) leaves no button checked.
  Glintweave->SelectSpeedBtn(12);
  // SelectSpeedBtn(12) picks a code with no button of its own, so the exclusive group must be able
  // to have none checked.
  EXPECT_EQ(group->checkedButton(), nullptr);
}

TEST_F(Desktop, EveryToolBarButtonTipNamesItsKeyAndTheKeyWorks) {
  for (QToolButton* b : Glintweave->ToolBar->findChildren<QToolButton*>()) {
    const QString tip = b->toolTip();
    ASSERT_TRUE(tip.endsWith(')') && tip.contains(" (")) << b->objectName().toStdString() << " " << tip.toStdString();
    // The key is the text after the last " (" with its closing parenthesis chopped off, so a tip
    // "Fill (F)" gives "F"; an empty parsed sequence means that text was not a key.
    const QKeySequence key(tip.section(QStringLiteral(" ("), -1).chopped(1));
    EXPECT_FALSE(key.isEmpty()) << tip.toStdString();
    bool answered = false;
    // Any action in the frame that answers the key is enough; the test does not check that it
    // picks the same tool as the button.
    for (QAction* a : Glintweave->findChildren<QAction*>())
      if (a->shortcuts().contains(key)) answered = true;
    EXPECT_TRUE(answered) << tip.toStdString();
  }
}

TEST_F(Desktop, PrintingAndExportsWaitForAChart) {
  // All five items need an open chart. They are disabled at the start, enabled once a chart
  // exists, and disabled again after it closes.
  const char* const items[] = {"FilePrintItem", "FilePrintPreviewItem", "FileExportPdfItem", "FileExportWordsItem",
                               "ExportSvg1"};
  for (const char* name : items) {
    ASSERT_NE(Item(name), nullptr) << name;
    EXPECT_FALSE(Item(name)->isEnabled()) << name;
  }
  TMDIChild* child = NewChart(4, 4);
  Settle();
  for (const char* name : items) EXPECT_TRUE(Item(name)->isEnabled()) << name;
  child->close();
  Settle();
  for (const char* name : items) EXPECT_FALSE(Item(name)->isEnabled()) << name;
}

TEST_F(Desktop, TheStartPageShowsWhileNoChartIsOpen) {
  auto* page = Glintweave->findChild<TStartPage*>(QStringLiteral("StartPage"));
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->isVisible());
  for (const char* name : {"StartNewPattern", "StartOpen", "StartImportPicture"})
    EXPECT_NE(page->findChild<QAbstractButton*>(QString::fromLatin1(name)), nullptr) << name;
  // A recent chart, one click away.
  const QString rose = WritePattern(QStringLiteral("rose.bfp"), BPpeyote, 6, 5);
  NoteRecentFile(rose);
  // UpdateMenuItems rebuilds the page's recent list as well as the menus; without this call
  // StartRecent1 would not exist yet.
  Glintweave->UpdateMenuItems();
  auto* recent = page->findChild<QAbstractButton*>(QStringLiteral("StartRecent1"));
  ASSERT_NE(recent, nullptr);
  QTest::mouseClick(recent, Qt::LeftButton);
  Settle();
  ASSERT_EQ(Glintweave->MDIChildCount(), 1);
  EXPECT_EQ(Glintweave->ActiveMDIChild()->Caption(), "rose.bfp");
  EXPECT_FALSE(page->isVisible());
  // Open through the page's own button, then close both: the page comes back.
  const QString tulip = WritePattern(QStringLiteral("tulip.bfp"), BPbrick, 4, 4);
  // The path is queued before StartOpen is clicked, so the seam answers that button's open dialog
  // with tulip.bfp.
  Ui.OpenFiles.push_back(tulip);
  Glintweave->ActiveMDIChild()->close();
  Settle();
  // Closing the only chart must bring the page back before its StartOpen button can be clicked.
  ASSERT_TRUE(page->isVisible());
  QTest::mouseClick(page->findChild<QAbstractButton*>(QStringLiteral("StartOpen")), Qt::LeftButton);
  Settle();
  ASSERT_EQ(Glintweave->MDIChildCount(), 1);
  EXPECT_FALSE(page->isVisible());
  Glintweave->ActiveMDIChild()->close();
  Settle();
  EXPECT_TRUE(page->isVisible());
}

TEST_F(Desktop, AChartOpenedAnyWayBecomesTheActiveOneAndTakesTheKeys) {
  TMDIChild* first = NewChart(5, 5);
  ASSERT_NE(first, nullptr);
  // Each way receives the file to open. The recent-files way notes the file, rebuilds the menu and
  // triggers RecentFile1, which is the entry noted most recently.
  const std::pair<const char*, std::function<void(const QString&)>> ways[] = {
      {"File > Open", [&](const QString& f) { Ui.OpenFiles.push_back(f); Glintweave->FileOpenItem->trigger(); }},
      {"recent files", [&](const QString& f) {
         NoteRecentFile(f);
         Glintweave->FillRecentFilesMenu();
         Glintweave->findChild<QAction*>(QStringLiteral("RecentFile1"))->trigger();
       }},
      {"command line", [&](const QString& f) { Glintweave->OpenFiles({f}); }},
      {"drop", [&](const QString& f) { Drop({f}); }},
  };
  int n = 0;
  for (const auto& [way, open] : ways) {
    // Another chart is the active one before each opening.
    Glintweave->ClientArea->setActiveSubWindow(first);
    first->widget()->setFocus();
    Settle();
    ++n;
    // n runs from 1 to 4, giving way1.bfp to way4.bfp with widths 4 to 7, so each caption check
    // expects a distinct name.
    const QString file = WritePattern(QStringLiteral("way%1.bfp").arg(n), BPsquare, 3 + n, 3);
    open(file);
    Settle();
    TMDIChild* active = Glintweave->ActiveMDIChild();
    ASSERT_NE(active, nullptr) << way;
    EXPECT_EQ(active->Caption(), QStringLiteral("way%1.bfp").arg(n)) << way;
    // The frame's keyboard goes to the new chart (offscreen, no window is active).
    QWidget* focus = Glintweave->focusWidget();
    // Focus may be null; the message then prints "nothing" instead of reading an object name.
    EXPECT_TRUE(active->isAncestorOf(focus)) << way << " focus on "
                                             << (focus ? focus->objectName().toStdString() : "nothing");
  }
}

TEST_F(Desktop, ADroppedPictureOpensImportPictureWithIt) {
  const QString picture = Path(QStringLiteral("leaf.png"));
  // A 12 by 8 picture in one colour is enough to reach the import path; its content is never
  // checked.
  QImage image(12, 8, QImage::Format_RGB32);
  image.fill(QColor(30, 140, 60));
  ASSERT_TRUE(image.save(picture));
  QString shown;
  Drop({picture});
  // The dialog opens once the drop is over.
  WhenModal([&] {
    // Only a TImportPictureForm counts. Any other modal widget leaves the title empty and fails
    // the check below.
    if (auto* form = qobject_cast<TImportPictureForm*>(QApplication::activeModalWidget()))
      shown = form->windowTitle();
  });
  Settle();
  EXPECT_FALSE(shown.isEmpty()) << "no Import Picture dialog";
  // A dropped picture opens the import dialog rather than a chart, so no chart window exists after
  // the drop.
  EXPECT_EQ(Glintweave->MDIChildCount(), 0);
}

}  // namespace

namespace {

TEST_F(Desktop, ImportPictureKeepsItsSettingsBetweenOpenings) {
  {
    // The first form lives in its own block, so it is cancelled and destroyed before the second
    // one is built, and the second reads only what the first left behind.
    TImportPictureForm first(Glintweave);
    first.StyleBox->setCurrentIndex(first.StyleBox->findData(int(BPpeyote)));
    first.WidthEdit->setValue(123);
    first.ColorsEdit->setValue(12);
    first.DitherBox->setCurrentIndex(1);
    first.MinRegionEdit->setValue(4);
    first.PaletteBox->setCurrentIndex(1);
    first.CancelBtn->click();
  }
  TImportPictureForm second(Glintweave);
  EXPECT_EQ(second.StyleBox->currentData().toInt(), int(BPpeyote));
  EXPECT_EQ(second.WidthEdit->value(), 123);
  EXPECT_EQ(second.ColorsEdit->value(), 12);
  EXPECT_EQ(second.DitherBox->currentIndex(), 1);
  EXPECT_EQ(second.MinRegionEdit->value(), 4);
  EXPECT_EQ(second.PaletteBox->currentIndex(), 1);
  // The second form must still hold a palette list; an empty one would mean it restored only its
  // boxes.
  EXPECT_FALSE(second.Settings().Palette.empty()) << "the catalogue was not loaded again";
  // Settings out of range (a hand-edited file) leave the defaults.
  QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Glintweave"), QStringLiteral("Glintweave"))
      .setValue(QStringLiteral("ImportPicture/Width"), 100000);
  // The 100000 is written under the same organisation and application names the form reads from,
  // and the form shows the default width of 80 instead.
  TImportPictureForm third(Glintweave);
  EXPECT_EQ(third.WidthEdit->value(), 80);
}

}  // namespace

namespace {

TEST_F(Desktop, TheStatusBarShowsTheActiveChartsFinishedSize) {
  auto* label = Glintweave->StatusBar->findChild<QLabel*>(QStringLiteral("FinishedSizeLbl"));
  ASSERT_NE(label, nullptr);
  // With no chart open the label is blank.
  EXPECT_TRUE(label->text().isEmpty());
  TMDIChild* bracelet = NewChart(60, 30, BPpeyote);
  Settle();
  // At 25.4 mm to the inch, 78 mm gives 3.07, shown as 3.1 in, and 49 mm gives 1.93, shown as 1.9
  // in.
  EXPECT_EQ(label->text(), "78 x 49 mm (3.1 x 1.9 in)");
  TMDIChild* square = NewChart(10, 10, BPsquare);
  Settle();
  EXPECT_EQ(label->text(), "13 x 16 mm (0.5 x 0.6 in)");
  // Reactivating the first chart brings its size back, so the label follows the active chart
  // rather than the chart made last.
  Glintweave->ClientArea->setActiveSubWindow(bracelet);
  Settle();
  EXPECT_EQ(label->text(), "78 x 49 mm (3.1 x 1.9 in)");
  // Another bead type shows at the next look at the chart.
  bracelet->Pattern->Names().BeadType = EBeadType::Round8;
  const PlacedBead b = bracelet->Pattern->Bead(0);
  QTest::mouseMove(bracelet->View(), QPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2));
  // After the move the sizes are 60 × 2.5 = 150 mm and 30 × 3 + 1.5 = 91.5 mm, shown as 92; in
  // inches 150 / 25.4 ≈ 5.9 and 92 / 25.4 ≈ 3.6.
  Settle();
  // 60 beads 2.5 mm long; 30 of 3 mm and half a bead.
  EXPECT_EQ(label->text(), "150 x 92 mm (5.9 x 3.6 in)");
  (void)square;
}

}  // namespace

namespace {

// Each ruler's numbers stand over the beads the printed chart gives them.
void ExpectRulersMatchThePrintedChart(TMDIChild& child, const std::string& when) {
  // Ruler positions are compared in the scroller's coordinates. origin maps the view's (0, 0) into
  // them, and bead edges, which are view coordinates, are shifted by it.
  const TBeadPattern& p = *child.Pattern;
  const int width = p.BeadPatternWidth(), height = p.BeadPatternHeight();
  auto* rows = child.findChild<TChartRuler*>(QStringLiteral("RowRuler"));
  auto* columns = child.findChild<TChartRuler*>(QStringLiteral("ColumnRuler"));
  ASSERT_TRUE(rows && columns) << when;
  const QPoint origin = child.View()->mapTo(child.Scroller(), QPoint(0, 0));
  const auto rowLabels = rows->Labels();
  // Asking for more than three labels keeps the checks from passing on a nearly empty ruler.
  ASSERT_GT(rowLabels.size(), 3u) << when;
  for (const auto& l : rowLabels) {
    int row = -1;
    // A label is text, so its row is found by searching for the first row whose chart label
    // matches; a label that matches no row fails the ASSERT.
    for (int r = 0; r < height && row < 0; ++r)
      if (ChartRowLabel(p.BeadPattern(), height, r) == l.Text) row = r;
    ASSERT_GE(row, 0) << when << " row label " << l.Text.toStdString();
    // Bead row × width is the first bead of that row. The label must lie between that bead's top
    // and its bottom plus half a bead's height.
    const PlacedBead b = p.Bead(std::size_t(row) * std::size_t(width));
    EXPECT_GE(l.At, b.Top + origin.y()) << when << " " << l.Text.toStdString();
    EXPECT_LE(l.At, b.Bottom + origin.y() + (b.Bottom - b.Top) / 2) << when << " " << l.Text.toStdString();
    // Rows count from the bottom, so a label is bold where height − row is a multiple of ten; in a
    // 90-row chart that includes row 80, the tenth from the bottom.
    EXPECT_EQ(l.Bold, (height - row) % 10 == 0) << when;
  }
  const auto columnLabels = columns->Labels();
  ASSERT_GT(columnLabels.size(), 3u) << when;
  for (const auto& l : columnLabels) {
    // Column labels are 1-based, so "10" is column 9 and is bold because 9 + 1 is a multiple of
    // ten; its position may sit up to half a bead left of the bead.
    const int column = l.Text.toInt() - 1;
    ASSERT_TRUE(column >= 0 && column < width) << when;
    const PlacedBead b = p.Bead(std::size_t(column));
    EXPECT_GE(l.At, b.Left + origin.x() - (b.Right - b.Left) / 2) << when << " column " << column;
    EXPECT_LE(l.At, b.Right + origin.x()) << when << " column " << column;
    EXPECT_EQ(l.Bold, (column + 1) % 10 == 0) << when;
  }
}

TEST_F(Desktop, RulersNumberRowsAndColumnsAsThePrintedChartAndFollowTheView) {
  // The checkable Rulers1 action starts out checked, so rulers show on a new chart.
  QAction* rulers = Item("Rulers1");
  ASSERT_NE(rulers, nullptr);
  EXPECT_TRUE(rulers->isCheckable());
  EXPECT_TRUE(rulers->isChecked());
  TMDIChild* child = NewChart(120, 90, BPpeyote);
  ASSERT_NE(child, nullptr);
  // At 700 by 500 the window is smaller than the 120 by 90 chart, so the chart scrolls.
  child->resize(700, 500);
  Settle();
  auto* rows = child->findChild<TChartRuler*>(QStringLiteral("RowRuler"));
  ASSERT_NE(rows, nullptr);
  EXPECT_TRUE(rows->isVisible());
  ExpectRulersMatchThePrintedChart(*child, "zoom 1");
  const QString firstAtZoom1 = rows->Labels().front().Text;
  // Scrolled down a page: the first numbers in view are further down the chart.
  QScrollBar* bar = child->Scroller()->verticalScrollBar();
  // Scrolling down one page step changes which rows are in view, so the first row label must
  // differ from the unscrolled one.
  bar->setValue(bar->pageStep());
  Settle();
  ExpectRulersMatchThePrintedChart(*child, "scrolled");
  EXPECT_NE(rows->Labels().front().Text, firstAtZoom1);
  bar->setValue(0);
  // The empty loop steps the zoom up until it reaches 2.25 or StepZoom reports that it cannot go
  // further.
  while (child->Pattern->Zoom() < 2.25f && child->Tools.StepZoom(1)) {
  }
  Settle();
  ExpectRulersMatchThePrintedChart(*child, "zoom 2.25");
  // The bead under the pointer is marked on both.
  const PlacedBead b = child->Pattern->Bead(std::size_t(3) * 120 + 7);
  QTest::mouseMove(child->View(), QPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2));
  Settle();
  EXPECT_EQ(rows->Marked(), 3);
  EXPECT_EQ(child->findChild<TChartRuler*>(QStringLiteral("ColumnRuler"))->Marked(), 7);
  // Triggering the checked action unchecks it and hides the rulers.
  rulers->trigger();
  Settle();
  EXPECT_FALSE(rows->isVisible());
}

}  // namespace

namespace {

// A rope's rounds are numbered where each begins, none over another though
// now and then two begin on one drawn row; its columns, which wind round the
// helix, are not numbered.
TEST_F(Desktop, RulersNumberARopesRoundsWhereEachBeginsAndNoneOverAnother) {
  // Width 10 is the N of the round formula below.
  TMDIChild* child = NewChart(10, 31, BPcrochet);
  ASSERT_NE(child, nullptr);
  while (child->Pattern->Zoom() < 2.25f && child->Tools.StepZoom(1)) {
  }
  // The 500 by 1000 window shows enough rows for more than 20 labels.
  child->resize(500, 1000);
  Settle();
  auto* rows = child->findChild<TChartRuler*>(QStringLiteral("RowRuler"));
  auto* columns = child->findChild<TChartRuler*>(QStringLiteral("ColumnRuler"));
  ASSERT_TRUE(rows && columns);
  EXPECT_TRUE(columns->Labels().empty());
  const auto labels = rows->Labels();
  ASSERT_GT(labels.size(), 20u);
  // The smallest allowed gap between neighbouring labels is four fifths of a font line, for
  // example 12 pixels for a 15-pixel font.
  const int room = QFontMetrics(rows->font()).height() * 8 / 10;
  const QPoint origin = child->View()->mapTo(child->Scroller(), QPoint(0, 0));
  const TStitchGeometry g = child->Pattern->Geometry();
  std::set<int> drawnRows;
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (i > 0) {
      EXPECT_GE(std::abs(labels[i].At - labels[i - 1].At), room) << labels[i].Text.toStdString();
    }
    // Round r (from the bottom) begins with the bead crocheted at (r - 1) N.
    const int round = labels[i].Text.toInt();
    // With N = 10, round 3 begins at crochet position 20. RopeIndex turns that position into the
    // chart index of its bead, and the label must lie between that bead's top and bottom.
    const PlacedBead first = child->Pattern->Bead(std::size_t(g.RopeIndex(std::int64_t(round - 1) * 10)));
    EXPECT_GE(labels[i].At, first.Top + origin.y()) << round;
    EXPECT_LE(labels[i].At, first.Bottom + origin.y()) << round;
    // The set keeps each label's drawn row by its top edge, so equal sizes below mean no two
    // labels share a row.
    drawnRows.insert(first.Top);
  }
  // One label a drawn row at most.
  EXPECT_EQ(drawnRows.size(), labels.size());
}

TEST_F(Desktop, TheOverviewFramesTheShownPartFollowsEditsAndScrollsOnAClick) {
  QAction* item = Item("Overview1");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isCheckable());
  TMDIChild* child = NewChart(300, 200, BPsquare);
  ASSERT_NE(child, nullptr);
  // At 420 by 320 the window is far smaller than the 300 by 200 chart, leaving room to scroll both
  // ways.
  child->resize(420, 320);
  Settle();
  item->trigger();
  Settle();
  auto* dock = Glintweave->findChild<TOverviewDock*>(QStringLiteral("OverviewDock"));
  ASSERT_NE(dock, nullptr);
  ASSERT_TRUE(dock->isVisible());
  TOverviewView* view = dock->View;
  // Its picture is the dock's size, not the chart's.
  ASSERT_FALSE(view->Picture().isNull());
  EXPECT_LE(view->Picture().width(), view->width());
  EXPECT_LE(view->Picture().height(), view->height());
  // scale turns chart-view pixels into overview pixels; at a scale of 0.1, for example, a scroll
  // value of 1000 must put the frame's x at 100, within 1.5 pixels.
  const double scale = double(view->ChartArea().width()) / child->View()->width();
  EXPECT_EQ(view->ShownFrame().topLeft(), QPoint(0, 0));
  // The frame follows scrolling.
  QScrollBar* across = child->Scroller()->horizontalScrollBar();
  across->setValue(across->maximum() / 2);
  Settle();
  EXPECT_NEAR(view->ShownFrame().x(), across->value() * scale, 1.5);
  // A click centres the chart's window on the place clicked.
  const QPoint target(view->ChartArea().width() / 3, view->ChartArea().height() / 2);
  QTest::mouseClick(view, Qt::LeftButton, {}, target);
  Settle();
  const QRect frame = view->ShownFrame();
  EXPECT_NEAR(frame.center().x(), target.x(), 2.0);
  EXPECT_NEAR(frame.center().y(), target.y(), 2.0);
  // Edits show at once: a block of beads large enough to cover pixels.
  for (int r = 140; r < 160; ++r)
    for (int c = 100; c < 120; ++c)
      child->Pattern->PaintBeadAt(nullptr, nullptr, r * 300 + c, BeadPainted, 0x0000FF, true);
  // The painted block covers rows 140 to 159 and columns 100 to 119, indexed r × 300 + c for the
  // 300-bead width. Bead (150, 110) inside the block is then looked up at its scaled top-left
  // corner.
  const PlacedBead b = child->Pattern->Bead(std::size_t(150) * 300 + 110);
  const QPoint at(int(b.Left * scale), int(b.Top * scale));
  EXPECT_EQ(view->Picture().pixel(at), ToQRgb(0x0000FF));
  // The pixel near the overview's corner lies far from the block, so it must keep another colour,
  // which shows the picture was not recoloured as a whole.
  EXPECT_NE(view->Picture().pixel(1, 1), ToQRgb(0x0000FF));
}

}  // namespace
