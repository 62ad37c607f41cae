// Every writer of the core on a full file system: it says so, naming the file
// and the system's reason, and the previous file stays byte for byte.
#include "model/Beads_Classes.h"
#include "palette/Pallet_File.h"
#include "platform/FullDisk.h"
#include "platform/Picture.h"
#include "platform/SaveFile.h"
#include "platform/ScriptedUserInterface.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

// A writer, given the file name; false and a text when it failed. Writers that
// report through the seam leave the text empty.
using TWriter = std::function<bool(const QString& fileName, QString& error)>;

// Name labels the case, FileName is created on the disk under test, and Write runs the writer on
// it.
struct TWriterCase {
  const char* Name;
  const char* FileName;
  TWriter Write;
};

// Lets gtest print a case by its name; the std::function member has no printer of its own.
void PrintTo(const TWriterCase& c, std::ostream* os) { *os << c.Name; }

// The error text is not filled in here; this writer reports its failures through the
// user-interface seam.
bool WriteChart(const QString& fileName, QString&) {
  TBeadPattern p(6, 9);
  p.SetBeadPatternWidth(40);
  p.SetBeadPatternHeight(40);  // 16,032 bytes: once held back in a buffer
  p.NewPattern(BPsquare);
  p.PaintBeadAt(nullptr, nullptr, 7, BeadPainted, 0x123456, true);
  // Only the return value of WritePatternFile is passed on.
  return p.WritePatternFile(fileName);
}

bool WritePalette(const QString& fileName, QString&) {
  TColorList list;
  ResetPalette(list);
  // The error text is left empty, as for the chart writer; only SavePalette's return value is
  // passed on.
  return SavePalette(list, fileName);
}

bool WritePicture(const QString& fileName, QString& error) {
  TPicture picture(30, 20);
  picture.FillRect(0, 0, 10, 10, 0x0000FF);
  // This writer fills in the error text itself. The PNG and BMP cases share it and differ only in
  // the file name given.
  return picture.Save(fileName, &error);
}

class WriterOnFullDisk : public ::testing::TestWithParam<TWriterCase> {
protected:
  TScriptedUserInterface Ui;
  // Scope is declared after Ui, so the scripted UI already exists when Scope is built from it, and
  // outlives Scope when the fixture is destroyed.
  TScopedUI Scope{Ui};
};

TEST_P(WriterOnFullDisk, FailsLoudlyAndKeepsTheOldFile) {
  TFullDisk disk;
  SKIP_WITHOUT_FULL_DISK(disk);
  const QString target = disk.Path(QString::fromLatin1(GetParam().FileName));
  const QByteArray old("an older file that must survive");
  ASSERT_TRUE(WriteAll(target, old));
  ASSERT_TRUE(disk.Fill());

  QString error;
  EXPECT_FALSE(GetParam().Write(target, error));
  // The text to check is the writer's own error if it gave one, and otherwise the last message
  // shown through the scripted UI.
  const QString text = error.isEmpty() && !Ui.Messages.empty() ? Ui.Messages.back().Text : error;
  EXPECT_TRUE(text.contains(target)) << text.toStdString();
  EXPECT_TRUE(text.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << text.toStdString();
  if (error.isEmpty()) {
    // A writer that reports through the UI must show exactly one message, and that message must
    // carry the "GetLastError" caption.
    ASSERT_EQ(Ui.Messages.size(), 1u);
    EXPECT_EQ(Ui.Messages.back().Caption, QStringLiteral("GetLastError"));
  }
  EXPECT_EQ(ReadAll(target), old);
  EXPECT_EQ(disk.Names(), QStringList{QString::fromLatin1(GetParam().FileName)});
}

// The same writer succeeds once the disk has room, and says nothing.
TEST_P(WriterOnFullDisk, WritesWhenThereIsRoom) {
  TFullDisk disk;
  SKIP_WITHOUT_FULL_DISK(disk);
  const QString target = disk.Path(QString::fromLatin1(GetParam().FileName));
  // The disk is not filled here, so the writer has room beside the 3-byte "old" file.
  ASSERT_TRUE(WriteAll(target, "old"));
  QString error;
  EXPECT_TRUE(GetParam().Write(target, error)) << error.toStdString();
  EXPECT_TRUE(Ui.Messages.empty());
  // More than 3 bytes shows that the old file was replaced.
  EXPECT_GT(ReadAll(target).size(), 3);
  EXPECT_EQ(disk.Names(), QStringList{QString::fromLatin1(GetParam().FileName)});
}

// Each step of the save failing, through each writer.
TEST_P(WriterOnFullDisk, InjectedFailureAtEveryStepKeepsTheOldFile) {
  // Uses an ordinary temporary folder; the failures here come only from injected faults.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString target = dir.filePath(QString::fromLatin1(GetParam().FileName));
  const QByteArray old("an older file that must survive");
  for (TSaveStep step : {TSaveStep::Open, TSaveStep::Write, TSaveStep::Flush, TSaveStep::Sync,
                         TSaveStep::Commit}) {
    // The old file is rewritten and the UI's messages are cleared on every pass, so each step is
    // judged on its own.
    ASSERT_TRUE(WriteAll(target, old));
    Ui.Clear();
    InjectSaveFault(step, EIO);
    QString error;
    const bool written = GetParam().Write(target, error);
    // The fault is cleared right after the writer runs, so it covers only that one call.
    ClearSaveFault();
    EXPECT_FALSE(written) << int(step);
    // The text is chosen the same way as in the full-disk test: the writer's own error, or else
    // the last UI message.
    const QString text = error.isEmpty() && !Ui.Messages.empty() ? Ui.Messages.back().Text : error;
    EXPECT_TRUE(text.contains(QString::fromLocal8Bit(std::strerror(EIO)))) << text.toStdString();
    EXPECT_EQ(ReadAll(target), old) << int(step);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QString::fromLatin1(GetParam().FileName)});
  }
}

// Four cases: the PNG and BMP cases run the same picture writer with different file names.
INSTANTIATE_TEST_SUITE_P(Writers, WriterOnFullDisk,
                         ::testing::Values(TWriterCase{"PatternFile", "chart.bfp", WriteChart},
                                           TWriterCase{"PaletteFile", "colours.pal", WritePalette},
                                           TWriterCase{"PngPicture", "chart.png", WritePicture},
                                           TWriterCase{"BmpPicture", "chart.bmp", WritePicture}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
