#pragma once
// The small pieces both palette windows are made of: an image that shows a
// picture or one solid colour and answers clicks, and a slot frame whose look
// shows whether its slot is selected.
#include "platform/Colors.h"

#include <QFrame>
#include <QImage>
#include <QWidget>
#include <array>

class TPaletteImage : public QWidget {
  Q_OBJECT
public:
  TPaletteImage(const char* name, int width, int height, QWidget* parent);

  // Fills the whole image, outline and inside, with one colour.
  void Fill(TColor color);
  void Fill(const QColor& color);
  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return Image; }
  // The colour of the pixel at (x, y) as the image shows it; nothing outside it.
  bool PixelAt(int x, int y, TColor& color) const;

signals:
  void clicked();
  void doubleClicked();
  void pressed(int x, int y);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  QImage Image;
  bool PressedInside = false;
};

// The frame round a slot: raised when selected, lowered otherwise.
class TSlotBevel : public QFrame {
  Q_OBJECT
public:
  TSlotBevel(const char* name, int width, int height, QWidget* parent);
  void SetSelectedLook(bool selected);
  bool SelectedLook() const { return frameShadow() == QFrame::Raised; }
};

// The system button-face colour: what an empty slot's swatch shows.
QColor ButtonFaceColor();

class QToolButton;
// A flat button that never takes the focus from an edit.
QToolButton* MakeFlatButton(const char* name, const QString& caption, QWidget* parent);
// A chevron glyph, pointing up or down, single or double.
QPixmap ChevronGlyph(bool up, bool twice, const QColor& color);
// The six paging buttons in their column order: First, up ten, up one, down
// one, down ten, Last.
std::array<QToolButton*, 6> MakePagingButtons(QWidget* parent);
