#include "frame/Autosave.h"

#include "chartwindow/ChildWin.h"
#include "frame/Main.h"

#include <algorithm>

TAutosave::TAutosave(TGlintweave& frame, const QString& folder)
    : QObject(&frame), Frame(frame), FStore(folder) {
  Clock.start();
  // Without the lock nothing is written; the user's work goes on regardless.
  QString why;
  if (!FStore.Claim(&why)) FLastFailure = why;
  connect(&Timer, &QTimer::timeout, this, &TAutosave::Poll);
  SetIntervals(FPause, FInterval);
}

TAutosave::~TAutosave() {
  // The frame closes normally only after the user has chosen for every
  // changed chart: nothing is left to recover.
  for (auto& [ptr, state] : States)
    if (state.HasCopy) FStore.Remove(state.Key);
}

void TAutosave::SetIntervals(int pauseMs, int intervalMs) {
  FPause = std::max(1, pauseMs);
  FInterval = std::max(FPause, intervalMs);
  Timer.start(std::clamp(FPause / 2, 1, 500));
}

void TAutosave::ReadEnvironment() {
  bool ok = false;
  const int ms = qEnvironmentVariableIntValue("GLINTWEAVE_AUTOSAVE_MS", &ok);
  if (ok && ms > 0) SetIntervals(std::max(1, ms / 30), ms);
}

QString TAutosave::KeyOf(const TMDIChild* child) const {
  const auto it = States.find(child);
  return it == States.end() || !it->second.HasCopy ? QString() : it->second.Key;
}

void TAutosave::Poll() {
  const qint64 now = Clock.elapsed();
  // Charts gone: closed without saving (a saved chart was not Modified).
  for (auto it = States.begin(); it != States.end();) {
    if (!it->second.Child) {
      if (it->second.HasCopy) FStore.Remove(it->second.Key);
      it = States.erase(it);
    } else {
      ++it;
    }
  }
  for (int i = 0; i < Frame.MDIChildCount(); ++i) {
    TMDIChild* child = Frame.MDIChildren(i);
    if (!child || !child->Pattern) continue;
    auto found = States.find(child);
    if (!child->Modified) {
      // Saved (or never changed): no copy is needed any more.
      if (found != States.end()) {
        if (found->second.HasCopy) FStore.Remove(found->second.Key);
        States.erase(found);
      }
      continue;
    }
    if (found == States.end()) {
      TState fresh;
      fresh.Child = child;
      fresh.Key = QStringLiteral("chart%1").arg(++Counter);
      found = States.emplace(child, std::move(fresh)).first;
    }
    TState& s = found->second;
    const std::size_t seen = child->Pattern->FileFingerprint();
    if (s.LastChange < 0 || seen != s.Seen) {
      s.Seen = seen;
      s.LastChange = now;
      if (s.Pending < 0) s.Pending = now;
    }
    if (s.Pending < 0 || !FStore.Claimed()) continue;
    const bool settled = now - s.LastChange >= FPause || now - s.Pending >= FInterval;
    const bool spaced = s.LastWrite < 0 || now - s.LastWrite >= FInterval;
    if (!settled || !spaced) continue;
    // Nothing has run since the look: these are the bytes it saw.
    const TSaveResult result = FStore.Write(s.Key, child->FileName, child->Pattern->PatternFileBytes());
    s.LastWrite = now;  // a failure is not retried at every tick either
    if (result.Ok) {
      s.HasCopy = true;
      s.Pending = -1;
      FLastFailure.clear();
    } else {
      FLastFailure = result.Message;
      // A note on the status bar, never a message box every minute.
      if (Frame.StatusBar) Frame.StatusBar->setToolTip(result.Message);
    }
  }
}
