// Loading the picture, refreshing the work picture, the read-outs, and the
// conversion itself with its progress panel and cancel button.
#include "conversion/ScanForm.h"

#include "platform/WaitCursor.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QToolButton>

namespace {

// The walk's progress goes to the window's bar.
class TBarSink final : public TProgressSink {
public:
  explicit TBarSink(QProgressBar* bar) : Bar(bar) {}
  void Progress(int percent) override { Bar->setValue(percent); }
private:
  QProgressBar* Bar;
};

}  // namespace

void TScan_f::LoadPicture(const QString& fileName) {
  // On any failure both pictures are empty: nothing of an earlier file is
  // shown or converted in its place.
  ::LoadPicture(ImageLoad, fileName, SourcePicture, WorkPicture);
  LayoutView(true);
}

TWalkResult TScan_f::WalkCells() {
  TWalkSettings settings;
  settings.BeadSize = BeadSizeUpDwn->Position();
  settings.ConvertStyle = ConvertStyle;
  settings.ReduceMask = ReduceMask;
  settings.OutlineBeads = OutlineBeads;
  settings.Converting = Converting;
  settings.CancelRequested = [this] { return CancelRequested; };
  if (Converting) {
    // The cancel button, the scroll bars, the panel and the menus answer
    // while the walk runs; the view shows the cells done so far.
    settings.Pump = [this] {
      View->update();
      UI().ProcessPendingEvents(true);
    };
  }
  settings.PumpIntervalMs = PumpIntervalMs;
  TBarSink bar(ProgressBar1);
  RunningWalk = &settings;
  const TWalkResult result =
      ::WalkCells(WorkPicture, settings, *ConvertedBeads, Converting ? &bar : nullptr);
  RunningWalk = nullptr;
  if (!result.Failed) {
    RowPnl->setText(QString::number(result.Rows));
    ColmnPnl->setText(QString::number(result.Columns));
  }
  return result;
}

TWalkResult TScan_f::RefreshWork() {
  ClearResult();
  WorkPicture.Assign(SourcePicture.Image());
  TWalkResult result;
  if (Converting || OutlineBeads) result = WalkCells();
  View->update();
  return result;
}

void TScan_f::BeadSizeUpDwnChanging(int beadSize) {
  Panel2->setText(QString::number(beadSize));
  // The read-outs for the new size; the refresh below draws what is wanted.
  const bool outline = OutlineBeads, converting = Converting;
  OutlineBeads = Converting = false;
  WalkCells();
  OutlineBeads = outline;
  Converting = converting;
  RefreshWork();
  PaintView(false);
}

void TScan_f::ConvertSpdBttnClick() {
  if (Converting) return;
  TWalkResult result;
  {
    TWaitCursor wait;
    CancelRequested = false;
    SetPatternControlsEnabled(false);
    ProgressBar1->setValue(0);
    Converting = true;
    ProgressLbl->setText(QStringLiteral("Setting up............"));
    CentreProgressPanel();
    ProgressPnl->show();
    ProgressPnl->raise();
    UI().ProcessPendingEvents(true);
    ProgressLbl->setText(QStringLiteral("Progress of Conversion"));
    UI().ProcessPendingEvents(true);
    if (!CancelRequested) result = RefreshWork();
    PaintView(false);
    ProgressPnl->hide();
    Converting = false;
    SetPatternControlsEnabled(true);
  }
  // A walk that was stopped or failed never leaves records behind: a list
  // that ends part way through would make a chart of half a picture, and
  // one appended to after Cancel emptied it starts in the middle of the grid.
  if (CancelRequested || result.Cancelled || result.Failed) {
    CancelRequested = false;
    RefreshWork();
    PaintView(false);
  }
  const TAfterWalk after = AfterWalk;
  AfterWalk = TAfterWalk::Nothing;
  if (after == TAfterWalk::Done) Done1Click();
  if (after == TAfterWalk::Close) Leave();
}

void TScan_f::UndoSpdBttnClick() {
  RefreshWork();
  PaintView(false);
  UndoSpdBttn->setEnabled(false);
}

void TScan_f::BitBtn1Click() { CancelRequested = true; }
