#include "export/ChartLegend.h"

#include <algorithm>
#include <unordered_set>

int TLegend::IndexOf(TColor color) const {
  const auto it = Index.find(color);
  return it == Index.end() ? -1 : it->second;
}

TColorCounts CountColors(const TBeadPattern& pattern) {
  TColorCounts counts;
  const TColor base = pattern.BaseBeadColor();
  std::int64_t baseCount = 0;
  // Runs of one colour are common; remember the last slot to skip most lookups.
  TColor last = 0;
  std::int64_t* lastSlot = nullptr;
  // The places between right-angle weave's units hold no bead to count.
  const TStitchGeometry stitch = pattern.Geometry();
  for (const StoredBead& b : pattern.Beads()) {
    if (!stitch.IsBead(b.Row, b.Column)) continue;
    if (b.State == BeadBase) {
      ++baseCount;
    } else if (b.State == BeadPainted) {
      if (!lastSlot || b.Color != last) {
        last = b.Color;
        lastSlot = &counts[b.Color];
      }
      ++*lastSlot;
    }
  }
  if (baseCount > 0) counts[base] += baseCount;
  return counts;
}

QString ColorHexText(TColor color) {
  static const char digits[] = "0123456789ABCDEF";
  QString out(7, QLatin1Char('#'));
  const unsigned parts[3] = {RedOf(color), GreenOf(color), BlueOf(color)};
  for (int i = 0; i < 3; ++i) {
    out[1 + 2 * i] = QLatin1Char(digits[parts[i] >> 4]);
    out[2 + 2 * i] = QLatin1Char(digits[parts[i] & 15]);
  }
  return out;
}

QString CountText(std::int64_t n, const char* one, const char* many) {
  return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

QString KeyInSequence(int n) {
  static const char single[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  if (n < 62) return QString(QLatin1Char(single[n]));
  n -= 62;
  int length = 2;
  long long block = 26 * 26;
  while (n >= block) {
    n -= int(block);
    ++length;
    block *= 26;
  }
  QString out(length, QLatin1Char('A'));
  for (int i = length - 1; i >= 0; --i) {
    out[i] = QLatin1Char(char('A' + n % 26));
    n /= 26;
  }
  return out;
}

namespace {

// The fallback keys made so far; a legend copies them, which shares their text.
const QString& CachedKey(int n) {
  static std::vector<QString> keys;
  while (int(keys.size()) <= n) keys.push_back(KeyInSequence(int(keys.size())));
  return keys[std::size_t(n)];
}

}  // namespace

int SequencePlaceOf(QChar c) {
  const char16_t u = c.unicode();
  if (u >= 'A' && u <= 'Z') return u - 'A';
  if (u >= 'a' && u <= 'z') return 26 + (u - 'a');
  if (u >= '0' && u <= '9') return 52 + (u - '0');
  return -1;
}

TLegendNamer::TLegendNamer(const TColorList& palette, const TChartNames* whole)
    : Whole(whole && !whole->Colors.empty() ? whole : nullptr) {
  for (const TColorEntry& p : palette) {
    if (!p.HasColor) continue;
    const QString name = p.NameText().trimmed();
    if (!name.isEmpty()) Names.try_emplace(p.ComponentColor(), name);
  }
}

void TLegendNamer::Name(TLegendEntry& e) const {
  NameFromFiles(e);
  // Names come from files: every line of a listing stays one line.
  e.Name = OneLineText(e.Name);
  e.Code = OneLineText(e.Code);
}

void TLegendNamer::NameFromFiles(TLegendEntry& e) const {
  if (!Names.empty())
    if (const auto n = Names.find(e.Color); n != Names.end()) e.Name = n->second;
  if (!Whole) return;
  // The whole name and code the chart keeps for the entry's colour.
  const TColorName* kept = Whole->Find(e.Color);
  if (!kept) return;
  const QString shown = Whole->ShownName(e.Color, e.Name);
  // A name the user gave the entry afresh says nothing of the kept code.
  if (shown == kept->Name) e.Code = kept->Code;
  e.Name = shown;
}

void AssignKeys(TLegend& legend, const TPrintIds& printIds) {
  // Keys taken so far: fallback keys by their place in the sequence, and any
  // other letters (accented ones) by themselves.
  std::vector<bool> takenInSequence;
  std::unordered_set<char16_t> takenOther;
  auto sequenceTaken = [&](int n) { return n < int(takenInSequence.size()) && takenInSequence[std::size_t(n)]; };
  auto takeSequence = [&](int n) {
    if (n >= int(takenInSequence.size())) takenInSequence.resize(std::size_t(n) + 64, false);
    takenInSequence[std::size_t(n)] = true;
  };
  int next = 0;
  for (TLegendEntry& e : legend.Entries) {
    if (!printIds.empty())
      if (const auto p = printIds.find(e.Color); p != printIds.end() && p->second.isLetterOrNumber()) {
        const int at = SequencePlaceOf(p->second);
        if (at >= 0 ? !sequenceTaken(at) : !takenOther.count(p->second.unicode())) {
          if (at >= 0) takeSequence(at);
          else takenOther.insert(p->second.unicode());
          e.Key = QString(p->second);
          continue;
        }
      }
    while (sequenceTaken(next)) ++next;
    takeSequence(next);
    e.Key = CachedKey(next);
  }
}

TPrintIds PrintIdsOf(const TColorList& palette) {
  TPrintIds printIds;
  for (const TColorEntry& p : palette)
    if (p.HasColor) printIds.try_emplace(p.ComponentColor(), p.PrintIdChar());
  return printIds;
}

bool LegendBefore(const TLegendEntry& a, const TLegendEntry& b) {
  if (a.Count != b.Count) return a.Count > b.Count;
  auto order = [](TColor c) { return (RedOf(c) << 16) | (GreenOf(c) << 8) | BlueOf(c); };
  return order(a.Color) < order(b.Color);
}

TLegend MakeLegend(const TColorCounts& counts, const TColorList& palette, const TChartNames* whole) {
  // Sorted as plain pairs first: a legend is remade after every edit that the
  // Bead Counts window follows.
  struct TPlain {
    std::uint32_t Order;  // 0xRRGGBB, how "#RRGGBB" sorts
    TColor Color;
    std::int64_t Count;
  };
  std::vector<TPlain> plain;
  plain.reserve(counts.size());
  TLegend legend;
  for (const auto& [color, count] : counts) {
    if (count <= 0) continue;
    plain.push_back({(RedOf(color) << 16) | (GreenOf(color) << 8) | BlueOf(color), color, count});
    legend.Beads += count;
  }
  std::sort(plain.begin(), plain.end(), [](const TPlain& a, const TPlain& b) {
    return a.Count != b.Count ? a.Count > b.Count : a.Order < b.Order;
  });

  const TLegendNamer namer(palette, whole);
  legend.Entries.resize(plain.size());
  legend.Index.reserve(plain.size());
  for (std::size_t i = 0; i < plain.size(); ++i) {
    TLegendEntry& e = legend.Entries[i];
    e.Color = plain[i].Color;
    e.Count = plain[i].Count;
    legend.Index.emplace(e.Color, int(i));
    namer.Name(e);
  }
  AssignKeys(legend, PrintIdsOf(palette));
  return legend;
}

QString OneLineText(const QString& text) {
  QString out = text;
  for (QChar& c : out)
    if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
      c = QLatin1Char(' ');
  return out;
}

TLegend MakeLegend(const TBeadPattern& pattern) {
  return MakeLegend(CountColors(pattern), pattern.ColorList(), &pattern.Names());
}
