/*
 * Gives each non-removed cell of a TCellGrid an index into a colour set: by plain nearest match,
 * by serpentine Floyd-Steinberg error diffusion in CIELAB, or by Bayer ordered dithering in linear
 * light. Every path matches through NearestByDeltaE, marks removed cells -1 and returns an empty
 * vector once cancelled says so. MatchCells matches each distinct cell colour once, possibly on
 * several threads, then looks the result up for each cell.
 */
#include "conversion/Dither.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <atomic>
#include <thread>

std::vector<int> MatchCells(const TCellGrid& grid, const std::vector<TLab>& colors, const TCancelled& cancelled,
                            std::vector<double>* distances) {
  // Photographs repeat their cell colours; each distinct one is matched once,
  // the distinct ones shared out among the processors.
  std::vector<TColor> distinct;
  distinct.reserve(grid.Count());
  for (std::size_t i = 0; i < grid.Count(); ++i)
    if (!grid.Removed[i]) distinct.push_back(grid.Average[i]);
  // Sorted and unique, so each cell can find its colour's slot by binary search later.
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  std::vector<int> nearest(distinct.size(), 0);
  std::vector<double> apart(distinct.size(), 0);
  // Set by any worker that sees cancellation, so the others stop at their next check.
  std::atomic<bool> stopped = false;
  auto work = [&](std::size_t begin, std::size_t end) {
    for (std::size_t k = begin; k < end; ++k) {
      // Cancellation is polled every 1024 colours to keep the callback cheap; a worker that quits
      // leaves its slice partly filled, and the empty result below covers that.
      if (k % 1024 == 0 && (stopped || (cancelled && cancelled()))) {
        stopped = true;
        return;
      }
      nearest[k] = NearestByDeltaE(LabOf(distinct[k]), colors, &apart[k]);
    }
  };
  const std::size_t threads =
      distinct.size() < 4096 ? 1 : std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 4);
  std::vector<std::thread> helpers;
  // Ceiling share: e.g. 10000 colours on 3 threads give slices of 3334, the last clipped to end at
  // 10000.
  const std::size_t share = (distinct.size() + threads - 1) / threads;
  for (std::size_t t = 1; t < threads; ++t)
    helpers.emplace_back(work, std::min(distinct.size(), t * share), std::min(distinct.size(), (t + 1) * share));
  // The calling thread takes the first slice itself while the helpers run.
  work(0, std::min(distinct.size(), share));
  for (std::thread& h : helpers) h.join();
  if (stopped) return {};

  std::vector<int> out(grid.Count(), -1);
  if (distances) distances->assign(grid.Count(), 0);
  for (std::size_t i = 0; i < grid.Count(); ++i) {
    if (grid.Removed[i]) continue;
    // Every kept cell's colour is in distinct, so lower_bound lands on its exact slot.
    const std::size_t k = std::lower_bound(distinct.begin(), distinct.end(), grid.Average[i]) - distinct.begin();
    out[i] = nearest[k];
    if (distances) (*distances)[i] = apart[k];
  }
  return out;
}

std::vector<int> DitherCells(const TCellGrid& grid, const std::vector<TLab>& colors, const TCancelled& cancelled) {
  const int cols = grid.Columns, rows = grid.Rows;
  std::vector<int> out(grid.Count(), -1);
  std::vector<TLab> wanted(grid.Count());
  // Wanted colours start as each cell's own and gather diffused error as the scan reaches them.
  for (std::size_t i = 0; i < grid.Count(); ++i) wanted[i] = LabOf(grid.Average[i]);
  auto spread = [&](int r, int c, const TLab& error, double share) {
    if (r < 0 || r >= rows || c < 0 || c >= cols) return;
    const std::size_t i = std::size_t(r) * cols + c;
    // Removed cells take no error, so the share aimed at them is dropped rather than passed on.
    if (grid.Removed[i]) return;
    wanted[i].L += error.L * share;
    wanted[i].A += error.A * share;
    wanted[i].B += error.B * share;
  };
  for (int r = 0; r < rows; ++r) {
    if (cancelled && cancelled()) return {};
    // The scan direction alternates by row, and step points the error ahead in that direction.
    const bool back = WorkedRightToLeft(r);
    const int step = back ? -1 : 1;
    for (int k = 0; k < cols; ++k) {
      const int c = back ? cols - 1 - k : k;
      const std::size_t i = std::size_t(r) * cols + c;
      if (grid.Removed[i]) continue;
      // Accumulated error can leave the colour solid; keep it where colours are.
      TLab w = wanted[i];
      w.L = std::clamp(w.L, 0.0, 100.0);
      w.A = std::clamp(w.A, -128.0, 128.0);
      w.B = std::clamp(w.B, -128.0, 128.0);
      const int j = NearestByDeltaE(w, colors);
      out[i] = j;
      const TLab error{w.L - colors[j].L, w.A - colors[j].A, w.B - colors[j].B};
      // 7/16 goes to the next cell in scan order, 3/16 below and behind, 5/16 straight below and
      // 1/16 below and ahead; the shares sum to 1.
      spread(r, c + step, error, 7.0 / 16);
      spread(r + 1, c - step, error, 3.0 / 16);
      spread(r + 1, c, error, 5.0 / 16);
      spread(r + 1, c + step, error, 1.0 / 16);
    }
  }
  return out;
}

namespace {
// The Bayer threshold of (row, column) for a matrix of side 2^bits, in [0, side^2).
int BayerRank(int row, int column, int bits) {
  int rank = 0;
  for (int b = 0; b < bits; ++b) {
    const int x = (column >> b) & 1, y = (row >> b) & 1;
    // Bit pairs of column and row are taken lowest first, each pushed in above the earlier ones.
    // For side 2 this gives ranks 0 and 2 on row 0, and 3 and 1 on row 1.
    rank = (rank << 2) | ((x ^ y) << 1) | y;
  }
  return rank;
}
}  // namespace

std::vector<int> OrderedDitherCells(const TCellGrid& grid, const std::vector<TLab>& colors, int side,
                                    const TCancelled& cancelled) {
  // A side of 8 or more becomes 8; anything smaller becomes 4.
  const int bits = side >= 8 ? 3 : 2;
  side = 1 << bits;
  std::vector<int> out(grid.Count(), -1);
  if (colors.empty()) return out;
  // The offsets span the typical gap between a colour and its nearest other
  // colour, in linear light, so neighbouring colours mix and distant ones never do.
  std::vector<TLinearRgb> linear;
  for (const TLab& c : colors) linear.push_back(LinearOfLab(c));
  double gaps = 0;
  for (std::size_t a = 0; a < linear.size(); ++a) {
    double nearest = std::numeric_limits<double>::max();
    for (std::size_t b = 0; b < linear.size(); ++b) {
      if (a == b) continue;
      const double dr = linear[a].R - linear[b].R, dg = linear[a].G - linear[b].G, db = linear[a].B - linear[b].B;
      // Distance to the nearest other colour, Euclidean in linear RGB.
      nearest = std::min(nearest, std::sqrt(dr * dr + dg * dg + db * db));
    }
    gaps += linear.size() > 1 ? nearest : 0;
  }
  // spread is the mean of those nearest gaps; a single colour gives 0 and so no offset.
  const double spread = linear.empty() ? 0 : gaps / double(linear.size());
  for (int r = 0; r < grid.Rows; ++r) {
    if (cancelled && cancelled()) return {};
    for (int c = 0; c < grid.Columns; ++c) {
      const std::size_t i = std::size_t(r) * grid.Columns + c;
      if (grid.Removed[i]) continue;
      // t is centred on 0: with side 4, rank 0 gives 0.5/16 − 0.5 = −0.46875 and rank 15 gives
      // +0.46875.
      const double t = (BayerRank(r % side, c % side, bits) + 0.5) / double(side * side) - 0.5;
      TLinearRgb v = LinearOf(grid.Average[i]);
      // The same offset goes to all three channels, lightening or darkening the cell, and each
      // channel is clamped to 0..1.
      v.R = std::clamp(v.R + t * spread, 0.0, 1.0);
      v.G = std::clamp(v.G + t * spread, 0.0, 1.0);
      v.B = std::clamp(v.B + t * spread, 0.0, 1.0);
      out[i] = NearestByDeltaE(LabOfLinear(v), colors);
    }
  }
  return out;
}
