// Whole colour names and the bead type kept after the palette block.
#include "BlockFileSupport.h"
#include "model/Beads_Classes.h"
#include "model/Beads_Classes_NamesBlock.h"
#include "model/Beads_Classes_PaletteBlock.h"
#include "platform/ScriptedUserInterface.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Longer than the palette's twelve-letter field, which keeps only "DB1206 Silve".
const QString LongName = QStringLiteral("DB1206 Silver-lined dyed bright magenta");

// A chart converted from a catalogue: palette entries cut to twelve letters,
// the whole names beside them.
std::unique_ptr<TBeadPattern> CataloguedChart() {
  // Bead 4, the middle of a 3-by-3 chart, gets the colour with the long name, so the colour is in
  // use on the chart.
  auto p = MakeChart(3, 3);
  p->ColorList() = {MakeColorEntry(LongName, 'A', 0x7A10C4), MakeColorEntry(QStringLiteral("Garnet"), 'B', 0x102030)};
  p->PaintBeadAt(nullptr, nullptr, 4, BeadPainted, 0x7A10C4, true);
  p->Names().Colors[0x7A10C4] = {LongName, QStringLiteral("DB1206"), QStringLiteral("Miyuki Delica 11/0")};
  // A colour that is not in the palette, with non-Latin-1 letters and an empty code and catalogue,
  // so the names block must carry such entries too.
  p->Names().Colors[0x010203] = {QStringLiteral("Caf\u00e9 \u00fcber \u4e2d\u6587 colour"), {}, {}};
  // Round 8/0 is the type listed at 35 beads per gram in the table at the end.
  p->Names().BeadType = EBeadType::Round8;
  return p;
}

class NamesBlock : public ::testing::Test {
protected:
  TScriptedUserInterface Ui;
  // For the test's life, the messages reading and writing show go to Ui, where the tests count
  // them.
  TScopedUI Scope{Ui};
  QTemporaryDir Dir;
  // Declared after Dir, so Dir exists when the path is made from it.
  QString Name = Dir.filePath("chart.bfp");
};

TEST_F(NamesBlock, WholeNamesCodesAndBeadTypeSurviveSavingAndOpening) {
  auto p = CataloguedChart();
  ASSERT_TRUE(p->WritePatternFile(Name));
  TBeadPattern q;
  ASSERT_TRUE(q.ReadPatternFile(Name));
  // No message means the names block was read without complaint.
  EXPECT_TRUE(Ui.Messages.empty());
  EXPECT_EQ(q.Names(), p->Names());
  EXPECT_EQ(q.Names().BeadType, EBeadType::Round8);
  EXPECT_EQ(q.Names().BeadsPerGram(), 35);
  const TColorName* kept = q.Names().Find(0x7A10C4);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->Name, LongName);
  EXPECT_EQ(kept->Code, "DB1206");
  EXPECT_EQ(kept->Catalogue, "Miyuki Delica 11/0");
  // The palette keeps its short field as before.
  EXPECT_EQ(q.ColorList()[0].NameText(), "DB1206 Silve");
  // The palette text is the beginning of the whole name, so the whole name is shown.
  EXPECT_EQ(q.Names().ShownName(0x7A10C4, q.ColorList()[0].NameText()), LongName);
}

TEST_F(NamesBlock, OtherBeadTypeKeepsItsTypedBeadsPerGram) {
  auto p = MakeChart(2, 2);
  p->Names().BeadType = EBeadType::Other;
  p->Names().OtherBeadsPerGram = 123.5;
  ASSERT_TRUE(p->WritePatternFile(Name));
  TBeadPattern q;
  ASSERT_TRUE(q.ReadPatternFile(Name));
  EXPECT_EQ(q.Names().BeadType, EBeadType::Other);
  EXPECT_DOUBLE_EQ(q.Names().BeadsPerGram(), 123.5);
  // A chart with no colour names still writes a block, since the bead type and the per-gram figure
  // survive.
  EXPECT_TRUE(q.Names().Colors.empty());
}

TEST_F(NamesBlock, ChartThatNeedsNoNamesIsWrittenAsBefore) {
  auto p = MakeChart(3, 2);
  ASSERT_TRUE(p->WritePatternFile(Name));
  const QByteArray plain = ReadAll(Name);
  // 92 = 32 + 6 * 10, the header plus ten bytes per bead, so no block follows the beads.
  EXPECT_EQ(plain.size(), 92);
  EXPECT_EQ(plain, p->PatternFileBytes());
  // A reopened chart of an older file starts as Cylinder 11/0 with no names.
  TBeadPattern q;
  // Preset to another type to prove that reading an older file resets the names to their defaults.
  q.Names().BeadType = EBeadType::Round6;
  ASSERT_TRUE(q.ReadPatternFile(Name));
  EXPECT_TRUE(q.Names().IsDefault());
  EXPECT_EQ(BeadTypeName(q.Names().BeadType), "Cylinder 11/0");
}

TEST_F(NamesBlock, BlockComesAfterThePaletteBlock) {
  auto p = CataloguedChart();
  const QByteArray d = p->PatternFileBytes();
  // A 32-byte header and then ten bytes per bead; the palette block follows with a 10-byte header
  // and 28 bytes per entry.
  const qsizetype records = 32 + 9 * 10;
  EXPECT_EQ(d.mid(records, 4), QByteArray("GWPL"));
  const qsizetype names = records + 10 + 28 * qsizetype(p->ColorList().size());
  EXPECT_EQ(d.mid(names, 4), QByteArray("GWNM"));
  EXPECT_EQ(qFromLittleEndian<quint16>(d.constData() + names + 4), NamesBlockVersion);
  // The length counts the bytes after the 10-byte header: tag, 16-bit version and 32-bit length.
  EXPECT_EQ(qFromLittleEndian<quint32>(d.constData() + names + 6), quint32(d.size() - names - 10));
  EXPECT_EQ(d.mid(names + 10, 1), QByteArray(1, char(EBeadType::Round8)));
}

// Each damage spoils one field of the names block: the count at offset 16, the first colour at 20,
// the first name length at 24, the bead type at 10, the version at 4 or the length at 6.
TEST_F(NamesBlock, DamagedBlockIsReportedAndTheChartOpensWithItsShortNames) {
  const struct {
    const char* Name;
    void (*Spoil)(QByteArray& block);  // the names block, header included
  } damages[] = {
      {"cut inside a name", [](QByteArray& b) { b.chop(3); }},
      {"cut inside the header", [](QByteArray& b) { b.truncate(8); }},
      {"one byte too many", [](QByteArray& b) {
         b.append('x');
         // The length is rewritten to match, so the only fault is a trailing byte that no entry
         // accounts for.
         qToLittleEndian<quint32>(quint32(b.size() - 10), b.data() + 6);
       }},
      {"count beyond the bytes", [](QByteArray& b) { qToLittleEndian<quint32>(1000, b.data() + 16); }},
      {"huge count", [](QByteArray& b) { qToLittleEndian<quint32>(0xFFFFFFFFu, b.data() + 16); }},
      {"name longer than the block", [](QByteArray& b) { qToLittleEndian<quint16>(0xFFFF, b.data() + 24); }},
      {"unknown bead type", [](QByteArray& b) { b[10] = char(99); }},
      {"unknown version", [](QByteArray& b) { qToLittleEndian<quint16>(7, b.data() + 4); }},
      {"length beyond reason", [](QByteArray& b) { qToLittleEndian<quint32>(0xFFFFFFF0u, b.data() + 6); }},
      {"colour beyond 24 bits", [](QByteArray& b) { qToLittleEndian<quint32>(0x01000000u, b.data() + 20); }},
  };
  auto p = CataloguedChart();
  ASSERT_TRUE(p->WritePatternFile(Name));
  const QByteArray good = ReadAll(Name);
  // Everything before the tag is reused unchanged, so only the names block differs between rounds.
  const qsizetype names = good.indexOf("GWNM");
  ASSERT_GT(names, 0);
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.Name);
    QByteArray block = good.mid(names);
    damage.Spoil(block);
    WriteAll(Name, good.left(names) + block);
    Ui.Clear();
    TBeadPattern q;
    // The file still opens; only one message names the file and says the short names are used, and
    // the names fall back to their defaults.
    ASSERT_TRUE(q.ReadPatternFile(Name));
    ASSERT_EQ(Ui.Messages.size(), 1u);
    EXPECT_TRUE(Ui.Messages[0].Text.contains(QStringLiteral("chart.bfp"))) << Ui.Messages[0].Text.toStdString();
    EXPECT_TRUE(Ui.Messages[0].Text.contains(QStringLiteral("short names")));
    EXPECT_TRUE(q.Names().IsDefault());
    // The palette before it and the beads are whole.
    EXPECT_EQ(q.ColorList()[0].NameText(), "DB1206 Silve");
    ASSERT_EQ(q.Beads().size(), 9u);
    EXPECT_EQ(q.Beads()[4].Color, 0x7A10C4u);
  }
}

TEST(ChartNames, ShownNameIsWholeOnlyWhileThePaletteHoldsItsBeginning) {
  TChartNames names;
  names.Colors[0x112233] = {LongName, QStringLiteral("DB1206"), {}};
  names.Colors[0x445566] = {QStringLiteral("\u4e2d\u6587 beads of a long name"), {}, {}};
  EXPECT_EQ(names.ShownName(0x112233, QStringLiteral("DB1206 Silve")), LongName);
  // With an empty palette field, the whole name is shown as well.
  EXPECT_EQ(names.ShownName(0x112233, QString()), LongName);
  // The user named the entry afresh: that name wins.
  EXPECT_EQ(names.ShownName(0x112233, QStringLiteral("Magenta")), "Magenta");
  EXPECT_EQ(names.ShownName(0x998877, QStringLiteral("Plain")), "Plain");
  // A name the Latin-1 field could only hold as question marks.
  const QString shortField = ShortNameOf(names.Colors[0x445566].Name);
  EXPECT_EQ(shortField, "?? beads of");
  // The short field is exactly what the whole name would shorten to, so the whole name is still
  // shown.
  EXPECT_EQ(names.ShownName(0x445566, shortField), names.Colors[0x445566].Name);
}

TEST(ChartNames, BeadTypesByName) {
  EXPECT_EQ(BeadTypeNamed(QStringLiteral("round 8/0")), EBeadType::Round8);
  // Matching ignores case, outer spaces and doubled inner spaces; a size not listed gives no type.
  EXPECT_EQ(BeadTypeNamed(QStringLiteral(" Cylinder  10/0 ")), EBeadType::Cylinder10);
  EXPECT_EQ(BeadTypeNamed(QStringLiteral("Round 9/0")), std::nullopt);
  const double perGram[] = {200, 110, 270, 105, 35, 13, 0};
  // The table is indexed by the type's enum value, so its order follows the enum.
  for (const TBeadTypeInfo& t : BeadTypes()) EXPECT_EQ(t.BeadsPerGram, perGram[int(t.Type)]) << t.Name;
}

}  // namespace
