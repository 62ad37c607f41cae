#include "conversion/NearestScale.h"

#include <algorithm>
#include <cstring>

namespace {

// One picture line zoomed in (each source pixel shown `Repeat` or `Repeat` - 1
// times at most): every pixel is written `Repeat` times without a test, the
// next one overwriting the extra copies; the last few go one by one so that
// nothing is written past the line's end.
template <int Repeat>
void WidenLine(const QRgb* from, const int* sources, const int* lengths, int runs, QRgb* line,
               int columns) {
  QRgb* d = line;
  QRgb* const safeEnd = line + columns - Repeat;
  int i = 0;
  for (; i < runs && d <= safeEnd; ++i) {
    const QRgb v = from[sources[i]];
    for (int k = 0; k < Repeat; ++k) d[k] = v;
    d += lengths[i];
  }
  for (; i < runs; ++i) {
    const QRgb v = from[sources[i]];
    for (int k = 0; k < lengths[i]; ++k) d[k] = v;
    d += lengths[i];
  }
}

}  // namespace

void TNearestScaler::Scale(const QImage& source, QSize zoomed, const QRect& part, QRgb* target,
                           qsizetype stride) {
  const int width = source.width(), height = source.height();
  const QRect inside = part.intersected(QRect(QPoint(0, 0), zoomed));
  if (inside != part || part.isEmpty() || width <= 0 || height <= 0) return;
  Q_ASSERT(source.depth() == 32);
  const int columns = part.width();
  Columns.resize(size_t(columns));
  for (int x = 0; x < columns; ++x) Columns[size_t(x)] = SourceOf(part.left() + x, zoomed.width(), width);
  const int* map = Columns.data();
  // Zooming in shows each source pixel of a line as a run of equal screen pixels.
  Runs.clear();
  Lengths.clear();
  int longest = 0;
  for (int x = 0; x < columns; ++x) {
    if (x == 0 || map[x] != map[x - 1]) {
      Runs.push_back(map[x]);
      Lengths.push_back(0);
    }
    longest = std::max(longest, ++Lengths.back());
  }
  const int runs = int(Runs.size());
  const uchar* bits = source.constBits();
  const qsizetype sourceStride = source.bytesPerLine();
  int lastRow = -1;
  QRgb* lastLine = nullptr;
  for (int y = 0; y < part.height(); ++y) {
    QRgb* line = target + qsizetype(y) * stride;
    const int row = SourceOf(part.top() + y, zoomed.height(), height);
    if (row == lastRow) {
      // Zooming in repeats rows: the line above is already this one.
      std::memcpy(line, lastLine, size_t(columns) * sizeof(QRgb));
    } else {
      const QRgb* from = reinterpret_cast<const QRgb*>(bits + qsizetype(row) * sourceStride);
      if (zoomed.width() == width)
        std::memcpy(line, from + part.left(), size_t(columns) * sizeof(QRgb));
      else if (longest == 2)
        WidenLine<2>(from, Runs.data(), Lengths.data(), runs, line, columns);
      else if (longest == 3)
        WidenLine<3>(from, Runs.data(), Lengths.data(), runs, line, columns);
      else
        for (int x = 0; x < columns; ++x) line[x] = from[map[x]];
      lastRow = row;
    }
    lastLine = line;
  }
}
