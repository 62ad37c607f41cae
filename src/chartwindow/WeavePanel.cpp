#include "chartwindow/WeavePanel.h"

#include "export/WeavePosition.h"
#include "platform/Colors.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Twice the normal size at least: read from the bead table, not the desk.
QFont LargeFont(const QFont& normal) {
  QFont f = normal;
  if (normal.pointSizeF() > 0) f.setPointSizeF(normal.pointSizeF() * 2.0);
  else f.setPixelSize(normal.pixelSize() * 2);
  return f;
}

QPushButton* AddButton(QWidget* parent, QLayout* layout, const char* name, const QString& text,
                       const QString& hint) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setToolTip(hint);
  b->setAccessibleName(hint);
  // The keys go on reaching the chart after a button is pressed.
  b->setFocusPolicy(Qt::NoFocus);
  b->setMinimumHeight(40);
  layout->addWidget(b);
  return b;
}

constexpr int RowLines = 2;

// The step buttons name what a step is: a run of beads, or a unit of
// right-angle weave.
void NameSteps(QPushButton* previous, QPushButton* next, bool units) {
  const QString step = units ? QStringLiteral("Unit") : QStringLiteral("Run");
  previous->setText(QStringLiteral("\u25C0 ") + step);
  next->setText(step + QStringLiteral(" \u25B6"));
  for (auto [button, hint] : {std::pair{previous, QStringLiteral("Previous ")}, {next, QStringLiteral("Next ")}}) {
    button->setToolTip(hint + step);
    button->setAccessibleName(hint + step);
  }
}

}  // namespace

TWeavePanel::TWeavePanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("WeavePanel"));
  setAutoFillBackground(true);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  const QFont large = LargeFont(font());
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 6, 8, 6);
  column->setSpacing(4);

  // A long row wraps, and these lines are scrolled to keep the current run in view.
  WeaveRowText = new TWeaveRowLabel;
  WeaveRowText->setObjectName(QStringLiteral("WeaveRowText"));
  WeaveRowText->setFont(large);
  WeaveRowScroll = new TWeaveRowScroll(WeaveRowText);
  WeaveRowScroll->setObjectName(QStringLiteral("WeaveRowScroll"));
  WeaveRowScroll->setFont(large);
  RowSlot = new TWeaveSlot(WeaveRowScroll, this);
  RowSlot->SetLines(RowLines);
  column->addWidget(RowSlot);

  WeaveRunName = new TWeaveTextLabel;
  WeaveRunName->setObjectName(QStringLiteral("WeaveRunName"));
  WeaveRunName->setFont(large);
  column->addWidget(new TWeaveSlot(WeaveRunName, this));

  WeaveProgress = new TWeaveTextLabel;
  WeaveProgress->setObjectName(QStringLiteral("WeaveProgress"));
  WeaveProgress->setFont(large);
  // In a narrow window "Row R of N" above "B of T beads (P%)".
  WeaveProgress->SetBreak(QStringLiteral("\u00B7"));
  ProgressSlot = new TWeaveSlot(WeaveProgress, this);
  column->addWidget(ProgressSlot);

  auto* buttons = new QHBoxLayout;
  // Short captions, so all four fit a narrow chart window.
  WeavePrevRow = AddButton(this, buttons, "WeavePrevRow", QStringLiteral("\u25B2 Row"), QStringLiteral("Previous Row"));
  WeavePrevRun = AddButton(this, buttons, "WeavePrevRun", QStringLiteral("\u25C0 Run"), QStringLiteral("Previous Run"));
  WeaveNextRun = AddButton(this, buttons, "WeaveNextRun", QStringLiteral("Run \u25B6"), QStringLiteral("Next Run"));
  WeaveNextRow = AddButton(this, buttons, "WeaveNextRow", QStringLiteral("Row \u25BC"), QStringLiteral("Next Row"));
  column->addLayout(buttons);
}

void TWeavePanel::FitProgress(int width) {
  if (WidestProgress.isEmpty()) return;
  const QMargins m = layout()->contentsMargins();
  const int room = width - m.left() - m.right();
  const int lines = WeaveProgress->fontMetrics().horizontalAdvance(WidestProgress) <= room ? 1 : 2;
  if (lines != ProgressSlot->Lines()) ProgressSlot->SetLines(lines);
}

QSize TWeavePanel::minimumSizeHint() const {
  QSize size = QWidget::minimumSizeHint();
  const QMargins m = layout()->contentsMargins();
  size.setWidth(std::max(size.width(), WidestHalf + m.left() + m.right() + 1));
  return size;
}

void TWeavePanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitProgress(width());
}

void TWeavePanel::Forget() {
  ShownRow = -2;
  WidestProgress.clear();
}

void TWeavePanel::Show(const TWeavePosition& position) {
  const int row = position.Empty() ? -1 : position.Place().Row;
  const int run = position.Empty() ? -1 : position.Place().Run;
  if (WidestProgress.isEmpty()) {
    // The largest figures this chart can show, so the progress's lines never
    // change as it counts.
    // The first row's label may be the longest ("1&2").
    const QString first = position.Empty() ? QString() : position.RowAt(0).Label;
    const QString last = position.LastRowLabel();
    // Rounds and the turns of a spiral are named as such, a wider word than "Row".
    const QString word = position.Empty() ? QStringLiteral("Row") : position.RowAt(0).Word;
    WidestProgress = QStringLiteral("%1 %2 of %3 \u00B7 %4 of %4 beads (100%)")
                         .arg(word, first.size() > last.size() ? first : last, last)
                         .arg(position.TotalBeads());
    WeaveProgress->SetWidest(WidestProgress);
    const QFontMetrics fm = WeaveProgress->fontMetrics();
    const int at = int(WidestProgress.indexOf(QChar(0xB7)));
    WidestHalf = std::max(fm.horizontalAdvance(WidestProgress.left(at).trimmed()),
                          fm.horizontalAdvance(WidestProgress.mid(at + 1).trimmed()));
    NameSteps(WeavePrevRun, WeaveNextRun, position.StepsByUnit());
    updateGeometry();
    if (isVisible()) FitProgress(width());
  }
  // The line exactly as the word chart prints it, the current run marked; a
  // step along the row only moves the mark.
  if (row != ShownRow) {
    std::vector<TRunSpan> runs;
    const QString line = position.RowLine(runs);
    WeaveRowText->SetRow(line, runs, run);
    ShownRow = row;
  } else {
    WeaveRowText->SetCurrent(run);
  }
  WeaveRowScroll->ShowMark();

  const TLegendEntry* entry = position.RunEntry();
  WeaveRunName->SetSwatch(entry ? std::optional<QColor>(ToQColor(entry->Color)) : std::nullopt);
  // A unit is named by its place in the row and the beads it adds.
  QString name = position.UnitText();
  if (entry && name.isEmpty()) {
    name = QStringLiteral("%1: %2").arg(entry->Key, entry->Name.isEmpty() ? ColorHexText(entry->Color) : entry->Name);
    if (const TWorkedRun* current = position.CurrentRun())
      name = QStringLiteral("%1 \u00D7 %2").arg(current->Count).arg(name);
  }
  if (name != WeaveRunName->text()) WeaveRunName->setText(name);
  const QString progress = position.ProgressText();
  if (progress != WeaveProgress->text()) WeaveProgress->setText(progress);
}
