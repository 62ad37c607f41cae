#pragma once
// Herringbone is worked in pairs of columns: a chart of odd width made
// herringbone gets one more column of base beads at its right.
#include "model/Beads_Classes.h"

#include <QString>

// Adds a column of base beads at the right of a herringbone chart of odd
// width and returns what to tell the user ("... added a column of base beads
// at the right ..."); empty, with nothing changed, for any other chart.
QString PairUpColumns(TBeadPattern& pattern);
