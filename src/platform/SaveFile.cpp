#include "platform/SaveFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TFault {
  TSaveStep Step;
  int Errno;
};
std::optional<TFault> Fault;

QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool Faulted(TSaveStep step, int& error) {
  if (Fault && Fault->Step == step) {
    error = Fault->Errno;
    return true;
  }
  return false;
}

TSaveResult Failure(const QString& fileName, const QString& reason) {
  TSaveResult r;
  r.Reason = reason;
  r.Message = QStringLiteral("Could not save \"%1\": %2")
                  .arg(QDir::toNativeSeparators(fileName), reason);
  return r;
}

// A rename is only durable once the folder holding the name is synced.
bool SyncFolder(const QString& fileName, int& error) {
  if (Faulted(TSaveStep::SyncFolder, error)) return false;
  const QByteArray dir = QFile::encodeName(QFileInfo(fileName).absolutePath());
  const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return false;
  }
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync folders
  if (!ok) error = errno;
  ::close(fd);
  return ok;
}

}  // namespace

namespace {
// The file as a producer sees it: every write goes straight through and is
// checked; the first failure is kept and every later write refused.
class TCheckedFileWriter final : public QIODevice {
public:
  explicit TCheckedFileWriter(QFileDevice& file) : File(file) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
  QString Why;
  bool Failed = false;

protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (Failed) return -1;
    int error = 0;
    if (Faulted(TSaveStep::Write, error)) return Fail(SystemReason(error));
    qint64 done = 0;
    while (done < size) {
      const qint64 written = File.write(data + done, size - done);
      if (written <= 0) return Fail(File.errorString());
      done += written;
    }
    return size;
  }

private:
  qint64 Fail(const QString& why) {
    Failed = true;
    Why = why;
    return -1;
  }
  QFileDevice& File;
};

// What stands at a name about to be written, its links followed.
enum class ETarget { Replaceable, Stream, Refused };

ETarget TargetOf(const QString& fileName, QString& why) {
  struct stat st {};
  if (::stat(QFile::encodeName(fileName).constData(), &st) != 0 || S_ISREG(st.st_mode))
    return ETarget::Replaceable;
  if (S_ISDIR(st.st_mode)) {
    why = QStringLiteral("it is a folder");
    return ETarget::Refused;
  }
  // A disk or a partition written over by mistake cannot be undone.
  if (S_ISBLK(st.st_mode)) {
    why = QStringLiteral("it is a block device");
    return ETarget::Refused;
  }
  return ETarget::Stream;
}

// A device or a pipe (a terminal, /dev/null, /dev/stdout, a FIFO) is written
// into as it is: replacing it by a regular file would take the device away
// from everyone else. Every write is still checked.
TSaveResult WriteInPlace(const QString& fileName, const TSaveProducer& produce) {
  int error = 0;
  if (Faulted(TSaveStep::Open, error)) return Failure(fileName, SystemReason(error));
  const int fd = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Failure(fileName, SystemReason(errno));
  QFile file;
  if (!file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    return Failure(fileName, file.errorString());
  }
  TCheckedFileWriter writer(file);
  QString why;
  const bool produced = produce(writer, why);
  if (writer.Failed || !produced) return Failure(fileName, writer.Failed ? writer.Why : why);
  // Pipes and most devices cannot be synced, and need not be.
  if (Faulted(TSaveStep::Sync, error) || (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS)) {
    if (!error) error = errno;
    return Failure(fileName, SystemReason(error));
  }
  TSaveResult ok;
  ok.Ok = true;
  return ok;
}
}  // namespace

// Unbuffered, so a failed write is seen at the write and never left in a
// buffer for a commit that would rename a cut-short file over the old one.
TSaveResult SaveStreamed(const QString& fileName, const TSaveProducer& produce) {
  QString refusal;
  switch (TargetOf(fileName, refusal)) {
    case ETarget::Refused: return Failure(fileName, refusal);
    case ETarget::Stream: return WriteInPlace(fileName, produce);
    case ETarget::Replaceable: break;
  }
  int error = 0;
  QSaveFile file(fileName);
  if (Faulted(TSaveStep::Open, error)) return Failure(fileName, SystemReason(error));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
    return Failure(fileName, file.errorString());
  TCheckedFileWriter writer(file);
  QString why;
  const bool produced = produce(writer, why);
  if (writer.Failed || !produced) {
    file.cancelWriting();
    return Failure(fileName, writer.Failed ? writer.Why : why);
  }
  if (Faulted(TSaveStep::Flush, error) || !file.flush()) {
    const QString reason = error ? SystemReason(error) : file.errorString();
    file.cancelWriting();
    return Failure(fileName, reason);
  }
  if (Faulted(TSaveStep::Sync, error) || ::fsync(file.handle()) != 0) {
    if (!error) error = errno;
    file.cancelWriting();
    return Failure(fileName, SystemReason(error));
  }
  if (Faulted(TSaveStep::Commit, error)) {
    file.cancelWriting();
    return Failure(fileName, SystemReason(error));
  }
  if (!file.commit()) return Failure(fileName, file.errorString());
  if (!SyncFolder(fileName, error)) return Failure(fileName, SystemReason(error));
  TSaveResult ok;
  ok.Ok = true;
  return ok;
}

TSaveResult SaveBytes(const QString& fileName, const QByteArray& bytes) {
  return SaveStreamed(fileName, [&bytes](QIODevice& out, QString&) {
    // In pieces of 1 MiB, each write checked on its own.
    const char* data = bytes.constData();
    for (qint64 left = bytes.size(); left > 0;) {
      const qint64 chunk = std::min<qint64>(left, qint64(1) << 20);
      if (out.write(data, chunk) != chunk) return false;
      data += chunk;
      left -= chunk;
    }
    return true;
  });
}

TSaveResult SaveWith(const QString& fileName, const TSaveProducer& produce) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QString why;
  if (!produce(buffer, why)) return Failure(fileName, why);
  buffer.close();
  return SaveBytes(fileName, bytes);
}

void InjectSaveFault(TSaveStep step, int errnoValue) { Fault = TFault{step, errnoValue}; }
void ClearSaveFault() { Fault.reset(); }
