// The save helper given a name that is not a regular file: a device or a pipe
// is written into and kept, a failed write there is named, and a folder or a
// block device is refused. Nodes are made in a temporary folder, never the
// system's own.
#include "platform/SaveFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace {

// Returns only the file-type bits of st_mode, or 0 when the path cannot be stat'ed. With
// followLinks false, lstat reports a symbolic link itself rather than its target.
mode_t KindOf(const QString& path, bool followLinks = true) {
  struct stat st {};
  const QByteArray native = QFile::encodeName(path);
  if ((followLinks ? ::stat(native.constData(), &st) : ::lstat(native.constData(), &st)) != 0) return 0;
  return st.st_mode & S_IFMT;
}

// A character device like the system's (1,3 is /dev/null, 1,7 /dev/full).
bool MakeNode(const QString& path, mode_t kind, unsigned major, unsigned minor) {
  // Permission bits 0600 are combined with the node kind; making device nodes normally needs
  // privilege, so callers skip when this fails.
  return ::mknod(QFile::encodeName(path).constData(), kind | 0600, makedev(major, minor)) == 0;
}

// Every node is made inside this fixture's temporary folder, and Path joins a name onto that
// folder.
class SaveSpecial : public ::testing::Test {
protected:
  QTemporaryDir Dir;
  QString Path(const char* name) const { return Dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(SaveSpecial, ACharacterDeviceIsWrittenIntoAndKept) {
  const QString node = Path("null.csv");
  if (!MakeNode(node, S_IFCHR, 1, 3)) GTEST_SKIP() << "cannot make device nodes here";
  const TSaveResult saved = SaveBytes(node, "a,b\n");
  EXPECT_TRUE(saved.Ok) << saved.Message.toStdString();
  EXPECT_EQ(KindOf(node), mode_t(S_IFCHR));
  // QDir::System is needed for device nodes to be listed. The single entry shows that the node was
  // written into in place, not replaced, and that no temporary file was left.
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
            QStringList{QStringLiteral("null.csv")});
}

TEST_F(SaveSpecial, ALinkToADeviceStaysALinkToIt) {
  const QString node = Path("null");
  const QString link = Path("out.png");
  if (!MakeNode(node, S_IFCHR, 1, 3)) GTEST_SKIP() << "cannot make device nodes here";
  ASSERT_EQ(::symlink(QFile::encodeName(node).constData(), QFile::encodeName(link).constData()), 0);
  // Saving through a link must write to the device the link points at, without swapping the link
  // for a regular file.
  const TSaveResult saved = SaveWith(link, [](QIODevice& out, QString&) { return out.write("picture") == 7; });
  EXPECT_TRUE(saved.Ok) << saved.Message.toStdString();
  // KindOf is called with followLinks false so the check sees the link itself.
  EXPECT_EQ(KindOf(link, false), mode_t(S_IFLNK));
  EXPECT_EQ(KindOf(node), mode_t(S_IFCHR));
}

TEST_F(SaveSpecial, AFullDeviceIsAFailureNamingTheFile) {
  const QString node = Path("full.txt");
  if (!MakeNode(node, S_IFCHR, 1, 7)) GTEST_SKIP() << "cannot make device nodes here";
  // Writing to this device fails with ENOSPC, and the helper must report that, naming the node's
  // own path.
  const TSaveResult saved = SaveBytes(node, QByteArray(5000, 'x'));
  EXPECT_FALSE(saved.Ok);
  EXPECT_EQ(saved.Reason, QString::fromLocal8Bit(std::strerror(ENOSPC)));
  EXPECT_TRUE(saved.Message.contains(node)) << saved.Message.toStdString();
  EXPECT_EQ(KindOf(node), mode_t(S_IFCHR));
}

TEST_F(SaveSpecial, AFifoCarriesTheBytesToItsReader) {
  const QString fifo = Path("pipe.txt");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  QByteArray received;
  // Opening a FIFO for reading blocks until a writer opens it. The reader runs on its own thread
  // and reads until end of file, which arrives when the save closes its end.
  std::thread reader([&] {
    const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY);
    char buffer[4096];
    for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;) received.append(buffer, n);
    if (fd >= 0) ::close(fd);
  });
  // 13 bytes times 10000 is 130000 bytes, more than a pipe's buffer normally holds, so the save
  // has to wait while the reader drains the pipe.
  const QByteArray bytes = QByteArray("row 1: 3 red\n").repeated(10000);
  const TSaveResult saved = SaveBytes(fifo, bytes);
  // The reader is joined before received is read, because only the reader thread appends to it.
  reader.join();
  EXPECT_TRUE(saved.Ok) << saved.Message.toStdString();
  EXPECT_EQ(received, bytes);
  EXPECT_EQ(KindOf(fifo), mode_t(S_IFIFO));
}

struct TRefusedCase {
  const char* Name;
  mode_t Kind;
  const char* Reason;
};

// Combines the fixture's temporary folder with a parameter, so each refused kind gets a fresh
// folder.
class SaveRefused : public SaveSpecial, public ::testing::WithParamInterface<TRefusedCase> {};

TEST_P(SaveRefused, IsRefusedByNameAndLeftAlone) {
  const TRefusedCase& c = GetParam();
  const QString target = Path("chart.bfp");
  if (c.Kind == S_IFDIR) {
    ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("chart.bfp")));
  } else if (!MakeNode(target, c.Kind, 7, 250)) {  // an unused loop device's number; never opened
    GTEST_SKIP() << "cannot make device nodes here";
  }
  const TSaveResult saved = SaveBytes(target, "beads");
  EXPECT_FALSE(saved.Ok);
  EXPECT_TRUE(saved.Message.contains(target)) << saved.Message.toStdString();
  // Reason must be exactly the case's text; the message must also contain the target path.
  EXPECT_EQ(saved.Reason, QString::fromLatin1(c.Reason));
  EXPECT_EQ(KindOf(target), c.Kind);
  // The node or folder stays as it was, and nothing else appears beside it.
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 1);
}

// The case's Name supplies each test name.
INSTANTIATE_TEST_SUITE_P(Kinds, SaveRefused,
                         ::testing::Values(TRefusedCase{"Folder", S_IFDIR, "it is a folder"},
                                           TRefusedCase{"BlockDevice", S_IFBLK, "it is a block device"}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
