#pragma once
// Herringbone in the woven preview: each bead turned towards its pair
// partner inside its cell, the pairs a little apart, and a twisted tube
// turning each round a little further round than the one below it.
#include "model/StitchGeometry.h"
#include "preview/BeadSprite.h"

#include <QImage>

// The bead's cell with the bead drawn as DrawBeadCell draws it, turned by
// degrees about the body's centre (its top to the right when positive) and
// made just small enough for the turned bead to keep within the cell, which
// stays opaque and can be copied like any other.
QImage DrawLeaningBeadCell(const TBeadCellShape& shape, const TBeadLook& look, double degrees);

// The pixels the gaps between pairs add round a tube of columns cells
// cellWidth wide: one after every pair, the last one's at the seam.
int PairGapsRound(EPattern style, int columns, int cellWidth);

// How many pixels further round a twisted herringbone tube's round lies than
// the round below it; none for any other chart or a flat picture.
int TwistPerRound(const TStitchGeometry& stitch, int cellWidth, bool wrapped);
