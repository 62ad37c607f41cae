// The chart option commands: Pattern > Style, Options > Row Gap and Column
// Gap, Use Progress Bar, the highlight colour and style, Change BackGround,
// and the fill mode dialog behind the "Fill" label.
#include "frame/Main.h"

#include "chartwindow/ChildWin.h"
#include "frame/FillMenuForm.h"
#include "frame/WovenPreviewForm.h"

#include <QAction>
#include <QActionGroup>

#include <exception>

void TGlintweave::ConnectOptionCommands() {
  const std::pair<QAction*, EPattern> styles[] = {
      {Brick1, BPbrick}, {Peyote1, BPpeyote}, {Square1, BPsquare}, {TwoDropPeyote1, BP2DropPeyote},
      {Crochet1, BPcrochet}, {Herringbone1, BPherringbone},
      {findChild<QAction*>(QStringLiteral("Raw1")), BPraw}};
  for (const auto& [item, style] : styles) {
    const EPattern s = style;
    connect(item, &QAction::triggered, this, [this, s] { StyleItemClick(s); });
  }
  connect(WorkedInRound1, &QAction::triggered, this, &TGlintweave::WorkedInRound1Click);
  connect(TwistedTube1, &QAction::triggered, this, &TGlintweave::TwistedTube1Click);
  for (int k = 1; k <= 10; ++k) {
    connect(RowGapItems[k - 1], &QAction::triggered, this, [this, k] { GapItemClick(true, k); });
    connect(ColumnGapItems[k - 1], &QAction::triggered, this, [this, k] { GapItemClick(false, k); });
  }
  connect(UseProgressBar1, &QAction::triggered, this,
          [this] { UseProgressBar = UseProgressBar1->isChecked(); });
  connect(HighlightColor1, &QAction::triggered, this, &TGlintweave::HighlightColor1Click);
  connect(Solid1, &QAction::triggered, this, [this] { HighlightStyleClick(0); });
  connect(Dot1, &QAction::triggered, this, [this] { HighlightStyleClick(2); });
  connect(ChangeBackGround1, &QAction::triggered, this, &TGlintweave::ChangeBackGround1Click);
  connect(FillLbl, &TClickLabel::clicked, this, &TGlintweave::FillLblClick);
  Convert1->setStatusTip(QStringLiteral("Convert Image to bead Pattern"));
}

void TGlintweave::StyleItemClick(EPattern style) {
  try {
    TMDIChild* child = ActiveMDIChild();
    if (!child) {
      // The item has moved the mark already; it goes back where it was.
      CheckStyleItem(ShownStyle);
      ShowChartRequired();
      return;
    }
    const bool changed = child->SetPatternStyle(style);
    // A layout the chart refused leaves the mark on the style it kept; the
    // worked-in-the-round mark follows the style.
    child->ShowLayout();
    // The woven preview shows the chart in its new stitch (a rope round its
    // tube): a new style moves every bead but tells no bead's observers.
    if (auto* preview = findChild<TWovenPreviewForm*>(); changed && preview && preview->Followed() == child)
      preview->Follow(child);
  } catch (const std::exception&) {
  }
}

void TGlintweave::WorkedInRound1Click() {
  try {
    TMDIChild* child = ActiveMDIChild();
    if (!child) {
      WorkedInRound1->setChecked(false);
      ShowChartRequired();
      return;
    }
    // Refused while weaving: the mark goes back to what the chart keeps.
    if (!child->SetWorkedInRound(WorkedInRound1->isChecked())) child->ShowLayout();
  } catch (const std::exception&) {
  }
}

void TGlintweave::TwistedTube1Click() {
  try {
    TMDIChild* child = ActiveMDIChild();
    if (!child) {
      TwistedTube1->setChecked(false);
      ShowChartRequired();
      return;
    }
    // A twisted tube is a tube: checked, the chart goes round and twists;
    // unchecked, it stays round without the twist.
    const EWorked worked = TwistedTube1->isChecked() ? EWorked::Twisted : EWorked::Round;
    if (!child->SetWorked(worked)) child->ShowLayout();
  } catch (const std::exception&) {
  }
}

void TGlintweave::GapItemClick(bool row, int gap) {
  try {
    TMDIChild* child = ActiveMDIChild();
    if (!child) {
      CheckGapItems(ShownRowGap, ShownColumnGap);
      ShowChartRequired();
      return;
    }
    const std::int16_t oldRow = child->RowGap, oldColumn = child->ColumnGap;
    (row ? child->RowGap : child->ColumnGap) = static_cast<std::int16_t>(gap);
    if (!child->SetGaps(child->RowGap, child->ColumnGap)) {
      // Refused: the window remembers what it had, as the chart does.
      child->RowGap = oldRow;
      child->ColumnGap = oldColumn;
    }
    CheckGapItems(child->Pattern->BeadSlackTop(), child->Pattern->BeadSlackSide());
  } catch (const std::exception&) {
  }
}

namespace {
// The active chart once the colour dialog has given a colour for it; nothing
// when there is no chart (which is said) or the dialog was cancelled.
TMDIChild* ChartWithChosenColour(TGlintweave& frame) {
  TMDIChild* child = frame.ActiveMDIChild();
  if (!child) {
    TGlintweave::ShowChartRequired();
    return nullptr;
  }
  return frame.ColorDialog1.Execute() ? child : nullptr;
}
}  // namespace

void TGlintweave::HighlightColor1Click() {
  try {
    TMDIChild* child = ChartWithChosenColour(*this);
    if (!child) return;
    child->HighlightColor = ColorDialog1.Color;
    child->RepaintChart();
  } catch (const std::exception&) {
  }
}

void TGlintweave::HighlightStyleClick(int style) {
  try {
    TMDIChild* child = ActiveMDIChild();
    if (child) {
      child->HighlightStyle = static_cast<std::uint8_t>(style);
      HighlightStyleMark = style;
      child->RepaintChart();
    }
    // The marks show the last choice made on a chart.
    (HighlightStyleMark == 2 ? Dot1 : Solid1)->setChecked(true);
    if (!child) ShowChartRequired();
  } catch (const std::exception&) {
  }
}

void TGlintweave::ChangeBackGround1Click() {
  try {
    TMDIChild* child = ChartWithChosenColour(*this);
    if (!child) return;
    child->ChangeBackGround(ColorDialog1.Color);
  } catch (const std::exception&) {
  }
}

void TGlintweave::FillLblClick() {
  try {
    if (!FillMenu) return;
    const std::uint8_t kept = FillMode;
    FillMenu->Preset(FillMode);
    FillMenu->exec();
    SelectSpeedBtn(1);
    if (FillMenu->Cancelled) {
      FillMode = kept;
      return;
    }
    switch (FillMenu->CheckedMode()) {
      case 0: FillMode = 0; Floodeverything1->setChecked(true); break;
      case 1: FillMode = 1; FillOnlyBasebeads1->setChecked(true); break;
      case 2: FillMode = 2; ReplaceColor1->setChecked(true); break;
      default: break;
    }
  } catch (const std::exception&) {
  }
}
