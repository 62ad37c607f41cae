// Charts worked in the round from the command line: made, converted, told
// and written out as rounds.
#include "CliRunner.h"
#include "model/Beads_Classes.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary folder, and Path joins a bare file name onto it, so the charts
// of different tests never meet.
class CliRound : public ::testing::Test {
protected:
  QTemporaryDir Dir;
  QString Path(const char* name) const { return Dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(CliRound, NewRoundChartsTellHowTheyAreWorked) {
  struct TCase {
    const char* Style;
    const char* Width;
    const char* Worked;
  };
  // An even peyote width (6) and an odd one (7) are expected to be told differently: 8 rounds with
  // step-up against spiral, each 4 rows high.
  const TCase cases[] = {{"peyote", "6", "Worked: in the round, 8 rounds with step-up\n"},
                         {"peyote", "7", "Worked: in the round, spiral\n"},
                         {"brick", "6", "Worked: in the round, 4 rounds with step-up\n"},
                         {"square", "5", "Worked: in the round, 4 rounds with step-up\n"}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Style);
    // Every case writes the same t.bfp, so the info run and the read-back below see only the chart
    // this case has just made.
    ASSERT_EQ(RunCli({"new", "--width", c.Width, "--height", "4", "--style", c.Style, "--round", Path("t.bfp")}).Exit, 0);
    const TCliRun run = RunCli({"info", Path("t.bfp")});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.contains(QString::fromLatin1(c.Worked))) << run.Out.toStdString();
    // Right after the five lines of pattern information.
    const QString total = QStringLiteral("Total Beads ....... %1\n").arg(QString::fromLatin1(c.Width).toInt() * 4);
    EXPECT_TRUE(run.Out.contains(total + QString::fromLatin1(c.Worked))) << run.Out.toStdString();
    TBeadPattern read;
    ASSERT_TRUE(read.ReadPatternFile(Path("t.bfp")));
    // Reading the file back checks that round working is stored in the chart itself, not only
    // reported by info.
    EXPECT_EQ(read.Worked(), EWorked::Round);
  }
  // A flat chart says nothing of how it is worked.
  ASSERT_EQ(RunCli({"new", "--width", "6", "--height", "4", "--style", "peyote", Path("f.bfp")}).Exit, 0);
  // Without --round, no line of the info output may mention Worked at all.
  EXPECT_FALSE(RunCli({"info", Path("f.bfp")}).Out.contains(QStringLiteral("Worked")));
}

TEST_F(CliRound, WordsOfATubeAreRoundsWithTheirStepUps) {
  ASSERT_EQ(RunCli({"new", "--width", "4", "--height", "2", "--style", "peyote", "--round", Path("t.bfp")}).Exit, 0);
  const TCliRun run = RunCli({"words", Path("t.bfp")});
  ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
  // The header gives the chart's name t from t.bfp, its size, its style and how it is worked.
  EXPECT_TRUE(run.Out.contains(QStringLiteral("t: 4 x 2 beads, peyote, in the round, 4 rounds with step-up\n")))
      << run.Out.toStdString();
  // A tube 4 around and 2 high is expected as one joined first line "Round 1&2" of 4 beads, then
  // rounds of 2 beads, each ending in a step up. The three lines are matched as one block.
  EXPECT_TRUE(run.Out.contains(QStringLiteral("\nRound 1&2 (4)A\nRound 3 (2)A, step up\nRound 4 (2)A, step up\n")))
      << run.Out.toStdString();
}

TEST_F(CliRound, ConvertKeepsTheChartRound) {
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::blue);
  ASSERT_TRUE(picture.save(Path("p.png")));
  // Convert runs once with the size worked out from the picture and once with --width 8, so round
  // working must survive both; c.bfp is rewritten each time.
  for (const QStringList& extra : {QStringList{}, QStringList{"--width", "8"}}) {
    QStringList args{"convert", Path("p.png"), Path("c.bfp"), "--style", "peyote", "--round"};
    args += extra;
    const TCliRun run = RunCli(args);
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    TBeadPattern read;
    ASSERT_TRUE(read.ReadPatternFile(Path("c.bfp")));
    EXPECT_EQ(read.Worked(), EWorked::Round);
  }
}

TEST_F(CliRound, InfoOfALoomChartGivesItsWarps) {
  TBeadPattern p(6, 9);
  p.SetBeadPatternWidth(12);
  p.SetBeadPatternHeight(3);
  ASSERT_TRUE(p.NewPattern(BPloom));
  ASSERT_TRUE(p.WritePatternFile(Path("loom.bfp")));
  const TCliRun run = RunCli({"info", Path("loom.bfp")});
  ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
  // 12 by 3 gives 36 beads, and the warps line, 13 for a width of 12, must follow the total
  // directly.
  EXPECT_TRUE(run.Out.contains(QStringLiteral("Total Beads ....... 36\nLoom warps ........ 13\n")))
      << run.Out.toStdString();
}

TEST_F(CliRound, RoundTakesNoValue) {
  // --round is a flag: a value after it is an output name too many.
  const TCliRun run = RunCli({"new", "--width", "4", "--height", "2", "--round", "yes", Path("t.bfp")});
  // Exit 2, the code these tests expect for refused arguments, as opposed to 1 for failures on
  // files.
  EXPECT_EQ(run.Exit, 2);
}

}  // namespace
