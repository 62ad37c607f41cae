// The row of tagged blocks after a pattern file's bead records.
#include "model/Beads_Classes.h"
#include "model/Beads_Classes_Blocks.h"
#include "model/Beads_Classes_PaletteBlock.h"
#include "platform/ScriptedUserInterface.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

QByteArray Block(const char (&mark)[5], QByteArrayView payload, std::uint16_t version = 1) {
  QByteArray bytes;
  AppendChartBlock(bytes, BlockMark(mark), version, payload);
  return bytes;
}

TEST(ChartBlocks, SplitsBlocksInOrderAndStopsAtForeignBytes) {
  TColorList palette;
  AddDefaultColors(palette);
  palette.pop_back();
  const QByteArray tail = PaletteBlockBytes(palette) + Block("GWxA", "first") + Block("GWxB", "") +
                          Block("GWxC", "third", 7);
  const TChartBlocks blocks = SplitChartBlocks(tail);
  ASSERT_EQ(blocks.size(), 4u);
  EXPECT_EQ(blocks[0].Mark, PaletteBlockMark);
  EXPECT_EQ(blocks[0].Bytes, PaletteBlockBytes(palette));
  EXPECT_EQ(blocks[1].Payload(), QByteArrayView("first"));
  EXPECT_TRUE(blocks[2].Payload().isEmpty());
  EXPECT_EQ(blocks[3].Version, 7);
  for (const TChartBlock& b : blocks) EXPECT_TRUE(b.Damage.isEmpty());
  ASSERT_NE(FindChartBlock(blocks, BlockMark("GWxC")), nullptr);
  EXPECT_EQ(FindChartBlock(blocks, BlockMark("GWxD")), nullptr);

  EXPECT_TRUE(SplitChartBlocks("words of another program").empty());
  EXPECT_TRUE(SplitChartBlocks("").empty());
}

TEST(ChartBlocks, DamageIsNamedAndEndsTheReading) {
  struct TCase {
    const char* Name;
    QByteArray Tail;
    std::size_t Blocks;
  } cases[] = {
      {"cut inside the header", Block("GWxA", "abc").left(7), 1},
      {"cut inside the payload", Block("GWxA", "abcdef").chopped(2), 1},
      {"runs on past its length", Block("GWxA", "abc") + "zz", 1},
      {"length beyond reason", Block("GWxA", "abc").replace(6, 4, "\xff\xff\xff\x7f"), 1},
      {"a sound block, then a damaged one", Block("GWxA", "abc") + Block("GWxB", "abc").left(8), 2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TChartBlocks blocks = SplitChartBlocks(c.Tail);
    ASSERT_EQ(blocks.size(), c.Blocks);
    EXPECT_FALSE(blocks.back().Damage.isEmpty());
    for (std::size_t i = 0; i + 1 < blocks.size(); ++i) EXPECT_TRUE(blocks[i].Damage.isEmpty());
  }
}

TEST(ChartBlocks, EndlessEmptyHeadersEndAtTheCap) {
  QByteArray tail;
  for (int i = 0; i < ChartBlockMaxCount * 4; ++i) tail += Block("GWxA", "");
  EXPECT_EQ(SplitChartBlocks(tail).size(), std::size_t(ChartBlockMaxCount));
}

TEST(ChartBlocks, UnknownBlocksAfterThePaletteLeaveTheChartAndItsPaletteReadable) {
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("later.bfp"));
  TBeadPattern p;
  p.SetBeadPatternWidth(3);
  p.SetBeadPatternHeight(2);
  ASSERT_TRUE(p.NewPattern(BPpeyote));
  p.ColorList().pop_back();
  ASSERT_TRUE(p.WritePatternFile(name));
  {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(Block("GWzz", "from a later version", 9));
  }
  TScriptedUserInterface ui;
  TScopedUI scope{ui};
  TBeadPattern q;
  ASSERT_TRUE(q.ReadPatternFile(name));
  EXPECT_TRUE(ui.Messages.empty());
  EXPECT_EQ(q.ColorList().size(), p.ColorList().size());
  EXPECT_EQ(q.Beads().size(), 6u);
}

}  // namespace
