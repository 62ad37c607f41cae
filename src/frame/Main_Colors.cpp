// The colour commands of the frame: choosing the paint and fill colours from
// the active chart's palette, opening the palette editor on it, and what the
// editor asks of the frame (a palette for the active chart, a changed palette).
#include "frame/Main.h"

#include "chartwindow/ChildWin.h"
#include "frame/Main_Print.h"
#include "palette/ColorBox.h"
#include "palette/Pallet.h"

#include <QAction>
#include <QPointer>

namespace {

class TFramePaletteHost final : public TPaletteHost {
public:
  void UseInChart(const TColorList& list) override {
    TMDIChild* child = Glintweave ? Glintweave->ActiveMDIChild() : nullptr;
    if (!child) {
      TGlintweave::ShowChartRequired();
      return;
    }
    // In place, so the chooser and the editor that share it see the new entries.
    if (&child->ColorList() != &list) child->ColorList() = list;
    child->Modified = true;
    child->RefreshWeave();
    if (Glintweave->PrintCommands) Glintweave->PrintCommands->PaletteChanged(&child->ColorList());
    child->FormActivate();
  }

  void PaletteChanged(const std::shared_ptr<TColorList>& list) override {
    if (!Glintweave || !list) return;
    for (int i = 0; i < Glintweave->MDIChildCount(); ++i) {
      TMDIChild* child = Glintweave->MDIChildren(i);
      if (!child || !child->Pattern || child->Pattern->SharedColorList() != list) continue;
      // The palette is kept in the pattern file: an edit is a change to save.
      child->Modified = true;
      child->RefreshWeave();
      Edited = true;
    }
    if (Glintweave->PrintCommands) Glintweave->PrintCommands->PaletteChanged(list.get());
  }

  std::optional<EBeadFinish> FinishOf(const std::shared_ptr<TColorList>& list, TColor color) override {
    if (TMDIChild* child = ChartHolding(list)) return child->Pattern->Finishes().Finish(color);
    return std::nullopt;
  }

  void SetFinishOf(const std::shared_ptr<TColorList>& list, TColor color, EBeadFinish finish) override {
    TMDIChild* child = ChartHolding(list);
    // The finishes are kept in the pattern file: a change to save, and to undo.
    if (child && child->Pattern->ChangeFinish(color, finish)) child->Modified = true;
  }

  static TMDIChild* ChartHolding(const std::shared_ptr<TColorList>& list) {
    if (!Glintweave || !list) return nullptr;
    for (int i = 0; i < Glintweave->MDIChildCount(); ++i) {
      TMDIChild* child = Glintweave->MDIChildren(i);
      if (child && child->Pattern && child->Pattern->SharedColorList() == list) return child;
    }
    return nullptr;
  }

  // A chart's palette was edited since the frame was last active.
  bool Edited = false;
};

TFramePaletteHost FramePaletteHost;

}  // namespace

void TGlintweave::ConnectColorCommands() {
  connect(ChangePaintPallete1, &QAction::triggered, this, &TGlintweave::ChangePaintPallete1Click);
  connect(PaintColor, &TClickLabel::clicked, this, &TGlintweave::ChangePaintPallete1Click);
  connect(ChangeFillPalette1, &QAction::triggered, this, &TGlintweave::ChangeFillPalette1Click);
  connect(FillColor, &TClickLabel::clicked, this, &TGlintweave::ChangeFillPalette1Click);
  connect(ChangePalette1, &QAction::triggered, this, &TGlintweave::ChangePalette1Click);
  SetPaletteHost(&FramePaletteHost);
}

void TGlintweave::ChooseColor(bool paint) {
  TMDIChild* child = ActiveMDIChild();
  if (!child) {
    ShowChartRequired();
    return;
  }
  if (!ColorSelect) return;
  std::int32_t& index = paint ? child->PaintIndex : child->FillIndex;
  TColor& current = paint ? CurrentPaintColor : CurrentFillColor;
  ColorSelect->PrepareChoice(child->Pattern->SharedColorList(), current, index);
  QPointer<TMDIChild> chart(child);
  ColorSelect->exec();
  // The chart window may have gone while the chooser was up.
  if (!chart || chart->Closed()) return;
  index = ColorSelect->ReturnIndex;
  current = ColorSelect->ReturnColor;
  // Bounds the index by the palette and takes both colours from it.
  child->FormActivate();
  RefreshSwatch(paint ? PaintColor : FillColor, current);
}

void TGlintweave::ChangePaintPallete1Click() { ChooseColor(true); }

void TGlintweave::ChangeFillPalette1Click() { ChooseColor(false); }

void TGlintweave::ChangePalette1Click() {
  TMDIChild* child = ActiveMDIChild();
  if (!child) {
    ShowChartRequired();
    return;
  }
  if (!PalletChange) return;
  PalletChange->SetPalette(child->Pattern->SharedColorList());
  PalletChange->ShowModeless();
}

void TGlintweave::FrameActivated() {
  // Back from the editor: the colours come from the palette as it now is. Only
  // then, so a colour picked up with the eyedropper stays when nothing changed.
  if (!isActiveWindow() || !FramePaletteHost.Edited) return;
  FramePaletteHost.Edited = false;
  if (TMDIChild* child = ActiveMDIChild()) child->FormActivate();
}
