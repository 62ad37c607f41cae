#pragma once
// Inputs that offer more than their format justifies: endless devices, pipes
// with a writer that never stops, sparse files, pictures whose headers claim
// far more than their bytes hold.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <chrono>
#include <thread>
#include <unistd.h>

// A FIFO whose writer sends head once, then tail over and over until the
// reader goes away.
class TEndlessFifo {
public:
  TEndlessFifo(const QString& path, QByteArray head, QByteArray tail) : Path(path) {
    std::signal(SIGPIPE, SIG_IGN);  // the reader closing ends the writer with EPIPE
    Made = ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (!Made) return;
    Writer = std::thread([this, head = std::move(head), tail = std::move(tail)] {
      const int fd = ::open(QFile::encodeName(Path).constData(), O_WRONLY | O_CLOEXEC);
      if (fd < 0) return;
      bool open = WriteAll(fd, head);
      while (open && !Stop) open = WriteAll(fd, tail);
      ::close(fd);
      Done = true;
    });
  }
  ~TEndlessFifo() {
    Stop = true;
    if (Writer.joinable()) {
      // A writer still waiting for a reader is let through by one, and one
      // blocked on a full pipe is drained until it sees Stop.
      const int fd = ::open(QFile::encodeName(Path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
      char drain[65536];
      while (!Done) {
        if (fd < 0 || ::read(fd, drain, sizeof drain) <= 0)
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      Writer.join();
      if (fd >= 0) ::close(fd);
    }
    ::unlink(QFile::encodeName(Path).constData());
  }
  bool Ready() const { return Made; }

private:
  static bool WriteAll(int fd, const QByteArray& bytes) {
    qsizetype at = 0;
    while (at < bytes.size()) {
      const ssize_t n = ::write(fd, bytes.constData() + at, size_t(bytes.size() - at));
      if (n <= 0) return false;
      at += n;
    }
    return true;
  }
  QString Path;
  bool Made = false;
  std::atomic<bool> Stop{false};
  std::atomic<bool> Done{false};
  std::thread Writer;
};

// A bitmap header: file header and 40-byte information header, paletteEntries
// colours (zero), then data; the stored size is the real one.
inline QByteArray BitmapWithData(qint32 width, qint32 height, int bits, quint32 compression,
                                 int paletteEntries, const QByteArray& data) {
  QByteArray b(54 + paletteEntries * 4, '\0');
  b[0] = 'B';
  b[1] = 'M';
  qToLittleEndian<quint32>(quint32(b.size()), b.data() + 10);
  qToLittleEndian<quint32>(40, b.data() + 14);
  qToLittleEndian<qint32>(width, b.data() + 18);
  qToLittleEndian<qint32>(height, b.data() + 22);
  qToLittleEndian<quint16>(1, b.data() + 26);
  qToLittleEndian<quint16>(quint16(bits), b.data() + 28);
  qToLittleEndian<quint32>(compression, b.data() + 30);
  qToLittleEndian<quint32>(quint32(paletteEntries), b.data() + 46);
  b += data;
  qToLittleEndian<quint32>(quint32(b.size()), b.data() + 2);
  return b;
}

// 118 bytes that claim 16383 by 16383 pixels of 24 bits, uncompressed.
inline QByteArray ShortUncompressedBitmap() {
  return BitmapWithData(16383, 16383, 24, 0, 0, QByteArray(64, '\x40'));
}

// 154 bytes of 8-bit run-length data that claim 2048 by 2048 pixels.
inline QByteArray OverclaimingRleBitmap() {
  QByteArray rle;
  for (int i = 0; i < 45; ++i) rle += QByteArray("\xFF\x01", 2);
  rle += QByteArray("\x00\x01", 2);  // end of picture
  return BitmapWithData(2048, 2048, 8, 1, 2, rle);
}
