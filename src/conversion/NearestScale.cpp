#include "conversion/NearestScale.h"

#include <algorithm>
#include <cstring>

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
      else
        for (int x = 0; x < columns; ++x) line[x] = from[map[x]];
      lastRow = row;
    }
    lastLine = line;
  }
}
