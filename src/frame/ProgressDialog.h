#pragma once
// TProgressDlg: the small modeless window with a progress bar that long chart
// operations report to. It is the chart model's progress sink.
#include "platform/Progress.h"

#include <QDialog>

class QProgressBar;
class QPushButton;

class TProgressDlg : public QDialog, public TProgressSink {
  Q_OBJECT
public:
  explicit TProgressDlg(QWidget* parent = nullptr);

  QProgressBar* ProgressBar1 = nullptr;
  // Shown only while the work may be given up (long reads).
  QPushButton* ProgressCancelBtn = nullptr;

  // Moves the bar. Only a new percentage repaints; then queued events run.
  // User input runs only while Cancel is offered, and then the window is
  // modal, so a click can reach nothing but the Cancel button.
  void Progress(int percent) override;
  bool CancelRequested() const override { return FCancelled; }
  // A phase starts: the caption names it and the bar goes back to 0.
  void StartPhase(const QString& caption);
  // Offers Cancel (or takes the offer back); either way no cancel is pending.
  void OfferCancel(bool offer);
  // Hides the window and takes back any offer of Cancel.
  void Finish();

protected:
  // Escape is the Cancel button while it is offered.
  void reject() override;

private:
  bool FCancelled = false;
};

extern TProgressDlg* ProgressDlg;
