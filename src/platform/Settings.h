#pragma once
// What outlives a run, in the user's settings (QSettings): the recent pattern
// files, the main frame's size and place, and the last choices of the dialogs
// that remember theirs. Nothing else is kept.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// How many recent files the list keeps.
inline constexpr int RecentFileLimit = 10;

// The list with name put first: an equal entry further down goes, and the list
// is cut to limit entries. Names are taken as they are (callers make them absolute).
QStringList WithRecentFile(QStringList list, const QString& name, int limit = RecentFileLimit);
// The entries whose files still exist, in order.
QStringList ExistingFiles(const QStringList& list);

// The kept list, newest first; never more than RecentFileLimit entries.
QStringList RecentFiles();
// Puts a file just opened or saved first in the kept list (as an absolute path).
void NoteRecentFile(const QString& fileName);
// Drops the entries whose files are gone, keeps the rest and returns them.
QStringList PruneRecentFiles();
void ClearRecentFiles();

// The frame's size and place, as QWidget::saveGeometry gives it; empty when none was kept.
QByteArray FrameGeometry();
void KeepFrameGeometry(const QByteArray& geometry);

// A dialog's last choices, kept under group ("ExportPdf"); empty when none were
// kept. The file is the user's to edit: callers check every value they read.
QVariantMap KeptChoices(const QString& group);
void KeepChoices(const QString& group, const QVariantMap& values);
