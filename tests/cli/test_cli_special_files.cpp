// Special files given where a chart, a picture or a palette is expected:
// refused by name at once, never read or waited on. And convert's output name, named when refused.
#include "CliRunner.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The non-regular paths tried: a character device, a symbolic link to it, a FIFO that nothing
// opens for writing, a folder, and a bound Unix socket.
enum class ESpecial { DevZero, LinkToDevZero, FifoWithoutWriter, Folder, Socket };

struct TSpecialCase {
  const char* Name;
  // An argument beginning with OUT names a file in the temporary folder by the rest of the text;
  // for example, OUTout.png becomes out.png there.
  QStringList Args;  // IN stands for the special file, PICTURE for a sound picture
  ESpecial Kind;
  // The name carries the extension the command accepts, so the refusal must come from the kind of
  // file and not from its name.
  const char* InputName;  // the special file's name, its extension as the command wants
};

// gtest finds this PrintTo by argument-dependent lookup and prints a failing case by its name
// instead of its raw bytes.
void PrintTo(const TSpecialCase& c, std::ostream* os) { *os << c.Name; }

class CliSpecialFiles : public ::testing::TestWithParam<TSpecialCase> {
protected:
  QTemporaryDir Dir;
  // The descriptor of the socket made by Make, kept open until the fixture is destroyed; it stays
  // -1 in every other case.
  int Socket = -1;
  ~CliSpecialFiles() override {
    if (Socket >= 0) ::close(Socket);
  }
  // Make returns the path of the node it made, or an empty string if the system refused. The test
  // turns an empty string into a failure. DevZero ignores name and returns the system device.
  QString Make(ESpecial kind, const QString& name) {
    const QString path = Dir.filePath(name);
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
      case ESpecial::DevZero: return QStringLiteral("/dev/zero");
      case ESpecial::LinkToDevZero: return ::symlink("/dev/zero", native.constData()) == 0 ? path : QString();
      case ESpecial::FifoWithoutWriter: return ::mkfifo(native.constData(), 0600) == 0 ? path : QString();
      case ESpecial::Folder: return QDir(Dir.path()).mkdir(name) ? path : QString();
      case ESpecial::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path has a fixed size. The zero-initialised address keeps a terminating zero only if
        // the path is shorter than that size, so a path that fills it is refused rather than
        // truncated.
        if (size_t(native.size()) >= sizeof address.sun_path) return QString();
        std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
        Socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // bind puts the socket node in the folder; the socket is never listened on.
        return ::bind(Socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ? path : QString();
      }
    }
    return QString();
  }
  // Picture writes an 8 by 8 red PNG as a readable input for the case where the special file is
  // the palette. It returns an empty string if saving fails.
  QString Picture() {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = Dir.filePath(QStringLiteral("picture.png"));
    return picture.save(path) ? path : QString();
  }
};

TEST_P(CliSpecialFiles, AreRefusedByNameWithoutWaiting) {
  const TSpecialCase& c = GetParam();
  const QString input = Make(c.Kind, QString::fromLatin1(c.InputName));
  ASSERT_FALSE(input.isEmpty());
  QStringList args;
  for (const QString& a : c.Args)
    args << (a == "IN" ? input : a == "PICTURE" ? Picture() : a.startsWith("OUT") ? Dir.filePath(a.mid(3)) : a);
  const TCliRun run = RunCli(args);
  // The message names the path exactly as given, so a link is named by its own path and not by
  // /dev/zero.
  EXPECT_EQ(run.Exit, 1) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.contains(input + QStringLiteral(" is not a regular file"))) << run.Err.toStdString();
  // Neither possible output may exist afterwards, so the refusal must come before anything is
  // written.
  EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("out.png"))));
  EXPECT_FALSE(QFile::exists(Dir.filePath(QStringLiteral("out.bfp"))));
}

// Argument templates shared by the cases below, holding the IN, PICTURE and OUT placeholders.
const QStringList Info{"info", "IN"};
const QStringList Render{"render", "IN", "OUTout.png"};
const QStringList Convert{"convert", "IN", "OUTout.bfp"};
const QStringList ConvertSized{"convert", "IN", "OUTout.bfp", "--width", "10"};
const QStringList ConvertPalette{"convert", "PICTURE", "OUTout.bfp", "--palette", "IN"};
const QStringList Palette{"palette", "IN"};

// The lambda names each test after its Name, so names must stay unique and usable as gtest test
// names.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CliSpecialFiles,
    ::testing::Values(TSpecialCase{"InfoDevZero", Info, ESpecial::DevZero, "chart.bfp"},
                      TSpecialCase{"InfoLinkToDevZero", Info, ESpecial::LinkToDevZero, "chart.bfp"},
                      TSpecialCase{"InfoFifo", Info, ESpecial::FifoWithoutWriter, "chart.bfp"},
                      TSpecialCase{"InfoFolder", Info, ESpecial::Folder, "chart.bfp"},
                      TSpecialCase{"InfoSocket", Info, ESpecial::Socket, "chart.bfp"},
                      TSpecialCase{"RenderDevZero", Render, ESpecial::DevZero, "chart.bfp"},
                      TSpecialCase{"RenderLinkToDevZero", Render, ESpecial::LinkToDevZero, "chart.bfp"},
                      TSpecialCase{"RenderFifo", Render, ESpecial::FifoWithoutWriter, "chart.bfp"},
                      TSpecialCase{"RenderFolder", Render, ESpecial::Folder, "chart.bfp"},
                      TSpecialCase{"ConvertFifo", Convert, ESpecial::FifoWithoutWriter, "picture.bmp"},
                      TSpecialCase{"ConvertDevZero", Convert, ESpecial::DevZero, "picture.bmp"},
                      TSpecialCase{"ConvertFolder", Convert, ESpecial::Folder, "picture.bmp"},
                      TSpecialCase{"ConvertSizedFifo", ConvertSized, ESpecial::FifoWithoutWriter, "picture.png"},
                      TSpecialCase{"ConvertSizedLinkToDevZero", ConvertSized, ESpecial::LinkToDevZero, "picture.png"},
                      TSpecialCase{"ConvertPaletteFifo", ConvertPalette, ESpecial::FifoWithoutWriter, "colours.pal"},
                      TSpecialCase{"ConvertCsvPaletteFifo", ConvertPalette, ESpecial::FifoWithoutWriter, "colours.csv"},
                      TSpecialCase{"ConvertCsvPaletteFolder", ConvertPalette, ESpecial::Folder, "colours.csv"},
                      TSpecialCase{"PaletteFifo", Palette, ESpecial::FifoWithoutWriter, "colours.pal"},
                      TSpecialCase{"PaletteDevZero", Palette, ESpecial::DevZero, "colours.pal"},
                      TSpecialCase{"PaletteFolder", Palette, ESpecial::Folder, "colours.pal"},
                      TSpecialCase{"PaletteSocket", Palette, ESpecial::Socket, "colours.pal"},
                      TSpecialCase{"ConvertSocket", Convert, ESpecial::Socket, "picture.bmp"},
                      TSpecialCase{"ConvertCsvPaletteSocket", ConvertPalette, ESpecial::Socket, "colours.csv"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Convert refuses an output not ending in .bfp with exit 2. The message must contain the full
// output path, and no file of that name may be created.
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
