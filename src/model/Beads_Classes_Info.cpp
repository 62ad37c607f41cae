/*
 * Builds the text summary of a chart: its size in beads, its picture's size in pixels as passed
 * in, and its bead count, with lines added only for the stitches they apply to.
 */
#include "model/Beads_Classes.h"
#include "model/Beads_Classes_WorkedRows.h"

QString PatternInfoText(const TBeadPattern& pattern, QSize picture) {
  const int w = pattern.BeadPatternWidth(), h = pattern.BeadPatternHeight();
  const TStitchGeometry stitch = pattern.Geometry();
  QString text = QStringLiteral("Width in beads .... %1\nHeight in beads ... %2\nBitmap Width ...... %3\n"
                                "Bitmap Height ..... %4\nTotal Beads ....... %5\n")
                     .arg(w).arg(h).arg(picture.width()).arg(picture.height()).arg(stitch.BeadCount());
  if (stitch.Raw())
    text += QStringLiteral("Units ............. %1 by %2\n").arg(stitch.UnitsAcross()).arg(stitch.UnitsUp());
  if (IsRope(pattern.BeadPattern())) text += QStringLiteral("Beads around ...... %1\n").arg(w);
  // A count of zero adds no warp line.
  if (const int warps = LoomWarpThreads(pattern)) text += QStringLiteral("Loom warps ........ %1\n").arg(warps);
  return text;
}
