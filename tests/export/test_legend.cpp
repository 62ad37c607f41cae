/*
 * Builds legends from a chart or from colour counts and a palette, then checks the result. The
 * checks cover the order of entries, the keys and names taken from palette identifiers, and what
 * happens when keys clash or run past the single characters. MakeLegend gives entries in legend
 * order, and IndexOf must map each colour back to its position in that order.
 */
#include "ExportFixtures.h"
#include "export/ChartLegend.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// There are 26 capitals, 26 small letters and 10 digits, so 62 single keys. After them come
// capital pairs: 62 is AA, and 62 + 26 is BA. With 676 pairs, 62 + 675 is ZZ and 62 + 676 starts
// three capitals.
TEST(Legend, KeySequenceRunsThroughLettersDigitsThenPairs) {
  const std::pair<int, const char*> cases[] = {
      {0, "A"}, {25, "Z"}, {26, "a"}, {51, "z"}, {52, "0"}, {61, "9"},
      {62, "AA"}, {63, "AB"}, {62 + 26, "BA"}, {62 + 675, "ZZ"}, {62 + 676, "AAA"}};
  for (const auto& [n, key] : cases) EXPECT_EQ(KeyInSequence(n), key) << n;
}

// The chart is 4 by 2, so 8 beads. Removing beads 2 and 3 leaves 6 to count and gives them no
// entry. The base colour, with a count of 5, comes before red's 1.
TEST(Legend, CountsBaseBeadsAsTheBaseColourAndSkipsRemovedOnes) {
  auto p = MakeChart(BPsquare, 4, 2);
  p->PaintBeadAt(nullptr, nullptr, 0, BeadPainted, 0x0000FF, true);
  p->PaintBeadAt(nullptr, nullptr, 1, BeadPainted, p->BaseBeadColor(), true);
  p->PaintBeadAt(nullptr, nullptr, 2, BeadRemoved, 0, true);
  p->PaintBeadAt(nullptr, nullptr, 3, BeadRemoved, 0, true);
  const TLegend legend = MakeLegend(*p);
  // Only two entries, because removed beads add no colour of their own.
  ASSERT_EQ(legend.Entries.size(), 2u);
  EXPECT_EQ(legend.Entries[0].Color, p->BaseBeadColor());
  EXPECT_EQ(legend.Entries[0].Count, 5);  // four base beads and one painted in the base colour
  EXPECT_EQ(legend.Entries[1].Count, 1);
  EXPECT_EQ(legend.Beads, 6);
}

// Counts become a TColorCounts map, and Keys and Names are the expected values in legend order.
struct PaletteCase {
  const char* What;
  std::vector<TColorEntry> Palette;
  std::vector<std::pair<TColor, int>> Counts;
  std::vector<const char*> Keys;   // in legend order
  std::vector<const char*> Names;  // in legend order
};

TColorEntry Entry(const char* name, char id, TColor c) {
  return MakeColorEntry(QString::fromLatin1(name), QLatin1Char(id), c);
}

TEST(Legend, OrderKeysAndNames) {
  const TColor red = 0x0000FF, blue = 0xFF0000, green = 0x00FF00, black = 0;
  // In the first case black leads with 3. The ties then go by hex text: blue #0000FF, green
  // #00FF00, red #FF0000. In the fourth, red has no identifier and takes fallback A, so Blue's own
  // A is already used.
  const PaletteCase cases[] = {
      {"ties go by #RRGGBB", {}, {{red, 2}, {blue, 2}, {green, 2}, {black, 3}},
       {"A", "B", "C", "D"}, {"", "", "", ""}},
      {"print identifiers give keys", {Entry("Blue", 'B', blue), Entry("Red", 'R', red)},
       {{red, 5}, {blue, 1}}, {"R", "B"}, {"Red", "Blue"}},
      // Blue's A is taken, so it gets B, the first free key; Green's B is then
      // taken by an earlier entry, so Green gets C.
      {"a clashing identifier falls back to the first free key",
       {Entry("Red", 'A', red), Entry("Blue", 'A', blue), Entry("Green", 'B', green)},
       {{red, 3}, {blue, 2}, {green, 1}}, {"A", "B", "C"}, {"Red", "Blue", "Green"}},
      {"an identifier taken by an earlier fallback key is not reused",
       {Entry("Blue", 'A', blue)}, {{red, 3}, {blue, 2}}, {"A", "B"}, {"", "Blue"}},
      {"blanks and marks are not keys", {Entry("Red", ' ', red), Entry("Blue", '*', blue)},
       {{red, 3}, {blue, 2}}, {"A", "B"}, {"Red", "Blue"}},
      {"the first palette entry of a colour gives the identifier",
       {Entry("Dark", 'D', black), Entry("Night", 'N', black)}, {{black, 1}}, {"D"}, {"Dark"}},
      {"a digit is an identifier", {Entry("Red", '7', red)}, {{red, 1}}, {"7"}, {"Red"}},
  };
  for (const PaletteCase& c : cases) {
    TColorCounts counts;
    for (const auto& [colour, n] : c.Counts) counts[colour] = n;
    const TLegend legend = MakeLegend(counts, c.Palette);
    ASSERT_EQ(legend.Entries.size(), c.Keys.size()) << c.What;
    for (std::size_t i = 0; i < c.Keys.size(); ++i) {
      EXPECT_EQ(legend.Entries[i].Key, c.Keys[i]) << c.What << " #" << i;
      EXPECT_EQ(legend.Entries[i].Name, c.Names[i]) << c.What << " #" << i;
      // IndexOf must agree with each entry's position.
      EXPECT_EQ(legend.IndexOf(legend.Entries[i].Color), int(i)) << c.What;
    }
  }
}

TEST(Legend, TiesAreOrderedByRedGreenBlueText) {
  // 0x0000FF is #FF0000 and 0xFF0000 is #0000FF: the text, not the value, orders them.
  TColorCounts counts{{0x0000FF, 4}, {0xFF0000, 4}, {0x010000, 4}};
  const TLegend legend = MakeLegend(counts, {});
  ASSERT_EQ(legend.Entries.size(), 3u);
  // 0x010000 reads as #000001, the lowest text of the three.
  EXPECT_EQ(ColorHexText(legend.Entries[0].Color), "#000001");
  EXPECT_EQ(ColorHexText(legend.Entries[1].Color), "#0000FF");
  EXPECT_EQ(ColorHexText(legend.Entries[2].Color), "#FF0000");
}

// Asking for 200 colours on 1600 beads, and requiring more than 62 entries, forces keys of two
// characters. A failed set insert shows a duplicate.
TEST(Legend, KeysStayUniqueBeyondTheSingleCharacters) {
  const auto p = MakeColourfulChart(BPsquare, 40, 40, 200);
  const TLegend legend = MakeLegend(*p);
  ASSERT_GT(legend.Entries.size(), 62u);
  std::set<QString> keys;
  for (const TLegendEntry& e : legend.Entries) EXPECT_TRUE(keys.insert(e.Key).second) << e.Key.toStdString();
}

}  // namespace
