#pragma once
// One bead as woven: the cell it takes in the preview (its body, the gaps
// around it, the thread through it), drawn once per colour and finish and
// copied wherever a bead of that colour sits.
#include "model/BeadFinish.h"
#include "platform/Colors.h"

#include <QImage>
#include <QRectF>

enum class EBeadShape : std::uint8_t { Cylinder, Round };

// The shape of one cell. The hole runs along the x axis when HoleAcross,
// along y otherwise; the bead's body is Body inside the cell.
struct TBeadCellShape {
  EBeadShape Bead = EBeadShape::Cylinder;
  int Width = 0, Height = 0;  // the cell, gaps included
  QRectF Body;
  bool HoleAcross = true;
  // The thread shows in the gaps right of and below the bead, passing on to
  // the next bead; right-angle weave's thread turns at the units' corners
  // instead, and shows only along the hole.
  bool GapThread = true;
};

struct TBeadLook {
  TColor Color = 0;
  EBeadFinish Finish = EBeadFinish::Opaque;
  TColor Thread = 0;
  TColor Background = 0;
};

// The cell of one bead: background, thread, the bead's shadow on the gap and
// its lit body, antialiased. Format_RGB32, Width by Height.
QImage DrawBeadCell(const TBeadCellShape& shape, const TBeadLook& look);
// A cell with no bead: the background alone.
QImage DrawEmptyCell(const TBeadCellShape& shape, TColor background);
