#include "export/WordChart.h"

#include <QFileInfo>
#include <QStringList>

namespace {

bool IsPeyoteLike(EPattern s) { return s == BPpeyote || s == BP2DropPeyote; }

// Whether column c lies lower (is staggered down) in a peyote-like style.
bool IsLowerColumn(EPattern s, int c) {
  return s == BPpeyote ? c % 2 == 0 : (c % 4 == 0 || c % 4 == 1);
}

void AppendNumber(QByteArray& out, long long n) {
  char buffer[24];
  int i = 0;
  do {
    buffer[i++] = char('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (i > 0) out.append(buffer[--i]);
}

}  // namespace

QString WordStyleName(EPattern style) {
  switch (style) {
    case BPsquare: return QStringLiteral("square");
    case BPbrick:
    case BPcheyenne: return QStringLiteral("brick");
    case BPpeyote: return QStringLiteral("peyote");
    case BP2DropPeyote: return QStringLiteral("two-drop");
    case BPloom: return QStringLiteral("loom");
  }
  return QStringLiteral("square");
}

QString ChartNameOf(const QString& fileOrCaption) {
  return QFileInfo(fileOrCaption).completeBaseName();
}

QString ChartRowLabel(EPattern style, int height, int row) {
  const int fromBottom = height - 1 - row;  // 0 for the chart's last row
  if (IsPeyoteLike(style))
    return QStringLiteral("%1&%2").arg(2 * fromBottom + 1).arg(2 * fromBottom + 2);
  return QString::number(fromBottom + 1);
}

std::vector<TWorkedRow> WorkedRows(const TBeadPattern& pattern) {
  const int w = pattern.BeadPatternWidth(), h = pattern.BeadPatternHeight();
  const EPattern style = pattern.BeadPattern();
  std::vector<TWorkedRow> rows;
  if (w <= 0 || h <= 0 || std::size_t(w) * std::size_t(h) != pattern.Beads().size()) return rows;
  auto index = [w](int r, int c) { return r * w + c; };

  if (!IsPeyoteLike(style)) {
    rows.reserve(std::size_t(h));
    for (int n = 1; n <= h; ++n) {
      const int r = h - n;
      TWorkedRow row;
      row.Label = QString::number(n);
      row.FromRight = style != BPloom && n % 2 == 0;
      row.Beads.reserve(std::size_t(w));
      for (int i = 0; i < w; ++i) row.Beads.push_back(index(r, row.FromRight ? w - 1 - i : i));
      rows.push_back(std::move(row));
    }
    return rows;
  }

  // The first pass strings the chart's last row whole; after it each chart row
  // above is worked in two passes, its lower columns from the right, then its
  // higher columns from the left.
  rows.reserve(std::size_t(2 * h));
  TWorkedRow first;
  first.Label = QStringLiteral("1&2");
  for (int c = 0; c < w; ++c) first.Beads.push_back(index(h - 1, c));
  rows.push_back(std::move(first));
  for (int k = 3; k <= 2 * h; ++k) {
    const int r = h - 1 - (k - 1) / 2;
    const bool lower = k % 2 == 1;
    TWorkedRow row;
    row.Label = QString::number(k);
    row.FromRight = lower;
    for (int i = 0; i < w; ++i) {
      const int c = lower ? w - 1 - i : i;
      if (IsLowerColumn(style, c) == lower) row.Beads.push_back(index(r, c));
    }
    if (!row.Beads.empty()) rows.push_back(std::move(row));
  }
  return rows;
}

QByteArray WordChartText(const TBeadPattern& pattern, const QString& chartName,
                         const TLegend& legend) {
  QByteArray out;
  const auto& beads = pattern.Beads();
  out.reserve(int(64 + legend.Entries.size() * 40 + beads.size() * 4));
  out += chartName.toUtf8();
  out += ": ";
  AppendNumber(out, pattern.BeadPatternWidth());
  out += " x ";
  AppendNumber(out, pattern.BeadPatternHeight());
  out += " beads, ";
  out += WordStyleName(pattern.BeadPattern()).toLatin1();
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
  std::vector<QByteArray> keys;
  keys.reserve(legend.Entries.size());
  for (const TLegendEntry& e : legend.Entries) keys.push_back(e.Key.toUtf8());
  const TColor base = pattern.BaseBeadColor();
  // -1 for a removed bead, else the legend position of the shown colour.
  TColor lastColor = 0;
  int lastKey = -2;
  auto keyOf = [&](const StoredBead& b) {
    if (b.State == BeadRemoved) return -1;
    const TColor c = b.State == BeadBase ? base : b.Color;
    if (lastKey < 0 || c != lastColor) {
      lastColor = c;
      lastKey = legend.IndexOf(c);
    }
    return lastKey;
  };

  for (const TWorkedRow& row : WorkedRows(pattern)) {
    out += "Row ";
    out += row.Label.toLatin1();
    out += row.FromRight ? " (R) " : " (L) ";
    bool firstRun = true;
    std::size_t i = 0;
    while (i < row.Beads.size()) {
      const int key = keyOf(beads[std::size_t(row.Beads[i])]);
      std::size_t j = i + 1;
      while (j < row.Beads.size() && keyOf(beads[std::size_t(row.Beads[j])]) == key) ++j;
      if (!firstRun) out += ", ";
      firstRun = false;
      out += '(';
      AppendNumber(out, (long long)(j - i));
      out += ')';
      if (key < 0) out += '-';
      else out += keys[std::size_t(key)];
      i = j;
    }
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
