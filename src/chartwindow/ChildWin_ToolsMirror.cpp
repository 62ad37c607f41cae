// Mirror painting: every paint, erase, shape and connected fill also acts at
// its mirror images across the chart's middle. A bead's partner is the bead
// whose centre lies nearest to the mirror image of its centre in the stitch's
// geometry, so mirroring works in every stitch and width.
#include "chartwindow/ChildWin_Canvas.h"
#include "chartwindow/ChildWin_Tools.h"
#include "chartwindow/ChildWin_Unbroken.h"

#include <algorithm>

namespace {

// The outermost bead centres of a chart in the stitch: the stagger puts them
// in the first two rows and columns (four columns for two-drop peyote).
struct TExtent {
  double X0 = 1e18, X1 = -1e18, Y0 = 1e18, Y1 = -1e18;
};
TExtent ExtentOf(EPattern style, int width, int height) {
  TExtent e;
  for (int r = 0; r < std::min(height, 4); ++r)
    for (int c = 0; c < std::min(width, 4); ++c)
      for (int rr : {r, height - 1 - r})
        for (int cc : {c, width - 1 - c}) {
          const TStitchPoint p = StitchCentre(style, rr, cc);
          e.X0 = std::min(e.X0, p.X), e.X1 = std::max(e.X1, p.X);
          e.Y0 = std::min(e.Y0, p.Y), e.Y1 = std::max(e.Y1, p.Y);
        }
  return e;
}

}  // namespace

std::vector<int> TChartTools::MirrorPartners(int index, int mode) const {
  std::vector<int> partners;
  if (mode <= 0) return partners;
  const TBeadPattern& pattern = Host.Pattern();
  const int width = pattern.BeadPatternWidth(), height = pattern.BeadPatternHeight();
  if (index < 0 || width <= 0 || index >= width * height) return partners;
  const EPattern style = pattern.BeadPattern();
  const TExtent e = ExtentOf(style, width, height);
  const TStitchPoint p = StitchCentre(style, index / width, index % width);
  const TStitchPoint flipX{e.X0 + e.X1 - p.X, p.Y}, flipY{p.X, e.Y0 + e.Y1 - p.Y},
      both{e.X0 + e.X1 - p.X, e.Y0 + e.Y1 - p.Y};
  const TUnbrokenTracer nearest(pattern);
  std::vector<TStitchPoint> images;
  if (mode == 1 || mode == 3) images.push_back(flipX);
  if (mode == 2 || mode == 3) images.push_back(flipY);
  if (mode == 3) images.push_back(both);
  for (const TStitchPoint& q : images) {
    const int partner = nearest.NearestBead(q);
    if (partner >= 0 && partner != index &&
        std::find(partners.begin(), partners.end(), partner) == partners.end())
      partners.push_back(partner);
  }
  return partners;
}

void TChartTools::MirrorList(TIndexList& list, int mode) const {
  const std::vector<int> listed = list.Indices();
  const TBeadPattern& pattern = Host.Pattern();
  for (int index : listed)
    for (int partner : MirrorPartners(index, mode)) {
      BeadRecord b;
      if (!pattern.GetBeadInfo(partner, b)) continue;
      list.Add(partner, OutlineRect(b.Left, b.Top, b.Right, b.Bottom));
    }
}

void TChartTools::PaintMirrored(int index, BeadState state, TColor color, int mode) {
  // The bead and its images are one undo step.
  TDirtyCanvas canvas = Host.EditCanvas();
  TBeadPattern& pattern = Host.Pattern();
  pattern.PaintBeadAt(&canvas, nullptr, index, state, color, true);
  for (int partner : MirrorPartners(index, mode))
    pattern.PaintBeadAt(&canvas, nullptr, partner, state, color, false);
  Host.UpdateArea(canvas.Take());
}

void TChartTools::FillAreaMirrored(const TToolSettings& s) {
  // The clicked bead's area and those of its images, as one undo step: the
  // connected fill's own rule (beads of the start's state and colour, reached
  // through the stitch's neighbours), painted through the model one by one.
  TBeadPattern& pattern = Host.Pattern();
  const std::vector<StoredBead>& beads = pattern.Beads();
  const int width = pattern.BeadPatternWidth(), height = pattern.BeadPatternHeight();
  if (beads.size() != std::size_t(width) * std::size_t(height)) return;
  std::vector<int> starts{Last.Index};
  for (int partner : MirrorPartners(Last.Index, s.Mirror)) starts.push_back(partner);
  // Every area found before any is painted, so an area and its image that are
  // one area are painted once.
  std::vector<bool> seen(beads.size(), false);
  std::vector<int> area;
  for (int start : starts) {
    if (start < 0 || std::size_t(start) >= beads.size() || seen[std::size_t(start)]) continue;
    const StoredBead first = beads[std::size_t(start)];
    if (first.State == BeadRemoved) continue;
    auto matches = [&](const StoredBead& b) {
      return b.State == first.State && (b.State != BeadPainted || b.Color == first.Color);
    };
    std::vector<int> pending{start};
    seen[std::size_t(start)] = true;
    while (!pending.empty()) {
      const int i = pending.back();
      pending.pop_back();
      area.push_back(i);
      int around[6];
      const int n = TBeadPattern::StitchNeighbours(pattern.BeadPattern(), width, height,
                                                   i / width, i % width, around);
      for (int k = 0; k < n; ++k) {
        const std::size_t j = std::size_t(around[k]);
        if (seen[j] || !matches(beads[j])) continue;
        seen[j] = true;
        pending.push_back(int(j));
      }
    }
  }
  if (area.empty()) return;
  TDirtyCanvas canvas = Host.EditCanvas();
  bool firstBead = true;
  for (int i : area) {
    pattern.PaintBeadAt(&canvas, nullptr, i, BeadPainted, s.FillColor, firstBead);
    firstBead = false;
  }
  Host.SetModified();
  Host.UpdateArea(canvas.Take());
}

std::vector<QLine> TChartTools::MirrorAxes() const {
  std::vector<QLine> axes;
  const int mode = Host.Settings().Mirror;
  if (mode <= 0) return axes;
  const TBeadPattern& pattern = Host.Pattern();
  const int width = pattern.BeadPatternWidth(), height = pattern.BeadPatternHeight();
  if (width <= 0 || height <= 0) return axes;
  // From the beads at the chart's corners and their staggered neighbours,
  // never from every bead: this runs at each repaint.
  int left = 1 << 30, right = -(1 << 30), top = 1 << 30, bottom = -(1 << 30);
  for (int r = 0; r < std::min(height, 4); ++r)
    for (int c = 0; c < std::min(width, 4); ++c)
      for (int rr : {r, height - 1 - r})
        for (int cc : {c, width - 1 - c}) {
          BeadRecord b;
          pattern.GetBeadInfo(rr * width + cc, b);
          left = std::min(left, b.Left), right = std::max(right, b.Right);
          top = std::min(top, b.Top), bottom = std::max(bottom, b.Bottom);
        }
  const int mx = (left + right) / 2, my = (top + bottom) / 2;
  if (mode == 1 || mode == 3) axes.push_back(QLine(mx, top, mx, bottom - 1));
  if (mode == 2 || mode == 3) axes.push_back(QLine(left, my, right - 1, my));
  return axes;
}
