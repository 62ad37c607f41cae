#pragma once
// Nearest-pixel scaling of a part of a 32-bit picture, for views that show a
// zoomed picture without ever holding the whole zoomed copy.
//
// Screen pixel (x, y) of the picture zoomed to `zoomed` shows the picture
// pixel whose area holds that screen pixel's centre, the left (upper) one
// when the centre falls on an edge between two, as Qt's own fast scaling does:
//   source x = ceil((x + 0.5) * width / zoomed width) - 1, the same for y,
// worked in integers, so a pixel's colour depends only on where it lies in the
// zoomed picture, never on which part is being scaled.
#include <QImage>
#include <QRect>
#include <QSize>

#include <vector>

class TNearestScaler {
public:
  // Writes `part` (in zoomed-picture coordinates, inside the zoomed picture)
  // of `source` (Format_RGB32 or ARGB32) zoomed to `zoomed` into `target`,
  // whose first line is at `target` and whose lines are `stride` pixels apart.
  void Scale(const QImage& source, QSize zoomed, const QRect& part, QRgb* target, qsizetype stride);

  // The picture pixel shown at zoomed position `at` of `zoomed` pixels along an axis of `size`.
  static int SourceOf(int at, int zoomed, int size) {
    return int(((2 * qint64(at) + 1) * size - 1) / (2 * qint64(zoomed)));
  }

private:
  // Kept between calls: no allocation per paint.
  std::vector<int> Columns;        // the source column of each screen column
  std::vector<int> Runs, Lengths;  // each source column shown, and on how many screen columns
};
