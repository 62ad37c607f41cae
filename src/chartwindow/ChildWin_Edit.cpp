// Redo and the flips on a chart; the tools do the work and draw it.
#include "chartwindow/ChildWin.h"

bool TMDIChild::Redo() { return Pattern && !Busy() && Tools.Redo(); }

bool TMDIChild::Flip(bool horizontal) { return Pattern && !Busy() && Tools.Flip(horizontal); }
