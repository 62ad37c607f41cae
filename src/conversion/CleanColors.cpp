#include "conversion/CleanColors.h"

#include "conversion/RegionCleanup.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace {

// Fitting again stops after this many rounds, or as soon as a round does not help.
constexpr int RefitRounds = 4;
// A catalogue colour is weighed against at most this many of a colour's beads
// and chosen among this many catalogue colours nearest the beads' mean.
constexpr std::size_t WeighedBeads = 256;
constexpr int Candidates = 24;

std::vector<TLab> LabsOf(const std::vector<TCatalogueColor>& colors) {
  std::vector<TLab> out;
  out.reserve(colors.size());
  for (const TCatalogueColor& c : colors) out.push_back(LabOf(c.Color));
  return out;
}

// Cleans index in place; the summed difference of the beads from their cells.
double Clean(const TCellGrid& grid, const std::vector<TLab>& wanted, const std::vector<TLab>& labs,
             std::vector<int>& index, int minRegion) {
  TLabelGrid labels{grid.Style, grid.Columns, grid.Rows, std::move(index), grid.Worked};
  CleanRegions(labels, labs, wanted, minRegion);
  index = std::move(labels.Label);
  double sum = 0;
  for (std::size_t i = 0; i < index.size(); ++i)
    if (index[i] >= 0) sum += DeltaE2000(wanted[i], labs[std::size_t(index[i])]);
  return sum;
}

double Squared(const TLab& a, const TLab& b) {
  return (a.L - b.L) * (a.L - b.L) + (a.A - b.A) * (a.A - b.A) + (a.B - b.B) * (a.B - b.B);
}

// Every colour moved to the middle of the beads that wear it: the mean for
// free colours; for a catalogue, the catalogue colour (not worn by another)
// with the least summed difference to them.
std::vector<TCatalogueColor> Refit(const std::vector<TCatalogueColor>& allowed, const std::vector<int>& index,
                                   const std::vector<TLab>& wanted, const std::vector<TCatalogueColor>& palette,
                                   const std::vector<TLab>& paletteLabs) {
  const std::size_t k = allowed.size();
  std::vector<std::vector<int>> members(k);
  for (std::size_t i = 0; i < index.size(); ++i)
    if (index[i] >= 0) members[std::size_t(index[i])].push_back(int(i));
  std::vector<TCatalogueColor> out = allowed;
  std::unordered_set<TColor> worn;
  for (const TCatalogueColor& c : allowed) worn.insert(c.Color);
  for (std::size_t j = 0; j < k; ++j) {
    const std::vector<int>& group = members[j];
    if (group.empty()) continue;
    TLab mean;
    for (int i : group) {
      mean.L += wanted[std::size_t(i)].L;
      mean.A += wanted[std::size_t(i)].A;
      mean.B += wanted[std::size_t(i)].B;
    }
    const double n = double(group.size());
    mean = {mean.L / n, mean.A / n, mean.B / n};
    if (palette.empty()) {
      out[j] = {ColorOfLab(mean), {}, {}};
      continue;
    }
    std::vector<std::pair<double, int>> near;
    near.reserve(palette.size());
    for (std::size_t p = 0; p < palette.size(); ++p)
      if (palette[p].Color == allowed[j].Color || !worn.count(palette[p].Color))
        near.push_back({Squared(mean, paletteLabs[p]), int(p)});
    const int take = std::min<int>(Candidates, int(near.size()));
    std::partial_sort(near.begin(), near.begin() + take, near.end());
    const std::size_t stride = std::max<std::size_t>(1, group.size() / WeighedBeads);
    auto cost = [&](const TLab& lab) {
      double sum = 0;
      for (std::size_t t = 0; t < group.size(); t += stride) sum += DeltaE2000(wanted[std::size_t(group[t])], lab);
      return sum;
    };
    double bestCost = cost(LabOf(allowed[j].Color));
    for (int t = 0; t < take; ++t) {
      const int p = near[std::size_t(t)].second;
      const double c = cost(paletteLabs[std::size_t(p)]);
      if (c < bestCost - 1e-9) {
        bestCost = c;
        out[j] = palette[std::size_t(p)];
      }
    }
    if (out[j].Color != allowed[j].Color) {
      worn.erase(allowed[j].Color);
      worn.insert(out[j].Color);
    }
  }
  return out;
}

}  // namespace

bool CleanChartColors(const TCellGrid& grid, std::vector<TCatalogueColor>& allowed, std::vector<int>& index,
                      const std::vector<TCatalogueColor>& palette, int minRegion, bool refit,
                      const TCancelled& cancelled) {
  if (allowed.empty() || index.size() != grid.Count()) return true;
  std::vector<TLab> wanted(grid.Count());
  for (std::size_t i = 0; i < grid.Count(); ++i)
    if (!grid.Removed[i]) wanted[i] = LabOf(grid.Average[i]);
  double error = Clean(grid, wanted, LabsOf(allowed), index, minRegion);
  if (!refit) return !(cancelled && cancelled());
  // Each round moves the colours to the middle of the beads that now wear
  // them; the beads keep their colours, so the regions stay as cleaned and no
  // bead needs matching again.
  const std::vector<TLab> paletteLabs = LabsOf(palette);
  for (int round = 0; round < RefitRounds; ++round) {
    if (cancelled && cancelled()) return false;
    std::vector<TCatalogueColor> fitted = Refit(allowed, index, wanted, palette, paletteLabs);
    const std::vector<TLab> labs = LabsOf(fitted);
    double e = 0;
    for (std::size_t i = 0; i < index.size(); ++i)
      if (index[i] >= 0) e += DeltaE2000(wanted[i], labs[std::size_t(index[i])]);
    if (e >= error - 1e-6 * std::max(1.0, error)) break;
    error = e;
    allowed = std::move(fitted);
  }
  // Two colours fitted to the same bead colour are one colour of the chart.
  std::unordered_map<TColor, int> first;
  std::vector<int> same(allowed.size());
  for (std::size_t j = 0; j < allowed.size(); ++j) same[j] = first.emplace(allowed[j].Color, int(j)).first->second;
  for (int& j : index)
    if (j >= 0) j = same[std::size_t(j)];
  return !(cancelled && cancelled());
}
