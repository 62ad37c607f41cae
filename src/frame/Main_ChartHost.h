#pragma once
// The main frame as its chart windows see it: the host each chart window is
// given at creation.
#include "chartwindow/ChildWin_Host.h"

class TGlintweave;

class TFrameChartHost final : public TChartHost {
public:
  explicit TFrameChartHost(TGlintweave& frame) : Frame(frame) {}

  TChartRecipe Recipe() const override;
  TToolSettings ToolSettings() const override;
  TBeadList& BeadClipboard() override;
  TClipboardColours* ClipboardColours() override;
  void ClipboardFilled() override;
  void ShowRowColumn(const QString& row, const QString& column) override;
  void ShowColors(TColor paint, TColor fill) override;
  void TakePaintColor(TColor color) override;
  void SelectTool(int code) override;
  void ShowLayout(EPattern style, int rowGap, int columnGap, bool round) override;
  bool Save(TMDIChild& child) override;
  void CloseChart() override;
  TProgressSink* ProgressStart() override;
  void ProgressPhase(const QString& caption) override;
  void ProgressCancellable(bool on) override;
  void ProgressHold(const QString& caption) override;
  void ProgressEnd() override;

private:
  TGlintweave& Frame;
};

// The status bar's finished size of the active chart (Main_StatusBar.cpp).
void ShowFinishedSize(TGlintweave& frame);
