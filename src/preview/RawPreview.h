#pragma once
// Right-angle weave in the woven preview: each bead along a side of its
// units, its hole running round the unit (up and down in a standing bead,
// along the row in one lying across), and the thread ring of every unit
// turning from bead to bead in the corners between them, where four units'
// rings meet; the units' middles stay open.
#include "preview/BeadSprite.h"

#include <QImage>

struct TPreviewLayout;
class TStitchGeometry;

// A standing bead's cell turned a quarter: the cell of a bead lying across.
TBeadCellShape TurnedCell(const TBeadCellShape& standing);

// The rings of thread round the chart's whole units, drawn on the picture
// before its beads (which cover them but in the corners); round a tube the
// last unit's ring comes round to the first unit's side.
void DrawRawThread(QImage& picture, const TPreviewLayout& layout, const TStitchGeometry& stitch, TColor thread);
