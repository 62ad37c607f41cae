#include "conversion/PictureChart.h"

#include "conversion/CleanColors.h"
#include "conversion/CatalogueFinish.h"
#include "conversion/Dither.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace {

const QString& PrintIds() {
  static const QString ids = [] {
    QString s = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"
                               "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~");
    for (ushort c = 0xA1; c <= 0xFF; ++c)
      if (c != 0xAD) s += QChar(c);  // the soft hyphen prints as nothing
    return s;
  }();
  return ids;
}

}  // namespace

QChar PrintIdFor(int index) {
  const QString& ids = PrintIds();
  return index >= 0 && index < ids.size() ? ids[index] : QLatin1Char(' ');
}

QString ChartSizeProblem(QSize picture, const TChartSettings& settings) {
  if (settings.Width <= 0 && settings.Height <= 0) return QStringLiteral("The chart needs a width or a height in beads.");
  const QSize beads = ChartSizeInBeads(picture, settings.Style, settings.Width, settings.Height);
  if (beads.isEmpty()) return QStringLiteral("The picture is empty.");
  if (beads.width() > 0xFFFF || beads.height() > 0xFFFF ||
      !TBeadPattern::LayoutFits(settings.Style, beads.width(), beads.height(), 1.0f, 1, 1))
    return QString::fromLatin1(ChartTooLargeText);
  return {};
}

int EffectiveMinRegion(const TChartSettings& settings) {
  if (settings.MinRegion > 0) return settings.MinRegion;
  return settings.Colors > 0 || !settings.Palette.empty() ? 2 : 1;
}

TChartResult ColorCells(const TCellGrid& grid, const TChartSettings& settings, const TCancelled& cancelled) {
  TChartResult result;
  result.Columns = grid.Columns;
  result.Rows = grid.Rows;
  if (grid.Cancelled) {
    result.Cancelled = true;
    return result;
  }
  const std::size_t count = grid.Count();
  // The places between right-angle weave's units (round a tube, its whole
  // last column) are no beads: every step leaves them out as it does clear
  // cells, and the chart gets them as base beads.
  const TStitchGeometry stitch(grid.Style, grid.Columns, grid.Rows, grid.Worked);
  auto between = [&](std::size_t i) { return !stitch.IsBead(int(i / grid.Columns), int(i % grid.Columns)); };
  if (stitch.Raw())
    for (std::size_t i = 0; i < count; ++i)
      if (between(i) && !grid.Removed[i]) {
        TCellGrid marked = grid;
        for (std::size_t k = i; k < count; ++k)
          if (between(k)) marked.Removed[k] = 1;
        return ColorCells(marked, settings, cancelled);
      }
  const std::vector<TWeightedLab> distinct = DistinctColors(grid.Average, grid.Removed);

  // The colours beads may take, with the catalogue entry each stands for.
  std::vector<TCatalogueColor> allowed;
  if (!settings.Palette.empty()) {
    std::vector<TLab> labs;
    labs.reserve(settings.Palette.size());
    for (const TCatalogueColor& c : settings.Palette) labs.push_back(LabOf(c.Color));
    const int limit = settings.Colors > 0 ? settings.Colors : int(labs.size());
    for (int j : ChoosePaletteColors(distinct, labs, limit, cancelled)) allowed.push_back(settings.Palette[j]);
  } else if (settings.Colors > 0) {
    for (TColor c : LimitColors(distinct, settings.Colors, cancelled)) allowed.push_back(FreeColor(c));
  } else {
    for (const TWeightedLab& s : distinct) allowed.push_back(FreeColor(ColorOfLab(s.Lab)));
    std::sort(allowed.begin(), allowed.end(),
              [](const TCatalogueColor& x, const TCatalogueColor& y) { return x.Color < y.Color; });
  }
  if (cancelled && cancelled()) {
    result.Cancelled = true;
    return result;
  }
  std::vector<TLab> labs;
  labs.reserve(allowed.size());
  for (const TCatalogueColor& c : allowed) labs.push_back(LabOf(c.Color));

  // Without a limit or a palette every bead keeps its own colour: nothing to diffuse.
  const bool reduced = settings.Colors > 0 || !settings.Palette.empty();
  const bool dither = settings.Dither != EDither::None && reduced;
  std::vector<int> index;
  // Each bead's difference from its cell when the matching already knows it.
  std::vector<double> apart;
  if (allowed.empty()) {
    index.assign(count, -1);
  } else if (settings.Palette.empty() && settings.Colors <= 0) {
    // Every bead its own colour: allowed holds the distinct averages in order.
    index.assign(count, -1);
    for (std::size_t i = 0; i < count; ++i) {
      if (grid.Removed[i]) continue;
      const auto at = std::lower_bound(allowed.begin(), allowed.end(), grid.Average[i],
                                       [](const TCatalogueColor& c, TColor v) { return c.Color < v; });
      index[i] = int(at - allowed.begin());
    }
  } else {
    if (!dither) index = MatchCells(grid, labs, cancelled, &apart);
    else if (settings.Dither == EDither::FloydSteinberg) index = DitherCells(grid, labs, cancelled);
    else index = OrderedDitherCells(grid, labs, settings.Dither == EDither::Ordered4 ? 4 : 8, cancelled);
  }
  if (index.size() != count) {
    result.Cancelled = true;
    return result;
  }
  if (const int minRegion = EffectiveMinRegion(settings); minRegion > 1 && !allowed.empty()) {
    // Cleaned beads are no longer the nearest colours the matching measured.
    apart.clear();
    // Dithered beads keep the colours the dithering mixed; fitting them again would undo the mix.
    if (!CleanChartColors(grid, allowed, index, settings.Palette, minRegion, reduced && !dither, cancelled)) {
      result.Cancelled = true;
      return result;
    }
  }

  // The palette: the colours used, most used first (they get the plainest
  // print identifiers).
  std::vector<std::size_t> uses(allowed.size(), 0);
  for (int j : index)
    if (j >= 0) ++uses[j];
  std::vector<int> order;
  for (int j = 0; j < int(allowed.size()); ++j)
    if (uses[j]) order.push_back(j);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    if (uses[a] != uses[b]) return uses[a] > uses[b];
    return allowed[a].Color < allowed[b].Color;
  });
  result.Palette.reserve(order.size());
  for (int k = 0; k < int(order.size()); ++k) {
    const TCatalogueColor& c = allowed[order[k]];
    const bool catalogued = !c.Code.isEmpty() || !c.Name.isEmpty();
    result.Palette.push_back(MakeColorEntry(catalogued ? EntryName(c) : HexName(c.Color), PrintIdFor(k), c.Color));
    TakeCatalogueFinish(c, result.Finishes);
    if (catalogued) NoteCatalogueColor(result.Names, c);
  }

  // Removed beads carry the commonest colour, so even the colour list an
  // import gathers from every record holds only colours in use.
  const TColor removedColor = order.empty() ? 0xFFFFFF : allowed[order[0]].Color;
  result.Beads.reserve(count);
  double sum = 0;
  std::size_t beads = 0;
  std::unordered_map<std::uint64_t, double> seen;
  for (std::size_t i = 0; i < count; ++i) {
    ConvertedBead b;
    b.Row = std::uint16_t(i / grid.Columns);
    b.Column = std::uint16_t(i % grid.Columns);
    b.Style = grid.Style;
    if (index[i] < 0) {
      b.Status = stitch.Raw() && between(i) ? BeadBase : BeadRemoved;
      b.Color = removedColor;
    } else {
      b.Status = BeadPainted;
      b.Color = allowed[index[i]].Color;
      double d = 0;
      if (!apart.empty()) {
        d = apart[i];
      } else if (b.Color != grid.Average[i]) {
        const std::uint64_t key = (std::uint64_t(b.Color) << 32) | grid.Average[i];
        auto it = seen.find(key);
        if (it == seen.end()) it = seen.emplace(key, DeltaE2000(LabOf(grid.Average[i]), LabOf(b.Color))).first;
        d = it->second;
      }
      sum += d;
      result.MaxDeltaE = std::max(result.MaxDeltaE, d);
      ++beads;
    }
    result.Beads.push_back(b);
  }
  result.MeanDeltaE = beads ? sum / double(beads) : 0;
  TLabelGrid labels{grid.Style, grid.Columns, grid.Rows, std::move(index), grid.Worked};
  result.Isolation = CountIsolated(labels);
  return result;
}

TChartResult MakeChart(const QImage& picture, const TChartSettings& settings, const TCancelled& cancelled) {
  TChartResult result;
  result.Error = ChartSizeProblem(picture.size(), settings);
  if (!result.Error.isEmpty()) return result;
  const QSize beads = ChartSizeInBeads(picture.size(), settings.Style, settings.Width, settings.Height);
  TCellGrid grid = AverageCells(picture, settings.Style, beads, cancelled);
  grid.Worked = settings.Worked;
  return ColorCells(grid, settings, cancelled);
}
