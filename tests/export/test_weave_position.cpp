// Following a chart run by run: the rows and runs are the word chart's, and
// the progress and the beads left are counted by hand here.
#include "ExportFixtures.h"
#include "export/WeavePosition.h"
#include "export/WordChart.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// The row lines of the word chart, in order.
QStringList WordRowLines(const TBeadPattern& p) {
  QStringList lines = WordChartLines(WordChartText(p, QStringLiteral("chart")));
  while (!lines.isEmpty() && !lines.first().startsWith(QStringLiteral("Row "))) lines.removeFirst();
  return lines;
}

struct TStyleCase {
  EPattern Style;
  int Width, Height;
};

class WeaveWalk : public ::testing::TestWithParam<TStyleCase> {};

// Run by run from the first row to the end, the current row's line is always
// the word chart's line of that row, every run but the gaps is stopped at once
// in order, and the beads woven grow by each run's beads.
TEST_P(WeaveWalk, RunByRunFollowsTheWordChartLineByLine) {
  const TStyleCase c = GetParam();
  auto p = MakeColourfulChart(c.Style, c.Width, c.Height, 4);
  const QStringList lines = WordRowLines(*p);
  TWeavePosition w(*p);
  ASSERT_EQ(w.RowCount(), lines.size());
  std::vector<std::vector<int>> visited(std::size_t(w.RowCount()));
  std::int64_t expectWoven = 0;
  int steps = 0;
  do {
    const TWeavePlace at = w.Place();
    EXPECT_EQ(w.RowLine(), lines[at.Row]) << at.Row;
    EXPECT_EQ(w.RowStart() + w.RunTexts().join(QStringLiteral(", ")) + w.RowEnd(), lines[at.Row]);
    // The line with its runs' places in it, as the weave panel takes it.
    std::vector<TRunSpan> spans;
    const QString line = w.RowLine(spans);
    EXPECT_EQ(line, lines[at.Row]);
    const QStringList runs = w.RunTexts();
    ASSERT_EQ(int(spans.size()), runs.size());
    for (int i = 0; i < runs.size(); ++i)
      EXPECT_EQ(line.mid(spans[std::size_t(i)].Start, spans[std::size_t(i)].Length), runs[i]) << i;
    ASSERT_NE(w.CurrentRun(), nullptr);
    EXPECT_FALSE(w.CurrentRun()->Removed);
    EXPECT_EQ(w.BeadsWoven(), expectWoven);
    visited[std::size_t(at.Row)].push_back(at.Run);
    expectWoven += w.CurrentRun()->Count;
    ++steps;
  } while (w.NextRun());
  EXPECT_EQ(expectWoven, w.TotalBeads());
  for (int n = 0; n < w.RowCount(); ++n) {
    std::vector<int> solid;
    for (int k = 0; k < int(w.RunsOf(n).size()); ++k)
      if (!w.RunsOf(n)[std::size_t(k)].Removed) solid.push_back(k);
    EXPECT_EQ(visited[std::size_t(n)], solid) << "row " << n;
  }
  // And back again to the first run, each step undoing one.
  int back = 1;
  while (w.PreviousRun()) ++back;
  EXPECT_EQ(back, steps);
  EXPECT_EQ(w.BeadsWoven(), 0);
}

// Row by row: every worked row in turn, each at its first run, and back.
TEST_P(WeaveWalk, RowByRowVisitsEveryLine) {
  const TStyleCase c = GetParam();
  auto p = MakeColourfulChart(c.Style, c.Width, c.Height, 3, 11);
  const QStringList lines = WordRowLines(*p);
  TWeavePosition w(*p);
  QStringList seen{w.RowLine()};
  while (w.NextRow()) seen << w.RowLine();
  EXPECT_EQ(seen, lines);
  EXPECT_FALSE(w.NextRow());
  EXPECT_EQ(w.Place().Row, w.RowCount() - 1);
  if (w.RowCount() > 1) {
    EXPECT_TRUE(w.PreviousRow());
    EXPECT_EQ(w.RowLine(), lines[lines.size() - 2]);
  }
  w.FirstRow();
  EXPECT_EQ(w.Place().Row, 0);
  EXPECT_EQ(w.BeadsWoven(), 0);
  EXPECT_FALSE(w.PreviousRow());
}

INSTANTIATE_TEST_SUITE_P(Styles, WeaveWalk,
                         ::testing::Values(TStyleCase{BPsquare, 9, 6}, TStyleCase{BPbrick, 8, 5},
                                           TStyleCase{BPcheyenne, 7, 4}, TStyleCase{BPloom, 6, 5},
                                           TStyleCase{BPpeyote, 9, 6}, TStyleCase{BP2DropPeyote, 10, 5},
                                           TStyleCase{BPpeyote, 1, 5}, TStyleCase{BPsquare, 12, 1},
                                           TStyleCase{BP2DropPeyote, 1, 4}));

// A square chart 4 wide and 3 high, counted by hand:
//   row 3 (top)      B B B B
//   row 2 (middle)   A - - B       (two removed beads)
//   row 1 (bottom)   A A B A
std::unique_ptr<TBeadPattern> HandChart(TColor a, TColor b) {
  auto p = MakeChart(BPsquare, 4, 3);
  const TColor cells[12] = {b, b, b, b, a, 0, 0, b, a, a, b, a};
  for (int i = 0; i < 12; ++i) {
    if (i == 5 || i == 6) p->PaintBeadAt(nullptr, nullptr, i, BeadRemoved, 0, true);
    else p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, cells[i], true);
  }
  return p;
}

// A key beyond ASCII ("é" from the palette) still finds each run's text in
// the line by characters.
TEST(WeaveProgress, RunSpansCountCharactersWhateverTheKeys) {
  const TColor a = 0x123411, b = 0x224466;
  auto p = HandChart(a, b);
  p->ColorList().push_back(MakeColorEntry(QStringLiteral("Accent"), QChar(0xE9), a, true));
  TWeavePosition w(*p);
  ASSERT_EQ(w.Legend().Entries[std::size_t(w.Legend().IndexOf(a))].Key, QString(QChar(0xE9)));
  do {
    std::vector<TRunSpan> spans;
    const QString line = w.RowLine(spans);
    EXPECT_EQ(line, w.RowLine());
    const QStringList runs = w.RunTexts();
    ASSERT_EQ(int(spans.size()), runs.size());
    for (int i = 0; i < runs.size(); ++i)
      EXPECT_EQ(line.mid(spans[std::size_t(i)].Start, spans[std::size_t(i)].Length), runs[i]) << i;
  } while (w.NextRow());
}

TEST(WeaveProgress, CountsAndBeadsLeftMatchHandCounts) {
  const TColor a = 0x123411, b = 0x224466;
  auto p = HandChart(a, b);
  TWeavePosition w(*p);
  // Row 1, from the left: (2)A, (1)B, (1)A.
  EXPECT_EQ(w.ProgressText(), QString::fromUtf8("Row 1 of 3 \u00B7 0 of 10 beads (0%)"));
  EXPECT_EQ(w.LeftOf(a), 4);
  EXPECT_EQ(w.LeftOf(b), 6);
  ASSERT_TRUE(w.NextRun());
  ASSERT_TRUE(w.NextRun());  // at the last A of row 1
  EXPECT_EQ(w.ProgressText(), QString::fromUtf8("Row 1 of 3 \u00B7 3 of 10 beads (30%)"));
  EXPECT_EQ(w.LeftOf(a), 2);
  EXPECT_EQ(w.LeftOf(b), 5);
  // Row 2 is worked from the right: (1)B, (2)-, (1)A; the gap is passed over.
  ASSERT_TRUE(w.NextRun());
  const QString keyA = w.Legend().Entries[std::size_t(w.Legend().IndexOf(a))].Key;
  const QString keyB = w.Legend().Entries[std::size_t(w.Legend().IndexOf(b))].Key;
  EXPECT_EQ(w.RowLine(), QStringLiteral("Row 2 (R) (1)%1, (2)-, (1)%2").arg(keyB, keyA));
  EXPECT_EQ(w.Place().Run, 0);
  ASSERT_TRUE(w.NextRun());
  EXPECT_EQ(w.Place().Run, 2);
  EXPECT_EQ(w.ProgressText(), QString::fromUtf8("Row 2 of 3 \u00B7 5 of 10 beads (50%)"));
  EXPECT_EQ(w.LeftOf(a), 1);
  EXPECT_EQ(w.LeftOf(b), 4);
  ASSERT_TRUE(w.NextRun());
  EXPECT_EQ(w.ProgressText(), QString::fromUtf8("Row 3 of 3 \u00B7 6 of 10 beads (60%)"));
  EXPECT_EQ(w.LeftOf(a), 0);
  EXPECT_FALSE(w.NextRun());  // one run of four B: the end
  EXPECT_EQ(w.LeftOf(b), 4);
  // Back over the gap.
  ASSERT_TRUE(w.PreviousRun());
  EXPECT_EQ(w.Place(), (TWeavePlace{1, 2}));
  ASSERT_TRUE(w.PreviousRun());
  EXPECT_EQ(w.Place(), (TWeavePlace{1, 0}));
  EXPECT_EQ(w.LeftOf(0x123456), 0);  // a colour the chart does not show
}

TEST(WeaveProgress, JumpsCountTheSameAsSteps) {
  auto p = MakeColourfulChart(BPpeyote, 12, 8, 5);
  TWeavePosition stepped(*p), jumped(*p);
  for (int i = 0; i < 23; ++i) stepped.NextRun();
  ASSERT_TRUE(jumped.SetPlace(stepped.Place()));
  EXPECT_EQ(jumped.BeadsWoven(), stepped.BeadsWoven());
  for (const TLegendEntry& e : stepped.Legend().Entries) EXPECT_EQ(jumped.LeftOf(e.Color), stepped.LeftOf(e.Color));
  // And a jump back takes them away again.
  ASSERT_TRUE(jumped.SetPlace({0, 0}));
  EXPECT_EQ(jumped.BeadsWoven(), 0);
  for (const TLegendEntry& e : jumped.Legend().Entries) EXPECT_EQ(jumped.LeftOf(e.Color), e.Count);
}

// The progress names rows as the word chart labels them: peyote's first pass
// strings two chart rows, so its rows are 1&2, 3, 4 ... up to the chart's height.
TEST(WeaveProgress, RowsAreNamedByTheWordChartsLabels) {
  auto p = MakeColourfulChart(BPpeyote, 6, 5, 3);
  TWeavePosition w(*p);
  const QStringList lines = WordRowLines(*p);
  ASSERT_EQ(w.RowCount(), lines.size());
  const QString last = lines.last().section(QLatin1Char(' '), 1, 1);
  int n = 0;
  do {
    const QString label = lines[n].section(QLatin1Char(' '), 1, 1);
    EXPECT_TRUE(w.ProgressText().startsWith(QStringLiteral("Row %1 of %2 \u00B7").arg(label, last)))
        << w.ProgressText().toStdString();
    ++n;
  } while (w.NextRow());
  EXPECT_EQ(n, lines.size());
  EXPECT_EQ(w.RowLabel(), last);
  EXPECT_EQ(w.LastRowLabel(), last);
  ASSERT_TRUE(w.FirstRow());
  EXPECT_EQ(w.RowLabel(), QStringLiteral("1&2"));
}

TEST(WeaveMoves, ABeadMovesToItsRowAndRunAndPlacesAreKeptWithinTheChart) {
  const TColor a = 0x0000FF, b = 0x00FF00;
  auto p = HandChart(a, b);
  TWeavePosition w(*p);
  ASSERT_TRUE(w.MoveToBead(7));  // the middle row's rightmost bead: row 2's first run
  EXPECT_EQ(w.Place(), (TWeavePlace{1, 0}));
  ASSERT_TRUE(w.MoveToBead(10));  // bottom row, third bead: run (1)B
  EXPECT_EQ(w.Place(), (TWeavePlace{0, 1}));
  EXPECT_FALSE(w.MoveToBead(99));
  w.SetPlace({50, 50});
  EXPECT_EQ(w.Place(), (TWeavePlace{2, 0}));
  w.SetPlace({-3, -3});
  EXPECT_EQ(w.Place(), (TWeavePlace{0, 0}));
}

TEST(WeaveMoves, AChartWithoutBeadsHasNowhereToGo) {
  TBeadPattern p;
  p.SetBeadPatternWidth(0);
  p.SetBeadPatternHeight(0);
  TWeavePosition w(p);
  EXPECT_TRUE(w.Empty());
  EXPECT_FALSE(w.NextRun());
  EXPECT_FALSE(w.PreviousRow());
  EXPECT_EQ(w.CurrentRun(), nullptr);
  EXPECT_EQ(w.ProgressText(), QString::fromUtf8("Row 0 of 0 \u00B7 0 of 0 beads (0%)"));
}

}  // namespace

namespace {

// Herringbone 4 wide, 3 high: the ladder (row 2) woven run by run as in any
// stitch, every row after it a stitch of two beads at a time, mixed colours
// and all, while the word chart still counts its runs.
//   row 0   R A A A
//   row 1   A A A A
//   row 2   R A A R   the ladder
TEST(WeaveHerringbone, RowsAfterTheLadderAreWovenAStitchAtATime) {
  auto p = MakeChart(BPherringbone, 4, 3);
  for (int i : {0, 8, 11}) p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, 0x0000FF, true);
  TWeavePosition w(*p);
  ASSERT_EQ(w.RowCount(), 3);
  EXPECT_EQ(w.RowLine(), QStringLiteral("Row 1 (L) ladder (1)R, (2)A, (1)R"));
  EXPECT_EQ(w.CurrentRunBeads(), (std::vector<int>{8}));
  ASSERT_TRUE(w.NextRow());
  EXPECT_EQ(w.RowLine(), QStringLiteral("Row 2 (R) [A, A] [A, A], 2 stitches"));
  EXPECT_EQ(w.CurrentRunBeads(), (std::vector<int>{7, 6}));
  EXPECT_EQ(w.BeadsWoven(), 4);
  ASSERT_TRUE(w.NextRun());
  EXPECT_EQ(w.CurrentRunBeads(), (std::vector<int>{5, 4}));
  ASSERT_TRUE(w.NextRun());
  std::vector<TRunSpan> spans;
  const QString line = w.RowLine(spans);
  EXPECT_EQ(line, QStringLiteral("Row 3 (L) [R, A] [A, A], 2 stitches"));
  ASSERT_EQ(spans.size(), 2u);
  EXPECT_EQ(line.mid(spans[0].Start, spans[0].Length), QStringLiteral("[R, A]"));
  EXPECT_EQ(w.CurrentRunBeads(), (std::vector<int>{0, 1}));
  EXPECT_EQ(w.BeadsWoven(), 8);
  ASSERT_TRUE(w.NextRun());
  EXPECT_FALSE(w.NextRun());
  EXPECT_EQ(w.BeadsWoven(), 10);
  // The word chart keeps its runs.
  EXPECT_TRUE(WordChartText(*p, "hb").endsWith("Row 3 (L) (1)R, (3)A, 2 stitches\n"));
  // A kept place names a stitch of a herringbone row.
  EXPECT_TRUE(WeavePlaceFault(*p, {2, 1}).isEmpty());
  EXPECT_FALSE(WeavePlaceFault(*p, {2, 2}).isEmpty());
}

// Right-angle weave 3 units across by 2 up (kept 4 by 5), woven unit by
// unit. The beads each unit adds, in the order they are picked up, worked
// out by hand: the bottom row of units from the left, its first unit four
// beads (left side, bottom, right side, top), then three (top, right side,
// bottom; bottom, right side, top); the top row from the right, its first
// unit three (far side, top, near side), then two.
//   row 0   0 1 2 .      across
//   row 1   4 5 6 7      standing
//   row 2   8 9 10 .     across
//   row 3  12 13 14 15   standing
//   row 4  16 17 18 .    across
struct TRawUnit {
  TWeavePlace Place;
  std::vector<int> Adds;
  std::vector<int> Unit;  // top, bottom, left side, right side
};

class WeaveRawCase : public ::testing::TestWithParam<EWorked> {};

TEST_P(WeaveRawCase, StepsUnitByUnitAcrossLineEnds) {
  const bool round = GetParam() == EWorked::Round;
  auto p = MakeChart(BPraw, 4, 5);
  p->SetWorked(GetParam());
  const TColor red = 0x0000FF, green = 0x00FF00;
  for (int i : {12, 9, 14, 6}) p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, red, true);
  p->PaintBeadAt(nullptr, nullptr, 17, BeadPainted, green, true);
  // Round the tube the last unit's right side is the first unit's left: it
  // adds no side, and its right side lies beside it at the last column.
  const std::vector<TRawUnit> units = {
      {{0, 0}, {12, 16, 13, 8}, {8, 16, 12, 13}},
      {{0, 1}, {9, 14, 17}, {9, 17, 13, 14}},
      {{0, 2}, round ? std::vector<int>{18, 10} : std::vector<int>{18, 15, 10}, {10, 18, 14, 15}},
      round ? TRawUnit{{1, 0}, {5, 0, 4}, {0, 8, 4, 5}} : TRawUnit{{1, 0}, {6, 2, 7}, {2, 10, 6, 7}},
      round ? TRawUnit{{1, 1}, {1, 6}, {1, 9, 5, 6}} : TRawUnit{{1, 1}, {1, 5}, {1, 9, 5, 6}},
      round ? TRawUnit{{1, 2}, {2}, {2, 10, 6, 7}} : TRawUnit{{1, 2}, {4, 0}, {0, 8, 4, 5}}};
  TWeavePosition w(*p);
  ASSERT_TRUE(w.StepsByUnit());
  ASSERT_EQ(w.RowCount(), 2);
  auto key = [&](TColor c) { return w.Legend().Entries[std::size_t(w.Legend().IndexOf(c))].Key; };
  std::int64_t woven = 0;
  for (std::size_t n = 0; n < units.size(); ++n) {
    const TRawUnit& u = units[n];
    ASSERT_EQ(w.Place(), u.Place) << n;
    EXPECT_EQ(w.CurrentRunBeads(), u.Adds) << n;
    EXPECT_EQ(w.UnitBeads(w.Place()), u.Unit) << n;
    EXPECT_EQ(w.BeadsWoven(), woven) << n;
    woven += std::int64_t(u.Adds.size());
    // The panel's words: the unit's place in its row and the keys of its beads.
    QStringList keys;
    for (int i : u.Adds) keys << key(p->Beads()[std::size_t(i)].State == BeadBase ? p->BaseBeadColor() : p->Beads()[std::size_t(i)].Color);
    EXPECT_EQ(w.UnitText(), QStringLiteral("Unit %1 of 3: %2").arg(u.Place.Run + 1).arg(keys.join(QStringLiteral(", "))));
    std::vector<TRunSpan> spans;
    const QString line = w.RowLine(spans);
    ASSERT_EQ(spans.size(), 3u);
    EXPECT_EQ(line.mid(spans[std::size_t(u.Place.Run)].Start, spans[std::size_t(u.Place.Run)].Length),
              QLatin1Char('[') + keys.join(QStringLiteral(", ")) + QLatin1Char(']'));
    EXPECT_TRUE(line.startsWith(u.Place.Row == 0 ? QStringLiteral("%1 1 ").arg(round ? "Round" : "Row")
                                                 : QStringLiteral("%1 2 ").arg(round ? "Round" : "Row")))
        << line.toStdString();
    // A kept place names the unit.
    EXPECT_TRUE(WeavePlaceFault(*p, u.Place).isEmpty()) << n;
    EXPECT_EQ(w.NextRun(), n + 1 < units.size()) << n;
  }
  EXPECT_EQ(w.BeadsWoven(), woven - std::int64_t(units.back().Adds.size()));
  EXPECT_EQ(woven, p->Geometry().BeadCount());
  // Back across the line end, and a bead's unit found from the bead.
  ASSERT_TRUE(w.SetPlace({1, 0}));
  ASSERT_TRUE(w.PreviousRun());
  EXPECT_EQ(w.Place(), (TWeavePlace{0, 2}));
  ASSERT_TRUE(w.MoveToBead(14));
  EXPECT_EQ(w.Place(), (TWeavePlace{0, 1}));
  EXPECT_FALSE(WeavePlaceFault(*p, {1, 3}).isEmpty());
  EXPECT_EQ(ClampWeavePlace(*p, {1, 7}), (TWeavePlace{1, 2}));
}

INSTANTIATE_TEST_SUITE_P(Ways, WeaveRawCase, ::testing::Values(EWorked::Flat, EWorked::Round));

// The place kept in the file names the same unit when the chart is read again.
TEST(WeaveRaw, TheKeptUnitIsReadBack) {
  QTemporaryDir dir;
  auto p = MakeChart(BPraw, 6, 7);
  TWeavePosition w(*p);
  ASSERT_TRUE(w.NextRow());
  ASSERT_TRUE(w.NextRun());
  ASSERT_TRUE(w.NextRun());
  p->SetWeavePlace(w.Place());
  const QString file = TestFile(dir, "raw.bfp");
  ASSERT_TRUE(p->WritePatternFile(file));
  TBeadPattern read;
  ASSERT_TRUE(read.ReadPatternFile(file));
  ASSERT_TRUE(read.WeavePlace().has_value());
  TWeavePosition again(read);
  ASSERT_TRUE(again.SetPlace(*read.WeavePlace()));
  EXPECT_EQ(again.Place(), (TWeavePlace{1, 2}));
  EXPECT_EQ(again.CurrentRunBeads(), w.CurrentRunBeads());
  EXPECT_EQ(again.UnitBeads(again.Place()), w.UnitBeads(w.Place()));
  EXPECT_EQ(again.BeadsWoven(), w.BeadsWoven());
}

}  // namespace
