/*
 * Routes every question to the user through one installed, non-owned interface, falling back to a
 * stderr implementation when none is installed. The base class's dialog defaults behave like
 * cancelled dialogs. The stderr implementation prints each text and gives the answer that commits
 * to nothing.
 */
#include "platform/UserInterface.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
TStderrUserInterface DefaultUI;
TUserInterface* Installed = nullptr;
}

TUserInterface& UI() { return Installed ? *Installed : DefaultUI; }

// Returns the previous pointer so a caller such as TScopedUI can put it back, nesting installs in
// stack order.
TUserInterface* SetUI(TUserInterface* ui) {
  TUserInterface* previous = Installed;
  Installed = ui;
  return previous;
}

void ShowError(const QString& text) {
  UI().MessageBox(text, QStringLiteral("Error"), TButtons::Ok, TIcon::None);
}

void ShowSystemError(const QString& systemText) {
  UI().MessageBox(systemText, QStringLiteral("GetLastError"), TButtons::Ok, TIcon::Information);
}

// These base defaults answer as if each dialog had been cancelled.
std::optional<QString> TUserInterface::ChooseOpenFile(const TFileRequest&) { return std::nullopt; }
std::optional<QString> TUserInterface::ChooseSaveFile(const TFileRequest&) { return std::nullopt; }
std::optional<TColor> TUserInterface::ChooseColor(TColor) { return std::nullopt; }

bool TUserInterface::ChoosePrinter(QPagedPaintDevice&) { return false; }

void TUserInterface::ProcessPendingEvents(bool includeUserInput) {
  // Without an application object there is no event loop, so the call does nothing.
  if (!QCoreApplication::instance()) return;
  QCoreApplication::processEvents(includeUserInput ? QEventLoop::AllEvents
                                                   : QEventLoop::ExcludeUserInputEvents);
}

TAnswer TStderrUserInterface::MessageBox(const QString& text, const QString& caption,
                                         TButtons buttons, TIcon) {
  (void)caption;
  std::fprintf(stderr, "%s\n", qPrintable(text));
  // Ok gets Ok; every other button set gets Cancel, or No when Cancel is not offered.
  switch (buttons) {
    case TButtons::Ok: return TAnswer::Ok;
    case TButtons::OkCancel: return TAnswer::Cancel;
    case TButtons::YesNo: return TAnswer::No;
    case TButtons::YesNoCancel: return TAnswer::Cancel;
  }
  // Reached only if buttons holds a value outside the four enumerators.
  return TAnswer::Cancel;
}

void TStderrUserInterface::ShowMessage(const QString& text) {
  std::fprintf(stderr, "%s\n", qPrintable(text));
}
