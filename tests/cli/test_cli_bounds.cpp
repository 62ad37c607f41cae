// Inputs that never end or claim far more than they hold, through the real
// program with its address space capped: each is refused with a message (or,
// where the format's own bounds make it whole, read), never read without end.
#include "BoundedInputs.h"
#include "CliRunner.h"
#include "model/Beads_Classes.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

namespace {

// Far below what an unbounded read reaches before it fails, far above what
// the program needs.
constexpr rlim_t AddressSpace = rlim_t(512) << 20;

TCliRun RunBounded(const QStringList& args) {
  return RunCli(args, [] {
    const struct rlimit limit{AddressSpace, AddressSpace};
    ::setrlimit(RLIMIT_AS, &limit);
  });
}

QByteArray ChartBytes(int width, int height) {
  TBeadPattern p(6, 9);
  p.SetBeadPatternWidth(std::uint16_t(width));
  p.SetBeadPatternHeight(std::uint16_t(height));
  p.NewPattern(BPsquare);
  p.PaintBeadAt(nullptr, nullptr, 1, BeadPainted, 0x0000FF, true);
  return p.PatternFileBytes();
}

enum class EInput { Device, EndlessFifo, File };

struct TProbe {
  const char* Name;
  const char* Command;
  EInput Input;
  QByteArray (*Head)();  // the file, or what the pipe sends first
  QByteArray (*Tail)();  // what the pipe then sends for ever
  int Exit;
  const char* Says;      // in stderr (refusals) or stdout (reads)
  bool NamesFile;
};

void PrintTo(const TProbe& p, std::ostream* os) { *os << p.Name; }

QByteArray Nothing() { return {}; }
QByteArray Zeros() { return QByteArray(65536, '\0'); }

class CliBounds : public ::testing::TestWithParam<TProbe> {
protected:
  QTemporaryDir Dir;
};

TEST_P(CliBounds, RefusesOrReadsOnlyWhatTheFormatJustifies) {
  const TProbe& p = GetParam();
  QString input = QStringLiteral("/dev/zero");
  std::unique_ptr<TEndlessFifo> fifo;
  if (p.Input == EInput::EndlessFifo) {
    input = Dir.filePath(QStringLiteral("endless"));
    fifo = std::make_unique<TEndlessFifo>(input, p.Head(), p.Tail());
    ASSERT_TRUE(fifo->Ready());
  } else if (p.Input == EInput::File) {
    input = Dir.filePath(QStringLiteral("input"));
    QFile f(input);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(p.Head()), p.Head().size());
  }
  QStringList args{QString::fromLatin1(p.Command), input};
  if (QString::fromLatin1(p.Command) == QLatin1String("convert")) args << Dir.filePath("out.bfp");
  if (QString::fromLatin1(p.Command) == QLatin1String("render")) args << Dir.filePath("out.png");
  const TCliRun run = RunBounded(args);
  EXPECT_EQ(run.Exit, p.Exit) << run.Err.toStdString();
  const QString& text = p.Exit == 0 ? run.Out : run.Err;
  EXPECT_TRUE(text.contains(QString::fromLatin1(p.Says))) << text.toStdString() << run.Err.toStdString();
  if (p.NamesFile) EXPECT_TRUE(run.Err.contains(input)) << run.Err.toStdString();
  EXPECT_FALSE(QFile::exists(Dir.filePath("out.bfp")) && p.Exit != 0);
}

INSTANTIATE_TEST_SUITE_P(
    Probes, CliBounds,
    ::testing::Values(
        // A chart is a regular file: devices and pipes are refused by name, unread.
        TProbe{"InfoDevZero", "info", EInput::Device, Nothing, Nothing, 1, "is not a regular file", true},
        TProbe{"RenderDevZero", "render", EInput::Device, Nothing, Nothing, 1, "is not a regular file", true},
        TProbe{"InfoEndlessZeros", "info", EInput::EndlessFifo, Nothing, Zeros, 1, "is not a regular file", true},
        TProbe{"InfoChartThenEndlessBytes", "info", EInput::EndlessFifo,
               [] { return ChartBytes(30, 20); }, Zeros, 1, "is not a regular file", true},
        // A whole chart, then bytes that are not blocks: the chart's records are read.
        TProbe{"InfoChartThenOtherBytes", "info", EInput::File,
               [] { return ChartBytes(30, 20) + Zeros(); }, Nothing, 0, "Total Beads ....... 600", false},
        TProbe{"InfoChartCutShortByItsWriter", "info", EInput::File,
               [] { return ChartBytes(30, 20).left(32 + 10 * 599 + 5); }, Nothing, 1,
               "File Read Failure.", false},
        // Pictures and palettes are regular files too: devices and pipes are
        // refused by name at once, never read (a pipe without a writer once
        // made them wait for ever).
        TProbe{"PaletteDevZero", "palette", EInput::Device, Nothing, Nothing, 1, "is not a regular file", true},
        TProbe{"PaletteEndlessBeyondTheCap", "palette", EInput::EndlessFifo,
               [] { return QByteArray("HEY\0\xFF\xFF\xFF\xFF", 8); }, Zeros, 1, "is not a regular file", true},
        TProbe{"PaletteEndlessWithinItsCount", "palette", EInput::EndlessFifo,
               [] { return QByteArray("HEY\0\x38\0\0\0", 8); }, Zeros, 1, "is not a regular file", true},
        TProbe{"ConvertDevZero", "convert", EInput::Device, Nothing, Nothing, 1, "is not a regular file", true},
        TProbe{"ConvertEndlessBitmap", "convert", EInput::EndlessFifo,
               [] { return QByteArray("BM\x76\0\0\0", 6); }, Zeros, 1, "is not a regular file", true},
        TProbe{"ConvertShortUncompressed", "convert", EInput::File, ShortUncompressedBitmap, Nothing, 1,
               "cut short", true},
        TProbe{"ConvertOverclaimingRle", "convert", EInput::File, OverclaimingRleBitmap, Nothing, 1,
               "compressed pixel data", true}),
    [](const auto& info) { return std::string(info.param.Name); });

// The sparse palette of 4 GiB whose count is 0xFFFFFFFF: refused from its
// header, without reading its gigabytes.
TEST(CliBoundsSparse, HugeSparsePaletteIsRefusedNamingTheFile) {
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("huge.pal"));
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(QByteArray("HEY\0\xFF\xFF\xFF\xFF", 8)), 8);
  f.close();
  if (::truncate(QFile::encodeName(name).constData(), off_t(0xFFFFFFFFu) + 8) != 0)
    GTEST_SKIP() << "no sparse 4 GiB file here";
  const TCliRun run = RunBounded({"palette", name});
  EXPECT_EQ(run.Exit, 1) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.contains(name)) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.contains(QStringLiteral("16777216"))) << run.Err.toStdString();
}

}  // namespace
