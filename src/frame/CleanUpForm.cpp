/*
 * A dialog that plans a clean-up of the chart's beads and shows the chart now and as it would be,
 * side by side. The constructor builds the controls, draws the "Now" picture once and calls
 * Replan. After that, every change to the smallest area, the colour count or the reduce box
 * replans through PlanCleanUp, redrawing the preview and the summary from the plan kept in
 * Current. Apply paints that plan's changes into the chart. Chart is a QPointer, so Replan and
 * Apply return early once the chart window is gone.
 */
#include "frame/CleanUpForm.h"

#include "chartwindow/ChildWin.h"
#include "conversion/ChartPreview.h"
#include "conversion/PictureChart.h"
#include "export/ChartLegend.h"
#include "platform/WaitCursor.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The largest side of either picture, in pixels; also the size a large chart is sampled down
// towards.
constexpr int PreviewSide = 360;
constexpr int DefaultColorCount = 16;

// The chart's beads as a preview draws them, with the planned changes when given.
// A chart far larger than the preview is drawn from every step-th bead each
// way, square: every bead of a 2,000 by 1,000 chart drawn and then scaled
// down to a few hundred pixels cost seconds at every change of the settings,
// and its stitch's stagger is too small to see there.
QPixmap PictureOf(const TBeadPattern& pattern, const TCleanUpPlan* plan) {
  const std::vector<StoredBead>& beads = pattern.Beads();
  const int width = pattern.BeadPatternWidth(), height = pattern.BeadPatternHeight();
  // Sampling is tried only when the bead list holds exactly width times height beads. Only then
  // does row times Columns plus column find a sampled bead; otherwise step stays 1.
  const bool grid = beads.size() == std::size_t(width) * std::size_t(height);
  // Integer division, so a chart up to 719 beads on its longer side keeps step 1. For a 2,000 by
  // 1,000 grid, step is 2000/360 = 5, giving 400 columns and 200 rows.
  const int step = grid ? std::max(1, std::max(width, height) / PreviewSide) : 1;
  TChartResult chart;
  chart.Columns = (width + step - 1) / step;
  chart.Rows = (height + step - 1) / step;
  chart.Beads.reserve(step == 1 ? beads.size() : std::size_t(chart.Columns) * std::size_t(chart.Rows));
  for (const StoredBead& b : beads) {
    // Only beads whose row and column are both multiples of step are drawn; with step 1 every bead
    // passes.
    if (b.Row % step != 0 || b.Column % step != 0) continue;
    ConvertedBead c;
    c.Row = std::uint16_t(b.Row / step);
    c.Column = std::uint16_t(b.Column / step);
    // Only a removed bead is drawn as removed; a base bead is drawn painted in the pattern's base
    // colour.
    c.Status = b.State == BeadRemoved ? BeadRemoved : BeadPainted;
    c.Color = b.State == BeadBase ? pattern.BaseBeadColor() : b.Color;
    chart.Beads.push_back(c);
  }
  // Every bead is drawn, in the chart's order; sampled, a grid's row by row.
  // The beads that change are ringed, so a glance finds them.
  std::vector<bool> changed(plan ? chart.Beads.size() : 0, false);
  if (plan)
    for (const BeadRecord& r : plan->Changes) {
      // Changes whose index falls outside the pattern's bead list are ignored.
      if (r.Index < 0 || std::size_t(r.Index) >= beads.size()) continue;
      const StoredBead& b = beads[std::size_t(r.Index)];
      if (b.Row % step != 0 || b.Column % step != 0) continue;
      // With step 1 the plan's index is used as is, because every bead was pushed in the pattern's
      // order. Sampled, the position is taken from the grid: row 10, column 25 at step 5 with 400
      // columns lands at 2 * 400 + 5 = 805.
      const std::size_t at =
          step == 1 ? std::size_t(r.Index) : std::size_t(b.Row / step) * std::size_t(chart.Columns) + b.Column / step;
      chart.Beads[at].Color = r.Color;
      changed[at] = true;
    }
  // A sampled picture is drawn as square stitch whatever the chart's stitch.
  const QImage image = RenderChartPreview(chart, step > 1 ? BPsquare : pattern.BeadPattern(), qRgb(128, 128, 128),
                                          changed);
  // An image that failed to render gives an empty pixmap, so the label shows nothing.
  if (image.isNull()) return {};
  QPixmap pixmap = QPixmap::fromImage(image);
  // Pictures are only ever scaled down, keeping their aspect; a smaller one stays at its own size.
  if (pixmap.width() > PreviewSide || pixmap.height() > PreviewSide)
    pixmap = pixmap.scaled(PreviewSide, PreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  return pixmap;
}

// " Merged: Garnet into Ruby, #102030 into Ruby." or nothing: each colour by
// its name in the chart's palette, or its number where it has none.
QString MergesText(const TBeadPattern& pattern, const TCleanUpPlan& plan) {
  // With no merges the text is empty, so the summary ends at its period.
  if (plan.Merges.empty()) return {};
  const TLegend legend = MakeLegend(pattern);
  auto name = [&](TColor c) {
    // A colour missing from the legend, or whose entry has an empty name, is shown by its hex
    // text.
    const int at = legend.IndexOf(c);
    const QString named = at >= 0 ? legend.Entries[std::size_t(at)].Name : QString();
    return named.isEmpty() ? ColorHexText(c) : named;
  };
  QStringList merges;
  for (const auto& [from, into] : plan.Merges) merges << QStringLiteral("%1 into %2").arg(name(from), name(into));
  return QStringLiteral(" Merged: %1.").arg(merges.join(QStringLiteral(", ")));
}

// Its minimum is half the preview's side, so the dialog can be made smaller than the pictures'
// full size.
QLabel* PictureLabel(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignCenter);
  label->setMinimumSize(PreviewSide / 2, PreviewSide / 2);
  label->setFrameShape(QFrame::StyledPanel);
  return label;
}

}  // namespace

TCleanUpForm::TCleanUpForm(TMDIChild& chart, QWidget* parent) : QDialog(parent), Chart(&chart) {
  setObjectName(QStringLiteral("CleanUpForm"));
  setWindowTitle(QStringLiteral("Clean Up"));

  MinRegion = new QSpinBox(this);
  MinRegion->setObjectName(QStringLiteral("MinRegion"));
  MinRegion->setRange(MinCleanRegion, MaxCleanRegion);
  // Starts at 2, so by default only single-bead areas are recoloured.
  MinRegion->setValue(2);
  MinRegion->setToolTip(QStringLiteral("Same-colour areas of fewer beads take their neighbours' colours (1: none)"));
  ReduceColors = new QCheckBox(QStringLiteral("Reduce colours to"), this);
  ReduceColors->setObjectName(QStringLiteral("ReduceColors"));
  ColorCount = new QSpinBox(this);
  ColorCount->setObjectName(QStringLiteral("ColorCount"));
  ColorCount->setRange(MinColorLimit, MaxColorLimit);
  // With no pattern the count is 0, which the clamp lifts to MinColorLimit. A chart of 40 colours
  // starts at 16; one of 5 starts at 5, unless the limits say otherwise.
  const int colours = chart.Pattern ? ChartColorCount(*chart.Pattern) : 0;
  ColorCount->setValue(std::clamp(std::min(colours, DefaultColorCount), MinColorLimit, MaxColorLimit));
  // Kept disabled until the checkbox is ticked; the toggled handler below enables it.
  ColorCount->setEnabled(false);

  ChartView = PictureLabel("CleanUpChart", this);
  PreviewView = PictureLabel("CleanUpPreview", this);
  CleanUpSummary = new QLabel(this);
  CleanUpSummary->setWordWrap(true);
  CleanUpSummary->setObjectName(QStringLiteral("CleanUpSummary"));
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  Buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OkBtn"));
  Buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Smallest area (beads)"), MinRegion);
  form->addRow(ReduceColors, ColorCount);
  auto* pictures = new QHBoxLayout;
  auto* before = new QVBoxLayout;
  before->addWidget(new QLabel(QStringLiteral("Now"), this));
  before->addWidget(ChartView, 1);
  auto* after = new QVBoxLayout;
  after->addWidget(new QLabel(QStringLiteral("Cleaned"), this));
  after->addWidget(PreviewView, 1);
  pictures->addLayout(before, 1);
  pictures->addLayout(after, 1);
  auto* column = new QVBoxLayout(this);
  column->addLayout(form);
  column->addLayout(pictures, 1);
  column->addWidget(CleanUpSummary);
  column->addWidget(Buttons);

  connect(MinRegion, &QSpinBox::valueChanged, this, &TCleanUpForm::Replan);
  connect(ColorCount, &QSpinBox::valueChanged, this, &TCleanUpForm::Replan);
  connect(ReduceColors, &QCheckBox::toggled, this, [this](bool on) {
    ColorCount->setEnabled(on);
    Replan();
  });
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  // The "Now" picture is drawn only here. Replan redraws only the preview.
  if (chart.Pattern) {
    TWaitCursor wait;
    ChartView->setPixmap(PictureOf(*chart.Pattern, nullptr));
  }
  // Runs the first plan, so Current, the preview and the summary are set before the dialog is
  // shown.
  Replan();
}

TCleanUpSettings TCleanUpForm::Settings() const {
  TCleanUpSettings s;
  s.MinRegion = MinRegion->value();
  // Unticked, the plan is given 0 colours, whatever the spin box holds.
  s.Colors = ReduceColors->isChecked() ? ColorCount->value() : 0;
  return s;
}

void TCleanUpForm::Replan() {
  // With no chart, Current and the pictures are left as they are.
  if (!Chart || !Chart->Pattern) return;
  // A second or two on a chart of millions of beads.
  TWaitCursor wait;
  Current = PlanCleanUp(*Chart->Pattern, Settings());
  PreviewView->setPixmap(PictureOf(*Chart->Pattern, &Current));
  // The merges text starts with its own space, so it follows the period directly.
  CleanUpSummary->setText(::CleanUpSummary(Current) + QLatin1Char(' ') + IsolatedBeadsLine(Current.After) +
                          QLatin1Char('.') + MergesText(*Chart->Pattern, Current));
  // OK is enabled after every plan, even one with no changes; Apply then returns false.
  Buttons->button(QDialogButtonBox::Ok)->setEnabled(true);
}

bool TCleanUpForm::Apply() {
  // Nothing is painted or marked modified when the plan changes nothing.
  if (!Chart || !Chart->Pattern || Current.Changes.empty()) return false;
  TMDIChild& chart = *Chart;
  // Every change in one undo group, drawn as the painting tools draw.
  if (!chart.Pattern->PaintBeadList(chart.PictureCanvas(), Current.Changes, BeadPainted, true)) return false;
  chart.ToolHost.SetModified();
  // Called after SetModified, once the beads are painted.
  chart.FlushChanges();
  return true;
}
