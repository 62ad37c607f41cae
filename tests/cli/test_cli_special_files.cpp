// Special files given where a chart is expected: refused by name at once,
// never read or waited on. And convert's output name, named when refused.
#include "CliRunner.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class ESpecial { DevZero, LinkToDevZero, FifoWithoutWriter, Folder };

struct TSpecialCase {
  const char* Name;
  const char* Command;
  ESpecial Kind;
};

void PrintTo(const TSpecialCase& c, std::ostream* os) { *os << c.Name; }

class CliSpecialFiles : public ::testing::TestWithParam<TSpecialCase> {
protected:
  QTemporaryDir Dir;
  QString Make(ESpecial kind) {
    const QString path = Dir.filePath(QStringLiteral("chart.bfp"));
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
      case ESpecial::DevZero: return QStringLiteral("/dev/zero");
      case ESpecial::LinkToDevZero: return ::symlink("/dev/zero", native.constData()) == 0 ? path : QString();
      case ESpecial::FifoWithoutWriter: return ::mkfifo(native.constData(), 0600) == 0 ? path : QString();
      case ESpecial::Folder: return QDir(Dir.path()).mkdir(QStringLiteral("chart.bfp")) ? path : QString();
    }
    return QString();
  }
};

TEST_P(CliSpecialFiles, AreRefusedByNameWithoutWaiting) {
  const TSpecialCase& c = GetParam();
  const QString input = Make(c.Kind);
  ASSERT_FALSE(input.isEmpty());
  QStringList args{QString::fromLatin1(c.Command), input};
  if (args[0] == QLatin1String("render")) args << Dir.filePath(QStringLiteral("out.png"));
  const TCliRun run = RunCli(args);
  EXPECT_EQ(run.Exit, 1) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.contains(input + QStringLiteral(" is not a regular file"))) << run.Err.toStdString();
  EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("out.png"))));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, CliSpecialFiles,
    ::testing::Values(TSpecialCase{"InfoDevZero", "info", ESpecial::DevZero},
                      TSpecialCase{"InfoLinkToDevZero", "info", ESpecial::LinkToDevZero},
                      TSpecialCase{"InfoFifo", "info", ESpecial::FifoWithoutWriter},
                      TSpecialCase{"InfoFolder", "info", ESpecial::Folder},
                      TSpecialCase{"RenderDevZero", "render", ESpecial::DevZero},
                      TSpecialCase{"RenderLinkToDevZero", "render", ESpecial::LinkToDevZero},
                      TSpecialCase{"RenderFifo", "render", ESpecial::FifoWithoutWriter},
                      TSpecialCase{"RenderFolder", "render", ESpecial::Folder}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CliConvertOutput, ANameNotEndingInBfpIsNamedInTheMessage) {
  QTemporaryDir dir;
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(Qt::red);
  const QString in = dir.filePath(QStringLiteral("in.bmp"));
  ASSERT_TRUE(picture.save(in));
  const QString out = dir.filePath(QStringLiteral("chart.txt"));
  const TCliRun run = RunCli({"convert", in, out});
  EXPECT_EQ(run.Exit, 2) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.contains(out)) << run.Err.toStdString();
  EXPECT_FALSE(QFile::exists(out));
}

}  // namespace
