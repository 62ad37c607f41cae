#include "export/LegendKeys.h"

#include <algorithm>
#include <unordered_set>

void TLegendKeys::SetPrintIds(const TPrintIds& printIds) {
  FIdentified.clear();
  for (const auto& [color, id] : printIds)
    if (id.isLetterOrNumber()) FIdentified.push_back({color, id});
}

QString TLegendKeys::FallbackKey(int n) const {
  // Fallback keys are handed out in sequence, skipping the places that
  // identifiers took; an identifier can only take a place not yet reached,
  // so every taker is known when it matters.
  int at = n;
  for (const int taken : FWinnerSequence) {
    if (taken > at) break;
    ++at;
  }
  return KeyInSequence(at);
}

void TLegendKeys::Plan(const std::function<int(TColor)>& rowOf) {
  std::vector<std::pair<int, QChar>> rows;
  for (const TIdentified& i : FIdentified)
    if (const int row = rowOf(i.Color); row >= 0) rows.emplace_back(row, i.Id);
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  FClaimed.clear();
  FWinnerRows.clear();
  FWinnerSequence.clear();
  std::unordered_set<char16_t> takenOther;
  for (const auto& [row, id] : rows) {
    // Rows before this one that took fallback keys: all but the winners.
    const int fallbacksBefore = row - int(FWinnerRows.size());
    const int at = SequencePlaceOf(id);
    bool wins;
    if (at < 0) {
      wins = takenOther.insert(id.unicode()).second;
    } else {
      // Taken when an earlier identifier won it or the fallbacks reached it.
      const bool won = std::binary_search(FWinnerSequence.begin(), FWinnerSequence.end(), at);
      const int before = int(std::lower_bound(FWinnerSequence.begin(), FWinnerSequence.end(), at) -
                             FWinnerSequence.begin());
      wins = !won && at - before >= fallbacksBefore;
      if (wins) FWinnerSequence.insert(FWinnerSequence.begin() + before, at);
    }
    if (wins) {
      FWinnerRows.push_back(row);
      FClaimed.push_back({row, QString(id)});
    } else {
      FClaimed.push_back({row, FallbackKey(fallbacksBefore)});
    }
  }
}

QString TLegendKeys::KeyAt(int row) const {
  const auto claimed = std::lower_bound(FClaimed.begin(), FClaimed.end(), row,
                                        [](const TClaimed& c, int r) { return c.Row < r; });
  if (claimed != FClaimed.end() && claimed->Row == row) return claimed->Key;
  const int winners = int(std::lower_bound(FWinnerRows.begin(), FWinnerRows.end(), row) - FWinnerRows.begin());
  return FallbackKey(row - winners);
}
