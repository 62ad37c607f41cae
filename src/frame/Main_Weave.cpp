// View > Weave Mode: the active chart window follows a weaver row by row
// instead of being edited; other charts are not touched.
#include "frame/Main.h"

#include "chartwindow/ChildWin.h"
#include "frame/Main_Draw.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>

#include <vector>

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
  child->SetWeaving(WeaveMode1->isChecked());
  ShowWeaveMode();
}

void TGlintweave::ShowWeaveMode() {
  const TMDIChild* child = ActiveMDIChild();
  const bool weaving = child && child->Weaving();
  WeaveMode1->setChecked(weaving);
  // The commands that would change the chart are greyed while it is woven
  // from: they would do nothing, and a weaver sees why. Undo and Redo stay:
  // they move the place back and forward.
  std::vector<QAction*> edits = {Cut1,           Past1,    Brick1,          Peyote1,       Square1,
                                 TwoDropPeyote1, Crochet1, Herringbone1, TwistedTube1, FlipHorizontal1, FlipVertical1, CleanUp1,
                                 findChild<QAction*>(QStringLiteral("Raw1"))};
  if (DrawCommands)
    for (QAction* a : DrawCommands->ChartEdits()) edits.push_back(a);
  for (QAction* a : edits)
    if (a) a->setEnabled(!weaving);
}
