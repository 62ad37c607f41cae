// Drawing beads: two small bead pictures, copied wherever a bead goes.
#include "model/Beads_Classes.h"
#include "model/RawDrawing.h"
#include "model/ShownColor.h"
#include "model/StitchGeometry_Drawing.h"
#include "platform/Guard.h"

#include <algorithm>

void TBead::MakeBeadPicture(TPicture& picture, TColor color) const {
  picture.SetSize(FBeadWidth, FBeadHeight);
  picture.Fill(color);
  const int r = FBeadWidth - 1, b = FBeadHeight - 1;
  picture.SetPixel(0, 0, FBackGround);
  picture.SetPixel(r, 0, FBackGround);
  picture.SetPixel(0, b, FBackGround);
  picture.SetPixel(r, b, FBackGround);
}

void TBeadPattern::PaintBaseBead(TCanvas* canvas, int x, int y, TColor color) {
  Guarded("Paint New Bead Failure ", [&] {
    if (!FBaseBeadMade) {
      FBaseBeadMade = true;
      MakeBeadPicture(FBaseBeadPicture, color);
      ++FBasePictureMakes;
    }
    if (canvas) canvas->Draw(x, y, FBaseBeadPicture);
  });
}

void TBeadPattern::PaintBead(TCanvas* canvas, int x, int y, TColor color) {
  Guarded("Paint Bead Failure ", [&] {
    if (!FUseLastBitmap) {
      FLastPaintedColor = -1;
      FUseLastBitmap = true;
    }
    if (std::int64_t(color) != FLastPaintedColor) {
      MakeBeadPicture(FPaintedBeadPicture, color);
      ++FPaintedPictureMakes;
      FLastPaintedColor = color;
    }
    if (canvas) canvas->Draw(x, y, FPaintedBeadPicture);
  });
}

void TBeadPattern::DrawRemovedBead(TCanvas* canvas, int x, int y) {
  // The base picture is borrowed for the hole and remade for the next base bead.
  FBaseBeadMade = false;
  PaintBaseBead(canvas, x, y, FBackGround);
  FBaseBeadMade = false;
}

TColor TBeadPattern::ShownColor(const StoredBead& bead) const {
  return ShownColorOf(*this, bead.State, bead.Color);
}

void TBeadPattern::DrawBead(TCanvas* canvas, const StoredBead& bead) {
  const PlacedBead placed = Bead(bead);
  if (FBeadPattern == BPraw) {
    // Right-angle weave: the places between units are no beads, and a bead
    // lying across is drawn turned, the hole of a removed one too.
    if (!Geometry().IsBead(bead.Row, bead.Column)) return;
    if (Geometry().LiesAcross(bead.Row)) {
      Guarded("Paint Bead Failure ", [&] {
        const TPicture* picture = BeadPictureFor(bead);
        const bool hole = picture == nullptr;
        if (hole) {
          MakeBeadPicture(FBaseBeadPicture, FBackGround);
          picture = &FBaseBeadPicture;
        }
        if (canvas) canvas->Draw(placed.Left, placed.Top, TurnedBeadPicture(*picture));
        // The base picture was borrowed for the hole: remade for the next base bead.
        if (hole) FBaseBeadMade = false;
      });
      return;
    }
  }
  switch (bead.State) {
    case BeadPainted: PaintBead(canvas, placed.Left, placed.Top, bead.Color); break;
    case BeadBase: PaintBaseBead(canvas, placed.Left, placed.Top, FBaseBeadColor); break;
    default: DrawRemovedBead(canvas, placed.Left, placed.Top); break;
  }
}

namespace {
// Copies a bead picture into a picture's pixels, clipped to it.
void Blit(const TPicture::TPixels& target, TPicture& targetPicture, int x, int y,
          const TPicture& bead) {
  const int w = bead.Width(), h = bead.Height();
  if (x >= 0 && y >= 0 && x + w <= target.Width && y + h <= target.Height) {
    const QRgb* source = bead.ConstLine(0);
    const qsizetype sourceStride = bead.Image().bytesPerLine() / 4;
    QRgb* line = target.Line(y) + x;
    for (int row = 0; row < h; ++row, line += target.Stride, source += sourceStride)
      std::copy_n(source, w, line);
  } else {
    targetPicture.Draw(x, y, bead);
  }
}
}  // namespace

const TPicture* TBeadPattern::BeadPictureFor(const StoredBead& bead) {
  if (bead.State == BeadPainted) {
    if (!FUseLastBitmap) {
      FLastPaintedColor = -1;
      FUseLastBitmap = true;
    }
    if (std::int64_t(bead.Color) != FLastPaintedColor) {
      MakeBeadPicture(FPaintedBeadPicture, bead.Color);
      ++FPaintedPictureMakes;
      FLastPaintedColor = bead.Color;
    }
    return &FPaintedBeadPicture;
  }
  if (bead.State == BeadBase) {
    if (!FBaseBeadMade) {
      FBaseBeadMade = true;
      MakeBeadPicture(FBaseBeadPicture, FBaseBeadColor);
      ++FBasePictureMakes;
    }
    return &FBaseBeadPicture;
  }
  return nullptr;
}

void TBeadPattern::DrawFromStruct(TCanvas* canvas) {
  Guarded("Draw From Struct failure", [&] {
    FBaseBeadMade = false;
    TPicture* target = canvas ? canvas->Target() : nullptr;
    const TPicture::TPixels pixels = target ? target->Pixels() : TPicture::TPixels{};
    const std::size_t count = FBeads.size();
    const TStitchGeometry stitch = Geometry();
    for (std::size_t i = 0; i < count; ++i) {
      const StoredBead& bead = FBeads[i];
      if (!stitch.IsBead(bead.Row, bead.Column)) continue;
      if (const TPicture* picture = BeadPictureFor(bead)) {
        if (stitch.LiesAcross(bead.Row)) picture = &TurnedBeadPicture(*picture);
        const PlacedBead placed = Bead(bead);
        if (target) Blit(pixels, *target, placed.Left, placed.Top, *picture);
        else if (canvas) canvas->Draw(placed.Left, placed.Top, *picture);
      }
      if (FProgressHandle && i % 4 == 0)
        FProgressHandle->Progress(int(std::int64_t(i) * 100 / std::int64_t(count)));
    }
  });
}

// The same picture as a background fill followed by DrawFromStruct, made one
// scan line at a time so that every pixel is written once. The lines that cross
// the same beads differ at most in the beads' corner pixels, so each set of bead
// rows is drawn once into a template line, and every scan line is a copy of the
// template with the corners of the beads whose top or bottom line it is.
void TBeadPattern::RedrawAll(TPicture& picture) {
  const TLayout& L = FLayout;
  const bool direct = L.Valid && !picture.IsEmpty() &&
                      std::size_t(L.Width) * std::size_t(L.Height) == FBeads.size() &&
                      L.BeadWidth > 0 && L.BeadHeight > 0 && L.RowPitch > 0 &&
                      !L.Stitch.Rope() && !L.Stitch.Pairs() && !L.Stitch.Raw();
  // A rope's rows are not the chart's, herringbone's beads lean and
  // right-angle weave's lie two ways: all are drawn as the window's parts are.
  if (L.Valid && !picture.IsEmpty() && (L.Stitch.Rope() || L.Stitch.Pairs() || L.Stitch.Raw())) {
    Guarded("Draw From Struct failure", [&] { DrawArea(picture.Pixels(), 0, 0); });
    if (FProgressHandle) FProgressHandle->Progress(100);
    return;
  }
  if (!direct) {
    picture.Fill(FBackGround);
    DrawFromStruct(&picture.Canvas());
    return;
  }
  Guarded("Draw From Struct failure", [&] {
    FBaseBeadMade = false;
    const QRgb background = ToQRgb(FBackGround), base = ToQRgb(FBaseBeadColor);
    const TPicture::TPixels pixels = picture.Pixels();
    const int width = pixels.Width, height = pixels.Height;
    // Peyote styles lower some columns: two classes of columns, each crossing
    // its own bead row on a scan line. Other styles have one class.
    const TScanClasses scan(L.Stitch, L.BeadHeight, 0, L.Width);
    const bool staggered = scan.Count() > 1;
    const int classes = scan.Count();

    // Progress goes out as a bead-by-bead redraw sends it, once each bead row is done.
    const std::size_t count = FBeads.size();
    std::size_t reported = 0;
    auto reportUpTo = [&](std::size_t beadsDone) {
      if (!FProgressHandle) return;
      for (; reported < beadsDone; reported += 4)
        FProgressHandle->Progress(int(std::int64_t(reported) * 100 / std::int64_t(count)));
    };
    const int rowEnd = L.Top + scan.Drop(classes - 1) + L.BeadHeight - 1;  // last line of row 0

    // Where each column's beads start, read off the layout once: a bead row's
    // place along depends on the row only through the stagger's period.
    const int period = L.Stitch.RowPeriod(), columns = L.Width;
    std::vector<int> lefts(std::size_t(period) * std::size_t(columns));
    for (int p = 0; p < period; ++p)
      for (int c = 0; c < columns; ++c) lefts[std::size_t(p * columns + c)] = int(L.Stitch.Rect(L, p, c).Left);
    auto leftOf = [&](int r, int c) { return lefts[std::size_t((r % period) * columns + c)]; };

    std::vector<QRgb> templ(std::size_t(width), background);
    int templRow[2] = {-1, -1};  // the bead row each class shows in templ
    // Draws class k's columns of bead row r (none: -1) into templ, without corners.
    auto drawClass = [&](int k, int r) {
      for (int c = 0; c < L.Width; ++c) {
        if (scan.ClassOf(c) != k) continue;
        const int shownRow = r >= 0 ? r : templRow[k];
        if (shownRow < 0) continue;
        const StoredBead& bead = FBeads[std::size_t(shownRow) * std::size_t(L.Width) + std::size_t(c)];
        const int beadLeft = leftOf(shownRow, c);
        const int from = std::max<int>(beadLeft, 0), to = std::min(beadLeft + L.BeadWidth, width);
        if (from >= to) continue;
        QRgb color = background;
        if (r >= 0 && bead.State != BeadRemoved)
          color = bead.State == BeadPainted ? ToQRgb(bead.Color) : base;
        std::fill(templ.data() + from, templ.data() + to, color);
      }
      templRow[k] = r;
    };

    for (int y = 0; y < height; ++y) {
      int row[2] = {-1, -1};
      bool edge[2] = {false, false};
      for (int k = 0; k < classes; ++k) {
        const int d = y - L.Top - scan.Drop(k);
        if (d < 0) continue;
        const int r = d / L.RowPitch, offset = d - r * L.RowPitch;
        if (r >= L.Height || offset >= L.BeadHeight) continue;
        row[k] = r;
        edge[k] = offset == 0 || offset == L.BeadHeight - 1;
      }
      for (int k = 0; k < classes; ++k) {
        if (row[k] == templRow[k]) continue;
        // A row that moves sideways (brick) first clears what the old row drew.
        if (!staggered && templRow[k] >= 0) drawClass(k, -1);
        drawClass(k, row[k]);
      }
      QRgb* line = pixels.Line(y);
      std::copy_n(templ.data(), width, line);
      for (int k = 0; k < classes; ++k) {
        if (!edge[k]) continue;
        for (int c = 0; c < L.Width; ++c) {
          if (scan.ClassOf(c) != k) continue;
          const int left = leftOf(row[k], c), right = left + L.BeadWidth - 1;
          if (left < width) line[left] = background;
          if (right < width) line[right] = background;
        }
      }
      if (FProgressHandle && y >= rowEnd) {
        const std::size_t rowsDone = std::min<std::size_t>(std::size_t((y - rowEnd) / L.RowPitch + 1), std::size_t(L.Height));
        reportUpTo(rowsDone * std::size_t(L.Width));
      }
    }
    reportUpTo(count);
  });
}

void TBeadPattern::RefreshBackGround(TCanvas* canvas) {
  try {
    if (!FBuiltInColors.empty()) SetBackGround(FBuiltInColors.front().Color);
    DrawFromStruct(canvas);
  } catch (const std::exception&) {
  }
}
