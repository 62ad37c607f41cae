#include "frame/ChartRulers.h"

#include "chartwindow/ChildWin.h"
#include "export/WordChart.h"

#include <QGridLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

QFont RulerFont(const QWidget& w, bool bold) {
  QFont f = w.font();
  f.setPointSizeF(std::max(6.0, f.pointSizeF() * 0.8));
  f.setBold(bold);
  return f;
}

}  // namespace

TChartRuler::TChartRuler(TMDIChild& child, Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), Child(child), Orientation(orientation) {
  setObjectName(orientation == Qt::Horizontal ? QStringLiteral("ColumnRuler") : QStringLiteral("RowRuler"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  if (orientation == Qt::Horizontal)
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  else
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  // Scrolling and zoom move the beads under the ruler.
  QScrollBar* bar = orientation == Qt::Horizontal ? child.Scroller()->horizontalScrollBar()
                                                  : child.Scroller()->verticalScrollBar();
  connect(bar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
  // A chart of other rows needs a wider row ruler.
  connect(bar, &QScrollBar::rangeChanged, this, [this] {
    Fit();
    update();
  });
  Fit();
}

void TChartRuler::Fit() {
  // A fixed thickness: the chart window sizes itself to its picture and the rulers.
  if (Orientation == Qt::Horizontal)
    setFixedHeight(sizeHint().height());
  else
    setFixedWidth(sizeHint().width());
}

QSize TChartRuler::sizeHint() const {
  const QFontMetrics m(RulerFont(*this, true));
  if (Orientation == Qt::Horizontal) return {0, m.height() + 4};
  // Room for the widest row label, the first row's.
  const int n = Count();
  return {m.horizontalAdvance(n > 0 ? TextOf(0) : QStringLiteral("0")) + 8, 0};
}

int TChartRuler::Count() const {
  const TBeadPattern* p = Child.Pattern.get();
  if (!p || p->Beads().size() != std::size_t(p->BeadPatternWidth()) * p->BeadPatternHeight()) return 0;
  // A rope's columns wind round its helix, half a bead a row: no place
  // along the top stands for one.
  if (Orientation == Qt::Horizontal && IsRope(p->BeadPattern())) return 0;
  // Right-angle weave numbers its units.
  if (const TStitchGeometry stitch = p->Geometry(); stitch.Raw())
    return Orientation == Qt::Horizontal ? stitch.UnitsAcross() : stitch.UnitsUp();
  return Orientation == Qt::Horizontal ? p->BeadPatternWidth() : p->BeadPatternHeight();
}

int TChartRuler::NumberOf(int index) const {
  if (Orientation == Qt::Horizontal) return index + 1;
  const TStitchGeometry stitch = Child.Pattern->Geometry();
  return (stitch.Raw() ? stitch.UnitsUp() : Child.Pattern->BeadPatternHeight()) - index;
}

QString TChartRuler::TextOf(int index) const {
  if (Orientation == Qt::Horizontal) return QString::number(index + 1);
  const TBeadPattern& p = *Child.Pattern;
  // Rows of units from the bottom, as they are worked.
  if (p.Geometry().Raw()) return QString::number(NumberOf(index));
  return ChartRowLabel(p.BeadPattern(), p.BeadPatternHeight(), index);
}

int TChartRuler::CentreOf(int index) const {
  // The printed chart's places: a column between its two rows' staggered
  // beads in brick, a row between its two columns' in the peyotes.
  const TBeadPattern& p = *Child.Pattern;
  const int width = p.BeadPatternWidth(), height = p.BeadPatternHeight();
  const QWidget* view = Child.View();
  const QPoint origin = view->mapTo(Child.Scroller(), QPoint(0, 0));
  auto centre = [&](int row, int column) {
    const PlacedBead b = p.Bead(std::size_t(row) * std::size_t(width) + std::size_t(column));
    return Orientation == Qt::Horizontal ? (b.Left + b.Right) / 2.0 : (b.Top + b.Bottom) / 2.0;
  };
  double at;
  if (p.Geometry().Raw())  // a unit's open centre: below its top bead, right of its left side
    at = Orientation == Qt::Horizontal ? centre(0, index) : centre(2 * index + 1, 0);
  else if (IsRope(p.BeadPattern()))  // a round where its first bead lies
    at = centre(index, 0);
  else if (Orientation == Qt::Horizontal)
    at = height > 1 ? (centre(0, index) + centre(1, index)) / 2 : centre(0, index);
  else
    at = width > 1 ? (centre(index, 0) + centre(index, 1)) / 2 : centre(index, 0);
  return int(std::lround(at)) + (Orientation == Qt::Horizontal ? origin.x() : origin.y());
}

int TChartRuler::Step() const {
  const int n = Count();
  if (n < 2) return 1;
  const double pitch = std::abs(double(CentreOf(n - 1) - CentreOf(0))) / (n - 1);
  const QFontMetrics m(RulerFont(*this, true));
  const int need = Orientation == Qt::Horizontal ? m.horizontalAdvance(TextOf(n - 1)) + 4 : m.height();
  for (int step : {1, 5, 10, 50, 100, 500, 1000, 5000, 10000})
    if (pitch * step >= need) return step;
  return 10000;
}

std::vector<TChartRuler::TLabel> TChartRuler::Labels() const {
  std::vector<TLabel> labels;
  const int n = Count();
  if (n == 0) return labels;
  const int step = Step();
  const int length = Orientation == Qt::Horizontal ? width() : height();
  // Beads lie in order along the ruler: find the first one in view by halving.
  int lo = 0, hi = n - 1;
  const bool rising = n < 2 || CentreOf(n - 1) >= CentreOf(0);
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    const int at = CentreOf(rising ? mid : n - 1 - mid);
    if (at < -20) lo = mid + 1;
    else hi = mid;
  }
  // Rows that do not lie evenly apart (a rope's rounds, N beads each, on
  // drawn rows of N + 1/2) now and then come closer than a label's room:
  // the one after is left out.
  const QFontMetrics m(RulerFont(*this, true));
  int lastAt = INT_MIN / 2;
  for (int k = lo; k < n; ++k) {
    const int index = rising ? k : n - 1 - k;
    const int at = CentreOf(index);
    if (at > length + 20) break;
    const int number = NumberOf(index);
    if (step > 1 && number % step != 0 && index != MarkedIndex) continue;
    const QString text = TextOf(index);
    const int room = Orientation == Qt::Horizontal ? m.horizontalAdvance(text) + 4 : m.height();
    if (std::abs(at - lastAt) < room - 1 && index != MarkedIndex) continue;  // a pixel's rounding aside
    labels.push_back({text, at, number % 10 == 0});
    lastAt = at;
  }
  return labels;
}

void TChartRuler::Mark(int index) {
  if (index == MarkedIndex) return;
  MarkedIndex = index;
  update();
}

void TChartRuler::paintEvent(QPaintEvent*) {
  const int n = Count();
  const std::array<int, 5> showing{width(), height(), n > 0 ? CentreOf(0) : 0, n > 1 ? CentreOf(n - 1) : 0, MarkedIndex};
  const qreal ratio = devicePixelRatioF();
  if (Painted.isNull() || showing != PaintedFor || Painted.devicePixelRatio() != ratio) {
    Painted = QPixmap(size() * ratio);
    Painted.setDevicePixelRatio(ratio);
    QPainter picture(&Painted);
    PaintLabels(picture);
    PaintedFor = showing;
  }
  QPainter painter(this);
  painter.drawPixmap(0, 0, Painted);
}

void TChartRuler::PaintLabels(QPainter& painter) {
  const QRect all = rect();
  painter.fillRect(all, palette().window());
  painter.setPen(palette().mid().color());
  if (Orientation == Qt::Horizontal)
    painter.drawLine(0, height() - 1, width(), height() - 1);
  else
    painter.drawLine(width() - 1, 0, width() - 1, height());
  const QFont plain = RulerFont(*this, false), bold = RulerFont(*this, true);
  const QFontMetrics m(bold);
  for (const TLabel& l : Labels()) {
    const bool marked = MarkedIndex >= 0 && CentreOf(MarkedIndex) == l.At && TextOf(MarkedIndex) == l.Text;
    const int w = m.horizontalAdvance(l.Text) + 4;
    const QRect box = Orientation == Qt::Horizontal ? QRect(l.At - w / 2, 0, w, height() - 1)
                                                    : QRect(0, l.At - m.height() / 2, width() - 1, m.height());
    if (!box.intersects(all)) continue;
    if (marked) painter.fillRect(box, palette().highlight());
    painter.setFont(l.Bold || marked ? bold : plain);
    painter.setPen(marked ? palette().highlightedText().color() : palette().windowText().color());
    painter.drawText(box, Qt::AlignCenter, l.Text);
  }
}

void AttachRulers(TMDIChild& child, bool shown) {
  QWidget* scroll = child.widget();
  if (!scroll || child.findChild<TChartRuler*>()) return;
  child.setWidget(nullptr);
  auto* frame = new QWidget;
  frame->setObjectName(QStringLiteral("ChartFrame"));
  auto* grid = new QGridLayout(frame);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  grid->addWidget(new TChartRuler(child, Qt::Horizontal, frame), 0, 1);
  grid->addWidget(new TChartRuler(child, Qt::Vertical, frame), 1, 0);
  grid->addWidget(scroll, 1, 1);
  // As small as the smallest picture, as the window allows without a grid.
  scroll->setMinimumSize(1, 1);
  frame->setFocusProxy(scroll);
  child.setWidget(frame);
  scroll->show();
  ShowRulers(child, shown);
}

void ShowRulers(TMDIChild& child, bool shown) {
  for (TChartRuler* ruler : child.findChildren<TChartRuler*>()) ruler->setVisible(shown);
}

void MarkRulers(TMDIChild& child, int row, int column) {
  for (TChartRuler* ruler : child.findChildren<TChartRuler*>())
    ruler->Mark(ruler->objectName() == QLatin1String("RowRuler") ? row : column);
}
