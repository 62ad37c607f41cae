/*
 * Leaves a dialog through OK, asking first when changes are pending.
 */
#include "frame/DialogOk.h"

#include "platform/UserInterface.h"

#include <QDialog>

void CloseThroughOk(QDialog& dialog, bool pending, const QString& question,
                    const std::function<void()>& apply, const std::function<void()>& drop) {
  if (!pending) {
    dialog.accept();
    return;
  }
  const TAnswer answer =
      UI().MessageBox(question, QStringLiteral("Message Box"), TButtons::YesNoCancel, TIcon::Question);
  switch (answer) {
    case TAnswer::Yes:
      apply();
      dialog.accept();
      break;
    // The dialog is accepted before drop runs, so drop acts on a closed dialog.
    case TAnswer::No:
      dialog.accept();
      drop();
      break;
    // Cancel, and any other answer, closes the dialog without running apply or drop.
    default:
      dialog.accept();
      break;
  }
}
