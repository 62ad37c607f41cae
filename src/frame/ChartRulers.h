#pragma once
// View > Rulers: row numbers down the left of a chart window and column
// numbers along its top, numbered as the printed chart numbers them (rows
// from the bottom, "5&6" in the peyotes), every bead where there is room and
// every 5 or 10 otherwise, tens in bold. They follow scrolling and zoom and
// mark the bead under the pointer. The chart window knows nothing of them:
// they sit round its scroll area and read the chart's layout when painted.
#include <QPixmap>
#include <QWidget>

#include <array>

class TMDIChild;

class TChartRuler : public QWidget {
  Q_OBJECT
public:
  TChartRuler(TMDIChild& child, Qt::Orientation orientation, QWidget* parent);
  // Marks the row or column under the pointer; -1 for none.
  void Mark(int index);
  int Marked() const { return MarkedIndex; }
  // The numbers painted last, and where: for tests.
  struct TLabel {
    QString Text;
    int At;  // centre along the ruler, in its pixels
    bool Bold;
  };
  std::vector<TLabel> Labels() const;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void Fit();
  // The centre of row or column index along the ruler, in its pixels.
  int CentreOf(int index) const;
  int Count() const;
  QString TextOf(int index) const;
  // The number the label counts (rows from the bottom): tens are bold.
  int NumberOf(int index) const;
  // How many beads lie between labels: 1, 5, 10, 50 ... as the room allows.
  int Step() const;
  void PaintLabels(QPainter& painter);
  TMDIChild& Child;
  Qt::Orientation Orientation;
  int MarkedIndex = -1;
  // The ruler as last painted, and what it showed: a repaint of the window
  // with nothing scrolled, zoomed or marked since copies it.
  QPixmap Painted;
  std::array<int, 5> PaintedFor{};
};

// Puts rulers round the chart window's scroll area, shown or not.
void AttachRulers(TMDIChild& child, bool shown);
void ShowRulers(TMDIChild& child, bool shown);
// Marks the bead under the pointer on the window's rulers (row and column, -1: none).
void MarkRulers(TMDIChild& child, int row, int column);
