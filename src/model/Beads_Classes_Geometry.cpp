// Bead sizes, the grid, and the relayout that puts every bead in its place.
#include "model/Beads_Classes.h"
#include "platform/Guard.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

const char* const ChartTooLargeText =
    "This chart is too large: at this size, zoom and gap its beads would lie beyond "
    "16777215 pixels, or it would have more than 67108864 beads.";

namespace {
constexpr int MaxPosition = MaxChartPosition;
// 8192 by 8192: about 2 GiB of beads in the model. A count the pattern file
// can name (up to 65535 by 65535) beyond it would take the machine, not open.
constexpr std::int64_t MaxChartBeads = std::int64_t(1) << 26;

// Every float that becomes an integer is truncated toward zero.
int Trunc(double v) { return int(std::trunc(v)); }

// Bead width and height at a zoom, as the relayout makes them.
void ScaledSize(EPattern style, float zoom, int& width, int& height) {
  const int a = Trunc(6.0 * double(zoom)), b = Trunc(9.0 * double(zoom));
  TStitchGeometry(style).Cell(a, b, width, height);
}

// Right-angle weave's beads lie in units, not rows and columns: its picture
// reaches as far as its beads do at that zoom and gaps, with the margins of
// the other styles' pictures.
TPixelRect RawBounds(int width, int height, float zoom, int rowGap, int columnGap, int left = 0, int top = 0) {
  TPixelLayout L;
  L.Left = left;
  L.Top = top;
  ScaledSize(BPraw, zoom, L.BeadWidth, L.BeadHeight);
  L.ColumnPitch = L.BeadWidth + columnGap;
  L.RowPitch = L.BeadHeight + rowGap;
  return TStitchGeometry(BPraw, width, height).Bounds(L);
}
constexpr int RawMarginRight = 8, RawMarginBottom = 10;
}  // namespace

TBead::TBead(int beadWidth, int beadHeight)
    : FBeadWidth(std::uint16_t(beadWidth)), FBeadHeight(std::uint16_t(beadHeight)) {}

void TBead::SetBeadWidth(std::uint16_t v) {
  if (v == FBeadWidth) return;
  FBeadWidth = v;
  FUseLastBitmap = false;
  FBaseBeadMade = false;
}

void TBead::SetBeadHeight(std::uint16_t v) {
  if (v == FBeadHeight) return;
  FBeadHeight = v;
  FUseLastBitmap = false;
  FBaseBeadMade = false;
}

void TBead::SetBackGround(TColor v) {
  if (v == FBackGround) return;
  FBackGround = v;
  FUseLastBitmap = false;
  FBaseBeadMade = false;
}

void TBeadPattern::SetBaseBeadColor(TColor v) {
  if (v == FBaseBeadColor) return;
  FBaseBeadColor = v;
  FBaseBeadMade = false;
  NotifyReplaced();
}

void TBeadPattern::SetIsZoom(bool v) {
  FIsZoom = v;
  FUseLastBitmap = false;  // whatever the value
}

void TBeadPattern::SetBeadSize(int mode, int a, int b) {
  Guarded("Bead Set Size Failure ", [&] {
    switch (mode) {
      case 1:
        SetBeadWidth(6);
        SetBeadHeight(9);
        break;
      case 2:
        SetBeadSize(0, 6, 9);
        break;
      case 0:
        {
          int w = 0, h = 0;
          TStitchGeometry(FBeadPattern).Cell(a, b, w, h);
          SetBeadWidth(std::uint16_t(w));
          SetBeadHeight(std::uint16_t(h));
        }
        break;
      default:
        break;
    }
  });
}

void TBeadPattern::MakeFindArea() {
  Guarded("Make Find Area Failure ", [&] {
    FRowPitch = FBeadHeight + FBeadSlackTop;
    FColumnPitch = FBeadWidth + FBeadSlackSide;
    const TStitchGeometry stitch = Geometry();
    if (stitch.Raw()) {
      const TPixelLayout L{FBeadPatternLeft, FBeadPatternTop, FBeadWidth, FBeadHeight, FColumnPitch, FRowPitch};
      const TPixelRect b = stitch.Bounds(L);
      FFindAreaBottom = std::int32_t(std::min<std::int64_t>(b.Bottom, INT32_MAX));
      FFindAreaRight = std::int32_t(std::min<std::int64_t>(b.Right, INT32_MAX));
      return;
    }
    FFindAreaBottom = std::int32_t(std::min<std::int64_t>(
        std::int64_t(stitch.DrawnRows()) * FRowPitch + FBeadPatternTop, INT32_MAX));
    FFindAreaRight = std::int32_t(std::min<std::int64_t>(
        std::int64_t(stitch.DrawnColumns()) * FColumnPitch + stitch.StaggerRight(FBeadWidth) + FBeadPatternLeft,
        INT32_MAX));
  });
}

void TBeadPattern::RememberLayout() {
  FLayout.Valid = true;
  FLayout.Style = FBeadPattern;
  FLayout.Stitch = TStitchGeometry(FBeadPattern, FBeadPatternWidth, FBeadPatternHeight, FWorked);
  FLayout.Left = FBeadPatternLeft;
  FLayout.Top = FBeadPatternTop;
  FLayout.BeadWidth = FBeadWidth;
  FLayout.BeadHeight = FBeadHeight;
  FLayout.ColumnPitch = FBeadWidth + FBeadSlackSide;
  FLayout.RowPitch = FBeadHeight + FBeadSlackTop;
  auto reciprocal = [](int pitch) { return pitch > 0 ? (std::uint64_t(1) << 32) / unsigned(pitch) + 1 : 0; };
  FLayout.ColumnReciprocal = reciprocal(FLayout.ColumnPitch);
  FLayout.RowReciprocal = reciprocal(FLayout.RowPitch);
  FLayout.Width = FBeadPatternWidth;
  FLayout.Height = FBeadPatternHeight;
}

bool TBeadPattern::MakeZoomList() {
  bool done = false;
  Guarded("Make Zoom List Failure ", [&] {
    if (FIsZoom && !LayoutFits(FZoom, FBeadSlackTop, FBeadSlackSide)) {
      ShowError(QString::fromLatin1(ChartTooLargeText));
      return;
    }
    SetBeadSize(1);
    if (!FIsZoom) {
      SetBeadSize(0, 6, 9);
      done = true;
      return;
    }
    SetBeadSize(0, Trunc(6.0 * double(FZoom)), Trunc(9.0 * double(FZoom)));
    // Every bead carries the style of the layout it was last placed by; only
    // a new style touches them. A zoom or gap step only takes the new layout.
    if (!FLayout.Valid || FLayout.Style != FBeadPattern)
      for (StoredBead& bead : FBeads) bead.Style = FBeadPattern;
    RememberLayout();
    if (FProgressHandle) FProgressHandle->Progress(100);
    done = true;
  });
  return done;
}

QSize TBeadPattern::PictureSize(EPattern style, int width, int height, float zoom, int rowGap,
                                int columnGap) {
  const double z = zoom;
  const std::int64_t extra = Trunc(4.0 * z + 10.0);
  // Sizes no layout admits are held at what an int holds rather than wrapped.
  auto size = [](std::int64_t w, std::int64_t h) {
    return QSize(int(std::min<std::int64_t>(w, INT32_MAX)), int(std::min<std::int64_t>(h, INT32_MAX)));
  };
  const TStitchGeometry stitch(style, width, height);
  // Right-angle weave's picture is as wide flat as in the round, where its
  // seam's standing bead is the first column's: turning a chart round a tube
  // keeps its picture.
  if (stitch.Raw()) {
    const TPixelRect b = RawBounds(width, height, zoom, rowGap, columnGap);
    return size(b.Right + RawMarginRight, b.Bottom + RawMarginBottom);
  }
  if (stitch.Rope())  // its extent holds the half-bead rows
    return size(std::int64_t(Trunc(9.0 * z) + columnGap) * stitch.DrawnColumns() + 8,
                10 + std::int64_t(stitch.DrawnRows()) * (Trunc(6.0 * z) + rowGap));
  if (stitch.Pairs())  // upright beads, the pairs apart
    return size(std::int64_t(Trunc(6.0 * z) + columnGap) * width + stitch.StaggerRight(Trunc(6.0 * z)) + 8,
                10 + std::int64_t(height) * (Trunc(9.0 * z) + rowGap));
  if (stitch.StaggersRows())
    return size(std::int64_t(Trunc(9.0 * z) + columnGap) * width + extra,
                10 + std::int64_t(height) * (Trunc(6.0 * z) + rowGap));
  if (stitch.StaggersColumns())
    return size(std::int64_t(Trunc(6.0 * z) + columnGap) * width + 8,
                extra + std::int64_t(height) * (Trunc(9.0 * z) + rowGap));
  return size(std::int64_t(Trunc(6.0 * z) + columnGap) * width + 8,
              10 + std::int64_t(height) * (Trunc(9.0 * z) + rowGap));
}

QSize TBeadPattern::PictureSize() const {
  return PictureSize(FBeadPattern, FBeadPatternWidth, FBeadPatternHeight, FZoom, FBeadSlackTop,
                     FBeadSlackSide);
}

bool TBeadPattern::LayoutFits(EPattern style, int width, int height, float zoom, int rowGap,
                              int columnGap, int top, int left) {
  if (width < 0 || height < 0 || rowGap < 0 || columnGap < 0 || !(zoom > 0.0f) || zoom > 100.0f)
    return false;
  if (std::int64_t(width) * height > MaxChartBeads) return false;
  const double z = zoom;
  const std::int64_t extra = Trunc(4.0 * z + 10.0);
  std::int64_t pictureWidth, pictureHeight;
  const TStitchGeometry stitch(style, width, height);
  if (stitch.Raw()) {
    const TPixelRect picture = RawBounds(width, height, zoom, rowGap, columnGap);
    const TPixelRect placed = RawBounds(width, height, zoom, rowGap, columnGap, left, top);
    return picture.Right + RawMarginRight <= MaxPosition && picture.Bottom + RawMarginBottom <= MaxPosition &&
           placed.Right <= MaxPosition && placed.Bottom <= MaxPosition;
  }
  if (stitch.Rope()) {
    pictureWidth = std::int64_t(Trunc(9.0 * z) + columnGap) * stitch.DrawnColumns() + 8;
    pictureHeight = 10 + std::int64_t(stitch.DrawnRows()) * (Trunc(6.0 * z) + rowGap);
  } else if (stitch.Pairs()) {
    pictureWidth = std::int64_t(Trunc(6.0 * z) + columnGap) * width + stitch.StaggerRight(Trunc(6.0 * z)) + 8;
    pictureHeight = 10 + std::int64_t(height) * (Trunc(9.0 * z) + rowGap);
  } else if (stitch.StaggersRows()) {
    pictureWidth = std::int64_t(Trunc(9.0 * z) + columnGap) * width + extra;
    pictureHeight = 10 + std::int64_t(height) * (Trunc(6.0 * z) + rowGap);
  } else {
    pictureWidth = std::int64_t(Trunc(6.0 * z) + columnGap) * width + 8;
    pictureHeight = (stitch.StaggersColumns() ? extra : 10) +
                    std::int64_t(height) * (Trunc(9.0 * z) + rowGap);
  }
  if (pictureWidth > MaxPosition || pictureHeight > MaxPosition) return false;
  if (width == 0 || height == 0) return true;
  int beadWidth, beadHeight;
  ScaledSize(style, zoom, beadWidth, beadHeight);
  // The far edges of the last row and column, staggered ones included.
  const std::int64_t right = std::int64_t(left) + beadWidth / 2 +
                             std::int64_t(width - 1) * (beadWidth + columnGap) + beadWidth;
  const std::int64_t bottom = std::int64_t(top) + beadHeight / 2 +
                              std::int64_t(height - 1) * (beadHeight + rowGap) + beadHeight;
  return right <= MaxPosition && bottom <= MaxPosition;
}

bool TBeadPattern::LayoutFits(float zoom, int rowGap, int columnGap) const {
  return LayoutFits(FBeadPattern, FBeadPatternWidth, FBeadPatternHeight, zoom, rowGap, columnGap,
                    FBeadPatternTop, FBeadPatternLeft);
}
