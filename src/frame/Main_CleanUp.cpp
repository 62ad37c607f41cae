// Pattern > "Clean Up..." and Pattern > "Show Only Paint Color".
#include "frame/Main.h"

#include "chartwindow/ChildWin.h"
#include "frame/BeadCountsForm.h"
#include "frame/CleanUpForm.h"
#include "frame/Main_Print.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

// Each item is added to the end of the Pattern menu after a separator. "Show Only Paint Color" is
// wired to toggled rather than triggered, so a setChecked from code also runs the handler, not
// only a click.
void TGlintweave::BuildCleanUpItems() {
  Pattern1->addSeparator();
  CleanUp1 = Pattern1->addAction(QStringLiteral("Clean Up..."));
  CleanUp1->setObjectName(QStringLiteral("CleanUp1"));
  connect(CleanUp1, &QAction::triggered, this, &TGlintweave::CleanUp1Click);
  ShowOnlyColor1 = Pattern1->addAction(QStringLiteral("Show Only Paint Color"));
  ShowOnlyColor1->setObjectName(QStringLiteral("ShowOnlyColor1"));
  ShowOnlyColor1->setCheckable(true);
  connect(ShowOnlyColor1, &QAction::toggled, this, &TGlintweave::ShowOnlyColor1Click);
}

void TGlintweave::CleanUp1Click() {
  TMDIChild* child = ActiveMDIChild();
  if (!child || !child->Pattern) {
    ShowChartRequired();
    return;
  }
  // A chart being woven from is not changed.
  if (child->Weaving()) return;
  // The form works on this chart. Apply runs only after OK, so Cancel leaves the chart as it was.
  TCleanUpForm form(*child, this);
  if (form.exec() == QDialog::Accepted) form.Apply();
}

// Each sub-window that is a chart window gets the current paint colour while the item is checked.
// When it is unchecked, each gets nullopt, which shows every colour again. Sub-windows of any
// other type fail the qobject_cast and are skipped.
void TGlintweave::ShowOnlyColor1Click(bool checked) {
  for (QMdiSubWindow* w : ClientArea->subWindowList())
    if (auto* child = qobject_cast<TMDIChild*>(w))
      ShowOnlyColor(*child, checked ? std::optional<TColor>(CurrentPaintColor) : std::nullopt);
  // Bead Counts' row stays with the colour the chart shows.
  if (PrintCommands && PrintCommands->BeadCounts_f) PrintCommands->BeadCounts_f->SpotlightChanged();
}

void TGlintweave::PaintColorShown(TColor color) {
  // With the item off, nothing is done, so the charts go on showing all colours. With it on, each
  // chart follows the colour passed in.
  if (!ShowOnlyColor1 || !ShowOnlyColor1->isChecked()) return;
  for (QMdiSubWindow* w : ClientArea->subWindowList())
    if (auto* child = qobject_cast<TMDIChild*>(w)) ShowOnlyColor(*child, color);
  if (PrintCommands && PrintCommands->BeadCounts_f) PrintCommands->BeadCounts_f->SpotlightChanged();
}
