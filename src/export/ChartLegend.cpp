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
  for (const StoredBead& b : pattern.Beads()) {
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

TLegend MakeLegend(const TColorCounts& counts, const TColorList& palette) {
  TLegend legend;
  legend.Entries.reserve(counts.size());
  for (const auto& [color, count] : counts) {
    if (count <= 0) continue;
    TLegendEntry e;
    e.Color = color;
    e.Count = count;
    legend.Beads += count;
    legend.Entries.push_back(std::move(e));
  }
  // Ties go by "#RRGGBB", which orders as red, green, blue.
  auto hexOrder = [](TColor c) { return (RedOf(c) << 16) | (GreenOf(c) << 8) | BlueOf(c); };
  std::sort(legend.Entries.begin(), legend.Entries.end(),
            [&](const TLegendEntry& a, const TLegendEntry& b) {
              return a.Count != b.Count ? a.Count > b.Count : hexOrder(a.Color) < hexOrder(b.Color);
            });

  // The first palette entry of each colour gives the print identifier; the
  // first one with a name gives the name.
  std::unordered_map<TColor, QChar> printIds;
  std::unordered_map<TColor, QString> names;
  for (const TColorEntry& p : palette) {
    if (!p.HasColor) continue;
    const TColor c = p.ComponentColor();
    printIds.try_emplace(c, p.PrintIdChar());
    const QString name = p.NameText().trimmed();
    if (!name.isEmpty()) names.try_emplace(c, name);
  }

  std::unordered_set<QString> taken;
  int next = 0;
  legend.Index.reserve(legend.Entries.size());
  for (int i = 0; i < int(legend.Entries.size()); ++i) {
    TLegendEntry& e = legend.Entries[i];
    legend.Index.emplace(e.Color, i);
    if (const auto n = names.find(e.Color); n != names.end()) e.Name = n->second;
    if (const auto p = printIds.find(e.Color); p != printIds.end() && p->second.isLetterOrNumber()) {
      const QString id(p->second);
      if (taken.insert(id).second) {
        e.Key = id;
        continue;
      }
    }
    QString key;
    do key = KeyInSequence(next++);
    while (taken.count(key));
    taken.insert(key);
    e.Key = key;
  }
  return legend;
}

TLegend MakeLegend(const TBeadPattern& pattern) {
  return MakeLegend(CountColors(pattern), pattern.ColorList());
}
