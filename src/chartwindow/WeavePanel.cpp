#include "chartwindow/WeavePanel.h"

#include "export/WeavePosition.h"
#include "platform/Colors.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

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
  WeaveRowText = new TWeaveRowLabel(this);
  WeaveRowText->setObjectName(QStringLiteral("WeaveRowText"));
  WeaveRowText->setFont(large);
  WeaveRowText->setTextFormat(Qt::PlainText);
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
  // Texts that change at every step never change the panel's height, so a
  // step repaints the labels and lays nothing out again.
  WeaveRunName->setMinimumWidth(1);
  WeaveProgress = new QLabel(this);
  WeaveProgress->setObjectName(QStringLiteral("WeaveProgress"));
  WeaveProgress->setFont(large);
  WeaveProgress->setMinimumWidth(1);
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

// ---------------------------------------------------------------- the row line

void TWeaveRowLabel::SetLine(const QString& line, int markFrom, int markLength) {
  MarkFrom = markFrom;
  MarkLength = markLength;
  if (line != text()) setText(line);  // a new row: laid out again
  else update();
}

void TWeaveRowLabel::LayOut(int width) const {
  width = std::max(width, 1);
  if (width == LaidWidth && LaidText == text()) return;
  Layout.setText(text());
  Layout.setFont(font());
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  Layout.setTextOption(option);
  qreal y = 0;
  Layout.beginLayout();
  for (QTextLine line = Layout.createLine(); line.isValid(); line = Layout.createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, y));
    y += line.height();
  }
  Layout.endLayout();
  LaidWidth = width;
  LaidText = text();
  LaidHeight = int(std::ceil(y));
}

int TWeaveRowLabel::heightForWidth(int width) const {
  const QMargins m = contentsMargins();
  LayOut(width - m.left() - m.right());
  return LaidHeight + m.top() + m.bottom();
}

QSize TWeaveRowLabel::sizeHint() const {
  const int w = width() > 0 ? width() : 400;
  return QSize(w, heightForWidth(w));
}

QSize TWeaveRowLabel::minimumSizeHint() const {
  return QSize(fontMetrics().averageCharWidth() * 8, fontMetrics().lineSpacing());
}

void TWeaveRowLabel::changeEvent(QEvent* event) {
  // Another font or style: everything is laid out afresh.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) LaidWidth = -1;
  QLabel::changeEvent(event);
}

void TWeaveRowLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect inside = contentsRect();
  LayOut(inside.width());
  QList<QTextLayout::FormatRange> marks;
  if (MarkLength > 0) {
    QTextLayout::FormatRange mark;
    mark.start = MarkFrom;
    mark.length = MarkLength;
    mark.format.setBackground(QColor(255, 128, 0));
    mark.format.setForeground(Qt::black);
    marks << mark;
  }
  painter.setPen(palette().color(QPalette::WindowText));
  Layout.draw(&painter, inside.topLeft(), marks);
}

void TWeavePanel::Show(const TWeavePosition& position) {
  // The line exactly as the word chart prints it, the current run marked.
  const QStringList runs = position.RunTexts();
  const int current = position.Empty() ? -1 : position.Place().Run;
  const QString start = position.RowStart();
  int from = int(start.size()), length = 0;
  for (int i = 0; i < runs.size(); ++i) {
    if (i == current) {
      length = int(runs[i].size());
      break;
    }
    from += int(runs[i].size()) + 2;  // ", "
  }
  WeaveRowText->SetLine(start + runs.join(QStringLiteral(", ")), from, length);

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
