// Mirror painting: every paint, erase, shape and connected fill also acts at
// its mirror images across the chart's middle. The stitch geometry names a
// bead's partners, so mirroring works in every stitch, width and way of working.
#include "chartwindow/ChildWin_Canvas.h"
#include "chartwindow/ChildWin_Tools.h"
#include "chartwindow/ChildWin_Unbroken.h"

#include <algorithm>

std::vector<int> TChartTools::MirrorPartners(int index, int mode) const {
  const TBeadPattern& pattern = Host.Pattern();
  const int width = pattern.BeadPatternWidth(), height = pattern.BeadPatternHeight();
  // A chart mid-change (its list not its size) has no partners.
  if (pattern.Beads().size() != std::size_t(width) * std::size_t(height)) return {};
  return pattern.Geometry().MirrorPartners(index, mode);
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
  const TStitchGeometry stitch = pattern.Geometry();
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
      const int n = stitch.Neighbours(i / width, i % width, around);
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
          if (!pattern.GetBeadInfo(rr * width + cc, b)) continue;  // no bead there
          left = std::min(left, b.Left), right = std::max(right, b.Right);
          top = std::min(top, b.Top), bottom = std::max(bottom, b.Bottom);
        }
  if (left > right) return axes;
  int mx = (left + right) / 2;
  const int my = (top + bottom) / 2;
  // Right-angle weave mirrors about the middle of its units, which round a
  // tube lies half way to the seam's standing bead, kept in the last column.
  if (pattern.Geometry().Raw() && height > 1) {
    const PlacedBead first = pattern.Bead(std::size_t(width)), seam = pattern.Bead(std::size_t(2 * width - 1));
    mx = (first.Left + first.Right + seam.Left + seam.Right) / 4;
  }
  if (mode == 1 || mode == 3) axes.push_back(QLine(mx, top, mx, bottom - 1));
  if (mode == 2 || mode == 3) axes.push_back(QLine(left, my, right - 1, my));
  return axes;
}
