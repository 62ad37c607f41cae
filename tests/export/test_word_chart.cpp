/*
 * Writes word charts for every stitch style and reads them back with an independent parser that
 * rebuilds the rules of the bead table from scratch. ReadWordChart checks the header, then the
 * legend up to an empty line, then each row line in order, and fills one cell per chart position.
 * The round-trip test compares every cell with the bead's shown colour. Smaller tests pin the
 * exact text of tiny charts, the row direction of square and loom, chart names, and the printed
 * row labels.
 */
#include "ExportFixtures.h"
#include "export/WordChart.h"

#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {

// What a reader of the word chart gets back: per chart position the shown
// colour, or nothing for a removed bead.
struct TReadChart {
  QString Name, Style;
  int Width = 0, Height = 0;
  // Legend key to colour; a key listed twice makes the read fail.
  std::map<QString, TColor> Keys;
  // Bead counts the legend claims; at the end they must equal the counts tallied from the row
  // runs.
  std::map<QString, long long> Counts;
  std::vector<std::optional<std::optional<TColor>>> Cells;  // outer empty: not written
  // Only the first failure is kept, so the message names the earliest line that went wrong.
  QString Problem;
};

// Returns false so that every check can be written as `return Fail(...)`.
bool Fail(TReadChart& chart, const QString& why) {
  if (chart.Problem.isEmpty()) chart.Problem = why;
  return false;
}

// The chart positions, in working order, of the worked row with this label,
// and the direction it must be worked in: the rules of the bead table,
// written out here from scratch.
bool PositionsOf(const TReadChart& chart, const QString& label, std::vector<int>& out, bool& fromRight) {
  const int w = chart.Width, h = chart.Height;
  // Peyote and two-drop label their passes: "1&2" strings the whole bottom chart row, and each
  // later label k works half of one chart row.
  const bool peyote = chart.Style == "peyote", twoDrop = chart.Style == "two-drop";
  out.clear();
  if (peyote || twoDrop) {
    if (label == "1&2") {
      fromRight = false;
      for (int c = 0; c < w; ++c) out.push_back((h - 1) * w + c);
      return true;
    }
    bool ok = false;
    const int k = label.toInt(&ok);
    // Labels run from 3 to 2h; 1 and 2 only ever appear together as "1&2".
    if (!ok || k < 3 || k > 2 * h) return false;
    // Two labels share a chart row. For h = 2, k = 3 and k = 4 both give r = 2 - 1 - 1 = 0, the
    // top row.
    const int r = h - 1 - (k - 1) / 2;
    const bool lower = k % 2 == 1;
    fromRight = lower;
    for (int i = 0; i < w; ++i) {
      const int c = fromRight ? w - 1 - i : i;
      // Peyote's lower columns are the even ones; two-drop's are pairs 0-1, 4-5, …, with 2-3, 6-7,
      // … upper. Odd labels take the lower columns from the right. For w = 3 peyote, k = 3 gives
      // positions 2, 0 and k = 4 gives 1.
      const bool columnLower = peyote ? c % 2 == 0 : c % 4 < 2;
      if (columnLower == lower) out.push_back(r * w + c);
    }
    return true;
  }
  bool ok = false;
  const int n = label.toInt(&ok);
  if (!ok || n < 1 || n > h) return false;
  // Row n counts up from the bottom, chart row h - n. Even rows come back from the right, except
  // on a loom, where every row is worked from the left.
  fromRight = chart.Style != "loom" && n % 2 == 0;
  for (int i = 0; i < w; ++i) out.push_back((h - n) * w + (fromRight ? w - 1 - i : i));
  return true;
}

bool ReadWordChart(const QByteArray& bytes, TReadChart& chart) {
  QStringList lines = QString::fromUtf8(bytes).split('\n');
  // split leaves an empty last entry only when the text ends in a newline.
  if (lines.isEmpty() || lines.last() != "") return Fail(chart, "no final newline");
  lines.removeLast();
  static const QRegularExpression header(
      R"(^(.*): (\d+) x (\d+) beads, (square|brick|peyote|two-drop|loom)(, odd count, start at the bottom row)?(, (\d+) warp threads)?$)");
  static const QRegularExpression legendLine(R"(^([A-Za-z0-9]+): #([0-9A-F]{6}), (\d+) (bead|beads)(, (.+))?$)");
  static const QRegularExpression rowLine(R"(^Row (\S+) \((L|R)\) (.*)$)");
  static const QRegularExpression run(R"(^\((\d+)\)([A-Za-z0-9]+|-)$)");
  auto m = header.match(lines.value(0));
  if (!m.hasMatch()) return Fail(chart, "header: " + lines.value(0));
  chart.Name = m.captured(1);
  chart.Width = m.captured(2).toInt();
  chart.Height = m.captured(3).toInt();
  chart.Style = m.captured(4);
  // Flat odd-count peyote says it is started from the bottom row; a loom
  // needs a warp thread more than its beads across.
  const bool oddCount = chart.Style == "peyote" && chart.Width % 2 == 1 && chart.Width > 1;
  if (m.hasCaptured(5) != oddCount) return Fail(chart, "odd count note: " + lines.value(0));
  // Group 6 must appear exactly for loom, and it must claim width + 1 warp threads.
  if (m.hasCaptured(6) != (chart.Style == "loom") || (m.hasCaptured(6) && m.captured(7).toInt() != chart.Width + 1))
    return Fail(chart, "warps: " + lines.value(0));
  // Every cell starts unwritten, so a position written twice or never can be caught.
  chart.Cells.assign(std::size_t(chart.Width * chart.Height), std::nullopt);
  int i = 1;
  for (; i < lines.size() && !lines[i].isEmpty(); ++i) {
    m = legendLine.match(lines[i]);
    if (!m.hasMatch()) return Fail(chart, "legend: " + lines[i]);
    const long long count = m.captured(3).toLongLong();
    if ((count == 1) != (m.captured(4) == "bead")) return Fail(chart, "plural: " + lines[i]);
    const uint rgb = m.captured(2).toUInt(nullptr, 16);
    // The six hex digits are read as #RRGGBB, and the shifted values go to MakeColor as red, green
    // and blue.
    if (!chart.Keys.emplace(m.captured(1), MakeColor(rgb >> 16, rgb >> 8, rgb)).second)
      return Fail(chart, "key twice: " + lines[i]);
    chart.Counts[m.captured(1)] = count;
  }
  // Without the empty line, the legend ran to the end and there are no rows.
  if (i >= lines.size()) return Fail(chart, "no empty line after the legend");
  int lastNumber = 0;
  std::map<QString, long long> seen;
  for (++i; i < lines.size(); ++i) {
    m = rowLine.match(lines[i]);
    if (!m.hasMatch()) return Fail(chart, "row: " + lines[i]);
    const QString label = m.captured(1);
    // "1&2" counts as 2 so that the next row must be 3 or later; numbers must rise strictly.
    const int number = label == "1&2" ? 2 : label.toInt();
    if (number <= lastNumber) return Fail(chart, "rows out of order: " + lines[i]);
    lastNumber = number;
    std::vector<int> positions;
    bool fromRight = false;
    if (!PositionsOf(chart, label, positions, fromRight)) return Fail(chart, "no such row: " + lines[i]);
    // A label that picks no columns must not be written, for example an upper pass of a one-column
    // peyote chart.
    if (positions.empty()) return Fail(chart, "a row without beads: " + lines[i]);
    if (fromRight != (m.captured(2) == "R")) return Fail(chart, "direction: " + lines[i]);
    // From row 3 on, an odd-count row that ends where the first row began
    // (it began on the left) ends in the odd-count turn.
    QString runs = m.captured(3);
    const bool turned = runs.endsWith(", odd-count turn");
    // 16 is the length of ", odd-count turn".
    if (turned) runs.chop(16);
    // The turn is written exactly on odd-count rows from 3 on that are worked from the right.
    if (turned != (oddCount && number >= 3 && fromRight)) return Fail(chart, "odd-count turn: " + lines[i]);
    std::size_t at = 0;
    QString lastKey;
    for (const QString& part : runs.split(", ")) {
      const auto r = run.match(part);
      if (!r.hasMatch()) return Fail(chart, "run: " + part);
      const QString key = r.captured(2);
      // Two neighbouring runs with the same key should have been one run.
      if (key == lastKey) return Fail(chart, "runs not maximal: " + lines[i]);
      lastKey = key;
      const int n = r.captured(1).toInt();
      // Also rejects a run that would pass the end of the row's positions.
      if (n < 1 || at + std::size_t(n) > positions.size()) return Fail(chart, "too many beads: " + lines[i]);
      std::optional<TColor> colour;
      if (key != "-") {
        const auto k = chart.Keys.find(key);
        if (k == chart.Keys.end()) return Fail(chart, "unknown key: " + part);
        colour = k->second;
        seen[key] += n;
      }
      for (int j = 0; j < n; ++j) {
        auto& cell = chart.Cells[std::size_t(positions[at++])];
        if (cell) return Fail(chart, "a bead written twice: " + lines[i]);
        // A removed bead stores an empty inner optional, which still marks the cell as written.
        cell = colour;
      }
    }
    // Each row must cover all of its positions, no fewer.
    if (at != positions.size()) return Fail(chart, "too few beads: " + lines[i]);
  }
  // Removed beads are never tallied. A legend key with no beads in the rows also makes the maps
  // differ.
  if (seen != chart.Counts) return Fail(chart, "the legend's counts differ from the rows");
  return true;
}

std::optional<TColor> ShownColour(const TBeadPattern& p, const StoredBead& b) {
  // Base beads are shown in the chart's base colour, not in their stored colour.
  if (b.State == BeadRemoved) return std::nullopt;
  return b.State == BeadBase ? p.BaseBeadColor() : b.Color;
}

struct RoundTrip {
  EPattern Style;
  const char* Name;
  int Width, Height, Colours;
};

class WordChartRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(WordChartRoundTrip, AReaderRebuildsEveryBead) {
  const RoundTrip c = GetParam();
  const auto p = MakeColourfulChart(c.Style, c.Width, c.Height, c.Colours);
  const TLegend legend = MakeLegend(*p);
  // Above 62 colours the legend must still give each colour an entry, more than single letters and
  // digits can key.
  if (c.Colours > 62) {
    ASSERT_GT(legend.Entries.size(), 62u);
  }
  TReadChart read;
  ASSERT_TRUE(ReadWordChart(WordChartText(*p, "my chart"), read)) << read.Problem.toStdString();
  EXPECT_EQ(read.Name, "my chart");
  EXPECT_EQ(read.Style, c.Name);
  ASSERT_EQ(read.Width, c.Width);
  ASSERT_EQ(read.Height, c.Height);
  EXPECT_EQ(read.Keys.size(), legend.Entries.size());
  int removed = 0;
  for (int i = 0; i < c.Width * c.Height; ++i) {
    const StoredBead& b = p->Beads()[std::size_t(i)];
    removed += b.State == BeadRemoved;
    ASSERT_TRUE(read.Cells[std::size_t(i)].has_value()) << "bead " << i << " was not written";
    ASSERT_EQ(*read.Cells[std::size_t(i)], ShownColour(*p, b)) << "bead " << i;
  }
  // Larger fixture charts are expected to contain removed beads, so the "-" runs are tested.
  if (c.Width * c.Height >= 40) {
    EXPECT_GT(removed, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryStyle, WordChartRoundTrip,
    ::testing::Values(RoundTrip{BPsquare, "square", 37, 23, 80}, RoundTrip{BPbrick, "brick", 31, 24, 90},
                      RoundTrip{BPcheyenne, "brick", 30, 20, 100}, RoundTrip{BPpeyote, "peyote", 33, 21, 75},
                      RoundTrip{BP2DropPeyote, "two-drop", 34, 22, 100}, RoundTrip{BPloom, "loom", 29, 18, 150},
                      RoundTrip{BPpeyote, "peyote", 1, 5, 3}, RoundTrip{BP2DropPeyote, "two-drop", 2, 4, 3},
                      RoundTrip{BP2DropPeyote, "two-drop", 7, 1, 4}, RoundTrip{BPpeyote, "peyote", 5, 1, 2},
                      RoundTrip{BPsquare, "square", 1, 1, 1}));

// A small chart written out by hand: the exact shape of every line.
TEST(WordChart, PeyoteRowsFollowTheWorkingOrder) {
  // The bottom chart row (1) gives "1&2": B, A, A from the left. Row 3 takes row 0's lower columns
  // 2 and 0 from the right, both red, and ends in the turn. Row 4 is column 1, removed. The legend
  // shows the TColor 0x0000FF as #FF0000.
  auto p = MakeChart(BPpeyote, 3, 2);
  const TColor red = 0x0000FF, blue = 0xFF0000;
  p->PaintBeadAt(nullptr, nullptr, 0, BeadPainted, red, true);   // row 0, column 0
  p->PaintBeadAt(nullptr, nullptr, 2, BeadPainted, red, true);   // row 0, column 2
  p->PaintBeadAt(nullptr, nullptr, 1, BeadRemoved, 0, true);     // row 0, column 1
  p->PaintBeadAt(nullptr, nullptr, 3, BeadPainted, blue, true);  // row 1, column 0
  // The default palette names red "Red" with R and blue "Blue" with B.
  EXPECT_EQ(WordChartText(*p, "tiny"),
            "tiny: 3 x 2 beads, peyote, odd count, start at the bottom row\n"
            "A: #C0C0C0, 2 beads\n"
            "R: #FF0000, 2 beads, Red\n"
            "B: #0000FF, 1 bead, Blue\n"
            "\n"
            "Row 1&2 (L) (1)B, (2)A\n"
            "Row 3 (R) (2)R, odd-count turn\n"
            "Row 4 (L) (1)-\n");
}

TEST(WordChart, SquareRowsAlternateFromTheBottomAndLoomRowsDoNot) {
  // Bead 3 is bottom-left and bead 0 top-left. Square's row 2 is read from the right, so its red
  // comes last; loom's row 2 keeps it first.
  for (const EPattern style : {BPsquare, BPloom}) {
    auto p = MakeChart(style, 3, 2);
    p->PaintBeadAt(nullptr, nullptr, 3, BeadPainted, 0x0000FF, true);  // row 1, column 0
    p->PaintBeadAt(nullptr, nullptr, 0, BeadPainted, 0x0000FF, true);  // row 0, column 0
    const QStringList lines = WordChartLines(WordChartText(*p, "t"));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[4], "Row 1 (L) (1)R, (2)A");
    EXPECT_EQ(lines[5], style == BPloom ? "Row 2 (L) (1)R, (2)A" : "Row 2 (R) (2)A, (1)R");
  }
}

TEST(WordChart, ChartNamesDropFolderAndExtension) {
  EXPECT_EQ(ChartNameOf("/home/ann/charts/rose.garden.bfp"), "rose.garden");
  EXPECT_EQ(ChartNameOf("Untitled1"), "Untitled1");
}

// Row 9 of 10 is the bottom row, "1", and row 0 is "10". For peyote, row 7 of 10 gives 9 - (k - 1)
// / 2 = 7, so k is 5 or 6: "5&6".
TEST(WordChart, RowLabelsOfThePrintedChartMatchTheWordChart) {
  EXPECT_EQ(ChartRowLabel(BPsquare, 10, 9), "1");
  EXPECT_EQ(ChartRowLabel(BPbrick, 10, 0), "10");
  EXPECT_EQ(ChartRowLabel(BPpeyote, 10, 9), "1&2");
  EXPECT_EQ(ChartRowLabel(BP2DropPeyote, 10, 7), "5&6");
}

}  // namespace
