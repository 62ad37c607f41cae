#pragma once
// The panel docked under a chart in weave mode: the current row's line as the
// word chart prints it with the current run emphasised, that run's colour and
// name, the progress, and buttons for a mouse or a touch screen. Large enough
// to read from arm's length.
#include <QLabel>
#include <QTextLayout>
#include <QWidget>

class QPushButton;
class QScrollArea;
class TWeavePosition;

// The current row's line, exactly as the word chart prints it, with the
// current run marked. A long row is laid out once: moving along it run by run
// only moves the mark and repaints, which keeps a step cheap on wide charts.
class TWeaveRowLabel : public QLabel {
  Q_OBJECT
public:
  using QLabel::QLabel;
  // The line, and the characters of it that are marked.
  void SetLine(const QString& line, int markFrom, int markLength);
  QString MarkedText() const { return text().mid(MarkFrom, MarkLength); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  // Lays the text out at this width unless it already is.
  void LayOut(int width) const;

  mutable QTextLayout Layout;
  mutable int LaidWidth = -1;
  mutable QString LaidText;
  mutable int LaidHeight = 0;
  int MarkFrom = 0, MarkLength = 0;
};

class TWeavePanel : public QWidget {
  Q_OBJECT
public:
  explicit TWeavePanel(QWidget* parent = nullptr);

  // Shows where position is.
  void Show(const TWeavePosition& position);

  TWeaveRowLabel* WeaveRowText = nullptr;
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
