/*
 * Turns the line, rectangle and ellipse tools' shapes into index lists. In pixel mode each traced
 * point is looked up as a bead, must pass the line-deviation test, and is appended once to
 * OutlineText with its outline rectangle. Lines step by Bresenham's method, and ellipses by the
 * midpoint method with four mirrored quarters. In Unbroken mode the end beads go to
 * TUnbrokenTracer and its returned chain is listed. A rectangle's interior is collected into
 * FillText by row and column, and each drawing step runs inside Guarded with its own message.
 */
#include "chartwindow/ChildWin_Shapes.h"

#include "chartwindow/ChildWin_Unbroken.h"
#include "platform/Guard.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

// ---------------------------------------------------------------- TIndexList

void TIndexList::Clear() {
  // All four members are reset together: a stale FSeen would refuse indices that are no longer in
  // the text.
  FText.clear();
  FSeen.clear();
  FIndices.clear();
  FOutlines.clear();
}

void TIndexList::Blank() {
  Clear();
  // The text holds one space while the index and outline lists stay empty, so IsEmpty is still
  // true.
  FText = QStringLiteral(" ");
}

bool TIndexList::Add(int index, const QRect& outline) {
  // Looked up by number, not by text: 12 is new even after 112 is listed.
  if (!FSeen.insert(index).second) return false;
  // Each entry is the number followed by a colon: adding 5 and then 12 gives "5:12:".
  FText += QString::number(index);
  FText += QLatin1Char(':');
  FIndices.push_back(index);
  FOutlines.push_back(outline);
  return true;
}

QRect TIndexList::Bounds() const {
  QRect r;
  // Uniting with a null QRect yields the other rectangle, so an empty list gives a null rectangle.
  for (const QRect& o : FOutlines) r |= o;
  return r;
}

// ---------------------------------------------------------------- geometry

QPoint BeadCentre(int left, int top, int right, int bottom) {
  // Integer halves truncate: left 10 and right 31 give x 20.
  return QPoint((left + right) / 2, (top + bottom) / 2);
}

bool TShapeTracer::PassesDeviation(const TBeadHit& bead, int x, int y) const {
  // Single precision, as the deviation is kept: 0.35 of 20 pixels is 7.
  const int width = std::abs(bead.Left - bead.Right);
  const int height = std::abs(bead.Top - bead.Bottom);
  // The comparisons are strict, so for a bead with Left below Right no pixel passes once the
  // deviation reaches 0.5.
  const int tw = static_cast<int>(static_cast<float>(width) * LineDeviation);
  const int th = static_cast<int>(static_cast<float>(height) * LineDeviation);
  return bead.Left + tw < x && x < bead.Right - tw && bead.Top + th < y && y < bead.Bottom - th;
}

// ---------------------------------------------------------------- lines

void TShapeTracer::AddChain(const std::vector<int>& chain) {
  for (int index : chain) {
    BeadRecord bead;
    // Indices that GetBeadInfo does not find are skipped, so the listed chain may be shorter than
    // the trace.
    if (!Pattern.GetBeadInfo(index, bead)) continue;
    OutlineText.Add(index, OutlineRect(bead.Left, bead.Top, bead.Right, bead.Bottom));
  }
}

int TShapeTracer::BeadAt(int x, int y) {
  TBeadHit hit;
  return Pattern.FindBeadInfo(x, y, hit) ? hit.Index : -1;
}

void TShapeTracer::DrawLine(int x1, int y1, int x2, int y2) {
  Guarded("Draw Line Failure", [&] {
    if (Unbroken) {
      // Both ends must lie on a bead; otherwise nothing is traced.
      const int from = BeadAt(x1, y1), to = BeadAt(x2, y2);
      if (from >= 0 && to >= 0) AddChain(TUnbrokenTracer(Pattern).Line(from, to));
      return;
    }
    // The trace always runs downward.
    if (y1 > y2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
    }
    int dx = x2 - x1;
    const int dy = y2 - y1;
    int step = 1;
    // step carries the x direction, so dx is non-negative from here on.
    if (dx <= 0) {
      dx = -dx;
      step = -1;
    }
    // The line is x-major only when it is wider than tall; a 45° line (dy equal to dx) runs
    // y-major.
    TraceLine(dy < dx, x1, y1, dx, dy, step);
  });
}

void TShapeTracer::TraceLine(bool xMajor, int x, int y, int dx, int dy, int step) {
  Guarded(xMajor ? "Drawing error occured" : "Undo Failure ", [&] {
    int lastAccepted = -1;
    if (xMajor) {
      // Each pass advances one pixel on the major axis, and also on the minor axis when e is
      // non-negative. For dx 4 and dy 2, e runs 0, -4, 0, -4, so y rises on the first and third
      // steps.
      int e = 2 * dy - dx;
      for (int i = 0; i < dx; ++i) {
        if (e < 0) {
          e += 2 * dy;
        } else {
          e += 2 * dy - 2 * dx;
          ++y;
        }
        x += step;
        ExamineLinePoint(x, y, lastAccepted);
      }
    } else {
      int e = 2 * dx - dy;
      for (int i = 0; i < dy; ++i) {
        if (e < 0) {
          e += 2 * dx;
        } else {
          e += 2 * dx - 2 * dy;
          x += step;
        }
        ++y;
        ExamineLinePoint(x, y, lastAccepted);
      }
    }
  });
}

void TShapeTracer::ExamineLinePoint(int x, int y, int& lastAccepted) {
  TBeadHit hit;
  if (!Pattern.FindBeadInfo(x, y, hit)) return;
  // Consecutive pixels in the bead just taken are skipped before the deviation test is repeated.
  if (hit.Index == lastAccepted) return;
  if (!PassesDeviation(hit, x, y)) return;
  OutlineText.Add(hit.Index, OutlineRect(hit));
  lastAccepted = hit.Index;
}

// ---------------------------------------------------------------- rectangles

bool TShapeTracer::DrawRectangle(int x1, int y1, int x2, int y2, bool interior) {
  bool result = true;
  Guarded("Draw Rectangle Failure", [&] {
    if (Unbroken) {
      const int from = BeadAt(x1, y1), to = BeadAt(x2, y2);
      if (from >= 0 && to >= 0) AddChain(TUnbrokenTracer(Pattern).Rectangle(from, to));
    } else {
      DrawLine(x1, y1, x2, y1);
      DrawLine(x2, y1, x2, y2);
      DrawLine(x2, y2, x1, y2);
      DrawLine(x1, y2, x1, y1);
    }
    if (!interior || !FillPolygons) return;
    // Too small for an interior: result becomes false, but the outline has already been traced.
    if (std::abs(y2 - y1) < 2 * Pattern.BeadHeight() ||
        std::abs(x2 - x1) < 2 * Pattern.BeadWidth()) {
      result = false;
      return;
    }
    // FillText is reset only when an interior is actually attempted.
    FillText.Blank();
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    TBeadHit first, last;
    // If either corner misses a bead, FillText stays blank.
    if (!Pattern.FindBeadInfo(x1, y1, first) || !Pattern.FindBeadInfo(x2, y2, last)) return;
    const int width = Pattern.BeadPatternWidth();
    // Chosen by row and column, whatever the style's stagger.
    for (int r = first.Row + 1; r < last.Row; ++r)
      for (int c = first.Column + 1; c < last.Column; ++c)
        FillText.Add(first.Index + (r - first.Row) * width + (c - first.Column));
  });
  return result;
}

// ---------------------------------------------------------------- ellipses

void TShapeTracer::AddFound(int x, int y) {
  TBeadHit hit;
  // Points on no bead add nothing; Add also drops beads that are already listed.
  if (Pattern.FindBeadInfo(x, y, hit)) OutlineText.Add(hit.Index, OutlineRect(hit));
}

void TShapeTracer::ExamineEllipsePoint(int px, int py, int cx, int cy, int x, int y,
                                       int& lastAccepted, const TBeadHit* found) {
  TBeadHit hit;
  if (found) {
    // The caller's lookup is reused instead of being repeated.
    hit = *found;
  } else if (!Pattern.FindBeadInfo(px, py, hit)) {
    return;
  }
  if (hit.Index == lastAccepted) return;
  if (!PassesDeviation(hit, px, py)) return;
  OutlineText.Add(hit.Index, OutlineRect(hit));
  lastAccepted = hit.Index;
  // The other three quarters mirror the accepted point without a test of their own.
  AddFound(cx - x, cy - y);
  AddFound(cx + x, cy + y);
  AddFound(cx - x, cy + y);
}

void TShapeTracer::DrawEllipse(int cx, int cy, int rx, int ry) {
  OutlineText.Clear();
  int lastAccepted = -1;
  // 64-bit terms: the squares of radii of a large chart overflow 32 bits.
  const std::int64_t a = std::int64_t(rx) * rx;
  const std::int64_t b = std::int64_t(ry) * ry;

  // The top and bottom ends are listed without a deviation test.
  AddFound(cx, cy + ry);
  AddFound(cx, cy - ry);

  // Region 1: from the top point toward the right.
  {
    // px and py track 2·b·x and 2·a·y incrementally. The region ends where the slope passes −1,
    // that is, when px reaches py.
    std::int64_t x = 0, y = ry, px = 0, py = 2 * a * ry, p = a / 4 - a * ry;
    for (;;) {
      p += px + b;
      if (p >= 0) {
        py -= 2 * a;
        p -= py;
        --y;
      }
      px += 2 * b;
      ++x;
      if (px >= py) break;
      const int ix = int(x), iy = int(y);
      TBeadHit hit;
      // When (cx+x, cy−y) lies on no bead, the opposite-quarter point (cx−x, cy+y) is examined
      // instead.
      if (Pattern.FindBeadInfo(cx + ix, cy - iy, hit))
        ExamineEllipsePoint(cx + ix, cy - iy, cx, cy, ix, iy, lastAccepted, &hit);
      else
        ExamineEllipsePoint(cx - ix, cy + iy, cx, cy, ix, iy, lastAccepted, nullptr);
    }
  }

  AddFound(cx + rx, cy);
  AddFound(cx - rx, cy);

  // Region 2: from the right point upward.
  {
    // Region 2 starts at (rx, 0) and climbs in y until py reaches px.
    std::int64_t x = rx, y = 0, px = 2 * std::int64_t(rx) * b, py = 0, p = b / 4 - rx * b;
    for (;;) {
      p += py + a;
      if (p >= 0) {
        px -= 2 * b;
        p -= px;
        --x;
      }
      py += 2 * a;
      if (py >= px) break;
      ++y;
      ExamineEllipsePoint(cx + int(x), cy - int(y), cx, cy, int(x), int(y), lastAccepted,
                          nullptr);
    }
  }
}

void TShapeTracer::DrawEllipseThrough(const TBeadHit& centre, const TBeadHit& rim, bool circle) {
  const QPoint a = BeadCentre(centre), c = BeadCentre(rim);
  // The radii are measured in pixels between the two beads' centres.
  const int rx = std::abs(a.x() - c.x()), ry = std::abs(a.y() - c.y());
  if (!Unbroken) {
    // For a circle in pixel mode, the larger of the two radii is used both ways.
    const int r = std::max(rx, ry);
    if (circle)
      DrawEllipse(a.x(), a.y(), r, r);
    else
      DrawEllipse(a.x(), a.y(), rx, ry);
    return;
  }
  Guarded("Draw Ellipse Failure", [&] {
    OutlineText.Clear();
    // The chart's own geometry: a rope's beads lie by their place on the helix.
    const TStitchGeometry stitch = Pattern.Geometry();
    const TStitchPoint p = stitch.Centre(centre.Row, centre.Column);
    const TStitchPoint q = stitch.Centre(rim.Row, rim.Column);
    double radiusX = std::abs(p.X - q.X), radiusY = std::abs(p.Y - q.Y);
    if (circle) {
      // Round in the woven piece: the larger radius in bead widths and
      // heights, each way in its own pitch.
      // Right-angle weave's units are square: its stitch units are alike both ways.
      const TBeadProportions bead = stitch.Raw() ? TBeadProportions{1, 1} : stitch.Proportions();
      const double columnPitch = bead.Width, rowPitch = bead.Height;
      // For example, with radiusX 3, radiusY 2, column pitch 1 and row pitch 2, r is max(3, 4) =
      // 4, giving radiusX 4 and radiusY 2.
      const double r = std::max(radiusX * columnPitch, radiusY * rowPitch);
      radiusX = r / columnPitch;
      radiusY = r / rowPitch;
    }
    // The ellipse is traced from the centre bead's index with radii in stitch units.
    AddChain(TUnbrokenTracer(Pattern).Ellipse(centre.Index, radiusX, radiusY));
  });
}
