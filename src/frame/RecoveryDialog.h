#pragma once
// TRecoveryDialog: at start-up, the charts whose recovery copies were left by
// an instance that died, each with its name and the time of its copy. The
// user recovers them or discards them; closing the dialog keeps them for the
// next start.
#include "platform/RecoveryStore.h"

#include <QDialog>
#include <vector>

class QListWidget;
class QPushButton;

class TRecoveryDialog : public QDialog {
  Q_OBJECT
public:
  enum TChoice { Keep, Recover, Discard };
  TRecoveryDialog(const std::vector<TRecoveryCopy>& copies, QWidget* parent = nullptr);

  QListWidget* CopyList = nullptr;
  QPushButton *RecoverBtn = nullptr, *DiscardBtn = nullptr, *LaterBtn = nullptr;
  TChoice Choice = Keep;
};
