// The keys a long legend works out row by row must be the ones AssignKeys
// gives the whole legend, whatever identifiers the palette hands out.
#include "ExportFixtures.h"
#include "export/LegendKeys.h"

#include <gtest/gtest.h>

namespace {

struct KeysCase {
  const char* What;
  int Rows;
  // Rows given identifiers, and which.
  std::vector<std::pair<int, QChar>> Ids;
};

// Each row is its own colour, 0x10000 + r. The counts fall row by row so the legend keeps row
// order. The lookup passed to Plan turns a colour back into its row, and gives -1 for colours
// outside the legend.
TEST(LegendKeys, RowByRowKeysAreTheWholeLegendsKeys) {
  const KeysCase cases[] = {
      {"no identifiers", 200, {}},
      {"an identifier ahead of the fallbacks", 80, {{3, QLatin1Char('H')}, {10, QLatin1Char('B')}}},
      {"an identifier the fallbacks already reached", 80, {{30, QLatin1Char('C')}, {31, QLatin1Char('z')}}},
      {"two rows claim one identifier", 90, {{2, QLatin1Char('Q')}, {5, QLatin1Char('Q')}}},
      {"accented letters and a digit", 150,
       {{0, QChar(0xE9)}, {1, QChar(0xE9)}, {7, QLatin1Char('5')}, {120, QChar(0xC5)}}},
      {"identifiers that are no letters", 70, {{1, QLatin1Char(' ')}, {2, QLatin1Char('#')}, {3, QLatin1Char('A')}}},
      {"a key of two letters after many rows", 900, {{0, QLatin1Char('9')}, {400, QChar(0xF8)}, {61, QLatin1Char('a')}}},
  };
  for (const KeysCase& c : cases) {
    TLegend legend;
    TPrintIds ids;
    for (int r = 0; r < c.Rows; ++r) legend.Entries.push_back({{}, TColor(0x10000 + r), c.Rows - r, {}, {}});
    for (const auto& [row, id] : c.Ids) ids[TColor(0x10000 + row)] = id;
    // AssignKeys works over the whole legend at once, while TLegendKeys is given the same
    // identifiers and is then asked for one row at a time.
    AssignKeys(legend, ids);
    TLegendKeys keys;
    keys.SetPrintIds(ids);
    keys.Plan([&](TColor color) { return int(color) - 0x10000 < c.Rows ? int(color) - 0x10000 : -1; });
    for (int r = 0; r < c.Rows; ++r) EXPECT_EQ(keys.KeyAt(r), legend.Entries[std::size_t(r)].Key) << c.What << " row " << r;
  }
}

// The palette has 24 identifier characters, and i * 7 mod 24 goes through all of them every 24
// entries. With more entries than that, identifiers repeat and later ones need fallbacks.
TEST(LegendKeys, FollowAPaletteOfManyIdentifiersOverAChart) {
  // A converted chart's palette: an identifier for each of the first colours.
  auto p = MakeColourfulChart(BPpeyote, 40, 30, 120);
  const TLegend plain = MakeLegend(*p);
  TColorList palette;
  const QString letters = QStringLiteral("ABCDEFGHabcdefgh012345\u00E9\u00E8");
  for (std::size_t i = 0; i < plain.Entries.size(); ++i)
    palette.push_back(MakeColorEntry(QStringLiteral("c%1").arg(i),
                                     letters[int((i * 7) % std::size_t(letters.size()))], plain.Entries[i].Color));
  // The legend is rebuilt from the counts and the palette, so its order and keys follow the
  // palette's identifiers. The rows planned through IndexOf are that same order.
  const TLegend legend = MakeLegend(CountColors(*p), palette);
  TLegendKeys keys;
  keys.SetPrintIds(PrintIdsOf(palette));
  keys.Plan([&](TColor color) { return legend.IndexOf(color); });
  for (std::size_t r = 0; r < legend.Entries.size(); ++r) EXPECT_EQ(keys.KeyAt(int(r)), legend.Entries[r].Key) << r;
}

}  // namespace
