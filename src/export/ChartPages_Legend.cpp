// The printed legend: swatch, key, colour, the whole name (wrapped in its
// column, never cut) and the shopping list's beads, grams and packs.
#include "export/ChartPages_Paint.h"

#include <QFontMetricsF>
#include <QLocale>
#include <algorithm>

namespace {

// Column places, in millimetres from the left.
constexpr double KeyX = 14, HexX = 32, NameX = 56;
// The numbers stay near their names: on wide paper a row read across the
// whole page is easily lost.
constexpr double MaxLegendWidth = 182;
// Width of each of the three right-aligned number columns: Packs ends at the legend's right edge,
// Grams one width to its left and Beads two widths to its left.
constexpr double NumberWidth = 17;

QFont LegendFont() { return LabelFont(3.2); }

// A row is at least LegendRowMm tall; a name wrapped to several lines needs those lines plus 2 mm.
double RowHeight(int lines, double lineMm) { return std::max(LegendRowMm, lines * lineMm + 2); }

}  // namespace

// Greedy wrapping: each space-separated word joins the current line if the joined text still fits
// `width`, measured in device units, so callers pass millimetres times px. Otherwise the line is
// emitted and the word starts a new one.
QStringList WrapText(const QString& text, const QFontMetricsF& metrics, double width) {
  QStringList lines;
  QString line;
  auto fits = [&](const QString& t) { return metrics.horizontalAdvance(t) <= width; };
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    if (fits(joined)) {
      line = joined;
      continue;
    }
    if (!line.isEmpty()) lines << line;
    line = word;
    // A word wider than the column is broken where it must be.
    while (!fits(line) && line.size() > 1) {
      int n = int(line.size()) - 1;
      while (n > 1 && !fits(line.left(n))) --n;
      lines << line.left(n);
      line = line.mid(n);
    }
  }
  // At least one line is always returned, an empty one for empty text, so every entry gets its
  // row.
  if (!line.isEmpty() || lines.isEmpty()) lines << line;
  return lines;
}

void TChartPages::LayoutLegend(QPagedPaintDevice& device) {
  const double px = device.logicalDpiX() / 25.4;
  const QFontMetricsF fm(LegendFont(), &device);
  FLegendLineMm = fm.lineSpacing() / px;
  const double right = std::min(FArea.width(), MaxLegendWidth);
  // Name column: from NameX to the three number columns, never narrower than 20 mm. Example: a 186
  // mm wide area caps right at 182, giving 182 - 51 - 56 - 2 = 73 mm.
  const double nameWidth = std::max(20.0, right - 3 * NumberWidth - NameX - 2);
  FLegendNames.clear();
  FLegendNames.reserve(FLegend.Entries.size());
  for (const TLegendEntry& e : FLegend.Entries) FLegendNames.push_back(WrapText(e.Name, fm, nameWidth * px));

  // Rows fill a page down to the room the totals need on the last one.
  const double room = FArea.height() - LegendHeadMm - FooterMm - 2 * LegendRowMm;
  // FLegendStarts holds each page's first entry plus a final end. Page i shows entries from
  // starts[i] up to starts[i+1]. With no entries it stays {0, 0}, still one page that carries the
  // totals.
  FLegendStarts.assign(1, 0);
  double used = 0;
  for (int i = 0; i < int(FLegend.Entries.size()); ++i) {
    const double row = RowHeight(int(FLegendNames[std::size_t(i)].size()), FLegendLineMm);
    // A new page starts only when the current one already holds a row, so a row taller than the
    // room still gets a page rather than looping.
    if (used > 0 && used + row > room) {
      FLegendStarts.push_back(i);
      used = 0;
    }
    used += row;
  }
  FLegendStarts.push_back(int(FLegend.Entries.size()));
  FLegendPages = int(FLegendStarts.size()) - 1;
}

void TChartPages::PaintLegendPage(TPaint& p, int first, int count, bool last, int page) {
  const bool bw = FOptions.BlackAndWhite;
  p.Text(0, 6, QStringLiteral("%1 - legend").arg(FName), LabelFont(4.5, true));
  const QFont head = LabelFont(3, true), font = LegendFont();
  const double right = std::min(FArea.width(), MaxLegendWidth);
  const double y0 = LegendHeadMm - 3;
  const QFontMetricsF hm(head, &p.Device), fm(font, &p.Device);
  auto rightAligned = [&](double at, double y, const QString& text, const QFont& f, const QFontMetricsF& m) {
    p.Text(at - m.horizontalAdvance(text) / p.Px, y, text, f);
  };
  p.Text(0, y0, QStringLiteral("Colour"), head);
  p.Text(KeyX, y0, QStringLiteral("Key"), head);
  p.Text(HexX, y0, QStringLiteral("RGB"), head);
  p.Text(NameX, y0, QStringLiteral("Name"), head);
  const double beadsX = right - 2 * NumberWidth, gramsX = right - NumberWidth, packsX = right;
  rightAligned(beadsX, y0, QStringLiteral("Beads"), head, hm);
  rightAligned(gramsX, y0, QStringLiteral("Grams"), head, hm);
  rightAligned(packsX, y0, QStringLiteral("Packs"), head, hm);

  double y = LegendHeadMm;
  for (int i = first; i < first + count; ++i) {
    const TLegendEntry& e = FLegend.Entries[std::size_t(i)];
    // Shopping lines are read at the same index as legend entries, so the shopping list must
    // follow the legend's order.
    const TShoppingLine& s = FShopping.Lines[std::size_t(i)];
    const QStringList& name = FLegendNames[std::size_t(i)];
    const QRectF swatch = p.R(0, y + 0.6, 11, LegendRowMm - 1.2);
    if (!bw) p.Painter.fillRect(swatch, ToQColor(e.Color));
    p.Painter.setBrush(Qt::NoBrush);
    p.Painter.setPen(p.Pen(Qt::black, 0.15));
    p.Painter.drawRect(swatch);
    const double base = y + LegendRowMm / 2 + 1.1;
    // In black and white the swatch is left unfilled and the key is centred in it instead, 5.5 mm
    // being half its 11 mm width.
    if (bw) p.Text(5.5 - fm.horizontalAdvance(e.Key) / p.Px / 2, base, e.Key, font);
    p.Text(KeyX, base, e.Key, LabelFont(3.2, true));
    p.Text(HexX, base, ColorHexText(e.Color), font);
    for (int l = 0; l < name.size(); ++l) p.Text(NameX, base + l * FLegendLineMm, name[l], font);
    rightAligned(beadsX, base, QString::number(e.Count), font, fm);
    rightAligned(gramsX, base, GramsText(s.Grams), font, fm);
    rightAligned(packsX, base, QString::number(s.Packs), font, fm);
    y += RowHeight(int(name.size()), FLegendLineMm);
  }
  if (last) {
    // The totals sit one blank row below the last entry, and the bead-type line one row lower.
    // This is the 2 * LegendRowMm that LayoutLegend keeps free on every page.
    y += LegendRowMm;
    const QString totals = QStringLiteral("Total: %1, %2, %3 g, %4")
                               .arg(CountText(FLegend.Beads, "bead", "beads"))
                               .arg(CountText(std::int64_t(FLegend.Entries.size()), "colour", "colours"))
                               .arg(GramsText(FShopping.Grams))
                               .arg(CountText(FShopping.Packs, "pack", "packs"));
    p.Text(0, y, totals, LabelFont(3.4, true));
    const QString type = QStringLiteral("%1 beads, about %2 to the gram, with %3% spare; packs of %4 g")
                             .arg(BeadTypeName(FPattern.Names().BeadType))
                             .arg(QLocale::c().toString(FPattern.Names().BeadsPerGram(), 'g', 6))
                             .arg(QLocale::c().toString(FOptions.SparePercent, 'g', 6))
                             .arg(QLocale::c().toString(FOptions.PackGrams, 'g', 6));
    p.Text(0, y + LegendRowMm, type, LabelFont(3));
  }
  PaintFooter(p, page);
}
