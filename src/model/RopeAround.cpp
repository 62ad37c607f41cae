/*
 * Builds the rope's beads-around limit text and caption from MinRopeAround and MaxRopeAround.
 */
#include "model/RopeAround.h"

QString RopeAroundLimit() {
  return QStringLiteral("a bead crochet rope has %1 to %2 beads around").arg(MinRopeAround).arg(MaxRopeAround);
}

QString RopeAroundCaption() {
  return QStringLiteral("Beads around ( %1 to %2 )").arg(MinRopeAround).arg(MaxRopeAround);
}
