/*
 * Carries out the program's user-interface requests with Qt widgets: message boxes, file and
 * colour choosers, and the print dialog. Small helpers translate the program's icon and button
 * enums into QMessageBox values, and the answers back into the program's enum. One file chooser
 * serves both open and save, differing only in its accept mode and file mode. Every dialog except
 * the message boxes is parented to the active window.
 */
#include "frame/WidgetUserInterface.h"

#include <QPrintDialog>
#include <QPrinter>

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>

// Extra option pages that ChoosePrinter lends to each print dialog and takes back afterwards; an
// empty list leaves the dialog with only its own pages.
QList<QWidget*> PrintDialogOptionTabs;

namespace {

QMessageBox::Icon IconOf(TIcon icon) {
  switch (icon) {
    case TIcon::Information: return QMessageBox::Information;
    case TIcon::Warning: return QMessageBox::Warning;
    case TIcon::Error: return QMessageBox::Critical;
    case TIcon::Question: return QMessageBox::Question;
    // None, and any value not listed, falls through to NoIcon after the switch.
    case TIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(TButtons buttons) {
  switch (buttons) {
    case TButtons::Ok: return QMessageBox::Ok;
    case TButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case TButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case TButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  // A value not listed gets a single Ok button.
  return QMessageBox::Ok;
}

std::optional<QString> RunFileDialog(const TFileRequest& request, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(QApplication::activeWindow(), request.Title, request.FileName, request.Filter);
  dialog.setAcceptMode(mode);
  // Open accepts only a file that exists; save accepts any name, including a new one.
  dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                     : QFileDialog::AnyFile);
  if (!request.DefaultSuffix.isEmpty()) dialog.setDefaultSuffix(request.DefaultSuffix);
  if (!request.SelectedFilter.isEmpty()) dialog.selectNameFilter(request.SelectedFilter);
  // Cancelling, or accepting with no file selected, gives no value; otherwise the first selected
  // file is returned.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}

}  // namespace

TAnswer TWidgetUserInterface::MessageBox(const QString& text, const QString& caption,
                                         TButtons buttons, TIcon icon) {
  // No owner window, as the program's messages have always been shown.
  QMessageBox box(IconOf(icon), caption, text, ButtonsOf(buttons));
  switch (box.exec()) {
    case QMessageBox::Yes: return TAnswer::Yes;
    case QMessageBox::No: return TAnswer::No;
    case QMessageBox::Ok: return TAnswer::Ok;
    // Any other result, Cancel included, is reported as Cancel.
    default: return TAnswer::Cancel;
  }
}

void TWidgetUserInterface::ShowMessage(const QString& text) {
  // The caption is always the application name, and the only button is OK.
  QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok);
  box.exec();
}

std::optional<QString> TWidgetUserInterface::ChooseOpenFile(const TFileRequest& request) {
  return RunFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<QString> TWidgetUserInterface::ChooseSaveFile(const TFileRequest& request) {
  return RunFileDialog(request, QFileDialog::AcceptSave);
}

std::optional<TColor> TWidgetUserInterface::ChooseColor(TColor initial) {
  const QColor chosen = QColorDialog::getColor(ToQColor(initial), QApplication::activeWindow());
  // An invalid colour means the chooser was cancelled.
  if (!chosen.isValid()) return std::nullopt;
  return FromQColor(chosen);
}

bool TWidgetUserInterface::ChoosePrinter(QPagedPaintDevice& printer) {
  // Only a QPrinter can be given to the print dialog; any other paged device returns false and
  // nothing is shown.
  auto* qprinter = dynamic_cast<QPrinter*>(&printer);
  if (!qprinter) return false;
  QPrintDialog dialog(qprinter, QApplication::activeWindow());
  dialog.setObjectName(QStringLiteral("PrintDialog"));
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  if (!PrintDialogOptionTabs.isEmpty()) dialog.setOptionTabs(PrintDialogOptionTabs);
  const bool chosen = dialog.exec() == QDialog::Accepted;
  // The tabs are detached before the dialog is destroyed at the end of this scope, so they are not
  // deleted as its children and can be reused on the next call.
  for (QWidget* tab : PrintDialogOptionTabs) tab->setParent(nullptr);
  return chosen;
}
