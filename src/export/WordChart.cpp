#include "export/WordChart.h"
#include "export/RopeStringing.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace {

void AppendNumber(QByteArray& out, long long n) {
  char buffer[24];
  int i = 0;
  do {
    buffer[i++] = char('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (i > 0) out.append(buffer[--i]);
}

std::vector<QByteArray> KeysOf(const TLegend& legend) {
  std::vector<QByteArray> keys;
  keys.reserve(legend.Entries.size());
  for (const TLegendEntry& e : legend.Entries) keys.push_back(e.Key.toUtf8());
  return keys;
}

void AppendRowStart(QByteArray& out, const TWorkedRow& row) {
  out += row.Word.toLatin1();
  out += ' ';
  out += row.Label.toLatin1();
  // Rounds all go one way round the tube: no direction to give.
  if (row.Round) out += ' ';
  else out += row.FromRight ? " (R) " : " (L) ";
  if (row.Ladder) out += "ladder ";
}

// What ends a line after its beads: the step-up that closes a round, or the
// odd-count turn that ends a flat odd-count peyote row; a flat row of
// right-angle weave turns up into the next.
void AppendRowEnd(QByteArray& out, const TWorkedRow& row) {
  if (!row.Units.empty()) {
    if (row.StepUp) out += row.Round ? ", step up" : ", turn up";
    return;
  }
  if (row.Stitches > 0) {
    out += ", ";
    AppendNumber(out, row.Stitches);
    out += row.Stitches == 1 ? " stitch" : " stitches";
  }
  if (row.StepUp) out += ", step up";
  if (row.StepUp && row.StepUpThrough > 1) {
    out += " through ";
    AppendNumber(out, row.StepUpThrough);
  }
  if (row.OddCountTurn) out += ", odd-count turn";
}

// A colour the legend does not hold shows as a gap, as it always did.
void AppendRun(QByteArray& out, const TWorkedRun& run, const TLegend& legend,
               const std::vector<QByteArray>& keys) {
  out += '(';
  AppendNumber(out, run.Count);
  out += ')';
  const int key = run.Removed ? -1 : legend.IndexOf(run.Color);
  if (key < 0) out += '-';
  else out += keys[std::size_t(key)];
}

// A line of right-angle weave: each unit's new beads one by one in the order
// they are picked up, a unit to a bracket ("[A, B, A] [B, A]").
void AppendUnits(QByteArray& out, const TBeadPattern& pattern, const TWorkedRow& row, const TLegend& legend,
                 const std::vector<QByteArray>& keys) {
  const TColor base = pattern.BaseBeadColor();
  std::size_t next = 0;
  for (std::size_t u = 0; u < row.Units.size(); ++u) {
    if (u > 0) out += ' ';
    out += '[';
    for (int k = 0; k < row.Units[u] && next < row.Beads.size(); ++k, ++next) {
      if (k > 0) out += ", ";
      const StoredBead& b = pattern.Beads()[std::size_t(row.Beads[next])];
      const int key = b.State == BeadRemoved ? -1 : legend.IndexOf(b.State == BeadBase ? base : b.Color);
      if (key < 0) out += '-';
      else out += keys[std::size_t(key)];
    }
    out += ']';
  }
}

void AppendRowLine(QByteArray& out, const TWorkedRow& row, const std::vector<TWorkedRun>& runs,
                   const TLegend& legend, const std::vector<QByteArray>& keys) {
  AppendRowStart(out, row);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (i > 0) out += ", ";
    AppendRun(out, runs[i], legend, keys);
  }
  AppendRowEnd(out, row);
}

}  // namespace

QByteArray WordChartRowLine(const TWorkedRow& row, const std::vector<TWorkedRun>& runs,
                            const TLegend& legend) {
  QByteArray out;
  AppendRowLine(out, row, runs, legend, KeysOf(legend));
  return out;
}

QStringList WordChartRunTexts(const std::vector<TWorkedRun>& runs, const TLegend& legend) {
  const std::vector<QByteArray> keys = KeysOf(legend);
  QStringList texts;
  texts.reserve(qsizetype(runs.size()));
  QByteArray out;
  for (const TWorkedRun& run : runs) {
    out.clear();
    AppendRun(out, run, legend, keys);
    texts << QString::fromUtf8(out);
  }
  return texts;
}

QString WordChartRowText(const TWorkedRow& row, const std::vector<TWorkedRun>& runs, const TLegend& legend,
                         std::vector<TRunSpan>& spans) {
  const std::vector<QByteArray> keys = KeysOf(legend);
  QByteArray out;
  out.reserve(qsizetype(runs.size()) * 8 + 16);
  AppendRowStart(out, row);
  spans.resize(runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (i > 0) out += ", ";
    const qsizetype from = out.size();
    AppendRun(out, runs[i], legend, keys);
    spans[i] = {int(from), int(out.size() - from)};
  }
  AppendRowEnd(out, row);
  // Bytes are characters while the line is ASCII, as it is unless a key is not.
  if (std::any_of(out.begin(), out.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
    int bytes = 0, chars = 0;
    for (TRunSpan& span : spans) {
      chars += int(QString::fromUtf8(out.mid(bytes, span.Start - bytes)).size());
      bytes = span.Start;
      const int length = int(QString::fromUtf8(out.mid(span.Start, span.Length)).size());
      bytes += span.Length;
      span = {chars, length};
      chars += length;
    }
  }
  return QString::fromUtf8(out);
}

QByteArray WordChartRowStart(const TWorkedRow& row) {
  QByteArray out;
  AppendRowStart(out, row);
  return out;
}

QByteArray WordChartRowEnd(const TWorkedRow& row) {
  QByteArray out;
  AppendRowEnd(out, row);
  return out;
}

QByteArray WordChartRunText(const TWorkedRun& run, const TLegend& legend) {
  QByteArray out;
  const int key = run.Removed ? -1 : legend.IndexOf(run.Color);
  std::vector<QByteArray> keys;
  if (key >= 0) {
    keys.resize(std::size_t(key) + 1);
    keys[std::size_t(key)] = legend.Entries[std::size_t(key)].Key.toUtf8();
  }
  AppendRun(out, run, legend, keys);
  return out;
}

QString WordStyleName(EPattern style) {
  switch (style) {
    case BPsquare: return QStringLiteral("square");
    case BPbrick:
    case BPcheyenne: return QStringLiteral("brick");
    case BPpeyote: return QStringLiteral("peyote");
    case BP2DropPeyote: return QStringLiteral("two-drop");
    case BPloom: return QStringLiteral("loom");
    case BPcrochet: return QStringLiteral("crochet");
    case BPherringbone: return QStringLiteral("herringbone");
    case BPraw: return QStringLiteral("right-angle weave");
  }
  return QStringLiteral("square");
}

QString ChartNameOf(const QString& fileOrCaption) {
  return QFileInfo(fileOrCaption).completeBaseName();
}

QString ChartRowLabel(EPattern style, int height, int row) {
  const int fromBottom = height - 1 - row;  // 0 for the chart's last row
  if (TStitchGeometry(style).StaggersColumns())
    return QStringLiteral("%1&%2").arg(2 * fromBottom + 1).arg(2 * fromBottom + 2);
  return QString::number(fromBottom + 1);
}

QByteArray WordChartText(const TBeadPattern& pattern, const QString& chartName,
                         const TLegend& legend) {
  QByteArray out;
  const auto& beads = pattern.Beads();
  out.reserve(int(64 + legend.Entries.size() * 40 + beads.size() * 4));
  out += chartName.toUtf8();
  out += ": ";
  const TStitchGeometry stitch = pattern.Geometry();
  if (stitch.Raw()) {
    // Sized in units; its beads are the units' sides.
    AppendNumber(out, stitch.UnitsAcross());
    out += " x ";
    AppendNumber(out, stitch.UnitsUp());
    out += " units, ";
    AppendNumber(out, stitch.BeadCount());
    out += " beads, ";
  } else {
    AppendNumber(out, pattern.BeadPatternWidth());
    out += " x ";
    AppendNumber(out, pattern.BeadPatternHeight());
    out += " beads, ";
  }
  const bool rope = IsRope(pattern.BeadPattern());
  // How it is worked where that is more than rows turning at each edge: in
  // the round, odd count (only from the bottom row), or a rope, which names
  // its stitch itself.
  if (!rope) out += WordStyleName(pattern.BeadPattern()).toLatin1();
  if (const QString note = stitch.WorkingNote(); !note.isEmpty()) {
    if (!rope) out += ", ";
    out += note.toLatin1();
  }
  const std::int64_t repeat = rope ? RopeRepeat(pattern) : 0;
  if (rope) {
    out += ", ";
    out += RopeRepeatNote(repeat).toLatin1();
  }
  if (const int warps = LoomWarpThreads(pattern)) {
    out += ", ";
    AppendNumber(out, warps);
    out += " warp threads";
  }
  out += '\n';
  for (const TLegendEntry& e : legend.Entries) {
    out += e.Key.toUtf8();
    out += ": ";
    out += ColorHexText(e.Color).toLatin1();
    out += ", ";
    AppendNumber(out, e.Count);
    out += e.Count == 1 ? " bead" : " beads";
    if (!e.Name.isEmpty()) {
      out += ", ";
      out += e.Name.toUtf8();
    }
    out += '\n';
  }
  out += '\n';

  // Keys as bytes, looked up by colour once per run rather than per bead.
  const std::vector<QByteArray> keys = KeysOf(legend);
  std::vector<TWorkedRun> runs;
  // A rope's repeat, strung over and over, before the whole rope's list.
  if (repeat > 0) {
    out += "Repeat (";
    AppendNumber(out, repeat);
    out += repeat == 1 ? " bead, strung last bead first) " : " beads, strung last bead first) ";
    runs = RopeStringingRuns(pattern, repeat);
    for (std::size_t i = 0; i < runs.size(); ++i) {
      if (i > 0) out += ", ";
      AppendRun(out, runs[i], legend, keys);
    }
    out += '\n';
  }
  const int rows = WorkedRowCount(pattern);
  for (int n = 0; n < rows; ++n) {
    const TWorkedRow row = WorkedRowAt(pattern, n);
    if (!row.Units.empty()) {
      AppendRowStart(out, row);
      AppendUnits(out, pattern, row, legend, keys);
      AppendRowEnd(out, row);
      out += '\n';
      continue;
    }
    WorkedRuns(pattern, row, runs);
    AppendRowLine(out, row, runs, legend, keys);
    out += '\n';
  }
  return out;
}

QByteArray WordChartText(const TBeadPattern& pattern, const QString& chartName) {
  return WordChartText(pattern, chartName, MakeLegend(pattern));
}

QStringList WordChartLines(const QByteArray& text) {
  QStringList lines = QString::fromUtf8(text).split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}
