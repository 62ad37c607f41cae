// The stitch geometry's questions that are not asked per pixel: the nearest
// bead to a point, mirror partners and the order the beads are worked.
#include "model/StitchGeometry.h"

#include <algorithm>
#include <cmath>

namespace {
// Floating-point slack: an ideal line through bead centres puts others at
// exactly representable distances such as 0.5.
constexpr double Slack = 1e-9;
}  // namespace

int TStitchGeometry::Unique(int (&out)[6], int n) {
  int kept = 0;
  for (int i = 0; i < n; ++i)
    if (std::find(out, out + kept, out[i]) == out + kept) out[kept++] = out[i];
  return kept;
}

int TStitchGeometry::RopeNeighbours(int row, int column, int (&out)[6]) const {
  const std::int64_t k = RopePlace(row, column), count = std::int64_t(FWidth) * FHeight;
  int n = 0;
  for (const std::int64_t d : {std::int64_t(FWidth) + 1, std::int64_t(FWidth), std::int64_t(1)})
    for (const std::int64_t there : {k - d, k + d})
      if (there >= 0 && there < count) out[n++] = RopeIndex(there);
  return n;
}

int TStitchGeometry::RawNeighbours(int row, int column, int (&out)[6]) const {
  // The other beads of the one or two units the bead belongs to.
  const int units = UnitsAcross();
  int n = 0;
  auto add = [&](int r, int c) {
    if (r < 0 || r >= FHeight) return;
    if (FRound && units > 0) c = ((c % units) + units) % units;
    if (c < 0 || !IsBead(r, c) || (r == row && c == column)) return;
    out[n++] = r * FWidth + c;
  };
  auto unit = [&](int j, int i) {  // every bead of unit (j, i) but this one
    if (j < 0 || 2 * j + 1 >= FHeight) return;
    if (!FRound && (i < 0 || i >= units)) return;
    add(2 * j, i);
    add(2 * j + 2, i);
    add(2 * j + 1, i);
    add(2 * j + 1, i + 1);
  };
  if (row % 2 == 0) {
    unit(row / 2 - 1, column);
    unit(row / 2, column);
  } else {
    unit(row / 2, column - 1);
    unit(row / 2, column);
  }
  return Unique(out, n);
}

int TStitchGeometry::RawNearestBead(TStitchPoint p) const {
  const int units = UnitsAcross();
  if (units <= 0) {
    if (FWidth <= 0) return -1;
  }
  // Around a tube a point lies once on every turn: take it on the chart's.
  double turns = 0;
  if (FRound && units > 0) {
    turns = std::floor(p.X / units);
    p.X -= turns * units;
  }
  const int r0 = int(std::floor(2 * p.Y)), c0 = int(std::floor(p.X));
  int best = -1;
  double bestDistance = 1.0 + Slack;
  for (int r = std::max(0, r0 - 1); r <= std::min(FHeight - 1, r0 + 2); ++r)
    for (int c = c0 - 1; c <= c0 + 2; ++c) {
      int at = c;
      if (FRound && units > 0) at = ((c % units) + units) % units;
      if (at < 0 || at >= FWidth || !IsBead(r, at)) continue;
      // The centre of this column's bead where c lies, past the seam as far
      // as c goes.
      const double x = Centre(r, at).X + (c - at);
      const double d = std::hypot(x - p.X, Centre(r, at).Y - p.Y);
      if (d < bestDistance) {
        bestDistance = d;
        best = r * FWidth + at;
      }
    }
  return best;
}

int TStitchGeometry::RopeNearestBead(TStitchPoint p) const {
  // The drawn rows either side of p, and in each the places either side of it.
  const std::int64_t count = std::int64_t(FWidth) * FHeight;
  const int j0 = FDrawnRows - 1 - int(std::floor(p.Y + 0.5));
  int best = -1;
  double bestDistance = 1.0 + Slack;
  for (int j = j0 - 1; j <= j0 + 1; ++j) {
    if (j < 0 || j >= FDrawnRows) continue;
    const std::int64_t start = RopeRowStart(j), end = std::min(RopeRowStart(j + 1), count);
    const std::int64_t guess = start + std::int64_t(std::floor(p.X - (j % 2 ? 0.5 : 0.0)));
    for (std::int64_t k = guess - 1; k <= guess + 1; ++k) {
      if (k < start || k >= end) continue;
      const int index = RopeIndex(k);
      const TStitchPoint c = Centre(index / FWidth, index % FWidth);
      const double d = std::hypot(c.X - p.X, c.Y - p.Y);
      if (d < bestDistance) {
        bestDistance = d;
        best = index;
      }
    }
  }
  return best;
}

int TStitchGeometry::ColumnNear(double x) const {
  if (!FPairs) return int(std::floor(x));
  // Herringbone: pair k starts at k (2 + gap); its second column one on.
  const double pair = 2 + FPairGap;
  const int k = int(std::floor((x + 0.5 + FPairGap / 2) / pair));
  return 2 * k + (x - k * pair >= 0.5 ? 1 : 0);
}

int TStitchGeometry::NearestBead(TStitchPoint p) const {
  if (FWidth <= 0 || FHeight <= 0) return -1;
  if (FRope) return RopeNearestBead(p);
  if (FRaw) return RawNearestBead(p);
  // Around a tube a point lies once on every turn: take it on the chart's.
  const double turn = TurnLength();
  if (FRound) p.X -= turn * std::floor((p.X + 0.5) / turn);
  const int r0 = int(std::floor(p.Y)), c0 = ColumnNear(p.X);
  int best = -1;
  double bestDistance = 1.0 + Slack;
  for (int r = std::max(0, r0 - 1); r <= std::min(FHeight - 1, r0 + 1); ++r)
    for (int dc = -1; dc <= 1; ++dc) {
      int c = c0 + dc;
      double x = 0;
      if (FRound) {
        // The column beyond the seam, at its place one turn over.
        const int wrapped = ((c % FWidth) + FWidth) % FWidth;
        x = Centre(r, wrapped).X + (c - wrapped) / FWidth * turn;
        c = wrapped;
      } else {
        if (c < 0 || c >= FWidth) continue;
        x = Centre(r, c).X;
      }
      const double d = std::hypot(x - p.X, Centre(r, c).Y - p.Y);
      if (d < bestDistance) {
        bestDistance = d;
        best = r * FWidth + c;
      }
    }
  return best;
}

int TStitchGeometry::BeadAtCentre(TStitchPoint p) const {
  if (FWidth <= 0 || FHeight <= 0) return -1;
  if (FRope || FRaw) {
    const int nearest = FRope ? RopeNearestBead(p) : RawNearestBead(p);
    if (nearest < 0) return -1;
    TStitchPoint c = Centre(nearest / FWidth, nearest % FWidth);
    // Round a right-angle weave tube the point may lie turns away.
    if (FRaw && FRound && UnitsAcross() > 0)
      c.X += UnitsAcross() * std::round((p.X - c.X) / UnitsAcross());
    return std::abs(c.X - p.X) < Slack && std::abs(c.Y - p.Y) < Slack ? nearest : -1;
  }
  auto whole = [](double v, int& out) {
    const double r = std::round(v);
    if (std::abs(v - r) > Slack) return false;
    out = int(r);
    return true;
  };
  int row = 0, column = 0;
  if (FPairs) {
    // Herringbone has no stagger; its pairs stand apart.
    double x = p.X;
    double turns = 0;
    if (FRound) {
      turns = std::floor((x + 0.5) / TurnLength());
      x -= turns * TurnLength();
    }
    if (!whole(p.Y, row) || row < 0 || row >= FHeight) return -1;
    column = ColumnNear(x);
    if (column < 0 || column >= FWidth) return -1;
    return std::abs(Centre(row, column).X - x) < Slack ? row * FWidth + column : -1;
  }
  // The stagger moves a bead by half a pitch: try the line both ways.
  for (double dy : {0.0, -0.5})
    for (double dx : {0.0, -0.5}) {
      if (!whole(p.Y + dy, row) || !whole(p.X + dx, column)) continue;
      int turns = 0;
      if (FRound) {
        const int wrapped = ((column % FWidth) + FWidth) % FWidth;
        turns = column - wrapped;
        column = wrapped;
      }
      if (row < 0 || row >= FHeight || column < 0 || column >= FWidth) continue;
      const TStitchPoint c = Centre(row, column);
      if (std::abs(c.X + turns - p.X) < Slack && std::abs(c.Y - p.Y) < Slack) return row * FWidth + column;
    }
  return -1;
}

std::vector<int> TStitchGeometry::MirrorPartners(int index, int mode) const {
  std::vector<int> partners;
  if (mode <= 0 || FWidth <= 0 || index < 0 || index >= FWidth * FHeight ||
      !IsBead(index / FWidth, index % FWidth))
    return partners;
  // The outermost bead centres: the stagger puts them in the first two rows
  // and columns (four columns for two-drop peyote).
  double x0 = 1e18, x1 = -1e18, y0 = 1e18, y1 = -1e18;
  if (FRope) {
    // The unrolled rope: its long rows reach from 0 to N, its drawn rows
    // from 0 to the last.
    x0 = 0, x1 = FWidth, y0 = 0, y1 = FDrawnRows - 1;
  }
  for (int r = 0; !FRope && r < std::min(FHeight, 4); ++r)
    for (int c = 0; c < std::min(FWidth, 4); ++c)
      for (int rr : {r, FHeight - 1 - r})
        for (int cc : {c, FWidth - 1 - c}) {
          if (!IsBead(rr, cc)) continue;
          const TStitchPoint q = Centre(rr, cc);
          x0 = std::min(x0, q.X), x1 = std::max(x1, q.X);
          y0 = std::min(y0, q.Y), y1 = std::max(y1, q.Y);
        }
  // Right-angle weave's units span 0 .. U along, round a tube too: its
  // seam's standing beads sit at both ends.
  if (FRaw) x0 = 0, x1 = UnitsAcross();
  const TStitchPoint p = Centre(index / FWidth, index % FWidth);
  const TStitchPoint flipX{x0 + x1 - p.X, p.Y}, flipY{p.X, y0 + y1 - p.Y},
      both{x0 + x1 - p.X, y0 + y1 - p.Y};
  std::vector<TStitchPoint> images;
  if (mode == 1 || mode == 3) images.push_back(flipX);
  if (mode == 2 || mode == 3) images.push_back(flipY);
  if (mode == 3) images.push_back(both);
  for (const TStitchPoint& q : images) {
    const int partner = NearestBead(q);
    if (partner >= 0 && partner != index &&
        std::find(partners.begin(), partners.end(), partner) == partners.end())
      partners.push_back(partner);
  }
  return partners;
}
