// Recovery copies: written through the save helper, owned by the instance that
// holds its lock, offered back only once that instance is gone.
#include "platform/RecoveryStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// TearDown clears any injected save fault, so a fault set in one test cannot reach the next. Each
// test gets its own temporary folder with a "recovery" path inside it.
class RecoveryStore : public ::testing::Test {
protected:
  void TearDown() override { ClearSaveFault(); }
  QTemporaryDir Dir;
  QString Folder() const { return Dir.filePath(QStringLiteral("recovery")); }
};

TEST_F(RecoveryStore, AnotherRunningInstanceOwnsItsCopies) {
  // Two stores on one folder stand for two running instances.
  TRecoveryStore first(Folder()), second(Folder());
  ASSERT_TRUE(first.Write(QStringLiteral("1"), QStringLiteral("/home/me/flowers.bfp"), "pattern one").Ok);
  ASSERT_TRUE(second.Claim());
  // The first instance is still alive and holds its lock, so the second instance is offered none
  // of its copies, even after Claim.
  EXPECT_TRUE(second.Orphans().empty());
  EXPECT_TRUE(first.Orphans().empty());  // its own copies are never offered
}

TEST_F(RecoveryStore, CopiesOfAnInstanceThatIsGoneAreOffered) {
  {
    TRecoveryStore gone(Folder());
    ASSERT_TRUE(gone.Write(QStringLiteral("1"), QStringLiteral("/home/me/flowers.bfp"), "pattern one").Ok);
    ASSERT_TRUE(gone.Write(QStringLiteral("2"), QStringLiteral("NONAME2"), "pattern two").Ok);
    // Writing key "1" again replaces that copy, so two copies remain and key "1" holds the later
    // text.
    ASSERT_TRUE(gone.Write(QStringLiteral("1"), QStringLiteral("/home/me/flowers.bfp"), "pattern one, later").Ok);
  }
  // The first store was destroyed at the end of the block above; Claim is called before Orphans.
  TRecoveryStore next(Folder());
  ASSERT_TRUE(next.Claim());
  const std::vector<TRecoveryCopy> copies = next.Orphans();
  ASSERT_EQ(copies.size(), 2u);
  QStringList names;
  for (const TRecoveryCopy& c : copies) {
    names << c.ChartName;
    QFile f(c.PatternFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The content of each copy depends on its chart name, so the order in which copies are
    // returned does not matter.
    EXPECT_EQ(f.readAll(), c.ChartName == QLatin1String("NONAME2") ? QByteArray("pattern two")
                                                                    : QByteArray("pattern one, later"));
    EXPECT_TRUE(c.Written.isValid());
  }
  names.sort();
  EXPECT_EQ(names, (QStringList{QStringLiteral("/home/me/flowers.bfp"), QStringLiteral("NONAME2")}));

  // Discarded copies go, and with the last of them the lock of the instance that is gone.
  for (const TRecoveryCopy& c : copies) EXPECT_TRUE(next.Discard(c));
  EXPECT_TRUE(next.Orphans().empty());
  // Once every copy is discarded, only this instance's own lock file, named Instance() + ".lock",
  // is left.
  EXPECT_EQ(QDir(Folder()).entryList(QDir::Files), QStringList{next.Instance() + QStringLiteral(".lock")});
}

// A process killed outright leaves its lock behind; a dead process's lock owns nothing.
TEST_F(RecoveryStore, LockOfAKilledProcessOwnsNothing) {
  // The copy is written by a separate process, so the parent can check that the process's death
  // alone makes its copies orphans.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TRecoveryStore dying(Folder());
    const bool ok = dying.Write(QStringLiteral("7"), QStringLiteral("chart.bfp"), "beads").Ok;
    ::_exit(ok ? 0 : 1);  // no destructor: the lock stays as after kill -9
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The child returns 1 if its write failed, so this assertion separates a failed write from a
  // failed store lookup later.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The parent has no store yet in this test, so the single lock is the one the dead child left.
  ASSERT_EQ(QDir(Folder()).entryList({QStringLiteral("*.lock")}, QDir::Files).size(), 1);

  TRecoveryStore next(Folder());
  ASSERT_TRUE(next.Claim());
  const std::vector<TRecoveryCopy> copies = next.Orphans();
  ASSERT_EQ(copies.size(), 1u);
  // The chart name comes back exactly as written, relative name included.
  EXPECT_EQ(copies[0].ChartName, QStringLiteral("chart.bfp"));
}

TEST_F(RecoveryStore, RemovedCopiesAreGoneAndAFailedWriteSaysWhy) {
  TRecoveryStore store(Folder());
  ASSERT_TRUE(store.Write(QStringLiteral("1"), QStringLiteral("a.bfp"), "x").Ok);
  // Remove deletes the copy for key "1"; the folder then holds nothing but the lock.
  store.Remove(QStringLiteral("1"));
  EXPECT_EQ(QDir(Folder()).entryList(QDir::Files), QStringList{store.Instance() + QStringLiteral(".lock")});

  // A write step failing with ENOSPC must give a non-empty message and leave no partial copy
  // beside the lock.
  InjectSaveFault(TSaveStep::Write, ENOSPC);
  const TSaveResult r = store.Write(QStringLiteral("2"), QStringLiteral("b.bfp"), "y");
  EXPECT_FALSE(r.Ok);
  EXPECT_FALSE(r.Message.isEmpty());
  EXPECT_EQ(QDir(Folder()).entryList(QDir::Files), QStringList{store.Instance() + QStringLiteral(".lock")});
}

TEST_F(RecoveryStore, DefaultFolderIsUnderTheApplicationsLocalData) {
  // Only the last path part is checked, since the rest depends on the platform's local data
  // location.
  EXPECT_TRUE(TRecoveryStore::DefaultFolder().endsWith(QStringLiteral("/recovery")));
}

}  // namespace
