#pragma once
// The beads to buy for a chart: each colour's beads with a few spare, in
// grams and in whole packs, as beads are sold by weight. Widget-free, so the
// Bead Counts window, the printed legend and the command-line tool share it.
#include "export/ChartLegend.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

struct TShoppingOptions {
  double BeadsPerGram = 200;  // a Cylinder 11/0
  double SparePercent = 10;   // extra beads for spills and culls
  double PackGrams = 5.0;     // grams in one pack
  bool operator==(const TShoppingOptions&) const = default;
};

inline constexpr double MaxSparePercent = 1000;
inline constexpr double MinPackGrams = 0.01;
inline constexpr double MaxPackGrams = 100000;

// Grams for beads with spare percent more: beads x (1 + spare / 100) / beads per gram.
double GramsFor(std::int64_t beads, const TShoppingOptions& options);
// The fewest whole packs that hold grams (0 for none). Any input is safe: a
// count beyond an int64 gives the largest int64.
std::int64_t PacksFor(double grams, double packGrams);
// Grams as the list shows them, to one decimal.
QString GramsText(double grams);

struct TShoppingLine {
  QString Key, Code, Name;
  TColor Color = 0;
  std::int64_t Beads = 0;
  double Grams = 0;
  std::int64_t Packs = 0;
};

struct TShoppingList {
  std::vector<TShoppingLine> Lines;  // in the legend's order
  std::int64_t Beads = 0;
  double Grams = 0;
  std::int64_t Packs = 0;  // each colour's packs added up (the largest int64 at most)
};

TShoppingList MakeShoppingList(const TLegend& legend, const TShoppingOptions& options);
// The options for a chart of this bead type, with this spare and pack.
TShoppingOptions ShoppingOptionsFor(const TBeadPattern& pattern, double sparePercent = 10,
                                    double packGrams = 5.0);

// The list as CSV (RFC 4180, UTF-8): a header "key,code,name,colour,beads,grams,packs",
// one record per colour, then a record "Total" with the sums.
QByteArray ShoppingListCsv(const TShoppingList& list);
// The list as text for a terminal: one line per colour (key, code or
// "#RRGGBB", whole name, beads, grams, packs), then a total line.
QString ShoppingListText(const TShoppingList& list);
