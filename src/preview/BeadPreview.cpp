#include "preview/BeadPreview.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

bool RowShifted(EPattern style, int row) { return IsBrickLayout(style) && row % 2 == 0; }
bool ColumnShifted(EPattern style, int column) {
  if (style == BPpeyote) return column % 2 == 0;
  if (style == BP2DropPeyote) return column % 4 < 2;
  return false;
}

TBeadCellShape CellShape(EPattern style, const TPreviewOptions& o) {
  TBeadCellShape s;
  s.Bead = o.Bead;
  const int across = std::clamp(o.BeadPixels, MinPreviewBeadPixels, MaxPreviewBeadPixels);
  // The chart's own proportions, two thirds as long along the hole as across it.
  const int along = std::max(3, int(std::lround(across * 2.0 / 3.0)));
  const int gap = std::max(1, int(std::lround(across / 12.0)));
  // Brick beads stand with their holes up and down; the others lie across.
  s.HoleAcross = !IsBrickLayout(style);
  const int w = s.HoleAcross ? along : across, h = s.HoleAcross ? across : along;
  s.Width = w + gap;
  s.Height = h + gap;
  const int inset = gap / 2;
  s.Body = QRectF(inset, inset, w, h);
  return s;
}

std::uint64_t CellKey(TColor color, EBeadFinish finish) {
  return (std::uint64_t(finish) << 32) | (color & 0xFFFFFFu);
}

}  // namespace

QPoint TPreviewLayout::CellOrigin(int row, int column) const {
  int x = MarginX + column * Shape.Width, y = MarginY + row * Shape.Height;
  if (RowShifted(Style, row)) x += Shape.Width / 2;
  if (ColumnShifted(Style, column)) y += Shape.Height / 2;
  return {x, y};
}

QPointF TPreviewLayout::BeadCentre(int row, int column) const {
  return BodyRect(row, column).center();
}

TPreviewLayout MakePreviewLayout(EPattern style, int columns, int rows, const TPreviewOptions& options,
                                 bool wrapped) {
  TPreviewLayout l;
  l.Style = style;
  l.Shape = CellShape(style, options);
  l.Columns = std::max(0, columns);
  l.Rows = std::max(0, rows);
  l.Wrapped = wrapped;
  const int margin = std::max(2, l.Shape.Width / 3);
  l.MarginX = wrapped ? 0 : margin;
  l.MarginY = margin;
  const bool shiftsRows = IsBrickLayout(style) && !wrapped;
  const bool shiftsColumns = style == BPpeyote || style == BP2DropPeyote;
  const std::int64_t w = 2 * std::int64_t(l.MarginX) + std::int64_t(l.Columns) * l.Shape.Width +
                         (shiftsRows ? l.Shape.Width / 2 : 0);
  const std::int64_t h = 2 * std::int64_t(l.MarginY) + std::int64_t(l.Rows) * l.Shape.Height +
                         (shiftsColumns ? l.Shape.Height / 2 : 0);
  if (w * h <= MaxPreviewPixels && w <= 1 << 20 && h <= 1 << 20) l.Size = QSize(int(w), int(h));
  return l;
}

TPreviewLayout MakePreviewLayout(const TBeadPattern& pattern, const TPreviewOptions& options, bool wrapped) {
  return MakePreviewLayout(pattern.BeadPattern(), pattern.BeadPatternWidth(), pattern.BeadPatternHeight(),
                           options, wrapped);
}

void TBeadPreview::SetOptions(const TPreviewOptions& options) {
  if (options == Options_) return;
  Options_ = options;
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
  if (bead.State == BeadRemoved) {
    if (Empty_.isNull()) Empty_ = DrawEmptyCell(shape, Options_.Background);
    return Empty_;
  }
  const TColor color = (bead.State == BeadPainted ? bead.Color : pattern.BaseBeadColor()) & 0xFFFFFFu;
  const EBeadFinish finish = pattern.Finishes().Finish(color);
  const std::uint64_t key = CellKey(color, finish);
  auto it = Cells_.find(key);
  if (it == Cells_.end()) {
    it = Cells_.emplace(key, DrawBeadCell(shape, {color, finish, Options_.Thread, Options_.Background})).first;
    ++CellsMade_;
  }
  return it->second;
}

// Copies cell to its place, clipped to the picture; a wrapped layout carries
// what passes the right edge round to the left.
void TBeadPreview::Put(QImage& picture, const TPreviewLayout& layout, const StoredBead& bead, const QImage& cell) {
  const QPoint at = layout.CellOrigin(bead.Row, bead.Column);
  const int pw = picture.width(), ph = picture.height();
  const int cw = cell.width(), ch = cell.height();
  const int top = std::max(0, at.y()), bottom = std::min(ph, at.y() + ch);
  if (top >= bottom || pw <= 0) return;
  const qsizetype stride = picture.bytesPerLine() / 4, cellStride = cell.bytesPerLine() / 4;
  auto* out = reinterpret_cast<QRgb*>(picture.bits());
  const auto* in = reinterpret_cast<const QRgb*>(cell.constBits());
  auto copySpan = [&](int x, int from, int count) {
    // Cell columns [from, from + count) to picture column x.
    for (int y = top; y < bottom; ++y)
      std::memcpy(out + qsizetype(y) * stride + x, in + qsizetype(y - at.y()) * cellStride + from,
                  std::size_t(count) * 4);
  };
  int x = at.x();
  if (layout.Wrapped) {
    x %= pw;
    const int first = std::min(cw, pw - x);
    copySpan(x, 0, first);
    if (first < cw) copySpan(0, first, std::min(cw - first, pw));
    return;
  }
  const int left = std::max(0, x), right = std::min(pw, x + cw);
  if (left < right) copySpan(left, left - x, right - left);
}

QImage TBeadPreview::Render(const TBeadPattern& pattern, bool wrapped) {
  const TPreviewLayout layout = MakePreviewLayout(pattern, Options_, wrapped);
  if (layout.Size.isEmpty()) return {};
  QImage picture(layout.Size, QImage::Format_RGB32);
  if (picture.isNull()) return {};
  picture.fill(ToQRgb(Options_.Background));
  const std::vector<StoredBead>& beads = pattern.Beads();
  // Neighbours mostly share a colour: the last picture is tried first.
  std::uint64_t lastKey = ~std::uint64_t(0);
  const QImage* last = nullptr;
  for (const StoredBead& bead : beads) {
    if (bead.State == BeadRemoved) continue;  // the background is already there
    const TColor color = (bead.State == BeadPainted ? bead.Color : pattern.BaseBeadColor()) & 0xFFFFFFu;
    const std::uint64_t key = (std::uint64_t(bead.State == BeadPainted) << 40) | color;
    if (key != lastKey || !last) {
      last = &CellFor(pattern, bead, layout);
      lastKey = key;
    }
    Put(picture, layout, bead, *last);
  }
  return picture;
}

QRect TBeadPreview::RedrawBead(QImage& picture, const TBeadPattern& pattern, int index, bool wrapped) {
  const std::vector<StoredBead>& beads = pattern.Beads();
  if (index < 0 || std::size_t(index) >= beads.size() || picture.isNull()) return {};
  const TPreviewLayout layout = MakePreviewLayout(pattern, Options_, wrapped);
  if (layout.Size != picture.size()) return {};
  const StoredBead& bead = beads[std::size_t(index)];
  Put(picture, layout, bead, CellFor(pattern, bead, layout));
  QRect r = layout.CellRect(bead.Row, bead.Column);
  if (wrapped && r.right() >= picture.width()) r = QRect(0, r.top(), picture.width(), r.height());
  return r & picture.rect();
}
