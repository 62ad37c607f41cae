#pragma once
// The labels of the weave panel. Their size never depends on their text: each
// sits in a TWeaveSlot that gives it the slot's whole area, so a text that
// changes at every step repaints its own label and lays nothing else out.
// They paint their whole area (no parent is painted under them).
//
// TWeaveRowLabel holds the current row's line exactly as the word chart prints
// it (text() gives it whole) and paints it run by run, wrapped at its width
// and as high as that takes, the current run marked; TWeaveRowScroll shows it
// in a fixed number of lines, scrolled to keep the current run in view, the
// rest of the row a scroll away. Moving to the next run only moves the mark
// (two small repaints), and the window scrolls when the run leaves it.
#include "export/WordChart.h"

#include <QHash>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QStringList>
#include <optional>
#include <vector>

// Pictures of single words on their background, each drawn once: painting a
// line is then copying the pictures of its words, not drawing every glyph of
// it again at every step.
class TWordPictures {
public:
  // Room beside a word's advance that its picture covers, on each side.
  static constexpr int Margin = 2;
  // For words in this font, lines this high, on paper in ink; what was drawn
  // for others goes.
  void Use(const QFont& font, int lineHeight, qreal pixelRatio, const QColor& ink, const QColor& paper);
  int Advance(const QString& word);
  // Draws word with its advance starting at (x, top); marked: black on the
  // mark's orange. A number is drawn digit by digit, so a count that goes up
  // at every step draws no new pictures.
  // tail (a run's comma) follows the word in plain colours.
  void Draw(QPainter& painter, int x, int top, const QString& word, bool marked = false,
            const QString& tail = QString());

private:
  // Numbers met once: drawn digit by digit until they come again.
  QHash<QString, bool> NumbersSeen;
  // margin: the picture reaches Margin beyond the advance on each side.
  const QImage& Picture(const QString& word, bool marked, bool margin = true, const QString& tail = QString());

  QFont Font;
  int Height = 0, Baseline = 0;
  qreal Ratio = 1;
  QColor Ink, Paper;
  QHash<QString, int> Advances;
  QHash<QString, QImage> Pictures[4];  // plain, marked; and the same without margins
};

// A fixed-height holder for one child widget, which it keeps at its own size.
class TWeaveSlot : public QWidget {
  Q_OBJECT
public:
  TWeaveSlot(QWidget* child, QWidget* parent);
  // The slot is as high as this many lines of the child's font.
  void SetLines(int lines);
  int Lines() const { return FLines; }

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  QWidget* Child;
  int FLines = 1;
};

// One line, cut short with "…" where it does not fit; with room for two lines
// a text too wide for one is broken once, at the break text given. A colour
// swatch may stand before the text.
class TWeaveTextLabel : public QLabel {
  Q_OBJECT
public:
  explicit TWeaveTextLabel(QWidget* parent = nullptr);
  void SetBreak(const QString& at) { Break = at; }
  void SetSwatch(std::optional<QColor> colour);
  std::optional<QColor> Swatch() const { return FSwatch; }
  // Where the text starts: after the swatch, when there is one.
  QRect TextRect() const;
  // The widest text it will be given: while that fits one line, no text is
  // measured before it is painted.
  void SetWidest(const QString& widest);
  // The lines as they are painted at the label's width.
  QStringList ShownLines() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  int Advance(const QString& text) const;

  QString Break;
  std::optional<QColor> FSwatch;
  QString Widest;
  mutable int WidestAt = -1;  // the width WidestFits was found for
  mutable bool WidestFits = false, WidestBrokenFits = false;
  mutable QHash<QString, int> Advances;
  TWordPictures Words;
};

class TWeaveRowLabel : public QLabel {
  Q_OBJECT
public:
  explicit TWeaveRowLabel(QWidget* parent = nullptr);

  // A row: its line as the word chart prints it ("Row 7 (R) (3)A, (2)B",
  // "Round 3 (4)A, step up"), where each run's text lies in it, and the
  // current run (-1: none). What follows the last run is shown after it.
  void SetRow(const QString& line, const std::vector<TRunSpan>& runs, int current);
  // Another run of the same row.
  void SetCurrent(int current);

  int Current() const { return FCurrent; }
  // The current run's characters of text().
  QString MarkedText() const;
  // What is painted, line by line joined with "\n": the row start, its runs
  // and the row's end ("step up").
  QString ShownText() const;
  // Where the current run's mark is painted; empty when there is none.
  QRect MarkRect() const;
  // The first and last run painted (-1, -1 when none).
  int FirstShown() const;
  int LastShown() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  // What a token stands for.
  enum { StartToken = -1, EndToken = -2 };
  struct TPlaced {
    int Token;     // a run's index or StartToken
    QPoint At;     // top left
    int Width;     // of the text alone (a run's comma follows it)
    QString Text;  // the text alone
  };
  int RunCount() const { return int(FRuns.size()); }
  // Whether a run's text is followed by a comma, as the line has it: runs
  // of beads are, but the last when nothing follows; a herringbone stitch
  // or a right-angle weave unit in brackets only before the row's end.
  bool CommaAfter(int token) const { return token >= 0 && token < RunCount() && FCommas[std::size_t(token)]; }
  // Lays the whole row out at the label's width, and makes the label as high
  // as its lines.
  void Arrange();
  QRect TokenRect(const TPlaced& p) const;
  QRect RunRect(int run) const;
  QString RunText(int run) const;

  int FStartLength = 0;  // of "Row 7 (R) "
  QString FEnd;          // what closes the row after its runs ("step up"), without its comma
  std::vector<TRunSpan> FRuns;
  std::vector<bool> FCommas;  // per run: a comma follows it in the line
  int FCurrent = -1;
  std::vector<TPlaced> FPlaced;
  std::vector<int> FSlotOf;  // run -> index into FPlaced
  TWordPictures FWords;
};

// The window the row is seen through: as wide as its place in the panel, the
// row wrapped to that width, scrolled up and down.
class TWeaveRowScroll : public QScrollArea {
  Q_OBJECT
public:
  explicit TWeaveRowScroll(TWeaveRowLabel* row, QWidget* parent = nullptr);
  // Scrolls the current run's line into view, unless it is in it.
  void ShowMark();

protected:
  bool viewportEvent(QEvent* event) override;

private:
  TWeaveRowLabel* Row;
};
