#pragma once
// TChartHost: the frame a chart window lives in, as the window sees it. The
// frame hands one to every chart window it creates, so the window never
// reaches up into the frame: what a new chart is built from, the editing
// state the tools read, the status bar read-outs and swatches, the menu marks
// that follow the active chart, saving and closing, and the progress window.
#include "chartwindow/ChildWin_Tools.h"
#include "model/Beads_Classes.h"

#include <QString>
#include <memory>

class TMDIChild;
class TProgressSink;

// What the next chart window is built from.
struct TChartRecipe {
  int Mode = 0;  // 0 new, 1 conversion result, 2 pattern file
  int Height = 0;
  int Width = 0;
  EPattern Style = BPbrick;
  EWorked Worked = EWorked::Flat;               // modes 0 and 1
  QString FileName;                             // mode 2: the pattern file
  std::shared_ptr<const ConvertedBeads> Beads;  // mode 1: the conversion result
};

class TChartHost {
public:
  virtual ~TChartHost() = default;

  // ---- creation
  virtual TChartRecipe Recipe() const = 0;

  // ---- the frame's editing state, read at the moment of each event
  virtual TToolSettings ToolSettings() const = 0;
  // The bead clipboard all charts share, and its "Clipboard" label.
  virtual TBeadList& BeadClipboard() = 0;
  // The names and finishes the clipboard's colours had where they were copied.
  virtual TClipboardColours* ClipboardColours() { return nullptr; }
  virtual void ClipboardFilled() = 0;

  // ---- what the frame shows of the active chart
  virtual void ShowRowColumn(const QString& row, const QString& column) = 0;
  // The chart's paint and fill colours become the current ones, with their swatches.
  virtual void ShowColors(TColor paint, TColor fill) = 0;
  // The eyedropper's colour becomes the paint colour.
  virtual void TakePaintColor(TColor color) = 0;
  virtual void SelectTool(int code) = 0;
  // The style, gap and worked-in-the-round marks follow the chart's layout.
  virtual void ShowLayout(EPattern style, int rowGap, int columnGap, bool round) = 0;

  // ---- file commands on a chart
  // Saves the chart as File > Save does; true when it was written.
  virtual bool Save(TMDIChild& child) = 0;
  // File > Close on the active chart (it asks first).
  virtual void CloseChart() = 0;

  // ---- the progress window
  // Shows it when the frame wants progress and returns it; nullptr otherwise.
  virtual TProgressSink* ProgressStart() = 0;
  // A phase starts: the caption names it and the bar goes back to 0.
  virtual void ProgressPhase(const QString& caption) = 0;
  // Offers the user a way to give up the running phase (or takes it back);
  // the sink's CancelRequested() answers.
  virtual void ProgressCancellable(bool on) = 0;
  // A new caption over a bar that stands still.
  virtual void ProgressHold(const QString& caption) = 0;
  virtual void ProgressEnd() = 0;
};
