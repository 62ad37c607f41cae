// Herringbone from the command line: an odd width rounded up to whole pairs
// and said so, tubes twisted or not, a photograph converted onto the
// lattice, and the conversion's preview over it.
#include "CliRunner.h"
#include "model/Beads_Classes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CliHerringbone : public ::testing::Test {
protected:
  QTemporaryDir Dir;
  QString Path(const char* name) const { return Dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(CliHerringbone, OddWidthIsRoundedUpToWholePairsAndSaidSo) {
  const TCliRun run = RunCli({"new", "--style", "herringbone", "--width", "7", "--height", "5", Path("h.bfp")});
  ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.contains(QStringLiteral("width 7 rounded up to 8"))) << run.Err.toStdString();
  TBeadPattern read;
  ASSERT_TRUE(read.ReadPatternFile(Path("h.bfp")));
  EXPECT_EQ(read.BeadPattern(), BPherringbone);
  EXPECT_EQ(read.BeadPatternWidth(), 8);
  // An even width is taken as it is, without a word.
  const TCliRun even = RunCli({"new", "--style", "herringbone", "--width", "6", "--height", "5", Path("e.bfp")});
  EXPECT_EQ(even.Exit, 0);
  EXPECT_TRUE(even.Err.isEmpty()) << even.Err.toStdString();
}

TEST_F(CliHerringbone, TubesStepUpThroughTwoOrThree) {
  struct TCase {
    const char* Flag;
    const char* Heading;
    const char* LastLine;
  } const cases[] = {
      {"--round", "t: 4 x 3 beads, herringbone, in the round, 3 rounds with step-up through 2\n",
       "Round 3 (4)A, 2 stitches, step up through 2\n"},
      {"--twisted", "t: 4 x 3 beads, herringbone, twisted tubular, 3 rounds with step-up through 3\n",
       "Round 3 (4)A, 2 stitches, step up through 3\n"},
  };
  for (const TCase& c : cases) {
    ASSERT_EQ(RunCli({"new", "--style", "herringbone", "--width", "4", "--height", "3", c.Flag, Path("t.bfp")}).Exit, 0);
    const TCliRun words = RunCli({"words", Path("t.bfp")});
    ASSERT_EQ(words.Exit, 0);
    EXPECT_TRUE(words.Out.startsWith(QString::fromLatin1(c.Heading))) << words.Out.toStdString();
    EXPECT_TRUE(words.Out.endsWith(QString::fromLatin1(c.LastLine))) << words.Out.toStdString();
  }
  // Only herringbone twists.
  EXPECT_EQ(RunCli({"new", "--style", "peyote", "--width", "4", "--height", "3", "--twisted", Path("p.bfp")}).Exit, 2);
}

TEST_F(CliHerringbone, PhotographConvertsWithNoIsolatedBeadsAfterCleanUp) {
  const QString photo = QStringLiteral("/usr/share/backgrounds/mate/nature/Garden.jpg");
  QString picture = photo;
  if (!QFile::exists(photo)) {
    // Without the photograph, a picture of soft colour bands.
    QImage image(160, 120, QImage::Format_RGB32);
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 160; ++x) image.setPixel(x, y, qRgb(x * 255 / 160, y * 255 / 120, (x + y) % 256));
    picture = Path("bands.png");
    ASSERT_TRUE(image.save(picture));
  }
  const TCliRun run = RunCli({"convert", picture, Path("c.bfp"), "--style", "herringbone", "--width", "41",
                              "--colors", "8"});
  ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.contains(QStringLiteral("rounded up to 42"))) << run.Err.toStdString();
  EXPECT_TRUE(run.Out.contains(QStringLiteral("Columns 42\n"))) << run.Out.toStdString();
  EXPECT_TRUE(run.Out.contains(QStringLiteral("Isolated beads: 0 "))) << run.Out.toStdString();
  TBeadPattern read;
  ASSERT_TRUE(read.ReadPatternFile(Path("c.bfp")));
  EXPECT_EQ(read.BeadPattern(), BPherringbone);
}

// Eight columns span 8.75 beads with their three gaps between pairs: over a
// picture 175 pixels wide, 20 pixels a bead. The preview paints each bead's
// cell where the lattice puts it, reaching the picture's right edge, and
// leaves the picture showing in the gaps.
TEST_F(CliHerringbone, ConvertPreviewPaintsTheLatticeOverThePicture) {
  QImage image(175, 60, QImage::Format_RGB32);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 175; ++x) image.setPixel(x, y, qRgb(255 - x * 255 / 174, 0, x * 255 / 174));
  ASSERT_TRUE(image.save(Path("ramp.png")));
  const TCliRun run = RunCli({"convert", Path("ramp.png"), Path("r.bfp"), "--style", "herringbone", "--width", "8",
                              "--colors", "2", "--preview", Path("p.png")});
  ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
  TBeadPattern read;
  ASSERT_TRUE(read.ReadPatternFile(Path("r.bfp")));
  ASSERT_EQ(read.BeadPatternWidth(), 8);
  const QImage preview(Path("p.png"));
  ASSERT_EQ(preview.size(), image.size());
  const TStitchGeometry stitch = read.Geometry();
  auto beadColour = [&](int c) { return ToQRgb(read.Beads()[std::size_t(c)].Color) & 0xFFFFFF; };
  for (int c = 0; c < 8; ++c) {
    const int x = int((stitch.Centre(0, c).X + 0.5) * 20);
    EXPECT_EQ(preview.pixel(x, 1) & 0xFFFFFF, beadColour(c)) << "column " << c;
  }
  EXPECT_EQ(preview.pixel(174, 1) & 0xFFFFFF, beadColour(7));
  for (const int gap : {42, 87, 132}) {
    EXPECT_EQ(preview.pixel(gap, 1), image.pixel(gap, 1)) << gap;
    for (int c = 0; c < 8; ++c) EXPECT_NE(preview.pixel(gap, 1) & 0xFFFFFF, beadColour(c)) << gap;
  }
}

}  // namespace
