// Strokes: a drag with the paint, erase or delete tool changes every bead on
// the unbroken chain from the bead it changed last to the one under the
// pointer, so a quick drag leaves no gaps. Each bead stays its own undo step.
#include "chartwindow/ChildWin_Tools.h"
#include "chartwindow/ChildWin_Unbroken.h"

void TChartTools::StrokeTo(int index, const TToolSettings& s) {
  std::vector<int> chain;
  if (StrokeIndex >= 0 && StrokeIndex != index) {
    chain = TUnbrokenTracer(Host.Pattern()).Line(StrokeIndex, index);
    // The first bead was changed by the step before.
    if (!chain.empty()) chain.erase(chain.begin());
  }
  if (chain.empty()) chain.push_back(index);
  for (const int bead : chain) StrokeBead(bead, s);
  StrokeIndex = index;
}

void TChartTools::StrokeBead(int index, const TToolSettings& s) {
  switch (s.ToolCode) {
    case PaintTool: PaintMirrored(index, BeadPainted, s.PaintColor, s.Mirror); break;
    case EraseTool: PaintMirrored(index, BeadBase, 0, s.Mirror); break;
    case DeleteBeadTool: PaintBoth(index, BeadRemoved, Host.Pattern().BackGround()); break;
    default: return;
  }
  Host.SetModified();
}
