// What the tool refuses, it names: charts it cannot read (beside the dialog's
// own text), numbers that are no numbers, outputs it does not write; and what
// it reads only in part, it says before writing anything.
#include "CliRunner.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

class CliRefusals : public ::testing::Test {
protected:
  QTemporaryDir Dir;
  QString Path(const char* name) const { return Dir.filePath(QString::fromLatin1(name)); }
  QByteArray NewChart(int width, int height) {
    const QString name = Path("made.bfp");
    EXPECT_EQ(RunCli({"new", "--width", QString::number(width), "--height", QString::number(height), name}).Exit, 0);
    QFile f(name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
  QString Write(const char* name, const QByteArray& bytes) {
    QFile f(Path(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_EQ(f.write(bytes), bytes.size());
    return Path(name);
  }
};

QByteArray WithWord(QByteArray bytes, int at, quint16 value) {
  qToLittleEndian<quint16>(value, bytes.data() + at);
  return bytes;
}

TEST_F(CliRefusals, EveryRefusedChartIsNamedBesideTheDialogsText) {
  const QByteArray good = NewChart(3, 2);
  const struct {
    const char* Name;
    QByteArray Bytes;
    const char* Says;
  } files[] = {
      {"empty.bfp", {}, "File Read Failure."},
      {"header.bfp", good.left(32), "File Read Failure."},
      {"cut.bfp", good.chopped(3), "File Read Failure."},
      {"style.bfp", WithWord(good, 2, 9), "File Read Failure."},
      {"version.bfp", WithWord(good, 0, 0x1001), "Wrong version or incompatable file."},
      {"count.bfp", WithWord(good, 16, 7), "File Read Failure."},
  };
  for (const auto& f : files) {
    const QString name = Write(f.Name, f.Bytes);
    for (const char* command : {"info", "render", "preview"}) {
      SCOPED_TRACE(std::string(command) + " " + f.Name);
      QStringList args{QString::fromLatin1(command), name};
      if (args[0] != "info") args << Path("out.png");
      const TCliRun run = RunCli(args);
      EXPECT_EQ(run.Exit, 1);
      EXPECT_TRUE(run.Err.contains(QString::fromLatin1(f.Says))) << run.Err.toStdString();
      EXPECT_TRUE(run.Err.contains(name)) << run.Err.toStdString();
      EXPECT_FALSE(QFile::exists(Path("out.png")));
    }
  }
}

TEST_F(CliRefusals, ARefusedPaletteIsNamedBesideTheDialogsText) {
  const QString name = Write("colours.pal", "not a palette at all");
  const TCliRun run = RunCli({"palette", name});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_TRUE(run.Err.contains("Not a Palette File")) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.contains(name)) << run.Err.toStdString();
}

TEST_F(CliRefusals, NumbersThatAreNoNumbersAreUsageErrorsNamingTheOption) {
  const QString chart = Write("chart.bfp", NewChart(3, 2));
  const QString png = Path("out.png");
  const struct {
    QStringList Args;
    const char* Option;
  } cases[] = {
      {{"render", chart, png, "--zoom", "nan"}, "--zoom"},
      {{"render", chart, png, "--zoom", "inf"}, "--zoom"},
      {{"render", chart, png, "--zoom", "-inf"}, "--zoom"},
      {{"preview", chart, png, "--tube", "nan"}, "--tube"},
      {{"preview", chart, png, "--tube", "-inf"}, "--tube"},
      {{"counts", chart, "--beads-per-gram", "nan"}, "--beads-per-gram"},
      {{"counts", chart, "--spare", "inf"}, "--spare"},
      {{"counts", chart, "--pack", "NaN"}, "--pack"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args.join(' ').toStdString());
    const TCliRun run = RunCli(c.Args);
    EXPECT_EQ(run.Exit, 2);
    EXPECT_TRUE(run.Err.contains(QString::fromLatin1(c.Option))) << run.Err.toStdString();
    EXPECT_FALSE(run.Err.contains("too large")) << run.Err.toStdString();
    EXPECT_FALSE(QFile::exists(png));
  }
}

TEST_F(CliRefusals, ExportRefusesAnExtensionItDoesNotWrite) {
  const QString chart = Write("chart.bfp", NewChart(3, 2));
  for (const char* out : {"chart.doc", "chart", "chart.pdf.txt"}) {
    SCOPED_TRACE(out);
    const TCliRun run = RunCli({"export", chart, Path(out)});
    EXPECT_EQ(run.Exit, 2);
    EXPECT_TRUE(run.Err.contains(Path(out))) << run.Err.toStdString();
    EXPECT_FALSE(QFile::exists(Path(out)));
  }
}

// A column gap of 65,535 once made a 60 by 30 chart's picture 3,932,468 pixels
// wide; it is read as the widest gap there is, and the file is named.
TEST_F(CliRefusals, AnAbsurdGapIsReadWithinReasonAndSaid) {
  const QString chart = Write("wide.bfp", WithWord(NewChart(60, 30), 10, 65535));
  const QString png = Path("wide.png");
  const TCliRun run = RunCli({"render", chart, png});
  ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.contains(chart)) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.contains("column gap of 65535 as 10")) << run.Err.toStdString();
  const QImage picture(png);
  EXPECT_EQ(picture.width(), (6 + 10) * 60 + 8);
}

// A picture wider than 30,000 pixels is refused by name before any is drawn.
TEST_F(CliRefusals, RenderRefusesAPictureBeyondTheLargestByName) {
  const QString chart = Write("long.bfp", NewChart(5000, 1));  // 7 pixels a bead: 35,008 wide
  const QString png = Path("long.png");
  const TCliRun run = RunCli({"render", chart, png});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_TRUE(run.Err.contains(png)) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.contains("larger than Glintweave saves")) << run.Err.toStdString();
  EXPECT_FALSE(QFile::exists(png));
}

// Blocks a later version wrote, cut short by the file's end: the chart opens,
// and before clean writes it anew it is said that what they held is lost.
TEST_F(CliRefusals, CleanSaysByNameThatBlocksCouldNotAllBeRead) {
  QByteArray bytes = NewChart(3, 2);
  QByteArray block("GWzz\x01\x00\x00\x00\x00\x01", 10);  // announces 16 MiB
  const QString chart = Write("later.bfp", bytes + block + "only a little");
  const TCliRun run = RunCli({"clean", chart, Path("clean.bfp")});
  EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.contains(chart)) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.contains("could not all be read")) << run.Err.toStdString();
  EXPECT_TRUE(QFile::exists(Path("clean.bfp")));
}

}  // namespace
