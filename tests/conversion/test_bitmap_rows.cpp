// An uncompressed 24-bit bitmap walked where its pixels lie in the file's
// bytes: every file taken that way gives exactly the beads and read-outs of
// the walk over Qt's decoding of it; every other file is left to the decoder.
#include "conversion/LoadImage.h"
#include "conversion/ScanForm_Walk.h"
#include "platform/ScriptedUserInterface.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <optional>

namespace {

QString Suite(const QString& name) { return QStringLiteral(GLINTWEAVE_TESTDATA "/bmpsuite/") + name; }

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  return f.readAll();
}

// A 24-bit bitmap whose pixel (x, y) carries x in red, y in green and their
// mix in blue, so every cell's average differs.
struct TBmpShape {
  int Width = 37, Height = 29;  // an odd width needs row padding
  bool TopDown = false;
  quint32 HeaderSize = 40;
  int Gap = 0;     // bytes between the headers and the pixels
  int White = 0;   // 1: every pixel white, the largest sums a cell can have
};

QByteArray MakeBmp(const TBmpShape& shape) {
  const int stride = (shape.Width * 3 + 3) / 4 * 4;
  const int offset = 14 + int(shape.HeaderSize) + shape.Gap;
  QByteArray b(offset + stride * shape.Height, '\0');
  char* p = b.data();
  p[0] = 'B';
  p[1] = 'M';
  qToLittleEndian<quint32>(quint32(b.size()), p + 2);
  qToLittleEndian<quint32>(quint32(offset), p + 10);
  qToLittleEndian<quint32>(shape.HeaderSize, p + 14);
  qToLittleEndian<qint32>(shape.Width, p + 18);
  qToLittleEndian<qint32>(shape.TopDown ? -shape.Height : shape.Height, p + 22);
  qToLittleEndian<quint16>(1, p + 26);
  qToLittleEndian<quint16>(24, p + 28);
  if (shape.HeaderSize >= 108) {
    // Masks unlike the pixels' own order, which an uncompressed file ignores.
    qToLittleEndian<quint32>(0x000000FF, p + 54);
    qToLittleEndian<quint32>(0x0000FF00, p + 58);
    qToLittleEndian<quint32>(0x00FF0000, p + 62);
    qToLittleEndian<quint32>(0xFF000000, p + 66);
    qToLittleEndian<quint32>(0x73524742, p + 70);  // sRGB
  }
  for (int y = 0; y < shape.Height; ++y) {
    const int stored = shape.TopDown ? y : shape.Height - 1 - y;
    auto* row = reinterpret_cast<uchar*>(p + offset + stored * stride);
    for (int x = 0; x < shape.Width; ++x) {
      row[3 * x] = shape.White ? 0xFF : uchar((x * 7 + y * 13) & 0xFF);  // blue
      row[3 * x + 1] = shape.White ? 0xFF : uchar(y * 5);                // green
      row[3 * x + 2] = shape.White ? 0xFF : uchar(x * 3);                // red
    }
    for (int pad = shape.Width * 3; pad < stride; ++pad) row[pad] = char(0xA5);
  }
  return b;
}

// The file's bytes as a file of their own.
class TBmpFile {
public:
  explicit TBmpFile(const QByteArray& data) : Name(Dir.filePath("picture.bmp")) {
    QFile f(Name);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_EQ(f.write(data), data.size());
  }
  QTemporaryDir Dir;
  QString Name;
};

void ExpectSameBeads(const ConvertedBeads& got, const ConvertedBeads& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    ASSERT_EQ(got[i].Color, expected[i].Color) << i;
    ASSERT_EQ(got[i].Row, expected[i].Row) << i;
    ASSERT_EQ(got[i].Column, expected[i].Column) << i;
    ASSERT_EQ(got[i].Status, expected[i].Status) << i;
    ASSERT_EQ(got[i].Style, expected[i].Style) << i;
  }
}

// The walks over the file's rows, in memory and read band by band from the
// file, against the walk over the decoded picture, in every style at several
// bead sizes.
void ExpectSameWalks(const QByteArray& data) {
  const std::optional<TBgrRows> rows = PlainBitmapRows(data);
  ASSERT_TRUE(rows.has_value());
  const TBmpFile file(data);
  TBitmapBands bands;
  ASSERT_TRUE(bands.Open(file.Name));
  ASSERT_EQ(bands.Width(), rows->Width);
  ASSERT_EQ(bands.Height(), rows->Height);
  TPicture source, decoded;
  ASSERT_TRUE(DecodePicture(data, source, decoded));
  ASSERT_EQ(rows->Width, source.Width());
  ASSERT_EQ(rows->Height, source.Height());
  int cells = 0;
  for (EPattern style : {BPsquare, BPbrick, BPpeyote, BP2DropPeyote, BPloom})
    for (int beadSize : {1, 5, 13, 22}) {
      SCOPED_TRACE(testing::Message() << "style " << int(style) << ", bead size " << beadSize);
      TWalkSettings s;
      s.BeadSize = beadSize;
      s.ConvertStyle = style;
      s.ReduceMask = beadSize == 13 ? Reduce25 : ReduceNone;
      s.Converting = true;
      TPicture work;
      work.Assign(source.Image());
      ConvertedBeads expected, got, streamed;
      const TWalkResult before = WalkCells(work, s, expected);
      const TWalkResult now = WalkCells(*rows, s, got);
      const TWalkResult read = WalkCells(bands, s, streamed);
      EXPECT_EQ(now.Rows, before.Rows);
      EXPECT_EQ(now.Columns, before.Columns);
      EXPECT_EQ(read.Rows, before.Rows);
      EXPECT_EQ(read.Columns, before.Columns);
      EXPECT_FALSE(read.Failed);
      ExpectSameBeads(got, expected);
      ExpectSameBeads(streamed, expected);
      cells += int(got.size());
    }
  // The comparison met real cells, not only pictures too small for one.
  EXPECT_GT(cells, 0);
}

class BitmapRows : public ::testing::Test {
protected:
  TScriptedUserInterface Ui;
  TScopedUI Scope{Ui};
};

struct TShapeCase {
  const char* Name;
  TBmpShape Shape;
};

class BitmapRowsShapes : public BitmapRows, public ::testing::WithParamInterface<TShapeCase> {};

TEST_P(BitmapRowsShapes, WalkAsTheDecodedPicture) {
  ExpectSameWalks(MakeBmp(GetParam().Shape));
  EXPECT_TRUE(Ui.Messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, BitmapRowsShapes,
    ::testing::Values(TShapeCase{"BottomUpPadded", {}}, TShapeCase{"TopDown", {37, 29, true}},
                      TShapeCase{"RowsOfWholeWords", {40, 30}},
                      TShapeCase{"PixelsAfterAGap", {37, 29, false, 40, 22}},
                      TShapeCase{"Version4Header", {37, 29, false, 108}},
                      TShapeCase{"Version5HeaderTopDown", {45, 31, true, 124}},
                      TShapeCase{"ManyCellsAtEveryBeadSize", {230, 340}},
                      // Cells of 162 lines of white at bead size 1.
                      TShapeCase{"WhiteAtBeadSizeOne", {230, 340, false, 40, 0, 1}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Each suite picture: taken where it lies, or left to the decoder.
struct TSuiteCase {
  const char* File;
  bool Direct;
};

class BitmapRowsSuite : public BitmapRows, public ::testing::WithParamInterface<TSuiteCase> {};

TEST_P(BitmapRowsSuite, TakesOnlyPlain24BitPictures) {
  const QByteArray data = ReadAll(Suite(QString::fromLatin1(GetParam().File)));
  ASSERT_FALSE(data.isEmpty());
  EXPECT_EQ(PlainBitmapRows(data).has_value(), GetParam().Direct);
  TBitmapBands bands;
  EXPECT_EQ(bands.Open(Suite(QString::fromLatin1(GetParam().File))), GetParam().Direct);
  if (GetParam().Direct) ExpectSameWalks(data);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, BitmapRowsSuite,
    ::testing::Values(TSuiteCase{"g/rgb24.bmp", true},
                      // A palette a 24-bit picture does not use lies before the pixels.
                      TSuiteCase{"g/rgb24pal.bmp", true}, TSuiteCase{"q/rgb24largepal.bmp", true},
                      TSuiteCase{"q/rgb24rle24.bmp", false}, TSuiteCase{"q/rgb24jpeg.bmp", false},
                      TSuiteCase{"q/rgb24png.bmp", false}, TSuiteCase{"g/rgb32.bmp", false},
                      TSuiteCase{"g/rgb16.bmp", false}, TSuiteCase{"g/pal8.bmp", false},
                      TSuiteCase{"g/pal8os2.bmp", false}, TSuiteCase{"b/shortfile.bmp", false},
                      TSuiteCase{"b/badplanes.bmp", false}, TSuiteCase{"b/reallybig.bmp", false}),
    [](const auto& info) {
      std::string name = info.param.File;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

// Whatever the suite holds, good, questionable or bad: a picture taken where
// it lies is one the decoder takes too, with the same beads.
TEST_F(BitmapRows, NoSuitePictureIsTakenThatTheDecoderWouldRefuseOrReadOtherwise) {
  int direct = 0;
  for (const char* folder : {"g", "q", "b"}) {
    const QDir dir(Suite(QString::fromLatin1(folder)));
    for (const QString& name : dir.entryList({"*.bmp"}, QDir::Files)) {
      SCOPED_TRACE(name.toStdString());
      const QByteArray data = ReadAll(dir.filePath(name));
      TBitmapBands bands;
      EXPECT_EQ(bands.Open(dir.filePath(name)), PlainBitmapRows(data).has_value());
      if (!PlainBitmapRows(data)) continue;
      ++direct;
      ExpectSameWalks(data);
    }
  }
  EXPECT_GE(direct, 3);
}

TEST_F(BitmapRows, FilesTheDecoderMustJudgeAreLeftToIt) {
  const QByteArray good = MakeBmp({});
  ASSERT_TRUE(PlainBitmapRows(good));
  // One byte short of the last row.
  EXPECT_FALSE(PlainBitmapRows(good.left(good.size() - 1)));
  // Pixels said to start inside the headers.
  QByteArray early = good;
  qToLittleEndian<quint32>(40, early.data() + 10);
  EXPECT_FALSE(PlainBitmapRows(early));
  // Two planes, compression, no width, no height.
  for (int at : {26, 30}) {
    QByteArray odd = good;
    qToLittleEndian<quint16>(2, odd.data() + at);
    EXPECT_FALSE(PlainBitmapRows(odd)) << at;
  }
  for (int at : {18, 22}) {
    QByteArray empty = good;
    qToLittleEndian<qint32>(0, empty.data() + at);
    EXPECT_FALSE(PlainBitmapRows(empty)) << at;
  }
  // Beyond the cap the decoder says so; the rows are not taken.
  EXPECT_FALSE(PlainBitmapRows(good, qint64(37) * 29 * 4 - 1));
  EXPECT_TRUE(PlainBitmapRows(good, qint64(37) * 29 * 4));
  // A stored size other than the file's own.
  QByteArray longer = good + QByteArray(3, '\0');
  EXPECT_FALSE(PlainBitmapRows(longer));
  TBitmapBands bands;
  EXPECT_FALSE(bands.Open(TBmpFile(longer).Name));
  EXPECT_TRUE(Ui.Messages.empty());
}

TEST_F(BitmapRows, FoldersAndMissingFilesAreLeftToTheReader) {
  QTemporaryDir dir;
  TBitmapBands bands;
  EXPECT_FALSE(bands.Open(dir.path()));
  EXPECT_FALSE(bands.Open(dir.filePath("missing.bmp")));
  EXPECT_TRUE(Ui.Messages.empty());
}

// A pipe is left to the reader without being opened: opening it lets a waiting
// writer in, and closing it again ends the writer's stream before the reader
// that takes pipes gets to it.
TEST_F(BitmapRows, APipeIsLeftToTheReaderUnopened) {
  QTemporaryDir dir;
  const QByteArray path = QFile::encodeName(dir.filePath("pipe.bmp"));
  ASSERT_EQ(::mkfifo(path.constData(), 0600), 0);
  std::atomic<bool> writerIn{false};
  std::thread writer([&] {
    const int fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC);  // waits for a reader
    writerIn = true;
    if (fd >= 0) ::close(fd);
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the writer waits in open
  TBitmapBands bands;
  EXPECT_FALSE(bands.Open(QString::fromLocal8Bit(path)));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(writerIn) << "the pipe was opened";
  // Let the writer through.
  const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  writer.join();
  if (fd >= 0) ::close(fd);
  EXPECT_TRUE(Ui.Messages.empty());
}

// A file cut short after it was opened fails the walk with a message naming it.
TEST_F(BitmapRows, AFileCutShortWhileReadFailsNamingIt) {
  const TBmpFile file(MakeBmp({230, 340}));
  TBitmapBands bands;
  ASSERT_TRUE(bands.Open(file.Name));
  ASSERT_TRUE(QFile::resize(file.Name, 54 + 692 * 100));
  TWalkSettings s;
  s.BeadSize = 22;
  s.Converting = true;
  ConvertedBeads beads;
  const TWalkResult r = WalkCells(bands, s, beads);
  EXPECT_TRUE(r.Failed);
  ASSERT_EQ(Ui.Messages.size(), 1u);
  EXPECT_TRUE(Ui.Messages[0].Text.contains(QDir::toNativeSeparators(file.Name))) << Ui.Messages[0].Text.toStdString();
}

}  // namespace
