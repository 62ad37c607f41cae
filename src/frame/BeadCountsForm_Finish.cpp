// Bead Counts: a colour's bead finish, set from its row's context menu.
#include "frame/BeadCountsForm.h"

#include "chartwindow/ChildWin.h"
#include "palette/FinishMenu.h"

#include <QTableView>

QMenu* TBeadCountsForm::FinishMenu(int row) {
  if (!Chart || !Chart->Pattern || row < 0 || row >= Model->rowCount()) return nullptr;
  const TColor color = Model->ColorOf(row);
  const QPointer<TMDIChild> chart = Chart;
  return MakeFinishMenu(this, Chart->Pattern->Finishes().Finish(color), [chart, color](EBeadFinish f) {
    // The finishes are kept in the pattern file: a change to save, and to undo.
    if (chart && chart->Pattern && chart->Pattern->ChangeFinish(color, f)) chart->Modified = true;
  });
}

void TBeadCountsForm::BuildFinishMenu() {
  BeadCountsTable->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(BeadCountsTable, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu* menu = FinishMenu(BeadCountsTable->indexAt(at).row());
    if (!menu) return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(BeadCountsTable->viewport()->mapToGlobal(at));
  });
}
