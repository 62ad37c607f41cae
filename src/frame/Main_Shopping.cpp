// Pattern > Bead Type... and File > Export SVG... of the active chart.
#include "frame/Main_Shopping.h"

#include "chartwindow/ChildWin.h"
#include "export/ChartSvg.h"
#include "export/WordChart.h"
#include "frame/BeadTypeForm.h"
#include "frame/Main.h"
#include "frame/Main_Print.h"
#include "platform/SaveFile.h"
#include "platform/UserInterface.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

TShoppingCommands::TShoppingCommands(TGlintweave& frame) : QObject(&frame), Frame(frame) {
  setObjectName(QStringLiteral("ShoppingCommands"));
  BeadType1 = new QAction(QStringLiteral("Bead Type..."), &frame);
  BeadType1->setObjectName(QStringLiteral("BeadType1"));
  frame.Pattern1->addAction(BeadType1);
  ExportSvg1 = new QAction(QStringLiteral("Export SVG..."), &frame);
  ExportSvg1->setObjectName(QStringLiteral("ExportSvg1"));
  // Beside the other exports: after Export Word Chart when it is there.
  QAction* after = frame.PrintCommands ? frame.PrintCommands->FileExportWordsItem : nullptr;
  const QList<QAction*> items = frame.File1->actions();
  const int at = after ? int(items.indexOf(after)) : -1;
  if (at >= 0 && at + 1 < items.size()) frame.File1->insertAction(items[at + 1], ExportSvg1);
  else frame.File1->addAction(ExportSvg1);
  connect(BeadType1, &QAction::triggered, this, &TShoppingCommands::BeadType1Click);
  connect(ExportSvg1, &QAction::triggered, this, &TShoppingCommands::ExportSvg1Click);
}

void TShoppingCommands::BeadType1Click() {
  TMDIChild* child = Frame.ActiveMDIChild();
  if (!child) {
    TGlintweave::ShowChartRequired();
    return;
  }
  TBeadTypeForm form(&Frame);
  form.SetNames(child->Pattern->Names());
  // The chart can be closed while the dialog is open, so the guarded pointer and Closed are
  // checked before using it.
  QPointer<TMDIChild> chart(child);
  if (form.exec() != QDialog::Accepted || !chart || chart->Closed()) return;
  // The names are read again from the chart after the dialog and edited as a copy, so an unchanged
  // result leaves the chart unmodified.
  TChartNames names = chart->Pattern->Names();
  form.Apply(names);
  if (names == chart->Pattern->Names()) return;
  chart->Pattern->Names() = std::move(names);
  chart->Modified = true;
  // Bead Counts works its grams out afresh.
  if (Frame.PrintCommands) Frame.PrintCommands->PaletteChanged(&chart->ColorList());
}

void TShoppingCommands::ExportSvg1Click() {
  TMDIChild* child = Frame.ActiveMDIChild();
  if (!child) {
    TGlintweave::ShowChartRequired();
    return;
  }
  const QString name = TPrintCommands::ChartName(*child);
  // The SVG name is proposed here directly as the chart's name plus ".svg".
  TFileRequest request{QStringLiteral("Export SVG"), QStringLiteral("SVG (*.svg)"), QStringLiteral("svg"),
                       name + QStringLiteral(".svg"), {}};
  const std::optional<QString> file = UI().ChooseSaveFile(request);
  if (!file || file->isEmpty()) return;
  const TSaveResult saved = SaveBytes(*file, ChartSvg(*child->Pattern, name));
  // There is no cancel path here, so any failed save is reported.
  if (!saved) ShowSystemError(saved.Message);
}
