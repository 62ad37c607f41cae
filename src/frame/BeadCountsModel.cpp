/*
 * Keeps the table's rows sorted by count, most first, ties in #RRGGBB order, beside a
 * colour-to-count map that lets any colour's row be found by binary search. Reset rebuilds
 * everything; SetCount inserts, removes or rotates one row and records the first row whose key may
 * have shifted; Settle, called after a run of SetCount, replans the keys and tells the view from
 * that row on. Bead and pack totals are adjusted by each change, not summed again.
 */
#include "frame/BeadCountsModel.h"

#include <algorithm>
#include <limits>

namespace {
// Higher count first, then lower 0xRRGGBB: two rows of 5 with orders 0x0000FF and 0xFF0000 put the
// blue one first.
bool Before(std::int64_t countA, std::uint32_t orderA, std::int64_t countB, std::uint32_t orderB) {
  return countA != countB ? countA > countB : orderA < orderB;
}
}  // namespace

// Red 0x12, green 0x34 and blue 0x56 give Order 0x123456.
TBeadCountsModel::TRow TBeadCountsModel::RowFor(TColor color, std::int64_t count) {
  return {color, (RedOf(color) << 16) | (GreenOf(color) << 8) | BlueOf(color), count};
}

// Needs [first, last) sorted by Before; the result indexes the whole of Rows, not the range.
int TBeadCountsModel::PlaceOf(const TRow& row, int first, int last) const {
  return int(std::lower_bound(Rows.begin() + first, Rows.begin() + last, row,
                              [](const TRow& a, const TRow& b) { return Before(a.Count, a.Order, b.Count, b.Order); }) -
             Rows.begin());
}

// Counts of zero or less get no row, so every entry of Counts is positive and a colour is absent
// exactly when its count is 0. A null palette is replaced by an empty static list.
void TBeadCountsModel::Reset(const TColorCounts& counts, const TColorList* palette, const TChartNames* names) {
  beginResetModel();
  Rows.clear();
  Rows.reserve(counts.size());
  Counts.clear();
  BeadTotal = 0;
  for (const auto& [color, count] : counts) {
    if (count <= 0) continue;
    Rows.push_back(RowFor(color, count));
    Counts.emplace(color, count);
    BeadTotal += count;
  }
  std::sort(Rows.begin(), Rows.end(),
            [](const TRow& a, const TRow& b) { return Before(a.Count, a.Order, b.Count, b.Order); });
  static const TColorList none;
  Namer = TLegendNamer(palette ? *palette : none, names);
  Keys.SetPrintIds(palette ? PrintIdsOf(*palette) : TPrintIds());
  Keys.Plan([this](TColor c) { return RowOf(c); });
  // 0x7FFFFFFF means no row has moved since the keys were last planned.
  FirstMoved = 0x7FFFFFFF;
  CountPacks();
  endResetModel();
}

// Example: rows of 9, 7, 5 and 3 beads, the 3 becoming 8: its place among rows [0, 3) is 1, the
// rotate gives 9, 8, 7, 5, and rows 1 to 3 are told in every column.
void TBeadCountsModel::SetCount(TColor color, std::int64_t count) {
  const auto known = Counts.find(color);
  const std::int64_t was = known == Counts.end() ? 0 : known->second;
  if (count < 0) count = 0;
  if (was == count) return;
  BeadTotal += count - was;
  PackTotal += PacksOf(count) - PacksOf(was);
  const int n = int(Rows.size());
  // A previous count of 0 means the colour had no row, since Counts holds only positive counts.
  if (was == 0) {
    Counts.emplace(color, count);
    const TRow row = RowFor(color, count);
    const int at = PlaceOf(row, 0, n);
    beginInsertRows({}, at, at);
    Rows.insert(Rows.begin() + at, row);
    endInsertRows();
    return Moved(at);
  }
  const int from = PlaceOf(RowFor(color, was), 0, n);
  if (count == 0) {
    Counts.erase(known);
    beginRemoveRows({}, from, from);
    Rows.erase(Rows.begin() + from);
    endRemoveRows();
    return Moved(from);
  }
  known->second = count;
  Rows[std::size_t(from)].Count = count;
  const TRow& row = Rows[std::size_t(from)];
  int first = from, last = from;
  if (from > 0 && Before(row.Count, row.Order, Rows[std::size_t(from - 1)].Count, Rows[std::size_t(from - 1)].Order)) {
    first = PlaceOf(row, 0, from);
    std::rotate(Rows.begin() + first, Rows.begin() + from, Rows.begin() + from + 1);
  } else if (from + 1 < n &&
             Before(Rows[std::size_t(from + 1)].Count, Rows[std::size_t(from + 1)].Order, row.Count, row.Order)) {
    // Minus one because the row leaves index from, moving the rows after it up by one.
    last = PlaceOf(row, from + 1, n) - 1;
    std::rotate(Rows.begin() + from, Rows.begin() + from + 1, Rows.begin() + last + 1);
  }
  // The rows between shift by one: their cells change, not the table's shape.
  if (first != last) Moved(first);
  // A row that stayed put changes only its Beads, Grams and Packs cells.
  TellChanged(first, last, first == last ? 3 : 0, columnCount() - 1);
}

// Example: with rows 100 to 140 in view, a change to rows 90 to 500 tells 100 to 140; a change
// wholly out of view sends nothing.
void TBeadCountsModel::TellChanged(int first, int last, int firstColumn, int lastColumn) {
  // A table of 200,000 rows repaints itself whole for any change of more
  // than one cell: only rows it shows are worth telling it of.
  if (ShownRows) {
    const auto [top, bottom] = ShownRows();
    first = std::max(first, top);
    last = std::min(last, bottom);
  }
  if (first <= last) emit dataChanged(index(first, firstColumn), index(last, lastColumn), {Qt::DisplayRole});
}

void TBeadCountsModel::Settle() {
  // FirstMoved past the last row covers both nothing moved and a removed last row.
  if (FirstMoved >= int(Rows.size())) {
    FirstMoved = 0x7FFFFFFF;
    return;
  }
  // A row that came, went or moved can move the keys after it.
  Keys.Plan([this](TColor c) { return RowOf(c); });
  // Only the Key column is told, from the first moved row to the end.
  TellChanged(FirstMoved, int(Rows.size()) - 1, 0, 0);
  FirstMoved = 0x7FFFFFFF;
}

// Rebuilds the row from the kept count and searches for it; the colour check turns a miss into -1.
int TBeadCountsModel::RowOf(TColor color) const {
  const auto known = Counts.find(color);
  if (known == Counts.end()) return -1;
  const TRow row = RowFor(color, known->second);
  const int at = PlaceOf(row, 0, int(Rows.size()));
  return at < int(Rows.size()) && Rows[std::size_t(at)].Color == color ? at : -1;
}

QString TBeadCountsModel::NameOf(int row) const {
  TLegendEntry e;
  e.Color = ColorOf(row);
  Namer.Name(e);
  return e.Name;
}

std::int64_t TBeadCountsModel::PacksOf(std::int64_t count) const {
  return count > 0 ? PacksFor(GramsFor(count, ShoppingOptions), ShoppingOptions.PackGrams) : 0;
}

void TBeadCountsModel::CountPacks() {
  PackTotal = 0;
  for (const TRow& r : Rows) PackTotal += PacksOf(r.Count);
}

// The 128-bit sum cannot overflow however many int64 pack counts are added; what is reported is
// capped at the largest int64.
std::int64_t TBeadCountsModel::Packs() const {
  constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
  return PackTotal > most ? most : std::int64_t(PackTotal);
}

int TBeadCountsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(Rows.size());
}

int TBeadCountsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 6; }

QVariant TBeadCountsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(Rows.size())) return {};
  const TRow& r = Rows[std::size_t(index.row())];
  // Grams and Packs are handled wholly by ShoppingData, every role included.
  if (index.column() >= 4) return ShoppingData(r.Count, index.column(), role);
  if (role == Qt::DecorationRole && index.column() == 0) return ToQColor(r.Color);
  if (role == Qt::TextAlignmentRole && index.column() == 3) return int(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case 0: return KeyOf(index.row());
    case 1: return ColorHexText(r.Color);
    case 2: return NameOf(index.row());
    case 3: return qlonglong(r.Count);
  }
  return {};
}

QVariant TBeadCountsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  static const char* const titles[] = {"Key", "Colour", "Name", "Beads", "Grams", "Packs"};
  return section >= 0 && section < 6 ? QString::fromLatin1(titles[section]) : QVariant();
}
