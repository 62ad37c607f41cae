#pragma once
// A chart's change of stitch style as one action. Every bead keeps its
// colour at its place in the store (row, column) where that place holds a
// bead in both styles. Right-angle weave keeps no bead in some places of
// its last column (between units, and all of it in the round): going to
// it, the chart first grows to a size the lattice has (an odd height of at
// least three rows, two columns), the new row or column of base beads at
// the bottom or right, and the beads on places that hold none are lost;
// coming from it, those places become base beads.
#include "model/Beads_Classes.h"

#include <QString>

struct TStyleChange {
  // False, with the chart as it was, when it could not grow to fit.
  bool Made = false;
  // Painted beads that lay where the new style has no bead.
  int Unplaced = 0;
};

TStyleChange ChangeStyle(TBeadPattern& pattern, EPattern style);

// "3 beads could not be placed in right-angle weave."; empty for none.
QString UnplacedBeadsText(int unplaced, EPattern style);
