// glintweave-cli convert with sizes in beads, colour limits, palettes and
// dithering, run as the built program; and the plain convert unchanged.
#include "CliRunner.h"
#include "conversion/ColorCatalogue.h"
#include "conversion/LoadImage.h"
#include "conversion/RegionCleanup.h"
#include "conversion/ScanForm_Walk.h"
#include "model/Beads_Classes.h"
#include "platform/ScriptedUserInterface.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// Built by joining the GLINTWEAVE_TESTDATA string macro with the file name at compile time, so
// every test reads the same bitmap from the test data folder.
const QString Demo = QStringLiteral(GLINTWEAVE_TESTDATA "/demo.bmp");

// Each test gets its own temporary folder, and every output path goes into it. Ui is declared
// before Scope, so Ui is built before Scope takes it and outlives Scope when the fixture is torn
// down.
class CliPicture : public ::testing::Test {
protected:
  QString Path(const char* name) const { return Dir.filePath(QString::fromLatin1(name)); }
  // Uses EXPECT rather than ASSERT, so a file that fails to open is reported but the test goes on.
  // The path is returned either way.
  QString Write(const char* name, const QByteArray& bytes) {
    QFile f(Path(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return Path(name);
  }
  QByteArray Read(const QString& file) {
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
  // demo.bmp as a PNG under a name that says nothing.
  QString DemoPng() {
    // The format is named outright because the ".picture" suffix gives QImage nothing to pick a
    // writer by. The tool then has to recognise the picture from its content, not its name.
    EXPECT_TRUE(QImage(Demo).save(Path("demo.picture"), "PNG"));
    return Path("demo.picture");
  }
  QTemporaryDir Dir;
  TScriptedUserInterface Ui;
  TScopedUI Scope{Ui};
};

// The report's lines, by their first words.
std::map<QString, QString> Report(const QString& out) {
  std::map<QString, QString> lines;
  for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
    const int space = int(line.lastIndexOf(' '));
    lines[line.left(space)] = line.mid(space + 1);
  }
  return lines;
}

TEST_F(CliPicture, PlainConvertWritesTheSameBytesAsBefore) {
  // The chart a conversion window's result gives, written by the model.
  for (const char* style : {"square", "brick"}) {
    SCOPED_TRACE(style);
    // No size, colour, palette or dither option, so this takes the plain convert path whose file
    // must match the model-built one below.
    const TCliRun run = RunCli({"convert", Demo, Path("cli.bfp"), "--style", style});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    // Rows and Columns, then the clean-chart figures; none of the picture conversion's lines.
    const QStringList lines = run.Out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith("Rows ") && lines[1].startsWith("Columns ") &&
                lines[2].startsWith("Isolated beads: ") && lines[3].startsWith("Colours: "));

    // Rebuilds the chart with the library steps the tool is expected to follow: load, walk the
    // cells in converting mode, import into a pattern set to the same style, make the zoom list at
    // zoom 1, then write. The style is set before ImportBeads, and the zoom is set before
    // MakeZoomList, as the calls are ordered here.
    TImageLoad reader;
    TPicture source, work;
    ASSERT_TRUE(LoadPicture(reader, Demo, source, work));
    TWalkSettings s;
    s.Converting = true;
    s.ConvertStyle = QLatin1String(style) == QLatin1String("brick") ? BPbrick : BPsquare;
    ConvertedBeads beads;
    WalkCells(work, s, beads);
    TBeadPattern pattern(6, 9);
    pattern.SetBeadPattern(s.ConvertStyle);
    ASSERT_TRUE(pattern.ImportBeads(beads));
    pattern.SetIsZoom(true);
    pattern.SetZoom(1.0f);
    ASSERT_TRUE(pattern.MakeZoomList());
    ASSERT_TRUE(pattern.WritePatternFile(Path("model.bfp")));
    EXPECT_EQ(Read(Path("cli.bfp")), Read(Path("model.bfp")));
  }
}

TEST_F(CliPicture, OutputMustBeAPatternFile) {
  const struct {
    const char* Name;
    int Exit;
  } cases[] = {{"out.png", 2}, {"out.bmp", 2}, {"out", 2}, {"out.bfp.txt", 2}, {"OUT.BFP", 0}, {"out.Bfp", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Every name is tried twice, plain and with --colors 4, so the plain path and the picture path
    // both enforce the rule.
    for (const QStringList& extra : {QStringList{}, QStringList{"--colors", "4"}}) {
      const TCliRun run = RunCli(QStringList{"convert", Demo, Path(c.Name)} + extra);
      EXPECT_EQ(run.Exit, c.Exit) << run.Err.toStdString();
      // For a refused name, the usage text must appear and no file may have been created under
      // that name.
      if (c.Exit == 2) {
        EXPECT_TRUE(run.Err.contains("Usage")) << run.Err.toStdString();
        EXPECT_FALSE(QFile::exists(Path(c.Name)));
      }
    }
  }
}

TEST_F(CliPicture, SizeColoursAndReport) {
  const QString png = DemoPng();
  const struct {
    QStringList Options;
    int Columns, Rows, MaxColors;
  } cases[] = {
      // 160 by 120 pixels: 40 x 0.75 x 1.3/1.6 = 24.4 rows; brick 40 x 0.75 x 1.6/1.3 = 36.9.
      {{"--width", "40", "--colors", "8"}, 40, 24, 8},
      {{"--width", "40", "--colors", "2", "--style", "brick"}, 40, 37, 2},
      {{"--height", "24", "--colors", "16", "--dither", "floyd-steinberg"}, 39, 24, 16},
      {{"--width", "30", "--palette", "delica", "--colors", "5"}, 30, 18, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Options.join(' ').toStdString());
    const TCliRun run = RunCli(QStringList{"convert", png, Path("o.bfp")} + c.Options);
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    const QStringList lines = run.Out.split('\n', Qt::SkipEmptyParts);
    // The picture path prints seven lines: five conversion figures, then the same two clean-chart
    // lines the plain convert prints.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines[0].startsWith("Rows ") && lines[1].startsWith("Columns ") && lines[2].startsWith("Colors ") &&
                lines[3].startsWith("Mean DE2000 ") && lines[4].startsWith("Max DE2000 "));
    auto report = Report(run.Out);
    EXPECT_EQ(report["Rows"].toInt(), c.Rows);
    EXPECT_EQ(report["Columns"].toInt(), c.Columns);
    TBeadPattern chart;
    ASSERT_TRUE(chart.ReadPatternFile(Path("o.bfp")));
    EXPECT_EQ(chart.BeadPatternWidth(), c.Columns);
    EXPECT_EQ(chart.BeadPatternHeight(), c.Rows);
    // Counts the distinct colours actually stored in the written file. The printed "Colors" figure
    // must equal that count and stay within the --colors limit.
    std::set<TColor> used;
    for (const StoredBead& b : chart.Beads()) used.insert(b.Color);
    EXPECT_EQ(report["Colors"].toInt(), int(used.size()));
    EXPECT_LE(int(used.size()), c.MaxColors);
    const double mean = report["Mean DE2000"].toDouble(), max = report["Max DE2000"].toDouble();
    EXPECT_GT(mean, 0.0);
    EXPECT_LE(mean, max);
    // Needs exactly two digits after the decimal point. For "1.23", indexOf('.') is 1 and the size
    // is 4.
    EXPECT_EQ(report["Mean DE2000"].size(), report["Mean DE2000"].indexOf('.') + 3);  // two decimals
    // The last two lines must match what the shared helpers give for the chart read back from
    // disk, not for the chart held in memory.
    EXPECT_EQ(lines[5], IsolatedBeadsLine(ChartIsolation(chart)));
    EXPECT_EQ(lines[6], ColoursLine(int(used.size())));
  }
}

TEST_F(CliPicture, DelicaChartsUseCatalogueColoursOnly) {
  const TCliRun run = RunCli({"convert", DemoPng(), Path("d.bfp"), "--width", "50", "--palette", "delica"});
  ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
  std::set<TColor> offered;
  // Gathers every colour the Delica catalogue offers. Each bead in the converted chart must be one
  // of them.
  for (const TCatalogueColor& c : DelicaCatalogue().Colors) offered.insert(c.Color);
  TBeadPattern chart;
  ASSERT_TRUE(chart.ReadPatternFile(Path("d.bfp")));
  for (const StoredBead& b : chart.Beads()) ASSERT_TRUE(offered.count(b.Color));
}

TEST_F(CliPicture, TransparentPartsBecomeRemovedBeads) {
  // Left half (x 0 to 49) opaque colour 200,50,50, right half fully transparent. At --width 10,
  // columns 0 to 4 fall on the opaque half and columns 5 to 9 on the clear half.
  QImage image(100, 80, QImage::Format_ARGB32);
  image.fill(qRgba(200, 50, 50, 255));
  for (int y = 0; y < 80; ++y)
    for (int x = 50; x < 100; ++x) image.setPixel(x, y, qRgba(0, 0, 0, 0));
  ASSERT_TRUE(image.save(Path("half.png")));
  const TCliRun run = RunCli({"convert", Path("half.png"), Path("h.bfp"), "--width", "10"});
  ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
  TBeadPattern chart;
  ASSERT_TRUE(chart.ReadPatternFile(Path("h.bfp")));
  for (const StoredBead& b : chart.Beads()) {
    // Transparent cells become removed beads, not a colour. Painted beads keep the source colour
    // unchanged, since only one colour is present.
    EXPECT_EQ(b.State, b.Column < 5 ? BeadPainted : BeadRemoved);
    if (b.State == BeadPainted) EXPECT_EQ(b.Color, MakeColor(200, 50, 50));
  }
}

TEST_F(CliPicture, PlainConvertTakesOtherFormatsToo) {
  const TCliRun png = RunCli({"convert", DemoPng(), Path("p.bfp")});
  ASSERT_EQ(png.Exit, 0) << png.Err.toStdString();
  const TCliRun bmp = RunCli({"convert", Demo, Path("b.bfp")});
  ASSERT_EQ(bmp.Exit, 0);
  // A PNG and a BMP of the same picture must give the same report and byte-identical charts, so
  // the input format has no effect on the plain convert.
  EXPECT_EQ(png.Out, bmp.Out);
  EXPECT_EQ(Read(Path("p.bfp")), Read(Path("b.bfp")));
}

TEST_F(CliPicture, RefusalsNameTheFile) {
  // The hex field "#XYZ" is no valid colour, so this palette file must be refused by name.
  const QString csv = Write("bad.csv", "code,name,hex\nA1,Sky,#XYZ\n");
  // A ".png" name with plain text inside, so the picture loader fails and must name the file.
  const QString text = Write("words.png", "no picture here");
  const struct {
    QStringList Args;
    QString Named;
  } cases[] = {
      {{"convert", Demo, Path("o.bfp"), "--palette", csv}, csv},
      {{"convert", Demo, Path("o.bfp"), "--palette", Path("none.pal")}, Path("none.pal")},
      {{"convert", text, Path("o.bfp"), "--width", "10"}, text},
      {{"convert", text, Path("o.bfp")}, text},
      {{"convert", Path("absent.jpg"), Path("o.bfp"), "--colors", "3"}, Path("absent.jpg")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Args.join(' ').toStdString());
    const TCliRun run = RunCli(c.Args);
    EXPECT_EQ(run.Exit, 1);
    EXPECT_TRUE(run.Err.contains(c.Named)) << run.Err.toStdString();
    // Exit 1 is a failed input, as opposed to a usage error. In every case no chart may be left
    // behind.
    EXPECT_FALSE(QFile::exists(Path("o.bfp")));
  }
}

TEST_F(CliPicture, WrongNewOptionsAreUsageErrors) {
  // Bad values (zero, negative, non-numeric, out of range) and option pairs that cannot go
  // together: width with height, width with --bead-size, colors with --reduce. Each must be a
  // usage error with exit 2.
  const QStringList bad[] = {
      {"--width", "0"},          {"--width", "ten"},      {"--height", "-3"},
      {"--width", "5", "--height", "5"},                  {"--colors", "1"},
      {"--colors", "257"},       {"--dither", "bayer"}, {"--width", "20", "--bead-size", "5"},
      {"--colors", "8", "--reduce", "25"}, {"--min-region", "0"}, {"--min-region", "21"},
      {"--min-region", "two"},
  };
  for (const QStringList& extra : bad) {
    const TCliRun run = RunCli(QStringList{"convert", Demo, Path("o.bfp")} + extra);
    EXPECT_EQ(run.Exit, 2) << extra.join(' ').toStdString();
    EXPECT_TRUE(run.Err.contains("Usage")) << run.Err.toStdString();
    EXPECT_FALSE(QFile::exists(Path("o.bfp")));
  }
}

}  // namespace
