#pragma once
// Reading outside files no further than their format justifies. The same code
// serves regular files, pipes and devices: a length is only known for regular
// files, so every read is bounded by what the format allows, never by what
// the input offers.
#include <QByteArray>
#include <QFile>
#include <QString>

// Reads up to n bytes into out, in pieces; fewer only where the input ends or
// fails. Never reads past n.
qint64 ReadUpTo(QIODevice& device, char* out, qint64 n);

// Up to n bytes as an array, grown piece by piece as bytes really arrive, so a
// large n from a short input takes no large buffer.
QByteArray ReadAtMost(QIODevice& device, qint64 n);

// The length of an open regular file; -1 for pipes, devices and the like.
qint64 RegularFileSize(const QFile& file);

// Opens fileName for reading only when it is a regular file (or a link to
// one). A device, a pipe or a folder is refused by name without waiting on it
// or reading it. False with why set to the message for the user.
bool OpenRegularFile(QFile& file, const QString& fileName, QString& why);
// "file is not a regular file"
QString NotRegularFileText(const QString& fileName);

// "Could not read "file": reason", for the GetLastError box.
QString ReadFailureText(const QString& fileName, const QString& reason);
