#pragma once
// A real, small file system that a test can fill to the last byte: a 64 KiB
// tmpfs mounted in a mount namespace of the test process's own (as root), or
// in a user namespace (unprivileged). Processes the test starts inherit it.
// Where neither works, Reason() says why and the test skips.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace fulldisk_detail {

inline bool WriteProcFile(const char* path, const QByteArray& text) {
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::write(fd, text.constData(), size_t(text.size())) == text.size();
  ::close(fd);
  return ok;
}

// Empty once this process has mounts of its own; otherwise why not.
inline QString EnterOwnMounts() {
  static const QString reason = []() -> QString {
    if (::geteuid() == 0) {
      if (::unshare(CLONE_NEWNS) != 0)
        return QStringLiteral("unshare(CLONE_NEWNS) as root: ") + QString::fromLocal8Bit(std::strerror(errno));
    } else {
      const uid_t uid = ::geteuid();
      const gid_t gid = ::getegid();
      if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return QStringLiteral("no root, and no user namespace: ") + QString::fromLocal8Bit(std::strerror(errno));
      WriteProcFile("/proc/self/setgroups", "deny");
      if (!WriteProcFile("/proc/self/uid_map", QByteArray("0 ") + QByteArray::number(uid) + " 1") ||
          !WriteProcFile("/proc/self/gid_map", QByteArray("0 ") + QByteArray::number(gid) + " 1"))
        return QStringLiteral("user namespace without an id map: ") + QString::fromLocal8Bit(std::strerror(errno));
    }
    // Mounts made from here on stay in this process and its children.
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return QStringLiteral("cannot make mounts private: ") + QString::fromLocal8Bit(std::strerror(errno));
    return QString();
  }();
  return reason;
}

}  // namespace fulldisk_detail

class TFullDisk {
public:
  TFullDisk() {
    Why = fulldisk_detail::EnterOwnMounts();
    if (!Why.isEmpty()) return;
    if (!Base.isValid()) {
      Why = QStringLiteral("no temporary folder");
      return;
    }
    if (::mount("tmpfs", QFile::encodeName(Base.path()).constData(), "tmpfs", 0, "size=64k") != 0) {
      Why = QStringLiteral("cannot mount a tmpfs: ") + QString::fromLocal8Bit(std::strerror(errno));
      return;
    }
    Mounted = true;
  }
  ~TFullDisk() {
    if (Mounted) ::umount2(QFile::encodeName(Base.path()).constData(), MNT_DETACH);
  }
  TFullDisk(const TFullDisk&) = delete;
  TFullDisk& operator=(const TFullDisk&) = delete;

  bool Ready() const { return Mounted; }
  QString Reason() const { return Why; }
  QString Path(const QString& name) const { return Base.filePath(name); }
  QString Folder() const { return Base.path(); }

  // Takes every free byte, so the next write of even one byte fails with ENOSPC.
  bool Fill() {
    const int fd = ::open(QFile::encodeName(Path(FillerName)).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const QByteArray block(4096, 'f');
    int error = 0;
    for (;;) {
      const ssize_t n = ::write(fd, block.constData(), size_t(block.size()));
      if (n <= 0) {
        error = errno;
        break;
      }
    }
    // Single bytes take whatever the last page left.
    while (::write(fd, "f", 1) == 1) {
    }
    ::close(fd);
    return error == ENOSPC;
  }
  void Unfill() { QFile::remove(Path(FillerName)); }

  // Every name in the folder but the filler, sorted.
  QStringList Names() const {
    QStringList names = QDir(Base.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    names.removeAll(FillerName);
    return names;
  }

  static inline const QString FillerName = QStringLiteral("filler");

private:
  QTemporaryDir Base;
  bool Mounted = false;
  QString Why;
};

#define SKIP_WITHOUT_FULL_DISK(disk)                                                       \
  if (!(disk).Ready())                                                                     \
  GTEST_SKIP() << "no small file system to fill: " << (disk).Reason().toStdString()

inline QByteArray ReadAll(const QString& fileName) {
  QFile f(fileName);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteAll(const QString& fileName, const QByteArray& bytes) {
  QFile f(fileName);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
