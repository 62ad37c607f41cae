// glintweave-cli words and export: outputs, exit codes and refusals.
#include "CliRunner.h"
#include "export/PdfTools.h"
#include "export/WordChart.h"
#include "model/ModelSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CliExport : public ::testing::Test {
protected:
  void SetUp() override {
    // 23 columns by 17 rows in brick style, matching the "23 x 17 beads" the cover is checked for.
    auto p = MakeChart(BPbrick, 23, 17);
    // Paints every third bead (indices 0, 3, 6 and so on) with a colour that differs per index.
    // Bead 1 is then marked removed, so the chart holds painted, removed and untouched beads.
    for (int i = 0; i < 23 * 17; i += 3) p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, TColor(i * 997), true);
    p->PaintBeadAt(nullptr, nullptr, 1, BeadRemoved, 0, true);
    ASSERT_TRUE(p->WritePatternFile(Path("rose.bfp")));
    // The fixture's chart is the one read back from disk, so the expected text and PDF come from
    // the same file the CLI reads.
    ASSERT_TRUE(Chart.ReadPatternFile(Path("rose.bfp")));
  }
  QTemporaryDir Dir;
  TBeadPattern Chart{6, 9};
  QString Path(const char* name) const { return Dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(CliExport, WordsGoToStandardOutputOrAFile) {
  const QByteArray expected = WordChartText(Chart, "rose");
  const TCliRun out = RunCli({"words", Path("rose.bfp")});
  ASSERT_EQ(out.Exit, 0) << out.Err.toStdString();
  EXPECT_EQ(out.Out.toUtf8(), expected);
  // The same text written to a named file must be byte-identical to standard output.
  ASSERT_EQ(RunCli({"words", Path("rose.bfp"), Path("rose.txt")}).Exit, 0);
  QFile file(Path("rose.txt"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), expected);
}

TEST_F(CliExport, ExportWritesThePrintedChart) {
  const struct {
    QStringList Options;
    const char* PageSize;
    bool Landscape;
  } cases[] = {
      {{}, "A4", false},
      {{"--paper", "letter", "--landscape"}, "letter", true},
      {{"--bw", "--bead-size", "2x3", "--true-scale"}, "A4", false},
  };
  for (const auto& c : cases) {
    const QString out = Path("rose.pdf");
    QFile::remove(out);
    const TCliRun run = RunCli(QStringList{"export", Path("rose.bfp"), out} + c.Options);
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    // At least four pages for this chart.
    EXPECT_GE(PdfPages(out), 4);
    const QString size = PdfPageSize(out);
    EXPECT_TRUE(size.contains(c.PageSize)) << size.toStdString();
    const QStringList wh = size.split(' ');
    ASSERT_GE(wh.size(), 3);
    // The first and third words of the size text are compared as the two sides; the first is
    // larger only in landscape.
    EXPECT_EQ(wh[0].toDouble() > wh[2].toDouble(), c.Landscape);
    const QString cover = PdfText(out, 1, 1);
    EXPECT_TRUE(cover.contains("rose")) << cover.toStdString();
    EXPECT_TRUE(cover.contains("23 x 17 beads"));
  }
  // A bead of 2 by 3 mm lies turned in brick: 23 x 3 + 1.5 wide, 17 x 2 tall.
  EXPECT_TRUE(PdfText(Path("rose.pdf"), 1, 1).contains("71 x 34 mm"));
  // Checks the second page for the "5 cm" text.
  EXPECT_TRUE(PdfText(Path("rose.pdf"), 2, 2).contains("5 cm"));
}

struct Refusal {
  QStringList Args;
  int Exit;
  const char* Named;  // a text the error must hold; empty: the usage
};

TEST_F(CliExport, RefusalsNameTheFileAndExitAsTheOtherCommandsDo) {
  const Refusal cases[] = {
      {{"words"}, 2, "Usage"},
      {{"words", "a", "b", "c"}, 2, "Usage"},
      {{"words", "missing.bfp"}, 1, "missing.bfp"},
      {{"words", "ROSE", "/nonexistent/dir/out.txt"}, 1, "out.txt"},
      {{"export", "ROSE"}, 2, "Usage"},
      {{"export", "ROSE", "o.pdf", "--paper", "a3"}, 2, "--paper"},
      {{"export", "ROSE", "o.pdf", "--bead-size", "2by3"}, 2, "--bead-size"},
      {{"export", "ROSE", "o.pdf", "--bead-size", "0x3"}, 2, "--bead-size"},
      {{"export", "ROSE", "o.pdf", "--colour"}, 2, "--colour"},
      {{"export", "missing.bfp", "o.pdf"}, 1, "missing.bfp"},
      {{"export", "ROSE", "/nonexistent/dir/o.pdf"}, 1, "o.pdf"},
  };
  QFile bad(Path("bad.bfp"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("not a chart at all, nothing like one");
  bad.close();
  for (const Refusal& c : cases) {
    QStringList args;
    // "ROSE" and "missing.bfp" are swapped for paths in the temporary folder. Any other argument
    // is passed as written.
    for (const QString& a : c.Args) args << (a == "ROSE" ? Path("rose.bfp") : a == "missing.bfp" ? Path("missing.bfp") : a);
    const TCliRun run = RunCli(args);
    EXPECT_EQ(run.Exit, c.Exit) << c.Args.join(' ').toStdString();
    EXPECT_TRUE(run.Err.contains(c.Named)) << c.Args.join(' ').toStdString() << ": " << run.Err.toStdString();
  }
  // A file that is no chart is refused, and no PDF is left behind.
  const TCliRun run = RunCli({"export", Path("bad.bfp"), Path("bad.pdf")});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_FALSE(QFile::exists(Path("bad.pdf")));
}

// Where the session has no runtime folder (cron, ssh, containers), export says
// nothing of it: a script gets the tool's own words only.
TEST_F(CliExport, ExportWithoutARuntimeFolderPrintsNothing) {
  // The variable's state is saved and restored before any assertion, so a failing ASSERT cannot
  // leave it unset for later tests. If it was unset to begin with, it stays unset.
  const bool had = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
  const QByteArray kept = qgetenv("XDG_RUNTIME_DIR");
  qunsetenv("XDG_RUNTIME_DIR");
  const TCliRun run = RunCli({"export", Path("rose.bfp"), Path("quiet.pdf")});
  const TCliRun help = RunCli({"export", "--help"});
  if (had) qputenv("XDG_RUNTIME_DIR", kept);
  ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
  EXPECT_TRUE(QFile::exists(Path("quiet.pdf")));
  // Compared as std::string so a failure prints whatever the tool wrote to standard error.
  EXPECT_EQ(run.Err.toStdString(), "");
  EXPECT_EQ(help.Err.toStdString(), "");
  EXPECT_FALSE(help.Out.isEmpty());
}

TEST_F(CliExport, HelpDescribesBothCommands) {
  for (const char* command : {"words", "export"}) {
    const TCliRun run = RunCli({command, "--help"});
    EXPECT_EQ(run.Exit, 0);
    // Each command's help must show its own usage line, and the top-level help must list both
    // commands.
    EXPECT_TRUE(run.Out.contains(QStringLiteral("glintweave-cli %1 FILE.bfp").arg(command))) << run.Out.toStdString();
  }
  const TCliRun all = RunCli({"--help"});
  EXPECT_TRUE(all.Out.contains("words FILE.bfp"));
  EXPECT_TRUE(all.Out.contains("export FILE.bfp OUT.pdf"));
}

}  // namespace
