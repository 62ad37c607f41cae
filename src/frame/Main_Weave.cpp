// View > Weave Mode: the active chart window follows a weaver row by row
// instead of being edited; other charts are not touched.
#include "frame/Main.h"

#include "chartwindow/ChildWin.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>

void TGlintweave::BuildWeaveItems() {
  WeaveMode1 = View1->addAction(QStringLiteral("Weave Mode"));
  WeaveMode1->setObjectName(QStringLiteral("WeaveMode1"));
  WeaveMode1->setCheckable(true);
  WeaveMode1->setShortcut(QKeySequence(Qt::Key_F9));
  connect(WeaveMode1, &QAction::triggered, this, &TGlintweave::WeaveMode1Click);
  connect(ClientArea, &QMdiArea::subWindowActivated, this, [this] { ShowWeaveMode(); });
}

void TGlintweave::WeaveMode1Click() {
  TMDIChild* child = ActiveMDIChild();
  if (!child) {
    WeaveMode1->setChecked(false);
    ShowChartRequired();
    return;
  }
  // The window tells when the mode changes, whoever changed it.
  connect(child, &TMDIChild::WeaveChanged, this, &TGlintweave::ShowWeaveMode, Qt::UniqueConnection);
  child->SetWeaving(WeaveMode1->isChecked());
  ShowWeaveMode();
}

void TGlintweave::ShowWeaveMode() {
  const TMDIChild* child = ActiveMDIChild();
  WeaveMode1->setChecked(child && child->Weaving());
}
