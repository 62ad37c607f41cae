// A bead crochet rope's repeat and stringing list, against ropes worked out
// by hand: crocheted from the chart's bottom row, strung the other way.
#include "ExportFixtures.h"
#include "export/RopeStringing.h"
#include "export/WordChart.h"

#include <gtest/gtest.h>

namespace {

constexpr TColor Red = 0x0000FF, Blue = 0xFF0000;

// A rope `around` beads around whose k-th bead crocheted shows shown[k]:
// 'R' red, 'B' blue, 'A' a base bead, '-' removed.
std::unique_ptr<TBeadPattern> Rope(int around, const std::string& shown) {
  const int height = int(shown.size()) / around;
  auto p = MakeChart(BPcrochet, around, height);
  for (int k = 0; k < int(shown.size()); ++k) {
    const int index = (height - 1 - k / around) * around + k % around;
    switch (shown[std::size_t(k)]) {
      case 'R': p->PaintBeadAt(nullptr, nullptr, index, BeadPainted, Red, true); break;
      case 'B': p->PaintBeadAt(nullptr, nullptr, index, BeadPainted, Blue, true); break;
      case '-': p->PaintBeadAt(nullptr, nullptr, index, BeadRemoved, 0, true); break;
      default: break;
    }
  }
  return p;
}

TEST(RopeStringing, RepeatIsTheShortestRunThatComesRoundWholeTwice) {
  struct TCase {
    int Around;
    const char* Shown;
    std::int64_t Repeat;
  } const cases[] = {
      {3, "AAAAAAAAAAAA", 1},
      {3, "RRBARRBARRBA", 4},
      {4, "RBARBRBARBRB", 5},  // 5 + 5 + 2: the last run unfinished
      {3, "RBAARBAARBRR", 0},  // breaks off in the last bead
      {4, "RRRBBRRRBBRR", 5},
      {3, "RRBRRBRRBRRA", 0},
      {4, "RBARRBAR----", 0},  // removed beads are not base beads
      {6, "RBARBRABBARBARBRAB", 0},  // it runs on after 10 of 18 beads: not twice
      {3, "A-A-A-A-A-A-", 2},
  };
  for (const TCase& c : cases) {
    auto p = Rope(c.Around, c.Shown);
    EXPECT_EQ(RopeRepeat(*p), c.Repeat) << c.Shown;
  }
  // A chart that is no rope has no repeat, whatever its beads.
  EXPECT_EQ(RopeRepeat(*MakeChart(BPsquare, 3, 4)), 0);
}

// 3 around, 4 rows: red, red, blue, base, over and over. Strung last bead
// first: the repeat is base, blue, red, red; the whole rope begins with the
// chart's top row from its right (places 11, 10, 9).
TEST(RopeStringing, WordChartGivesTheRepeatThenTheWholeRopeStrung) {
  auto p = Rope(3, "RRBARRBARRBA");
  const QByteArray text = WordChartText(*p, "rope");
  const QList<QByteArray> lines = text.split('\n');
  EXPECT_EQ(lines.front(), "rope: 3 x 4 beads, bead crochet rope, 3 around, repeat 4 beads");
  const qsizetype body = lines.indexOf(QByteArray());
  ASSERT_GT(body, 0);
  const QList<QByteArray> expected = {"Repeat (4 beads, strung last bead first) (1)A, (1)B, (2)R",
                                      "String 1 (1)A, (1)B, (1)R",
                                      "String 2 (1)R, (1)A, (1)B",
                                      "String 3 (2)R, (1)A",
                                      "String 4 (1)B, (2)R",
                                      ""};
  EXPECT_EQ(lines.mid(body + 1), expected);

  const std::vector<TWorkedRun> whole = RopeStringingRuns(*p, 12);
  int strung = 0;
  for (const TWorkedRun& run : whole) {
    EXPECT_EQ(run.First, strung);
    strung += run.Count;
  }
  EXPECT_EQ(strung, 12);
}

TEST(RopeStringing, RopeWithoutRepeatSaysSo) {
  auto p = Rope(3, "RBAARBAARBRR");
  const QByteArray text = WordChartText(*p, "rope");
  EXPECT_TRUE(text.startsWith("rope: 3 x 4 beads, bead crochet rope, 3 around, no repeat\n"));
  EXPECT_FALSE(text.contains("Repeat ("));
  EXPECT_EQ(RopeRepeatNote(*p), QStringLiteral("no repeat"));
  EXPECT_EQ(RopeRepeatLine(*p), QStringLiteral("Repeat: none"));
  EXPECT_EQ(RopeRepeatLine(*Rope(3, "RRBARRBARRBA")), QStringLiteral("Repeat: 4 beads"));
  EXPECT_TRUE(RopeRepeatNote(*MakeChart(BPpeyote, 4, 4)).isEmpty());
}

}  // namespace
