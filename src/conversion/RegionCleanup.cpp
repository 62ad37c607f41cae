#include "conversion/RegionCleanup.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <limits>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

namespace {

// The connected same-label regions of the labelled beads (labels from 0):
// each bead's region, and each region's beads in one list.
struct TRegions {
  std::vector<int> Of;            // region per bead, -1 for unlabelled beads
  std::vector<int> Start;         // region r's beads: Members[Start[r] .. Start[r + 1])
  std::vector<int> Members;
  int Count() const { return int(Start.size()) - 1; }
  int Size(int r) const { return Start[std::size_t(r) + 1] - Start[std::size_t(r)]; }
};

TRegions FindRegions(const TLabelGrid& grid) {
  TRegions out;
  const TStitchGeometry stitch = grid.Geometry();
  const std::size_t n = grid.Count();
  out.Of.assign(n, -1);
  out.Members.reserve(n);
  out.Start.push_back(0);
  std::vector<int> pending;
  for (std::size_t s = 0; s < n; ++s) {
    if (grid.Label[s] < 0 || out.Of[s] >= 0) continue;
    const int region = out.Count();
    const int label = grid.Label[s];
    out.Of[s] = region;
    pending.push_back(int(s));
    while (!pending.empty()) {
      const int i = pending.back();
      pending.pop_back();
      out.Members.push_back(i);
      int around[6];
      const int k = stitch.Neighbours(i / grid.Columns, i % grid.Columns, around);
      for (int t = 0; t < k; ++t) {
        const int j = around[t];
        if (out.Of[std::size_t(j)] >= 0 || grid.Label[std::size_t(j)] != label) continue;
        out.Of[std::size_t(j)] = region;
        pending.push_back(j);
      }
    }
    out.Start.push_back(int(out.Members.size()));
  }
  return out;
}

// Passes in which each bead of a small region chooses for itself; after them
// whole regions move, which always ends (every move joins two regions).
constexpr int BeadByBeadPasses = 8;

// Colours beyond this many are first merged by cubes of CIELAB, so the
// pairwise merging stays quick on charts that keep every cell's own colour.
constexpr std::size_t MaxPairwiseColors = 1536;

int Root(std::vector<int>& parent, int i) {
  while (parent[std::size_t(i)] != i) {
    parent[std::size_t(i)] = parent[std::size_t(parent[std::size_t(i)])];
    i = parent[std::size_t(i)];
  }
  return i;
}

}  // namespace

namespace {

// Counts the beads none of whose neighbours has their kind; kindOf(i) gives
// bead i's kind, RemovedLabel for a bead that is not there.
template <class KindOf>
TIsolation CountIsolatedBy(const TStitchGeometry& stitch, std::size_t count, KindOf kindOf) {
  const int columns = stitch.Width();
  TIsolation out;
  if (columns <= 0) return out;
  int row = 0, column = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const auto kind = kindOf(i);
    if (kind != RemovedLabel) {
      ++out.Beads;
      int around[6];
      const int k = stitch.Neighbours(row, column, around);
      bool alone = true;
      for (int t = 0; t < k && alone; ++t) alone = kindOf(std::size_t(around[t])) != kind;
      if (alone) ++out.Isolated;
    }
    if (++column == columns) {
      column = 0;
      ++row;
    }
  }
  return out;
}

}  // namespace

TIsolation CountIsolated(const TLabelGrid& grid) {
  return CountIsolatedBy(grid.Geometry(), grid.Count(),
                         [&](std::size_t i) { return grid.Label[i]; });
}

QString IsolatedBeadsLine(const TIsolation& isolation) {
  return QStringLiteral("Isolated beads: %1 (%2%)").arg(isolation.Isolated).arg(isolation.Percent(), 0, 'f', 1);
}

QString ColoursLine(int colours) { return QStringLiteral("Colours: %1").arg(colours); }

std::size_t CleanRegions(TLabelGrid& grid, const std::vector<TLab>& colors, const std::vector<TLab>& wanted,
                         int minRegion) {
  if (minRegion <= 1 || grid.Count() == 0) return 0;
  const std::vector<int> original = grid.Label;
  const TStitchGeometry stitch = grid.Geometry();
  std::vector<int> candidates;
  for (int pass = 0;; ++pass) {
    const TRegions regions = FindRegions(grid);
    std::vector<int> small;
    for (int r = 0; r < regions.Count(); ++r)
      if (regions.Size(r) < minRegion) small.push_back(r);
    if (small.empty()) break;
    std::stable_sort(small.begin(), small.end(), [&](int a, int b) { return regions.Size(a) < regions.Size(b); });
    const bool wholeRegions = pass >= BeadByBeadPasses;
    bool moved = false;
    for (int r : small) {
      const int* begin = regions.Members.data() + regions.Start[std::size_t(r)];
      const int* end = begin + regions.Size(r);
      const int label = grid.Label[std::size_t(*begin)];
      // An earlier move this pass may have taken a bead of this region along.
      if (std::any_of(begin, end, [&](int i) { return grid.Label[std::size_t(i)] != label; })) continue;
      candidates.clear();
      bool grown = false;
      for (const int* m = begin; m != end && !grown; ++m) {
        int around[6];
        const int k = stitch.Neighbours(*m / grid.Columns, *m % grid.Columns, around);
        for (int t = 0; t < k; ++t) {
          const int other = grid.Label[std::size_t(around[t])];
          // A neighbour moved into this colour earlier this pass: the region
          // may be large enough now; the next pass sees.
          if (other == label && regions.Of[std::size_t(around[t])] != r) grown = true;
          if (other >= 0 && other != label) candidates.push_back(other);
        }
      }
      if (grown) {
        moved = true;
        continue;
      }
      if (candidates.empty()) continue;
      std::sort(candidates.begin(), candidates.end());
      candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
      if (wholeRegions) {
        int best = candidates.front();
        double bestCost = std::numeric_limits<double>::max();
        for (int c : candidates) {
          double cost = 0;
          for (const int* m = begin; m != end; ++m) cost += DeltaE2000(wanted[std::size_t(*m)], colors[std::size_t(c)]);
          if (cost < bestCost) {
            bestCost = cost;
            best = c;
          }
        }
        for (const int* m = begin; m != end; ++m) grid.Label[std::size_t(*m)] = best;
      } else {
        for (const int* m = begin; m != end; ++m) {
          int best = candidates.front();
          double bestD = std::numeric_limits<double>::max();
          for (int c : candidates) {
            const double d = DeltaE2000(wanted[std::size_t(*m)], colors[std::size_t(c)]);
            if (d < bestD) {
              bestD = d;
              best = c;
            }
          }
          grid.Label[std::size_t(*m)] = best;
        }
      }
      moved = true;
    }
    if (!moved) break;
  }
  std::size_t changed = 0;
  for (std::size_t i = 0; i < grid.Count(); ++i) changed += grid.Label[i] != original[i];
  return changed;
}

std::vector<int> MergeColors(const std::vector<TLab>& colors, const std::vector<std::size_t>& counts, int n) {
  const int k = int(colors.size());
  std::vector<int> parent(static_cast<std::size_t>(k));
  std::iota(parent.begin(), parent.end(), 0);
  std::vector<double> count(counts.begin(), counts.end());
  count.resize(std::size_t(k), 0);
  n = std::max(n, 1);
  int alive = k;
  // Join colours into the more used one.
  auto join = [&](int a, int b) {
    if (count[std::size_t(a)] < count[std::size_t(b)] || (count[std::size_t(a)] == count[std::size_t(b)] && b < a))
      std::swap(a, b);
    parent[std::size_t(b)] = a;
    count[std::size_t(a)] += count[std::size_t(b)];
    --alive;
    return a;
  };

  // Very many colours: first those that share a small cube of CIELAB, the
  // cube growing until few enough are left.
  for (double side = 1.0; alive > n && std::size_t(alive) > MaxPairwiseColors; side *= 1.5) {
    std::unordered_map<std::uint64_t, int> cubes;
    for (int i = 0; i < k; ++i) {
      if (Root(parent, i) != i) continue;
      const TLab& c = colors[std::size_t(i)];
      const auto q = [&](double v) { return std::uint64_t(std::int64_t(std::floor(v / side)) + (1 << 20)); };
      const std::uint64_t key = (q(c.L) << 42) | (q(c.A) << 21) | q(c.B);
      auto [it, fresh] = cubes.emplace(key, i);
      if (!fresh && alive > n) it->second = join(it->second, i);
    }
  }

  // Then pair by pair, each colour remembering its cheapest partner.
  std::vector<int> live;
  for (int i = 0; i < k && alive > n; ++i)
    if (Root(parent, i) == i) live.push_back(i);
  const std::size_t m = live.size();
  std::vector<double> apart(m * m, 0);
  for (std::size_t x = 0; x < m; ++x)
    for (std::size_t y = x + 1; y < m; ++y)
      apart[x * m + y] = apart[y * m + x] = DeltaE2000(colors[std::size_t(live[x])], colors[std::size_t(live[y])]);
  std::vector<std::uint8_t> gone(m, 0);
  std::vector<std::size_t> partner(m, 0);
  std::vector<double> partnerCost(m, 0);
  auto cost = [&](std::size_t x, std::size_t y) {
    return apart[x * m + y] * std::min(count[std::size_t(live[x])], count[std::size_t(live[y])]);
  };
  auto findPartner = [&](std::size_t x) {
    partnerCost[x] = std::numeric_limits<double>::max();
    for (std::size_t y = 0; y < m; ++y) {
      if (y == x || gone[y]) continue;
      const double c = cost(x, y);
      if (c < partnerCost[x]) {
        partnerCost[x] = c;
        partner[x] = y;
      }
    }
  };
  for (std::size_t x = 0; x < m; ++x) findPartner(x);
  while (alive > n) {
    std::size_t best = m;
    for (std::size_t x = 0; x < m; ++x)
      if (!gone[x] && (best == m || partnerCost[x] < partnerCost[best])) best = x;
    if (best == m || partnerCost[best] == std::numeric_limits<double>::max()) break;
    const std::size_t other = partner[best];
    const int kept = join(live[best], live[other]);
    const std::size_t keptAt = kept == live[best] ? best : other;
    const std::size_t lostAt = keptAt == best ? other : best;
    gone[lostAt] = 1;
    for (std::size_t x = 0; x < m; ++x)
      if (!gone[x] && (x == keptAt || partner[x] == best || partner[x] == other)) findPartner(x);
  }
  std::vector<int> out(static_cast<std::size_t>(k));
  for (int i = 0; i < k; ++i) out[std::size_t(i)] = Root(parent, i);
  return out;
}

TLabelGrid LabelsOf(const TBeadPattern& pattern, std::vector<TColor>* colors) {
  TLabelGrid grid;
  grid.Style = pattern.BeadPattern();
  grid.Columns = pattern.BeadPatternWidth();
  grid.Rows = pattern.BeadPatternHeight();
  grid.Worked = pattern.Worked();
  const std::vector<StoredBead>& beads = pattern.Beads();
  grid.Label.assign(beads.size(), RemovedLabel);
  std::unordered_map<TColor, int> labels;
  // The places between right-angle weave's units are no beads: as if removed.
  const TStitchGeometry stitch = pattern.Geometry();
  for (std::size_t i = 0; i < beads.size(); ++i) {
    const StoredBead& b = beads[i];
    if (b.State == BeadRemoved || !stitch.IsBead(b.Row, b.Column)) continue;
    if (b.State == BeadBase) {
      grid.Label[i] = FixedLabel;
      continue;
    }
    auto [it, fresh] = labels.emplace(b.Color, int(labels.size()));
    if (fresh && colors) colors->push_back(b.Color);
    grid.Label[i] = it->second;
  }
  return grid;
}

// Read straight from the beads: a converted photograph has hundreds of
// thousands of colours, and numbering them (LabelsOf) costs far more than the
// conversion itself. A painted bead's kind is its colour, as its label would be.
TIsolation ChartIsolation(const TBeadPattern& pattern) {
  const std::vector<StoredBead>& beads = pattern.Beads();
  const TStitchGeometry stitch = pattern.Geometry();
  return CountIsolatedBy(stitch, beads.size(), [&](std::size_t i) -> std::int64_t {
                           const StoredBead& b = beads[i];
                           if (b.State == BeadRemoved || !stitch.IsBead(b.Row, b.Column)) return RemovedLabel;
                           if (b.State == BeadBase) return FixedLabel;
                           return std::int64_t(b.Color);
                         });
}

int ChartColorCount(const TBeadPattern& pattern) {
  // Colours are 24-bit: one bit per possible colour (2 MiB) counts them
  // without sorting or hashing every bead's colour.
  // A colour is counted as its bit is first set: no pass over the bits after.
  std::vector<std::uint64_t> seen(std::size_t(1) << 18, 0);
  std::unordered_set<TColor> wide;  // a colour beyond 24 bits, should one ever be there
  std::size_t count = 0;
  const TStitchGeometry stitch = pattern.Geometry();
  for (const StoredBead& b : pattern.Beads()) {
    if (b.State == BeadRemoved || b.State == BeadBase || !stitch.IsBead(b.Row, b.Column)) continue;
    if (b.Color > 0xFFFFFFu) {
      wide.insert(b.Color);
      continue;
    }
    std::uint64_t& word = seen[b.Color >> 6];
    const std::uint64_t bit = std::uint64_t(1) << (b.Color & 63);
    if (!(word & bit)) {
      word |= bit;
      ++count;
    }
  }
  return int(count + wide.size());
}

TCleanUpPlan PlanCleanUp(const TBeadPattern& pattern, const TCleanUpSettings& settings) {
  TCleanUpPlan plan;
  std::vector<TColor> colors;
  TLabelGrid grid = LabelsOf(pattern, &colors);
  plan.Before = CountIsolated(grid);
  plan.ColorsBefore = int(colors.size());
  std::vector<TLab> labs;
  labs.reserve(colors.size());
  for (TColor c : colors) labs.push_back(LabOf(c));
  std::vector<TLab> wanted(grid.Count());
  for (std::size_t i = 0; i < grid.Count(); ++i)
    if (grid.Label[i] >= 0) wanted[i] = labs[std::size_t(grid.Label[i])];

  if (settings.Colors > 0 && int(colors.size()) > settings.Colors) {
    std::vector<std::size_t> counts(colors.size(), 0);
    for (int l : grid.Label)
      if (l >= 0) ++counts[std::size_t(l)];
    const std::vector<int> into = MergeColors(labs, counts, settings.Colors);
    for (int& l : grid.Label)
      if (l >= 0) l = into[std::size_t(l)];
    for (std::size_t l = 0; l < into.size(); ++l)
      if (into[l] != int(l) && counts[l] > 0) plan.Merges.emplace_back(colors[l], colors[std::size_t(into[l])]);
  }
  CleanRegions(grid, labs, wanted, settings.MinRegion);

  plan.After = CountIsolated(grid);
  std::vector<std::uint8_t> used(colors.size(), 0);
  const std::vector<StoredBead>& beads = pattern.Beads();
  for (std::size_t i = 0; i < grid.Count(); ++i) {
    const int l = grid.Label[i];
    if (l < 0) continue;
    used[std::size_t(l)] = 1;
    const TColor now = colors[std::size_t(l)];
    if (now == beads[i].Color) continue;
    BeadRecord r;
    r.Color = now;
    r.State = BeadPainted;
    r.Index = std::int32_t(i);
    r.Row = beads[i].Row;
    r.Column = beads[i].Column;
    plan.Changes.push_back(r);
  }
  plan.ColorsAfter = int(std::count(used.begin(), used.end(), 1));
  return plan;
}

QString CleanUpSummary(const TCleanUpPlan& plan) {
  return QStringLiteral("%1 %2; %3 %4.")
      .arg(plan.Changed())
      .arg(plan.Changed() == 1 ? QStringLiteral("bead changes") : QStringLiteral("beads change"))
      .arg(plan.ColorsAfter)
      .arg(plan.ColorsAfter == 1 ? QStringLiteral("colour remains") : QStringLiteral("colours remain"));
}
