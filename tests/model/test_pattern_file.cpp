/*
 * Checks the pattern file format: a 32-byte header of sixteen little-endian words, then one
 * 10-byte record per bead in row order, each with a mark byte, a state and its row and column.
 * Charts made by MakeChart are written, read back into a chart set up differently and compared
 * field by field. Damaged files are made by editing bytes at known offsets with SetWord or direct
 * writes. A refused read must leave the target chart and its lookups as they were and show exactly
 * one expected message through the scripted user interface. Out-of-range gaps and origins are
 * clamped, large charts are read back whole, and FileFingerprint must follow every change the file
 * shows.
 */
#include "ModelSupport.h"
#include "platform/ScriptedUserInterface.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

namespace {

// An unopenable file gives an empty array, so a missing file compares as empty rather than failing
// here.
QByteArray ReadAll(const QString& name) {
  QFile f(name);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening write-only truncates, so the file holds exactly data; ASSERT_TRUE returns only from this
// helper, so the calling test continues after a failed open.
void WriteAll(const QString& name, const QByteArray& data) {
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(data);
}

// Little-endian word at a byte offset; bytes go through uchar so values of 0x80 and up are not
// sign-extended. Bytes 0x00, 0x10 give 0x1000.
quint16 WordAt(const QByteArray& d, int at) { return quint16(uchar(d[at]) | (uchar(d[at + 1]) << 8)); }
// Writes the low byte at at and the high byte after it; bits above 16 are dropped.
void SetWord(QByteArray& d, int at, int v) {
  d[at] = char(v & 0xFF);
  d[at + 1] = char((v >> 8) & 0xFF);
}

class PatternFile : public ::testing::Test {
protected:
  TScriptedUserInterface Ui;
  TScopedUI Scope{Ui};
  QTemporaryDir Dir;
  QString Name = Dir.filePath("chart.bfp");
};

TEST_F(PatternFile, WritesHeaderAndOneTenByteRecordPerBead) {
  auto p = MakeChart(BPbrick, 3, 2);
  p->PaintBeadAt(nullptr, nullptr, 5, BeadPainted, 0x123456, true);
  p->PaintBeadAt(nullptr, nullptr, 1, BeadRemoved, 0, true);
  ASSERT_TRUE(p->WritePatternFile(Name));
  const QByteArray d = ReadAll(Name);
  ASSERT_EQ(d.size(), 92);
  // Words 4 to 7 are the row gap, column gap, grid top and grid left (the placement cases write
  // them at bytes 8 to 14), words 8 and 9 the 32-bit bead count, and words 10 to 13 two colours
  // each split into a low word and a high byte, as 0xC0C0C0 into 0xC0C0 and 0xC0.
  const int header[] = {0x1000, BPbrick, 2, 3, 1, 1, 5, 5, 6, 0, 0xC0C0, 0xC0, 0x8080, 0x80,
                        p->BeadWidth(), p->BeadHeight()};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(WordAt(d, 2 * i), header[i]) << "word " << i;
  // Byte 1 of each record is a mark: 0xCA on the last record, 0x33 on the others.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(uchar(d[32 + 10 * i + 1]), i == 5 ? 0xCA : 0x33);
  // Last record: colour 0x123456 as 0x56, the mark, then 0x1234; state 0 for painted; row 1;
  // column 2.
  EXPECT_EQ(d.mid(82), QByteArray::fromHex("56ca3412000001000200"));
  EXPECT_EQ(d.mid(32 + 10 + 4, 2), QByteArray::fromHex("0400"));  // removed
  EXPECT_EQ(d.mid(32 + 4, 2), QByteArray::fromHex("0300"));       // base
}

TEST_F(PatternFile, RoundTripKeepsTheChartAndItsPalette) {
  // Gaps 3 and 4 and painted, base and removed beads; bead 10 is painted and then set back to
  // base.
  auto p = MakeChart(BP2DropPeyote, 7, 4, 1.0f, 3, 4);
  p->PaintBeadAt(nullptr, nullptr, 9, BeadPainted, 0x000000, true);
  p->PaintBeadAt(nullptr, nullptr, 10, BeadPainted, 0xABCDEF, true);
  p->PaintBeadAt(nullptr, nullptr, 10, BeadBase, 0, true);
  p->PaintBeadAt(nullptr, nullptr, 11, BeadRemoved, 0, true);
  p->SetBaseBeadColor(0x112233);
  p->SetBackGround(0x445566);
  p->ColorList().clear();
  ASSERT_TRUE(p->WritePatternFile(Name));

  TBeadPattern q(6, 9);
  ASSERT_TRUE(q.ReadPatternFile(Name));
  EXPECT_EQ(q.BeadPattern(), BP2DropPeyote);
  EXPECT_EQ(q.BeadPatternWidth(), 7);
  EXPECT_EQ(q.BeadPatternHeight(), 4);
  EXPECT_EQ(q.BeadSlackTop(), 3);
  EXPECT_EQ(q.BeadSlackSide(), 4);
  EXPECT_EQ(q.BeadPatternTop(), 5);
  EXPECT_EQ(q.BaseBeadColor(), 0x112233u);
  EXPECT_EQ(q.BackGround(), 0x445566u);
  EXPECT_EQ(q.BeadWidth(), p->BeadWidth());
  EXPECT_TRUE(q.ColorList().empty());  // the palette is the chart's own, emptied too
  ASSERT_EQ(q.Beads().size(), p->Beads().size());
  for (std::size_t i = 0; i < q.Beads().size(); ++i) {
    EXPECT_EQ(q.Beads()[i].Color, p->Beads()[i].Color);
    EXPECT_EQ(q.Beads()[i].State, p->Beads()[i].State);
    EXPECT_EQ(q.Beads()[i].Row, p->Beads()[i].Row);
    EXPECT_EQ(q.Beads()[i].Column, p->Beads()[i].Column);
  }
  EXPECT_TRUE(Ui.Messages.empty());
}

// Any record, not only the last, may carry 0xCA; the reader accepts all four marked so.
TEST_F(PatternFile, EveryRecordMayCarryEitherMark) {
  auto p = MakeChart(BPsquare, 2, 2);
  ASSERT_TRUE(p->WritePatternFile(Name));
  QByteArray d = ReadAll(Name);
  for (int i = 0; i < 4; ++i) d[32 + 10 * i + 1] = char(0xCA);
  WriteAll(Name, d);
  TBeadPattern q(6, 9);
  EXPECT_TRUE(q.ReadPatternFile(Name));
}

TEST_F(PatternFile, AnEmptyChartWritesItsHeaderAlone) {
  // A chart with no columns writes 32 bytes, yet its height of 3 comes back from the header.
  auto p = MakeChart(BPsquare, 0, 3);
  ASSERT_TRUE(p->WritePatternFile(Name));
  EXPECT_EQ(ReadAll(Name).size(), 32);
  TBeadPattern q(6, 9);
  EXPECT_TRUE(q.ReadPatternFile(Name));
  EXPECT_EQ(q.BeadPatternHeight(), 3);
}

// Spoil damages a valid 3 by 2 square chart's file; Message is the only text the read may show.
struct BadFile {
  const char* Name;
  void (*Spoil)(QByteArray&);
  const char* Message;
};

class PatternFileRefusal : public PatternFile, public ::testing::WithParamInterface<BadFile> {};

TEST_P(PatternFileRefusal, RefusesWithItsMessageAndLeavesTheModelAsItWas) {
  auto p = MakeChart(BPsquare, 3, 2);
  ASSERT_TRUE(p->WritePatternFile(Name));
  QByteArray d = ReadAll(Name);
  GetParam().Spoil(d);
  WriteAll(Name, d);

  // The chart read into differs from the file in style, size and a painted bead, so any change a
  // refused read made would show.
  auto q = MakeChart(BPpeyote, 4, 4);
  q->PaintBeadAt(nullptr, nullptr, 3, BeadPainted, 0x0000FF, true);
  const auto before = PlacedBeads(*q);
  EXPECT_FALSE(q->ReadPatternFile(Name));
  EXPECT_EQ(Ui.Texts(), QStringList{GetParam().Message});
  EXPECT_EQ(q->BeadPattern(), BPpeyote);
  EXPECT_EQ(q->BeadPatternWidth(), 4);
  ASSERT_EQ(q->Beads().size(), before.size());
  EXPECT_EQ(q->Beads()[3].Color, 0x0000FFu);
  // The chart still works: its layout and lookups are intact.
  TBeadHit hit;
  // One pixel inside bead 5's rectangle must still find bead 5.
  EXPECT_TRUE(q->FindBeadInfo(before[5].Left + 1, before[5].Top + 1, hit));
  EXPECT_EQ(hit.Index, 5);
}

const char* const ReadFailure = "File Read Failure.";
const char* const WrongVersion = "Wrong version or incompatable file.";

// Offsets 16 and 18 hold the count's low and high words: 7 announces more records than exist, 5
// with five records is not width times height, 0xFFFF high asks for far more than the file holds.
// 32 + 21 is record 2's mark and 32 + 24 its state; a record's row is at +6 and column at +8, so
// NotRowMajor swaps the columns of records 1 and 2, and WrongRow moves record 5, in row 1 of a
// 3-wide chart, to row 0.
INSTANTIATE_TEST_SUITE_P(
    Files, PatternFileRefusal,
    ::testing::Values(
        BadFile{"WrongVersion", [](QByteArray& d) { SetWord(d, 0, 0x1001); }, WrongVersion},
        BadFile{"Empty", [](QByteArray& d) { d.clear(); }, ReadFailure},
        BadFile{"ShorterThanHeader", [](QByteArray& d) { d.truncate(20); }, ReadFailure},
        BadFile{"MissingRecord", [](QByteArray& d) { d.truncate(d.size() - 10); }, ReadFailure},
        BadFile{"RecordCutShort", [](QByteArray& d) { d.truncate(d.size() - 3); }, ReadFailure},
        BadFile{"MoreBeadsAnnounced", [](QByteArray& d) { SetWord(d, 16, 7); }, ReadFailure},
        BadFile{"CountNotWidthTimesHeight", [](QByteArray& d) { SetWord(d, 16, 5); d.truncate(82); }, ReadFailure},
        BadFile{"HugeCount", [](QByteArray& d) { SetWord(d, 18, 0xFFFF); }, ReadFailure},
        BadFile{"BadMark", [](QByteArray& d) { d[32 + 21] = 0x34; }, ReadFailure},
        BadFile{"BadState", [](QByteArray& d) { d[32 + 24] = 1; }, ReadFailure},
        BadFile{"BadStyle", [](QByteArray& d) { SetWord(d, 2, 9); }, ReadFailure},
        BadFile{"NotRowMajor", [](QByteArray& d) { SetWord(d, 32 + 10 + 8, 2); SetWord(d, 32 + 20 + 8, 1); }, ReadFailure},
        BadFile{"WrongRow", [](QByteArray& d) { SetWord(d, 32 + 50 + 6, 0); }, ReadFailure}),
    [](const auto& info) { return std::string(info.param.Name); });

// Gaps and a grid origin beyond what the program can set (65,535 made a 60 by
// 30 chart's picture 3.9 million pixels wide) are read as the nearest value
// it can, and the file is named with what was moved.
struct TPlacementCase {
  const char* Name;
  // At is the header byte offset where Value is written with SetWord.
  int At, Value;
  int RowGap, ColumnGap, Top, Left;  // as read
  const char* Says;                  // in the one message; none when empty
};

void PrintTo(const TPlacementCase& c, std::ostream* os) { *os << c.Name; }

class PatternFilePlacement : public PatternFile, public ::testing::WithParamInterface<TPlacementCase> {};

TEST_P(PatternFilePlacement, IsReadWithinWhatCanBeSet) {
  const TPlacementCase& c = GetParam();
  auto p = MakeChart(BPsquare, 60, 30);
  ASSERT_TRUE(p->WritePatternFile(Name));
  QByteArray d = ReadAll(Name);
  SetWord(d, c.At, c.Value);
  WriteAll(Name, d);
  TBeadPattern q(6, 9);
  ASSERT_TRUE(q.ReadPatternFile(Name)) << Ui.Texts().join('|').toStdString();
  EXPECT_EQ(q.BeadSlackTop(), c.RowGap);
  EXPECT_EQ(q.BeadSlackSide(), c.ColumnGap);
  EXPECT_EQ(q.BeadPatternTop(), c.Top);
  EXPECT_EQ(q.BeadPatternLeft(), c.Left);
  // An empty Says means the read must show no message at all.
  if (!*c.Says) {
    EXPECT_TRUE(Ui.Messages.empty()) << Ui.Texts().join('|').toStdString();
  } else {
    ASSERT_EQ(Ui.Messages.size(), 1u) << Ui.Texts().join('|').toStdString();
    EXPECT_TRUE(Ui.Messages[0].Text.contains(Name)) << Ui.Messages[0].Text.toStdString();
    EXPECT_TRUE(Ui.Messages[0].Text.contains(QString::fromLatin1(c.Says))) << Ui.Messages[0].Text.toStdString();
  }
  // The picture stays within reason.
  q.SetIsZoom(true);
  ASSERT_TRUE(q.MakeZoomList());
  EXPECT_LT(q.PictureSize().width(), 60 * 20);
  EXPECT_LT(q.PictureSize().height(), 30 * 22);
}

INSTANTIATE_TEST_SUITE_P(
    Header, PatternFilePlacement,
    ::testing::Values(TPlacementCase{"LargestGapsAsTheyAre", 8, 10, 10, 1, 5, 5, ""},
                      TPlacementCase{"RowGapOfAllBits", 8, 65535, 10, 1, 5, 5, "the row gap of 65535 as 10"},
                      TPlacementCase{"ColumnGapOfAllBits", 10, 65535, 1, 10, 5, 5, "the column gap of 65535 as 10"},
                      TPlacementCase{"ColumnGapEleven", 10, 11, 1, 10, 5, 5, "the column gap of 11 as 10"},
                      TPlacementCase{"RowGapNone", 8, 0, 1, 1, 5, 5, "the row gap of 0 as 1"},
                      TPlacementCase{"FarTop", 12, 40000, 1, 1, 10, 5, "the grid's top of 40000 as 10"},
                      TPlacementCase{"FarLeft", 14, 65530, 1, 1, 5, 10, "the grid's left of 65530 as 10"},
                      TPlacementCase{"OriginAtZero", 14, 0, 1, 1, 5, 0, ""}),
    [](const auto& info) { return std::string(info.param.Name); });

// Large charts are read in pieces of whole rows: a wide one a row at a time,
// a narrower one many rows at a time with a short last piece. Every bead comes
// back, and a flaw deep in a later piece is still found.
class PatternFilePieces : public PatternFile, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(PatternFilePieces, EveryBeadComesBackAndAFlawInALaterPieceIsFound) {
  // 7000 by 2 is read a row at a time, 150 by 100 many rows at a time with a short last piece.
  const auto [width, height] = GetParam();
  auto p = MakeChart(BPpeyote, width, height);
  const int count = width * height;
  // Every seventh bead changes: multiples of 3 are removed, the rest painted with a colour
  // scrambled from i and masked to 24 bits.
  for (int i = 0; i < count; i += 7)
    p->PaintBeadAt(nullptr, nullptr, i, i % 3 ? BeadPainted : BeadRemoved, TColor(0xFEDCBA ^ (i * 2654435761u)) & 0xFFFFFF,
                   false);
  ASSERT_TRUE(p->WritePatternFile(Name));
  TBeadPattern q(6, 9);
  ASSERT_TRUE(q.ReadPatternFile(Name));
  ASSERT_EQ(q.Beads().size(), p->Beads().size());
  for (int i = 0; i < count; ++i) {
    const StoredBead &a = p->Beads()[std::size_t(i)], &b = q.Beads()[std::size_t(i)];
    ASSERT_EQ(b.Color, a.Color) << i;
    ASSERT_EQ(b.State, a.State) << i;
    ASSERT_EQ(b.Row, a.Row) << i;
    ASSERT_EQ(b.Column, a.Column) << i;
    ASSERT_EQ(b.Style, BPpeyote) << i;
  }

  const QByteArray good = ReadAll(Name);
  // Offsets of the last record and of one two thirds in, both in a later piece.
  const int last = 32 + 10 * (count - 1), middle = 32 + 10 * (count * 2 / 3);
  const std::function<void(QByteArray&)> spoils[] = {
      [&](QByteArray& d) { SetWord(d, last + 8, 0); },        // the last column
      [&](QByteArray& d) { SetWord(d, last + 6, height); },   // the last row
      [&](QByteArray& d) { d[middle + 4] = char(2); },       // a state
      [&](QByteArray& d) { d[middle + 1] = char(0x00); }};   // a mark
  for (const auto& spoil : spoils) {
    QByteArray d = good;
    spoil(d);
    WriteAll(Name, d);
    Ui.Messages.clear();
    // q already holds the good read, so a refused read must keep its bead count and show only the
    // read failure text.
    EXPECT_FALSE(q.ReadPatternFile(Name));
    EXPECT_EQ(Ui.Texts(), QStringList{"File Read Failure."});
    EXPECT_EQ(q.Beads().size(), std::size_t(count));
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PatternFilePieces, ::testing::Values(std::pair{7000, 2}, std::pair{150, 100}));

TEST_F(PatternFile, MissingFileIsASystemError) {
  TBeadPattern q(6, 9);
  // A file that cannot be opened reports the system's error text, unlike a damaged file's fixed
  // text.
  EXPECT_FALSE(q.ReadPatternFile(Dir.filePath("nothing.bfp")));
  ASSERT_EQ(Ui.Messages.size(), 1u);
  EXPECT_EQ(Ui.Messages[0].Caption, "GetLastError");
  EXPECT_EQ(Ui.Messages[0].Icon, TIcon::Information);
  EXPECT_FALSE(Ui.Messages[0].Text.isEmpty());
}

TEST_F(PatternFile, AFailedWriteSaysSoAndLeavesTheOldFile) {
  auto p = MakeChart(BPsquare, 2, 2);
  ASSERT_TRUE(p->WritePatternFile(Name));
  const QByteArray old = ReadAll(Name);
  // A path whose directories do not exist cannot be written; one message with the system caption.
  EXPECT_FALSE(p->WritePatternFile(Dir.filePath("no/such/dir/x.bfp")));
  ASSERT_EQ(Ui.Messages.size(), 1u);
  EXPECT_EQ(Ui.Messages[0].Caption, "GetLastError");
  // A directory where the file should go cannot be replaced either.
  QDir(Dir.path()).mkdir("taken.bfp");
  EXPECT_FALSE(p->WritePatternFile(Dir.filePath("taken.bfp")));
  EXPECT_EQ(ReadAll(Name), old);
}

// What tells autosave that a chart changed: every change its file would show
// must change the fingerprint, and a look that changes nothing must not.
TEST(FileFingerprint, FollowsEveryChangeTheFileShows) {
  const std::vector<std::pair<const char*, std::function<void(TBeadPattern&)>>> changes = {
      {"a bead's colour", [](TBeadPattern& p) { p.PaintBeadAt(nullptr, nullptr, 7, BeadPainted, 0x123456, true); }},
      {"a bead's colour by one unit", [](TBeadPattern& p) { p.PaintBeadAt(nullptr, nullptr, 3, BeadPainted, 0x010000, true); }},
      {"a bead removed", [](TBeadPattern& p) { p.PaintBeadAt(nullptr, nullptr, 0, BeadRemoved, 0, true); }},
      {"the last bead", [](TBeadPattern& p) { p.PaintBeadAt(nullptr, nullptr, 11, BeadPainted, 0x00FF00, true); }},
      {"the background", [](TBeadPattern& p) { p.SetBackGround(0x010203); }},
      {"the base colour", [](TBeadPattern& p) { p.SetBaseBeadColor(0x112233); }},
      {"the bead width", [](TBeadPattern& p) { p.SetBeadWidth(7); }},
      {"the row gap", [](TBeadPattern& p) { p.SetBeadSlackTop(3); }},
      {"a palette entry", [](TBeadPattern& p) { p.ColorList().at(2).Red ^= 1; }},
      {"the palette's length", [](TBeadPattern& p) { p.ColorList().pop_back(); }},
      {"where weaving stopped", [](TBeadPattern& p) { p.SetWeavePlace(TWeavePlace{1, 0}); }},
      {"a whole name", [](TBeadPattern& p) { p.Names().Colors[0x123456] = TColorName{QStringLiteral("Deep blue"), {}, {}}; }},
      {"the bead type", [](TBeadPattern& p) { p.Names().BeadType = EBeadType::Round11; }},
      {"a finish", [](TBeadPattern& p) { p.ChangeFinish(0xC0C0C0, EBeadFinish::Matte); }},
  };
  for (const auto& [what, change] : changes) {
    // A fresh chart for each change, so changes do not add up.
    auto p = MakeChart(BPpeyote, 4, 3);
    const QByteArray before = p->PatternFileBytes();
    const std::size_t fingerprint = p->FileFingerprint();
    // Two looks at an unchanged chart give the same fingerprint.
    EXPECT_EQ(p->FileFingerprint(), fingerprint) << "a second look, " << what;
    change(*p);
    // Checked first so each case is one the file shows; only then must the fingerprint move.
    ASSERT_NE(p->PatternFileBytes(), before) << "the change itself: " << what;
    EXPECT_NE(p->FileFingerprint(), fingerprint) << what;
  }
}

}  // namespace
