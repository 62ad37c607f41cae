// Right-angle weave's picture. A row of units is one pitch P tall: the beads
// lying across its top (a bead's width tall), a gap, its standing beads (a
// bead's height tall), a gap. Every bead of a unit lies within its pitch
// along, so the units that reach into a part are found by one division.
#include "model/RawDrawing.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {
// floor(a / b) for b > 0.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
}  // namespace

void DrawRawArea(const TStitchGeometry& stitch, const TPixelLayout& L, const StoredBead* beads,
                 QRgb background, QRgb base, const TPicture::TPixels& target, int left, int top) {
  if (!target.Bits || target.Width <= 0 || target.Height <= 0) return;
  const int width = stitch.Width(), height = stitch.Height();
  const std::int64_t pitch = TStitchGeometry::RawPitch(L);
  const int bw = L.BeadWidth, bh = L.BeadHeight, across = L.ColumnPitch;
  auto blank = [&](int y) { std::fill_n(target.Line(y), target.Width, background); };
  if (pitch <= 0 || bw <= 0 || bh <= 0 || width <= 0 || height <= 0) {
    for (int y = 0; y < target.Height; ++y) blank(y);
    return;
  }
  // The columns whose units reach into the part.
  const int first = int(std::clamp<std::int64_t>(FloorDiv(std::int64_t(left) - L.Left, pitch), 0, width - 1));
  const int last = int(std::clamp<std::int64_t>(FloorDiv(std::int64_t(left) + target.Width - 1 - L.Left, pitch), -1, width - 1));

  // Each column's first pixel along, in the part, for each kind of bead.
  std::vector<int> standingLeft, acrossLeft;
  for (int c = first; c <= last; ++c) {
    const int x = int(L.Left + c * pitch - left);
    standingLeft.push_back(x);
    acrossLeft.push_back(x + across);
  }
  // A line crosses one row of beads: all of them alike, so the beads are
  // drawn once into a template whenever the row changes, every pixel of it
  // once, left to right, and each line is a copy with the corners of the
  // beads whose first or last line it is.
  std::vector<QRgb> line(std::size_t(target.Width), background);
  std::vector<std::pair<int, int>> shown;  // the template's beads, from and to along
  int shownRow = -1;
  for (int y = 0; y < target.Height; ++y) {
    const std::int64_t d = std::int64_t(top) + y - L.Top;
    int r = -1, offset = 0, tall = 0;
    if (d >= 0 && last >= first) {
      const std::int64_t j = d / pitch;
      const int t = int(d - j * pitch);
      if (t < bw) r = int(2 * j), offset = t, tall = bw;
      else if (t >= across && t < across + bh) r = int(2 * j + 1), offset = t - across, tall = bh;
      if (r >= height) r = -1;
    }
    if (r < 0) {
      blank(y);
      continue;
    }
    if (r != shownRow) {
      const bool lying = (r & 1) == 0;
      const std::vector<int>& lefts = lying ? acrossLeft : standingLeft;
      const int length = lying ? bh : bw;
      const StoredBead* row = beads + std::size_t(r) * std::size_t(width);
      shown.clear();
      QRgb* t = line.data();
      int at = 0;
      for (int c = first; c <= last; ++c) {
        const StoredBead& bead = row[c];
        if (bead.State == BeadRemoved || !stitch.IsBead(r, c)) continue;
        const int from = lefts[std::size_t(c - first)], to = from + length;
        shown.push_back({from, to});
        const int a = std::max(from, at), b = std::min(to, target.Width);
        if (a >= b) continue;
        std::fill(t + at, t + a, background);
        std::fill(t + a, t + b, bead.State == BeadPainted ? ToQRgb(bead.Color) : base);
        at = b;
      }
      std::fill(t + at, t + target.Width, background);
      shownRow = r;
    }
    QRgb* out = target.Line(y);
    std::copy(line.begin(), line.end(), out);
    if (offset != 0 && offset != tall - 1) continue;
    for (const auto& [from, to] : shown) {
      if (from >= 0 && from < target.Width) out[from] = background;
      if (to - 1 >= 0 && to - 1 < target.Width) out[to - 1] = background;
    }
  }
}

const TPicture& TurnedBeadPicture(const TPicture& upright) {
  thread_local TPicture turned;
  if (upright.IsEmpty()) return upright;
  const int w = upright.Width(), h = upright.Height();
  if (turned.Width() != h || turned.Height() != w) turned.SetSize(h, w);
  for (int y = 0; y < w; ++y) {
    QRgb* out = turned.Line(y);
    for (int x = 0; x < h; ++x) out[x] = upright.ConstLine(x)[y];
  }
  return turned;
}
