#pragma once
// Right-angle weave drawn as units: the beads lying across on their side,
// the standing beads upright, the units' centres and the places between
// units left in the background. Used by the chart's picture (DrawArea,
// DrawFromStruct) where the grid's own line-by-line drawing does not fit.
#include "model/Beads_Classes.h"

// The part of a right-angle weave chart's picture whose top-left corner is
// (left, top), as large as target, every pixel written once: beads is the
// full store of stitch (width by height), laid out by L.
void DrawRawArea(const TStitchGeometry& stitch, const TPixelLayout& L, const StoredBead* beads,
                 QRgb background, QRgb base, const TPicture::TPixels& target, int left, int top);

// The bead picture turned a quarter: a bead lying across drawn from the
// upright one. Kept in a scratch picture that the next call reuses.
const TPicture& TurnedBeadPicture(const TPicture& upright);
