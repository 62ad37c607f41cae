#pragma once
// The user-interface seam as the application shows it: message boxes, file
// and colour dialogs on the screen.
#include "platform/UserInterface.h"

#include <QList>

class QWidget;

// Pages the next print dialogs show beside the printer's own (the chart
// pages' overlap, say). Not owned: each is handed back without a parent when
// the dialog closes, its settings still in it.
extern QList<QWidget*> PrintDialogOptionTabs;

class TWidgetUserInterface : public TUserInterface {
public:
  TAnswer MessageBox(const QString& text, const QString& caption, TButtons buttons,
                     TIcon icon) override;
  void ShowMessage(const QString& text) override;
  std::optional<QString> ChooseOpenFile(const TFileRequest& request) override;
  std::optional<QString> ChooseSaveFile(const TFileRequest& request) override;
  std::optional<TColor> ChooseColor(TColor initial) override;
  bool ChoosePrinter(QPagedPaintDevice& printer) override;
};
