#pragma once
// Recovery copies of charts with unsaved changes, kept in a "recovery" folder
// under the application's local data folder so that a crash of the program or
// of the machine loses at most the last moments of work. Each running
// instance holds a lock of its own; copies whose instance no longer runs are
// offered back at the next start. No widgets here: the frame asks and acts.
#include "platform/SaveFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QLockFile>
#include <QString>
#include <memory>
#include <vector>

struct TRecoveryCopy {
  QString Instance;   // the instance that wrote it
  QString Key;        // the chart, within that instance
  QString ChartName;  // the chart's file name, or its NONAME caption
  QDateTime Written;
  QString PatternFile;  // the copy's pattern file
};

class TRecoveryStore {
public:
  // folder empty: "recovery" under QStandardPaths::AppLocalDataLocation.
  explicit TRecoveryStore(const QString& folder = QString());
  ~TRecoveryStore();
  TRecoveryStore(const TRecoveryStore&) = delete;
  TRecoveryStore& operator=(const TRecoveryStore&) = delete;

  static QString DefaultFolder();
  QString Folder() const { return FFolder; }

  // Takes this instance's lock; until then nothing is written. False (with
  // why) when the folder or the lock cannot be had.
  bool Claim(QString* why = nullptr);
  bool Claimed() const { return FLock != nullptr; }
  QString Instance() const { return FInstance; }

  // Writes the recovery copy of one chart through the save helper: its
  // pattern bytes, then its name. A later write replaces the earlier one.
  TSaveResult Write(const QString& key, const QString& chartName, const QByteArray& pattern);
  // The chart was saved or closed without saving: its copy goes.
  void Remove(const QString& key);

  // Copies left by instances that no longer run, newest first.
  std::vector<TRecoveryCopy> Orphans() const;
  // Removes a copy the user discarded, or one that was recovered.
  bool Discard(const TRecoveryCopy& copy) const;

private:
  QString Base(const QString& instance, const QString& key) const;
  QString FFolder;
  QString FInstance;
  std::unique_ptr<QLockFile> FLock;
};
