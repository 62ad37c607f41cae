// glintweave-cli clean, run as a user runs it: charts cleaned and read back,
// and every bad input refused with the file or option named and nothing written.
#include "CliRunner.h"
#include "model/Beads_Classes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Red and DarkRed differ only in the low byte, the one drawn as red, and are close enough that
// --colors 2 merges them; Blue lies far from both.
constexpr TColor Red = 0x0000E0, DarkRed = 0x000090, Blue = 0xE00000;

class CliClean : public ::testing::Test {
protected:
  // 6 by 4 brick makes 24 beads: all red, then bead 8 blue, 23 dark red, 3 back to base and 15
  // removed. It is written to In before each test.
  void SetUp() override {
    // 6 by 4 brick: red, a lone blue bead, a lone dark red one, a base and a removed bead.
    TBeadPattern p(6, 9);
    p.SetBeadPatternWidth(6);
    p.SetBeadPatternHeight(4);
    ASSERT_TRUE(p.NewPattern(BPbrick));
    ASSERT_TRUE(p.FillAll(nullptr, Red, false));
    p.PaintBeadAt(nullptr, nullptr, 8, BeadPainted, Blue, true);
    p.PaintBeadAt(nullptr, nullptr, 23, BeadPainted, DarkRed, true);
    p.PaintBeadAt(nullptr, nullptr, 3, BeadBase, 0, true);
    p.PaintBeadAt(nullptr, nullptr, 15, BeadRemoved, 0, true);
    ASSERT_TRUE(p.WritePatternFile(In));
  }
  QString Path(const char* name) const { return Dir.filePath(QString::fromLatin1(name)); }
  QByteArray Read(const QString& file) const {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir Dir;
  const QString In = Path("in.bfp");
};

TEST_F(CliClean, LoneBeadsTakeTheirNeighboursAndTheSummaryIsPrinted) {
  const QByteArray before = Read(In);
  // Beads 8 and 23 each become red, which makes 2 changes, and the base bead is not counted among
  // the colours.
  const TCliRun run = RunCli({"clean", In, Path("out.bfp")});
  ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
  // 23 beads left; only the base bead stays alone.
  EXPECT_EQ(run.Out, QStringLiteral("Beads changed: 2\nIsolated beads: 1 (4.3%)\nColours: 1\n"));
  // clean writes only its second path, and the input stays byte for byte as it was.
  EXPECT_EQ(Read(In), before);
  TBeadPattern out;
  ASSERT_TRUE(out.ReadPatternFile(Path("out.bfp")));
  ASSERT_EQ(out.Beads().size(), 24u);
  for (std::size_t i = 0; i < 24; ++i) {
    const StoredBead& b = out.Beads()[i];
    if (i == 3) EXPECT_EQ(b.State, BeadBase);
    else if (i == 15) EXPECT_EQ(b.State, BeadRemoved);
    else EXPECT_EQ(b.Color, Red) << i;
  }
  // Cleaning a clean chart again changes nothing, byte for byte.
  const TCliRun again = RunCli({"clean", Path("out.bfp"), Path("again.bfp")});
  ASSERT_EQ(again.Exit, 0);
  EXPECT_EQ(again.Out, QStringLiteral("Beads changed: 0\nIsolated beads: 1 (4.3%)\nColours: 1\n"));
  EXPECT_EQ(Read(Path("again.bfp")), Read(Path("out.bfp")));
}

TEST_F(CliClean, ColoursMergeWithoutRegionCleanUp) {
  // --min-region 1 leaves lone beads alone, so only the colour count acts: DarkRed joins Red and 1
  // bead changes. Blue and the base bead stay isolated, and 2 of 23 is 8.7%.
  const TCliRun run = RunCli({"clean", In, Path("out.bfp"), "--min-region", "1", "--colors", "2"});
  ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
  EXPECT_EQ(run.Out, QStringLiteral("Beads changed: 1\nIsolated beads: 2 (8.7%)\nColours: 2\n"));
  TBeadPattern out;
  ASSERT_TRUE(out.ReadPatternFile(Path("out.bfp")));
  EXPECT_EQ(out.Beads()[23].Color, Red);
  EXPECT_EQ(out.Beads()[8].Color, Blue);
}

TEST_F(CliClean, BadInputIsRefusedNamingTheFileOrOption) {
  // damaged.bfp is the first 40 bytes of the good chart and words.bfp is plain text; both must be
  // refused naming the file.
  QFile damaged(Path("damaged.bfp"));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write(Read(In).left(40));
  damaged.close();
  QFile text(Path("words.bfp"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("these are words, not beads\n");
  text.close();
  // Ranges accepted here are --min-region 1 to 20 and --colors 2 to 256. --colours is not an
  // option and is named as given, and the output must end in .bfp.
  const struct {
    QStringList Args;
    int Exit;
    QString Says;
  } cases[] = {
      {{"clean", In}, 2, "Usage"},
      {{"clean", In, Path("o.bfp"), "--min-region", "0"}, 2, "--min-region"},
      {{"clean", In, Path("o.bfp"), "--min-region", "21"}, 2, "--min-region"},
      {{"clean", In, Path("o.bfp"), "--min-region", "many"}, 2, "--min-region"},
      {{"clean", In, Path("o.bfp"), "--colors", "1"}, 2, "--colors"},
      {{"clean", In, Path("o.bfp"), "--colors", "257"}, 2, "--colors"},
      {{"clean", In, Path("o.bfp"), "--colours", "3"}, 2, "--colours"},
      {{"clean", In, Path("o.txt")}, 2, ".bfp"},
      {{"clean", Path("none.bfp"), Path("o.bfp")}, 1, Path("none.bfp")},
      {{"clean", Path("damaged.bfp"), Path("o.bfp")}, 1, Path("damaged.bfp")},
      {{"clean", Path("words.bfp"), Path("o.bfp")}, 1, Path("words.bfp")},
      {{"clean", In, Path("no/such/folder/o.bfp")}, 1, Path("no/such/folder/o.bfp")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args.join(' ').toStdString());
    const TCliRun run = RunCli(c.Args);
    EXPECT_EQ(run.Exit, c.Exit);
    EXPECT_TRUE(run.Err.contains(c.Says)) << run.Err.toStdString();
    // This is checked after each case, so a case that left an output file is caught at once.
    EXPECT_FALSE(QFile::exists(Path("o.bfp")));
    EXPECT_FALSE(QFile::exists(Path("o.txt")));
  }
}

}  // namespace
