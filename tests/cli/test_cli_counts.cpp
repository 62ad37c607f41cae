// glintweave-cli counts and the SVG export, run as the built program on a
// chart converted with the shipped catalogue.
#include "CliRunner.h"
#include "export/ChartLegend.h"
#include "export/ShoppingList.h"
#include "model/Beads_Classes.h"
#include "platform/ScriptedUserInterface.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Demo = QStringLiteral(GLINTWEAVE_TESTDATA "/demo.bmp");

// SetUp converts the demo through the CLI with the Delica palette at 30 beads wide and 6 colours,
// then loads the result into Pattern. Each test reads this chart back or runs the tool on it.
class CliCounts : public ::testing::Test {
protected:
  void SetUp() override {
    const TCliRun run = RunCli({"convert", Demo, Chart, "--palette", "delica", "--width", "30", "--colors", "6"});
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    ASSERT_TRUE(Pattern.ReadPatternFile(Chart));
  }
  QByteArray Read(const QString& file) {
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
  }
  QTemporaryDir Dir;
  // Initialised from Dir, so it must stay declared after Dir; members are built in declaration
  // order, and Dir has to exist first.
  QString Chart = Dir.filePath("demo.bfp");
  TScriptedUserInterface Ui;
  TScopedUI Scope{Ui};
  TBeadPattern Pattern;
};

TEST_F(CliCounts, ConvertedChartKeepsWholeNamesCodesAndTheCylinderType) {
  // The chart read back must carry the cylinder bead type and, for every legend colour, a name
  // entry from the Delica catalogue.
  EXPECT_EQ(Pattern.Names().BeadType, EBeadType::Cylinder11);
  const TLegend legend = MakeLegend(Pattern);
  // Six entries, one per colour allowed by --colors 6 in SetUp.
  ASSERT_EQ(legend.Entries.size(), 6u);
  for (const TLegendEntry& e : legend.Entries) {
    EXPECT_TRUE(e.Code.startsWith("DB")) << e.Name.toStdString();
    // The full name begins with the code and a space, e.g. a code "DB10" would give a name "DB10
    // ...".
    EXPECT_TRUE(e.Name.startsWith(e.Code + ' ')) << e.Name.toStdString();
    const TColorName* kept = Pattern.Names().Find(e.Color);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Catalogue, "Miyuki Delica 11/0");
  }
  // At least one name is longer than a palette entry holds.
  EXPECT_TRUE(std::any_of(legend.Entries.begin(), legend.Entries.end(),
                          [](const TLegendEntry& e) { return e.Name.size() > 12; }));
}

TEST_F(CliCounts, PrintsOneLinePerColourThenTheTotalAndWritesTheCsv) {
  const QString csv = Dir.filePath("beads.csv");
  const TCliRun run = RunCli({"counts", Chart, "--spare", "0", "--pack", "2.5", "--csv", csv});
  ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
  const TLegend legend = MakeLegend(Pattern);
  const QStringList lines = run.Out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), int(legend.Entries.size()) + 1);
  // 200 beads per gram, the figure the default bead type gives in the next test, with spare 0 and
  // pack 2.5 as passed on the command line.
  const TShoppingOptions o{200, 0, 2.5};
  for (std::size_t i = 0; i < legend.Entries.size(); ++i) {
    const TLegendEntry& e = legend.Entries[i];
    // With no spare, grams is simply count / 200, so 300 beads give "1.5". The expected line is
    // rebuilt from the legend and compared after simplified() collapses the column padding.
    const double grams = e.Count / 200.0;
    const QString expected = QStringLiteral("%1 %2 %3 %4 %5 %6")
                                 .arg(e.Key, e.Code, e.Name)
                                 .arg(e.Count)
                                 .arg(QString::number(grams, 'f', 1))
                                 .arg(PacksFor(GramsFor(e.Count, o), 2.5));
    EXPECT_EQ(lines[int(i)].simplified(), expected);
  }
  EXPECT_TRUE(lines.last().simplified().startsWith(QStringLiteral("Total %1 ").arg(legend.Beads)));
  const QStringList records = QString::fromUtf8(Read(csv)).split("\r\n", Qt::SkipEmptyParts);
  // A header, one record per colour, and a total record. Records end in CRLF.
  ASSERT_EQ(records.size(), int(legend.Entries.size()) + 2);
  EXPECT_EQ(records[0], "key,code,name,colour,beads,grams,packs");
  EXPECT_TRUE(records[1].startsWith(legend.Entries[0].Key + ',' + legend.Entries[0].Code + ','));
  EXPECT_TRUE(records.last().startsWith(QStringLiteral("Total,,,,%1,").arg(legend.Beads)));
}

TEST_F(CliCounts, BeadTypeAndBeadsPerGramChangeTheGrams) {
  const std::int64_t beads = MakeLegend(Pattern).Beads;
  const struct {
    QStringList Options;
    double PerGram;
  } cases[] = {
      {{}, 200},
      {{"--bead-type", "Round 8/0"}, 35},
      {{"--bead-type", "round 15/0"}, 270},
      {{"--beads-per-gram", "50"}, 50},
  };
  for (const auto& c : cases) {
    const TCliRun run = RunCli(QStringList{"counts", Chart} + c.Options);
    ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
    // The last line is "Total", the bead count, the grams and the packs: four words once padding
    // is collapsed.
    const QStringList total = run.Out.split('\n', Qt::SkipEmptyParts).last().simplified().split(' ');
    ASSERT_EQ(total.size(), 4);
    EXPECT_EQ(total[1].toLongLong(), beads);
    // The factor 1.1 is the default spare, since no --spare is given here. The tolerance is 0.05
    // per colour because each line's grams is printed to one decimal.
    EXPECT_NEAR(total[2].toDouble(), beads * 1.1 / c.PerGram, 0.05 * int(MakeLegend(Pattern).Entries.size()))
        << c.Options.join(' ').toStdString();
  }
}

// Each refusal is a usage error (exit 2) whose message names the offending option, and nothing
// goes to standard output. Giving a bead type together with an explicit beads-per-gram is refused
// as well.
TEST_F(CliCounts, BadOptionsAreRefusedNamingTheOption) {
  const struct {
    QStringList Options;
    const char* Named;
  } cases[] = {
      {{"--bead-type", "Round 9/0"}, "--bead-type"},
      {{"--bead-type", "Other"}, "--bead-type"},
      {{"--beads-per-gram", "0"}, "--beads-per-gram"},
      {{"--beads-per-gram", "-5"}, "--beads-per-gram"},
      {{"--beads-per-gram", "many"}, "--beads-per-gram"},
      {{"--pack", "0"}, "--pack"},
      {{"--pack", "-1"}, "--pack"},
      {{"--spare", "-1"}, "--spare"},
      {{"--bead-type", "Round 8/0", "--beads-per-gram", "30"}, "--beads-per-gram"},
      {{"--colour", "red"}, "--colour"},
  };
  for (const auto& c : cases) {
    const TCliRun run = RunCli(QStringList{"counts", Chart} + c.Options);
    EXPECT_EQ(run.Exit, 2) << c.Options.join(' ').toStdString();
    EXPECT_TRUE(run.Err.contains(QLatin1String(c.Named))) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.isEmpty());
  }
  // Zero spare beads are allowed.
  EXPECT_EQ(RunCli({"counts", Chart, "--spare", "0"}).Exit, 0);
}

// Numbers no real bead or pack has would print counts and weights beyond
// what a number holds; the option refuses them and names the range.
TEST_F(CliCounts, AbsurdBeadsPerGramAndPackAreRefused) {
  const struct {
    const char* Option;
    const char* Value;
  } cases[] = {
      {"--beads-per-gram", "1e-300"}, {"--beads-per-gram", "1e-8"}, {"--beads-per-gram", "0.009"},
      {"--beads-per-gram", "100001"}, {"--beads-per-gram", "1e300"}, {"--beads-per-gram", "inf"},
      {"--beads-per-gram", "nan"},    {"--pack", "1e-300"},         {"--pack", "0.001"},
      {"--pack", "inf"},              {"--spare", "1e300"},         {"--spare", "nan"},
  };
  for (const auto& c : cases) {
    const TCliRun run = RunCli({"counts", Chart, c.Option, c.Value});
    EXPECT_EQ(run.Exit, 2) << c.Option << ' ' << c.Value;
    EXPECT_TRUE(run.Err.contains(QLatin1String(c.Option))) << run.Err.toStdString();
    EXPECT_TRUE(run.Out.isEmpty()) << c.Option << ' ' << c.Value;
  }
  // The refusal message states the allowed range in these words.
  EXPECT_TRUE(RunCli({"counts", Chart, "--beads-per-gram", "1e-8"}).Err.contains("0.01 up to 100000"));
  // The bounds themselves are allowed, and the figures at the far ends stay
  // ordinary numbers.
  for (const QStringList& options : {QStringList{"--beads-per-gram", "0.01", "--pack", "0.01", "--spare", "1000"},
                                     QStringList{"--beads-per-gram", "100000", "--pack", "100000"}}) {
    const TCliRun run = RunCli(QStringList{"counts", Chart} + options);
    ASSERT_EQ(run.Exit, 0) << options.join(' ').toStdString() << run.Err.toStdString();
    const QStringList total = run.Out.split('\n', Qt::SkipEmptyParts).last().simplified().split(' ');
    ASSERT_EQ(total.size(), 4);
    EXPECT_LT(total[2].size(), 16) << total[2].toStdString();
    EXPECT_LT(total[3].size(), 16) << total[3].toStdString();
  }
}

TEST_F(CliCounts, DamagedNamesBlockIsReportedAndTheShortNamesShown) {
  QByteArray bytes = Read(Chart);
  // Finds the names block by its marker, which must sit after the start of the file.
  const qsizetype at = bytes.indexOf("GWNM");
  ASSERT_GT(at, 0);
  // Cut inside the names block; whatever followed it goes too.
  bytes.truncate(at + 12);
  QFile f(Chart);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
  f.close();
  const TCliRun run = RunCli({"counts", Chart});
  ASSERT_EQ(run.Exit, 0);
  EXPECT_TRUE(run.Err.contains("demo.bfp")) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.contains("names block"));
  for (const QString& line : run.Out.split('\n', Qt::SkipEmptyParts)) {
    if (line.startsWith("Total")) continue;
    // Key, the colour (no code), and a name of at most twelve characters.
    const QStringList parts = line.simplified().split(' ');
    // Without names, the second word of each colour line is a '#' colour instead of a catalogue
    // code.
    EXPECT_TRUE(parts.value(1).startsWith('#')) << line.toStdString();
  }
}

TEST_F(CliCounts, ExportsTheChartAsSvg) {
  const QString svg = Dir.filePath("demo.svg");
  const TCliRun run = RunCli({"export", Chart, svg});
  ASSERT_EQ(run.Exit, 0) << run.Err.toStdString();
  const QByteArray bytes = Read(svg);
  EXPECT_TRUE(bytes.startsWith("<?xml"));
  EXPECT_TRUE(bytes.contains("<svg xmlns=\"http://www.w3.org/2000/svg\""));
  EXPECT_TRUE(bytes.contains("version=\"1.1\""));
  // A shape per bead, a swatch per colour.
  EXPECT_EQ(bytes.count("<use "), qsizetype(MakeLegend(Pattern).Beads));
  EXPECT_EQ(bytes.count("<rect x="), qsizetype(MakeLegend(Pattern).Entries.size()));
  EXPECT_TRUE(bytes.contains(MakeLegend(Pattern).Entries[0].Name.toUtf8()));
  // A folder that cannot be written to is reported and the exit says so.
  const TCliRun refused = RunCli({"export", Chart, Dir.filePath("no/such/folder/x.svg")});
  // Exit 1, as for any failed file, with the file name in the message.
  EXPECT_EQ(refused.Exit, 1);
  EXPECT_TRUE(refused.Err.contains("x.svg")) << refused.Err.toStdString();
}

}  // namespace
