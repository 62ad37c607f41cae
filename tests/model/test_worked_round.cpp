// A chart worked in the round: kept in the working block after the bead
// records, and its first and last columns touching for the connected fill.
#include "BlockFileSupport.h"
#include "model/Beads_Classes.h"
#include "model/Beads_Classes_PaletteBlock.h"
#include "model/Beads_Classes_WorkedRows.h"
#include "model/Beads_Classes_WorkingBlock.h"
#include "platform/ScriptedUserInterface.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Style is set before NewPattern builds the beads, and the way of working is applied to the chart
// it built; a failed NewPattern is reported, but the chart is still returned.
std::unique_ptr<TBeadPattern> MakeStyled(EPattern style, int width, int height, EWorked worked) {
  auto p = std::make_unique<TBeadPattern>();
  p->SetBeadPatternWidth(std::uint16_t(width));
  p->SetBeadPatternHeight(std::uint16_t(height));
  p->SetBeadPattern(style);
  EXPECT_TRUE(p->NewPattern(style));
  p->SetWorked(worked);
  return p;
}

// The block as the writer appends it, for byte-for-byte comparison with a file's tail.
QByteArray Block(TBlockMark mark, quint16 version, const QByteArray& payload) {
  QByteArray bytes;
  AppendChartBlock(bytes, mark, version, payload);
  return bytes;
}

// The working block payload: the way of working, then the beads around, each two bytes
// little-endian; a round peyote chart writes Way(1), a rope 5 around Way(1, 5).
QByteArray Way(quint16 way, quint16 around = 0) {
  QByteArray b(4, '\0');
  qToLittleEndian<quint16>(way, b.data());
  qToLittleEndian<quint16>(around, b.data() + 2);
  return b;
}

class WorkingBlock : public ::testing::Test {
protected:
  QTemporaryDir Dir;
  TScriptedUserInterface Ui;
  // Scope installs the scripted Ui for the test's life, after Ui is built and torn down before it.
  TScopedUI Scope{Ui};
  QString File(const char* name) const { return Dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(WorkingBlock, FlatChartIsWrittenByteForByteAsBefore) {
  // Each flat stitch writes only 32 leading bytes and 30 ten-byte records, with no working block
  // mark.
  for (EPattern style : {BPsquare, BPbrick, BPpeyote, BPcheyenne, BPloom, BP2DropPeyote}) {
    auto p = MakeStyled(style, 6, 5, EWorked::Flat);
    const QByteArray bytes = p->PatternFileBytes();
    EXPECT_EQ(bytes.size(), 32 + 30 * 10) << int(style);
    EXPECT_FALSE(bytes.contains("GWWK")) << int(style);
  }
  // Asked to be round, a stitch that cannot be is still flat, and written so.
  EXPECT_FALSE(MakeStyled(BPcheyenne, 6, 5, EWorked::Round)->PatternFileBytes().contains("GWWK"));
}

TEST_F(WorkingBlock, RoundSurvivesWritingAndReading) {
  auto p = MakeStyled(BPpeyote, 6, 5, EWorked::Round);
  p->ColorList()[0].SetName(QStringLiteral("Garnet"));  // a palette block before it
  ASSERT_TRUE(p->WritePatternFile(File("tube.bfp")));
  const QByteArray bytes = ReadAll(File("tube.bfp"));
  // The working block must follow the palette block and run to the end of the file.
  ASSERT_GT(bytes.indexOf("GWWK"), bytes.indexOf("GWPL"));
  EXPECT_EQ(bytes.mid(bytes.indexOf("GWWK")), Block(WorkingBlockMark, 1, Way(1)));
  TBeadPattern read;
  ASSERT_TRUE(read.ReadPatternFile(File("tube.bfp")));
  EXPECT_EQ(read.Worked(), EWorked::Round);
  EXPECT_TRUE(read.Geometry().Round());
  EXPECT_EQ(read.ColorList()[0].NameText(), QStringLiteral("Garnet"));
  EXPECT_TRUE(Ui.Messages.empty());
  // A flat file read over a round chart makes it flat.
  ASSERT_TRUE(MakeStyled(BPpeyote, 6, 5, EWorked::Flat)->WritePatternFile(File("flat.bfp")));
  // The same object is reused: a file with no working block sets it flat instead of keeping Round.
  ASSERT_TRUE(read.ReadPatternFile(File("flat.bfp")));
  EXPECT_EQ(read.Worked(), EWorked::Flat);
}

TEST_F(WorkingBlock, DamagedBlockIsReportedAndTheChartOpensFlat) {
  const QByteArray records = MakeStyled(BPpeyote, 4, 3, EWorked::Flat)->PatternFileBytes();
  const QByteArray cheyenne = MakeStyled(BPcheyenne, 4, 3, EWorked::Flat)->PatternFileBytes();
  struct TCase {
    const char* Name;
    QByteArray Bytes;
    const char* Why;
  };
  // Each damaged block names its reason: an unknown way, way 0 (a flat chart is written with no
  // block at all), beads around on peyote, a 2-byte payload, a block cut off, an unknown version,
  // and a round block on cheyenne.
  const TCase cases[] = {
      {"unknown way", records + Block(WorkingBlockMark, 1, Way(7)), "way of working 7"},
      {"flat named", records + Block(WorkingBlockMark, 1, Way(0)), "way of working 0"},
      {"beads around", records + Block(WorkingBlockMark, 1, Way(1, 12)), "12 beads around"},
      {"short payload", records + Block(WorkingBlockMark, 1, Way(1).left(2)), "holds 2 bytes"},
      {"cut short", records + Block(WorkingBlockMark, 1, Way(1)).left(12), "cut short"},
      {"unknown version", records + Block(WorkingBlockMark, 4, Way(1)), "version 4"},
      {"stitch never round", cheyenne + Block(WorkingBlockMark, 1, Way(1)), "cannot be worked in the round"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteAll(File("chart.bfp"), c.Bytes);
    Ui.Clear();
    TBeadPattern read;
    // The reader starts Round, so each case shows the refused block leaving it flat while all 12
    // beads still load.
    read.SetWorked(EWorked::Round);
    ASSERT_TRUE(read.ReadPatternFile(File("chart.bfp")));
    EXPECT_EQ(read.Worked(), EWorked::Flat);
    EXPECT_EQ(read.Beads().size(), 12u);
    ASSERT_EQ(Ui.Messages.size(), 1u);
    const QString text = Ui.Messages[0].Text;
    EXPECT_TRUE(text.contains(QStringLiteral("chart.bfp"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("way of working"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("opens flat"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromLatin1(c.Why))) << text.toStdString();
  }
}

TEST_F(WorkingBlock, RopeKeepsItsBeadsAroundAndReadsBack) {
  // The rope is made Flat, yet it still writes Way(1, 5): the round way, with its width of 5 as
  // the beads around.
  auto rope = MakeStyled(BPcrochet, 5, 4, EWorked::Flat);
  ASSERT_TRUE(rope->WritePatternFile(File("rope.bfp")));
  const QByteArray bytes = ReadAll(File("rope.bfp"));
  EXPECT_EQ(bytes.mid(bytes.indexOf("GWWK")), Block(WorkingBlockMark, 1, Way(1, 5)));
  TBeadPattern read;
  ASSERT_TRUE(read.ReadPatternFile(File("rope.bfp")));
  EXPECT_EQ(read.BeadPattern(), BPcrochet);
  EXPECT_TRUE(read.Geometry().Rope());
  EXPECT_TRUE(Ui.Messages.empty());

  // A block that names other beads around than the rope's width: the width
  // holds, and the file is named.
  const QByteArray records = bytes.left(bytes.indexOf("GWWK"));
  // Records kept, only the block's beads around changed to 9; the message must carry both counts.
  WriteAll(File("odd.bfp"), records + Block(WorkingBlockMark, 1, Way(1, 9)));
  ASSERT_TRUE(read.ReadPatternFile(File("odd.bfp")));
  EXPECT_EQ(read.BeadPatternWidth(), 5);
  EXPECT_EQ(read.Beads().size(), 20u);
  ASSERT_EQ(Ui.Messages.size(), 1u);
  EXPECT_TRUE(Ui.Messages[0].Text.contains(QStringLiteral("odd.bfp")));
  EXPECT_TRUE(Ui.Messages[0].Text.contains(QStringLiteral("9 beads around for a rope 5 around")));
}

// ---------------------------------------------------------------- across the seam

struct TSeamCase {
  EPattern Style;
  int Width, Height;
};

class FillAcrossTheSeam : public ::testing::TestWithParam<TSeamCase> {};

// A band of one colour down the first and last columns: flat they are two
// areas, round the tube one.
TEST_P(FillAcrossTheSeam, ReachesTheOtherEdgeOnlyInTheRound) {
  const TSeamCase c = GetParam();
  for (EWorked worked : {EWorked::Flat, EWorked::Round}) {
    auto p = MakeStyled(c.Style, c.Width, c.Height, worked);
    // Both band colours differ from the fill colour, so every bead the fill reaches counts as
    // changed.
    const TColor red = 0x0000FF, green = 0x00FF00;
    for (int r = 0; r < c.Height; ++r) {
      for (int col = 0; col < c.Width; ++col) {
        const bool edge = col == 0 || col == c.Width - 1;
        p->PaintBeadAt(nullptr, nullptr, r * c.Width + col, BeadPainted, edge ? red : green, true);
      }
    }
    // The fill starts at bead 0, row 0 column 0. Flat it takes only the first column, Height
    // beads; round the last column touches the first, so both go, 2 * Height, which is 8 for the 6
    // by 4 square chart.
    const int changed = p->FillConnected(nullptr, 0, 0xFF0000);
    EXPECT_EQ(changed, worked == EWorked::Round ? 2 * c.Height : c.Height) << int(c.Style);
    // Bead Width - 1 is the last column of row 0, recoloured only when the fill crossed the seam.
    const StoredBead& last = p->Beads()[std::size_t(c.Width - 1)];
    EXPECT_EQ(last.Color, worked == EWorked::Round ? TColor(0xFF0000) : red) << int(c.Style);
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, FillAcrossTheSeam,
                         ::testing::Values(TSeamCase{BPsquare, 6, 4}, TSeamCase{BPloom, 5, 3},
                                           TSeamCase{BPbrick, 6, 4}, TSeamCase{BPpeyote, 6, 4},
                                           TSeamCase{BPpeyote, 7, 4}, TSeamCase{BP2DropPeyote, 8, 4},
                                           TSeamCase{BPherringbone, 6, 4}));

TEST(WorkedRound, RoundsOfAPeyoteTubeAreWorkedOnce) {
  auto p = MakeStyled(BPpeyote, 6, 4, EWorked::Round);
  const auto rows = WorkedRows(*p);
  // Six around and four high: a first line of 6 beads labelled 1&2, then six step-up lines of 3,
  // and 6 + 6 * 3 = 24 beads.
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[0].Label, "1&2");
  EXPECT_FALSE(rows[0].StepUp);
  // Each round starts one column on from the one before: the step-up diagonal.
  for (std::size_t n = 1; n < rows.size(); ++n) {
    EXPECT_TRUE(rows[n].StepUp);
    EXPECT_EQ(rows[n].Beads.front() % 6, int(n - 1) % 6) << n;
    EXPECT_EQ(rows[n].Beads.size(), 3u);
  }
}

// The beads the chart frames: the first of every round (the step-up
// diagonal), only where a spiral begins, none for a flat chart; written out
// by hand, and always the first beads of the worked lines that begin a round.
TEST(WorkedRound, MarkedStartsAreTheFirstBeadsOfTheRounds) {
  struct TCase {
    EPattern Style;
    int Width, Height;
    EWorked Worked;
    std::vector<int> Starts;
  };
  const TCase cases[] = {
      {BPpeyote, 6, 4, EWorked::Round, {18, 12, 13, 8, 9, 4, 5}},
      {BP2DropPeyote, 8, 3, EWorked::Round, {16, 8, 10, 4, 6}},
      {BPbrick, 4, 3, EWorked::Round, {8, 4, 0}},
      {BPsquare, 3, 2, EWorked::Round, {3, 0}},
      {BPpeyote, 5, 3, EWorked::Round, {10}},
      {BPpeyote, 6, 4, EWorked::Flat, {}},
      {BPcheyenne, 6, 4, EWorked::Round, {}},
  };
  for (const TCase& c : cases) {
    const TStitchGeometry g(c.Style, c.Width, c.Height, c.Worked);
    EXPECT_EQ(g.MarkedStarts(), c.Starts) << int(c.Style) << " " << c.Width;
    std::vector<int> fromLines;
    for (int n = 0; g.Round() && n < g.WorkedLineCount(); ++n) {
      const TWorkedLine line = g.WorkedLineAt(n);
      if (n == 0 || line.StepUp) fromLines.push_back(line.Beads.front());
    }
    EXPECT_EQ(g.MarkedStarts(), fromLines) << int(c.Style) << " " << c.Width;
  }
}

}  // namespace
