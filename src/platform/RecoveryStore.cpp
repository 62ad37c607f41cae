/*
 * TRecoveryStore keeps each chart's recovery copy as two files named after this instance's random
 * identifier and the chart's key, a .bfp pattern and a .name file, beside one .lock file per
 * instance. Claim takes this instance's lock before Write puts anything down, and Remove drops a
 * copy. Orphans lists copies whose instance's lock can be taken, which means its process is gone.
 * Discard deletes such a copy, and the lock too once nothing of that instance is left.
 */
#include "platform/RecoveryStore.h"

#include "platform/BoundedRead.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>

namespace {
const QString LockSuffix = QStringLiteral(".lock");
const QString PatternSuffix = QStringLiteral(".bfp");
const QString NameSuffix = QStringLiteral(".name");
// A chart's name is short; a name file beyond this is not one of ours.
constexpr qint64 MaxNameBytes = 64 * 1024;
}  // namespace

// A fresh uuid for each store, so two running instances never write to the same names.
TRecoveryStore::TRecoveryStore(const QString& folder)
    : FFolder(folder.isEmpty() ? DefaultFolder() : folder),
      FInstance(QUuid::createUuid().toString(QUuid::WithoutBraces)) {}

TRecoveryStore::~TRecoveryStore() {
  if (!FLock) return;
  FLock->unlock();
  // An instance that ends normally has removed every copy of its own; its lock goes too.
}

QString TRecoveryStore::DefaultFolder() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
      .filePath(QStringLiteral("recovery"));
}

bool TRecoveryStore::Claim(QString* why) {
  if (FLock) return true;
  if (!QDir().mkpath(FFolder)) {
    if (why) *why = QStringLiteral("Could not make the folder \"%1\".").arg(QDir::toNativeSeparators(FFolder));
    return false;
  }
  auto lock = std::make_unique<QLockFile>(QDir(FFolder).filePath(FInstance + LockSuffix));
  lock->setStaleLockTime(0);  // only a lock whose process is gone is stale
  if (!lock->tryLock(0)) {
    if (why) *why = QStringLiteral("Could not lock the recovery folder \"%1\".").arg(QDir::toNativeSeparators(FFolder));
    return false;
  }
  FLock = std::move(lock);
  return true;
}

QString TRecoveryStore::Base(const QString& instance, const QString& key) const {
  return QDir(FFolder).filePath(instance + QLatin1Char('-') + key);
}

TSaveResult TRecoveryStore::Write(const QString& key, const QString& chartName, const QByteArray& pattern) {
  QString why;
  if (!Claim(&why)) {
    TSaveResult r;
    r.Reason = why;
    r.Message = why;
    return r;
  }
  const QString base = Base(FInstance, key);
  // The pattern first: a name without its pattern is never listed.
  TSaveResult r = SaveBytes(base + PatternSuffix, pattern);
  if (!r) return r;
  return SaveBytes(base + NameSuffix, chartName.toUtf8());
}

void TRecoveryStore::Remove(const QString& key) {
  const QString base = Base(FInstance, key);
  // The name goes before the pattern, the reverse of Write, so a copy that is half removed is a
  // lone pattern, which Orphans never lists.
  QFile::remove(base + NameSuffix);
  QFile::remove(base + PatternSuffix);
}

std::vector<TRecoveryCopy> TRecoveryStore::Orphans() const {
  std::vector<TRecoveryCopy> copies;
  const QDir dir(FFolder);
  const QStringList names = dir.entryList({QStringLiteral("*") + NameSuffix}, QDir::Files, QDir::Name);
  QStringList running, gone;
  for (const QString& name : names) {
    const QString stem = name.chopped(NameSuffix.size());
    // "<instance uuid>-<key>": a uuid is 36 characters.
    if (stem.size() < 38 || stem[36] != QLatin1Char('-')) continue;
    const QString instance = stem.left(36);
    if (instance == FInstance || running.contains(instance)) continue;
    // Each other instance's lock is probed once: a lock that cannot be taken means its process
    // still runs, and taking and releasing it marks the instance as gone for the rest of the list.
    if (!gone.contains(instance)) {
      QLockFile probe(dir.filePath(instance + LockSuffix));
      probe.setStaleLockTime(0);
      if (!probe.tryLock(0)) {
        running << instance;  // its instance still runs and owns it
        continue;
      }
      probe.unlock();
      gone << instance;
    }
    const QString pattern = dir.filePath(stem + PatternSuffix);
    if (!QFileInfo::exists(pattern)) continue;
    QFile nameFile(dir.filePath(name));
    if (!nameFile.open(QIODevice::ReadOnly)) continue;
    TRecoveryCopy copy;
    copy.Instance = instance;
    // The key follows the 36-character uuid and its dash, so it starts at index 37.
    copy.Key = stem.mid(37);
    copy.ChartName = QString::fromUtf8(ReadAtMost(nameFile, MaxNameBytes));
    copy.Written = QFileInfo(pattern).lastModified();
    copy.PatternFile = pattern;
    copies.push_back(copy);
  }
  // Newest first, by the pattern file's modification time.
  std::sort(copies.begin(), copies.end(),
            [](const TRecoveryCopy& a, const TRecoveryCopy& b) { return a.Written > b.Written; });
  return copies;
}

bool TRecoveryStore::Discard(const TRecoveryCopy& copy) const {
  const QString base = Base(copy.Instance, copy.Key);
  // Bitwise | runs both sides; the result is true when the pattern is gone afterwards, whether it
  // was removed now or was already missing.
  const bool ok = QFile::remove(base + PatternSuffix) | !QFileInfo::exists(base + PatternSuffix);
  QFile::remove(base + NameSuffix);
  // The last copy of an instance that is gone takes its stale lock along.
  const QDir dir(FFolder);
  // The lock's own name, <instance>.lock, does not match <instance>-*, so only pattern and name
  // files keep the lock alive.
  if (dir.entryList({copy.Instance + QStringLiteral("-*")}, QDir::Files).isEmpty())
    QFile::remove(dir.filePath(copy.Instance + LockSuffix));
  return ok;
}
