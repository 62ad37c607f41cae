// A chart's palette kept after the bead records of its pattern file.
#include "BlockFileSupport.h"
#include "model/Beads_Classes.h"
#include "model/Beads_Classes_PaletteBlock.h"
#include "platform/ScriptedUserInterface.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// A user's palette: renamed, recoloured, added to and shortened.
TColorList UserPalette() {
  // Starts from the ten default entries and changes them so the list no longer equals the
  // defaults: entry 0 gets a new name and print id with NamePending cleared, and entry 3 a new
  // colour. Entry 5 is dropped, then a colourless entry with a pending name and one with a
  // twelve-character name are appended, leaving eleven entries.
  TColorList list;
  AddDefaultColors(list);
  list[0].SetName(QStringLiteral("Garnet"));
  list[0].SetPrintId(QLatin1Char('g'));
  list[0].NamePending = 0;
  list[3].SetColor(0x123456);
  list.erase(list.begin() + 5);
  TColorEntry placeholder;
  placeholder.HasColor = 0;
  placeholder.NamePending = 1;
  placeholder.SetName(QStringLiteral("Color11"));
  placeholder.SetPrintId(QLatin1Char('C'));
  list.push_back(placeholder);
  list.push_back(MakeColorEntry(QStringLiteral("TwelveLetter"), 'Z', 0xABCDEF, true));
  return list;
}

// Both the stored Color and the colour built from the components are compared, so a read that
// restores only one of them fails; the index is streamed so a failure names the entry.
void ExpectSameEntries(const TColorList& a, const TColorList& b) {
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].HasColor, b[i].HasColor) << i;
    EXPECT_EQ(a[i].NamePending, b[i].NamePending) << i;
    EXPECT_EQ(a[i].ComponentColor(), b[i].ComponentColor()) << i;
    EXPECT_EQ(a[i].Color, b[i].Color) << i;
    EXPECT_EQ(a[i].NameText(), b[i].NameText()) << i;
    EXPECT_EQ(a[i].PrintIdChar(), b[i].PrintIdChar()) << i;
  }
}

// What a reader of the documented layout does: the header's count of records, no more.
struct TDocumentedRead {
  // The bead count from header words 8 and 9, low word first.
  int Count = 0;
  std::vector<std::array<int, 4>> Beads;  // colour, state, row, column
};
// Reads Count records of 10 bytes from offset 32 and nothing beyond them, so a block after the
// records is never seen. A colour is byte 0 plus the word at byte 2 shifted up 8, skipping the
// mark at byte 1: 0x0A0B0C is held as 0x0C at byte 0 and 0x0A0B at byte 2.
TDocumentedRead ReadAsDocumented(const QByteArray& d) {
  TDocumentedRead r;
  const auto* u = reinterpret_cast<const uchar*>(d.constData());
  r.Count = qFromLittleEndian<quint16>(u + 16) | (qFromLittleEndian<quint16>(u + 18) << 16);
  for (int i = 0; i < r.Count; ++i) {
    const uchar* p = u + 32 + 10 * i;
    r.Beads.push_back({p[0] | (qFromLittleEndian<quint16>(p + 2) << 8), p[4],
                       qFromLittleEndian<quint16>(p + 6), qFromLittleEndian<quint16>(p + 8)});
  }
  return r;
}

class PaletteBlock : public ::testing::Test {
protected:
  TScriptedUserInterface Ui;
  TScopedUI Scope{Ui};
  QTemporaryDir Dir;
  QString Name = Dir.filePath("chart.bfp");
};

TEST_F(PaletteBlock, ChartPaletteSurvivesSavingAndOpening) {
  auto p = MakeChart(4, 3);
  p->ColorList() = UserPalette();
  p->PaintBeadAt(nullptr, nullptr, 5, BeadPainted, 0x123456, true);
  ASSERT_TRUE(p->WritePatternFile(Name));
  TBeadPattern q;
  ASSERT_TRUE(q.ReadPatternFile(Name));
  ExpectSameEntries(q.ColorList(), UserPalette());
  EXPECT_TRUE(Ui.Messages.empty());
  ASSERT_EQ(q.Beads().size(), 12u);
  EXPECT_EQ(q.Beads()[5].Color, 0x123456u);
}

TEST_F(PaletteBlock, BlockFollowsTheRecordsAndDocumentedReadersStopBeforeIt) {
  auto p = MakeChart(3, 2);
  p->PaintBeadAt(nullptr, nullptr, 4, BeadPainted, 0x0A0B0C, true);
  const TColorList palette = UserPalette();
  p->ColorList() = palette;
  ASSERT_TRUE(p->WritePatternFile(Name));
  const QByteArray d = ReadAll(Name);
  const int records = 32 + 6 * 10;
  // A 3 by 2 chart: 32-byte header, six 10-byte records, a 10-byte block header and 28 bytes per
  // entry; eleven entries give 92 + 10 + 308 = 410.
  ASSERT_EQ(d.size(), records + 10 + 28 * qsizetype(palette.size()));
  EXPECT_EQ(uchar(d[records - 9]), 0xCA);  // the last record keeps its mark
  // Block header: the tag GWPL, a version word of 1 and a 32-bit entry count.
  EXPECT_EQ(d.mid(records, 4), QByteArray("GWPL"));
  EXPECT_EQ(qFromLittleEndian<quint16>(d.constData() + records + 4), 1);
  EXPECT_EQ(qFromLittleEndian<quint32>(d.constData() + records + 6), quint32(palette.size()));
  // First entry: "Garnet", 'g', red 255.
  const char* e = d.constData() + records + 10;
  // Within an entry the 32-bit colour value is at 8 with red in its low byte, a 13-byte
  // zero-padded name at 12 and the print id at 25.
  EXPECT_EQ(QByteArray(e, 5), QByteArray::fromHex("0100ff0000"));
  EXPECT_EQ(qFromLittleEndian<quint32>(e + 8), 0x0000FFu);
  EXPECT_EQ(QByteArray(e + 12, 13), QByteArray("Garnet\0\0\0\0\0\0\0", 13));
  EXPECT_EQ(e[25], 'g');

  const TDocumentedRead r = ReadAsDocumented(d);
  // A reader that trusts the header count stops at six beads and gets them unchanged; index 4 of a
  // 3-wide chart is row 1, column 1.
  ASSERT_EQ(r.Count, 6);
  EXPECT_EQ(r.Beads[4], (std::array<int, 4>{0x0A0B0C, BeadPainted, 1, 1}));
  EXPECT_EQ(r.Beads[5], (std::array<int, 4>{int(p->Beads()[5].Color), BeadBase, 1, 2}));
}

TEST_F(PaletteBlock, DefaultPaletteWritesNoBlock) {
  auto p = MakeChart(3, 2);
  ASSERT_TRUE(p->WritePatternFile(Name));
  // Default palette untouched: header and records only, 32 + 60 bytes.
  EXPECT_EQ(ReadAll(Name).size(), 92);
  // The same colours in another order are the user's own.
  std::swap(p->ColorList()[0], p->ColorList()[1]);
  ASSERT_TRUE(p->WritePatternFile(Name));
  // Order counts: the swapped list writes a block of ten 28-byte entries, 290 bytes more.
  EXPECT_EQ(ReadAll(Name).size(), 92 + 10 + 280);
}

// An emptied palette still writes a block with a count of zero and reads back empty, not as the
// defaults a file without a block gets.
TEST_F(PaletteBlock, EmptyPaletteIsKept) {
  auto p = MakeChart(2, 2);
  p->ColorList().clear();
  ASSERT_TRUE(p->WritePatternFile(Name));
  TBeadPattern q;
  ASSERT_TRUE(q.ReadPatternFile(Name));
  EXPECT_TRUE(q.ColorList().empty());
}

// Bytes after the records that do not start a block are ignored without a message, and the default
// palette is used.
TEST_F(PaletteBlock, ForeignBytesAfterTheRecordsReadAsBefore) {
  auto p = MakeChart(2, 2);
  ASSERT_TRUE(p->WritePatternFile(Name));
  WriteAll(Name, ReadAll(Name) + QByteArray("trailing words of another program"));
  TBeadPattern q;
  ASSERT_TRUE(q.ReadPatternFile(Name));
  EXPECT_TRUE(Ui.Messages.empty());
  TColorList defaults;
  AddDefaultColors(defaults);
  ExpectSameEntries(q.ColorList(), defaults);
}

struct TDamage {
  const char* Name;
  void (*Spoil)(QByteArray& block);
};

// A byte after the palette is a byte after it: the palette is read whole and
// the byte is named as what it is, not blamed on the palette.
TEST_F(PaletteBlock, AByteAfterThePaletteLeavesThePaletteWhole) {
  auto p = MakeChart(3, 3);
  p->ColorList() = UserPalette();
  ASSERT_TRUE(p->WritePatternFile(Name));
  WriteAll(Name, ReadAll(Name) + "x");
  TBeadPattern q;
  ASSERT_TRUE(q.ReadPatternFile(Name));
  ExpectSameEntries(q.ColorList(), UserPalette());
  // Exactly one message, naming the file and counting the stray byte.
  ASSERT_EQ(Ui.Messages.size(), 1u);
  EXPECT_TRUE(Ui.Messages[0].Text.contains(QStringLiteral("chart.bfp")));
  EXPECT_TRUE(Ui.Messages[0].Text.contains(QStringLiteral("bytes that belong to no block (1 byte)")));
}

TEST_F(PaletteBlock, DamagedBlockIsReportedAndTheBeadsOpenWithTheDefaultPalette) {
  // Offsets within the block: the version word at 4, the entry count at 6; truncating to 7 keeps
  // the tag, the version and one byte of the count.
  const TDamage damages[] = {
      {"cut inside an entry", [](QByteArray& b) { b.chop(5); }},
      {"cut inside the header", [](QByteArray& b) { b.truncate(7); }},
      {"count beyond the bytes", [](QByteArray& b) { qToLittleEndian<quint32>(12, b.data() + 6); }},
      {"huge count", [](QByteArray& b) { qToLittleEndian<quint32>(0xFFFFFFFFu, b.data() + 6); }},
      {"count over the cap",
       [](QByteArray& b) { qToLittleEndian<quint32>(PaletteBlockMaxEntries + 1, b.data() + 6); }},
      {"unknown version", [](QByteArray& b) { qToLittleEndian<quint16>(2, b.data() + 4); }},
  };
  auto p = MakeChart(3, 3);
  p->PaintBeadAt(nullptr, nullptr, 7, BeadPainted, 0x445566, true);
  p->ColorList() = UserPalette();
  ASSERT_TRUE(p->WritePatternFile(Name));
  const QByteArray good = ReadAll(Name);
  const qsizetype records = 32 + 9 * 10;
  for (const TDamage& damage : damages) {
    SCOPED_TRACE(damage.Name);
    QByteArray block = good.mid(records);
    damage.Spoil(block);
    WriteAll(Name, good.left(records) + block);
    // Messages are cleared per case, so each damage must produce exactly one, naming the file and
    // the fallback, while every bead is still read.
    Ui.Clear();
    TBeadPattern q;
    ASSERT_TRUE(q.ReadPatternFile(Name));
    ASSERT_EQ(Ui.Messages.size(), 1u);
    EXPECT_TRUE(Ui.Messages[0].Text.contains(QStringLiteral("chart.bfp")));
    EXPECT_TRUE(Ui.Messages[0].Text.contains(QStringLiteral("default palette")));
    TColorList defaults;
    AddDefaultColors(defaults);
    ExpectSameEntries(q.ColorList(), defaults);
    ASSERT_EQ(q.Beads().size(), 9u);
    EXPECT_EQ(q.Beads()[7].Color, 0x445566u);
  }
}

TEST_F(PaletteBlock, ParserTakesOnlyWhatTheBlockHolds) {
  const TColorList palette = UserPalette();
  const QByteArray block = PaletteBlockBytes(palette);
  TColorList out;
  QString why;
  // Empty input and input shorter than the four-byte tag are no block at all, None rather than a
  // failure.
  EXPECT_EQ(ParsePaletteBlock(QByteArrayView(), out, why), TPaletteBlockRead::None);
  EXPECT_EQ(ParsePaletteBlock(QByteArrayView("GWP"), out, why), TPaletteBlockRead::None);
  EXPECT_EQ(ParsePaletteBlock(block, out, why), TPaletteBlockRead::Read);
  ExpectSameEntries(out, palette);
  // A name without its zero ends after 12 characters; a colour value follows its components.
  QByteArray spoilt = block;
  // The first entry starts at 10: its 13-byte name field at 12 gets no zero, and its colour value
  // at 8 is set to all bits.
  std::memset(spoilt.data() + 10 + 12, 'N', 13);
  qToLittleEndian<quint32>(0xFFFFFFFFu, spoilt.data() + 10 + 8);
  ASSERT_EQ(ParsePaletteBlock(spoilt, out, why), TPaletteBlockRead::Read);
  EXPECT_EQ(out[0].NameText(), QStringLiteral("NNNNNNNNNNNN"));
  EXPECT_EQ(out[0].Color, out[0].ComponentColor());
}

}  // namespace
