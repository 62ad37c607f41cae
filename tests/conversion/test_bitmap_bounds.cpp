// Pixel data measured against what the header claims: pictures whose data
// cannot hold them are refused naming the file; every sound picture still decodes.
#include "../cli/BoundedInputs.h"
#include "conversion/LoadImage.h"
#include "platform/ScriptedUserInterface.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Members are built in declaration order, so Scope is built after Ui and destroyed before it.
class BitmapBounds : public ::testing::Test {
protected:
  // Write writes the bytes and expects the whole of them written. It returns the path even when
  // writing failed.
  QString Write(const char* name, const QByteArray& bytes) {
    const QString path = Dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    EXPECT_EQ(f.write(bytes), bytes.size());
    return path;
  }
  QTemporaryDir Dir;
  TScriptedUserInterface Ui;
  TScopedUI Scope{Ui};
  TImageLoad Reader;
};

TEST_F(BitmapBounds, PicturesTheirDataCannotHoldAreRefusedNamingTheFile) {
  // 4 pixels of 3 bytes give 12 bytes, a multiple of 4, so rows need no padding and 3 rows need
  // exactly 36 bytes.
  const QByteArray row(12, '\x7F');  // 4 pixels of 24 bits: 12 bytes, no padding
  struct {
    const char* Name;
    QByteArray Bytes;
    const char* Says;
  } cases[] = {
      {"short.bmp", ShortUncompressedBitmap(), "cut short"},
      {"one-row-missing.bmp", BitmapWithData(4, 3, 24, 0, 0, row + row), "cut short"},
      {"one-byte-missing.bmp", BitmapWithData(4, 3, 24, 0, 0, (row + row + row).chopped(1)), "cut short"},
      {"rle.bmp", OverclaimingRleBitmap(), "compressed pixel data"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Messages are cleared for each case, so exactly one message must come from this load.
    Ui.Clear();
    TPicture source, work;
    const QString name = Write(c.Name, c.Bytes);
    // A refused load must also leave source empty.
    EXPECT_FALSE(LoadPicture(Reader, name, source, work));
    EXPECT_TRUE(source.IsEmpty());
    ASSERT_EQ(Ui.Messages.size(), 1u);
    EXPECT_TRUE(Ui.Messages[0].Text.contains(name)) << Ui.Messages[0].Text.toStdString();
    EXPECT_TRUE(Ui.Messages[0].Text.contains(QString::fromLatin1(c.Says))) << Ui.Messages[0].Text.toStdString();
  }
  // The same picture with all its rows decodes.
  TPicture source, work;
  // Three whole rows of 12 bytes, with the same header, must decode: the refusals come from the
  // missing data alone.
  EXPECT_TRUE(LoadPicture(Reader, Write("whole.bmp", BitmapWithData(4, 3, 24, 0, 0, row + row + row)), source, work));
  EXPECT_EQ(source.Width(), 4);
}

TEST_F(BitmapBounds, EverySoundPictureOfTheSuiteStillDecodes) {
  const QDir suite(QStringLiteral(GLINTWEAVE_TESTDATA "/bmpsuite/g"));
  const QStringList names = suite.entryList({QStringLiteral("*.bmp")}, QDir::Files);
  // Requiring at least 20 files makes a missing or empty folder fail instead of passing with
  // nothing checked.
  ASSERT_GE(names.size(), 20);
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QImage expected(suite.filePath(name), "bmp");
    // Only the pictures Qt itself decodes are compared, and each must load with the size Qt gives
    // it.
    if (expected.isNull()) continue;  // not one Qt decodes at all
    Ui.Clear();
    TPicture source, work;
    EXPECT_TRUE(LoadPicture(Reader, suite.filePath(name), source, work)) << Ui.Texts().join("|").toStdString();
    EXPECT_EQ(QSize(source.Width(), source.Height()), expected.size());
  }
}

}  // namespace
