// The finishes of a chart's colours, kept in a block after the palette.
#include "BlockFileSupport.h"
#include "model/Beads_Classes.h"
#include "model/Beads_Classes_FinishBlock.h"
#include "platform/ScriptedUserInterface.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Installs the scripted interface for each test so its messages can be read. Dir is declared
// before Name, so the temporary folder exists when Name is built, and both go with the fixture.
class FinishBlock : public ::testing::Test {
protected:
  TScriptedUserInterface Ui;
  TScopedUI Scope{Ui};
  QTemporaryDir Dir;
  QString Name = Dir.filePath("chart.bfp");
};

TEST(BeadFinishes, ColoursAreOpaqueUntilToldAndOpaqueIsNotKept) {
  TBeadFinishes f;
  EXPECT_EQ(f.Finish(0x123456), EBeadFinish::Opaque);
  f.SetFinish(0x123456, EBeadFinish::Metallic);
  f.SetFinish(0xFF00FF00, EBeadFinish::Transparent);  // only the colour's 24 bits count
  EXPECT_EQ(f.Finish(0x123456), EBeadFinish::Metallic);
  EXPECT_EQ(f.Finish(0x00FF00), EBeadFinish::Transparent);
  // Setting Opaque drops the entry, leaving only the green one.
  f.SetFinish(0x123456, EBeadFinish::Opaque);
  EXPECT_EQ(f.Entries().size(), 1u);
  // Names match regardless of case; an unknown name yields an empty result.
  EXPECT_EQ(FinishNamed(QStringLiteral("silver-LINED")), EBeadFinish::SilverLined);
  EXPECT_EQ(FinishName(EBeadFinish::AB), QStringLiteral("AB"));
  EXPECT_FALSE(FinishNamed(QStringLiteral("sparkly")));
}

TEST_F(FinishBlock, FinishesSurviveSavingAndOpening) {
  auto p = MakeChart(4, 3);
  p->PaintBeadAt(nullptr, nullptr, 5, BeadPainted, 0x123456, true);
  const EBeadFinish all[] = {EBeadFinish::Transparent, EBeadFinish::Matte, EBeadFinish::Metallic,
                             EBeadFinish::SilverLined, EBeadFinish::Lustre, EBeadFinish::AB};
  // Colours 0x101010 to 0x606060, each with one of the six finishes other than opaque.
  for (int i = 0; i < 6; ++i) p->SetFinish(0x101010u * unsigned(i + 1), all[i]);
  ASSERT_TRUE(p->WritePatternFile(Name));
  TBeadPattern q;
  ASSERT_TRUE(q.ReadPatternFile(Name));
  EXPECT_TRUE(Ui.Messages.empty());
  EXPECT_EQ(q.Finishes(), p->Finishes());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(q.Finishes().Finish(0x101010u * unsigned(i + 1)), all[i]);
  EXPECT_EQ(q.Beads()[5].Color, 0x123456u);
}

TEST_F(FinishBlock, AllOpaqueChartIsWrittenAsBefore) {
  auto p = MakeChart(3, 2);
  p->SetFinish(0x00FF00, EBeadFinish::Lustre);
  p->SetFinish(0x00FF00, EBeadFinish::Opaque);
  // The expected size is a 32-byte head plus 10 bytes for each of the six beads; a finish set back
  // to opaque leaves nothing to write, so there is no GWFN block.
  EXPECT_EQ(p->PatternFileBytes().size(), 32 + 6 * 10);
  EXPECT_EQ(p->PatternFileBytes().indexOf("GWFN"), -1);
}

TEST_F(FinishBlock, BlockFollowsThePalette) {
  auto p = MakeChart(2, 2);
  p->ColorList()[0].SetName(QStringLiteral("Changed"));
  p->SetFinish(0x0000FF, EBeadFinish::AB);
  const QByteArray bytes = p->PatternFileBytes();
  const qsizetype palette = bytes.indexOf("GWPL"), finishes = bytes.indexOf("GWFN");
  ASSERT_GT(palette, 0);
  ASSERT_GT(finishes, palette);
  // One entry: a 10-byte block head (tag, 16-bit version at 4, 32-bit length at 6) followed by a
  // 5-byte entry holding a 4-byte colour and a finish byte.
  EXPECT_EQ(bytes.size() - finishes, 10 + 5);
}

TEST_F(FinishBlock, SettingAFinishTellsTheObservers) {
  struct TCount : TBeadObserver {
    int Replaced = 0;
    void BeadChanged(const TBeadChange&) override {}
    void BeadsReplaced() override { ++Replaced; }
  } count;
  auto p = MakeChart(2, 2);
  p->AddObserver(&count);
  p->SetFinish(0x0000FF, EBeadFinish::Matte);
  p->SetFinish(0x0000FF, EBeadFinish::Matte);  // no change, no word
  // Only the first call changes anything.
  EXPECT_EQ(count.Replaced, 1);
  p->RemoveObserver(&count);
}

struct TDamage {
  const char* Name;
  void (*Spoil)(QByteArray& block);
};

TEST_F(FinishBlock, DamagedBlockIsReportedAndTheBeadsOpenOpaque) {
  // Each damage edits a copy of the block. Offsets 4 and 6 are the version and length, and entries
  // start at 10. Byte 13 is the high byte of the first colour, 14 is its finish, and 15 starts the
  // second entry.
  const TDamage damages[] = {
      {"cut inside an entry", [](QByteArray& b) { b.chop(2); }},
      {"cut inside the header", [](QByteArray& b) { b.truncate(7); }},
      {"length not a whole entry",
       [](QByteArray& b) { b.chop(1); qToLittleEndian<quint32>(9, b.data() + 6); }},
      {"length beyond the bytes", [](QByteArray& b) { qToLittleEndian<quint32>(15, b.data() + 6); }},
      {"huge length", [](QByteArray& b) { qToLittleEndian<quint32>(0xFFFFFFFFu, b.data() + 6); }},
      {"unknown version", [](QByteArray& b) { qToLittleEndian<quint16>(2, b.data() + 4); }},
      {"unknown finish", [](QByteArray& b) { b[10 + 4] = char(7); }},
      {"opaque written", [](QByteArray& b) { b[10 + 4] = char(0); }},
      {"colour beyond 24 bits", [](QByteArray& b) { b[10 + 3] = char(1); }},
      {"colour twice", [](QByteArray& b) { std::memcpy(b.data() + 15, b.data() + 10, 4); }},
  };
  auto p = MakeChart(3, 3);
  p->PaintBeadAt(nullptr, nullptr, 7, BeadPainted, 0x445566, true);
  p->SetFinish(0x445566, EBeadFinish::Transparent);
  p->SetFinish(0x000001, EBeadFinish::Metallic);
  ASSERT_TRUE(p->WritePatternFile(Name));
  const QByteArray good = ReadAll(Name);
  const qsizetype at = good.indexOf("GWFN");
  // The block follows the 32-byte head and nine 10-byte beads; its two entries take 10 bytes.
  ASSERT_EQ(at, 32 + 9 * 10);
  for (const TDamage& damage : damages) {
    SCOPED_TRACE(damage.Name);
    QByteArray block = good.mid(at);
    damage.Spoil(block);
    WriteAll(Name, good.left(at) + block);
    Ui.Clear();
    TBeadPattern q;
    // A damaged block still opens the chart, with one message naming the file and the finishes, no
    // finishes kept, and the beads intact.
    ASSERT_TRUE(q.ReadPatternFile(Name));
    ASSERT_EQ(Ui.Messages.size(), 1u);
    EXPECT_TRUE(Ui.Messages[0].Text.contains(QStringLiteral("chart.bfp")));
    EXPECT_TRUE(Ui.Messages[0].Text.contains(QStringLiteral("finishes")));
    EXPECT_TRUE(q.Finishes().IsEmpty());
    ASSERT_EQ(q.Beads().size(), 9u);
    EXPECT_EQ(q.Beads()[7].Color, 0x445566u);
  }
}

TEST_F(FinishBlock, ReadingAnotherChartReplacesTheFinishes) {
  auto plain = MakeChart(2, 2);
  ASSERT_TRUE(plain->WritePatternFile(Name));
  auto p = MakeChart(2, 2);
  p->SetFinish(0x0000FF, EBeadFinish::Matte);
  ASSERT_TRUE(p->ReadPatternFile(Name));
  // The file has no finish block, yet the earlier Matte is gone.
  EXPECT_TRUE(p->Finishes().IsEmpty());
}

}  // namespace
