#pragma once
// TAutosave: keeps a recovery copy of every chart with unsaved changes, so a
// crash loses at most the last moments of work. It looks at the charts on a
// short timer: a copy is written once the user pauses (or at the latest one
// interval after the first unwritten change), then at most once an interval
// while changes go on; the copy goes when the chart is saved or closed.
// A failed write never interrupts the user: it is noted in the status tip.
#include "platform/RecoveryStore.h"

#include <cstddef>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <map>

class TGlintweave;
class TMDIChild;

class TAutosave : public QObject {
  Q_OBJECT
public:
  // folder empty: the store's default folder. Claims the store's lock.
  explicit TAutosave(TGlintweave& frame, const QString& folder = QString());
  ~TAutosave() override;

  // pause: quiet time after a change before a copy; interval: the longest
  // wait for a first copy and the shortest time between two copies.
  void SetIntervals(int pauseMs, int intervalMs);
  int PauseMs() const { return FPause; }
  int IntervalMs() const { return FInterval; }
  // GLINTWEAVE_AUTOSAVE_MS=N sets the interval to N ms and the pause to N/30.
  void ReadEnvironment();

  TRecoveryStore& Store() { return FStore; }
  // The key under which the chart's copy is kept; empty when it has none yet.
  QString KeyOf(const TMDIChild* child) const;
  // Looks at every chart now (the timer does this on its own).
  void Poll();
  // Last failure to write a copy, for the status tip; empty when all went well.
  QString LastFailure() const { return FLastFailure; }

private:
  struct TState {
    QPointer<TMDIChild> Child;
    QString Key;
    // What the chart's file would hold at the last look: its fingerprint,
    // so a look at a large chart copies nothing (its bytes are made only
    // when a copy is written).
    std::size_t Seen = 0;
    qint64 LastChange = -1;  // when they last changed
    qint64 Pending = -1;     // first change not yet in a copy; -1 none
    qint64 LastWrite = -1;
    bool HasCopy = false;
  };
  TGlintweave& Frame;
  TRecoveryStore FStore;
  QTimer Timer;
  QElapsedTimer Clock;
  std::map<const TMDIChild*, TState> States;
  int FPause = 2000;
  int FInterval = 60000;
  int Counter = 0;
  QString FLastFailure;
};
