#include "preview/BeadPreview.h"
#include "preview/HerringbonePreview.h"
#include "preview/RawPreview.h"

#include "model/BeadSize.h"
#include "model/StitchGeometry_Drawing.h"
#include "preview/RopeHelix.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

TBeadCellShape CellShape(EPattern style, const TPreviewOptions& o) {
  TBeadCellShape s;
  s.Bead = o.Bead;
  const int across = std::clamp(o.BeadPixels, MinPreviewBeadPixels, MaxPreviewBeadPixels);
  // The bead's own proportions, as the other pictures of the chart draw it.
  const int along = std::max(3, PixelsAlong(o.Bead == EBeadShape::Round ? RoundBeadMm : CylinderBeadMm, across));
  const int gap = std::max(1, int(std::lround(across / 12.0)));
  // Brick beads stand with their holes up and down, and so do herringbone's;
  // the others lie across.
  const TStitchGeometry stitch(style);
  s.HoleAcross = !stitch.OnSide() && !stitch.Pairs();
  int w = 0, h = 0;
  stitch.Cell(along, across, w, h);
  if (stitch.Raw()) {
    // A standing bead of right-angle weave: its hole up the unit's side.
    s.HoleAcross = false;
    s.GapThread = false;
    w = across;
    h = along;
  }
  s.Width = w + gap;
  s.Height = h + gap;
  const int inset = gap / 2;
  s.Body = QRectF(inset, inset, w, h);
  return s;
}

std::uint64_t CellKey(TColor color, EBeadFinish finish) {
  return (std::uint64_t(finish) << 32) | (color & 0xFFFFFFu);
}

// Right-angle weave's turned cells (beads lying across), and its turned empty cell.
constexpr std::uint64_t TurnedKey = std::uint64_t(1) << 43;
constexpr std::uint64_t EmptyTurnedKey = std::uint64_t(1) << 44;

// Each channel to the middle of its sixteenth: at most 4,096 colours.
TColor Rounded(TColor color) { return (color & 0xF0F0F0u) | 0x080808u; }

}  // namespace

QImage MakePreviewImage(QSize size) {
#ifdef __linux__
  // A big chart's preview is hundreds of megabytes: in 4 KiB pages, touching
  // it costs more than drawing it, so big pictures ask for 2 MiB pages (as
  // the chart's own picture does).
  constexpr std::size_t HugePage = std::size_t(2) << 20;
  const std::size_t bytes = std::size_t(size.width()) * std::size_t(size.height()) * 4;
  if (bytes >= 4 * HugePage) {
    const std::size_t rounded = (bytes + HugePage - 1) & ~(HugePage - 1);
    void* pixels = std::aligned_alloc(HugePage, rounded);
    if (!pixels) return QImage();
    madvise(pixels, rounded, MADV_HUGEPAGE);
    QImage image(static_cast<uchar*>(pixels), size.width(), size.height(), qsizetype(size.width()) * 4,
                 QImage::Format_RGB32, [](void* p) { std::free(p); }, pixels);
    if (image.isNull()) std::free(pixels);
    return image;
  }
#endif
  return QImage(size, QImage::Format_RGB32);
}

namespace {
// The cells of a preview, each a bead and its gap.
TPixelLayout CellLayout(const TPreviewLayout& l) {
  return {l.MarginX, l.MarginY, l.Shape.Width, l.Shape.Height, l.Shape.Width, l.Shape.Height};
}
}  // namespace

TBeadCellShape TPreviewLayout::ShapeAt(int row) const {
  return TStitchGeometry(Style).LiesAcross(row) ? TurnedCell(Shape) : Shape;
}

QPoint TPreviewLayout::CellOrigin(int row, int column) const {
  // The chart's size too: a rope's beads lie by their place in crochet order.
  const TStitchGeometry stitch(Style, Columns, Rows);
  if (Wrapped && stitch.Rope())
    return RopeHelixOrigin(stitch, row, column, Shape.Width, Shape.Height) + QPoint(MarginX, MarginY);
  const TPixelRect at = stitch.Rect(CellLayout(*this), row, column);
  // A twisted tube's rounds turn on from the bottom one, worked first.
  return {int(at.Left) + Twist * (Rows - 1 - row), int(at.Top) + Drop(column)};
}

QPointF TPreviewLayout::BeadCentre(int row, int column) const {
  return BodyRect(row, column).center();
}

namespace {

// Which way a spiral's columns sink, as its geometry joins the seam: when the
// last column touches the first column's bead of the row below, the first
// column lies half a bead higher beyond the seam, so the columns sink to the
// right; otherwise to the left.
int SpiralRise(const TStitchGeometry& g) {
  if (!g.Spiral() || g.Width() < 2) return g.Spiral() ? 1 : 0;
  const int w = g.Width();
  const TStitchGeometry probe(g.Style(), w, 3, EWorked::Round);
  int around[6];
  const int n = probe.Neighbours(1, w - 1, around);
  return std::find(around, around + n, 2 * w) != around + n ? 1 : -1;
}

TPreviewLayout Layout(EPattern style, int columns, int rows, const TPreviewOptions& options, bool wrapped,
                      int rise, const TStitchGeometry& worked) {
  TPreviewLayout l;
  l.Style = style;
  l.Shape = CellShape(style, options);
  l.Columns = std::max(0, columns);
  l.Rows = std::max(0, rows);
  l.Wrapped = wrapped;
  l.Rise = wrapped ? rise : 0;
  l.Twist = TwistPerRound(worked, l.Shape.Width, wrapped);
  const int margin = std::max(2, l.Shape.Width / 3);
  l.MarginX = wrapped ? 0 : margin;
  l.MarginY = margin;
  // Wrapped round a tube, a shifted row's last bead goes on round to the left.
  const TStitchGeometry stitch(style, l.Columns, l.Rows);
  const int drop = std::max(l.Drop(0), l.Drop(l.Columns - 1));
  // Flat, herringbone's gaps between pairs are in its reach to the right;
  // round its tube there is one at the seam as well.
  std::int64_t w = 2 * std::int64_t(l.MarginX) + std::int64_t(l.Columns) * l.Shape.Width +
                   (wrapped ? PairGapsRound(style, l.Columns, l.Shape.Width) : stitch.StaggerRight(l.Shape.Width));
  std::int64_t h = 2 * std::int64_t(l.MarginY) + std::int64_t(l.Rows) * l.Shape.Height +
                   stitch.StaggerDown(l.Shape.Height) + drop;
  if (stitch.Raw()) {
    // Its units; round the tube a unit's pitch each, the seam's standing
    // beads those of the first column.
    const TPixelRect bounds = stitch.Bounds({0, 0, l.Shape.Width, l.Shape.Height, l.Shape.Width, l.Shape.Height});
    w = wrapped ? std::int64_t(stitch.UnitsAcross()) * (l.Shape.Width + l.Shape.Height)
                : 2 * std::int64_t(l.MarginX) + bounds.Right;
    h = 2 * std::int64_t(l.MarginY) + bounds.Bottom;
  }
  if (stitch.Rope()) {
    // Unrolled, its drawing; round its tube, one turn wide and a row taller
    // for the climb of the last turn.
    w = wrapped ? RopeCircumference(l.Columns, l.Shape.Width)
                : 2 * std::int64_t(l.MarginX) + std::int64_t(stitch.DrawnColumns()) * l.Shape.Width;
    h = 2 * std::int64_t(l.MarginY) + std::int64_t(stitch.DrawnRows() + (wrapped ? 1 : 0)) * l.Shape.Height;
  }
  if (w * h <= MaxPreviewPixels && w <= 1 << 20 && h <= 1 << 20) l.Size = QSize(int(w), int(h));
  return l;
}

}  // namespace

TPreviewLayout MakePreviewLayout(EPattern style, int columns, int rows, const TPreviewOptions& options,
                                 bool wrapped) {
  return Layout(style, columns, rows, options, wrapped, 0, TStitchGeometry(style));
}

TPreviewLayout MakePreviewLayout(const TBeadPattern& pattern, const TPreviewOptions& options, bool wrapped) {
  return Layout(pattern.BeadPattern(), pattern.BeadPatternWidth(), pattern.BeadPatternHeight(), options, wrapped,
                wrapped ? SpiralRise(pattern.Geometry()) : 0, pattern.Geometry());
}

void TBeadPreview::SetOptions(const TPreviewOptions& options) {
  if (options == Options_) return;
  Options_ = options;
  LastLayoutValid_ = false;
  ForgetCells();
}

void TBeadPreview::ForgetCells() {
  Cells_.clear();
  Empty_ = QImage();
}

const QImage& TBeadPreview::CellFor(const TBeadPattern& pattern, const StoredBead& bead,
                                    const TPreviewLayout& layout) {
  const TBeadCellShape& shape = layout.Shape;
  if (shape.Width != CellShape_.Width || shape.Height != CellShape_.Height ||
      shape.HoleAcross != CellShape_.HoleAcross || shape.Body != CellShape_.Body || shape.Bead != CellShape_.Bead) {
    CellShape_ = shape;
    ForgetCells();
  }
  // Right-angle weave's beads lying across have their cells turned.
  const TStitchGeometry stitch(layout.Style);
  const bool turned = stitch.LiesAcross(bead.Row);
  if (bead.State == BeadRemoved) {
    if (!turned) {
      if (Empty_.isNull()) Empty_ = DrawEmptyCell(shape, Options_.Background);
      return Empty_;
    }
    auto it = Cells_.find(EmptyTurnedKey);
    if (it == Cells_.end()) it = Cells_.emplace(EmptyTurnedKey, DrawEmptyCell(TurnedCell(shape), Options_.Background)).first;
    return it->second;
  }
  const TColor exact = (bead.State == BeadPainted ? bead.Color : pattern.BaseBeadColor()) & 0xFFFFFFu;
  const EBeadFinish finish = pattern.Finishes().Finish(exact);
  const TColor color = Coarse_ ? Rounded(exact) : exact;
  // Herringbone's beads lean one way in a pair's left column, the other in its right.
  const double lean = stitch.LeanDegrees(bead.Column);
  const std::uint64_t key = CellKey(color, finish) | (lean != 0 ? std::uint64_t(1 + bead.Column % 2) << 40 : 0) |
                            (turned ? TurnedKey : 0);
  auto it = Cells_.find(key);
  if (it == Cells_.end()) {
    const TBeadLook look{color, finish, Options_.Thread, Options_.Background};
    it = Cells_.emplace(key, lean != 0 ? DrawLeaningBeadCell(shape, look, lean)
                             : turned  ? DrawBeadCell(TurnedCell(shape), look)
                                       : DrawBeadCell(shape, look))
             .first;
    ++CellsMade_;
  }
  return it->second;
}

// Copies cell to its place, clipped to the picture and clip; a wrapped
// layout carries what passes the right edge round to the left.
void TBeadPreview::Put(QImage& picture, const TPreviewLayout& layout, const StoredBead& bead, const QImage& cell,
                       const QRect& clip) {
  const QPoint at = layout.CellOrigin(bead.Row, bead.Column);
  const QRect within = clip & picture.rect();
  const int pw = picture.width();
  const int cw = cell.width(), ch = cell.height();
  const int top = std::max(within.top(), at.y()), bottom = std::min(within.bottom() + 1, at.y() + ch);
  if (top >= bottom || pw <= 0) return;
  const qsizetype stride = picture.bytesPerLine() / 4, cellStride = cell.bytesPerLine() / 4;
  auto* out = reinterpret_cast<QRgb*>(picture.bits());
  const auto* in = reinterpret_cast<const QRgb*>(cell.constBits());
  auto copySpan = [&](int x, int from, int count) {
    // Cell columns [from, from + count) to picture column x, what lies within.
    const int left = std::max(x, within.left()), right = std::min(x + count, within.right() + 1);
    if (left >= right) return;
    for (int y = top; y < bottom; ++y)
      std::memcpy(out + qsizetype(y) * stride + left, in + qsizetype(y - at.y()) * cellStride + from + (left - x),
                  std::size_t(right - left) * 4);
  };
  int x = at.x();
  if (layout.Wrapped) {
    x %= pw;
    const int first = std::min(cw, pw - x);
    copySpan(x, 0, first);
    if (first < cw) copySpan(0, first, std::min(cw - first, pw));
    return;
  }
  copySpan(x, 0, cw);
}

// The picture one scan line at a time, every pixel written once: each line
// crosses one row of beads (more in the peyote styles, whose columns are
// shifted, and in a spiral, whose columns climb), and takes the matching
// line of each bead's picture. Sequential writes keep a chart of hundreds
// of thousands of beads within a few passes over memory. Wrapped, what
// passes the right edge comes round to the left. False when the beads are
// not a whole grid (or a rope).
bool TBeadPreview::RenderByLines(QImage& picture, const TBeadPattern& pattern, const TPreviewLayout& layout) {
  // Herringbone's cells differ by column and sit apart in pairs, right-angle
  // weave's by row and between units: bead by bead.
  if (TStitchGeometry(layout.Style).Pairs() || TStitchGeometry(layout.Style).Raw()) return false;
  const int columns = layout.Columns, rows = layout.Rows;
  const std::vector<StoredBead>& beads = pattern.Beads();
  if (beads.size() != std::size_t(columns) * std::size_t(rows)) return false;
  // A rope's rows are no lines of the picture: its beads go one by one.
  if (TStitchGeometry(layout.Style, columns, rows).Rope()) return false;
  StoredBead none;
  none.State = BeadRemoved;
  const QRgb* empty = reinterpret_cast<const QRgb*>(CellFor(pattern, none, layout).constBits());
  // Every bead's picture, found once (neighbours mostly share one).
  std::vector<const QRgb*> cells(beads.size(), empty);
  std::uint64_t lastKey = ~std::uint64_t(0);
  const QRgb* last = nullptr;
  for (const StoredBead& bead : beads) {
    if (bead.Row >= rows || bead.Column >= columns) return false;
    if (bead.State == BeadRemoved) continue;
    const TColor color = (bead.State == BeadPainted ? bead.Color : pattern.BaseBeadColor()) & 0xFFFFFFu;
    const std::uint64_t key = (std::uint64_t(bead.State == BeadPainted) << 40) | color;
    if (key != lastKey || !last) {
      last = reinterpret_cast<const QRgb*>(CellFor(pattern, bead, layout).constBits());
      lastKey = key;
    }
    cells[std::size_t(bead.Row) * columns + bead.Column] = last;
  }
  const int cw = layout.Shape.Width, ch = layout.Shape.Height;
  const int pw = picture.width(), ph = picture.height();
  const qsizetype stride = picture.bytesPerLine() / 4;
  const QRgb background = ToQRgb(Options_.Background);
  const TStitchGeometry stitch(layout.Style);
  const TPixelLayout cellLayout = CellLayout(layout);
  const bool rowShift = stitch.StaggersRows();
  // Each column's beads lie some pixels down (the stagger, a spiral's climb);
  // the few distinct drops are worked out once a line, each column points at its own.
  std::vector<int> drops;
  std::vector<std::uint16_t> dropOf(std::size_t(columns), 0);
  for (int c = 0; c < columns; ++c) {
    const int drop = int(stitch.Rect(cellLayout, 0, c).Top) - layout.MarginY + layout.Drop(c);
    auto at = std::find(drops.begin(), drops.end(), drop);
    if (at == drops.end()) at = drops.insert(drops.end(), drop);
    dropOf[std::size_t(c)] = std::uint16_t(at - drops.begin());
  }
  std::vector<int> rowAt(drops.size()), lineAt(drops.size());
  std::vector<std::uint8_t> inside(drops.size());
  auto* bits = reinterpret_cast<QRgb*>(picture.bits());
  const int height = rows * ch;
  for (int y = 0; y < ph; ++y) {
    QRgb* line = bits + qsizetype(y) * stride;
    QRgb* const end = line + pw;
    if (rowShift) {
      const int dy = y - layout.MarginY;
      if (dy < 0 || dy >= height) {
        std::fill(line, end, background);
        continue;
      }
      const int r = dy / ch, ly = dy % ch;
      const int shift = int(stitch.Rect(cellLayout, r, 0).Left) - layout.MarginX;
      QRgb* out = line + layout.MarginX + shift;
      const QRgb* const* row = cells.data() + std::size_t(r) * columns;
      int c = 0;
      if (layout.Wrapped && shift > 0 && columns > 0) {
        // Round the tube: the shifted row's last bead ends at the left edge.
        const QRgb* lastBead = row[columns - 1] + qsizetype(ly) * cw;
        std::copy_n(lastBead + (cw - shift), shift, line);
        for (; c < columns - 1; ++c, out += cw) std::copy_n(row[c] + qsizetype(ly) * cw, cw, out);
        std::copy_n(lastBead, cw - shift, out);
        out += cw - shift;
      } else {
        std::fill(line, out, background);
        for (; c < columns; ++c, out += cw) std::copy_n(row[c] + qsizetype(ly) * cw, cw, out);
      }
      std::fill(out, end, background);
      continue;
    }
    for (std::size_t k = 0; k < drops.size(); ++k) {
      const int dy = y - layout.MarginY - drops[k];
      inside[k] = dy >= 0 && dy < height;
      rowAt[k] = inside[k] ? dy / ch : 0;
      lineAt[k] = inside[k] ? dy % ch : 0;
    }
    QRgb* out = line + layout.MarginX;
    std::fill(line, out, background);
    for (int c = 0; c < columns; ++c, out += cw) {
      const std::size_t k = dropOf[std::size_t(c)];
      if (inside[k]) std::copy_n(cells[std::size_t(rowAt[k]) * columns + c] + qsizetype(lineAt[k]) * cw, cw, out);
      else std::fill(out, out + cw, background);
    }
    std::fill(out, end, background);
  }
  return true;
}

QImage TBeadPreview::Render(const TBeadPattern& pattern, bool wrapped) {
  QImage picture;
  RenderInto(picture, pattern, wrapped);
  return picture;
}

bool TBeadPreview::ManyColors(const TBeadPattern& pattern) {
  std::unordered_set<TColor> seen;
  TColor last = 0;
  bool any = false;
  for (const StoredBead& bead : pattern.Beads()) {
    if (bead.State == BeadRemoved) continue;
    const TColor color = bead.State == BeadPainted ? bead.Color & 0xFFFFFFu : pattern.BaseBeadColor() & 0xFFFFFFu;
    // Neighbours mostly share a colour.
    if (any && color == last) continue;
    any = true;
    last = color;
    if (seen.insert(color).second && seen.size() > std::size_t(MaxPreviewExactColors)) return true;
  }
  return false;
}

bool TBeadPreview::RenderInto(QImage& picture, const TBeadPattern& pattern, bool wrapped) {
  Coarse_ = ManyColors(pattern);
  const TPreviewLayout layout = MakePreviewLayout(pattern, Options_, wrapped);
  if (layout.Size.isEmpty()) {
    picture = QImage();
    return false;
  }
  if (picture.size() != layout.Size || picture.format() != QImage::Format_RGB32) picture = MakePreviewImage(layout.Size);
  if (picture.isNull()) return false;
  if (RenderByLines(picture, pattern, layout)) return true;
  picture.fill(ToQRgb(Options_.Background));
  const std::vector<StoredBead>& beads = pattern.Beads();
  const TStitchGeometry stitch = pattern.Geometry();
  if (stitch.Raw()) DrawRawThread(picture, layout, stitch, Options_.Thread);
  // Neighbours mostly share a colour: the last picture is tried first.
  std::uint64_t lastKey = ~std::uint64_t(0);
  const QImage* last = nullptr;
  const bool pairs = stitch.Pairs();
  const bool raw = stitch.Raw();
  for (const StoredBead& bead : beads) {
    if (!stitch.IsBead(bead.Row, bead.Column)) continue;  // between right-angle weave's units
    // The background is already there, but under right-angle weave's thread:
    // a bead that is not there has no thread through it.
    if (bead.State == BeadRemoved) {
      if (raw) Put(picture, layout, bead, CellFor(pattern, bead, layout), picture.rect());
      continue;
    }
    const TColor color = (bead.State == BeadPainted ? bead.Color : pattern.BaseBeadColor()) & 0xFFFFFFu;
    const std::uint64_t key = (std::uint64_t(bead.State == BeadPainted) << 40) | color |
                              (pairs ? std::uint64_t(1 + bead.Column % 2) << 41 : 0) |
                              (stitch.LiesAcross(bead.Row) ? TurnedKey : 0);
    if (key != lastKey || !last) {
      last = &CellFor(pattern, bead, layout);
      lastKey = key;
    }
    Put(picture, layout, bead, *last, picture.rect());
  }
  return true;
}

QRect TBeadPreview::RedrawBead(QImage& picture, const TBeadPattern& pattern, int index, bool wrapped) {
  const std::vector<StoredBead>& beads = pattern.Beads();
  if (index < 0 || std::size_t(index) >= beads.size() || picture.isNull()) return {};
  // Edits come bead by bead: the layout is worked out once for the chart's shape.
  // A chart switched between flat and in the round climbs round its tube or stops.
  const int rise = wrapped ? SpiralRise(pattern.Geometry()) : 0;
  const bool twisted = wrapped && pattern.Geometry().Twisted();
  if (!LastLayoutValid_ || LastLayout_.Style != pattern.BeadPattern() || LastLayout_.Wrapped != wrapped ||
      LastLayout_.Rise != rise || (LastLayout_.Twist != 0) != twisted ||
      LastLayout_.Columns != pattern.BeadPatternWidth() || LastLayout_.Rows != pattern.BeadPatternHeight()) {
    LastLayout_ = MakePreviewLayout(pattern, Options_, wrapped);
    LastLayoutValid_ = true;
  }
  const TPreviewLayout& layout = LastLayout_;
  if (layout.Size != picture.size()) return {};
  const StoredBead& bead = beads[std::size_t(index)];
  if (!pattern.Geometry().IsBead(bead.Row, bead.Column)) return {};
  if (wrapped && TStitchGeometry(layout.Style, layout.Columns, layout.Rows).Rope())
    RedrawRopeCell(picture, pattern, index, layout);
  else
    Put(picture, layout, bead, CellFor(pattern, bead, layout), picture.rect());
  QRect r = layout.CellRect(bead.Row, bead.Column);
  if (wrapped && r.right() >= picture.width()) r = QRect(0, r.top(), picture.width(), r.height());
  return r & picture.rect();
}

void TBeadPreview::RedrawRopeCell(QImage& picture, const TBeadPattern& pattern, int index,
                                  const TPreviewLayout& layout) {
  // On the helix a bead's cell and the cells of the beads a turn before and
  // after it (N and N + 1 places on, and a rounding's reach beyond) share a
  // line of gap: within the cell, everything is drawn again as a whole
  // picture draws it, the background first and the beads in the chart's order.
  const std::vector<StoredBead>& beads = pattern.Beads();
  const TStitchGeometry rope(layout.Style, layout.Columns, layout.Rows);
  const StoredBead& bead = beads[std::size_t(index)];
  const std::int64_t place = rope.RopePlace(bead.Row, bead.Column);
  const std::int64_t reach = rope.Width() + 2, count = std::int64_t(beads.size());
  std::vector<int> around;
  for (std::int64_t k = std::max<std::int64_t>(0, place - reach); k <= std::min(count - 1, place + reach); ++k)
    around.push_back(rope.RopeIndex(k));
  std::sort(around.begin(), around.end());
  const QRect cell = layout.CellRect(bead.Row, bead.Column);
  // The cell, and its part round the seam.
  for (const QRect& clip : {cell & picture.rect(), cell.translated(-picture.width(), 0) & picture.rect()}) {
    if (clip.isEmpty()) continue;
    const QRgb background = ToQRgb(Options_.Background);
    for (int y = clip.top(); y <= clip.bottom(); ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
      std::fill(line + clip.left(), line + clip.right() + 1, background);
    }
    for (int i : around) {
      const StoredBead& b = beads[std::size_t(i)];
      if (b.State != BeadRemoved) Put(picture, layout, b, CellFor(pattern, b, layout), clip);
    }
  }
}
