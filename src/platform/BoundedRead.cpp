/*
 * ReadUpTo and ReadAtMost loop over a QIODevice until a byte limit or the input's end.
 * OpenRegularFile checks a path with stat before a non-blocking open and with fstat after it, then
 * hands the descriptor to a QFile. The two text helpers build the messages that its failures
 * return.
 */
#include "platform/BoundedRead.h"

#include <QDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

qint64 ReadUpTo(QIODevice& device, char* out, qint64 n) {
  qint64 got = 0;
  while (got < n) {
    const qint64 r = device.read(out + got, n - got);
    // A result of 0 or -1 ends the loop, so a short count means end of input or a failure, not a
    // retry.
    if (r <= 0) break;
    got += r;
  }
  return got;
}

QByteArray ReadAtMost(QIODevice& device, qint64 n) {
  constexpr qint64 Piece = qint64(1) << 20;
  QByteArray bytes;
  while (bytes.size() < n) {
    const qint64 want = std::min(Piece, n - bytes.size());
    const qsizetype at = bytes.size();
    // The buffer grows by at most 1 MiB before each read and shrinks back to what arrived: n of 3
    // MiB from a 100-byte input takes one 1 MiB piece, keeps 100 bytes and stops.
    bytes.resize(at + want);
    const qint64 got = ReadUpTo(device, bytes.data() + at, want);
    bytes.resize(at + got);
    if (got < want) break;
  }
  return bytes;
}

qint64 RegularFileSize(const QFile& file) {
  struct stat st {};
  if (file.handle() < 0 || ::fstat(file.handle(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return qint64(st.st_size);
}

QString ReadFailureText(const QString& fileName, const QString& reason) {
  return QStringLiteral("Could not read \"%1\": %2").arg(QDir::toNativeSeparators(fileName), reason);
}

QString NotRegularFileText(const QString& fileName) {
  return QStringLiteral("%1 is not a regular file").arg(QDir::toNativeSeparators(fileName));
}

bool OpenRegularFile(QFile& file, const QString& fileName, QString& why) {
  // Told apart before opening too: a socket cannot be opened at all, and a
  // pipe opened and closed again would end its writer's stream.
  struct stat named {};
  if (::stat(QFile::encodeName(fileName).constData(), &named) == 0 && !S_ISREG(named.st_mode)) {
    why = NotRegularFileText(fileName);
    return false;
  }
  // Without blocking: opening a pipe nobody writes to would wait for ever.
  const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = ReadFailureText(fileName, QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  }
  struct stat st {};
  // Checked again on the open descriptor, which also covers a name that did not stat or that
  // changed between the stat and the open.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    why = NotRegularFileText(fileName);
    return false;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  // Blocking is restored once the descriptor is known to be a regular file, so later reads wait
  // for data as usual.
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    why = ReadFailureText(fileName, file.errorString());
    return false;
  }
  return true;
}
