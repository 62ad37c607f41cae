#pragma once
// The chart around a tube, as a rope, bangle or tube bead will look: the
// wrapped preview (its width the circumference) seen from the front, its
// columns foreshortened toward the sides and shaded by their angle to the
// light, the far side hidden. At 0 degrees the chart's middle faces the
// viewer and the seam is at the back; the angle turns the tube to the right.
#include "platform/Colors.h"

#include <QImage>
#include <optional>

// The tube's picture width for a circumference.
int TubeWidth(int circumference);
// Where on the tube picture the point u pixels along the circumference shows
// (its x), or nothing when it is on the far side.
std::optional<double> TubeScreenX(int circumference, double u, double angleDegrees);

class TTubeView {
public:
  // The whole frame from the wrapped picture.
  QImage Render(const QImage& around, double angleDegrees, TColor background);
  // The same into frame, whose pixels are reused when it has the size.
  bool RenderInto(QImage& frame, const QImage& around, double angleDegrees, TColor background);
  // Rows [top, bottom) of frame again, from the same wrapped picture and angle.
  void RenderRows(const QImage& around, QImage& frame, int top, int bottom);

private:
  void Prepare(int circumference, double angleDegrees, TColor background);

  int Circumference_ = -1;
  double Angle_ = 0;
  QRgb Background_ = 0;
  std::vector<int> Source_;         // per frame column: its wrapped column, -1 for none
  // Per frame column: its brightness (256 = full) in both halves, to scale
  // the two channels a 16-bit lane holds at once.
  std::vector<std::uint32_t> Shade_;
};
