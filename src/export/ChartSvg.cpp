#include "export/ChartSvg.h"

#include "export/LeaningBead.h"
#include "export/WordChart.h"
#include "model/DrawnCells.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int UnitsPerMm = 10;
constexpr int Margin = 20;
constexpr int TitleBand = 80;
constexpr int BeadGap = 1;           // between neighbouring beads, right and below
constexpr int LegendRow = 50;        // 5 mm a line
constexpr int LegendFont = 28;
constexpr int LegendWidth = 1400;    // room for the longest names beside the swatch

// Text for an SVG document: the five characters XML reserves, escaped.
QByteArray Escaped(const QString& text) {
  QByteArray out;
  const QByteArray utf8 = text.toUtf8();
  out.reserve(utf8.size());
  for (const char ch : utf8) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        // Control characters are not allowed in XML 1.0 at all.
        if (uchar(ch) < 0x20 && ch != '\t' && ch != '\n') out += ' ';
        else out += ch;
    }
  }
  return out;
}

void Number(QByteArray& out, int v) { out += QByteArray::number(v); }

// Segments of one bold line, joined where one ends where the next begins.
struct TSegments {
  QByteArray& Out;
  bool Vertical;
  bool Open = false;
  int Along = 0, Across = 0;  // where the open segment ends, and its fixed coordinate
  void Add(int across, int from, int to) {
    if (Open && across == Across && from == Along) {
      Along = to;
      return;
    }
    Flush();
    Open = true;
    Across = across;
    Along = to;
    Out += 'M';
    Number(Out, Vertical ? across : from);
    Out += ' ';
    Number(Out, Vertical ? from : across);
    Start = from;
  }
  void Flush() {
    if (!Open) return;
    Out += Vertical ? 'v' : 'h';
    Number(Out, Along - Start);
    Open = false;
  }
  int Start = 0;
};

}  // namespace

QSize SvgBeadCell(EPattern style) {
  int w = 0, h = 0;
  TStitchGeometry(style).Cell(13, 16, w, h);
  return QSize(w, h);
}

namespace {
// The picture's bead cells laid out in the stitch: right-angle weave's units
// a standing bead's cell and a turned one's wide.
TPixelLayout SvgLayout(EPattern style) {
  const QSize cell = SvgBeadCell(style);
  return {0, 0, cell.width(), cell.height(), cell.width(), cell.height()};
}
}  // namespace

QPoint SvgBeadAt(const TStitchGeometry& stitch, int row, int column) {
  const TPixelRect at = stitch.Rect(SvgLayout(stitch.Style()), row, column);
  return {int(at.Left), int(at.Top)};
}

QPoint SvgBeadAt(EPattern style, int row, int column) { return SvgBeadAt(TStitchGeometry(style), row, column); }

namespace {
// One use of the bead drawing at the bead with this index: in herringbone
// the left bead of a pair leaning right ("l"), the right one left ("r"); in
// right-angle weave a bead lying across turned ("a").
void UseBead(QByteArray& out, const TStitchGeometry& stitch, int index) {
  const int column = index % stitch.Width(), row = index / stitch.Width();
  const QPoint at = SvgBeadAt(stitch, row, column);
  out += stitch.LiesAcross(row) ? "<use xlink:href=\"#a\" x=\""
         : !stitch.Pairs()      ? "<use xlink:href=\"#b\" x=\""
         : column % 2           ? "<use xlink:href=\"#r\" x=\""
                                : "<use xlink:href=\"#l\" x=\"";
  Number(out, at.x());
  out += "\" y=\"";
  Number(out, at.y());
  out += "\"/>\n";
}
}  // namespace

QByteArray ChartSvg(const TBeadPattern& pattern, const QString& chartName) {
  const EPattern style = pattern.BeadPattern();
  const int w = pattern.BeadPatternWidth(), h = pattern.BeadPatternHeight();
  const auto& beads = pattern.Beads();
  const bool whole = std::size_t(w) * std::size_t(h) == beads.size();
  const QSize cell = SvgBeadCell(style);
  // The chart as drawn: a rope unrolled, its turns as rows.
  // Right-angle weave is drawn in units, its rows and columns numbered so.
  const TStitchGeometry stitch = pattern.Geometry();
  const int dw = DrawnGridColumns(stitch), dh = DrawnGridRows(stitch);
  const TPixelLayout layout = SvgLayout(style);
  const int unit = int(TStitchGeometry::RawPitch(layout));
  // Herringbone's gaps between pairs are there on a single row too.
  int chartW = dw * cell.width() + (h > 1 || stitch.Pairs() ? stitch.StaggerRight(cell.width()) : 0);
  int chartH = dh * cell.height() + (w > 1 ? stitch.StaggerDown(cell.height()) : 0);
  if (stitch.Raw()) {
    const TPixelRect bounds = stitch.Bounds(layout);
    chartW = int(bounds.Right);
    chartH = int(bounds.Bottom);
  }
  const TLegend legend = MakeLegend(pattern);

  // Numbers as large as the bead they stand beside: row numbers as tall as a
  // row, column numbers (on their side, as the printed chart has them) as
  // tall as a column is wide.
  const int labelFont = cell.height(), columnFont = cell.width();
  int longest = 1;
  for (const int r : {0, dh - 1})
    if (dh > 0) longest = std::max<int>(longest, int(ChartRowLabel(style, dh, r).size()));
  const int labelBand = longest * labelFont * 6 / 10 + 10;
  const int columnBand = int(QByteArray::number(std::max(dw, 1)).size()) * columnFont * 6 / 10 + 10;
  const int left = Margin + labelBand, top = Margin + TitleBand + columnBand;
  const int legendTop = top + chartH + 60;
  const int width = std::max(left + chartW, Margin + LegendWidth) + Margin;
  const int height = legendTop + (int(legend.Entries.size()) + 2) * LegendRow + Margin;

  QByteArray out;
  out.reserve(qsizetype(beads.size()) * 40 + qsizetype(legend.Entries.size()) * 200 + 4096);
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
         "version=\"1.1\" width=\"";
  out += QByteArray::number(double(width) / UnitsPerMm, 'f', 2) + "mm\" height=\"";
  out += QByteArray::number(double(height) / UnitsPerMm, 'f', 2) + "mm\" viewBox=\"0 0 ";
  Number(out, width);
  out += ' ';
  Number(out, height);
  out += "\">\n<title>" + Escaped(chartName) + "</title>\n";
  out += "<rect width=\"100%\" height=\"100%\" fill=\"#FFFFFF\"/>\n";
  out += "<text x=\"";
  Number(out, Margin);
  out += "\" y=\"";
  Number(out, Margin + 45);
  out += "\" font-family=\"sans-serif\" font-size=\"50\" font-weight=\"bold\">" + Escaped(chartName) + "</text>\n";

  // The beads, each colour in one group: one use of the bead's rectangle per
  // bead, which keeps a file of a third of a million beads small.
  out += "<defs><rect id=\"b\" width=\"";
  Number(out, cell.width() - BeadGap);
  out += "\" height=\"";
  Number(out, cell.height() - BeadGap);
  out += "\"/>";
  if (stitch.Raw()) {
    out += "<rect id=\"a\" width=\"";
    Number(out, cell.height() - BeadGap);
    out += "\" height=\"";
    Number(out, cell.width() - BeadGap);
    out += "\"/>";
  }
  if (stitch.Pairs()) {
    // Herringbone's two beads, each leaning towards its partner.
    for (const int column : {0, 1}) {
      out += column ? "<polygon id=\"r\" points=\"" : "<polygon id=\"l\" points=\"";
      const QPolygonF bead = LeaningBead(QRectF(0, 0, cell.width() - BeadGap, cell.height() - BeadGap),
                                         stitch.LeanDegrees(column));
      for (int i = 0; i < bead.size(); ++i) {
        if (i) out += ' ';
        out += QByteArray::number(bead[i].x(), 'f', 1) + ',' + QByteArray::number(bead[i].y(), 'f', 1);
      }
      out += "\"/>";
    }
  }
  out += "</defs>\n";
  out += "<g id=\"beads\" transform=\"translate(";
  Number(out, left);
  out += ' ';
  Number(out, top);
  out += ")\" stroke=\"#5A5A5A\" stroke-width=\"1\">\n";
  if (whole && w > 0) {
    const TColor base = pattern.BaseBeadColor();
    std::vector<std::vector<std::int32_t>> byKey(legend.Entries.size());
    TColor last = 0;
    int lastKey = -1;
    for (int i = 0; i < int(beads.size()); ++i) {
      const StoredBead& b = beads[std::size_t(i)];
      if (b.State == BeadRemoved || !stitch.IsBead(i / w, i % w)) continue;
      const TColor color = b.State == BeadBase ? base : b.Color;
      if (lastKey < 0 || color != last) {
        last = color;
        lastKey = legend.IndexOf(color);
      }
      if (lastKey >= 0) byKey[std::size_t(lastKey)].push_back(i);
    }
    for (std::size_t k = 0; k < byKey.size(); ++k) {
      if (byKey[k].empty()) continue;
      out += "<g fill=\"" + ColorHexText(legend.Entries[k].Color).toLatin1() + "\">\n";
      for (const std::int32_t i : byKey[k]) UseBead(out, stitch, i);
      out += "</g>\n";
    }
    // Round a tube, the first bead of every round (or where a spiral
    // begins) drawn over in black: the step-up diagonal a weaver follows.
    const std::vector<int> starts = stitch.MarkedStarts();
    if (!starts.empty()) {
      out += "<g id=\"stepup\" fill=\"none\" stroke=\"#000000\" stroke-width=\"3\">\n";
      for (const int i : starts) UseBead(out, stitch, i);
      out += "</g>\n";
    }
  }
  out += "</g>\n";

  // A bold line after every tenth column and above every tenth row from the bottom.
  out += "<path id=\"tens\" transform=\"translate(";
  Number(out, left);
  out += ' ';
  Number(out, top);
  out += ")\" fill=\"none\" stroke=\"#000000\" stroke-width=\"2\" d=\"";
  {
    TSegments v{out, true};
    // Herringbone's gap after a bead's column: a line stands in its middle,
    // and a line across runs on over it.
    auto gapAfter = [&](int r, int column, QPoint at) {
      return stitch.Pairs() && column + 1 < dw ? SvgBeadAt(stitch, r, column + 1).x() - at.x() - cell.width() : 0;
    };
    // Right-angle weave's every ten units, in the corners between beads.
    TSegments corner{out, false};
    if (stitch.Raw())
      ForEachRawTensMark(stitch, layout, 0, dh, 0, dw,
                         [&](std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
                           TSegments& line = x1 == x2 ? v : corner;
                           if (x1 == x2) line.Add(int(x1), int(y1), int(y2));
                           else line.Add(int(y1), int(x1), int(x2));
                           line.Flush();
                         });
    for (int c = 9; c + 1 < dw && !stitch.Raw(); c += 10) {
      ForEachDrawnBead(stitch, 0, dh, c, c + 1, [&](int r, int column, TDrawnCell) {
        const QPoint at = SvgBeadAt(stitch, r, column);
        const int x = at.x() + cell.width() + gapAfter(r, column, at) / 2;
        v.Add(x, at.y(), at.y() + cell.height());
      });
      v.Flush();
    }
    TSegments across{out, false};
    for (int r = dh - 10; r > 0 && !stitch.Raw(); r -= 10) {
      ForEachDrawnBead(stitch, r, r + 1, 0, dw, [&](int row, int c, TDrawnCell) {
        const QPoint at = SvgBeadAt(stitch, row, c);
        across.Add(at.y(), at.x(), at.x() + cell.width() + gapAfter(row, c, at));
      });
      across.Flush();
    }
  }
  out += "\"/>\n";

  // Row numbers, right-aligned beside their rows.
  out += "<g id=\"rows\" font-family=\"sans-serif\" font-size=\"";
  Number(out, labelFont);
  out += "\" text-anchor=\"end\">\n";
  const TStitchPoint mean = DrawnMeanStagger(stitch);
  const int rowNumberDown = int(mean.Y * cell.height());
  for (int r = 0; r < dh; ++r) {
    out += "<text x=\"";
    Number(out, left - 5);
    out += "\" y=\"";
    // Right-angle weave's beside the open middles of its rows of units.
    const int middle = stitch.Raw() ? r * unit + (unit + cell.width()) / 2
                                    : r * cell.height() + cell.height() / 2 + rowNumberDown;
    Number(out, top + middle + labelFont * 35 / 100);
    out += "\">" + Escaped(ChartRowLabel(style, dh, r)) + "</text>\n";
  }
  out += "</g>\n";

  // Column numbers above their columns, reading upwards.
  out += "<g id=\"columns\" font-family=\"sans-serif\" font-size=\"";
  Number(out, columnFont);
  out += "\">\n";
  // Half a shifted row's half bead: the number stands over the column's average
  // place. A rope's are its places along a turn, counted from the left.
  const int columnNumberAlong = int(mean.X * cell.width());
  for (int c = 0; c < dw; ++c) {
    // Herringbone's columns stand in pairs, a gap apart.
    const int columnLeft = stitch.Pairs() ? SvgBeadAt(stitch, 0, c).x() : c * cell.width();
    const int middle = stitch.Raw() ? c * unit + (unit + cell.width()) / 2
                                    : columnLeft + cell.width() / 2 + columnNumberAlong;
    out += "<text transform=\"translate(";
    Number(out, left + middle + columnFont * 35 / 100);
    out += ' ';
    Number(out, top - 5);
    out += ") rotate(-90)\">";
    Number(out, c + 1);
    out += "</text>\n";
  }
  out += "</g>\n";

  // The legend: swatch, key, colour, whole name and beads.
  out += "<g id=\"legend\" font-family=\"sans-serif\" font-size=\"";
  Number(out, LegendFont);
  out += "\">\n";
  int y = legendTop;
  for (const TLegendEntry& e : legend.Entries) {
    out += "<rect x=\"";
    Number(out, Margin);
    out += "\" y=\"";
    Number(out, y + 5);
    out += "\" width=\"80\" height=\"40\" fill=\"" + ColorHexText(e.Color).toLatin1() +
           "\" stroke=\"#000000\" stroke-width=\"1\"/>\n<text y=\"";
    Number(out, y + 35);
    out += "\"><tspan x=\"";
    Number(out, Margin + 100);
    out += "\" font-weight=\"bold\">" + Escaped(e.Key) + "</tspan><tspan x=\"";
    Number(out, Margin + 210);
    out += "\">" + ColorHexText(e.Color).toLatin1() + "</tspan><tspan x=\"";
    Number(out, Margin + 380);
    out += "\">" + Escaped(e.Name) + "</tspan><tspan x=\"";
    Number(out, Margin + LegendWidth);
    out += "\" text-anchor=\"end\">";
    Number(out, int(std::min<std::int64_t>(e.Count, INT_MAX)));
    out += "</tspan></text>\n";
    y += LegendRow;
  }
  out += "<text x=\"";
  Number(out, Margin);
  out += "\" y=\"";
  Number(out, y + LegendRow);
  out += "\" font-weight=\"bold\">Total: " + CountText(legend.Beads, "bead", "beads").toLatin1() + ", " +
         CountText(std::int64_t(legend.Entries.size()), "colour", "colours").toLatin1() + "</text>\n";
  out += "</g>\n</svg>\n";
  return out;
}
