#pragma once
// Lettering: the beads a line of text takes, in the chart's real geometry. The
// text is laid out in the chosen font, scaled to a height in beads, and a bead
// is taken when its centre lies inside the glyphs. No widgets: QtGui's fonts
// and paths only.
#include "model/Beads_Classes.h"

#include <QString>
#include <utility>
#include <vector>

struct TLettering {
  QString Text;
  QString Family;
  int Height = 10;  // the glyphs' height in beads (rows), 3 to 200
  bool Bold = false;
};

inline constexpr int LetteringMinHeight = 3;
inline constexpr int LetteringMaxHeight = 200;

// The (row, column) offsets of the beads the text takes, from a stamp whose
// top-left bead sits in a row and column of the stitch's first kind (row 0 and
// column 0 staggered alike), in a chart of this style, bead size and gaps.
// Empty for an empty text.
std::vector<std::pair<int, int>> LetteringBeads(const TBeadPattern& pattern,
                                                const TLettering& lettering);
