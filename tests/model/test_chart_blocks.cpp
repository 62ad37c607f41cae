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
  const TChartBlocks blocks = SplitChartTail(tail).Blocks;
  ASSERT_EQ(blocks.size(), 4u);
  EXPECT_EQ(blocks[0].Mark, PaletteBlockMark);
  EXPECT_EQ(blocks[0].Bytes, PaletteBlockBytes(palette));
  EXPECT_EQ(blocks[1].Payload(), QByteArrayView("first"));
  EXPECT_TRUE(blocks[2].Payload().isEmpty());
  EXPECT_EQ(blocks[3].Version, 7);
  for (const TChartBlock& b : blocks) EXPECT_TRUE(b.Damage.isEmpty());
  ASSERT_NE(FindChartBlock(blocks, BlockMark("GWxC")), nullptr);
  EXPECT_EQ(FindChartBlock(blocks, BlockMark("GWxD")), nullptr);

  // Someone else's bytes straight after the records are passed over without a word.
  const TChartTail foreign = SplitChartTail("words of another program");
  EXPECT_TRUE(foreign.Blocks.empty());
  EXPECT_EQ(foreign.TrailingBytes, 0);
  EXPECT_TRUE(SplitChartTail("").Blocks.empty());
}

TEST(ChartBlocks, DamageIsNamedAndEndsTheReading) {
  struct TCase {
    const char* Name;
    QByteArray Tail;
    std::size_t Blocks;
  } cases[] = {
      {"cut inside the header", Block("GWxA", "abc").left(7), 1},
      {"cut inside the payload", Block("GWxA", "abcdef").chopped(2), 1},
      {"length beyond reason", Block("GWxA", "abc").replace(6, 4, "\xff\xff\xff\x7f"), 1},
      {"a sound block, then a damaged one", Block("GWxA", "abc") + Block("GWxB", "abc").left(8), 2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TChartBlocks blocks = SplitChartTail(c.Tail).Blocks;
    ASSERT_EQ(blocks.size(), c.Blocks);
    EXPECT_FALSE(blocks.back().Damage.isEmpty());
    for (std::size_t i = 0; i + 1 < blocks.size(); ++i) EXPECT_TRUE(blocks[i].Damage.isEmpty());
  }
}

// Only the first block of each mark is kept: a tail of endless empty blocks
// costs no more than one, and every block after them is still found.
TEST(ChartBlocks, ManyBlocksAreAllReadAndRepeatsCostNothing) {
  QByteArray tail;
  for (int i = 0; i < 5000; ++i) tail += Block("GWxA", "");
  for (int i = 0; i < 300; ++i) tail += Block("GWxB", QByteArray::number(i));
  tail += Block("GWxC", "last");
  const TChartTail read = SplitChartTail(tail);
  ASSERT_EQ(read.Blocks.size(), 3u);
  EXPECT_EQ(read.Blocks[1].Payload(), QByteArrayView("0"));
  EXPECT_EQ(read.Blocks[2].Payload(), QByteArrayView("last"));
  EXPECT_TRUE(read.Unread.isEmpty());
}

// Bytes after the last block are bytes after it: the block itself is sound.
TEST(ChartBlocks, TrailingBytesAreCountedWithoutBlamingTheBlockBeforeThem) {
  const TChartTail read = SplitChartTail(Block("GWxA", "abc") + "zz");
  ASSERT_EQ(read.Blocks.size(), 1u);
  EXPECT_TRUE(read.Blocks[0].Damage.isEmpty());
  EXPECT_EQ(read.TrailingBytes, 2);
}

// Blocks not asked for are stepped over whatever length they announce, as
// long as the bytes are there; where they are not, the reading says why.
TEST(ChartBlocks, UnwantedBlocksAreSteppedOverOrNamedWhenCutShort) {
  const TBlockMark wanted[] = {BlockMark("GWxB")};
  QByteArray huge = Block("GWzz", "");
  qToLittleEndian<quint32>(70u << 20, huge.data() + 6);  // beyond any block of ours
  const TChartTail stepped = SplitChartTail(huge + QByteArray(70 << 20, 'q') + Block("GWxB", "kept"), wanted);
  ASSERT_EQ(stepped.Blocks.size(), 1u);
  EXPECT_EQ(stepped.Blocks[0].Payload(), QByteArrayView("kept"));
  EXPECT_TRUE(stepped.Unread.isEmpty());

  const TChartTail cut = SplitChartTail(huge + Block("GWxB", "lost"), wanted);
  EXPECT_TRUE(cut.Blocks.empty());
  EXPECT_TRUE(cut.Unread.contains(QStringLiteral("GWzz"))) << cut.Unread.toStdString();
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

namespace {

// A chart with blocks of its own (its palette and its finishes), and its file
// cut where the blocks begin.
struct TChartWithBlocks {
  TBeadPattern Chart;
  QByteArray Records, Blocks;
  TChartWithBlocks() {
    Chart.SetBeadPatternWidth(3);
    Chart.SetBeadPatternHeight(2);
    EXPECT_TRUE(Chart.NewPattern(BPsquare));
    Chart.ColorList().pop_back();
    Chart.SetFinish(0x112233, EBeadFinish::Matte);
    const QByteArray bytes = Chart.PatternFileBytes();
    Records = bytes.left(32 + 6 * 10);
    Blocks = bytes.mid(32 + 6 * 10);
  }
};

QByteArray Announcing(const char (&mark)[5], quint32 length) {
  QByteArray head = Block(mark, "");
  qToLittleEndian<quint32>(length, head.data() + 6);
  return head;
}

struct TTailCase {
  const char* Name;
  QByteArray Before;       // between the records and the chart's blocks
  qint64 Hole;             // bytes of nothing after Before (a sparse file)
  bool WithOurs;           // the chart's blocks are written (after Before)
  QByteArray After;        // after the chart's blocks
  bool BlocksRead;         // the palette and the finishes come back
  const char* Says;        // in the one message, or nothing for none
};

void PrintTo(const TTailCase& c, std::ostream* os) { *os << c.Name; }

class ChartTail : public ::testing::TestWithParam<TTailCase> {};

TEST_P(ChartTail, BlocksAreFoundOrTheirLossIsNamed) {
  const TTailCase& c = GetParam();
  TChartWithBlocks made;
  QTemporaryDir dir;
  const QString name = dir.filePath(QStringLiteral("tail.bfp"));
  {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(made.Records + c.Before), made.Records.size() + c.Before.size());
    if (c.Hole > 0) ASSERT_TRUE(f.seek(f.pos() + c.Hole));
    const QByteArray rest = (c.WithOurs ? made.Blocks : QByteArray()) + c.After;
    ASSERT_EQ(f.write(rest), rest.size());
  }
  TScriptedUserInterface ui;
  TScopedUI scope{ui};
  TBeadPattern read;
  ASSERT_TRUE(read.ReadPatternFile(name));
  EXPECT_EQ(read.Beads().size(), 6u);
  EXPECT_EQ(read.ColorList().size() == made.Chart.ColorList().size(), c.BlocksRead);
  EXPECT_EQ(read.Finishes().Finish(0x112233) == EBeadFinish::Matte, c.BlocksRead);
  if (!*c.Says) {
    EXPECT_TRUE(ui.Messages.empty()) << ui.Texts().join('|').toStdString();
    return;
  }
  ASSERT_EQ(ui.Messages.size(), 1u) << ui.Texts().join('|').toStdString();
  EXPECT_TRUE(ui.Messages[0].Text.contains(name)) << ui.Messages[0].Text.toStdString();
  EXPECT_TRUE(ui.Messages[0].Text.contains(QString::fromLatin1(c.Says))) << ui.Messages[0].Text.toStdString();
}

QByteArray ManyUnknownBlocks() {
  QByteArray bytes;
  for (int i = 0; i < 200; ++i) bytes += Block("GWzz", QByteArray(i % 5, 'x'), quint16(i));
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ChartTail,
    ::testing::Values(
        TTailCase{"Plain", {}, 0, true, {}, true, ""},
        TTailCase{"TwoGigabyteBlockBeforeOurs", Announcing("GWzz", 0x80000000u), 0x80000000ll, true, {}, true, ""},
        TTailCase{"ManyUnknownBlocksBeforeOurs", ManyUnknownBlocks(), 0, true, {}, true, ""},
        TTailCase{"BytesAfterTheLastBlock", {}, 0, true, "trailing", true, "bytes that belong to no block (8 bytes)"},
        TTailCase{"UnknownBlockLongerThanTheFile", Announcing("GWzz", 0x80000000u), 0, true, {}, false,
                  "could not all be read (a block marked GWzz is cut short)"},
        TTailCase{"UnknownHeaderCutShort", QByteArray("GWzz\x01", 5), 0, false, {}, false, "could not all be read"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
