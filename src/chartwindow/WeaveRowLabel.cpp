#include "chartwindow/WeaveRowLabel.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

const QColor MarkColour(255, 128, 0);
const QString Comma = QStringLiteral(",");
// Room beside a token for its mark: the margin of its word picture.
constexpr int Pad = TWordPictures::Margin;

}  // namespace

// ---------------------------------------------------------------- word pictures

void TWordPictures::Use(const QFont& font, int lineHeight, qreal pixelRatio, const QColor& ink, const QColor& paper) {
  if (font == Font && lineHeight == Height && pixelRatio == Ratio && ink == Ink && paper == Paper) return;
  Font = font;
  Height = lineHeight;
  Ratio = pixelRatio;
  Ink = ink;
  Paper = paper;
  const QFontMetrics fm(font);
  Baseline = (lineHeight + fm.ascent() - fm.descent()) / 2;
  Advances.clear();
  NumbersSeen.clear();
  for (auto& pictures : Pictures) pictures.clear();
}

namespace {
bool IsNumber(const QString& word) {
  return word.size() > 1 && std::all_of(word.begin(), word.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
}  // namespace

int TWordPictures::Advance(const QString& word) {
  const auto it = Advances.constFind(word);
  if (it != Advances.constEnd()) return *it;
  // A number is as wide as its digits side by side, as it is drawn.
  if (IsNumber(word)) {
    int advance = 0;
    for (const QChar digit : word) advance += Advance(QString(digit));
    return advance;
  }
  if (Advances.size() > 4096) Advances.clear();
  return *Advances.insert(word, QFontMetrics(Font).horizontalAdvance(word));
}

const QImage& TWordPictures::Picture(const QString& word, bool marked, bool margin, const QString& tail) {
  QHash<QString, QImage>& pictures = Pictures[(marked ? 1 : 0) + (margin ? 0 : 2)];
  const QString key = tail.isEmpty() ? word : word + QChar(1) + tail;
  const auto it = pictures.constFind(key);
  if (it != pictures.constEnd()) return *it;
  // Bounded: a long walk meets ever new counts.
  if (pictures.size() > 512) pictures.clear();
  const int side = margin ? Margin : 0, advance = Advance(word);
  const QSize size(advance + (tail.isEmpty() ? 0 : Advance(tail)) + 2 * side, Height);
  QImage picture(size * Ratio, QImage::Format_RGB32);
  picture.setDevicePixelRatio(Ratio);
  picture.fill(Paper);
  QPainter painter(&picture);
  painter.setFont(Font);
  // The tail first, in plain colours: the word's mark lies over its start.
  if (!tail.isEmpty()) {
    painter.setPen(Ink);
    painter.drawText(QPoint(side + advance, Baseline), tail);
  }
  if (marked) painter.fillRect(QRect(0, 0, advance + 2 * side, Height), MarkColour);
  painter.setPen(marked ? QColor(Qt::black) : Ink);
  painter.drawText(QPoint(side, Baseline), word);
  painter.end();
  return *pictures.insert(key, picture);
}

void TWordPictures::Draw(QPainter& painter, int x, int top, const QString& word, bool marked,
                         const QString& tail) {
  const bool number = tail.isEmpty() && IsNumber(word);
  // A number gets a picture of its own the second time it is drawn: the
  // counts that change at every step never do, the figures that stay do.
  if (!number || Pictures[marked ? 1 : 0].contains(word) || NumbersSeen.contains(word)) {
    painter.drawImage(QPoint(x - Margin, top), Picture(word, marked, true, tail));
    return;
  }
  if (NumbersSeen.size() > 512) NumbersSeen.clear();
  NumbersSeen.insert(word, true);
  // The margins the word would have, then its digits side by side.
  const QColor paper = marked ? MarkColour : Paper;
  painter.fillRect(QRect(x - Margin, top, Margin, Height), paper);
  for (const QChar digit : word) {
    const QString one(digit);
    painter.drawImage(QPoint(x, top), Picture(one, marked, false));
    x += Advance(one);
  }
  painter.fillRect(QRect(x, top, Margin, Height), paper);
}

// ---------------------------------------------------------------- slot

TWeaveSlot::TWeaveSlot(QWidget* child, QWidget* parent) : QWidget(parent), Child(child) {
  child->setParent(this);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  SetLines(1);
}

void TWeaveSlot::SetLines(int lines) {
  FLines = std::max(1, lines);
  const QMargins m = Child->contentsMargins();
  setFixedHeight(FLines * QFontMetrics(Child->font()).lineSpacing() + m.top() + m.bottom());
}

void TWeaveSlot::resizeEvent(QResizeEvent*) { Child->setGeometry(rect()); }

// ---------------------------------------------------------------- one line

TWeaveTextLabel::TWeaveTextLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  // Every pixel is painted here: nothing under the label is painted again.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize TWeaveTextLabel::sizeHint() const {
  return QSize(fontMetrics().averageCharWidth() * 20, fontMetrics().lineSpacing());
}

QSize TWeaveTextLabel::minimumSizeHint() const {
  return QSize(fontMetrics().averageCharWidth() * 4, fontMetrics().lineSpacing());
}

void TWeaveTextLabel::SetSwatch(std::optional<QColor> colour) {
  if (colour == FSwatch) return;
  FSwatch = colour;
  WidestAt = -1;
  update();
}

QRect TWeaveTextLabel::TextRect() const {
  const QRect inside = contentsRect();
  if (!FSwatch) return inside;
  // A square as high as a line, and a space.
  const int line = fontMetrics().lineSpacing();
  return inside.adjusted(line + fontMetrics().horizontalAdvance(QLatin1Char(' ')), 0, 0, 0);
}

void TWeaveTextLabel::SetWidest(const QString& widest) {
  Widest = widest;
  WidestAt = -1;
  update();
}

int TWeaveTextLabel::Advance(const QString& text) const {
  const auto it = Advances.constFind(text);
  if (it != Advances.constEnd()) return *it;
  if (Advances.size() > 256) Advances.clear();
  return *Advances.insert(text, fontMetrics().horizontalAdvance(text));
}

QStringList TWeaveTextLabel::ShownLines() const {
  const QString t = text();
  const QFontMetrics fm = fontMetrics();
  const int width = TextRect().width();
  const int lines = std::max(1, contentsRect().height() / fm.lineSpacing());
  const int at = Break.isEmpty() ? -1 : int(t.indexOf(Break));
  auto broken = [&] { return QStringList{t.left(at).trimmed(), t.mid(at + Break.size()).trimmed()}; };
  if (!Widest.isEmpty()) {
    // What the widest text needs tells without measuring this one.
    if (WidestAt != width) {
      const int widestAt = int(Widest.indexOf(Break));
      WidestFits = fm.horizontalAdvance(Widest) <= width;
      WidestBrokenFits = widestAt >= 0 && fm.horizontalAdvance(Widest.left(widestAt).trimmed()) <= width &&
                         fm.horizontalAdvance(Widest.mid(widestAt + Break.size()).trimmed()) <= width;
      WidestAt = width;
    }
    if (WidestFits) return {t};
    if (WidestBrokenFits && lines >= 2 && at >= 0) return broken();
  }
  if (Advance(t) <= width) return {t};
  if (lines < 2 || at < 0) return {fm.elidedText(t, Qt::ElideRight, width)};
  QStringList parts = broken();
  for (QString& part : parts) part = fm.elidedText(part, Qt::ElideRight, width);
  return parts;
}

void TWeaveTextLabel::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    Advances.clear();
    WidestAt = -1;
  }
  QLabel::changeEvent(event);
}

void TWeaveTextLabel::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QColor paper = palette().color(backgroundRole());
  painter.fillRect(event->rect(), paper);
  const QRect inside = TextRect();
  const int line = fontMetrics().lineSpacing();
  if (FSwatch) {
    const QRect swatch(contentsRect().topLeft(), QSize(line, line));
    painter.fillRect(swatch, Qt::black);
    painter.fillRect(swatch.adjusted(1, 1, -1, -1), *FSwatch);
  }
  Words.Use(font(), line, devicePixelRatio(), palette().color(foregroundRole()), paper);
  const int space = Words.Advance(QStringLiteral(" "));
  int y = inside.top();
  for (const QString& shown : ShownLines()) {
    // Word by word from pictures drawn once; the spaces are the paper.
    int x = inside.left() + TWordPictures::Margin;
    for (const QString& word : shown.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      if (x >= inside.right()) break;
      Words.Draw(painter, x, y, word);
      x += Words.Advance(word) + space;
    }
    y += line;
  }
}

// ---------------------------------------------------------------- the row line

TWeaveRowLabel::TWeaveRowLabel(QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize TWeaveRowLabel::sizeHint() const {
  return QSize(fontMetrics().averageCharWidth() * 30, 2 * fontMetrics().lineSpacing());
}

QSize TWeaveRowLabel::minimumSizeHint() const {
  return QSize(fontMetrics().averageCharWidth() * 8, fontMetrics().lineSpacing());
}

QString TWeaveRowLabel::RunText(int run) const {
  const TRunSpan& span = FRuns[std::size_t(run)];
  return text().mid(span.Start, span.Length);
}

void TWeaveRowLabel::SetRow(const QString& line, const std::vector<TRunSpan>& runs, int current) {
  FRuns = runs;
  FStartLength = runs.empty() ? int(line.size()) : runs.front().Start;
  FCurrent = current >= 0 && current < RunCount() ? current : -1;
  // The step-up or the odd-count turn that ends the row is part of the work:
  // shown after the last run, never marked.
  const int runsEnd = runs.empty() ? FStartLength : runs.back().Start + runs.back().Length;
  FEnd = line.mid(runsEnd).trimmed();
  if (FEnd.startsWith(Comma)) FEnd = FEnd.mid(1).trimmed();
  FCommas.assign(runs.size(), false);
  for (std::size_t i = 0; i < runs.size(); ++i)
    FCommas[i] = QStringView(line).mid(runs[i].Start + runs[i].Length).trimmed().startsWith(Comma);
  // The whole line for whoever reads the label; it is painted run by run.
  setText(line);
  Arrange();
  update();
}

void TWeaveRowLabel::SetCurrent(int current) {
  if (current < 0 || current >= RunCount()) current = -1;
  if (current == FCurrent) return;
  const QRect before = RunRect(FCurrent);
  FCurrent = current;
  // Every run is laid out already: the mark leaves one and goes to the other.
  update(QRegion(before).united(RunRect(FCurrent)));
}

QString TWeaveRowLabel::MarkedText() const { return FCurrent < 0 ? QString() : RunText(FCurrent); }

void TWeaveRowLabel::Arrange() {
  const int n = RunCount();
  FPlaced.clear();
  FSlotOf.assign(std::size_t(n), -1);
  const QRect inside = contentsRect();
  const int room = std::max(1, inside.width() - 2 * Pad);
  const int lineHeight = fontMetrics().lineSpacing();
  FWords.Use(font(), lineHeight, devicePixelRatio(), palette().color(foregroundRole()),
             palette().color(backgroundRole()));
  const int space = FWords.Advance(QStringLiteral(" ")), comma = FWords.Advance(Comma);
  int x = 0, line = 0;
  auto put = [&](int token, int at, QString text) {
    const int width = FWords.Advance(text);
    FPlaced.push_back({token, QPoint(inside.left() + Pad + at, inside.top() + line * lineHeight), width, std::move(text)});
    x = at + width;
  };
  // Where a token of this width goes: after a space on this line, or at the
  // start of the next.
  auto next = [&](int width) {
    const int at = x == 0 ? 0 : x + space;
    if (at + width <= room || x == 0) return at;
    ++line;
    x = 0;
    return 0;
  };
  put(StartToken, 0, text().left(FStartLength).trimmed());
  for (int i = 0; i < n; ++i) {
    QString run = RunText(i);
    const int tail = CommaAfter(i) ? comma : 0;
    const int at = next(FWords.Advance(run) + tail);
    FSlotOf[std::size_t(i)] = int(FPlaced.size());
    put(i, at, std::move(run));
    x += tail;
  }
  if (!FEnd.isEmpty()) put(EndToken, next(FWords.Advance(FEnd)), FEnd);
  // As high as the row's lines: the scroll area around it shows the part
  // with the current run, and the rest is a scroll away.
  const QMargins m = contentsMargins();
  const int height = (line + 1) * lineHeight + m.top() + m.bottom();
  if (height != this->height()) resize(width(), height);
}

int TWeaveRowLabel::FirstShown() const {
  for (const TPlaced& p : FPlaced)
    if (p.Token >= 0) return p.Token;
  return -1;
}


int TWeaveRowLabel::LastShown() const {
  for (auto p = FPlaced.rbegin(); p != FPlaced.rend(); ++p)
    if (p->Token >= 0) return p->Token;
  return -1;
}

QRect TWeaveRowLabel::TokenRect(const TPlaced& p) const {
  return QRect(p.At.x() - Pad, p.At.y(), p.Width + 2 * Pad, fontMetrics().lineSpacing());
}

QRect TWeaveRowLabel::RunRect(int run) const {
  if (run < 0 || std::size_t(run) >= FSlotOf.size() || FSlotOf[std::size_t(run)] < 0) return QRect();
  return TokenRect(FPlaced[std::size_t(FSlotOf[std::size_t(run)])]);
}

QRect TWeaveRowLabel::MarkRect() const { return RunRect(FCurrent); }

QString TWeaveRowLabel::ShownText() const {
  QString shown;
  int y = FPlaced.empty() ? 0 : FPlaced.front().At.y();
  for (std::size_t i = 0; i < FPlaced.size(); ++i) {
    const TPlaced& p = FPlaced[i];
    if (i > 0) shown += p.At.y() != y ? QStringLiteral("\n") : QStringLiteral(" ");
    y = p.At.y();
    shown += p.Text;
    if (CommaAfter(p.Token)) shown += Comma;
  }
  return shown;
}

void TWeaveRowLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  if (event->size().width() != event->oldSize().width()) Arrange();
}

void TWeaveRowLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  // Another font, style or palette: laid out and drawn afresh.
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
      event->type() == QEvent::PaletteChange)
    Arrange();
}

void TWeaveRowLabel::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect dirty = event->rect();
  const QColor paper = palette().color(backgroundRole());
  painter.fillRect(dirty, paper);
  FWords.Use(font(), fontMetrics().lineSpacing(), devicePixelRatio(), palette().color(foregroundRole()), paper);
  const int commaWidth = FWords.Advance(Comma);
  for (const TPlaced& p : FPlaced) {
    const QRect box = TokenRect(p).adjusted(0, 0, commaWidth, 0);
    if (!box.intersects(dirty)) continue;
    // A run and the comma after it, one picture.
    const bool comma = CommaAfter(p.Token);
    FWords.Draw(painter, p.At.x(), p.At.y(), p.Text, p.Token >= 0 && p.Token == FCurrent,
                comma ? Comma : QString());
  }
}

// ---------------------------------------------------------------- the row's window

TWeaveRowScroll::TWeaveRowScroll(TWeaveRowLabel* row, QWidget* parent) : QScrollArea(parent), Row(row) {
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Always there, so the row wraps at one width whatever it holds.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setWidgetResizable(false);
  setWidget(row);
  // A row of one line leaves the rest of the window in the panel's colour.
  viewport()->setBackgroundRole(QPalette::Window);
  setFocusPolicy(Qt::NoFocus);
}

void TWeaveRowScroll::ShowMark() {
  // The row may have wrapped anew since the scroll bar last measured it.
  verticalScrollBar()->setRange(0, std::max(0, Row->height() - viewport()->height()));
  const QRect mark = Row->MarkRect();
  if (mark.isNull()) return;
  // The whole line of the run, and the line after it where there is room.
  const int line = mark.height();
  ensureVisible(mark.center().x(), mark.top() + line, 0, line);
  ensureVisible(mark.center().x(), mark.top() + line / 2, 0, line / 2);
}

bool TWeaveRowScroll::viewportEvent(QEvent* event) {
  // The row wraps at the window's width, a scroll bar's width less when one shows.
  if (event->type() == QEvent::Resize && Row->width() != viewport()->width()) {
    Row->resize(viewport()->width(), Row->height());
    QMetaObject::invokeMethod(this, [this] { ShowMark(); }, Qt::QueuedConnection);
  }
  return QScrollArea::viewportEvent(event);
}
