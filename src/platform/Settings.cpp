/*
 * Keeps the recent files, the frame geometry and the dialog choices in one per-user QSettings
 * store. Store() opens a fresh handle for each call, and every write syncs at once. RecentFiles
 * tidies the stored list on each read. WithRecentFile and ExistingFiles are pure list functions,
 * and WriteRecentFiles stores what they give.
 */
#include "platform/Settings.h"

#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace {

const QString RecentKey = QStringLiteral("RecentFiles");
const QString GeometryKey = QStringLiteral("Frame/Geometry");

// Named explicitly, so the file is the same whatever the application object
// calls itself: ~/.config/Glintweave/Glintweave.conf.
QSettings Store() {
  return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Glintweave"),
                   QStringLiteral("Glintweave"));
}

void WriteRecentFiles(const QStringList& list) {
  QSettings s = Store();
  // An empty list removes the key instead of storing an empty one; reading a missing key later
  // still gives an empty list.
  if (list.isEmpty())
    s.remove(RecentKey);
  else
    s.setValue(RecentKey, list);
  // Written at once: a run that ends without closing keeps what it opened.
  s.sync();
}

}  // namespace

QStringList WithRecentFile(QStringList list, const QString& name, int limit) {
  list.removeAll(name);
  list.prepend(name);
  // For example, list [a, b, c] with name b and limit 2 becomes [a, c], then [b, a, c], then [b,
  // a]; a limit of zero or less empties the list, name included.
  if (list.size() > limit) list.resize(std::max(limit, 0));
  return list;
}

QStringList ExistingFiles(const QStringList& list) {
  QStringList out;
  for (const QString& name : list)
    if (QFileInfo(name).isFile()) out << name;
  return out;
}

QStringList RecentFiles() {
  QStringList list = Store().value(RecentKey).toStringList();
  // The file is the user's to edit: empty lines and an overlong list are not ours.
  list.removeAll(QString());
  // removeDuplicates keeps the first copy, so the newest place of a repeated name survives.
  list.removeDuplicates();
  if (list.size() > RecentFileLimit) list.resize(RecentFileLimit);
  return list;
}

void NoteRecentFile(const QString& fileName) {
  if (fileName.isEmpty()) return;
  // A relative name is made absolute against the current directory, so it matches entries stored
  // by earlier calls.
  WriteRecentFiles(WithRecentFile(RecentFiles(), QFileInfo(fileName).absoluteFilePath()));
}

QStringList PruneRecentFiles() {
  const QStringList before = RecentFiles();
  const QStringList after = ExistingFiles(before);
  // Writes only when some entry was dropped, so a prune that changes nothing costs no sync.
  if (after != before) WriteRecentFiles(after);
  return after;
}

void ClearRecentFiles() { WriteRecentFiles({}); }

QByteArray FrameGeometry() { return Store().value(GeometryKey).toByteArray(); }

void KeepFrameGeometry(const QByteArray& geometry) {
  QSettings s = Store();
  s.setValue(GeometryKey, geometry);
  s.sync();
}

QVariantMap KeptChoices(const QString& group) {
  QSettings s = Store();
  s.beginGroup(group);
  QVariantMap values;
  // childKeys gives only the keys directly in the group, not those of nested groups.
  for (const QString& key : s.childKeys()) values.insert(key, s.value(key));
  return values;
}

void KeepChoices(const QString& group, const QVariantMap& values) {
  QSettings s = Store();
  s.beginGroup(group);
  // Only the keys present in values are written; other keys already kept in the group stay as they
  // were.
  for (auto it = values.begin(); it != values.end(); ++it) s.setValue(it.key(), it.value());
  s.endGroup();
  s.sync();
}
