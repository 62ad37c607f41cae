// A colour's finish set from the palette editor's or Bead Counts' context menu
// is one step of Edit > Undo and Redo, marks the chart changed, is followed by
// the woven preview, and what stands after undo is what is saved.
#include "GuiTest.h"

#include "frame/BeadCountsForm.h"
#include "frame/WovenPreviewForm.h"
#include "frame/WovenPreviewView.h"
#include "palette/Pallet.h"
#include "preview/BeadPreview.h"

#include <QContextMenuEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTableView>

namespace {

constexpr TColor Blue = 0x3366CC;

class FinishUndo : public GuiTest {
protected:
  QAction* Item(const char* name) const { return Glintweave->findChild<QAction*>(QString::fromLatin1(name)); }
  // Back to the frame from another window, as a click on its menu bar does.
  void BackToTheFrame(TMDIChild* child) {
    Glintweave->activateWindow();
    Settle();
    ASSERT_EQ(Glintweave->ActiveMDIChild(), child);
  }
  void Trigger(const char* name) {
    QAction* item = Item(name);
    ASSERT_NE(item, nullptr) << name;
    item->trigger();
    Settle();
  }
  // Right-clicks at the widget's point and picks the item from the menu that opens.
  static void ChooseFromContextMenu(QWidget* widget, QPoint at, const char* itemName) {
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    QMenu* menu = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QStringLiteral("FinishMenu") && w->isVisible()) menu = qobject_cast<QMenu*>(w);
    ASSERT_NE(menu, nullptr) << "no finish menu opened";
    QAction* item = menu->findChild<QAction*>(QString::fromLatin1(itemName));
    ASSERT_NE(item, nullptr) << itemName;
    const QPointer<QMenu> open(menu);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    Settle();
    EXPECT_TRUE(!open || !open->isVisible()) << "the menu closes once an item is chosen";
  }
  TWovenPreviewForm* OpenPreview() {
    Trigger("WovenPreview1");
    return Glintweave->findChild<TWovenPreviewForm*>(QStringLiteral("WovenPreviewForm"));
  }
  static QImage Expected(TWovenPreviewForm& form, const TBeadPattern& p) {
    return TBeadPreview(form.Options()).Render(p);
  }
  // The Bead Counts row of the colour.
  static QPoint RowOf(TBeadCountsForm& counts, TColor color) {
    QAbstractItemModel* model = counts.BeadCountsTable->model();
    const QString hex = QString::asprintf("%06X", unsigned(((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF)));
    for (int r = 0; r < model->rowCount(); ++r)
      if (model->index(r, 1).data().toString().contains(hex, Qt::CaseInsensitive))
        return counts.BeadCountsTable->visualRect(model->index(r, 0)).center();
    return {-1, -1};
  }
};

TEST_F(FinishUndo, BeadCountsFinishIsUndoneAndRedoneAndThePreviewFollows) {
  TMDIChild* child = NewChart(6, 4, BPsquare);
  child->Pattern->PaintBeadAt(nullptr, nullptr, 2, BeadPainted, Blue, true);
  child->Pattern->ClearUndo();
  TWovenPreviewForm* form = OpenPreview();
  ASSERT_NE(form, nullptr);
  Trigger("BeadCounts1");
  auto* counts = Glintweave->findChild<TBeadCountsForm*>(QStringLiteral("BeadCounts_f"));
  ASSERT_NE(counts, nullptr);
  counts->Refresh();
  const QPoint row = RowOf(*counts, Blue);
  ASSERT_GE(row.y(), 0);
  const QImage opaque = form->View->Picture();

  child->Modified = false;
  ChooseFromContextMenu(counts->BeadCountsTable->viewport(), row, "FinishMetallic");
  EXPECT_EQ(child->Pattern->Finishes().Finish(Blue), EBeadFinish::Metallic);
  EXPECT_TRUE(child->Modified);
  const QImage metallic = form->View->Picture();
  EXPECT_EQ(metallic, Expected(*form, *child->Pattern));
  EXPECT_NE(metallic, opaque);

  // The preview and the counts stayed with the chart while Bead Counts had the focus.
  EXPECT_EQ(form->Followed(), child);
  EXPECT_GE(RowOf(*counts, Blue).y(), 0);

  BackToTheFrame(child);
  child->Modified = false;
  Trigger("Undo1");
  EXPECT_EQ(child->Pattern->Finishes().Finish(Blue), EBeadFinish::Opaque);
  EXPECT_TRUE(child->Modified);
  EXPECT_EQ(form->View->Picture(), opaque);

  child->Modified = false;
  Trigger("Redo1");
  EXPECT_EQ(child->Pattern->Finishes().Finish(Blue), EBeadFinish::Metallic);
  EXPECT_TRUE(child->Modified);
  EXPECT_EQ(form->View->Picture(), metallic);

  // Choosing the finish the colour already has is no step at all.
  ChooseFromContextMenu(counts->BeadCountsTable->viewport(), RowOf(*counts, Blue), "FinishMetallic");
  BackToTheFrame(child);
  Trigger("Undo1");
  EXPECT_EQ(child->Pattern->Finishes().Finish(Blue), EBeadFinish::Opaque);
}

TEST_F(FinishUndo, PaletteEditorFinishTakesItsTurnWithPaintingAndTheUndoneStateIsSaved) {
  TMDIChild* child = NewChart(5, 4, BPpeyote);
  const TColor color = child->ColorList()[0].Color & 0xFFFFFFu;
  Glintweave->ChangePalette1->trigger();
  Settle();
  ASSERT_TRUE(PalletChange && PalletChange->isVisible());
  QWidget* swatch = PalletChange->findChild<QWidget*>(QStringLiteral("DbImage1"));
  ASSERT_NE(swatch, nullptr);
  ChooseFromContextMenu(swatch, swatch->rect().center(), "FinishTransparent");
  ASSERT_EQ(child->Pattern->Finishes().Finish(color), EBeadFinish::Transparent);
  child->Pattern->PaintBeadAt(nullptr, nullptr, 3, BeadPainted, color, true);
  ChooseFromContextMenu(swatch, swatch->rect().center(), "FinishAb");
  ASSERT_EQ(child->Pattern->Finishes().Finish(color), EBeadFinish::AB);
  PalletChange->close();
  Settle();

  BackToTheFrame(child);
  Trigger("Undo1");  // the second finish
  EXPECT_EQ(child->Pattern->Finishes().Finish(color), EBeadFinish::Transparent);
  EXPECT_EQ(child->Pattern->Beads()[3].State, BeadPainted);
  Trigger("Undo1");  // the paint
  EXPECT_EQ(child->Pattern->Beads()[3].State, BeadBase);
  EXPECT_EQ(child->Pattern->Finishes().Finish(color), EBeadFinish::Transparent);

  // Saved as it stands, and opened again.
  const QString file = Path(QStringLiteral("finishes.bfp"));
  Ui.SaveFiles = {file};
  Glintweave->FileSaveAsItem->trigger();
  Settle();
  ASSERT_TRUE(QFile::exists(file));
  EXPECT_FALSE(child->Modified);
  Glintweave->ClientArea->closeAllSubWindows();
  Settle();
  ASSERT_EQ(Glintweave->MDIChildCount(), 0);
  Ui.OpenFiles = {file};
  Glintweave->FileOpenItem->trigger();
  Settle();
  ASSERT_EQ(Glintweave->MDIChildCount(), 1);
  TMDIChild* reopened = Glintweave->MDIChildren(0);
  EXPECT_EQ(reopened->Pattern->Finishes().Finish(color), EBeadFinish::Transparent);
  EXPECT_EQ(reopened->Pattern->Beads()[3].State, BeadBase);
  // The history is the file's, not the closed window's.
  Trigger("Undo1");
  EXPECT_EQ(reopened->Pattern->Finishes().Finish(color), EBeadFinish::Transparent);
}

}  // namespace
