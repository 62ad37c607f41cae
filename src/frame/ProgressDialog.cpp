/*
 * Drives one progress window that long work reports to. StartPhase resets the caption and bar, and
 * Progress moves the bar and then lets queued events run. OfferCancel shows or hides Cancel and
 * makes the window application-modal while Cancel is offered, and Finish hides the window and
 * makes it modeless again. A Cancel click only sets a flag, which the working code reads through
 * CancelRequested.
 */
#include "frame/ProgressDialog.h"

#include "platform/UserInterface.h"

#include <QProgressBar>
#include <QPushButton>

#include <algorithm>

TProgressDlg* ProgressDlg = nullptr;

namespace {
// Window sizes without and with the Cancel row; the 32 extra pixels hold the button placed at y
// 40.
const QSize PlainSize(222, 41);
const QSize CancelSize(222, 73);
}  // namespace

TProgressDlg::TProgressDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("ProgressDlg"));
  setWindowTitle(QStringLiteral("Progress"));
  setModal(false);
  setFixedSize(PlainSize);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setGeometry(10, 10, 200, 22);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);
  ProgressCancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  ProgressCancelBtn->setObjectName(QStringLiteral("ProgressCancelBtn"));
  ProgressCancelBtn->setGeometry(72, 40, 78, 25);
  ProgressCancelBtn->setAutoDefault(false);
  ProgressCancelBtn->hide();
  // The button is disabled after the first click, so a second click or Escape does nothing more
  // until OfferCancel runs again.
  connect(ProgressCancelBtn, &QPushButton::clicked, this, [this] {
    FCancelled = true;
    ProgressCancelBtn->setEnabled(false);
  });
}

void TProgressDlg::Progress(int percent) {
  // Out-of-range values are pinned, so 130 shows as 100 and -5 as 0. An unchanged value returns
  // before any events run, so frequent calls with the same percentage cost little.
  percent = std::clamp(percent, 0, 100);
  if (percent == ProgressBar1->value()) return;
  ProgressBar1->setValue(percent);
  // The flag is true only when Cancel is visible and the window is modal, the one case in which
  // user input may run.
  UI().ProcessPendingEvents(ProgressCancelBtn->isVisible() && isModal());
}

void TProgressDlg::StartPhase(const QString& caption) {
  setWindowTitle(caption);
  ProgressBar1->setValue(0);
}

void TProgressDlg::OfferCancel(bool offer) {
  FCancelled = false;
  ProgressCancelBtn->setEnabled(offer);
  ProgressCancelBtn->setVisible(offer);
  setFixedSize(offer ? CancelSize : PlainSize);
  // Modal while Cancel is offered, so the events let run cannot reach the
  // chart or the menus; it stays so until the window goes. Modality only
  // takes effect when the window is shown again.
  if (!offer || isModal()) return;
  const bool shown = isVisible();
  if (shown) hide();
  setWindowModality(Qt::ApplicationModal);
  if (shown) show();
}

// OfferCancel(false) returns before it touches modality, so modality is cleared here, after the
// window is hidden.
void TProgressDlg::Finish() {
  hide();
  OfferCancel(false);
  setWindowModality(Qt::NonModal);
}

void TProgressDlg::reject() {
  // While Cancel is shown, Escape never closes the window: it clicks Cancel if Cancel is still
  // enabled, and otherwise does nothing.
  if (ProgressCancelBtn->isVisible()) {
    if (ProgressCancelBtn->isEnabled()) ProgressCancelBtn->click();
    return;
  }
  QDialog::reject();
}
