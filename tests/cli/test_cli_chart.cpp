/*
 * Runs the built glintweave-cli through RunCli on charts made by its own new command or written
 * with TBeadPattern. It checks the exact text info prints, single pixels of the pictures render
 * writes, and the exit codes and messages of refused calls. Each test gets its own temporary
 * folder from the Cli fixture, so file names can repeat between tests. In these cases 0 is
 * success, 1 is a file that could not be read, and 2 is arguments refused with the usage text.
 */
#include "CliRunner.h"
#include "model/Beads_Classes.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Path names a file inside Dir, and QTemporaryDir removes the folder and all in it when the
// fixture is destroyed.
class Cli : public ::testing::Test {
protected:
  QTemporaryDir Dir;
  QString Path(const char* name) const { return Dir.filePath(QString::fromLatin1(name)); }
};

// A chart fresh from new holds only base beads: 600 base, nothing painted or removed, no colours
// and so 0.0% isolated.
TEST_F(Cli, NewThenInfoPrintsTheChartAsAWindowOpensIt) {
  ASSERT_EQ(RunCli({"new", "--width", "30", "--height", "20", "--style", "peyote", Path("a.bfp")}).Exit, 0);
  const TCliRun run = RunCli({"info", Path("a.bfp")});
  ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
  EXPECT_EQ(run.Out,
            "Width in beads .... 30\nHeight in beads ... 20\nBitmap Width ...... 218\n"
            "Bitmap Height ..... 214\nTotal Beads ....... 600\n\n"
            "Painted beads ..... 0\nBase beads ........ 600\nRemoved beads ..... 0\n"
            "Isolated beads: 0 (0.0%)\nColours: 0\n");
}

TEST_F(Cli, InfoCountsBeadsAndListsColoursByCountThenName) {
  // Four by two brick: beads 0 to 5 are set below and 6 and 7 stay base, giving 5 painted, 2 base
  // and 1 removed out of 8.
  TBeadPattern p(6, 9);
  p.SetBeadPatternWidth(4);
  p.SetBeadPatternHeight(2);
  p.SetBeadSlackTop(3);
  p.NewPattern(BPbrick);
  // The hex printed is the stored value as it is, so red = 0x0000FF shows as #0000FF and blue =
  // 0xFF0000 as #FF0000.
  const TColor blue = 0xFF0000, red = 0x0000FF, black = 0;
  for (int i : {0, 1}) p.PaintBeadAt(nullptr, nullptr, i, BeadPainted, blue, true);
  for (int i : {2, 3}) p.PaintBeadAt(nullptr, nullptr, i, BeadPainted, red, true);
  p.PaintBeadAt(nullptr, nullptr, 4, BeadPainted, black, true);
  p.PaintBeadAt(nullptr, nullptr, 5, BeadRemoved, 0, true);
  ASSERT_TRUE(p.WritePatternFile(Path("c.bfp")));
  const TCliRun run = RunCli({"info", Path("c.bfp")});
  ASSERT_EQ(run.Exit, 0);
  // The percentage counts only the 7 beads not removed, and 1 of 7 is 14.3%. Blue and red tie at 2
  // and are listed by name, #0000FF first.
  EXPECT_EQ(run.Out,
            "Width in beads .... 4\nHeight in beads ... 2\nBitmap Width ...... 54\n"
            "Bitmap Height ..... 28\nTotal Beads ....... 8\n\n"
            "Painted beads ..... 5\nBase beads ........ 2\nRemoved beads ..... 1\n"
            // The black bead alone touches no bead of its colour (the removed one is no one's neighbour).
            "Isolated beads: 1 (14.3%)\nColours: 3\n"
            "#0000FF 2\n#FF0000 2\n#000000 1\n");
}

TEST_F(Cli, InfoTellsWhereWeavingStoppedWhenTheFileKeepsAPlace) {
  TBeadPattern p(6, 9);
  p.SetBeadPatternWidth(4);
  p.SetBeadPatternHeight(2);
  p.NewPattern(BPbrick);
  // Worked row 2 (the top row, from the right): (2) red, (2) blue.
  for (int i : {0, 1}) p.PaintBeadAt(nullptr, nullptr, i, BeadPainted, 0xFF0000, true);
  for (int i : {2, 3}) p.PaintBeadAt(nullptr, nullptr, i, BeadPainted, 0x0000FF, true);
  p.PaintBeadAt(nullptr, nullptr, 5, BeadRemoved, 0, true);
  ASSERT_TRUE(p.WritePatternFile(Path("plain.bfp")));
  // The same chart is written again with the place {1, 1}, which info prints as row 2 of 2; the
  // file without a place prints no Woven line.
  p.SetWeavePlace(TWeavePlace{1, 1});
  ASSERT_TRUE(p.WritePatternFile(Path("woven.bfp")));
  const TCliRun plain = RunCli({"info", Path("plain.bfp")});
  ASSERT_EQ(plain.Exit, 0);
  EXPECT_FALSE(plain.Out.contains("Woven"));
  const TCliRun woven = RunCli({"info", Path("woven.bfp")});
  ASSERT_EQ(woven.Exit, 0) << woven.Err.toStdString();
  // Row 1's three beads (one is removed) and the two red ones of row 2.
  EXPECT_TRUE(woven.Out.endsWith("Woven: row 2 of 2, 5 of 7 beads\n")) << woven.Out.toStdString();

  // A place the chart does not have is named and left out; the chart still opens.
  QFile file(Path("woven.bfp"));
  // The file is read whole, one byte is changed and all is written back from offset 0, so only the
  // place differs.
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  QByteArray bytes = file.readAll();
  bytes[bytes.size() - 8] = 9;  // row 10 of 2
  file.seek(0);
  file.write(bytes);
  file.close();
  // A bad place is a warning, not a failure: exit 0, no Woven line, and stderr names the file.
  const TCliRun damaged = RunCli({"info", Path("woven.bfp")});
  EXPECT_EQ(damaged.Exit, 0);
  EXPECT_FALSE(damaged.Out.contains("Woven"));
  EXPECT_TRUE(damaged.Err.contains("woven.bfp")) << damaged.Err.toStdString();
  EXPECT_TRUE(damaged.Err.contains("weave place"));
}

TEST_F(Cli, RenderDrawsTheChartPixelForPixel) {
  TBeadPattern p(6, 9);
  p.SetBeadPatternWidth(3);
  p.SetBeadPatternHeight(2);
  p.NewPattern(BPsquare);
  // Bead 4 of a 3-wide chart is row 1, column 1, and its stored 0x0000FF is drawn as qRgb(255, 0,
  // 0).
  p.PaintBeadAt(nullptr, nullptr, 4, BeadPainted, 0x0000FF, true);
  ASSERT_TRUE(p.WritePatternFile(Path("r.bfp")));
  const TCliRun run = RunCli({"render", Path("r.bfp"), Path("r.png"), "--zoom", "2.25",
                              "--row-gap", "2", "--column-gap", "3", "--background", "102030"});
  ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
  const QImage image(Path("r.png"));
  // Each column takes 13 pixels of bead and 3 of gap, and each row 20 and 2, plus 8 more across
  // and 10 down: 56 by 54.
  ASSERT_EQ(image.size(), QSize((13 + 3) * 3 + 8, 10 + 2 * (20 + 2)));
  // Bead 4 (row 1, column 1): left 5 + 16, top 5 + 22, 13 by 20 pixels.
  const QRgb background = qRgb(0x10, 0x20, 0x30);
  EXPECT_EQ(image.pixel(0, 0), background);
  EXPECT_EQ(image.pixel(21, 27), background);           // a corner of bead 4
  EXPECT_EQ(image.pixel(22, 28), qRgb(255, 0, 0));      // inside bead 4: red
  // Both corners checked stay background while the inside is red, so the bead does not fill its 13
  // by 20 box to the corners.
  EXPECT_EQ(image.pixel(21 + 12, 27 + 19), background);  // its far corner
  EXPECT_EQ(image.pixel(21 + 13, 28), background);      // the gap after it
  EXPECT_EQ(image.pixel(6, 6), qRgb(0xC0, 0xC0, 0xC0));  // a base bead
}

TEST_F(Cli, RenderCanChangeTheStyleAndWritesBitmaps) {
  ASSERT_EQ(RunCli({"new", "--width", "5", "--height", "4", Path("s.bfp")}).Exit, 0);
  // --style brick draws the square chart as brick; with no other options the size is PictureSize
  // at zoom 1.0 and gaps of 1.
  ASSERT_EQ(RunCli({"render", Path("s.bfp"), Path("s.bmp"), "--style", "brick"}).Exit, 0);
  const QImage image(Path("s.bmp"));
  EXPECT_EQ(image.size(), TBeadPattern::PictureSize(BPbrick, 5, 4, 1.0f, 1, 1));
  // The outline pixel at (5, 12) is mid grey, and the next one in is the light grey base fill.
  EXPECT_EQ(image.pixel(5, 12), qRgb(0x80, 0x80, 0x80));  // corner of bead (1, 0)
  EXPECT_EQ(image.pixel(6, 12), qRgb(0xC0, 0xC0, 0xC0));
}

struct Refusal {
  QStringList Args;
  int Exit;
  const char* Says;  // part of stderr
};

TEST_F(Cli, WrongArgumentsGiveTheUsageAndRefusedFilesTheirMessage) {
  // bad.bfp holds only the two bytes 01 10, which info and render refuse as a wrong version;
  // ok.bfp is a real 2 by 2 chart for the render cases.
  QFile bad(Path("bad.bfp"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write(QByteArray::fromHex("0110"));
  bad.close();
  ASSERT_EQ(RunCli({"new", "--width", "2", "--height", "2", Path("ok.bfp")}).Exit, 0);
  // Exit 2 is for arguments: --zoom refuses 1.1 and 2.5 though render accepted 2.25 above, and
  // gaps of 0 and a five-digit background are refused too. Exit 1 is for files that are missing or
  // cannot be read.
  const std::vector<Refusal> cases = {
      {{}, 2, "Usage"},
      {{"frobnicate"}, 2, "unknown command"},
      {{"new", "--width", "2", Path("x.bfp")}, 2, "Usage"},
      {{"new", "--width", "x", "--height", "2", Path("x.bfp")}, 2, "Usage"},
      {{"new", "--width", "2", "--height", "2", "--style", "loom", Path("x.bfp")}, 2, "unknown style"},
      {{"info"}, 2, "Usage"},
      {{"info", Path("bad.bfp")}, 1, "Wrong version or incompatable file."},
      {{"info", Path("none.bfp")}, 1, "No such file"},
      {{"render", Path("ok.bfp"), Path("o.gif")}, 2, ".bmp or .png"},
      {{"render", Path("ok.bfp"), Path("o.png"), "--zoom", "1.1"}, 2, "--zoom"},
      {{"render", Path("ok.bfp"), Path("o.png"), "--zoom", "2.5"}, 2, "--zoom"},
      {{"render", Path("ok.bfp"), Path("o.png"), "--row-gap", "0"}, 2, "gaps"},
      {{"render", Path("ok.bfp"), Path("o.png"), "--background", "12345"}, 2, "--background"},
      {{"render", Path("ok.bfp"), Path("o.png"), "--bogus"}, 2, "unknown option"},
      {{"render", Path("bad.bfp"), Path("o.png")}, 1, "Wrong version"},
  };
  for (const Refusal& c : cases) {
    const TCliRun run = RunCli(c.Args);
    EXPECT_EQ(run.Exit, c.Exit) << c.Args.join(' ').toStdString();
    EXPECT_TRUE(run.Err.contains(QString::fromLatin1(c.Says)))
        << c.Args.join(' ').toStdString() << ": " << run.Err.toStdString();
  }
  // No refused call leaves its output behind, not even render of a chart it could not read.
  EXPECT_FALSE(QFile::exists(Path("x.bfp")));
  EXPECT_FALSE(QFile::exists(Path("o.png")));
}

TEST_F(Cli, HelpOnTheToolAndEachCommand) {
  for (const QStringList& args : {QStringList{"--help"}, QStringList{"new", "--help"},
                                  QStringList{"info", "--help"}, QStringList{"render", "--help"}}) {
    // Help goes to stdout with exit 0, for the tool and for each command.
    const TCliRun run = RunCli(args);
    EXPECT_EQ(run.Exit, 0) << args.join(' ').toStdString();
    EXPECT_TRUE(run.Out.contains("glintweave-cli")) << args.join(' ').toStdString();
  }
}

}  // namespace
