// Edit > Redo, the fourth fill mode Draw > Flood Fill > "Fill Connected Area",
// and Pattern > Flip Horizontal / Flip Vertical.
#include "frame/Main.h"

#include "chartwindow/ChildWin.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

// Redo goes into Edit just above Copy and answers both Ctrl+Y and Ctrl+Shift+Z.
void TGlintweave::BuildComfortItems() {
  Redo1 = new QAction(QStringLiteral("&Redo"), this);
  Redo1->setObjectName(QStringLiteral("Redo1"));
  Redo1->setShortcuts({QKeySequence(QStringLiteral("Ctrl+Y")),
                       QKeySequence(QStringLiteral("Ctrl+Shift+Z"))});
  Edit1->insertAction(Copy1, Redo1);
  connect(Redo1, &QAction::triggered, this, &TGlintweave::Redo1Click);

  FillConnected1 = Fill1->addAction(QStringLiteral("Fill Connected Area"));
  FillConnected1->setObjectName(QStringLiteral("FillConnected1"));
  FillConnected1->setCheckable(true);
  // The new item joins the group that ReplaceColor1 belongs to, so checking it unchecks the other
  // fill modes. If ReplaceColor1 has no group, it stays an independent check item.
  if (QActionGroup* modes = ReplaceColor1->actionGroup()) modes->addAction(FillConnected1);
  // The fill mode dialog shows none of its three modes checked while this one is set.
  connect(FillConnected1, &QAction::triggered, this, [this] { FillMode = 3; });

  Pattern1->addSeparator();
  FlipHorizontal1 = Pattern1->addAction(QStringLiteral("Flip &Horizontal"));
  FlipHorizontal1->setObjectName(QStringLiteral("FlipHorizontal1"));
  FlipVertical1 = Pattern1->addAction(QStringLiteral("Flip &Vertical"));
  FlipVertical1->setObjectName(QStringLiteral("FlipVertical1"));
  connect(FlipHorizontal1, &QAction::triggered, this, &TGlintweave::FlipHorizontal1Click);
  connect(FlipVertical1, &QAction::triggered, this, &TGlintweave::FlipVertical1Click);
}

// This and the flip handlers below follow one pattern: with no active chart they show the
// chart-required message, otherwise the work is left to the chart.
void TGlintweave::Redo1Click() {
  TMDIChild* child = ActiveMDIChild();
  if (!child) {
    ShowChartRequired();
    return;
  }
  child->Redo();
}

void TGlintweave::FlipHorizontal1Click() {
  TMDIChild* child = ActiveMDIChild();
  if (!child) {
    ShowChartRequired();
    return;
  }
  // Flip(true) flips the chart left to right and Flip(false) flips it top to bottom.
  child->Flip(true);
}

void TGlintweave::FlipVertical1Click() {
  TMDIChild* child = ActiveMDIChild();
  if (!child) {
    ShowChartRequired();
    return;
  }
  child->Flip(false);
}
