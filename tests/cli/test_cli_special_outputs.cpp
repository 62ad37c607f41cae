// Outputs that are devices or pipes: every command that writes puts its bytes
// into the node given and leaves it a node; a node that cannot take them is a
// failure naming it. Nodes are made in a temporary folder, never the system's.
#include "CliRunner.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// One writing command, with its arguments as a template.
struct TWriterCase {
  const char* Name;
  QStringList Args;  // OUT stands for the node, CHART for a chart, PICTURE for a picture
};

void PrintTo(const TWriterCase& c, std::ostream* os) { *os << c.Name; }

// Each writing command once. In ConvertPreview the chart goes to SIDE, a regular file, and only
// the preview goes to the node.
const TWriterCase WriterCases[] = {
    {"CountsCsv", {"counts", "CHART", "--csv", "OUT"}},
    {"Clean", {"clean", "CHART", "OUT"}},
    {"Words", {"words", "CHART", "OUT"}},
    {"Render", {"render", "CHART", "OUT"}},
    {"Preview", {"preview", "CHART", "OUT"}},
    {"ExportPdf", {"export", "CHART", "OUT"}},
    {"ExportSvg", {"export", "CHART", "OUT"}},
    {"Convert", {"convert", "PICTURE", "OUT"}},
    {"ConvertPreview", {"convert", "PICTURE", "SIDE", "--preview", "OUT"}},
    {"PaletteNew", {"palette", "--new", "OUT"}},
    {"PaletteDefault", {"palette", "--default", "OUT"}},
};

// The extension each command wants of its output.
QString OutName(const TWriterCase& c) {
  const QString name = QString::fromLatin1(c.Name);
  if (name == "CountsCsv") return QStringLiteral("out.csv");
  if (name == "Words") return QStringLiteral("out.txt");
  if (name == "ExportPdf") return QStringLiteral("out.pdf");
  if (name == "ExportSvg") return QStringLiteral("out.svg");
  // Clean and Convert write charts and so want .bfp. Both Palette cases want .pal, and Render,
  // Preview and ConvertPreview fall through to .png.
  if (name == "Clean" || name == "Convert") return QStringLiteral("out.bfp");
  if (name.startsWith("Palette")) return QStringLiteral("out.pal");
  return QStringLiteral("out.png");
}

// KindOf returns only the file-type bits of the mode, or 0 if stat fails. stat follows links, so
// it reports the kind of the target.
mode_t KindOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

class CliSpecialOutputs : public ::testing::TestWithParam<TWriterCase> {
protected:
  QTemporaryDir Dir;
  QString Chart, Picture;

  // A fresh 6 by 4 chart and a 60 by 40 picture are made for each case. A failed ASSERT here stops
  // the test before it runs.
  void SetUp() override {
    Chart = Dir.filePath(QStringLiteral("chart.bfp"));
    ASSERT_EQ(RunCli({"new", "--width", "6", "--height", "4", Chart}).Exit, 0);
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    Picture = Dir.filePath(QStringLiteral("picture.bmp"));
    ASSERT_TRUE(picture.save(Picture));
  }
  // The node as the given device (1,3 behaves as /dev/null, 1,7 as /dev/full).
  QString MakeNode(const TWriterCase& c, unsigned minor) {
    // The node carries the extension the command wants, so only the device behind the name decides
    // the outcome.
    const QString node = Dir.filePath(OutName(c));
    // mknod of a character device can be refused without privileges. The empty result then makes
    // both tests skip rather than fail.
    if (::mknod(QFile::encodeName(node).constData(), S_IFCHR | 0600, makedev(1, minor)) != 0) return QString();
    return node;
  }
  QStringList Args(const TWriterCase& c, const QString& node) const {
    QStringList args;
    for (const QString& a : c.Args)
      args << (a == "OUT" ? node : a == "CHART" ? Chart : a == "PICTURE" ? Picture
               : a == "SIDE" ? Dir.filePath(QStringLiteral("side.bfp")) : a);
    return args;
  }
};

TEST_P(CliSpecialOutputs, ADeviceIsWrittenIntoAndStaysADevice) {
  // The device numbered 1,3 accepts every byte, so the command must succeed and leave the node a
  // character device rather than replace it with a regular file.
  const QString node = MakeNode(GetParam(), 3);
  if (node.isEmpty()) GTEST_SKIP() << "cannot make device nodes here";
  const TCliRun run = RunCli(Args(GetParam(), node));
  EXPECT_EQ(run.Exit, 0) << run.Err.toStdString();
  EXPECT_EQ(KindOf(node), mode_t(S_IFCHR));
}

TEST_P(CliSpecialOutputs, AFullDeviceIsAFailureNamingIt) {
  // The device numbered 1,7 fails every write, so the command must exit with 1, name the node in
  // its error, and still leave it a device.
  const QString node = MakeNode(GetParam(), 7);
  if (node.isEmpty()) GTEST_SKIP() << "cannot make device nodes here";
  const TCliRun run = RunCli(Args(GetParam(), node));
  EXPECT_EQ(run.Exit, 1) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.contains(node)) << run.Err.toStdString();
  EXPECT_EQ(KindOf(node), mode_t(S_IFCHR));
}

INSTANTIATE_TEST_SUITE_P(Writers, CliSpecialOutputs, ::testing::ValuesIn(WriterCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(CliStandardOutput, AWordChartGoesToDevStdout) {
  QTemporaryDir dir;
  const QString chart = dir.filePath(QStringLiteral("chart.bfp"));
  ASSERT_EQ(RunCli({"new", "--width", "3", "--height", "2", chart}).Exit, 0);
  // Writing through /dev/stdout must give the same text as words with no output name, and that
  // text must not be empty.
  const TCliRun toStdout = RunCli({"words", chart, "/dev/stdout"});
  EXPECT_EQ(toStdout.Exit, 0) << toStdout.Err.toStdString();
  EXPECT_EQ(toStdout.Out, RunCli({"words", chart}).Out);
  EXPECT_FALSE(toStdout.Out.isEmpty());
}

TEST(CliStandardOutput, OutputThatCannotBeWrittenIsAFailure) {
  QTemporaryDir dir;
  const QString chart = dir.filePath(QStringLiteral("chart.bfp"));
  ASSERT_EQ(RunCli({"new", "--width", "3", "--height", "2", chart}).Exit, 0);
  const QString full = dir.filePath(QStringLiteral("full"));
  if (::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0600, makedev(1, 7)) != 0)
    GTEST_SKIP() << "cannot make device nodes here";
  const QByteArray native = QFile::encodeName(full);
  // These three commands print only to standard output, so the full device there is their one way
  // to fail.
  for (const QStringList& args : {QStringList{"info", chart}, QStringList{"palette", "--help"}, QStringList{"--version"}}) {
    SCOPED_TRACE(args.join(' ').toStdString());
    // The callable opens the full device and puts it in place of standard output with dup2. If
    // open fails, standard output is left as it was.
    const TCliRun run = RunCli(args, [native] {
      const int fd = ::open(native.constData(), O_WRONLY);
      if (fd >= 0) ::dup2(fd, STDOUT_FILENO);
    });
    // Exit 1, with an error that mentions standard output, since the output has no file name.
    EXPECT_EQ(run.Exit, 1) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(QStringLiteral("standard output"))) << run.Err.toStdString();
  }
}

}  // namespace
