// Every input the fuzzers kept, through the reader it was found for.
#include "FuzzInputs.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Pairs a corpus subfolder name with the entry function that every file in it is fed to; Target
// also names the test instance.
struct TCorpus {
  const char* Target;
  bool (*Input)(const std::uint8_t*, std::size_t);
};

class FuzzCorpus : public ::testing::TestWithParam<TCorpus> {};

TEST_P(FuzzCorpus, EveryInputKeepsTheReadersPromises) {
  // The folder is the corpus root fixed at build time, then a slash, then Target.
  const QDir dir(QStringLiteral(GLINTWEAVE_FUZZ_CORPUS "/") + QString::fromLatin1(GetParam().Target));
  const QStringList files = dir.entryList(QDir::Files, QDir::Name);
  // Fewer than three files stops the case at once, so a missing or empty folder cannot pass as
  // nothing checked.
  ASSERT_GE(files.size(), 3) << "corpus missing: " << dir.path().toStdString();
  for (const QString& name : files) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    const QByteArray bytes = f.readAll();
    // Each file is checked on its own: a false result names the file, and the loop still goes on
    // to the rest.
    EXPECT_TRUE(GetParam().Input(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                 std::size_t(bytes.size())))
        << name.toStdString();
  }
}

// Each instance is named after its Target, so a failure reads as, for example,
// Targets/FuzzCorpus.EveryInputKeepsTheReadersPromises/bitmap.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus,
                         ::testing::Values(TCorpus{"pattern_file", FuzzPatternFileInput},
                                           TCorpus{"palette_file", FuzzPaletteFileInput},
                                           TCorpus{"bitmap", FuzzBitmapInput},
                                           TCorpus{"catalogue", FuzzCatalogueInput}),
                         [](const auto& info) { return std::string(info.param.Target); });

}  // namespace
