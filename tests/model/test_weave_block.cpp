// The rows as they are worked, and where weaving stopped kept after the bead
// records of a pattern file.
#include "model/Beads_Classes.h"
#include "model/Beads_Classes_PaletteBlock.h"
#include "model/Beads_Classes_WeaveBlock.h"
#include "model/Beads_Classes_WorkedRows.h"
#include "platform/ScriptedUserInterface.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>
#include <set>

namespace {

// Width and height are set before NewPattern, which builds the beads from them; a failed
// NewPattern is reported, but the chart is still returned.
std::unique_ptr<TBeadPattern> MakeChart(EPattern style, int width, int height) {
  auto p = std::make_unique<TBeadPattern>();
  p->SetBeadPatternWidth(std::uint16_t(width));
  p->SetBeadPatternHeight(std::uint16_t(height));
  EXPECT_TRUE(p->NewPattern(style));
  return p;
}

// A file that will not open yields an empty array, so the caller's byte comparisons fail rather
// than the test stopping here.
QByteArray ReadAll(const QString& name) {
  QFile f(name);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly));
  return f.readAll();
}

// Truncate drops bytes that a longer earlier file of the same name left behind, and the write must
// report the whole array so no case reads a half-written file.
void WriteAll(const QString& name, const QByteArray& bytes) {
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(f.write(bytes), bytes.size());
}

// The block exactly as the pattern writer appends it, so a file's tail can be compared to it byte
// for byte.
QByteArray Block(TBlockMark mark, quint16 version, const QByteArray& payload) {
  QByteArray bytes;
  AppendChartBlock(bytes, mark, version, payload);
  return bytes;
}

// The weave place payload: the worked row, then the run within it, each four bytes little-endian,
// so Place(4, 0) is 4, 0, 0, 0 followed by four zeros.
QByteArray Place(quint32 row, quint32 run) {
  QByteArray b(8, '\0');
  qToLittleEndian<quint32>(row, b.data());
  qToLittleEndian<quint32>(run, b.data() + 4);
  return b;
}

// ---------------------------------------------------------------- worked rows

struct TShape {
  EPattern Style;
  // Rows is the expected worked row count; for peyote and two-drop it can exceed Height, as the 6
  // by 4 peyote chart gives 7.
  int Width, Height, Rows;
};

class WorkedRowsOf : public ::testing::TestWithParam<TShape> {};

// Every bead is worked exactly once, rows are never empty, and the row count
// the cheap count gives is the one the walk makes.
TEST_P(WorkedRowsOf, EveryBeadOnceInRowsThatAreNeverEmpty) {
  const TShape s = GetParam();
  auto p = MakeChart(s.Style, s.Width, s.Height);
  // The full walk; WorkedRowCount and WorkedRowAt must agree with it row by row.
  const auto rows = WorkedRows(*p);
  EXPECT_EQ(int(rows.size()), s.Rows);
  EXPECT_EQ(WorkedRowCount(*p), s.Rows);
  std::multiset<int> seen;
  for (int n = 0; n < int(rows.size()); ++n) {
    EXPECT_FALSE(rows[std::size_t(n)].Beads.empty()) << n;
    EXPECT_EQ(WorkedRowAt(*p, n).Beads, rows[std::size_t(n)].Beads) << n;
    seen.insert(rows[std::size_t(n)].Beads.begin(), rows[std::size_t(n)].Beads.end());
  }
  // A multiset, so a bead worked twice counts 2 instead of collapsing; every index from 0 to Width
  // * Height - 1 must occur exactly once.
  ASSERT_EQ(seen.size(), std::size_t(s.Width) * std::size_t(s.Height));
  for (int i = 0; i < s.Width * s.Height; ++i) EXPECT_EQ(seen.count(i), 1u) << i;
  // Rows past the end or before the start come back empty.
  EXPECT_TRUE(WorkedRowAt(*p, s.Rows).Beads.empty());
  EXPECT_TRUE(WorkedRowAt(*p, -1).Beads.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Styles, WorkedRowsOf,
    ::testing::Values(TShape{BPsquare, 5, 4, 4}, TShape{BPbrick, 5, 4, 4}, TShape{BPloom, 3, 1, 1},
                      TShape{BPsquare, 1, 6, 6}, TShape{BPpeyote, 6, 4, 7},
                      TShape{BPpeyote, 1, 4, 4}, TShape{BPpeyote, 5, 1, 1},
                      TShape{BP2DropPeyote, 8, 3, 5}, TShape{BP2DropPeyote, 2, 3, 3},
                      TShape{BP2DropPeyote, 3, 3, 5}));

TEST(WorkedRuns, SplitAtEveryChangeOfShownColourAndAtGaps) {
  auto p = MakeChart(BPloom, 7, 1);
  // base, base, red, red, removed, removed, painted in the base colour
  p->PaintBeadAt(nullptr, nullptr, 2, BeadPainted, 0x0000FF, true);
  p->PaintBeadAt(nullptr, nullptr, 3, BeadPainted, 0x0000FF, true);
  p->PaintBeadAt(nullptr, nullptr, 4, BeadRemoved, 0, true);
  p->PaintBeadAt(nullptr, nullptr, 5, BeadRemoved, 0, true);
  p->PaintBeadAt(nullptr, nullptr, 6, BeadPainted, p->BaseBeadColor(), true);
  // Four runs: the two base beads, the two red, the two removed, and bead 6, which is painted in
  // the base colour and sits after the removed gap.
  const auto runs = WorkedRuns(*p, WorkedRowAt(*p, 0));
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].First, 0);
  EXPECT_EQ(runs[0].Count, 2);
  EXPECT_EQ(runs[1].Color, TColor(0x0000FF));
  EXPECT_EQ(runs[1].Count, 2);
  EXPECT_TRUE(runs[2].Removed);
  EXPECT_EQ(runs[2].First, 4);
  EXPECT_FALSE(runs[3].Removed);
  EXPECT_EQ(runs[3].Color, p->BaseBeadColor());
}

// ---------------------------------------------------------------- the block

class WeaveBlock : public ::testing::Test {
protected:
  QTemporaryDir Dir;
  TScriptedUserInterface Ui;
  // Scope installs Ui for the test's life; members are built in declaration order, so Ui must come
  // first and Scope is torn down before it.
  TScopedUI Scope{Ui};
  QString File(const char* name) const { return Dir.filePath(QString::fromLatin1(name)); }
};

TEST_F(WeaveBlock, ChartNeverWovenIsWrittenAsBefore) {
  auto p = MakeChart(BPpeyote, 6, 5);
  const QByteArray bytes = p->PatternFileBytes();
  // Six by five is 30 beads of 10 bytes after 32 leading bytes, with no weave block mark.
  EXPECT_EQ(bytes.size(), 32 + 30 * 10);
  EXPECT_FALSE(bytes.contains("GWWV"));
}

TEST_F(WeaveBlock, PlaceSurvivesWritingAndReadingAfterThePalette) {
  auto p = MakeChart(BPpeyote, 6, 5);
  p->ColorList()[0].SetName(QStringLiteral("Garnet"));  // a palette block too
  p->PaintBeadAt(nullptr, nullptr, 8, BeadPainted, 0x00FF00, true);
  // With a renamed palette entry and a place set, the file holds the palette block right after the
  // 300 bytes of records and the weave block as its last bytes.
  p->SetWeavePlace(TWeavePlace{4, 0});
  ASSERT_TRUE(p->WritePatternFile(File("woven.bfp")));
  const QByteArray bytes = ReadAll(File("woven.bfp"));
  const qsizetype palette = bytes.indexOf("GWPL"), weave = bytes.indexOf("GWWV");
  EXPECT_EQ(palette, 32 + 300);
  ASSERT_GT(weave, palette);
  EXPECT_EQ(bytes.mid(weave), Block(WeaveBlockMark, 1, Place(4, 0)));

  TBeadPattern read;
  ASSERT_TRUE(read.ReadPatternFile(File("woven.bfp")));
  ASSERT_TRUE(read.WeavePlace().has_value());
  EXPECT_EQ(*read.WeavePlace(), (TWeavePlace{4, 0}));
  EXPECT_EQ(read.ColorList()[0].NameText(), QStringLiteral("Garnet"));
  EXPECT_TRUE(Ui.Messages.empty());
}

TEST_F(WeaveBlock, FileWithoutTheBlockReadsWithoutAPlace) {
  auto p = MakeChart(BPsquare, 3, 3);
  p->SetWeavePlace(TWeavePlace{1, 0});
  TBeadPattern read;
  // The reader gets a place of its own first; reading a file without a weave block must clear it.
  read.SetWeavePlace(TWeavePlace{2, 0});
  ASSERT_TRUE(MakeChart(BPsquare, 3, 3)->WritePatternFile(File("plain.bfp")));
  ASSERT_TRUE(read.ReadPatternFile(File("plain.bfp")));
  EXPECT_FALSE(read.WeavePlace().has_value());
  EXPECT_TRUE(Ui.Messages.empty());
}

// A chart that lost rows after it was woven keeps the nearest place there is.
TEST_F(WeaveBlock, PlaceBeyondAShrunkChartIsWrittenAtItsEnd) {
  auto p = MakeChart(BPsquare, 3, 2);
  // Row 7 of a 2-row chart is past the end, so the writer stores the last row, 1, with run 0; the
  // block starts after 32 + 6 * 10 bytes.
  p->SetWeavePlace(TWeavePlace{7, 5});
  const QByteArray bytes = p->PatternFileBytes();
  EXPECT_EQ(bytes.mid(32 + 60), Block(WeaveBlockMark, 1, Place(1, 0)));
}

TEST_F(WeaveBlock, DamagedBlockIsReportedAndTheChartOpensWithoutIt) {
  auto source = MakeChart(BPsquare, 4, 3);
  source->PaintBeadAt(nullptr, nullptr, 9, BeadPainted, 0x00FF00, true);  // bottom row: three runs
  const QByteArray records = source->PatternFileBytes();
  struct TCase {
    const char* Name;
    QByteArray Tail;
    const char* Why;
  };
  // Each tail damages only the weave block. Messages count from one: Place(3, 0) is row 4 of 3,
  // 0xFFFFFFFF becomes 4294967296, and Place(0, 3) is run 4 of the three-run row, so worked row 0
  // here is the bottom row painted above.
  const TCase cases[] = {
      {"row out of range", Block(WeaveBlockMark, 1, Place(3, 0)), "row 4 of a chart of 3"},
      {"run out of range", Block(WeaveBlockMark, 1, Place(0, 3)), "run 4 of a row of 3"},
      {"huge row", Block(WeaveBlockMark, 1, Place(0xFFFFFFFFu, 0)), "row 4294967296"},
      {"short payload", Block(WeaveBlockMark, 1, Place(0, 0).left(4)), "holds 4 bytes"},
      {"cut short", Block(WeaveBlockMark, 1, Place(0, 0)).left(14), "cut short"},
      {"unknown version", Block(WeaveBlockMark, 9, Place(0, 0)), "version 9"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteAll(File("chart.bfp"), records + c.Tail);
    Ui.Clear();
    TBeadPattern read;
    // Every case still opens: all 12 records load, bead 9 stays green, no place is set, and one
    // message names the file, the weave place and the reason.
    ASSERT_TRUE(read.ReadPatternFile(File("chart.bfp")));
    EXPECT_FALSE(read.WeavePlace().has_value());
    EXPECT_EQ(read.Beads().size(), 12u);
    EXPECT_EQ(read.Beads()[9].Color, TColor(0x00FF00));
    ASSERT_EQ(Ui.Messages.size(), 1u);
    EXPECT_TRUE(Ui.Messages[0].Text.contains(QStringLiteral("chart.bfp"))) << Ui.Messages[0].Text.toStdString();
    EXPECT_TRUE(Ui.Messages[0].Text.contains(QStringLiteral("weave place")));
    EXPECT_TRUE(Ui.Messages[0].Text.contains(QString::fromLatin1(c.Why))) << Ui.Messages[0].Text.toStdString();
  }
}

// Setting the place adds no undo entry, so Undo has nothing to take back and the place outlasts
// it.
TEST_F(WeaveBlock, PlaceIsNeverInTheUndoHistory) {
  auto p = MakeChart(BPsquare, 3, 3);
  p->SetWeavePlace(TWeavePlace{2, 0});
  EXPECT_TRUE(p->UndoList().empty());
  EXPECT_FALSE(p->Undo(nullptr));
  EXPECT_EQ(*p->WeavePlace(), (TWeavePlace{2, 0}));
}

}  // namespace
