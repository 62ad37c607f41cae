// Right-angle weave from the command line: a new chart sized in units, its
// info and word chart unit by unit, and a picture with one colour to each
// unit converted onto the lattice.
#include "CliRunner.h"
#include "model/Beads_Classes.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets its own temporary folder, and Path names files inside it.
class CliRaw : public ::testing::Test {
protected:
  QTemporaryDir Dir;
  QString Path(const char* name) const { return Dir.filePath(QString::fromLatin1(name)); }
};

// 3 by 2 units are stored as 4 columns by 5 rows: one more column than units and 2 * 2 + 1 rows.
// Beads: 3 lying rows of 3 plus 2 standing rows of 4, 17 in all.
TEST_F(CliRaw, NewCountsUnitsAndTheWordChartGoesUnitByUnit) {
  ASSERT_EQ(RunCli({"new", "--style", "raw", "--width", "3", "--height", "2", Path("r.bfp")}).Exit, 0);
  TBeadPattern read;
  ASSERT_TRUE(read.ReadPatternFile(Path("r.bfp")));
  EXPECT_EQ(read.BeadPattern(), BPraw);
  EXPECT_EQ(read.BeadPatternWidth(), 4);
  EXPECT_EQ(read.BeadPatternHeight(), 5);

  const TCliRun info = RunCli({"info", Path("r.bfp")});
  ASSERT_EQ(info.Exit, 0);
  EXPECT_TRUE(info.Out.contains(QStringLiteral("Total Beads ....... 17\n"))) << info.Out.toStdString();
  EXPECT_TRUE(info.Out.contains(QStringLiteral("Units ............. 3 by 2\n")));
  EXPECT_TRUE(info.Out.contains(QStringLiteral("Base beads ........ 17\n")));

  const TCliRun words = RunCli({"words", Path("r.bfp")});
  ASSERT_EQ(words.Exit, 0);
  // Row 1's first unit takes 4 new beads and each later one 3, making 10; row 2 takes 3, 2, 2,
  // making 7; 10 + 7 = 17.
  EXPECT_EQ(words.Out, QStringLiteral("r: 3 x 2 units, 17 beads, right-angle weave\n"
                                      "A: #C0C0C0, 17 beads\n"
                                      "\n"
                                      "Row 1 (L) [A, A, A, A] [A, A, A] [A, A, A], turn up\n"
                                      "Row 2 (R) [A, A, A] [A, A] [A, A]\n"))
      << words.Out.toStdString();

  // In the round, the last standing bead of each row is shared with the first unit: 9 lying beads
  // + 6 standing = 15, split as 4 + 3 + 2 and 3 + 2 + 1.
  ASSERT_EQ(RunCli({"new", "--style", "raw", "--width", "3", "--height", "2", "--round", Path("t.bfp")}).Exit, 0);
  const TCliRun round = RunCli({"words", Path("t.bfp")});
  EXPECT_TRUE(round.Out.contains(QStringLiteral("t: 3 x 2 units, 15 beads, right-angle weave, in the round, 3 units "
                                                "around, 2 rounds with step-up\n")))
      << round.Out.toStdString();
  EXPECT_TRUE(round.Out.contains(QStringLiteral("Round 1 [A, A, A, A] [A, A, A] [A, A], step up\n")));
  EXPECT_TRUE(round.Out.endsWith(QStringLiteral("Round 2 [A, A, A] [A, A] [A]\n")));

  // A width of 0 and a width of 65535 are both usage errors (exit 2).
  for (const char* bad : {"0", "65535"})
    EXPECT_EQ(RunCli({"new", "--style", "raw", "--width", bad, "--height", "2", Path("x.bfp")}).Exit, 2) << bad;
}

// Each red square is centred on a horizontal unit side at ((i + 0.5) * 40, j * 40), and each blue
// one on a vertical side at (i * 40, (j + 0.5) * 40). Squares on the picture's edge are half
// clipped: the first red one covers x 10..30, y 0..10 only.
TEST_F(CliRaw, EachBeadTakesThePictureAroundItsCentre) {
  // Four units across, two up, every bead a side shared by two units: the
  // picture gives each bead's place its own patch, red where a bead lies
  // across and blue where one stands, white in the units' open centres.
  const int units = 4, up = 2, pitch = 40;
  QImage picture(units * pitch, up * pitch, QImage::Format_RGB32);
  picture.fill(Qt::white);
  {
    QPainter p(&picture);
    for (int j = 0; j <= up; ++j)
      for (int i = 0; i < units; ++i)
        p.fillRect(QRectF((i + 0.25) * pitch, (j - 0.25) * pitch, 0.5 * pitch, 0.5 * pitch), Qt::red);
    for (int j = 0; j < up; ++j)
      for (int i = 0; i <= units; ++i)
        p.fillRect(QRectF((i - 0.25) * pitch, (j + 0.25) * pitch, 0.5 * pitch, 0.5 * pitch), Qt::blue);
  }
  ASSERT_TRUE(picture.save(Path("units.png")));
  const TCliRun run = RunCli({"convert", Path("units.png"), Path("u.bfp"), "--style", "raw", "--width", "4",
                              "--colors", "2"});
  ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
  // 4 by 2 units: 3 lying rows of 4 and 2 standing rows of 5, that is 22 beads.
  EXPECT_TRUE(run.Out.contains(QStringLiteral("Units 4 by 2\nBeads 22\n"))) << run.Out.toStdString();
  TBeadPattern read;
  ASSERT_TRUE(read.ReadPatternFile(Path("u.bfp")));
  const TStitchGeometry g = read.Geometry();
  ASSERT_EQ(g.UnitsAcross(), units);
  ASSERT_EQ(g.UnitsUp(), up);
  int checked = 0;
  for (const StoredBead& b : read.Beads()) {
    // Stored places that are no bead of the lattice must keep the base state, never a converted
    // colour.
    if (!g.IsBead(b.Row, b.Column)) {
      EXPECT_EQ(b.State, BeadBase) << "no bead between units";
      continue;
    }
    ASSERT_EQ(b.State, BeadPainted) << b.Row << "," << b.Column;
    // A lying bead must have taken its red patch, a standing one its blue.
    if (g.LiesAcross(b.Row)) EXPECT_GT(RedOf(b.Color), 200u) << b.Row << "," << b.Column;
    else EXPECT_GT(BlueOf(b.Color), 200u) << b.Row << "," << b.Column;
    ++checked;
  }
  // This checks every lattice bead was visited: 12 lying plus 10 standing.
  EXPECT_EQ(checked, 4 * 3 + 5 * 2);
}

}  // namespace
