// The order a chart's beads are worked at the bead table, from the bottom row.
//
// Flat square, brick and loom: one row per chart row, every other one from
// the right (loom always from the left). Flat peyote and two-drop: the first
// pass strings the chart's last row whole ("1&2"); after it each chart row
// above is worked in two passes, its lower columns from the right, then its
// higher columns from the left. An odd-count flat peyote row that ends on the
// side the first row began at ends in the odd-count turn.
//
// In the round every line goes one way (from the left, round the tube) and
// ends with a step-up. A peyote round adds the beads of one class of columns
// and starts one column (two-drop: one pair) further on than the round
// before, as the step-up leaves the thread there; the first beads of the
// rounds make the step-up diagonal. A spiral has no rounds: one sequence,
// broken where it crosses the seam, each line one turn round the tube.
//
// Herringbone goes as square stitch does, row by row (or round by round)
// from the bottom, but its first line is the ladder of single beads the
// stitch is built on, every later one takes two beads a stitch, and a round
// steps up through two beads (three in twisted tubular herringbone).
//
// A bead crochet rope is worked from its stringing list: every bead strung
// before the crochet begins, in the reverse of the order it is crocheted
// ("the first bead you string will be the last bead you crochet"). Its lines
// are that list in order, N beads a line ("String 1", ...): the chart's top
// row from its right, then the row below it, down to the first bead crocheted.
//
// Right-angle weave goes unit by unit, a line to each row of units from the
// bottom, flat rows turning at each edge, rounds all one way. A unit's new
// beads come in the order they are picked up on a thread that circles each
// unit the other way round from the last (the figure eight of the stitch),
// "near" the side the row comes from and "far" the side it goes to:
//   first row:  first unit near side, bottom, far side, top; then
//               top, far side, bottom and bottom, far side, top by turns;
//   later rows: first unit far side, top, near side (its bottom is the row
//               below's top); then top, far side and far side, top by turns.
// A round's last unit adds no far side: it is the first unit's near side.
#include "model/StitchGeometry.h"

#include <algorithm>

namespace {
// Peyote passes after the first: the higher ones are left out on a chart too
// narrow to have a higher column (column 0 is always a lower one).
bool HasHigherColumn(const TStitchGeometry& g) { return g.Width() > g.ColumnPeriod() / 2; }

// Where peyote line n > 0 lies: its pass number k (3, 4, ...), its chart row,
// whether it adds the lower columns, and (in rounds) the column it starts
// from, one column (two-drop: one pair) on from the round before.
struct TPeyotePass {
  int K = 0, Row = 0, Start = 0;
  bool Lower = false;
};
TPeyotePass PeyotePass(const TStitchGeometry& g, int n) {
  TPeyotePass pass;
  pass.K = HasHigherColumn(g) ? n + 2 : 2 * n + 1;
  pass.Row = g.Height() - 1 - (pass.K - 1) / 2;
  pass.Lower = pass.K % 2 == 1;
  pass.Start = ((pass.K - 3) * (g.ColumnPeriod() / 2)) % g.Width();
  return pass;
}
}  // namespace

int TStitchGeometry::WorkedLineCount() const {
  if (FWidth <= 0 || FHeight <= 0) return 0;
  // A stored size of no whole units still has a line for every row of units
  // begun, however short.
  if (FRaw) return std::max(UnitsUp(), 1);
  if (!StaggersColumns() || FRope) return FHeight;
  return 1 + (FHeight - 1) * (HasHigherColumn(*this) ? 2 : 1);
}

int TStitchGeometry::RoundCount() const {
  if (!FRound || Spiral()) return 0;
  // The first peyote line strings two rounds at once.
  const int lines = WorkedLineCount();
  return StaggersColumns() && lines > 0 ? lines + 1 : lines;
}

TWorkedLine TStitchGeometry::WorkedLineAt(int n) const {
  TWorkedLine line;
  if (n < 0 || n >= WorkedLineCount()) return line;
  const int w = FWidth, h = FHeight;
  auto index = [w](int r, int c) { return r * w + c; };
  line.Beads.reserve(std::size_t(w));
  line.Round = FRound;
  if (FRound) line.Word = Spiral() ? QStringLiteral("Turn") : QStringLiteral("Round");

  if (FRaw) return RawWorkedLine(n);
  if (FRope) {
    line.Word = QStringLiteral("String");
    line.Label = QString::number(n + 1);
    line.Round = true;  // strung, not worked across: no direction
    for (int c = w - 1; c >= 0; --c) line.Beads.push_back(index(n, c));
    return line;
  }

  if (!StaggersColumns()) {
    const int r = h - 1 - n;
    line.Label = QString::number(n + 1);
    line.FromRight = !FRound && FStyle != BPloom && (n + 1) % 2 == 0;
    line.StepUp = FRound && n > 0;
    if (FPairs) {
      // Herringbone: a ladder of single beads first, then two beads a stitch.
      line.Ladder = n == 0;
      line.Stitches = n == 0 ? 0 : w / 2;
      line.StepUpThrough = line.StepUp ? (FTwisted ? 3 : 2) : 0;
    }
    for (int i = 0; i < w; ++i) line.Beads.push_back(index(r, line.FromRight ? w - 1 - i : i));
    return line;
  }
  if (n == 0) {
    line.Label = Spiral() ? QStringLiteral("1") : QStringLiteral("1&2");
    for (int c = 0; c < w; ++c) line.Beads.push_back(index(h - 1, c));
    return line;
  }
  // Passes 3, 4, 5 ...
  const TPeyotePass pass = PeyotePass(*this, n);
  const int k = pass.K, r = pass.Row;
  const bool lower = pass.Lower;
  if (!FRound) {
    line.Label = QString::number(k);
    line.FromRight = lower;
    line.OddCountTurn = OddCountFlat() && lower;
    for (int i = 0; i < w; ++i) {
      const int c = lower ? w - 1 - i : i;
      if (ColumnShifted(c) == lower) line.Beads.push_back(index(r, c));
    }
    return line;
  }
  if (Spiral()) {
    // Each turn starts from the seam: lower columns, then higher ones a row's
    // half higher, round and round.
    line.Label = QString::number(n + 1);
    for (int c = 0; c < w; ++c)
      if (ColumnShifted(c) == lower) line.Beads.push_back(index(r, c));
    return line;
  }
  line.Label = QString::number(k);
  line.StepUp = true;
  for (int i = 0; i < w; ++i) {
    const int c = (pass.Start + i) % w;
    if (ColumnShifted(c) == lower) line.Beads.push_back(index(r, c));
  }
  return line;
}

namespace {
// Appends the beads unit k (in working order) of right-angle weave's line n
// adds, in the order they are picked up. Round a tube the last unit's far
// side is the seam's side, which is no bead in the store's last column: the
// first unit's near side stands for it, so nothing is added twice.
void AddRawUnit(const TStitchGeometry& g, int n, int k, bool fromRight, std::vector<int>& beads) {
  const int units = std::max(g.UnitsAcross(), 1), w = g.Width();
  const int j = g.WorkedLineCount() - 1 - n;  // the row of units, from the top
  const int top = 2 * j, side = 2 * j + 1, bottom = 2 * j + 2;
  const int i = fromRight ? units - 1 - k : k;
  const int nearColumn = fromRight ? i + 1 : i, farColumn = fromRight ? i : i + 1;
  auto add = [&](int r, int c) {
    if (r < g.Height() && c < w && g.IsBead(r, c)) beads.push_back(r * w + c);  // else cut short by a stored size
  };
  if (n == 0) {
    if (k == 0) {
      add(side, nearColumn), add(bottom, i), add(side, farColumn), add(top, i);
    } else if (k % 2 == 1) {
      add(top, i), add(side, farColumn), add(bottom, i);
    } else {
      add(bottom, i), add(side, farColumn), add(top, i);
    }
  } else if (k == 0) {
    add(side, farColumn), add(top, i), add(side, nearColumn);
  } else if (k % 2 == 1) {
    add(top, i), add(side, farColumn);
  } else {
    add(side, farColumn), add(top, i);
  }
}
}  // namespace

TWorkedLine TStitchGeometry::RawWorkedLine(int n) const {
  TWorkedLine line;
  // A store one column wide still walks its one column of sides.
  const int units = std::max(UnitsAcross(), 1);
  line.Round = FRound;
  if (FRound) line.Word = QStringLiteral("Round");
  line.Label = QString::number(n + 1);
  line.FromRight = !FRound && n % 2 == 1;
  // Every line but the last ends going up through its last unit's top into
  // the next: a turn on a flat piece, a step-up round a tube.
  line.StepUp = n + 1 < WorkedLineCount();
  line.Beads.reserve(std::size_t(units) * (n == 0 ? 3 : 2) + 1);
  line.Units.reserve(std::size_t(units));
  for (int k = 0; k < units; ++k) {
    const std::size_t before = line.Beads.size();
    AddRawUnit(*this, n, k, line.FromRight, line.Beads);
    line.Units.push_back(int(line.Beads.size() - before));
  }
  return line;
}

std::vector<int> TStitchGeometry::MarkedStarts() const {
  // Asked at every repaint: each line's first bead without listing its beads.
  std::vector<int> starts;
  const int lines = WorkedLineCount();
  if (!FRound || lines == 0) return starts;
  const int w = FWidth, h = FHeight;
  // Every line begins at the seam's first column but a peyote round's.
  if (FRaw) {
    // A round's first bead: the first unit's near side (later rounds: far),
    // or a later unit's where a stored size cuts the first short.
    const int units = std::max(UnitsAcross(), 1);
    std::vector<int> unit;
    for (int n = 0; n < lines; ++n) {
      unit.clear();
      for (int k = 0; k < units && unit.empty(); ++k) AddRawUnit(*this, n, k, false, unit);
      if (!unit.empty()) starts.push_back(unit.front());
    }
    return starts;
  }
  starts.push_back((h - 1) * w);
  if (Spiral()) return starts;
  starts.reserve(std::size_t(lines));
  for (int n = 1; n < lines; ++n) {
    if (!StaggersColumns()) {
      starts.push_back((h - 1 - n) * w);
      continue;
    }
    const TPeyotePass pass = PeyotePass(*this, n);
    for (int i = 0; i < w; ++i) {
      const int c = (pass.Start + i) % w;
      if (ColumnShifted(c) == pass.Lower) {
        starts.push_back(pass.Row * w + c);
        break;
      }
    }
  }
  return starts;
}

QString TStitchGeometry::WorkingNote() const {
  if (FRope) return QStringLiteral("bead crochet rope, %1 around").arg(FWidth);
  if (FRaw && FRound)
    return QStringLiteral("in the round, %1 units around, %2 rounds with step-up").arg(UnitsAcross()).arg(RoundCount());
  if (FRound && Spiral()) return QStringLiteral("in the round, spiral");
  if (FTwisted) return QStringLiteral("twisted tubular, %1 rounds with step-up through 3").arg(RoundCount());
  if (FRound && FPairs) return QStringLiteral("in the round, %1 rounds with step-up through 2").arg(RoundCount());
  if (FRound) return QStringLiteral("in the round, %1 rounds with step-up").arg(RoundCount());
  if (OddCountFlat()) return QStringLiteral("odd count, start at the bottom row");
  return QString();
}
