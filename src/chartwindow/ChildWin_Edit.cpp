// Redo, the flips and the selection's turns on a chart; the tools do the work and draw it.
#include "chartwindow/ChildWin.h"
#include "chartwindow/WeaveMode.h"

bool TMDIChild::Redo() {
  if (Pattern && Weave) return Weave->RedoPlace();
  return Pattern && !Busy() && Tools.Redo();
}

bool TMDIChild::Flip(bool horizontal) {
  return Pattern && !Busy() && !Weaving() && Tools.Flip(horizontal);
}

void TMDIChild::TurnSelection(TSelectionTurn turn) {
  if (Pattern && !Busy() && !Weaving()) Tools.TurnSelection(turn);
}
