/*
 * Picks chart colours in CIELAB. LimitColors merges weighted samples onto a coarse RGB grid when
 * there are too many of them, runs a seeded k-means++ start followed by Lloyd's rounds, and rounds
 * the centres to distinct 8-bit colours. ChoosePaletteColors starts from the same k-means. The
 * heaviest clusters claim their nearest unused palette entries, then entries are swapped while a
 * group's summed weighted CIEDE2000 falls. NearestByDeltaE compares small sets exactly and ranks
 * larger ones first by the cheap Rough distance. DistinctColors merges equal cell colours into
 * weighted samples, and the single fixed seed makes every result repeat.
 */
#include "conversion/ColorLimit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <unordered_map>

namespace {

// Squared Euclidean distance in CIELAB; k-means seeds and assigns by this, never by CIEDE2000.
double Squared(const TLab& a, const TLab& b) {
  const double dl = a.L - b.L, da = a.A - b.A, db = a.B - b.B;
  return dl * dl + da * da + db * db;
}

// Close to CIEDE2000 in what it weighs (chroma and hue count less where
// colours are vivid) at a fraction of the cost: good for narrowing a search.
double Rough(const TLab& a, double chromaA, const TLab& b, double chromaB) {
  const double dl = a.L - b.L, da = a.A - b.A, db = a.B - b.B;
  const double dc = chromaA - chromaB;
  // da²+db² minus the squared chroma difference leaves the squared hue difference; it is clamped
  // at zero because rounding can make it slightly negative.
  const double dh2 = std::max(0.0, da * da + db * db - dc * dc);
  // Both weights grow with the first colour's chroma only, so the distance is not symmetric;
  // callers pass the colour being matched first.
  const double sc = 1 + 0.045 * chromaA, sh = 1 + 0.015 * chromaA;
  return dl * dl + dc * dc / (sc * sc) + dh2 / (sh * sh);
}

double Chroma(const TLab& c) { return std::hypot(c.A, c.B); }

// A small fixed-seed generator: the same picture gives the same colours on
// every machine and library.
class TSeeded {
public:
  explicit TSeeded(std::uint64_t seed) : State(seed) {}
  double Next() {  // [0, 1)
    // Each call adds a fixed odd increment to the state and mixes the sum's bits by xor-shifts and
    // multiplies, so consecutive states give unrelated outputs.
    std::uint64_t z = (State += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits over 2^53 fill a double's mantissa exactly, so the result is below 1 and
    // never rounds up to it.
    return double(z >> 11) / double(std::uint64_t(1) << 53);
  }

private:
  std::uint64_t State;
};

// Sets up to this size are searched by CIEDE2000 alone; larger ones are first shortlisted by Rough
// to Narrowed entries.
constexpr int ExactSetSize = 16;
constexpr int Narrowed = 24;

// Samples beyond this are merged by a 6-bit grid (their weighted mean kept),
// so k-means stays quick on huge charts.
constexpr std::size_t MaxFitSamples = 24000;

std::vector<TWeightedLab> Condensed(const std::vector<TWeightedLab>& samples, std::size_t limit) {
  // Small enough sets are returned as they are, with no merging.
  if (samples.size() <= limit) return samples;
  struct TBin {
    double L = 0, A = 0, B = 0, Weight = 0;
  };
  std::unordered_map<std::uint32_t, TBin> bins;
  for (const TWeightedLab& s : samples) {
    const TColor c = ColorOfLab(s.Lab);
    // Each channel's top 6 bits make an 18-bit key: e.g. RGB (200, 17, 255) gives 50 | 4<<6 |
    // 63<<12 = 258354.
    const std::uint32_t key = (RedOf(c) >> 2) | ((GreenOf(c) >> 2) << 6) | ((BlueOf(c) >> 2) << 12);
    TBin& b = bins[key];
    // Sums are weighted, so dividing by the bin's weight later gives the weighted mean.
    b.L += s.Lab.L * s.Weight;
    b.A += s.Lab.A * s.Weight;
    b.B += s.Lab.B * s.Weight;
    b.Weight += s.Weight;
  }
  // Keys in order so the result does not depend on the hash table's order.
  std::vector<std::pair<std::uint32_t, TBin>> ordered(bins.begin(), bins.end());
  std::sort(ordered.begin(), ordered.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<TWeightedLab> out;
  out.reserve(ordered.size());
  for (const auto& [key, b] : ordered) {
    (void)key;
    // A bin's weight is the sum of its samples' weights, so the merged set keeps the total weight.
    out.push_back({{b.L / b.Weight, b.A / b.Weight, b.B / b.Weight}, b.Weight});
  }
  return out;
}

// Index of the first closest centre by squared distance; ties keep the lower index, and an empty
// list gives 0.
int NearestSquared(const TLab& lab, const std::vector<TLab>& centres) {
  int best = 0;
  double bestD = std::numeric_limits<double>::max();
  for (int j = 0; j < int(centres.size()); ++j) {
    const double d = Squared(lab, centres[j]);
    if (d < bestD) {
      bestD = d;
      best = j;
    }
  }
  return best;
}

std::vector<TLab> KMeans(const std::vector<TWeightedLab>& samples, int k, const TCancelled& cancelled) {
  // k-means++: each next centre drawn with probability by weighted squared
  // distance to the centres so far.
  std::vector<TLab> centres;
  // The fixed seed makes the draws, and so the centres, the same on every run.
  TSeeded random(0x5EEDC0105ull);
  // nearest[i] holds sample i's squared distance to its closest centre so far; each pass folds in
  // only the newest centre.
  std::vector<double> nearest(samples.size(), std::numeric_limits<double>::max());
  {
    // The heaviest sample starts, so the start does not hang on one draw.
    std::size_t first = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
      if (samples[i].Weight > samples[first].Weight) first = i;
    centres.push_back(samples[first].Lab);
  }
  while (int(centres.size()) < k) {
    double total = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      nearest[i] = std::min(nearest[i], Squared(samples[i].Lab, centres.back()));
      total += nearest[i] * samples[i].Weight;
    }
    // Every sample already sits on a centre (fewer distinct samples than k), so seeding stops with
    // fewer than k centres rather than duplicating one.
    if (total <= 0) break;
    double target = random.Next() * total;
    // The default is the last sample, in case rounding leaves target just above zero after the
    // whole sum.
    std::size_t pick = samples.size() - 1;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      // Walking the cumulative weights until target goes negative picks sample i with probability
      // nearest[i]·weight/total; a sample on a centre has zero share and is never drawn.
      target -= nearest[i] * samples[i].Weight;
      if (target < 0) {
        pick = i;
        break;
      }
    }
    centres.push_back(samples[pick].Lab);
  }

  // Owners start at -1, so the first round always counts as a move and the centres are updated at
  // least once.
  std::vector<int> owner(samples.size(), -1);
  // At most 40 Lloyd rounds, ending early once no sample changes centre.
  for (int round = 0; round < 40; ++round) {
    // When cancelled, an empty list is returned, which callers treat as no result.
    if (cancelled && cancelled()) return {};
    bool moved = false;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      const int j = NearestSquared(samples[i].Lab, centres);
      if (j != owner[i]) {
        owner[i] = j;
        moved = true;
      }
    }
    if (!moved) break;
    std::vector<TWeightedLab> sums(centres.size(), TWeightedLab{{}, 0});
    for (std::size_t i = 0; i < samples.size(); ++i) {
      TWeightedLab& s = sums[owner[i]];
      s.Lab.L += samples[i].Lab.L * samples[i].Weight;
      s.Lab.A += samples[i].Lab.A * samples[i].Weight;
      s.Lab.B += samples[i].Lab.B * samples[i].Weight;
      s.Weight += samples[i].Weight;
    }
    for (std::size_t j = 0; j < centres.size(); ++j) {
      if (sums[j].Weight > 0) {
        centres[j] = {sums[j].Lab.L / sums[j].Weight, sums[j].Lab.A / sums[j].Weight,
                      sums[j].Lab.B / sums[j].Weight};
      } else {
        // An empty cluster takes over the sample served worst.
        std::size_t worst = 0;
        double worstD = -1;
        for (std::size_t i = 0; i < samples.size(); ++i) {
          // The worst sample is judged against the centres as updated so far this round, weighted
          // by the sample's weight.
          const double d = Squared(samples[i].Lab, centres[owner[i]]) * samples[i].Weight;
          if (d > worstD) {
            worstD = d;
            worst = i;
          }
        }
        // The reseeded centre takes effect at the next assignment.
        centres[j] = samples[worst].Lab;
      }
    }
  }
  return centres;
}

}  // namespace

int NearestByDeltaE(const TLab& lab, const std::vector<TLab>& colors) {
  const int n = int(colors.size());
  // -1 marks an empty set; a caller that indexes colors with the result needs a non-empty set.
  if (n == 0) return -1;
  int best = 0;
  double bestD = std::numeric_limits<double>::max();
  if (n <= ExactSetSize) {
    for (int j = 0; j < n; ++j) {
      const double d = DeltaE2000(lab, colors[j]);
      if (d < bestD) {
        bestD = d;
        best = j;
      }
    }
    return best;
  }
  // The probe's chroma is computed once; each entry's own chroma goes in as Rough's fourth
  // argument.
  const double chroma = Chroma(lab);
  std::vector<std::pair<double, int>> rough(n);
  for (int j = 0; j < n; ++j) rough[j] = {Rough(lab, chroma, colors[j], Chroma(colors[j])), j};
  std::partial_sort(rough.begin(), rough.begin() + Narrowed, rough.end());
  for (int t = 0; t < Narrowed; ++t) {
    const double d = DeltaE2000(lab, colors[rough[t].second]);
    // On equal CIEDE2000 the lower index wins, as in the exact branch where the first found is
    // kept.
    if (d < bestD || (d == bestD && rough[t].second < best)) {
      bestD = d;
      best = rough[t].second;
    }
  }
  return best;
}

std::vector<TWeightedLab> DistinctColors(const std::vector<TColor>& colors,
                                         const std::vector<std::uint8_t>& skip) {
  std::vector<TColor> kept;
  kept.reserve(colors.size());
  // Colours whose index has a non-zero skip flag are left out; indices past the end of skip are
  // kept.
  for (std::size_t i = 0; i < colors.size(); ++i)
    if (i >= skip.size() || !skip[i]) kept.push_back(colors[i]);
  // Sorting brings equal colours together, so each run of equal colours becomes one sample
  // weighted by the run's length: e.g. three equal cells give weight 3.
  std::sort(kept.begin(), kept.end());
  std::vector<TWeightedLab> out;
  for (std::size_t i = 0; i < kept.size();) {
    std::size_t j = i;
    while (j < kept.size() && kept[j] == kept[i]) ++j;
    out.push_back({LabOf(kept[i]), double(j - i)});
    i = j;
  }
  return out;
}

std::vector<TColor> LimitColors(const std::vector<TWeightedLab>& samples, int n, const TCancelled& cancelled) {
  std::vector<TColor> out;
  if (samples.empty() || n <= 0) return out;
  // With no more samples than n, each sample is rounded to 8-bit. Samples that round to the same
  // colour collapse, so fewer than n colours can come back.
  if (int(samples.size()) <= n) {
    for (const TWeightedLab& s : samples) out.push_back(ColorOfLab(s.Lab));
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
  }
  // Above MaxFitSamples the samples are merged first to keep k-means fast.
  const std::vector<TWeightedLab> fit = Condensed(samples, MaxFitSamples);
  const std::vector<TLab> centres = KMeans(fit, n, cancelled);
  // Empty centres mean KMeans was cancelled; the empty result passes that on.
  if (centres.empty()) return out;
  for (const TLab& c : centres) out.push_back(ColorOfLab(c));
  std::sort(out.begin(), out.end());
  // Centres that round to the same 8-bit colour merge, so fewer than n colours can come back.
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::vector<int> ChoosePaletteColors(const std::vector<TWeightedLab>& samples, const std::vector<TLab>& palette,
                                     int n, const TCancelled& cancelled) {
  std::vector<int> chosen;
  const int size = int(palette.size());
  if (size == 0 || n <= 0) return chosen;
  // When the palette is no larger than n, or there is nothing to serve, every index 0..size-1 is
  // returned in order.
  if (size <= n || samples.empty()) {
    chosen.resize(size);
    std::iota(chosen.begin(), chosen.end(), 0);
    return chosen;
  }
  // A third of the free limit, because the refinement below sums CIEDE2000 over every condensed
  // sample for each candidate.
  const std::vector<TWeightedLab> fit = Condensed(samples, MaxFitSamples / 3);
  // Start from a free quantisation, each centre taking its nearest unused
  // palette colour; the heaviest clusters choose first.
  const std::vector<TLab> centres = KMeans(fit, std::min<int>(n, int(fit.size())), cancelled);
  // Cancelled during k-means: nothing is chosen.
  if (cancelled && cancelled()) return {};
  std::vector<double> weight(centres.size(), 0);
  // Each centre's weight is the total weight of the condensed samples nearest to it by squared
  // distance.
  for (const TWeightedLab& s : fit) weight[NearestSquared(s.Lab, centres)] += s.Weight;
  std::vector<int> order(centres.size());
  std::iota(order.begin(), order.end(), 0);
  // Heaviest clusters come first; stable_sort keeps equal weights in centre order so the choice
  // repeats.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return weight[a] > weight[b]; });
  std::vector<std::uint8_t> used(size, 0);
  std::vector<double> chroma(size);
  for (int j = 0; j < size; ++j) chroma[j] = Chroma(palette[j]);
  for (int c : order) {
    int best = -1;
    double bestD = std::numeric_limits<double>::max();
    for (int j = 0; j < size; ++j) {
      if (used[j]) continue;
      const double d = DeltaE2000(centres[c], palette[j]);
      if (d < bestD) {
        bestD = d;
        best = j;
      }
    }
    // There are at most n centres and n < size here, so an unused entry always remains and best is
    // a valid index.
    used[best] = 1;
    chosen.push_back(best);
  }

  // Refine: every group of samples takes, among the palette colours near its
  // centre, the one with the least summed CIEDE2000 over its members.
  constexpr int Candidates = 24;
  // Up to 6 swap rounds, ending early when a round changes nothing.
  for (int round = 0; round < 6; ++round) {
    if (cancelled && cancelled()) return {};
    std::vector<TLab> current;
    for (int j : chosen) current.push_back(palette[j]);
    std::vector<std::vector<int>> members(chosen.size());
    // Groups are rebuilt each round by CIEDE2000 against the current choice, so group g holds the
    // samples served by chosen[g].
    for (int i = 0; i < int(fit.size()); ++i) members[NearestByDeltaE(fit[i].Lab, current)].push_back(i);
    bool changed = false;
    for (std::size_t g = 0; g < chosen.size(); ++g) {
      // A colour serving no sample keeps its entry.
      if (members[g].empty()) continue;
      TLab mean;
      double total = 0;
      for (int i : members[g]) {
        mean.L += fit[i].Lab.L * fit[i].Weight;
        mean.A += fit[i].Lab.A * fit[i].Weight;
        mean.B += fit[i].Lab.B * fit[i].Weight;
        total += fit[i].Weight;
      }
      mean = {mean.L / total, mean.A / total, mean.B / total};
      const double meanChroma = Chroma(mean);
      std::vector<std::pair<double, int>> near;
      for (int j = 0; j < size; ++j)
        if (!used[j] || j == chosen[g]) near.push_back({Rough(mean, meanChroma, palette[j], chroma[j]), j});
      const int take = std::min<int>(Candidates, int(near.size()));
      // Only the Candidates entries nearest the group's mean by Rough get the costly summed
      // CIEDE2000.
      std::partial_sort(near.begin(), near.begin() + take, near.end());
      auto cost = [&](int j) {
        double sum = 0;
        for (int i : members[g]) sum += DeltaE2000(fit[i].Lab, palette[j]) * fit[i].Weight;
        return sum;
      };
      int best = chosen[g];
      double bestCost = cost(best);
      for (int t = 0; t < take; ++t) {
        const int j = near[t].second;
        if (j == chosen[g]) continue;
        const double c = cost(j);
        // A swap needs a gain above 1e-9, so rounding noise between near-equal costs cannot swap
        // colours back and forth.
        if (c < bestCost - 1e-9) {
          bestCost = c;
          best = j;
        }
      }
      if (best != chosen[g]) {
        // The old entry is freed at once, so a later group in the same round may take it.
        used[chosen[g]] = 0;
        used[best] = 1;
        chosen[g] = best;
        changed = true;
      }
    }
    if (!changed) break;
  }
  // The indices are returned in ascending palette order, not cluster order.
  std::sort(chosen.begin(), chosen.end());
  return chosen;
}
