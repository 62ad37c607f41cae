// Every writing command of glintweave-cli on a full file system: exit 1, a
// message naming the file and the system's reason, the old file untouched.
#include "CliRunner.h"
#include "model/Beads_Classes.h"
#include "platform/FullDisk.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

// One writing command under test. Name becomes the test's suffix through the instantiation's name
// generator and is what PrintTo shows. Output is a bare file name, joined to the full disk's
// folder by each test.
struct TCommandCase {
  const char* Name;
  const char* Output;  // written on the full file system
  // The arguments, given the chart to read and the output's path.
  QStringList (*Args)(const QString& chart, const QString& out);
};

// Lets gtest print a case by its Name in failure messages instead of dumping the struct's bytes.
void PrintTo(const TCommandCase& c, std::ostream* os) { *os << c.Name; }

// Read only by the Convert case, which converts a picture rather than the chart.
const QString Demo = QStringLiteral(GLINTWEAVE_TESTDATA "/demo.bmp");

class CliOnFullDisk : public ::testing::TestWithParam<TCommandCase> {
protected:
  // Writes a 12 by 9 brick chart, with bead 5 painted, into an ordinary temporary folder outside
  // the full disk. Reading the chart therefore never depends on free space. A fatal failure here
  // skips the test body.
  void SetUp() override {
    ASSERT_TRUE(Outside.isValid());
    Chart = Outside.filePath(QStringLiteral("in.bfp"));
    TBeadPattern p(6, 9);
    p.SetBeadPatternWidth(12);
    p.SetBeadPatternHeight(9);
    p.NewPattern(BPbrick);
    p.PaintBeadAt(nullptr, nullptr, 5, BeadPainted, 0x00FF00, true);
    ASSERT_TRUE(p.WritePatternFile(Chart));
  }
  QTemporaryDir Outside;
  QString Chart;
};

// The old file must be written before Fill, while there is still room for it; afterwards the
// command has no space for anything new.
TEST_P(CliOnFullDisk, ExitsOneNamingTheFileAndKeepsTheOldOne) {
  TFullDisk disk;
  SKIP_WITHOUT_FULL_DISK(disk);
  const QString out = disk.Path(QString::fromLatin1(GetParam().Output));
  const QByteArray old("the previous good file");
  ASSERT_TRUE(WriteAll(out, old));
  ASSERT_TRUE(disk.Fill());

  const TCliRun run = RunCli(GetParam().Args(Chart, out));
  EXPECT_EQ(run.Exit, 1) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.contains(out)) << run.Err.toStdString();
  // strerror gives the platform's own wording for ENOSPC, so the test does not depend on one
  // language's message.
  EXPECT_TRUE(run.Err.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << run.Err.toStdString();
  EXPECT_EQ(ReadAll(out), old);
  // Only the output's own name may remain on the disk: a failed write that leaves a partial or
  // temporary file beside it fails here.
  EXPECT_EQ(disk.Names(), QStringList{QString::fromLatin1(GetParam().Output)});
}

// The same commands with room to spare must succeed. The old file holds "old", 3 bytes, so a size
// above 3 shows it was replaced.
TEST_P(CliOnFullDisk, WritesWhenThereIsRoom) {
  TFullDisk disk;
  SKIP_WITHOUT_FULL_DISK(disk);
  const QString out = disk.Path(QString::fromLatin1(GetParam().Output));
  ASSERT_TRUE(WriteAll(out, "old"));
  const TCliRun run = RunCli(GetParam().Args(Chart, out));
  EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
  EXPECT_GT(ReadAll(out).size(), 3);
  EXPECT_EQ(disk.Names(), QStringList{QString::fromLatin1(GetParam().Output)});
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CliOnFullDisk,
    ::testing::Values(
        TCommandCase{"New", "out.bfp",
                     [](const QString&, const QString& out) {
                       return QStringList{"new", "--width", "40", "--height", "40", out};
                     }},
        TCommandCase{"PaletteDefault", "out.pal",
                     [](const QString&, const QString& out) {
                       return QStringList{"palette", "--default", out};
                     }},
        TCommandCase{"PaletteNew", "out.pal",
                     [](const QString&, const QString& out) { return QStringList{"palette", "--new", out}; }},
        TCommandCase{"RenderPng", "out.png",
                     [](const QString& chart, const QString& out) {
                       // RenderPng and RenderBmp pass identical arguments; only the output's
                       // extension tells them apart.
                       return QStringList{"render", chart, out};
                     }},
        TCommandCase{"RenderBmp", "out.bmp",
                     [](const QString& chart, const QString& out) {
                       return QStringList{"render", chart, out};
                     }},
        TCommandCase{"Convert", "out.bfp",
                     [](const QString&, const QString& out) {
                       // Needs no chart: it reads the bundled demo picture and writes a new chart
                       // at out.
                       return QStringList{"convert", Demo, out, "--bead-size", "22"};
                     }}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
