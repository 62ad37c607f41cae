#include "model/Beads_Classes.h"

QString PatternInfoText(const TBeadPattern& pattern, QSize picture) {
  const int w = pattern.BeadPatternWidth(), h = pattern.BeadPatternHeight();
  QString text = QStringLiteral("Width in beads .... %1\nHeight in beads ... %2\nBitmap Width ...... %3\n"
                                "Bitmap Height ..... %4\nTotal Beads ....... %5\n")
                     .arg(w).arg(h).arg(picture.width()).arg(picture.height()).arg(qint64(w) * h);
  // A loom takes one warp thread more than it has beads across.
  if (pattern.BeadPattern() == BPloom) text += QStringLiteral("Loom warps ........ %1\n").arg(w + 1);
  return text;
}
