// The shopping list: grams and packs per colour with spare beads, its CSV,
// and whole names in the legend and the word chart.
#include "ExportFixtures.h"
#include "export/ShoppingList.h"
#include "export/WordChart.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(ShoppingList, GramsAndPacksAgainstHandWorkedFigures) {
  const struct {
    std::int64_t Beads;
    double PerGram, Spare, Pack;
    const char* Grams;
    std::int64_t Packs;
  } cases[] = {
      {0, 200, 10, 5, "0.0", 0},        // no beads, nothing to buy
      {1, 200, 10, 5, "0.0", 1},        // one bead still takes a pack: 0.0055 g
      {1000, 200, 0, 5, "5.0", 1},      // exactly one pack
      {1001, 200, 0, 5, "5.0", 2},      // one bead over the pack: 5.005 g
      {2000, 200, 0, 5, "10.0", 2},     // exactly two packs
      {1000, 200, 10, 5, "5.5", 2},     // the spare beads tip it over
      {1204, 200, 10, 5, "6.6", 2},     // 1204 x 1.1 / 200 = 6.622
      {909, 200, 10, 5, "5.0", 1},      // 4.9995 g: shown as 5.0, fits one pack
      {350, 35, 20, 10, "12.0", 2},     // Round 8/0: 350 x 1.2 / 35 = 12
      {1300, 13, 0, 100, "100.0", 1},   // Round 6/0: 100 g exactly in a 100 g pack
      {3, 0.5, 50, 7.5, "9.0", 2},      // typed-in beads per gram: 3 x 1.5 / 0.5 = 9
  };
  for (const auto& c : cases) {
    const TShoppingOptions o{c.PerGram, c.Spare, c.Pack};
    const double grams = GramsFor(c.Beads, o);
    EXPECT_EQ(GramsText(grams), c.Grams) << c.Beads << " beads at " << c.PerGram;
    EXPECT_EQ(PacksFor(grams, c.Pack), c.Packs) << c.Beads << " beads at " << c.PerGram;
  }
}

// Whatever grams and pack come in, the count is a defined integer: beyond
// what an int64 holds it stops at the largest, and nothing to buy is 0.
TEST(ShoppingList, PacksForAnyInputIsSafe) {
  constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double Grams, Pack;
    std::int64_t Packs;
  } cases[] = {
      {1e300, 5, most},          // grams from 1e-300 beads per gram
      {5, 1e-300, most},         // a pack of almost nothing
      {0x1p63 * 5, 5, most},     // just past an int64
      {0x1p62 * 5, 5, std::int64_t(1) << 62},  // still held exactly
      {inf, 5, most},
      {1, inf, 1},               // an endless pack still holds them
      {nan, 5, 0},
      {5, nan, 0},
      {-inf, 5, 0},
      {5, -1, 0},
      {4.7322e10, 1, 47322000000},
  };
  for (const auto& c : cases) EXPECT_EQ(PacksFor(c.Grams, c.Pack), c.Packs) << c.Grams << " g in " << c.Pack;

  // Lines that each saturate add up without wrapping round.
  TLegend legend;
  for (int i = 0; i < 3; ++i) {
    TLegendEntry& e = legend.Entries.emplace_back();
    e.Count = 1000;
  }
  const TShoppingList list = MakeShoppingList(legend, {1e-300, 10, 5});
  ASSERT_EQ(list.Lines.size(), 3u);
  EXPECT_EQ(list.Lines[0].Packs, most);
  EXPECT_EQ(list.Packs, most);
}

// A chart converted from a catalogue: short palette entries, whole names kept.
std::unique_ptr<TBeadPattern> NamedChart() {
  auto p = MakeChart(BPsquare, 10, 10);
  const TColor magenta = 0x7A10C4, gold = 0x20C0F0;
  p->ColorList() = {MakeColorEntry(QStringLiteral("DB1206 Silver-lined magenta, \"dyed\""), 'M', magenta),
                    MakeColorEntry(QStringLiteral("DB0031 24kt gold lined crystal"), 'G', gold)};
  for (int i = 0; i < 62; ++i) p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, magenta, true);
  for (int i = 62; i < 93; ++i) p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, gold, true);
  p->PaintBeadAt(nullptr, nullptr, 93, BeadRemoved, 0, true);
  p->PaintBeadAt(nullptr, nullptr, 94, BeadRemoved, 0, true);
  p->Names().Colors[magenta] = {QStringLiteral("DB1206 Silver-lined magenta, \"dyed\""), QStringLiteral("DB1206"),
                                QStringLiteral("Miyuki Delica 11/0")};
  p->Names().Colors[gold] = {QStringLiteral("DB0031 24kt gold lined crystal"), QStringLiteral("DB0031"),
                             QStringLiteral("Miyuki Delica 11/0")};
  return p;
}

TEST(ShoppingList, LegendAndWordChartShowWholeNamesAndCodes) {
  auto p = NamedChart();
  ASSERT_EQ(p->ColorList()[1].NameText(), "DB0031 24kt ");
  const TLegend legend = MakeLegend(*p);
  ASSERT_EQ(legend.Entries.size(), 3u);
  EXPECT_EQ(legend.Entries[0].Name, "DB1206 Silver-lined magenta, \"dyed\"");
  EXPECT_EQ(legend.Entries[0].Code, "DB1206");
  EXPECT_EQ(legend.Entries[1].Name, "DB0031 24kt gold lined crystal");
  EXPECT_EQ(legend.Entries[2].Code, "");  // the base beads come from no catalogue
  const QString words = QString::fromUtf8(WordChartText(*p, "named"));
  EXPECT_TRUE(words.contains("G: #F0C020, 31 beads, DB0031 24kt gold lined crystal\n")) << words.toStdString();
  // Renamed in the palette editor: the new name is shown, and no code with it.
  p->ColorList()[1].SetName(QStringLiteral("Gold"));
  const TLegend renamed = MakeLegend(*p);
  EXPECT_EQ(renamed.Entries[1].Name, "Gold");
  EXPECT_EQ(renamed.Entries[1].Code, "");
}

// The fields of one CSV record, quotes undone.
QStringList CsvFields(const QString& line) {
  QStringList fields;
  QString field;
  bool quoted = false;
  for (int i = 0; i < line.size(); ++i) {
    const QChar ch = line[i];
    if (quoted) {
      if (ch == '"' && i + 1 < line.size() && line[i + 1] == '"') field += ch, ++i;
      else if (ch == '"') quoted = false;
      else field += ch;
    } else if (ch == '"') {
      quoted = true;
    } else if (ch == ',') {
      fields << field;
      field.clear();
    } else {
      field += ch;
    }
  }
  fields << field;
  return fields;
}

TEST(ShoppingList, CsvReadsBackToTheList) {
  auto p = NamedChart();
  const TShoppingList list = MakeShoppingList(MakeLegend(*p), ShoppingOptionsFor(*p, 10, 5));
  ASSERT_EQ(list.Lines.size(), 3u);
  // 62, 31 and 5 beads of Cylinder 11/0 with 10% spare: 0.341, 0.1705, 0.0275 g.
  EXPECT_EQ(list.Beads, 98);
  EXPECT_EQ(GramsText(list.Grams), "0.5");
  EXPECT_EQ(list.Packs, 3);
  const QStringList lines = QString::fromUtf8(ShoppingListCsv(list)).split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 5);
  EXPECT_EQ(lines[0], "key,code,name,colour,beads,grams,packs");
  EXPECT_EQ(CsvFields(lines[1]),
            (QStringList{"M", "DB1206", "DB1206 Silver-lined magenta, \"dyed\"", "#C4107A", "62", "0.3", "1"}));
  EXPECT_EQ(CsvFields(lines[2]), (QStringList{"G", "DB0031", "DB0031 24kt gold lined crystal", "#F0C020", "31", "0.2", "1"}));
  EXPECT_EQ(CsvFields(lines[3]).mid(3), (QStringList{ColorHexText(p->BaseBeadColor()), "5", "0.0", "1"}));
  EXPECT_EQ(CsvFields(lines[4]), (QStringList{"Total", "", "", "", "98", "0.5", "3"}));
}

// Names from files: one that starts like a formula stays text in a
// spreadsheet, and control characters never break a line of the CSV, the word
// chart or the legend.
TEST(ShoppingList, NamesFromFilesCannotRunAsFormulasOrBreakLines) {
  const struct {
    QString Name;
    QString InCsv;   // the field, quotes undone
    QString Shown;   // in the legend and the word chart
  } cases[] = {
      {"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")", "=HYPERLINK(\"http://x\")"},
      {"+1+1", "'+1+1", "+1+1"},
      {"-2+3", "'-2+3", "-2+3"},
      {"@SUM(A1)", "'@SUM(A1)", "@SUM(A1)"},
      {"Blue\nRed\r\tGreen", "Blue Red  Green", "Blue Red  Green"},
      {QStringLiteral("Gold\u2028line\x1b[31m"), QStringLiteral("Gold line [31m"), QStringLiteral("Gold line [31m")},
      {"Rose = pink", "Rose = pink", "Rose = pink"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name.toStdString());
    auto p = MakeChart(BPsquare, 2, 2);
    const TColor colour = 0x123456;
    p->ColorList() = {MakeColorEntry(ShortNameOf(c.Name), 'X', colour)};
    for (int i = 0; i < 3; ++i) p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, colour, true);
    p->Names().Colors[colour] = {c.Name, QString(), QString()};
    const TLegend legend = MakeLegend(*p);
    ASSERT_EQ(legend.Entries[0].Color, colour);
    EXPECT_EQ(legend.Entries[0].Name, c.Shown);
    const QStringList lines =
        QString::fromUtf8(ShoppingListCsv(MakeShoppingList(legend, ShoppingOptionsFor(*p, 0, 5)))).split("\r\n");
    ASSERT_EQ(lines.size(), 5) << lines.join('|').toStdString();  // heading, two colours, total, end
    EXPECT_EQ(CsvFields(lines[1])[2], c.InCsv);
    const QString words = QString::fromUtf8(WordChartText(*p, "named"));
    EXPECT_TRUE(words.contains("#563412, 3 beads, " + c.Shown + "\n")) << words.toStdString();
  }
}

TEST(ShoppingList, TextLinesCarryCodeOrColourAndTheTotal) {
  auto p = NamedChart();
  p->Names().BeadType = EBeadType::Round11;
  const QStringList lines =
      ShoppingListText(MakeShoppingList(MakeLegend(*p), ShoppingOptionsFor(*p, 0, 0.5))).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4);
  // 62 / 105 = 0.590 g: two packs of half a gram.
  EXPECT_EQ(lines[0].simplified(), "M DB1206 DB1206 Silver-lined magenta, \"dyed\" 62 0.6 2");
  EXPECT_TRUE(lines[2].simplified().startsWith("A " + ColorHexText(p->BaseBeadColor()) + " ")) << lines[2].toStdString();
  EXPECT_EQ(lines[3].simplified(), "Total 98 0.9 4");
}

}  // namespace
