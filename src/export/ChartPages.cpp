#include "export/ChartPages.h"
#include "export/ChartPages_Paint.h"
#include "model/DrawnCells.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <cstdlib>

QSizeF BeadFootprintMm(EPattern style, const TPrintOptions& o) {
  double w = 0, h = 0;
  TStitchGeometry(style).Cell(o.BeadWidthMm, o.BeadHeightMm, w, h);
  return QSizeF(w, h);
}

TPageGrid PageGridOf(const TStitchGeometry& stitch, const TPrintOptions& o) {
  TPageGrid g;
  g.Columns = DrawnGridColumns(stitch);
  g.Rows = DrawnGridRows(stitch);
  g.Bead = BeadFootprintMm(stitch.Style(), o);
  g.Units = stitch.Raw();
  if (!g.Units) {
    g.Cell = g.Bead;
    g.Reach = DrawnReach(stitch);
    g.Mean = DrawnMeanStagger(stitch);
    return g;
  }
  // A unit is a standing bead and a bead lying across wide, and as tall; the
  // last units' standing beads (and the bottom row's beads lying across)
  // reach a bead's short side beyond, and a unit's open middle lies half of
  // that further on than its cell's middle.
  const double unit = g.Bead.width() + g.Bead.height();
  g.Cell = QSizeF(unit, unit);
  const double side = unit > 0 ? g.Bead.width() / unit : 0;
  g.Reach = {side, side};
  g.Mean = {side / 2, side / 2};
  return g;
}

TPixelLayout TPageGrid::RawLayout(double unit) const {
  const double sum = Bead.width() + Bead.height();
  const int pitch = std::max(2, int(std::lround(unit)));
  const int side = std::clamp(int(std::lround(sum > 0 ? unit * Bead.width() / sum : unit / 2)), 1, pitch - 1);
  return {0, 0, side, pitch - side, side, pitch - side};
}

QSize FinishedSizeMm(const TBeadPattern& pattern, const TPrintOptions& options) {
  const QSizeF mm = FinishedSizeMmF(pattern, options);
  return QSize(int(std::lround(mm.width())), int(std::lround(mm.height())));
}

QSizeF FinishedSizeMmF(const TBeadPattern& pattern, const TPrintOptions& options) {
  const TStitchGeometry stitch = pattern.Geometry();
  const QSizeF bead = BeadFootprintMm(pattern.BeadPattern(), options);
  // A rope: once around (N + 1/2 beads a turn) by its length, a bead a turn.
  if (stitch.Rope())
    return {(stitch.Width() + 0.5) * bead.width(), stitch.DrawnRows() * bead.height()};
  // Right-angle weave: its units and the beads of the last ones' far sides.
  if (stitch.Raw()) {
    const TPageGrid grid = PageGridOf(stitch, options);
    return {(grid.Columns + grid.Reach.X) * grid.Cell.width(), (grid.Rows + grid.Reach.Y) * grid.Cell.height()};
  }
  // The staggered lines jut out past the others; a chart of one row (or
  // column) has always been measured without.
  const TStitchPoint extent = DrawnExtent(stitch);
  // Herringbone's gaps between pairs are a drawing aid: the woven pairs sit
  // side by side, so the piece is its columns wide.
  if (stitch.Pairs()) return {stitch.Width() * bead.width(), extent.Y * bead.height()};
  return {extent.X * bead.width(), extent.Y * bead.height()};
}

QPageLayout PageLayoutFor(const TPrintOptions& options) {
  return QPageLayout(QPageSize(options.Letter ? QPageSize::Letter : QPageSize::A4),
                     options.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
}

std::vector<std::pair<int, int>> SplitStrips(int count, int capacity) {
  std::vector<std::pair<int, int>> strips;
  if (count <= 0) return strips;
  capacity = std::max(capacity, 1);
  if (count <= capacity) return {{0, count}};
  // As few pages as the capacity allows, the beads spread evenly over them:
  // a chart a little wider than a page is cut in halves, not into a full page
  // and a sliver.
  const int pages = (count + capacity - 1) / capacity;
  // Strips of whole tens keep the bold lines on page edges: the most even
  // such split into that many pages whose last strip is no sliver.
  int step = 0, unevenness = count;
  for (int tens = 10; tens <= capacity; tens += 10) {
    const int last = count - (pages - 1) * tens;
    if (last < 10 || last > capacity) continue;
    if (std::abs(last - tens) < unevenness) {
      step = tens;
      unevenness = std::abs(last - tens);
    }
  }
  if (step > 0) {
    for (int i = 0, first = 0; i < pages; ++i, first += step)
      strips.emplace_back(first, i + 1 < pages ? step : count - first);
    return strips;
  }
  // No whole tens fit: equal strips, the first ones a bead wider.
  for (int i = 0, first = 0; i < pages; ++i) {
    const int n = count / pages + (i < count % pages ? 1 : 0);
    strips.emplace_back(first, n);
    first += n;
  }
  return strips;
}

TChartPages::TChartPages(const TBeadPattern& pattern, const QString& chartName,
                         const TPrintOptions& options)
    : FPattern(pattern), FName(chartName), FOptions(options), FLegend(MakeLegend(pattern)),
      FShopping(MakeShoppingList(FLegend, ShoppingOptionsFor(pattern, options.SparePercent, options.PackGrams))) {
  // A rope's drawn rows are its turns, numbered from the first crocheted;
  // right-angle weave's its rows of units, from the bottom.
  const int h = DrawnGridRows(pattern.Geometry());
  FRowLabels.reserve(std::size_t(h));
  for (int r = 0; r < h; ++r) FRowLabels.push_back(ChartRowLabel(pattern.BeadPattern(), h, r));
}

int TChartPages::PageCount() const {
  return 1 + int(FTiles.size()) + FLegendPages + FWordPages;
}

void TChartPages::Layout(QPagedPaintDevice& device) {
  const QRectF paint = device.pageLayout().paintRect(QPageLayout::Millimeter);
  FArea = paint.size();
  // The pages cut the chart as it is drawn: a rope unrolled, right-angle
  // weave on the boundaries of its units.
  const TStitchGeometry stitch = FPattern.Geometry();
  const TPageGrid grid = PageGridOf(stitch, FOptions);
  const int w = grid.Columns, h = grid.Rows;

  // Bands for the numbers, sized for the largest label font.
  QFont label = LabelFont(2.2);
  const QFontMetricsF lm(label, &device);
  const double px = device.logicalDpiX() / 25.4;
  double widest = 0;
  for (const QString& l : {FRowLabels.empty() ? QString() : FRowLabels.front(),
                           FRowLabels.empty() ? QString() : FRowLabels.back()})
    widest = std::max(widest, lm.horizontalAdvance(l) / px);
  FLabelWidth = widest + 1.5;
  FColumnBand = lm.horizontalAdvance(QString::number(std::max(w, 1))) / px + 1.5;
  FHeader = 20;
  const double scaleBand = FOptions.TrueScale ? 12 : 0;
  const double aw = std::max(10.0, FArea.width() - FLabelWidth);
  const double ah = std::max(10.0, FArea.height() - FHeader - FColumnBand - FooterMm - scaleBand);

  const QSizeF cell = grid.Cell;
  const double shortSide = std::min(grid.Bead.width(), grid.Bead.height());
  // A page cut across a rope ends its half-over rows half a bead further on.
  const double sx = stitch.Rope() ? 0.5 : grid.Reach.X, sy = grid.Reach.Y;
  double scale = 1;
  if (!FOptions.TrueScale && shortSide > 0) {
    const double fit = std::min(aw / ((DrawnColumnSpan(stitch, 0, std::max(w, 1)) + sx) * cell.width()),
                                ah / ((std::max(h, 1) + sy) * cell.height()));
    // Beads never narrower than 3 mm, and no wider than 6 mm however small the chart.
    scale = std::clamp(fit, 3.0 / shortSide, 6.0 / shortSide);
  }
  FCell = QSizeF(cell.width() * scale, cell.height() * scale);
  FBead = QSizeF(grid.Bead.width() * scale, grid.Bead.height() * scale);

  // Herringbone's columns take their pairs' gaps with them.
  const int columns = DrawnColumnsFitting(stitch, (aw - sx * FCell.width()) / FCell.width());
  const int rows = int((ah - sy * FCell.height()) / FCell.height());
  FTiles.clear();
  // A chart that needs several pages across (or down) leaves room on each for
  // the neighbour's last beads, never all of it.
  const int overlap = std::clamp(FOptions.PageOverlap, 0, MaxPageOverlap);
  auto strips = [overlap](int count, int capacity) {
    return SplitStrips(count, count <= capacity ? capacity : std::max(1, capacity - overlap));
  };
  const auto columnStrips = strips(w, columns);
  // Row strips are counted from the bottom, as the rows are numbered.
  const auto rowStrips = strips(h, rows);
  for (auto it = rowStrips.rbegin(); it != rowStrips.rend(); ++it) {
    const int firstRow = h - (it->first + it->second);
    for (const auto& [firstColumn, n] : columnStrips)
      FTiles.push_back(TTile{firstColumn, n, firstRow, it->second, std::min(overlap, firstColumn),
                             std::min(overlap, firstRow)});
  }

  LayoutLegend(device);

  // The word chart, wrapped at run boundaries to the page's width.
  const QFontMetricsF wm(WordFont(), &device);
  const double charMm = wm.horizontalAdvance(QLatin1Char('0')) / px;
  // A few characters to spare: printers hint the font a little wider than measured.
  const int perLine = std::max(20, int(FArea.width() / charMm) - 3);
  FWordLines.clear();
  for (const QString& line : WordChartLines(WordChartText(FPattern, FName, FLegend))) {
    if (line.size() <= perLine) {
      FWordLines << line;
      continue;
    }
    int start = 0;
    bool first = true;
    while (start < line.size()) {
      const int room = first ? perLine : perLine - 4;
      int end = start + room;
      if (end >= line.size()) {
        end = line.size();
      } else {
        const int comma = line.lastIndexOf(QLatin1String(", "), end - 1);
        if (comma > start) end = comma + 2;
      }
      FWordLines << (first ? QString() : QStringLiteral("    ")) + line.mid(start, end - start).trimmed();
      first = false;
      start = end;
    }
  }
  const double lineMm = wm.lineSpacing() / px;
  FWordsPerPage = std::max(1, int((FArea.height() - FooterMm - 10) / lineMm));
  FWordPages = int((FWordLines.size() + FWordsPerPage - 1) / FWordsPerPage);
}

bool TChartPages::Paint(QPagedPaintDevice& device, QString& why, const TPrintProgress& progress) {
  Layout(device);
  if (FPicture.isNull()) FPicture = ChartPicture();
  TPaint p(device, *this);
  if (!p.Painter.isActive()) {
    why = QStringLiteral("the pages could not be started");
    return false;
  }
  const int pages = PageCount();
  p.Pages = pages;
  int page = 0;
  auto next = [&]() {
    ++page;
    if (progress && !progress(page * 100 / pages)) return false;
    if (page < pages && !device.newPage()) return false;
    return true;
  };
  auto stop = [&]() {
    p.Painter.end();
    why = QStringLiteral("printing was cancelled");
    return false;
  };

  PaintCover(p);
  if (!next()) return stop();
  for (const TTile& tile : FTiles) {
    PaintTile(p, tile, page + 1);
    if (!next()) return stop();
  }
  for (int i = 0; i < FLegendPages; ++i) {
    const int first = FLegendStarts[std::size_t(i)];
    const int count = FLegendStarts[std::size_t(i) + 1] - first;
    PaintLegendPage(p, first, std::max(count, 0), i == FLegendPages - 1, page + 1);
    if (!next()) return stop();
  }
  for (int i = 0; i < FWordPages; ++i) {
    const int first = i * FWordsPerPage;
    PaintWordPage(p, first, std::min<int>(FWordsPerPage, FWordLines.size() - first), page + 1);
    if (!next()) return stop();
  }
  if (!p.Painter.end()) {
    why = QStringLiteral("the pages could not be finished");
    return false;
  }
  return true;
}

bool WriteChartPdf(QIODevice& out, const TBeadPattern& pattern, const QString& chartName,
                   const TPrintOptions& options, QString& why, const TPrintProgress& progress) {
  QPdfWriter writer(&out);
  writer.setTitle(chartName);
  writer.setCreator(QStringLiteral("Glintweave"));
  writer.setResolution(600);
  if (!writer.setPageLayout(PageLayoutFor(options))) {
    why = QStringLiteral("the page size could not be set");
    return false;
  }
  TChartPages pages(pattern, chartName, options);
  return pages.Paint(writer, why, progress);
}
