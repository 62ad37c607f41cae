#include "preview/BeadSprite.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace {

QColor Q(TColor c, double alpha = 1.0) {
  QColor q(int(RedOf(c)), int(GreenOf(c)), int(BlueOf(c)));
  q.setAlphaF(float(alpha));
  return q;
}

// c moved toward white (amount > 0) or black (amount < 0).
QColor Shift(const QColor& c, double amount, double alpha = 1.0) {
  auto move = [&](int v) {
    const double t = amount >= 0 ? v + (255 - v) * amount : v * (1 + amount);
    return std::clamp(int(std::lround(t)), 0, 255);
  };
  QColor out(move(c.red()), move(c.green()), move(c.blue()));
  out.setAlphaF(float(alpha));
  return out;
}

// How a finish lights its body: the highlight's strength and width across
// the bead, the shading toward the far side, the body's opacity.
struct TFinishLight {
  double Highlight;  // toward white at the highlight
  double Width;      // of the highlight, as a share of the diameter
  double Shade;      // toward black at the shaded edge
  double Lift;       // the lit side of the body, toward white
  double Opacity;    // of the body over thread and background
  double Darken;     // of the whole body
};

TFinishLight LightOf(EBeadFinish f) {
  switch (f) {
    case EBeadFinish::Transparent: return {0.75, 0.08, 0.45, 0.10, 0.55, 0.0};
    case EBeadFinish::Matte: return {0.10, 0.40, 0.22, 0.10, 1.0, 0.0};
    // A metal coating keeps its colour: a sharp highlight and a deeper shade,
    // not a body dimmed toward grey.
    case EBeadFinish::Metallic: return {0.90, 0.05, 0.45, 0.12, 1.0, 0.10};
    // The lining's glow is the light of a silver-lined bead: no highlight of
    // its own beside it, which read as stripes.
    case EBeadFinish::SilverLined: return {0.10, 0.10, 0.40, 0.10, 0.60, 0.0};
    case EBeadFinish::Lustre: return {0.55, 0.22, 0.28, 0.18, 1.0, 0.0};
    case EBeadFinish::AB: return {0.60, 0.14, 0.32, 0.10, 1.0, 0.0};
    case EBeadFinish::Opaque: break;
  }
  return {0.60, 0.10, 0.35, 0.12, 1.0, 0.0};
}

QPainterPath BodyPath(const TBeadCellShape& s, QRectF body) {
  QPainterPath path;
  const double along = s.HoleAcross ? body.width() : body.height();
  const double across = s.HoleAcross ? body.height() : body.width();
  if (s.Bead == EBeadShape::Round) {
    // A seed bead seen from the side: round across the hole, flattened where
    // the hole opens.
    const double ra = along * 0.48, rc = across * 0.42;
    path.addRoundedRect(body, s.HoleAcross ? ra : rc, s.HoleAcross ? rc : ra);
  } else {
    // A cylinder bead: a short tube with square-cut ends, its edges barely softened.
    const double r = std::min(along, across) * 0.10;
    path.addRoundedRect(body, r, r);
  }
  return path;
}

// A gradient across the bead (perpendicular to the hole), from its lit edge
// to its shaded one: the light comes from the upper left.
QLinearGradient AcrossGradient(const TBeadCellShape& s, const QRectF& b) {
  return s.HoleAcross ? QLinearGradient(b.center().x(), b.top(), b.center().x(), b.bottom())
                      : QLinearGradient(b.left(), b.center().y(), b.right(), b.center().y());
}

void DrawThread(QPainter& p, const TBeadCellShape& s, const QRectF& body, const QColor& thread) {
  const double across = s.HoleAcross ? body.height() : body.width();
  const double t = std::max(1.0, across * 0.16);
  const QRectF band = s.HoleAcross ? QRectF(0, body.center().y() - t / 2, s.Width, t)
                                   : QRectF(body.center().x() - t / 2, 0, t, s.Height);
  p.fillRect(band, thread);
  if (!s.GapThread) return;
  // Between the beads the thread passes from one to the next, and in brick
  // and peyote the next sits half a bead along: a fine line of it in the gap
  // after the bead each way shows wherever two beads meet, whatever the stitch.
  const QRectF right(body.right(), 0, s.Width - body.right(), s.Height);
  const QRectF below(0, body.bottom(), s.Width, s.Height - body.bottom());
  if (right.width() >= 1) p.fillRect(right, thread);
  if (below.height() >= 1) p.fillRect(below, thread);
}

}  // namespace

QImage DrawEmptyCell(const TBeadCellShape& shape, TColor background) {
  QImage cell(std::max(1, shape.Width), std::max(1, shape.Height), QImage::Format_RGB32);
  cell.fill(Q(background));
  return cell;
}

QImage DrawBeadCell(const TBeadCellShape& s, const TBeadLook& look) {
  QImage cell = DrawEmptyCell(s, look.Background);
  QPainter p(&cell);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QRectF body = s.Body;
  const double across = s.HoleAcross ? body.height() : body.width();
  const double along = s.HoleAcross ? body.width() : body.height();
  const QColor thread = Q(look.Thread);
  const TFinishLight light = LightOf(look.Finish);
  const QColor base = Shift(Q(look.Color), -light.Darken);
  const QPainterPath path = BodyPath(s, body);

  // A soft shadow falls down and to the right, onto the gap; the thread
  // crosses the gap in front of it.
  const double offset = std::max(0.6, across * 0.05);
  for (int i = 2; i >= 1; --i) {
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawPath(path.translated(offset * i * 0.7, offset * i * 0.7));
  }
  DrawThread(p, s, body, thread);

  // The body: lit edge, highlight, body colour, shaded edge.
  QLinearGradient g = AcrossGradient(s, body);
  const double h = 0.22, w = light.Width;
  g.setColorAt(0.0, Shift(base, light.Lift * 0.5, light.Opacity));
  g.setColorAt(std::max(0.0, h - w), Shift(base, light.Lift, light.Opacity));
  g.setColorAt(h, Shift(base, light.Highlight, std::min(1.0, light.Opacity + 0.3)));
  g.setColorAt(std::min(1.0, h + w), Shift(base, light.Lift * 0.5, light.Opacity));
  g.setColorAt(0.62, Shift(base, 0.0, light.Opacity));
  g.setColorAt(1.0, Shift(base, -light.Shade, std::min(1.0, light.Opacity + 0.25)));
  p.setBrush(g);
  p.drawPath(path);

  // Glass seen through its thickness is darker at the edges; a lining or a
  // coating shows in the middle.
  if (look.Finish == EBeadFinish::Transparent || look.Finish == EBeadFinish::SilverLined) {
    QLinearGradient rim = AcrossGradient(s, body);
    rim.setColorAt(0.0, Shift(base, -0.45, 0.55));
    rim.setColorAt(0.2, Shift(base, -0.2, 0.0));
    rim.setColorAt(0.8, Shift(base, -0.2, 0.0));
    rim.setColorAt(1.0, Shift(base, -0.55, 0.65));
    p.setBrush(rim);
    p.drawPath(path);
  }
  if (look.Finish == EBeadFinish::SilverLined) {
    // The silvered hole shines through the glass: one broad glow, brightest
    // along the hole and fading smoothly into the rims.
    const QRectF c = s.HoleAcross ? QRectF(body.left() + along * 0.08, body.top(), along * 0.84, across)
                                  : QRectF(body.left(), body.top() + along * 0.08, across, along * 0.84);
    QLinearGradient cg = AcrossGradient(s, c);
    cg.setColorAt(0.0, Shift(base, 0.3, 0.0));
    cg.setColorAt(0.5, Shift(base, 0.7, 0.9));
    cg.setColorAt(1.0, Shift(base, 0.3, 0.0));
    p.save();
    p.setClipPath(path);
    p.fillRect(c, cg);
    p.restore();
  }
  if (look.Finish == EBeadFinish::Lustre) {
    // A pearly sheen over the lit half.
    QRadialGradient sheen(body.left() + body.width() * 0.35, body.top() + body.height() * 0.3,
                          std::max(body.width(), body.height()) * 0.6);
    sheen.setColorAt(0.0, QColor(255, 255, 255, 70));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.setBrush(sheen);
    p.drawPath(path);
  }
  if (look.Finish == EBeadFinish::AB) {
    // A faint rainbow across the highlight.
    QLinearGradient rainbow(body.topLeft(), body.bottomRight());
    const QColor hues[] = {QColor(255, 80, 80), QColor(255, 220, 60), QColor(80, 230, 120),
                           QColor(70, 150, 255), QColor(200, 90, 255)};
    for (int i = 0; i < 5; ++i) {
      QColor c = hues[i];
      c.setAlpha(60);
      rainbow.setColorAt(i / 4.0, c);
    }
    p.save();
    p.setClipPath(path);
    const QRectF band = s.HoleAcross
                            ? QRectF(body.left(), body.top() + across * 0.08, body.width(), across * 0.35)
                            : QRectF(body.left() + across * 0.08, body.top(), across * 0.35, body.height());
    p.fillRect(band, rainbow);
    p.restore();
  }

  // The hole's mouth shows where the thread enters at each end.
  if (along >= 3) {
    const double mouthAcross = std::max(1.0, across * 0.30), mouthAlong = std::max(0.8, along * 0.10);
    QColor mouth = Shift(base, -0.7, look.Finish == EBeadFinish::Transparent ? 0.35 : 0.6);
    p.setBrush(mouth);
    for (int end = 0; end < 2; ++end) {
      const QPointF c = s.HoleAcross
                            ? QPointF(end ? body.right() : body.left(), body.center().y())
                            : QPointF(body.center().x(), end ? body.bottom() : body.top());
      const double rx = s.HoleAcross ? mouthAlong : mouthAcross / 2;
      const double ry = s.HoleAcross ? mouthAcross / 2 : mouthAlong;
      p.save();
      p.setClipPath(path);
      p.drawEllipse(c, rx, ry);
      p.restore();
    }
  }
  p.end();
  return cell;
}
