// The save helper: a failure at any step leaves the old file byte for byte and
// no temporary file, and says which file and why.
#include "platform/FullDisk.h"
#include "platform/SaveFile.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// 23 bytes repeated 40 times gives 920 bytes: small enough to fit on the 64 KiB disk before it is
// filled, and distinct from any Pattern output.
const QByteArray OldBytes = QByteArray("the previous good file\n").repeated(40);

// Bytes cycle a..z by position, so Pattern(3) is "abc", and a truncated or shifted file cannot
// compare equal.
QByteArray Pattern(int size) {
  QByteArray bytes(size, Qt::Uninitialized);
  for (int i = 0; i < size; ++i) bytes[i] = char('a' + i % 26);
  return bytes;
}

// The system's text for an errno, the form in which the helper's Reason is compared.
QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

struct TFullCase {
  const char* Name;
  int Size;
};

class SaveOnFullDisk : public ::testing::TestWithParam<TFullCase> {};

// Small files once sat in a buffer while the rename went ahead; large ones
// failed at a direct write. Both must fail the same way.
TEST_P(SaveOnFullDisk, FailsNamingTheFileAndKeepsTheOldOne) {
  TFullDisk disk;
  SKIP_WITHOUT_FULL_DISK(disk);
  const QString target = disk.Path(QStringLiteral("chart.bfp"));
  ASSERT_TRUE(WriteAll(target, OldBytes));
  // The disk is filled after the old file is written, so the old file is already in place and only
  // the new bytes lack room.
  ASSERT_TRUE(disk.Fill());

  const TSaveResult result = SaveBytes(target, Pattern(GetParam().Size));
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.Reason, Reason(ENOSPC));
  // The message must carry both the full target path and the system reason.
  EXPECT_TRUE(result.Message.contains(target)) << result.Message.toStdString();
  EXPECT_TRUE(result.Message.contains(Reason(ENOSPC))) << result.Message.toStdString();
  EXPECT_EQ(ReadAll(target), OldBytes);
  // Names leaves out the filler, so any temporary file left by the failed save would show up here.
  EXPECT_EQ(disk.Names(), QStringList{QStringLiteral("chart.bfp")});
}

// The same file system with room again takes the same save: the failure above
// came from the full disk, not from the helper.
TEST_P(SaveOnFullDisk, SucceedsOnceThereIsRoom) {
  TFullDisk disk;
  SKIP_WITHOUT_FULL_DISK(disk);
  const QString target = disk.Path(QStringLiteral("chart.bfp"));
  ASSERT_TRUE(WriteAll(target, OldBytes));
  ASSERT_TRUE(disk.Fill());
  // Unfill removes the filler, so the space it took is free again.
  disk.Unfill();

  // Capped at 32 KiB so the new bytes fit beside the 920-byte old file in 64 KiB; the 200 KiB case
  // becomes a 32 KiB save here.
  const QByteArray bytes = Pattern(std::min(GetParam().Size, 32 * 1024));
  const TSaveResult result = SaveBytes(target, bytes);
  EXPECT_TRUE(result.Ok) << result.Message.toStdString();
  EXPECT_TRUE(result.Message.isEmpty());
  EXPECT_EQ(ReadAll(target), bytes);
  EXPECT_EQ(disk.Names(), QStringList{QStringLiteral("chart.bfp")});
}

// Sizes run from a single byte, through a palette and a chart file, to more than the whole 64 KiB
// file system.
INSTANTIATE_TEST_SUITE_P(Sizes, SaveOnFullDisk,
                         ::testing::Values(TFullCase{"OneByte", 1}, TFullCase{"Palette", 288},
                                           TFullCase{"SmallChart", 16032},
                                           TFullCase{"LargerThanTheDisk", 200 * 1024}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SaveOnFullDisk, SaveWithFailsTheSameWay) {
  TFullDisk disk;
  SKIP_WITHOUT_FULL_DISK(disk);
  const QString target = disk.Path(QStringLiteral("picture.png"));
  ASSERT_TRUE(WriteAll(target, OldBytes));
  ASSERT_TRUE(disk.Fill());
  const TSaveResult result = SaveWith(target, [](QIODevice& out, QString&) {
    // Whether or not this write reports 5000 bytes, the save as a whole must fail with ENOSPC and
    // keep the old picture.
    return out.write(Pattern(5000)) == 5000;
  });
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.Reason, Reason(ENOSPC));
  EXPECT_EQ(ReadAll(target), OldBytes);
  EXPECT_EQ(disk.Names(), QStringList{QStringLiteral("picture.png")});
}

struct TFaultCase {
  const char* Name;
  TSaveStep Step;
  int Errno;
};

// TearDown clears the fault even when an assertion ends the test early.
class SaveFault : public ::testing::TestWithParam<TFaultCase> {
protected:
  void TearDown() override { ClearSaveFault(); }
};

TEST_P(SaveFault, FailsAtTheStepAndKeepsTheOldFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString target = dir.filePath(QStringLiteral("chart.bfp"));
  ASSERT_TRUE(WriteAll(target, OldBytes));
  // The fault is injected before the save, so the save fails at that one step with that errno.
  InjectSaveFault(GetParam().Step, GetParam().Errno);

  const QByteArray bytes = Pattern(3000);
  const TSaveResult result = SaveBytes(target, bytes);
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.Reason, Reason(GetParam().Errno));
  EXPECT_TRUE(result.Message.contains(target)) << result.Message.toStdString();
  EXPECT_TRUE(result.Message.contains(Reason(GetParam().Errno)));
  // Once the rename has happened the new file is in place; the failure to
  // make the rename durable is still reported, so nothing counts as saved.
  EXPECT_EQ(ReadAll(target), GetParam().Step == TSaveStep::SyncFolder ? bytes : OldBytes);
  // Hidden is included so that a dot-named temporary file left behind would also be counted.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("chart.bfp")});
}

TEST_P(SaveFault, ClearedFaultSavesAgain) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString target = dir.filePath(QStringLiteral("chart.bfp"));
  ASSERT_TRUE(WriteAll(target, OldBytes));
  InjectSaveFault(GetParam().Step, GetParam().Errno);
  // The first save confirms the fault fired; the same save after ClearSaveFault must succeed and
  // write the new bytes "abcdefghij".
  ASSERT_FALSE(SaveBytes(target, Pattern(10)).Ok);
  ClearSaveFault();
  const TSaveResult result = SaveBytes(target, Pattern(10));
  EXPECT_TRUE(result.Ok) << result.Message.toStdString();
  EXPECT_EQ(ReadAll(target), Pattern(10));
}

// Each step is paired with an errno that the step could plausibly report; the test name comes from
// the case's Name.
INSTANTIATE_TEST_SUITE_P(Steps, SaveFault,
                         ::testing::Values(TFaultCase{"Open", TSaveStep::Open, EACCES},
                                           TFaultCase{"Write", TSaveStep::Write, ENOSPC},
                                           TFaultCase{"Flush", TSaveStep::Flush, ENOSPC},
                                           TFaultCase{"Sync", TSaveStep::Sync, EIO},
                                           TFaultCase{"Commit", TSaveStep::Commit, EXDEV},
                                           TFaultCase{"SyncFolder", TSaveStep::SyncFolder, EIO}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(SaveFile, WritesNewFileAndReplacesOldOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString target = dir.filePath(QStringLiteral("chart.bfp"));
  // Three saves to one target in turn: 5 bytes creates the file, an empty array replaces it with
  // nothing, and 3 << 20 (3145728 bytes) replaces that. Each save must leave only chart.bfp
  // behind.
  for (const QByteArray& bytes : {Pattern(5), QByteArray(), Pattern(3 << 20)}) {
    const TSaveResult result = SaveBytes(target, bytes);
    EXPECT_TRUE(result.Ok) << result.Message.toStdString();
    EXPECT_EQ(ReadAll(target), bytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("chart.bfp")});
  }
}

TEST(SaveFile, MissingFolderNamesTheFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The parent folder does not exist, so the save cannot start.
  const QString target = dir.filePath(QStringLiteral("no such folder/chart.bfp"));
  const TSaveResult result = SaveBytes(target, Pattern(5));
  EXPECT_FALSE(result.Ok);
  EXPECT_FALSE(result.Reason.isEmpty());
  EXPECT_TRUE(result.Message.contains(target)) << result.Message.toStdString();
  // A failed save must not create the target either.
  EXPECT_FALSE(QFile::exists(target));
}

TEST(SaveFile, ProducerThatFailsLeavesTheOldFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString target = dir.filePath(QStringLiteral("picture.bmp"));
  ASSERT_TRUE(WriteAll(target, OldBytes));
  // The producer writes part of its output and then fails; its own text becomes Reason unchanged.
  const TSaveResult result = SaveWith(target, [](QIODevice& out, QString& why) {
    out.write("half a picture");
    why = QStringLiteral("Unsupported image format");
    return false;
  });
  EXPECT_FALSE(result.Ok);
  EXPECT_EQ(result.Reason, QStringLiteral("Unsupported image format"));
  EXPECT_TRUE(result.Message.contains(target));
  // The partial bytes written by the producer must not reach the target.
  EXPECT_EQ(ReadAll(target), OldBytes);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("picture.bmp")});
}

TEST(SaveFile, ProducerOutputIsWrittenWhole) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString target = dir.filePath(QStringLiteral("picture.bmp"));
  const QByteArray bytes = Pattern(70000);
  const TSaveResult result = SaveWith(target, [&](QIODevice& out, QString&) {
    // Output written in two parts, 1000 bytes and then 69000, must arrive whole and in order.
    return out.write(bytes.left(1000)) == 1000 && out.write(bytes.mid(1000)) == bytes.size() - 1000;
  });
  EXPECT_TRUE(result.Ok) << result.Message.toStdString();
  EXPECT_EQ(ReadAll(target), bytes);
}

}  // namespace
