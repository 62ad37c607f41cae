// glintweave-cli preview: the woven picture, the same the preview window shows.
#include "CliRunner.h"
#include "conversion/CatalogueFinish.h"
#include "model/Beads_Classes.h"
#include "preview/BeadPreview.h"
#include "preview/TubeView.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Before each test, writes a 6 by 4 peyote chart to c.bfp. Bead 3 is painted, bead 8 is removed
// and the painted colour has a transparent finish, so the preview must carry painted, removed and
// finished beads from the file.
class CliPreviewTest : public ::testing::Test {
protected:
  QTemporaryDir Dir;
  QString Path(const char* name) const { return Dir.filePath(QString::fromLatin1(name)); }
  TBeadPattern Chart{6, 9};
  void SetUp() override {
    Chart.SetBeadPatternWidth(6);
    Chart.SetBeadPatternHeight(4);
    Chart.NewPattern(BPpeyote);
    Chart.PaintBeadAt(nullptr, nullptr, 3, BeadPainted, MakeColor(200, 20, 20), true);
    Chart.PaintBeadAt(nullptr, nullptr, 8, BeadRemoved, 0, true);
    Chart.SetFinish(MakeColor(200, 20, 20), EBeadFinish::Transparent);
    ASSERT_TRUE(Chart.WritePatternFile(Path("c.bfp")));
  }
};

// The expected image comes from TBeadPreview on the chart read back from disk, with the same
// options the flags give. For example, "FF00FF" matches MakeColor(255, 0, 255) and "102030"
// matches (0x10, 0x20, 0x30).
TEST_F(CliPreviewTest, WritesTheSamePictureTheRendererMakes) {
  const TCliRun run = RunCli({"preview", Path("c.bfp"), Path("p.png"), "--bead", "round", "--bead-pixels", "20",
                              "--thread", "FF00FF", "--background", "102030"});
  ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
  TBeadPattern opened(6, 9);
  ASSERT_TRUE(opened.ReadPatternFile(Path("c.bfp")));
  TBeadPreview preview({EBeadShape::Round, 20, MakeColor(255, 0, 255), MakeColor(0x10, 0x20, 0x30)});
  const QImage expected = preview.Render(opened);
  const QImage written(Path("p.png"));
  ASSERT_FALSE(written.isNull());
  // The PNG may load in another format, and QImage equality also compares format, so both sides
  // are compared as RGB32.
  EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), expected);
  // The corner pixel lies in the margin, so it shows the chosen background.
  EXPECT_EQ(written.pixel(0, 0), qRgb(0x10, 0x20, 0x30));
}

// With no other options the preview uses TBeadPreview's defaults. The expected image is the
// all-around render turned 90 degrees by TTubeView over the default background.
TEST_F(CliPreviewTest, TubeWritesTheTurnedTube) {
  const TCliRun run = RunCli({"preview", Path("c.bfp"), Path("t.png"), "--tube", "90"});
  ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
  TBeadPattern opened(6, 9);
  ASSERT_TRUE(opened.ReadPatternFile(Path("c.bfp")));
  TBeadPreview preview;
  const QImage expected = TTubeView().Render(preview.Render(opened, true), 90, DefaultPreviewBackground);
  EXPECT_EQ(QImage(Path("t.png")).convertToFormat(QImage::Format_RGB32), expected);
}

// A rope made by the tool comes round its tube one turn of N + 1/2 beads.
TEST_F(CliPreviewTest, ARopesTubeIsOneTurnOfItsHelix) {
  ASSERT_EQ(RunCli({"new", "--style", "crochet", "--width", "7", "--height", "5", Path("r.bfp")}).Exit, 0);
  const TCliRun run = RunCli({"preview", Path("r.bfp"), Path("r.png"), "--tube", "30"});
  ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
  TBeadPattern opened(6, 9);
  ASSERT_TRUE(opened.ReadPatternFile(Path("r.bfp")));
  ASSERT_TRUE(opened.Geometry().Rope());
  TBeadPreview preview;
  const QImage around = preview.Render(opened, true);
  const int cell = MakePreviewLayout(opened, preview.Options(), true).Shape.Width;
  // Width 7 gives 7 + 1/2 beads around, that is 15/2 cells. With an odd cell width, the integer
  // division drops the half pixel.
  EXPECT_EQ(around.width(), 15 * cell / 2);
  const QImage written(Path("r.png"));
  // The tube picture's width is derived from the flat strip's width by TubeWidth, not equal to it.
  EXPECT_EQ(written.width(), TubeWidth(15 * cell / 2));
  EXPECT_EQ(written.convertToFormat(QImage::Format_RGB32), TTubeView().Render(around, 30, DefaultPreviewBackground));
}

// Bead pixels 5 and 81 are refused while 20 is taken, and tube angles 360 and -1 are refused while
// 30 and 90 are taken. The last case gives --tube with no value at all.
TEST_F(CliPreviewTest, BadOptionsNameTheOptionAndExitTwo) {
  const struct {
    QStringList Extra;
    const char* Named;
  } cases[] = {
      {{"--bead", "square"}, "--bead"},
      {{"--bead-pixels", "5"}, "--bead-pixels"},
      {{"--bead-pixels", "81"}, "--bead-pixels"},
      {{"--bead-pixels", "ten"}, "--bead-pixels"},
      {{"--tube", "360"}, "--tube"},
      {{"--tube", "-1"}, "--tube"},
      {{"--tube", "left"}, "--tube"},
      {{"--thread", "GG0000"}, "--thread"},
      {{"--background", "12345"}, "--background"},
      {{"--glitter", "1"}, "--glitter"},
      {{"--tube"}, "--tube"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Extra.join(' ').toStdString());
    const TCliRun run = RunCli(QStringList{"preview", Path("c.bfp"), Path("bad.png")} + c.Extra);
    EXPECT_EQ(run.Exit, 2);
    EXPECT_TRUE(run.Err.contains(QLatin1String(c.Named))) << run.Err.toStdString();
    // Every case writes to the same bad.png, so a file left by one case would also fail every
    // later case.
    EXPECT_FALSE(QFile::exists(Path("bad.png")));
  }
}

// Two outputs it cannot write: one under folders that do not exist, and one in a folder the owner
// may read and enter but not write.
TEST_F(CliPreviewTest, AnOutputItCannotWriteIsNamedAndLeavesNothing) {
  const QString out = Dir.filePath("missing/folder/p.png");
  const TCliRun run = RunCli({"preview", Path("c.bfp"), out});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_TRUE(run.Err.contains(QStringLiteral("p.png"))) << run.Err.toStdString();
  EXPECT_FALSE(QFile::exists(out));
  QDir(Dir.path()).mkdir("locked");
  QFile::setPermissions(Dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner);
  const QString locked = Dir.filePath("locked/p.png");
  const TCliRun second = RunCli({"preview", Path("c.bfp"), locked});
  if (!QFile::exists(locked)) {  // root writes anywhere; the folder only stops others
    EXPECT_EQ(second.Exit, 1);
    EXPECT_TRUE(second.Err.contains(QStringLiteral("p.png")));
    // The locked folder must stay empty, so no temporary file may be left behind either.
    EXPECT_TRUE(QDir(Dir.filePath("locked")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
  }
  // Write permission is restored so QTemporaryDir can remove the folder when the test ends.
  QFile::setPermissions(Dir.filePath("locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A chart that does not exist gives exit 1, and no picture is started.
TEST_F(CliPreviewTest, AnUnreadableChartIsRefused) {
  const TCliRun run = RunCli({"preview", Path("none.bfp"), Path("p.png")});
  EXPECT_EQ(run.Exit, 1);
  EXPECT_FALSE(QFile::exists(Path("p.png")));
}

}  // namespace

namespace {

// Converting with the delica palette must store each catalogue colour's finish in the chart, as
// CatalogueFinish derives it from the glass and finish.
TEST(CliConvertFinishes, ACatalogueConversionKeepsEachColoursFinishInTheChart) {
  QTemporaryDir dir;
  const QString chart = dir.filePath("converted.bfp");
  const TCliRun run = RunCli({"convert", QStringLiteral(GLINTWEAVE_TESTDATA "/demo.bmp"), chart, "--width", "24",
                              "--palette", "delica"});
  ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
  TBeadPattern opened(6, 9);
  ASSERT_TRUE(opened.ReadPatternFile(chart));
  const TCatalogue delica = DelicaCatalogue();
  int checked = 0;
  for (const TColorEntry& e : opened.ColorList()) {
    for (const TCatalogueColor& c : delica.Colors) {
      // A chart entry counts only when both its colour and its name's leading code match a
      // catalogue colour. The break checks each entry against its first match only.
      if (c.Color != e.Color || !e.NameText().startsWith(c.Code)) continue;
      EXPECT_EQ(opened.Finishes().Finish(e.Color), CatalogueFinish(c.Glass, c.Finish)) << c.Code.toStdString();
      ++checked;
      break;
    }
  }
  // At least four colours must have matched, so the check cannot pass by finding nothing.
  EXPECT_GT(checked, 3);
  EXPECT_FALSE(opened.Finishes().IsEmpty());
}

}  // namespace
