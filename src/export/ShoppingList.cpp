#include "export/ShoppingList.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr std::int64_t MostPacks = std::numeric_limits<std::int64_t>::max();
}

double GramsFor(std::int64_t beads, const TShoppingOptions& o) {
  if (beads <= 0 || o.BeadsPerGram <= 0) return 0;
  return double(beads) * (100 + o.SparePercent) / (100 * o.BeadsPerGram);
}

std::int64_t PacksFor(double grams, double packGrams) {
  if (!(grams > 0) || !(packGrams > 0)) return 0;
  // Grams that fill packs exactly must not ask for one more because of the
  // last bit of a double.
  const double packs = grams / packGrams;
  // A count beyond what an integer holds (or infinite) cannot be converted;
  // it is no real purchase, so it stops at the largest count.
  if (!(packs < 0x1p63)) return MostPacks;
  const double whole = std::round(packs);
  if (std::abs(packs - whole) <= 1e-9 * std::max(1.0, whole)) return std::max<std::int64_t>(1, std::int64_t(whole));
  return std::int64_t(std::ceil(packs));
}

QString GramsText(double grams) { return QString::number(grams, 'f', 1); }

TShoppingOptions ShoppingOptionsFor(const TBeadPattern& pattern, double sparePercent, double packGrams) {
  TShoppingOptions o;
  o.BeadsPerGram = pattern.Names().BeadsPerGram();
  o.SparePercent = sparePercent;
  o.PackGrams = packGrams;
  return o;
}

TShoppingList MakeShoppingList(const TLegend& legend, const TShoppingOptions& options) {
  TShoppingList list;
  list.Lines.reserve(legend.Entries.size());
  for (const TLegendEntry& e : legend.Entries) {
    TShoppingLine& l = list.Lines.emplace_back();
    l.Key = e.Key;
    l.Code = e.Code;
    l.Name = e.Name;
    l.Color = e.Color;
    l.Beads = e.Count;
    l.Grams = GramsFor(e.Count, options);
    l.Packs = PacksFor(l.Grams, options.PackGrams);
    list.Beads += l.Beads;
    list.Grams += l.Grams;
    list.Packs = l.Packs > MostPacks - list.Packs ? MostPacks : list.Packs + l.Packs;
  }
  return list;
}

namespace {

// A cell a spreadsheet would take as a formula (=, +, -, @, and a tab or a
// carriage return before them) is kept as text: a single quote before it,
// inside quotes, as the common advice for CSV exports has it.
bool LooksLikeFormula(const QByteArray& utf8) {
  return !utf8.isEmpty() && QByteArray("=+-@\t\r").contains(utf8.front());
}

QByteArray CsvField(const QString& text) {
  QByteArray utf8 = text.toUtf8();
  const bool formula = LooksLikeFormula(utf8);
  if (!formula && !utf8.contains(',') && !utf8.contains('"') && !utf8.contains('\n') && !utf8.contains('\r'))
    return utf8;
  utf8.replace("\"", "\"\"");
  return (formula ? QByteArray("\"'") : QByteArray("\"")) + utf8 + '"';
}

}  // namespace

QByteArray ShoppingListCsv(const TShoppingList& list) {
  QByteArray out = "key,code,name,colour,beads,grams,packs\r\n";
  out.reserve(qsizetype(list.Lines.size()) * 64 + 64);
  for (const TShoppingLine& l : list.Lines) {
    out += CsvField(l.Key) + ',' + CsvField(l.Code) + ',' + CsvField(l.Name) + ',' +
           ColorHexText(l.Color).toLatin1() + ',' + QByteArray::number(qlonglong(l.Beads)) + ',' +
           GramsText(l.Grams).toLatin1() + ',' + QByteArray::number(qlonglong(l.Packs)) + "\r\n";
  }
  out += "Total,,,," + QByteArray::number(qlonglong(list.Beads)) + ',' + GramsText(list.Grams).toLatin1() + ',' +
         QByteArray::number(qlonglong(list.Packs)) + "\r\n";
  return out;
}

QString ShoppingListText(const TShoppingList& list) {
  int keyWidth = 5, codeWidth = 7, nameWidth = 4;
  for (const TShoppingLine& l : list.Lines) {
    keyWidth = std::max(keyWidth, int(l.Key.size()));
    codeWidth = std::max(codeWidth, int((l.Code.isEmpty() ? ColorHexText(l.Color) : l.Code).size()));
    nameWidth = std::max(nameWidth, int(l.Name.size()));
  }
  QString out;
  auto line = [&](const QString& key, const QString& code, const QString& name, const QString& beads,
                  const QString& grams, const QString& packs) {
    out += QStringLiteral("%1  %2  %3  %4  %5  %6\n")
               .arg(key, -keyWidth)
               .arg(code, -codeWidth)
               .arg(name, -nameWidth)
               .arg(beads, 8)
               .arg(grams, 8)
               .arg(packs, 6);
  };
  for (const TShoppingLine& l : list.Lines)
    line(l.Key, l.Code.isEmpty() ? ColorHexText(l.Color) : l.Code, l.Name, QString::number(l.Beads),
         GramsText(l.Grams), QString::number(l.Packs));
  line(QStringLiteral("Total"), QString(), QString(), QString::number(list.Beads), GramsText(list.Grams),
       QString::number(list.Packs));
  return out;
}
