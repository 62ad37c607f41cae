#pragma once
// The Bead Counts table: swatch and key, "#RRGGBB", name, beads, then the
// shopping list's grams and packs, one row per colour, most used first. It
// keeps its own sorted copy of the counts and follows a chart colour by
// colour, so a paint step inserts, removes or moves a row or two and tells
// the view just those, whatever the number of colours; keys and names are
// worked out only for the rows the view asks for.
#include "export/LegendKeys.h"
#include "export/ShoppingList.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

class TBeadCountsModel : public QAbstractTableModel {
  Q_OBJECT
public:
  using QAbstractTableModel::QAbstractTableModel;

  // Takes every count afresh, with the palette's and the chart's names (none: no chart).
  void Reset(const TColorCounts& counts, const TColorList* palette, const TChartNames* names);
  // This colour's count is now count (0: the chart shows it no more).
  void SetCount(TColor color, std::int64_t count);
  // After a run of SetCount: the keys that moved are told.
  void Settle();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The row of this colour; -1 when the table has none.
  int RowOf(TColor color) const;
  TColor ColorOf(int row) const { return Rows[std::size_t(row)].Color; }
  std::int64_t CountOf(int row) const { return Rows[std::size_t(row)].Count; }
  QString KeyOf(int row) const { return Keys.KeyAt(row); }
  QString NameOf(int row) const;
  std::int64_t Beads() const { return BeadTotal; }
  double Grams() const { return GramsFor(BeadTotal, ShoppingOptions); }
  std::int64_t Packs() const;

  // The rows the table shows now, first and last: changes elsewhere are not
  // told (the table asks for them when it scrolls there). None: all rows.
  std::function<std::pair<int, int>()> ShownRows;

  // How grams and packs are worked out (BeadCountsForm_Shopping.cpp).
  void SetShopping(const TShoppingOptions& options);
  const TShoppingOptions& Shopping() const { return ShoppingOptions; }

private:
  struct TRow {
    TColor Color;
    std::uint32_t Order;  // 0xRRGGBB, how "#RRGGBB" sorts
    std::int64_t Count;
  };
  static TRow RowFor(TColor color, std::int64_t count);
  // Where a row of this count and colour stands among rows [first, last).
  int PlaceOf(const TRow& row, int first, int last) const;
  std::int64_t PacksOf(std::int64_t count) const;
  void CountPacks();
  void Moved(int row) { FirstMoved = std::min(FirstMoved, row); }
  // dataChanged for the rows first to last, as far as the table shows them.
  void TellChanged(int first, int last, int firstColumn, int lastColumn);

  std::vector<TRow> Rows;
  std::unordered_map<TColor, std::int64_t> Counts;
  TLegendNamer Namer;
  TLegendKeys Keys;
  TShoppingOptions ShoppingOptions;
  int FirstMoved = 0x7FFFFFFF;
  std::int64_t BeadTotal = 0;
  __int128 PackTotal = 0;  // a sum of counts each up to the largest int64
  QVariant ShoppingData(std::int64_t count, int column, int role) const;
};
