// The pattern file reader takes the header and exactly width x height records:
// whatever follows them is left alone, and a file too short for its records is
// refused before anything is allocated or changed.
#include "model/Beads_Classes.h"
#include "platform/ScriptedUserInterface.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TTrailCase {
  const char* Name;
  int ExtraBytes;
};

void PrintTo(const TTrailCase& c, std::ostream* os) { *os << c.Name; }

class PatternFileTrail : public ::testing::TestWithParam<TTrailCase> {
protected:
  QTemporaryDir Dir;
  TScriptedUserInterface Ui;
  TScopedUI Scope{Ui};
};

TEST_P(PatternFileTrail, BytesAfterTheRecordsAreNotPartOfTheChart) {
  TBeadPattern p(6, 9);
  p.SetBeadPatternWidth(7);
  p.SetBeadPatternHeight(5);
  p.NewPattern(BPbrick);
  p.PaintBeadAt(nullptr, nullptr, 34, BeadPainted, 0x123456, true);
  QByteArray bytes = p.PatternFileBytes();
  // A later block, or anything else: even bytes that look like records.
  for (int i = 0; i < GetParam().ExtraBytes; ++i) bytes += char(i % 7 == 1 ? 0x33 : i);
  const QString name = Dir.filePath("trail.bfp");
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_EQ(f.write(bytes), bytes.size());
  f.close();

  TBeadPattern q(6, 9);
  ASSERT_TRUE(q.ReadPatternFile(name)) << Ui.Texts().join("|").toStdString();
  EXPECT_TRUE(Ui.Messages.empty());
  ASSERT_EQ(q.Beads().size(), 35u);
  EXPECT_EQ(q.Beads()[34].Color, 0x123456u);
  EXPECT_EQ(q.Beads()[34].State, BeadPainted);
  EXPECT_EQ(q.BeadPattern(), BPbrick);
}

INSTANTIATE_TEST_SUITE_P(Extra, PatternFileTrail,
                         ::testing::Values(TTrailCase{"None", 0}, TTrailCase{"OneByte", 1},
                                           TTrailCase{"OneRecordsWorth", 10},
                                           TTrailCase{"ABlock", 8 + 4 + 4 + 28 * 10},
                                           TTrailCase{"Large", 200000}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
