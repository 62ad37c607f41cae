// An uncompressed 24-bit bitmap walked where its pixels lie in the file's
// bytes: every file taken that way gives exactly the beads and read-outs of
// the walk over Qt's decoding of it; every other file is left to the decoder.
#include "conversion/LoadImage.h"
#include "conversion/ScanForm_Walk.h"
#include "platform/ScriptedUserInterface.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cctype>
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
  int Gap = 0;  // bytes between the headers and the pixels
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
      row[3 * x] = uchar((x * 7 + y * 13) & 0xFF);  // blue
      row[3 * x + 1] = uchar(y * 5);                // green
      row[3 * x + 2] = uchar(x * 3);                // red
    }
    for (int pad = shape.Width * 3; pad < stride; ++pad) row[pad] = char(0xA5);
  }
  return b;
}

// The walk over the file's rows against the walk over the decoded picture,
// in every style at several bead sizes.
void ExpectSameWalks(const QByteArray& data) {
  const std::optional<TBgrRows> rows = PlainBitmapRows(data);
  ASSERT_TRUE(rows.has_value());
  TPicture source, decoded;
  ASSERT_TRUE(DecodePicture(data, source, decoded));
  ASSERT_EQ(rows->Width, source.Width());
  ASSERT_EQ(rows->Height, source.Height());
  int cells = 0;
  for (EPattern style : {BPsquare, BPbrick, BPpeyote, BP2DropPeyote, BPloom})
    for (int beadSize : {5, 13, 22}) {
      SCOPED_TRACE(testing::Message() << "style " << int(style) << ", bead size " << beadSize);
      TWalkSettings s;
      s.BeadSize = beadSize;
      s.ConvertStyle = style;
      s.ReduceMask = beadSize == 13 ? Reduce25 : ReduceNone;
      s.Converting = true;
      TPicture work;
      work.Assign(source.Image());
      ConvertedBeads expected, got;
      const TWalkResult before = WalkCells(work, s, expected);
      const TWalkResult now = WalkCells(*rows, s, got);
      EXPECT_EQ(now.Rows, before.Rows);
      EXPECT_EQ(now.Columns, before.Columns);
      ASSERT_EQ(got.size(), expected.size());
      for (std::size_t i = 0; i < got.size(); ++i) {
        ASSERT_EQ(got[i].Color, expected[i].Color) << i;
        ASSERT_EQ(got[i].Row, expected[i].Row) << i;
        ASSERT_EQ(got[i].Column, expected[i].Column) << i;
        ASSERT_EQ(got[i].Status, expected[i].Status) << i;
        ASSERT_EQ(got[i].Style, expected[i].Style) << i;
      }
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
                      TShapeCase{"ManyCellsAtEveryBeadSize", {230, 340}}),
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
  EXPECT_TRUE(Ui.Messages.empty());
}

}  // namespace
