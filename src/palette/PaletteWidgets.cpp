/*
 * Provides the widgets both palette windows are built from. TPaletteImage keeps its own fixed-size
 * RGB32 image and paints it as is. It can be filled with one colour or given a scaled picture, and
 * it turns mouse input into pressed, clicked and doubleClicked signals. TSlotBevel is a panel
 * frame whose shadow and line width mark selection. Free helpers give the button-face colour, flat
 * tool buttons, drawn chevron icons and the six paging buttons.
 */
#include "palette/PaletteWidgets.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

TPaletteImage::TPaletteImage(const char* name, int width, int height, QWidget* parent)
    : QWidget(parent), Image(width, height, QImage::Format_RGB32) {
  setObjectName(QString::fromLatin1(name));
  setFixedSize(width, height);
  setFocusPolicy(Qt::NoFocus);
  // Starts with the button face, as an empty slot does.
  Image.fill(ButtonFaceColor());
}

void TPaletteImage::Fill(TColor color) { Fill(ToQColor(color)); }

void TPaletteImage::Fill(const QColor& color) {
  Image.fill(color);
  update();
}

void TPaletteImage::SetPicture(const QImage& picture) {
  // The picture is stretched to the widget's size, ignoring its aspect ratio, and kept as RGB32
  // like the rest.
  Image = picture.convertToFormat(QImage::Format_RGB32).scaled(size());
  update();
}

bool TPaletteImage::PixelAt(int x, int y, TColor& color) const {
  // Outside the image, color is left untouched and the result is false.
  if (!Image.valid(x, y)) return false;
  color = FromQRgb(Image.pixel(x, y));
  return true;
}

void TPaletteImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, Image);
}

void TPaletteImage::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Only a left press marks the press as inside. A release that was not preceded by one is never a
  // click.
  PressedInside = true;
  const QPoint p = event->position().toPoint();
  emit pressed(p.x(), p.y());
}

void TPaletteImage::mouseReleaseEvent(QMouseEvent* event) {
  // A click is a press and a release over the image, as a button's is.
  if (event->button() == Qt::LeftButton && PressedInside && rect().contains(event->position().toPoint()))
    emit clicked();
  PressedInside = false;
}

void TPaletteImage::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit doubleClicked();
  // Clearing the flag stops the release that follows a double click from also counting as a click.
  PressedInside = false;
}

TSlotBevel::TSlotBevel(const char* name, int width, int height, QWidget* parent) : QFrame(parent) {
  setObjectName(QString::fromLatin1(name));
  setFixedSize(width, height);
  setFrameShape(QFrame::Panel);
  setLineWidth(1);
  SetSelectedLook(false);
}

void TSlotBevel::SetSelectedLook(bool selected) {
  // Selected is raised with a 2 px line; unselected is sunken with a 1 px line. SelectedLook reads
  // only the shadow.
  setFrameShadow(selected ? QFrame::Raised : QFrame::Sunken);
  setLineWidth(selected ? 2 : 1);
}

// Read from the application palette's Active group at each call.
QColor ButtonFaceColor() { return QApplication::palette().color(QPalette::Active, QPalette::Button); }

QToolButton* MakeFlatButton(const char* name, const QString& caption, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setText(caption);
  b->setAutoRaise(true);
  b->setFocusPolicy(Qt::NoFocus);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

QPixmap ChevronGlyph(bool up, bool twice, const QColor& color) {
  // The glyph is 16x16 on a transparent background. Each chevron is 10 px wide and 5 px high, with
  // its point at x 8. A single chevron has its top at y 5, and a double one at y 3 and 8. For
  // example, a single up chevron runs (3,10), (8,5), (13,10).
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color, 2.2));
  const int tops[] = {twice ? 3 : 5, 8};
  for (int i = 0; i < (twice ? 2 : 1); ++i) {
    const int y = tops[i];
    if (up)
      painter.drawPolyline(QPolygon({QPoint(3, y + 5), QPoint(8, y), QPoint(13, y + 5)}));
    else
      painter.drawPolyline(QPolygon({QPoint(3, y), QPoint(8, y + 5), QPoint(13, y)}));
  }
  return pixmap;
}

std::array<QToolButton*, 6> MakePagingButtons(QWidget* parent) {
  // The up buttons are drawn in dark green and the down buttons in red. First and Last keep their
  // text captions.
  const QColor darkGreen(0, 128, 0), red(Qt::red);
  std::array<QToolButton*, 6> b = {
      MakeFlatButton("FirstBtn", QStringLiteral("First"), parent),
      MakeFlatButton("Up10Btn", QString(), parent),
      MakeFlatButton("Up1Btn", QString(), parent),
      MakeFlatButton("Down1Btn", QString(), parent),
      MakeFlatButton("Down10Btn", QString(), parent),
      MakeFlatButton("LastBtn", QStringLiteral("Last"), parent)};
  // Indices 1 to 4 are up ten (double), up one, down one and down ten (double). These switch to
  // icon-only.
  const struct { int Index; bool Up, Twice; QColor Color; } glyphs[] = {
      {1, true, true, darkGreen}, {2, true, false, darkGreen},
      {3, false, false, red},     {4, false, true, red}};
  for (const auto& g : glyphs) {
    b[g.Index]->setIcon(QIcon(ChevronGlyph(g.Up, g.Twice, g.Color)));
    b[g.Index]->setToolButtonStyle(Qt::ToolButtonIconOnly);
  }
  return b;
}
