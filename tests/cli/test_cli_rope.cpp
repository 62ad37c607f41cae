// Bead crochet ropes from the command line: made, converted from a picture,
// told and written out as a stringing list.
#include "CliRunner.h"
#include "model/Beads_Classes.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CliRope : public ::testing::Test {
protected:
  QTemporaryDir Dir;
  QString Path(const char* name) const { return Dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(CliRope, NewRopeTellsItsBeadsAroundAndRepeat) {
  ASSERT_EQ(RunCli({"new", "--style", "crochet", "--width", "12", "--height", "10", Path("r.bfp")}).Exit, 0);
  const TCliRun info = RunCli({"info", Path("r.bfp")});
  ASSERT_EQ(info.Exit, 0) << info.Err.toStdString();
  EXPECT_TRUE(info.Out.contains(QStringLiteral("Total Beads ....... 120\nBeads around ...... 12\n"
                                               "Worked: bead crochet rope, 12 around, repeat 1 bead\nRepeat: 1 bead\n")))
      << info.Out.toStdString();
  const TCliRun words = RunCli({"words", Path("r.bfp")});
  ASSERT_EQ(words.Exit, 0);
  EXPECT_TRUE(words.Out.startsWith(QStringLiteral("r: 12 x 10 beads, bead crochet rope, 12 around, repeat 1 bead\n")))
      << words.Out.toStdString();
  EXPECT_TRUE(words.Out.contains(QStringLiteral("\nRepeat (1 bead, strung last bead first) (1)A\nString 1 (12)A\n")))
      << words.Out.toStdString();
  // Beads around outside 3 .. 300 are refused before anything is written.
  for (const char* around : {"2", "301"}) {
    const TCliRun run = RunCli({"new", "--style", "crochet", "--width", around, "--height", "4", Path("bad.bfp")});
    EXPECT_EQ(run.Exit, 2) << around;
    EXPECT_TRUE(run.Err.contains(QStringLiteral("3 to 300 beads around"))) << run.Err.toStdString();
    EXPECT_FALSE(QFile::exists(Path("bad.bfp")));
  }
  // A rope is always round: --round asks for nothing it can be.
  EXPECT_EQ(RunCli({"new", "--style", "crochet", "--width", "8", "--height", "4", "--round", Path("x.bfp")}).Exit, 2);
}

// A picture in three bands, red at the top, green, blue at the bottom: the
// rope is crocheted from the bottom, so its first beads are blue and its last
// red, and the drawn rows keep the picture's proportions.
TEST_F(CliRope, ConvertLaysThePictureOverTheUnrolledRope) {
  QImage picture(90, 120, QImage::Format_RGB32);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 90; ++x)
      picture.setPixel(x, y, y < 40 ? qRgb(220, 0, 0) : y < 80 ? qRgb(0, 200, 0) : qRgb(0, 0, 230));
  ASSERT_TRUE(picture.save(Path("bands.png")));
  for (const QStringList& size : {QStringList{"--width", "9"}, QStringList{}}) {
    QStringList args{"convert", Path("bands.png"), Path("rope.bfp"), "--style", "crochet"};
    const TCliRun run = RunCli(args + size);
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    TBeadPattern rope;
    ASSERT_TRUE(rope.ReadPatternFile(Path("rope.bfp")));
    ASSERT_EQ(rope.BeadPattern(), BPcrochet);
    const int around = rope.BeadPatternWidth(), rows = rope.BeadPatternHeight();
    EXPECT_GE(around, 3);
    EXPECT_LE(around, 300);
    const TStitchGeometry g = rope.Geometry();
    // Cylinder beads on their side are wider than tall: more drawn rows
    // than beads across for this tall picture.
    EXPECT_GT(g.DrawnRows(), around + 1);
    const std::int64_t count = std::int64_t(around) * rows;
    auto colourAt = [&](std::int64_t k) { return rope.Beads()[std::size_t(g.RopeIndex(k))].Color; };
    EXPECT_EQ(BlueOf(colourAt(0)), 230);
    EXPECT_EQ(RedOf(colourAt(count - 1)), 220);
    // The middle drawn row is green all along.
    const int middle = g.DrawnRows() / 2;
    for (std::int64_t k = g.RopeRowStart(middle); k < g.RopeRowStart(middle + 1); ++k)
      EXPECT_EQ(GreenOf(colourAt(k)), 200) << k;
  }
}

}  // namespace
