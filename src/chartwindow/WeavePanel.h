#pragma once
// The panel docked under a chart in weave mode: the current row's line as the
// word chart prints it (wrapped, scrolled to the current run) with the current
// run emphasised, that run's colour and
// name, the progress, and buttons for a mouse or a touch screen. Large enough
// to read from arm's length.
//
// Its height never depends on what it shows (only on its width, where the
// progress needs a second line): a step repaints the labels that change, and
// nothing in the chart window is laid out again.
#include "chartwindow/WeaveRowLabel.h"

#include <QWidget>

class QPushButton;
class TWeavePosition;

class TWeavePanel : public QWidget {
  Q_OBJECT
public:
  explicit TWeavePanel(QWidget* parent = nullptr);

  // Shows where position is. The chart must be the same at every call, or
  // Forget called between.
  void Show(const TWeavePosition& position);
  // The chart changed: the next Show lays out its row and figures afresh.
  void Forget();

  TWeaveRowLabel* WeaveRowText = nullptr;
  // The lines the row is seen through.
  TWeaveRowScroll* WeaveRowScroll = nullptr;
  // The run's colour swatch and name ("3 × A: Garnet").
  TWeaveTextLabel* WeaveRunName = nullptr;
  TWeaveTextLabel* WeaveProgress = nullptr;
  QPushButton* WeavePrevRow = nullptr;
  QPushButton* WeavePrevRun = nullptr;
  QPushButton* WeaveNextRun = nullptr;
  QPushButton* WeaveNextRow = nullptr;

  // One line for the progress where its widest text fits a panel this wide, else two.
  void FitProgress(int width);
  // Wide enough for the buttons and for each line of the progress broken in two.
  QSize minimumSizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:

  TWeaveSlot* RowSlot = nullptr;
  TWeaveSlot* ProgressSlot = nullptr;
  int ShownRow = -2;
  // The widest progress text this chart can show, and the width of its wider
  // half when broken in two.
  QString WidestProgress;
  int WidestHalf = 0;
};
