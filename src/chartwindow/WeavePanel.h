#pragma once
// The panel docked under a chart in weave mode: the current row's line as the
// word chart prints it with the current run emphasised, that run's colour and
// name, the progress, and buttons for a mouse or a touch screen. Large enough
// to read from arm's length.
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;
class TWeavePosition;

class TWeavePanel : public QWidget {
  Q_OBJECT
public:
  explicit TWeavePanel(QWidget* parent = nullptr);

  // Shows where position is.
  void Show(const TWeavePosition& position);

  QLabel* WeaveRowText = nullptr;
  QLabel* WeaveRunSwatch = nullptr;
  QLabel* WeaveRunName = nullptr;
  QLabel* WeaveProgress = nullptr;
  QPushButton* WeavePrevRow = nullptr;
  QPushButton* WeavePrevRun = nullptr;
  QPushButton* WeaveNextRun = nullptr;
  QPushButton* WeaveNextRow = nullptr;

private:
  QScrollArea* RowScroll = nullptr;
};
