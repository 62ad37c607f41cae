/*
 * Stands in for the user in tests. Each message box and file dialog is recorded in Messages or
 * FileRequests, and each print dialog is counted. The answer comes from the front of the matching
 * queue. When a queue is empty, dialogs answer nullopt or false, and message boxes answer Ok or
 * Yes.
 */
#include "platform/ScriptedUserInterface.h"

TAnswer TScriptedUserInterface::MessageBox(const QString& text, const QString& caption,
                                           TButtons buttons, TIcon icon) {
  Messages.push_back({text, caption, buttons, icon, false});
  if (!Answers.empty()) {
    TAnswer a = Answers.front();
    Answers.pop_front();
    return a;
  }
  // With no scripted answer left, an Ok or OkCancel box gets Ok, and a YesNo or YesNoCancel box
  // gets Yes.
  return buttons == TButtons::Ok || buttons == TButtons::OkCancel ? TAnswer::Ok : TAnswer::Yes;
}

void TScriptedUserInterface::ShowMessage(const QString& text) {
  // Plain is set only here, and the caption is empty, which is how a test can tell a ShowMessage
  // call from a MessageBox call.
  Messages.push_back({text, QString(), TButtons::Ok, TIcon::None, true});
}

namespace {
// Returns nullopt both when the queue is empty and when the entry taken is itself nullopt, so the
// two read the same to the caller.
template <class T>
std::optional<T> Next(std::deque<std::optional<T>>& queue) {
  std::optional<T> v;
  if (!queue.empty()) {
    v = std::move(queue.front());
    queue.pop_front();
  }
  return v;
}
}  // namespace

std::optional<QString> TScriptedUserInterface::ChooseOpenFile(const TFileRequest& request) {
  FileRequests.push_back(request);
  return Next(OpenFiles);
}

std::optional<QString> TScriptedUserInterface::ChooseSaveFile(const TFileRequest& request) {
  FileRequests.push_back(request);
  return Next(SaveFiles);
}

// Unlike the file dialogs, nothing is recorded here, and the initial colour is ignored.
std::optional<TColor> TScriptedUserInterface::ChooseColor(TColor) { return Next(Colors); }

bool TScriptedUserInterface::ChoosePrinter(QPagedPaintDevice& printer) {
  ++PrinterRequests;
  if (Printers.empty()) return false;
  const auto answer = std::move(Printers.front());
  Printers.pop_front();
  // An empty function in the queue counts as a cancelled dialog; otherwise its own result decides.
  return answer && answer(printer);
}

QStringList TScriptedUserInterface::Texts() const {
  QStringList out;
  for (const auto& m : Messages) out << m.Text;
  return out;
}
