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

int TStitchGeometry::NearestBead(TStitchPoint p) const {
  if (FWidth <= 0 || FHeight <= 0) return -1;
  // Around a tube a point lies once on every turn: take it on the chart's.
  if (FRound) p.X -= FWidth * std::floor((p.X + 0.5) / FWidth);
  const int r0 = int(std::floor(p.Y)), c0 = int(std::floor(p.X));
  int best = -1;
  double bestDistance = 1.0 + Slack;
  for (int r = std::max(0, r0 - 1); r <= std::min(FHeight - 1, r0 + 1); ++r)
    for (int dc = -1; dc <= 1; ++dc) {
      int c = c0 + dc;
      double x = 0;
      if (FRound) {
        // The column beyond the seam, at its place one turn over.
        const int wrapped = ((c % FWidth) + FWidth) % FWidth;
        x = Centre(r, wrapped).X + (c - wrapped);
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
  auto whole = [](double v, int& out) {
    const double r = std::round(v);
    if (std::abs(v - r) > Slack) return false;
    out = int(r);
    return true;
  };
  int row = 0, column = 0;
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
  if (mode <= 0 || FWidth <= 0 || index < 0 || index >= FWidth * FHeight) return partners;
  // The outermost bead centres: the stagger puts them in the first two rows
  // and columns (four columns for two-drop peyote).
  double x0 = 1e18, x1 = -1e18, y0 = 1e18, y1 = -1e18;
  for (int r = 0; r < std::min(FHeight, 4); ++r)
    for (int c = 0; c < std::min(FWidth, 4); ++c)
      for (int rr : {r, FHeight - 1 - r})
        for (int cc : {c, FWidth - 1 - c}) {
          const TStitchPoint q = Centre(rr, cc);
          x0 = std::min(x0, q.X), x1 = std::max(x1, q.X);
          y0 = std::min(y0, q.Y), y1 = std::max(y1, q.Y);
        }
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
