#include "chartwindow/WeavePanel.h"

#include "export/WeavePosition.h"
#include "platform/Colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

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

}  // namespace

TWeavePanel::TWeavePanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("WeavePanel"));
  setAutoFillBackground(true);
  const QFont large = LargeFont(font());
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 6, 8, 6);
  column->setSpacing(4);

  // A long row wraps; beyond three lines it scrolls rather than push the chart away.
  WeaveRowText = new QLabel(this);
  WeaveRowText->setObjectName(QStringLiteral("WeaveRowText"));
  WeaveRowText->setFont(large);
  WeaveRowText->setTextFormat(Qt::RichText);
  WeaveRowText->setWordWrap(true);
  WeaveRowText->setTextInteractionFlags(Qt::NoTextInteraction);
  RowScroll = new QScrollArea(this);
  RowScroll->setObjectName(QStringLiteral("WeaveRowScroll"));
  RowScroll->setWidget(WeaveRowText);
  RowScroll->setWidgetResizable(true);
  RowScroll->setFrameShape(QFrame::NoFrame);
  RowScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  RowScroll->setFocusPolicy(Qt::NoFocus);
  const int line = QFontMetrics(large).lineSpacing();
  RowScroll->setMinimumHeight(2 * line + 4);
  RowScroll->setMaximumHeight(3 * line + 4);
  column->addWidget(RowScroll);

  auto* runLine = new QHBoxLayout;
  WeaveRunSwatch = new QLabel(this);
  WeaveRunSwatch->setObjectName(QStringLiteral("WeaveRunSwatch"));
  WeaveRunSwatch->setFixedSize(line, line);
  WeaveRunName = new QLabel(this);
  WeaveRunName->setObjectName(QStringLiteral("WeaveRunName"));
  WeaveRunName->setFont(large);
  WeaveRunName->setWordWrap(true);
  WeaveProgress = new QLabel(this);
  WeaveProgress->setObjectName(QStringLiteral("WeaveProgress"));
  WeaveProgress->setFont(large);
  WeaveProgress->setWordWrap(true);
  runLine->addWidget(WeaveRunSwatch);
  runLine->addWidget(WeaveRunName, 1);
  column->addLayout(runLine);
  column->addWidget(WeaveProgress);

  auto* buttons = new QHBoxLayout;
  // Short captions, so all four fit a narrow chart window.
  WeavePrevRow = AddButton(this, buttons, "WeavePrevRow", QStringLiteral("\u25B2 Row"), QStringLiteral("Previous Row"));
  WeavePrevRun = AddButton(this, buttons, "WeavePrevRun", QStringLiteral("\u25C0 Run"), QStringLiteral("Previous Run"));
  WeaveNextRun = AddButton(this, buttons, "WeaveNextRun", QStringLiteral("Run \u25B6"), QStringLiteral("Next Run"));
  WeaveNextRow = AddButton(this, buttons, "WeaveNextRow", QStringLiteral("Row \u25BC"), QStringLiteral("Next Row"));
  column->addLayout(buttons);
}

void TWeavePanel::Show(const TWeavePosition& position) {
  // The line exactly as the word chart prints it; only the current run is
  // marked up, and every piece is escaped ("1&2").
  const QStringList runs = position.RunTexts();
  const int current = position.Empty() ? -1 : position.Place().Run;
  QString html = position.RowStart().toHtmlEscaped();
  for (int i = 0; i < runs.size(); ++i) {
    if (i > 0) html += QStringLiteral(", ");
    const QString text = runs[i].toHtmlEscaped();
    html += i == current ? QStringLiteral("<b><u>%1</u></b>").arg(text) : text;
  }
  WeaveRowText->setText(html);

  const TLegendEntry* entry = position.RunEntry();
  QPixmap swatch(WeaveRunSwatch->size());
  swatch.fill(Qt::transparent);
  if (entry) {
    QPainter p(&swatch);
    p.setPen(Qt::black);
    p.setBrush(ToQColor(entry->Color));
    p.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
  }
  WeaveRunSwatch->setPixmap(swatch);
  QString name;
  if (entry) {
    name = QStringLiteral("%1: %2").arg(entry->Key, entry->Name.isEmpty() ? ColorHexText(entry->Color) : entry->Name);
    if (const TWorkedRun* run = position.CurrentRun())
      name = QStringLiteral("%1 \u00D7 %2").arg(run->Count).arg(name);
  }
  WeaveRunName->setText(name);
  WeaveProgress->setText(position.ProgressText());
}
