#include "conversion/Dither.h"

#include <algorithm>
#include <unordered_map>

std::vector<int> MatchCells(const TCellGrid& grid, const std::vector<TLab>& colors, const TCancelled& cancelled) {
  std::vector<int> out(grid.Count(), -1);
  // Photographs repeat their cell colours; each distinct one is matched once.
  std::unordered_map<TColor, int> known;
  for (std::size_t i = 0; i < grid.Count(); ++i) {
    if (grid.Removed[i]) continue;
    if (i % 4096 == 0 && cancelled && cancelled()) return {};
    const TColor c = grid.Average[i];
    auto it = known.find(c);
    if (it == known.end()) it = known.emplace(c, NearestByDeltaE(LabOf(c), colors)).first;
    out[i] = it->second;
  }
  return out;
}

std::vector<int> DitherCells(const TCellGrid& grid, const std::vector<TLab>& colors, const TCancelled& cancelled) {
  const int cols = grid.Columns, rows = grid.Rows;
  std::vector<int> out(grid.Count(), -1);
  std::vector<TLab> wanted(grid.Count());
  for (std::size_t i = 0; i < grid.Count(); ++i) wanted[i] = LabOf(grid.Average[i]);
  auto spread = [&](int r, int c, const TLab& error, double share) {
    if (r < 0 || r >= rows || c < 0 || c >= cols) return;
    const std::size_t i = std::size_t(r) * cols + c;
    if (grid.Removed[i]) return;
    wanted[i].L += error.L * share;
    wanted[i].A += error.A * share;
    wanted[i].B += error.B * share;
  };
  for (int r = 0; r < rows; ++r) {
    if (cancelled && cancelled()) return {};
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
      spread(r, c + step, error, 7.0 / 16);
      spread(r + 1, c - step, error, 3.0 / 16);
      spread(r + 1, c, error, 5.0 / 16);
      spread(r + 1, c + step, error, 1.0 / 16);
    }
  }
  return out;
}
