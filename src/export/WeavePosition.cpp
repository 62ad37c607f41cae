/*
 * Tracks how far a weaver has got through a chart, run by run, and how many beads of each colour
 * that leaves. The constructor splits the pattern into worked rows and splits each row into runs
 * or steps. A place is a row and a run. Each move goes through MoveTo, which adds or takes away
 * only the beads between the old and new place. As a result, FWoven and FWovenTotal always count
 * the beads that come before the current run's first bead. The text methods phrase the current
 * row, run or unit with the legend's keys.
 */
#include "export/WeavePosition.h"

#include "export/WordChart.h"

#include <algorithm>

TWeavePosition::TWeavePosition(const TBeadPattern& pattern)
    : FPattern(&pattern), FRows(WorkedRows(pattern)), FLegend(MakeLegend(pattern)) {
  FRuns.resize(FRows.size());
  for (std::size_t n = 0; n < FRows.size(); ++n) WeaveSteps(pattern, FRows[n], FRuns[n]);
  // The weaver starts at row 0's first run that is not made only of removed beads. If row 0 has no
  // such run, the start falls back to run 0.
  if (!Empty()) FPlace.Run = std::max(0, FirstSolidRun(0));
}

const TWorkedRun* TWeavePosition::CurrentRun() const {
  if (Empty()) return nullptr;
  return &FRuns[std::size_t(FPlace.Row)][std::size_t(FPlace.Run)];
}

std::vector<int> TWeavePosition::CurrentRunBeads() const {
  std::vector<int> beads;
  const TWorkedRun* run = CurrentRun();
  if (!run) return beads;
  const auto& row = FRows[std::size_t(FPlace.Row)].Beads;
  beads.assign(row.begin() + run->First, row.begin() + run->First + run->Count);
  return beads;
}

// Steps from run towards the end (forward) or the start, and stops at the first run that is not
// removed. Returns -1 when none is left, or when run is already out of range, so callers can test
// run + 1 or run - 1 freely.
int TWeavePosition::SolidRun(int n, int run, bool forward) const {
  const auto& runs = FRuns[std::size_t(n)];
  for (int k = run; k >= 0 && k < int(runs.size()); k += forward ? 1 : -1)
    if (!runs[std::size_t(k)].Removed) return k;
  return -1;
}

int TWeavePosition::FirstSolidRun(int n) const { return SolidRun(n, 0, true); }

int TWeavePosition::FirstOf(TWeavePlace p) const {
  return FRuns[std::size_t(p.Row)][std::size_t(p.Run)].First;
}

// Adds sign once for every bead from a's first bead up to, but not including, b's first bead,
// across every row between them. A must not come after b. Removed beads are skipped, and base
// beads count as the pattern's base colour.
void TWeavePosition::Count(TWeavePlace a, TWeavePlace b, int sign) {
  const auto& beads = FPattern->Beads();
  const TColor base = FPattern->BaseBeadColor();
  const int endAt = FirstOf(b);
  int i = FirstOf(a);
  // Runs of one colour are common; remember the last slot to skip most lookups.
  TColor lastColor = 0;
  std::int64_t* slot = nullptr;
  // Rows after the first start at bead 0; only row b stops early, at b's first bead.
  for (int r = a.Row; r <= b.Row; ++r, i = 0) {
    const auto& row = FRows[std::size_t(r)].Beads;
    const int end = r == b.Row ? endAt : int(row.size());
    for (; i < end; ++i) {
      const StoredBead& bead = beads[std::size_t(row[std::size_t(i)])];
      if (bead.State == BeadRemoved) continue;
      const TColor c = bead.State == BeadBase ? base : bead.Color;
      if (!slot || c != lastColor) {
        slot = &FWoven[c];
        lastColor = c;
      }
      *slot += sign;
      FWovenTotal += sign;
    }
  }
}

bool TWeavePosition::MoveTo(TWeavePlace place) {
  if (Empty() || place == FPlace) return false;
  // Places are ordered by row first and then by run, so the range handed to Count always runs from
  // the earlier place to the later one. Counting backwards with -1 undoes exactly what a forward
  // move added.
  const bool forward = place.Row != FPlace.Row ? place.Row > FPlace.Row : place.Run > FPlace.Run;
  if (forward) Count(FPlace, place, 1);
  else Count(place, FPlace, -1);
  FPlace = place;
  return true;
}

bool TWeavePosition::SetPlace(TWeavePlace place) {
  if (Empty()) return false;
  // Out-of-range rows and runs are clamped to the nearest real place instead of being refused.
  place.Row = std::clamp(place.Row, 0, RowCount() - 1);
  place.Run = std::clamp(place.Run, 0, int(FRuns[std::size_t(place.Row)].size()) - 1);
  return MoveTo(place);
}

bool TWeavePosition::NextRun() {
  if (Empty()) return false;
  const int inRow = SolidRun(FPlace.Row, FPlace.Run + 1, true);
  // A move within the current row is tried first; only when this row has no later solid run does
  // the search go on to the next rows.
  if (inRow >= 0) return MoveTo({FPlace.Row, inRow});
  // Rows of nothing but gaps are passed over.
  for (int n = FPlace.Row + 1; n < RowCount(); ++n) {
    const int run = FirstSolidRun(n);
    if (run >= 0) return MoveTo({n, run});
  }
  return false;
}

bool TWeavePosition::PreviousRun() {
  if (Empty()) return false;
  const int inRow = SolidRun(FPlace.Row, FPlace.Run - 1, false);
  if (inRow >= 0) return MoveTo({FPlace.Row, inRow});
  for (int n = FPlace.Row - 1; n >= 0; --n) {
    const int run = SolidRun(n, int(FRuns[std::size_t(n)].size()) - 1, false);
    if (run >= 0) return MoveTo({n, run});
  }
  return false;
}

bool TWeavePosition::NextRow() {
  if (Empty() || FPlace.Row + 1 >= RowCount()) return false;
  // Lands on the row's first solid run, or on run 0 if the row has only removed beads. This means
  // a row of gaps is still reached here, unlike with NextRun.
  return MoveTo({FPlace.Row + 1, std::max(0, FirstSolidRun(FPlace.Row + 1))});
}

bool TWeavePosition::PreviousRow() {
  if (Empty() || FPlace.Row == 0) return false;
  return MoveTo({FPlace.Row - 1, std::max(0, FirstSolidRun(FPlace.Row - 1))});
}

bool TWeavePosition::FirstRow() {
  if (Empty()) return false;
  return MoveTo({0, std::max(0, FirstSolidRun(0))});
}

// Finds the first row that holds this bead index, then the last run whose First is at or before
// the bead's position. For example, with runs starting at 0, 3 and 7 and the bead at position 5,
// the move is to run 1. Returns false when no row holds the bead.
bool TWeavePosition::MoveToBead(int index) {
  for (int n = 0; n < RowCount(); ++n) {
    const auto& beads = FRows[std::size_t(n)].Beads;
    const auto at = std::find(beads.begin(), beads.end(), index);
    if (at == beads.end()) continue;
    const int position = int(at - beads.begin());
    const auto& runs = FRuns[std::size_t(n)];
    int run = 0;
    while (run + 1 < int(runs.size()) && runs[std::size_t(run) + 1].First <= position) ++run;
    return MoveTo({n, run});
  }
  return false;
}

int TWeavePosition::Percent() const {
  // Integer division rounds down: 1 bead woven of 3 gives 33.
  return TotalBeads() > 0 ? int(BeadsWoven() * 100 / TotalBeads()) : 0;
}

QString TWeavePosition::RowLabel() const {
  return Empty() ? QStringLiteral("0") : FRows[std::size_t(FPlace.Row)].Label;
}

QString TWeavePosition::LastRowLabel() const { return Empty() ? QStringLiteral("0") : FRows.back().Label; }

QString TWeavePosition::ProgressText() const {
  // By the labels the word chart prints, so the two name the same row (or
  // round, or turn of a spiral).
  const QString word = Empty() ? QStringLiteral("Row") : FRows.front().Word;
  return QStringLiteral("%1 %2 of %3 \u00B7 %4 of %5 beads (%6%)")
      .arg(word, RowLabel(), LastRowLabel())
      .arg(BeadsWoven())
      .arg(TotalBeads())
      .arg(Percent());
}

std::int64_t TWeavePosition::LeftOf(TColor color) const {
  const int at = FLegend.IndexOf(color);
  if (at < 0) return 0;
  const auto woven = FWoven.find(color);
  // The beads of this colour still to weave: the legend's count less the woven count, with a
  // colour not yet woven taking nothing away. A colour missing from the legend gives 0.
  return FLegend.Entries[std::size_t(at)].Count - (woven == FWoven.end() ? 0 : woven->second);
}

QString TWeavePosition::RowLine() const {
  std::vector<TRunSpan> spans;
  return RowLine(spans);
}

// spans receives each step's start offset and length within the returned line, so a caller can
// mark one step in the text.
QString TWeavePosition::RowLine(std::vector<TRunSpan>& spans) const {
  spans.clear();
  if (Empty()) return QString();
  const TWorkedRow& row = FRows[std::size_t(FPlace.Row)];
  if (!StepsByStitch(row)) return WordChartRowText(row, FRuns[std::size_t(FPlace.Row)], FLegend, spans);
  // A herringbone row is woven a stitch at a time: each stitch's two beads
  // by their keys ("[A, B]"), the stitches one after another.
  QString line = RowStart();
  const QStringList texts = RunTexts();
  spans.resize(std::size_t(texts.size()));
  for (qsizetype i = 0; i < texts.size(); ++i) {
    if (i > 0) line += QLatin1Char(' ');
    spans[std::size_t(i)] = {int(line.size()), int(texts[i].size())};
    line += texts[i];
  }
  return line + RowEnd();
}

QString TWeavePosition::RowStart() const {
  if (Empty()) return QString();
  return QString::fromUtf8(WordChartRowStart(FRows[std::size_t(FPlace.Row)]));
}

QString TWeavePosition::RowEnd() const {
  if (Empty()) return QString();
  return QString::fromUtf8(WordChartRowEnd(FRows[std::size_t(FPlace.Row)]));
}

std::vector<int> TWeavePosition::UnitBeads(TWeavePlace place) const {
  std::vector<int> beads;
  if (!StepsByUnit() || place.Row < 0 || place.Row >= RowCount()) return beads;
  const TStitchGeometry g = FPattern->Geometry();
  const int units = g.UnitsAcross(), w = g.Width(), h = g.Height();
  if (place.Run < 0 || place.Run >= units) return beads;
  // Rows of units are worked from the bottom; a row from the right takes
  // its units from the right.
  const int j = g.UnitsUp() - 1 - place.Row;
  const int i = FRows[std::size_t(place.Row)].FromRight ? units - 1 - place.Run : place.Run;
  // A unit's four beads are those at the top and bottom of column i, then the two in the middle
  // row at columns i and i + 1. Any that fall outside the chart are left out.
  for (const auto& [r, c] : {std::pair{2 * j, i}, {2 * j + 2, i}, {2 * j + 1, i}, {2 * j + 1, i + 1}})
    if (r >= 0 && r < h && c < w) beads.push_back(r * w + c);
  return beads;
}

QString TWeavePosition::UnitText() const {
  if (!StepsByUnit()) return QString();
  const QString keys = StepText(FRows[std::size_t(FPlace.Row)], *CurrentRun());
  return QStringLiteral("Unit %1 of %2: %3")
      .arg(FPlace.Run + 1)
      .arg(FRuns[std::size_t(FPlace.Row)].size())
      .arg(keys.mid(1, keys.size() - 2));
}

QStringList TWeavePosition::RunTexts() const {
  if (Empty()) return QStringList();
  const TWorkedRow& row = FRows[std::size_t(FPlace.Row)];
  const auto& steps = FRuns[std::size_t(FPlace.Row)];
  if (!StepsByStitch(row)) return WordChartRunTexts(steps, FLegend);
  QStringList texts;
  for (const TWorkedRun& step : steps) texts << StepText(row, step);
  return texts;
}

QString TWeavePosition::StepText(const TWorkedRow& row, const TWorkedRun& step) const {
  const auto& beads = FPattern->Beads();
  const TColor base = FPattern->BaseBeadColor();
  QStringList keys;
  for (int i = step.First; i < step.First + step.Count; ++i) {
    const StoredBead& b = beads[std::size_t(row.Beads[std::size_t(i)])];
    // A removed bead, or a colour the legend lacks, is shown as "-".
    const int at = b.State == BeadRemoved ? -1 : FLegend.IndexOf(b.State == BeadBase ? base : b.Color);
    keys << (at < 0 ? QStringLiteral("-") : FLegend.Entries[std::size_t(at)].Key);
  }
  return QLatin1Char('[') + keys.join(QStringLiteral(", ")) + QLatin1Char(']');
}

const TLegendEntry* TWeavePosition::RunEntry() const {
  const TWorkedRun* run = CurrentRun();
  // Null when there is no current run, when the run is removed, or when its colour is not in the
  // legend.
  if (!run || run->Removed) return nullptr;
  const int at = FLegend.IndexOf(run->Color);
  return at < 0 ? nullptr : &FLegend.Entries[std::size_t(at)];
}
