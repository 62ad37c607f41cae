// Which bead lies under a pixel.
//
// The bead is computed from the layout the beads are placed by, so a lookup
// costs the same on any chart; the bead's rectangle confirms the answer. Only
// when the store is not the full grid of that layout does the lookup scan,
// starting at the bead found last and then on the other side of it.
#include "model/Beads_Classes.h"
#include "platform/Guard.h"

#include <algorithm>

namespace {
bool Contains(const PlacedBead& b, int x, int y) {
  return b.Left <= x && x <= b.Right && b.Top <= y && y <= b.Bottom;
}

// The positions along one axis whose span [start, start + size] holds p: at
// most two, when neighbouring spans touch.
// reciprocal: 2^32 / pitch rounded up; the quotient it gives is at most one
// too large for any distance within MaxChartPosition, and is then corrected.
int AxisCandidates(int p, int origin, int pitch, std::uint64_t reciprocal, int size, int count,
                   int out[2]) {
  const int d = p - origin;
  if (d < 0 || pitch <= 0) return 0;
  int k = int((std::uint64_t(unsigned(d)) * reciprocal) >> 32);
  if (k * pitch > d) --k;
  int n = 0;
  if (k < count && d - k * pitch <= size) out[n++] = k;
  if (k >= 1 && k - 1 < count && d - (k - 1) * pitch <= size) out[n++] = k - 1;
  return n;
}
}  // namespace

int TBeadPattern::LocateByLayout(int x, int y, bool& stale) const {
  const TLayout& L = FLayout;
  int rows[2], columns[2];
  int best = -1;
  auto consider = [&](int r, int c) {
    const int index = r * L.Width + c;
    const StoredBead& stored = FBeads[std::size_t(index)];
    if (stored.Row != r || stored.Column != c) { stale = true; return; }
    if (Contains(Bead(stored), x, y) && (best < 0 || index < best)) best = index;
  };
  if (L.Stitch.Raw()) {
    // Right-angle weave: the unit under the point, its beads and those of
    // the units before it (a bead's edges count as its own).
    const std::int64_t pitch = TStitchGeometry::RawPitch(L);
    const std::int64_t dx = std::int64_t(x) - L.Left, dy = std::int64_t(y) - L.Top;
    if (pitch <= 0 || dx < 0 || dy < 0) return best;
    const std::int64_t i = dx / pitch, j = dy / pitch;
    const TStitchGeometry now(BPraw, L.Width, L.Height, FWorked);
    for (std::int64_t r = 2 * j - 1; r <= 2 * j + 2; ++r)
      for (std::int64_t c = i - 1; c <= i + 1; ++c)
        if (r >= 0 && r < L.Height && c >= 0 && c < L.Width && now.IsBead(int(r), int(c))) consider(int(r), int(c));
  } else if (L.Stitch.Rope()) {
    // The drawn rows under the point, and in each the beads either side of it.
    const TStitchGeometry& g = L.Stitch;
    const std::int64_t count = std::int64_t(L.Width) * L.Height;
    const int nr = AxisCandidates(y, L.Top, L.RowPitch, L.RowReciprocal, L.BeadHeight, g.DrawnRows(), rows);
    for (int i = 0; i < nr; ++i) {
      const int j = g.DrawnRows() - 1 - rows[i];
      const std::int64_t start = g.RopeRowStart(j), end = std::min(g.RopeRowStart(j + 1), count);
      if (start >= end) continue;
      const int firstIndex = g.RopeIndex(start);
      const int rowLeft = int(g.Rect(L, firstIndex / L.Width, firstIndex % L.Width).Left);
      const int nc = AxisCandidates(x, rowLeft, L.ColumnPitch, L.ColumnReciprocal, L.BeadWidth,
                                    int(end - start), columns);
      for (int k = 0; k < nc; ++k) {
        const int index = g.RopeIndex(start + columns[k]);
        consider(index / L.Width, index % L.Width);
      }
    }
  } else if (L.Stitch.Pairs()) {
    // Herringbone's pairs stand apart: the pair under the point, and the
    // columns either side of its middle.
    const int nr = AxisCandidates(y, L.Top, L.RowPitch, L.RowReciprocal, L.BeadHeight, L.Height, rows);
    const int pairPitch = 2 * L.ColumnPitch + L.Stitch.PairGapPixels(L.BeadWidth);
    const int d = x - L.Left;
    if (d >= 0 && pairPitch > 0) {
      const int k = d / pairPitch;
      for (int i = 0; i < nr; ++i)
        for (int c = 2 * k - 1; c <= 2 * k + 2; ++c)
          if (c >= 0 && c < L.Width) consider(rows[i], c);
    }
  } else if (L.Stitch.StaggersRows()) {
    // A staggered line's beads start where its first bead lies.
    const int nr = AxisCandidates(y, L.Top, L.RowPitch, L.RowReciprocal, L.BeadHeight, L.Height, rows);
    for (int i = 0; i < nr; ++i) {
      const int rowLeft = int(L.Stitch.Rect(L, rows[i], 0).Left);
      const int nc = AxisCandidates(x, rowLeft, L.ColumnPitch, L.ColumnReciprocal, L.BeadWidth, L.Width, columns);
      for (int j = 0; j < nc; ++j) consider(rows[i], columns[j]);
    }
  } else if (L.Stitch.StaggersColumns()) {
    const int nc = AxisCandidates(x, L.Left, L.ColumnPitch, L.ColumnReciprocal, L.BeadWidth, L.Width, columns);
    for (int j = 0; j < nc; ++j) {
      const int c = columns[j];
      const int columnTop = int(L.Stitch.Rect(L, 0, c).Top);
      const int nr = AxisCandidates(y, columnTop, L.RowPitch, L.RowReciprocal, L.BeadHeight, L.Height, rows);
      for (int i = 0; i < nr; ++i) consider(rows[i], c);
    }
  } else {
    const int nr = AxisCandidates(y, L.Top, L.RowPitch, L.RowReciprocal, L.BeadHeight, L.Height, rows);
    const int nc = AxisCandidates(x, L.Left, L.ColumnPitch, L.ColumnReciprocal, L.BeadWidth, L.Width, columns);
    for (int i = 0; i < nr; ++i)
      for (int j = 0; j < nc; ++j) consider(rows[i], columns[j]);
  }
  return best;
}

int TBeadPattern::LocateByScan(int x, int y) const {
  const int count = int(FBeads.size());
  const int hint = std::clamp(FHint.Index, 0, count - 1);
  bool backward;
  if (y < FHint.Top) backward = true;
  else if (y > FHint.Bottom) backward = false;
  else backward = x < FHint.Left;
  // The chosen direction first, then the other side of the hint.
  if (backward) {
    for (int i = hint; i >= 0; --i) if (Contains(Bead(std::size_t(i)), x, y)) return i;
    for (int i = hint + 1; i < count; ++i) if (Contains(Bead(std::size_t(i)), x, y)) return i;
  } else {
    for (int i = hint; i < count; ++i) if (Contains(Bead(std::size_t(i)), x, y)) return i;
    for (int i = hint - 1; i >= 0; --i) if (Contains(Bead(std::size_t(i)), x, y)) return i;
  }
  return -1;
}

std::optional<TColor> TBeadPattern::FindBeadInfo(int x, int y, TBeadHit& out) {
  try {
    if (FHintStale) {
      FHint = {};
      FHintStale = false;
    }
    if (FBeads.empty()) return std::nullopt;
    int index = -1;
    bool stale = !FLayout.Valid ||
                 std::size_t(FLayout.Width) * std::size_t(FLayout.Height) != FBeads.size();
    if (!stale) index = LocateByLayout(x, y, stale);
    if (stale) index = LocateByScan(x, y);
    if (index < 0) return std::nullopt;
    const PlacedBead b = Bead(std::size_t(index));
    if (b.State == BeadRemoved || !Geometry().IsBead(b.Row, b.Column)) return std::nullopt;
    out = {b.Row, b.Column, b.Left, b.Top, b.Right, b.Bottom, index};
    FHint = {index, b.Top, b.Left, b.Bottom, b.Right};
    return ShownColor(b);
  } catch (const std::exception&) {
    ShowError(QStringLiteral("Find Bead Info Failure "));
    return std::nullopt;
  }
}

// A place of the store that is no bead (between right-angle weave's units)
// is not looked up either: nothing is listed, selected or traced there.
std::optional<TColor> TBeadPattern::GetBeadInfo(int index, BeadRecord& out) const {
  if (index < 0 || std::size_t(index) >= FBeads.size()) return std::nullopt;
  if (!Geometry().IsBead(FBeads[std::size_t(index)].Row, FBeads[std::size_t(index)].Column)) return std::nullopt;
  const PlacedBead b = Bead(std::size_t(index));
  out = {b.Color, b.State, index, b.Row, b.Column, b.Left, b.Top, b.Right, b.Bottom};
  return ShownColor(b);
}

int TBeadPattern::NearestBead(int x, int y) const {
  if (FBeads.empty()) return -1;
  const TLayout& L = FLayout;
  const std::int64_t px = x, py = y;
  auto distance = [&](const PlacedBead& b) {
    const std::int64_t dx = px < b.Left ? b.Left - px : px >= b.Right ? px - b.Right + 1 : 0;
    const std::int64_t dy = py < b.Top ? b.Top - py : py >= b.Bottom ? py - b.Bottom + 1 : 0;
    return dx * dx + dy * dy;
  };
  const int count = int(FBeads.size());
  int best = -1;
  std::int64_t bestDistance = INT64_MAX;
  auto consider = [&](int index) {
    const std::int64_t d = distance(Bead(std::size_t(index)));
    if (d < bestDistance || (d == bestDistance && index < best)) {
      bestDistance = d;
      best = index;
    }
  };
  const bool grid = L.Valid && L.ColumnPitch > 0 && L.RowPitch > 0 && !L.Stitch.Rope() &&
                    std::size_t(L.Width) * std::size_t(L.Height) == FBeads.size();
  const TStitchGeometry now = Geometry();
  if (!grid) {
    for (int i = 0; i < count; ++i)
      if (now.IsBead(FBeads[std::size_t(i)].Row, FBeads[std::size_t(i)].Column)) consider(i);
    return best;
  }
  if (L.Stitch.Raw()) {
    // The unit the point falls in, clamped to the chart, and the beads of
    // the units around it: never a place between units.
    const std::int64_t pitch = TStitchGeometry::RawPitch(L);
    auto unit = [&](std::int64_t d, int n) {
      return int(std::clamp<std::int64_t>(d < 0 ? 0 : d / pitch, 0, std::max(0, n - 1)));
    };
    const int i = unit(px - L.Left, L.Width), j = unit(py - L.Top, (L.Height + 1) / 2);
    const TStitchGeometry raw(BPraw, L.Width, L.Height, FWorked);
    for (int r = std::max(0, 2 * j - 2); r <= std::min(L.Height - 1, 2 * j + 3); ++r)
      for (int c = std::max(0, i - 1); c <= std::min(L.Width - 1, i + 1); ++c)
        if (raw.IsBead(r, c)) consider(r * L.Width + c);
    return best;
  }
  // The row and column the point would fall in, clamped to the chart; a
  // staggered neighbour or one across a gap can be nearer, so the two rows
  // and columns either side are looked at too.
  auto around = [](std::int64_t d, int pitch, int n) {
    return int(std::clamp<std::int64_t>(d < 0 ? 0 : d / pitch, 0, n - 1));
  };
  const int row = around(py - L.Top, L.RowPitch, L.Height);
  // Herringbone's gaps between pairs make a column's pitch a little wider.
  const int column = L.Stitch.Pairs()
                         ? around(2 * (px - L.Left), 2 * L.ColumnPitch + L.Stitch.PairGapPixels(L.BeadWidth), L.Width)
                         : around(px - L.Left, L.ColumnPitch, L.Width);
  for (int r = std::max(0, row - 2); r <= std::min(L.Height - 1, row + 2); ++r)
    for (int c = std::max(0, column - 2); c <= std::min(L.Width - 1, column + 2); ++c) consider(r * L.Width + c);
  return best;
}
