// Weave mode on and off. Turning it off gives back the window exactly as it
// was: the tool marks, the selection and the scrolled place were only hidden.
#include "chartwindow/ChildWin.h"
#include "chartwindow/WeaveMode.h"

#include <QScrollArea>
#include <QScrollBar>

bool TMDIChild::SetWeaving(bool on) {
  if (on == Weaving()) return true;
  if (on) {
    if (!Pattern || Busy()) return false;
    ScrollBeforeWeave = QPoint(Scroll->horizontalScrollBar()->value(), Scroll->verticalScrollBar()->value());
    Weave = std::make_unique<TWeaveMode>(*this);
    ChartView->setFocus();
  } else {
    Weave.reset();
    Scroll->horizontalScrollBar()->setValue(ScrollBeforeWeave.x());
    Scroll->verticalScrollBar()->setValue(ScrollBeforeWeave.y());
  }
  RepaintChart();
  emit WeaveChanged();
  return true;
}

void TMDIChild::RefreshWeave() {
  if (Weave) Weave->Refresh();
}
