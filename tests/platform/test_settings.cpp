// The recent-file list and the frame's place, kept in a settings folder of the
// test's own (never the user's).
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Builds a QStringList from Latin-1 literals so that the cases below can write their lists inline.
// An empty initializer list gives an empty list.
QStringList Names(std::initializer_list<const char*> names) {
  QStringList out;
  for (const char* n : names) out << QString::fromLatin1(n);
  return out;
}

// One row of the table: the list before, the name added, the cap passed to WithRecentFile and the
// list expected back. Title is printed when the row fails.
struct TRecentCase {
  const char* Title;
  QStringList Before;
  const char* Added;
  int Limit;
  QStringList After;
};

// Checks the list function on its own, with no settings file. For example, ["/a","/b","/c"] plus
// "/d" at limit 3 gives ["/d","/a","/b"], so the oldest is cut. "/b" at the same limit gives three
// entries, so the twin is removed before the cut.
TEST(RecentFileList, PutsTheNameFirstWithoutTwinsAndCutsToTheLimit) {
  const TRecentCase cases[] = {
      {"into an empty list", {}, "/a", 10, Names({"/a"})},
      {"newest first", Names({"/a", "/b"}), "/c", 10, Names({"/c", "/a", "/b"})},
      {"an entry opened again moves up", Names({"/a", "/b", "/c"}), "/c", 10, Names({"/c", "/a", "/b"})},
      {"the first one again changes nothing", Names({"/a", "/b"}), "/a", 10, Names({"/a", "/b"})},
      {"the oldest falls off", Names({"/a", "/b", "/c"}), "/d", 3, Names({"/d", "/a", "/b"})},
      {"moving up never drops one", Names({"/a", "/b", "/c"}), "/b", 3, Names({"/b", "/a", "/c"})},
      {"case counts on this file system", Names({"/A"}), "/a", 10, Names({"/a", "/A"})},
  };
  for (const TRecentCase& c : cases)
    EXPECT_EQ(WithRecentFile(c.Before, QString::fromLatin1(c.Added), c.Limit), c.After) << c.Title;
}

class KeptSettings : public ::testing::Test {
protected:
  // Points Qt's native user-scope settings at the temporary Config folder before anything reads
  // them. It then clears the list, so each test starts from an empty one.
  void SetUp() override {
    ASSERT_TRUE(Config.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Config.path());
    ClearRecentFiles();
  }
  // Opening for writing creates an empty file in Files. A failed open is reported, but the path is
  // still returned.
  QString Touch(const QString& name) {
    const QString path = Files.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    return path;
  }
  // The file the settings are expected to land in under the redirected folder. Tests read it with
  // IniFormat rather than through the settings code.
  QString KeptFile() const { return Config.filePath(QStringLiteral("Glintweave/Glintweave.conf")); }

  // Each folder is deleted when the fixture is destroyed. Config takes the settings, and Files
  // takes the chart files that the list names.
  QTemporaryDir Config, Files;
};

TEST_F(KeptSettings, TheListIsWrittenAtOnceNewestFirstAndCapped) {
  QStringList opened;
  // Prepending keeps opened newest first, so its first RecentFileLimit names are what should be
  // kept. With a limit of 10, chart0 to chart12 are noted and chart12 down to chart3 remain.
  for (int i = 0; i < RecentFileLimit + 3; ++i) {
    opened.prepend(Touch(QStringLiteral("chart%1.bfp").arg(i)));
    NoteRecentFile(opened.front());
  }
  // Read straight from the file, as the next run of the program would.
  QSettings file(KeptFile(), QSettings::IniFormat);
  // No call to the settings code comes between the last NoteRecentFile and this read, so the list
  // must already be in the file.
  const QStringList kept = file.value(QStringLiteral("RecentFiles")).toStringList();
  EXPECT_EQ(kept, opened.mid(0, RecentFileLimit));
  EXPECT_EQ(RecentFiles(), kept);
}

TEST_F(KeptSettings, RelativeNamesAreKeptAbsolute) {
  const QString path = Touch(QStringLiteral("rose.bfp"));
  const QString before = QDir::currentPath();
  // The name is given relative to Files and must be stored resolved against the current folder.
  // The folder is put back before the check, so a failing check leaves it unchanged for later
  // tests.
  ASSERT_TRUE(QDir::setCurrent(Files.path()));
  NoteRecentFile(QStringLiteral("rose.bfp"));
  QDir::setCurrent(before);
  EXPECT_EQ(RecentFiles(), QStringList{path});
}

TEST_F(KeptSettings, PruningDropsOnlyTheFilesThatAreGone) {
  const QString a = Touch(QStringLiteral("a.bfp")), b = Touch(QStringLiteral("b.bfp")),
                c = Touch(QStringLiteral("c.bfp"));
  // Noted in the order a, b, c, so the list is c, b, a.
  for (const QString& f : {a, b, c}) NoteRecentFile(f);
  ASSERT_TRUE(QFile::remove(b));
  // A folder of the same name is not a file to open.
  ASSERT_TRUE(QDir(Files.path()).mkdir(QStringLiteral("b.bfp")));
  // PruneRecentFiles returns the kept list and also stores it, as the next check shows. The order
  // of c and a is unchanged.
  EXPECT_EQ(PruneRecentFiles(), (QStringList{c, a}));
  EXPECT_EQ(RecentFiles(), (QStringList{c, a}));
}

TEST_F(KeptSettings, ClearEmptiesTheKeptList) {
  NoteRecentFile(Touch(QStringLiteral("a.bfp")));
  ClearRecentFiles();
  EXPECT_TRUE(RecentFiles().isEmpty());
  QSettings file(KeptFile(), QSettings::IniFormat);
  // Clearing removes the key from the file; an empty list stored under it would fail.
  EXPECT_FALSE(file.contains(QStringLiteral("RecentFiles")));
}

TEST_F(KeptSettings, AHandEditedListIsTakenWithoutBlanksTwinsOrExcess) {
  {
    // The braces destroy this QSettings before RecentFiles runs, so its writes reach the file
    // first.
    QSettings file(KeptFile(), QSettings::IniFormat);
    // This gives 23 entries: a blank, "/x" twice, then "/f0" to "/f19". Reading drops the blank
    // and the twin and cuts to the limit, leaving "/x" then "/f0".
    QStringList list{QString(), QStringLiteral("/x"), QStringLiteral("/x")};
    for (int i = 0; i < 20; ++i) list << QStringLiteral("/f%1").arg(i);
    file.setValue(QStringLiteral("RecentFiles"), list);
  }
  const QStringList read = RecentFiles();
  ASSERT_EQ(read.size(), RecentFileLimit);
  EXPECT_EQ(read.front(), QStringLiteral("/x"));
  EXPECT_EQ(read[1], QStringLiteral("/f0"));
}

TEST_F(KeptSettings, TheFramePlaceComesBackAsItWasKept) {
  EXPECT_TRUE(FrameGeometry().isEmpty());
  // The explicit length keeps the embedded zero byte, where the C-string constructor would stop.
  const QByteArray place("\x01\xd9\xd0\xcb\x00\x03", 6);
  KeepFrameGeometry(place);
  EXPECT_EQ(FrameGeometry(), place);
}

}  // namespace
