/*
 * Builds the recovery dialog, which lists each orphaned copy by chart name and local write time,
 * and runs it from the main window through OfferRecovery. The dialog's Choice drives the loop that
 * follows. Discard drops every copy. Recover reopens each copy as a modified chart under the
 * user's file name and then drops that copy. A copy that cannot be read stays in the store.
 */
#include "frame/RecoveryDialog.h"

#include "chartwindow/ChildWin.h"
#include "frame/Autosave.h"
#include "frame/Main.h"
#include "platform/UserInterface.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

TRecoveryDialog::TRecoveryDialog(const std::vector<TRecoveryCopy>& copies, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("RecoveryDialog"));
  setWindowTitle(QStringLiteral("Recover Charts"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(
      QStringLiteral("Glintweave was not closed properly. These charts had unsaved changes:"), this));
  CopyList = new QListWidget(this);
  CopyList->setObjectName(QStringLiteral("CopyList"));
  // Each row reads as the chart name followed by the short local date and time in parentheses, in
  // the order the copies were given.
  for (const TRecoveryCopy& copy : copies)
    CopyList->addItem(copy.ChartName + QStringLiteral("  (") +
                      QLocale().toString(copy.Written.toLocalTime(), QLocale::ShortFormat) +
                      QStringLiteral(")"));
  layout->addWidget(CopyList);
  auto* buttons = new QHBoxLayout();
  RecoverBtn = new QPushButton(QStringLiteral("Recover"), this);
  RecoverBtn->setObjectName(QStringLiteral("RecoverBtn"));
  DiscardBtn = new QPushButton(QStringLiteral("Discard"), this);
  DiscardBtn->setObjectName(QStringLiteral("DiscardBtn"));
  LaterBtn = new QPushButton(QStringLiteral("Later"), this);
  LaterBtn->setObjectName(QStringLiteral("LaterBtn"));
  buttons->addStretch();
  buttons->addWidget(RecoverBtn);
  buttons->addWidget(DiscardBtn);
  buttons->addWidget(LaterBtn);
  layout->addLayout(buttons);
  connect(RecoverBtn, &QPushButton::clicked, this, [this] { Choice = Recover; accept(); });
  connect(DiscardBtn, &QPushButton::clicked, this, [this] { Choice = Discard; accept(); });
  // Later, Escape and closing the window all leave Choice at Keep, because reject does not change
  // it.
  connect(LaterBtn, &QPushButton::clicked, this, [this] { Choice = Keep; reject(); });
}

void TGlintweave::OfferRecovery() {
  // Nothing is offered when autosave is not set up or when there are no orphaned copies.
  if (!Autosave) return;
  const std::vector<TRecoveryCopy> copies = Autosave->Store().Orphans();
  if (copies.empty()) return;
  TRecoveryDialog dialog(copies, this);
  dialog.exec();
  // Keep returns before the loop, so every copy stays for the next start.
  if (dialog.Choice == TRecoveryDialog::Keep) return;
  for (const TRecoveryCopy& copy : copies) {
    if (dialog.Choice == TRecoveryDialog::Discard) {
      Autosave->Store().Discard(copy);
      continue;
    }
    // Read as File > Open reads, then named as the user's chart and changed,
    // so Save writes the user's file and the chart is kept again from now on.
    CreateMode = 2;
    PendingFileName = copy.PatternFile;
    TMDIChild* child = CreateMDIChild(copy.PatternFile);
    // A failed read leaves that copy in the store, and the loop goes on to the next one.
    if (!child) {
      ShowError(QStringLiteral("The recovery copy of %1 could not be read; it is kept in %2.")
                    .arg(copy.ChartName, Autosave->Store().Folder()));
      continue;
    }
    child->FileName = copy.ChartName;
    child->setWindowTitle(CaptionOf(copy.ChartName));
    child->Modified = true;
    // The copy is dropped only after its chart is open and marked modified.
    Autosave->Store().Discard(copy);
  }
  // Runs once after the loop, for both Recover and Discard.
  SelectSpeedBtn(16);
  UpdateMenuItems();
  Autosave->Poll();
}
