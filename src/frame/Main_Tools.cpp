// Tool selection, the shape popup, menu enabling and the Window menu.
#include "frame/Main.h"

#include "chartwindow/ChildWin.h"
#include "frame/Main_ChartHost.h"
#include "frame/about.h"

#include <QActionGroup>
#include <QMdiArea>
#include <QMenu>
#include <QToolButton>

#include <exception>

// Counts the chart windows in the MDI area that are not yet closed. Sub-windows of other kinds and
// charts marked closed are skipped, so a chart that is closing no longer keeps menu items enabled.
int TGlintweave::MDIChildCount() const {
  int n = 0;
  for (QMdiSubWindow* w : ClientArea->subWindowList()) {
    auto* child = qobject_cast<TMDIChild*>(w);
    if (child && !child->Closed()) ++n;
  }
  return n;
}

// Gives the chart at place index, counting open charts in the area's list order exactly as
// MDIChildCount does, so indexes 0 to count-1 always match. A negative index, or one past the end,
// gives null.
TMDIChild* TGlintweave::MDIChildren(int index) const {
  int n = 0;
  for (QMdiSubWindow* w : ClientArea->subWindowList()) {
    auto* child = qobject_cast<TMDIChild*>(w);
    if (!child || child->Closed()) continue;
    if (n++ == index) return child;
  }
  return nullptr;
}

// The active sub-window only when it is a chart that is not closed; otherwise null, even when some
// other kind of sub-window is active.
TMDIChild* TGlintweave::ActiveMDIChild() const {
  auto* child = qobject_cast<TMDIChild*>(ClientArea->activeSubWindow());
  if (child && !child->Closed()) return child;
  return nullptr;
}

// Stores the tool code and gives every open chart that tool's cursor. With no chart open, only the
// checked marks are refreshed.
void TGlintweave::SelectSpeedBtn(int code) {
  try {
    const int count = MDIChildCount();
    if (count == 0) {
      ShowToolChecked();  // tool and cursors stay as they are
      return;
    }
    // cursor slot of each tool code; 0: the arrow
    static const int cursorSlots[17] = {7, 8, 11, 5, 6, 12, 6, 9, 10, 0, 0, 6, 12, 12, 12, 12, 0};
    // Codes outside 0..16, and 10 itself, are stored as 10 and get the arrow. For example, code 3
    // is stored as 3 and uses cursor slot 5, while code 20 is stored as 10 with slot 0.
    int stored = code;
    int slot = 0;
    if (code >= 0 && code <= 16 && code != 10) {
      slot = cursorSlots[code];
    } else {
      stored = 10;
    }
    // A slot whose cursor was never loaded falls back to the arrow too.
    const QCursor cursor =
        slot && ScreenCursors[slot] ? *ScreenCursors[slot] : QCursor(Qt::ArrowCursor);
    // ToolCode is set inside the loop, so it changes only once an open chart is actually reached.
    for (int i = count - 1; i >= 0; --i) {
      TMDIChild* child = MDIChildren(i);
      if (!child) continue;
      ToolCode = static_cast<std::uint8_t>(stored);
      child->SetToolCursor(cursor);
    }
    ShowToolChecked();
  } catch (const std::exception&) {
    // a failing window ends the visit; the ones already done keep their cursor
  }
}

// Kinds 0, 1 and 3 each have their own menu item and glyph. Any other kind checks None2 and shows
// the all-shapes glyph. The matching drawing tool is then selected.
void TGlintweave::ShapeItemClick(std::uint8_t kind) {
  QAction* item = None2;
  const QPixmap* picture = &AllShapesGlyph;
  switch (kind) {
    case 0: item = Rectangel1; picture = &RectGlyph; break;
    case 1: item = Circle1; picture = &CircleGlyph; break;
    case 3: item = Line2; picture = &LinesGlyph; break;
    default: break;
  }
  item->setChecked(true);
  ShapeKind = kind;
  ShapeBtn->setIcon(QIcon(*picture));
  SelectShapeTool();
}

// Maps each shape kind to a tool code: 0 to 6, 1 to 11, 3 to 4, and any other kind to 16.
void TGlintweave::SelectShapeTool() {
  switch (ShapeKind) {
    case 0: SelectSpeedBtn(6); break;
    case 1: SelectSpeedBtn(11); break;
    case 3: SelectSpeedBtn(4); break;
    default: SelectSpeedBtn(16); break;
  }
}

// File and Window commands follow whether any chart is open. Print and export items are looked up
// by object name, so one that was never built is simply passed over.
void TGlintweave::UpdateMenuItems() {
  const bool any = MDIChildCount() > 0;
  for (QAction* a : {FileCloseItem, FileSaveItem, FileSaveAsItem, WindowCascadeItem,
                     WindowTileItem, WindowArrangeItem, WindowMinimizeItem})
    if (a) a->setEnabled(any);
  if (SaveBtn) SaveBtn->setEnabled(any);
  // Nothing to print or export without a chart.
  for (const char* name : {"FilePrintItem", "FilePrintPreviewItem", "FileExportPdfItem", "FileExportWordsItem",
                           "ExportSvg1"})
    if (auto* a = findChild<QAction*>(QString::fromLatin1(name))) a->setEnabled(any);
  ShowStartPage();
  ShowFrameTitle();
  ShowFinishedSize(*this);
}

// The style is remembered even when no menu item is checked for it. Raw1 is looked up by name and
// skipped when it is absent.
void TGlintweave::CheckStyleItem(EPattern style) {
  ShownStyle = style;
  switch (style) {
    case BPbrick: Brick1->setChecked(true); break;
    case BPpeyote: Peyote1->setChecked(true); break;
    case BPsquare: Square1->setChecked(true); break;
    case BP2DropPeyote: TwoDropPeyote1->setChecked(true); break;
    case BPcrochet: Crochet1->setChecked(true); break;
    case BPherringbone: Herringbone1->setChecked(true); break;
    case BPraw:
      if (auto* raw = findChild<QAction*>(QStringLiteral("Raw1"))) raw->setChecked(true);
      break;
    default: break;  // styles no menu offers leave the marks alone
  }
}

void TGlintweave::CheckWorkedItem(bool round, bool possible) {
  WorkedInRound1->setChecked(round);
  WorkedInRound1->setEnabled(possible);
  // Only a herringbone chart twists; the mark follows the active chart.
  const TMDIChild* child = ActiveMDIChild();
  // With no active chart, a default-made geometry decides both twisted-tube states.
  const TStitchGeometry stitch = child ? child->Pattern->Geometry() : TStitchGeometry();
  TwistedTube1->setEnabled(stitch.Pairs());
  TwistedTube1->setChecked(stitch.Twisted());
}

void TGlintweave::CheckGapItems(int rowGap, int columnGap) {
  ShownRowGap = rowGap;
  ShownColumnGap = columnGap;
  // A gap no item names leaves no item of its menu checked.
  RowGapGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  ColumnGapGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
  for (int n = 1; n <= 10; ++n) {
    RowGapItems[n - 1]->setChecked(n == rowGap);
    ColumnGapItems[n - 1]->setChecked(n == columnGap);
  }
  // Exclusive is restored afterwards, so later choices in either menu stay single.
  RowGapGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
  ColumnGapGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
}

// Unmarks the chart that was active before, unless it is this one or has closed. It then marks the
// new one and remembers it. A null window, meaning nothing is active, only unmarks.
void TGlintweave::ChartActivated(QMdiSubWindow* window) {
  auto* child = qobject_cast<TMDIChild*>(window);
  if (LastActivated && LastActivated != child && !LastActivated->Closed())
    LastActivated->NCActivate(false);
  if (child && !child->Closed()) child->NCActivate(true);
  LastActivated = child;
  UpdateMenuItems();
}

// Works from the last chart to the first.
void TGlintweave::WindowMinimizeItemClick() {
  for (int i = MDIChildCount() - 1; i >= 0; --i)
    if (TMDIChild* child = MDIChildren(i)) child->showMinimized();
}

// Rebuilds the list on each call. The items added last time, the separator among them, are removed
// and deleted before new ones are added.
void TGlintweave::FillWindowMenu() {
  // The Window menu also lists the open charts.
  for (QAction* a : WindowListItems) {
    Window1->removeAction(a);
    delete a;
  }
  WindowListItems.clear();
  const int count = MDIChildCount();
  if (count == 0) return;
  WindowListItems << Window1->addSeparator();
  TMDIChild* active = ActiveMDIChild();
  for (int i = 0; i < count; ++i) {
    TMDIChild* child = MDIChildren(i);
    // Numbers start at 1, so "&1 caption" gives the first chart an Alt+1 accelerator.
    QAction* a = Window1->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(child->Caption()));
    a->setCheckable(true);
    a->setChecked(child == active);
    // The chart is the connection's context, so the item stops acting once that chart is
    // destroyed.
    connect(a, &QAction::triggered, child, [this, child] { ClientArea->setActiveSubWindow(child); });
    WindowListItems << a;
  }
}

// Shown modally, and only once the box exists.
void TGlintweave::HelpAboutItemClick() {
  if (AboutBox) AboutBox->exec();
}
