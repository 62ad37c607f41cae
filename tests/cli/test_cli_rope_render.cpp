// glintweave-cli render of a bead crochet rope: the picture is the rope
// unrolled, as large as its drawn rows and places, every bead where its place
// in crochet order puts it.
#include "CliRunner.h"
#include "ColourBox.h"
#include "model/Beads_Classes.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CliRopeRender : public ::testing::Test {
protected:
  QTemporaryDir Dir;
  QString Path(const char* name) const { return Dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(CliRopeRender, RenderDrawsTheRopeUnrolledAtItsDrawnExtent) {
  constexpr int N = 6, H = 5;  // 30 beads: drawn rows of 7 and 6, the last of 4
  TBeadPattern p(6, 9);
  p.SetBeadPatternWidth(N);
  p.SetBeadPatternHeight(H);
  p.NewPattern(BPcrochet);
  // The k-th bead crocheted is kept at row H - 1 - k / N, column k % N.
  auto paint = [&](int k, TColor c) {
    p.PaintBeadAt(nullptr, nullptr, (H - 1 - k / N) * N + k % N, BeadPainted, c, true);
  };
  paint(0, 0xFF0000);      // blue: the first crocheted
  paint(N, 0x00FF00);      // green: the first turn's last, N + 1 places along
  paint(N + 1, 0x0000FF);  // red: the next turn's first
  ASSERT_TRUE(p.WritePatternFile(Path("rope.bfp")));
  const TCliRun run = RunCli({"render", Path("rope.bfp"), Path("rope.png")});
  ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
  const QImage image = QImage(Path("rope.png")).convertToFormat(QImage::Format_RGB32);
  // N + 1 places of 9 + 1 pixels across, 5 drawn rows of 6 + 1 down, and the margins.
  ASSERT_EQ(image.size(), QSize((N + 1) * 10 + 8, 10 + 5 * 7));
  const QRect blue = ColourBox(image, qRgb(0, 0, 255)), green = ColourBox(image, qRgb(0, 255, 0)),
              red = ColourBox(image, qRgb(255, 0, 0));
  ASSERT_FALSE(blue.isEmpty());
  ASSERT_FALSE(green.isEmpty());
  ASSERT_FALSE(red.isEmpty());
  // The first bead at the bottom left: no bead lies lower or further left.
  const QRect beads = ColourBox(image, qRgb(0xC0, 0xC0, 0xC0)) | blue | green | red;
  EXPECT_EQ(blue.left(), beads.left());
  EXPECT_EQ(blue.bottom(), beads.bottom());
  EXPECT_EQ(green.topLeft(), blue.topLeft() + QPoint(N * 10, 0));
  EXPECT_EQ(red.topLeft(), blue.topLeft() + QPoint(9 / 2, -7));
  // Nothing cut off, and no empty band: the beads reach the picture's far side and top.
  EXPECT_EQ(green.right(), beads.right());
  EXPECT_GE(image.width() - 1 - beads.right(), 1);
  EXPECT_LE(image.width() - 1 - beads.right(), 9);
  EXPECT_LE(beads.top(), 6);
}

TEST_F(CliRopeRender, RenderDrawsAChartAsARopeItsWidthAround) {
  ASSERT_EQ(RunCli({"new", "--width", "5", "--height", "8", Path("s.bfp")}).Exit, 0);
  ASSERT_EQ(RunCli({"render", Path("s.bfp"), Path("s.png"), "--style", "crochet"}).Exit, 0);
  // 40 beads at 5.5 a turn: 8 drawn rows (the last holds one bead), 6 places across.
  EXPECT_EQ(QImage(Path("s.png")).size(), QSize(6 * 10 + 8, 10 + 8 * 7));
  EXPECT_EQ(QImage(Path("s.png")).size(), TBeadPattern::PictureSize(BPcrochet, 5, 8, 1.0f, 1, 1));
  // A width no rope has is refused, and nothing is written.
  ASSERT_EQ(RunCli({"new", "--width", "2", "--height", "8", Path("n.bfp")}).Exit, 0);
  const TCliRun narrow = RunCli({"render", Path("n.bfp"), Path("n.png"), "--style", "crochet"});
  EXPECT_EQ(narrow.Exit, 2);
  EXPECT_TRUE(narrow.Err.contains("3 to 300 beads around")) << narrow.Err.toStdString();
  EXPECT_FALSE(QFile::exists(Path("n.png")));
}

}  // namespace
