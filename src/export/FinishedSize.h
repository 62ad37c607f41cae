#pragma once
// How large the woven piece comes out (what a bracelet measures): the
// chart's beads at the size of its bead type, lying as its stitch lays them.
#include "model/BeadSize.h"
#include "model/Beads_Classes.h"

#include <QSizeF>
#include <QString>


// The piece's width and height in millimetres.
QSizeF FinishedSizeOf(const TBeadPattern& pattern);
// "78 x 49 mm (3.1 x 1.9 in)"; a rope "14 mm around, 8 mm long (0.5 x 0.3 in)".
QString FinishedSizeText(const TBeadPattern& pattern);
