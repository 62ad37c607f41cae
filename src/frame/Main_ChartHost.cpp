// The main frame's side of its chart windows: their recipe, the editing
// state, the status bar, the menu marks, saving, closing and progress.
#include "frame/Main_ChartHost.h"

#include "frame/Main.h"
#include "chartwindow/ChildWin.h"
#include "frame/ChartRulers.h"
#include "frame/Main_Draw.h"
#include "frame/ProgressDialog.h"

#include <QAction>
#include <QProgressBar>

// Each field comes from the frame's "next chart window" state. The bead list is a shared_ptr, so
// the recipe shares the conversion result with the frame rather than duplicating it.
TChartRecipe TFrameChartHost::Recipe() const {
  TChartRecipe r;
  r.Mode = Frame.CreateMode;
  r.Height = Frame.NewHeight;
  r.Width = Frame.NewWidth;
  r.Style = Frame.NewStyle;
  r.Worked = Frame.NewWorked;
  r.FileName = Frame.PendingFileName;
  r.Beads = Frame.ConvertedBeads;
  return r;
}

// Takes a snapshot of the frame's editing state at the moment of the call. DrawCommands adds its
// own drawing choices after the frame's fields, and only when it has been built.
TToolSettings TFrameChartHost::ToolSettings() const {
  TToolSettings s;
  s.ToolCode = Frame.ToolCode;
  s.PaintColor = Frame.CurrentPaintColor;
  s.FillColor = Frame.CurrentFillColor;
  s.FillMode = Frame.FillMode;
  s.LineDeviation = Frame.LineDeviation;
  s.FillPolygons = Frame.FillPolygons;
  if (Frame.DrawCommands) Frame.DrawCommands->FillSettings(s);
  // The check mark is the switch itself.
  s.BeadHighlight = Frame.BeadHighlight1 && Frame.BeadHighlight1->isChecked();
  // Bead highlight reads as off while the menu action does not exist.
  return s;
}

TBeadList& TFrameChartHost::BeadClipboard() { return Frame.BeadClipboard; }
TClipboardColours* TFrameChartHost::ClipboardColours() { return &Frame.BeadClipboardColours; }

// The clipboard label is only ever enabled here; nothing in this file greys it again.
void TFrameChartHost::ClipboardFilled() {
  if (Frame.ClipLbl) Frame.ClipLbl->setEnabled(true);
}

void TFrameChartHost::ShowRowColumn(const QString& row, const QString& column) {
  if (Frame.Row2Lbl) Frame.Row2Lbl->setText(row);
  if (Frame.Column2Lbl) Frame.Column2Lbl->setText(column);
  // The chart may have grown a row or changed its bead type since.
  ShowFinishedSize(Frame);
  // The texts are 1-based numbers, and an empty text means "no position", which becomes -1. For
  // example, row "5" marks ruler index 4. Text that is not a number converts to 0 and so also
  // marks -1.
  if (TMDIChild* child = Frame.ActiveMDIChild())
    MarkRulers(*child, row.isEmpty() ? -1 : row.toInt() - 1, column.isEmpty() ? -1 : column.toInt() - 1);
}

// The frame state and both swatches change together, so the next ToolSettings call matches what
// the status bar shows.
void TFrameChartHost::ShowColors(TColor paint, TColor fill) {
  Frame.CurrentPaintColor = paint;
  Frame.RefreshSwatch(Frame.PaintColor, paint);
  Frame.CurrentFillColor = fill;
  Frame.RefreshSwatch(Frame.FillColor, fill);
}

void TFrameChartHost::TakePaintColor(TColor color) {
  Frame.CurrentPaintColor = color;
  Frame.RefreshSwatch(Frame.PaintColor, color);
}

void TFrameChartHost::SelectTool(int code) { Frame.SelectSpeedBtn(code); }

void TFrameChartHost::ShowLayout(EPattern style, int rowGap, int columnGap, bool round) {
  Frame.CheckStyleItem(style);
  Frame.CheckGapItems(rowGap, columnGap);
  Frame.CheckWorkedItem(round, CanWorkInRound(style));
}

bool TFrameChartHost::Save(TMDIChild& child) { return Frame.save(&child); }

void TFrameChartHost::CloseChart() { Frame.FileCloseItemClick(); }

TProgressSink* TFrameChartHost::ProgressStart() {
  // Returns null when the user has switched progress off or no dialog exists. Every Progress call
  // below also does nothing without a dialog.
  if (!Frame.UseProgressBar || !ProgressDlg) return nullptr;
  ProgressDlg->ProgressBar1->setEnabled(true);
  // Each run starts without Cancel; ProgressCancellable offers it later.
  ProgressDlg->OfferCancel(false);
  ProgressDlg->show();
  return ProgressDlg;
}

void TFrameChartHost::ProgressPhase(const QString& caption) {
  if (ProgressDlg) ProgressDlg->StartPhase(caption);
}

void TFrameChartHost::ProgressCancellable(bool on) {
  if (ProgressDlg) ProgressDlg->OfferCancel(on);
}

void TFrameChartHost::ProgressHold(const QString& caption) {
  if (!ProgressDlg) return;
  // Leaves the dialog on screen with its bar greyed and the caption as its title.
  ProgressDlg->ProgressBar1->setEnabled(false);
  ProgressDlg->setWindowTitle(caption);
}

void TFrameChartHost::ProgressEnd() {
  if (ProgressDlg) ProgressDlg->Finish();
}
