// Weave mode on charts worked in the round and on odd-count flat peyote: the
// walk follows the rounds (or the spiral's turns), the row's end ("step up")
// is shown with its runs, the bead a step-up leads to is framed, and the
// marks leave every other row's beads whole across the seam.
#include "WeaveFixture.h"

#include <QRegularExpression>

namespace {

const QRgb StepUpColour = qRgb(0, 150, 255);
const QRgb RunColour = qRgb(255, 128, 0);

struct TRoundCase {
  const char* Name;
  EPattern Style;
  int Width, Height;
  EWorked Worked;
};

class WeaveRoundBase : public WeaveMode {
protected:
  TMDIChild* Chart(EPattern style, int width, int height, EWorked worked) {
    TMDIChild* child = Colourful(width, height, style);
    if (child) child->Pattern->SetWorked(worked);
    return child;
  }
  // The picture's pixels of this colour inside r.
  static int CountIn(const QImage& image, const QRect& r, QRgb colour) {
    int n = 0;
    for (int y = std::max(0, r.top()); y <= std::min(image.height() - 1, r.bottom()); ++y)
      for (int x = std::max(0, r.left()); x <= std::min(image.width() - 1, r.right()); ++x)
        if (image.pixel(x, y) == colour) ++n;
    return n;
  }
};

class WeaveRound : public WeaveRoundBase, public ::testing::WithParamInterface<TRoundCase> {
protected:
  TMDIChild* Chart(const TRoundCase& c) { return WeaveRoundBase::Chart(c.Style, c.Width, c.Height, c.Worked); }
};

// Run by run through the whole chart: the label holds the word chart's line
// of each round or turn, paints all of it (its end too), marks each run
// once in order, and the chart frames every bead of the current run, on
// both sides of the seam when a run crosses it.
TEST_P(WeaveRound, WalkFollowsTheWordChartAndShowsEachLineWhole) {
  const TRoundCase c = GetParam();
  TMDIChild* child = Chart(c);
  ASSERT_NE(child, nullptr);
  const QStringList lines = WordRowLines(*child->Pattern);
  ASSERT_FALSE(lines.isEmpty());
  Weave(true);
  auto* row = Named<TWeaveRowLabel>(child, "WeaveRowText");
  ASSERT_NE(row, nullptr);
  QStringList rowsSeen, runsOfRow;
  int crossings = 0;
  auto finishRow = [&] {
    if (rowsSeen.isEmpty()) return;
    // The runs of the line between its start and its end, gaps left out.
    QString runs = rowsSeen.last();
    runs.remove(QRegularExpression(QStringLiteral("^(Row|Round|Turn|String) \\S+ (\\([LR]\\) )?")));
    runs.remove(QRegularExpression(QStringLiteral(", [a-z][a-z -]*$")));
    QStringList expected = runs.split(QStringLiteral(", "));
    expected.removeIf([](const QString& r) { return r.endsWith(QLatin1Char('-')); });
    runsOfRow.removeIf([](const QString& r) { return r.endsWith(QLatin1Char('-')); });
    EXPECT_EQ(runsOfRow, expected) << rowsSeen.last().toStdString();
  };
  for (int step = 0; step < 2000; ++step) {
    const QString line = row->text();
    if (rowsSeen.isEmpty() || rowsSeen.last() != line) {
      finishRow();
      rowsSeen << line;
      runsOfRow.clear();
      // What is painted is the whole line, its end included.
      EXPECT_EQ(row->ShownText().replace(QLatin1Char('\n'), QLatin1Char(' ')), line);
    }
    runsOfRow << row->MarkedText();
    const QImage shown = ViewOf(child)->grab().toImage();
    const std::vector<int> beads = child->WeaveMode()->Position().CurrentRunBeads();
    for (std::size_t i = 0; i < beads.size(); ++i) {
      EXPECT_GT(CountIn(shown, RectOf(child, beads[i]), RunColour), 0)
          << "bead " << beads[i] << " of " << line.toStdString() << " run " << row->MarkedText().toStdString();
      if (i > 0 && beads[i] % c.Width < beads[i - 1] % c.Width) ++crossings;
    }
    const TWeavePlace before = child->WeaveMode()->Position().Place();
    Key(child, Qt::Key_Space);
    if (child->WeaveMode()->Position().Place() == before) break;
  }
  finishRow();
  EXPECT_EQ(rowsSeen, lines);
  // The rounds of a tube start further round each time: some run goes on
  // across the seam.
  if (child->Pattern->Geometry().Round() && !child->Pattern->Geometry().Spiral() &&
      child->Pattern->Geometry().StaggersColumns()) {
    EXPECT_GT(crossings, 0);
  }

  // Row by row back and forth over the seam.
  Key(child, Qt::Key_Home);
  QStringList byRows{row->text()};
  for (int n = 1; n < lines.size(); ++n) {
    Key(child, Qt::Key_Down);
    byRows << row->text();
  }
  EXPECT_EQ(byRows, lines);
  Key(child, Qt::Key_Up);
  EXPECT_EQ(row->text(), lines[lines.size() - 2]);
}

// Every line of a chart at the current place: every other row's beads keep
// their middles; the arrow and the step-up frame keep off them.
TEST_P(WeaveRound, TheMarksLeaveEveryOtherRowsBeadsWholeOnEveryLine) {
  TMDIChild* child = Chart(GetParam());
  ASSERT_NE(child, nullptr);
  const QImage plain = ViewOf(child)->grab().toImage();
  Weave(true);
  const int count = child->WeaveMode()->Position().RowCount();
  for (int n = 0; n < count; ++n) {
    if (n > 0) Key(child, Qt::Key_Down);
    const QImage woven = ViewOf(child)->grab().toImage();
    ASSERT_EQ(woven.size(), plain.size());
    int checked = 0;
    ExpectOtherRowsWhole(child, plain, woven, checked);
    if (HasFatalFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Worked, WeaveRound,
    ::testing::Values(TRoundCase{"EvenPeyoteTube", BPpeyote, 12, 5, EWorked::Round},
                      TRoundCase{"BrickTube", BPbrick, 7, 4, EWorked::Round},
                      TRoundCase{"PeyoteSpiral", BPpeyote, 9, 4, EWorked::Round},
                      TRoundCase{"TwoDropTube", BP2DropPeyote, 12, 3, EWorked::Round},
                      TRoundCase{"OddCountFlatPeyote", BPpeyote, 9, 4, EWorked::Flat},
                      // Strings of 7 on drawn rows of 8 and 7: most cross to the row below.
                      TRoundCase{"Rope", BPcrochet, 7, 5, EWorked::Flat}),
    [](const ::testing::TestParamInfo<TRoundCase>& info) { return std::string(info.param.Name); });

struct TStepUpCase {
  const char* Name;
  EPattern Style;
  int Width, Height;
  int Line;    // the worked line shown
  int Framed;  // the bead framed as the step-up's, worked out by hand; -1 none
  bool SaysStepUp;
};

class WeaveStepUp : public WeaveRoundBase, public ::testing::WithParamInterface<TStepUpCase> {};

// The bead a round's step-up leads to is framed in the step-up's colour, and
// nothing else is; the label ends with "step up" where the line does.
TEST_P(WeaveStepUp, TheBeadSteppedUpToIsFramedAndTheLabelSaysIt) {
  const TStepUpCase c = GetParam();
  TMDIChild* child = Chart(c.Style, c.Width, c.Height, EWorked::Round);
  ASSERT_NE(child, nullptr);
  Weave(true);
  for (int n = 0; n < c.Line; ++n) Key(child, Qt::Key_Down);
  ASSERT_EQ(child->WeaveMode()->Position().Place().Row, c.Line);
  const QImage shown = ViewOf(child)->grab().toImage();
  const int total = CountIn(shown, shown.rect(), StepUpColour);
  auto* row = Named<TWeaveRowLabel>(child, "WeaveRowText");
  const QString said = row->ShownText().replace(QLatin1Char('\n'), QLatin1Char(' '));
  EXPECT_EQ(said.endsWith(QStringLiteral(", step up")), c.SaysStepUp) << said.toStdString();
  if (c.Framed < 0) {
    EXPECT_EQ(total, 0);
    return;
  }
  const QRect bead = RectOf(child, c.Framed);
  EXPECT_GT(total, 0);
  EXPECT_EQ(CountIn(shown, bead, StepUpColour), total) << "the frame lies within bead " << c.Framed;
  // A frame: along the bead's edge, its middle its own colour.
  const QRect middle = bead.adjusted(bead.width() / 4, bead.height() / 4, -bead.width() / 4, -bead.height() / 4);
  EXPECT_EQ(CountIn(shown, middle, StepUpColour), 0);
}

// Peyote tube 8 wide: round 3 strings the lower columns of row 3 from column
// 0, round 4 the higher ones from column 1 (bead 3 * 8 + 1), round 5 the
// lower columns of row 2 from column 2 (2 * 8 + 2). Brick tube 7 wide: round
// 2 (row 2) steps up into row 1's first bead. A spiral never steps up; the
// first line of a tube leads into the first round without one, and the last
// round's step-up leads nowhere to frame.
INSTANTIATE_TEST_SUITE_P(
    Rounds, WeaveStepUp,
    ::testing::Values(TStepUpCase{"PeyoteRound3", BPpeyote, 8, 5, 1, 25, true},
                      TStepUpCase{"PeyoteRound4", BPpeyote, 8, 5, 2, 18, true},
                      TStepUpCase{"PeyoteFirstLine", BPpeyote, 8, 5, 0, -1, false},
                      TStepUpCase{"PeyoteLastRound", BPpeyote, 8, 5, 8, -1, true},
                      TStepUpCase{"BrickRound2", BPbrick, 7, 4, 1, 7, true},
                      TStepUpCase{"SpiralTurn3", BPpeyote, 9, 4, 2, -1, false}),
    [](const ::testing::TestParamInfo<TStepUpCase>& info) { return std::string(info.param.Name); });

// Not weaving, the chart of a tube frames the first bead of every round (the
// step-up diagonal) and of a spiral the bead it begins with: one line inside
// the bead, far from the bead's own lightness, and nothing else drawn
// differently from the same chart worked flat.
TEST_F(WeaveRoundBase, TheChartFramesWhereEveryRoundBegins) {
  for (const TRoundCase c : {TRoundCase{"tube", BPpeyote, 8, 5, EWorked::Round},
                             TRoundCase{"brick tube", BPbrick, 7, 4, EWorked::Round},
                             TRoundCase{"spiral", BPpeyote, 9, 4, EWorked::Round},
                             TRoundCase{"twisted herringbone", BPherringbone, 8, 4, EWorked::Twisted}}) {
    TMDIChild* child = Chart(c.Style, c.Width, c.Height, EWorked::Flat);
    ASSERT_NE(child, nullptr);
    const QImage flat = ViewOf(child)->grab().toImage();
    child->Pattern->SetWorked(c.Worked);
    Settle();
    const QImage round = ViewOf(child)->grab().toImage();
    ASSERT_EQ(round.size(), flat.size());
    const std::vector<int> starts = child->Pattern->Geometry().MarkedStarts();
    ASSERT_FALSE(starts.empty()) << c.Name;
    QRegion marked;
    for (const int i : starts) {
      const QRect bead = RectOf(child, i);
      marked += bead;
      // The frame's left side, halfway down (where a leaning bead's line
      // starts): a colour far from the bead's.
      QPoint side(bead.left(), bead.center().y());
      while (side.x() < bead.center().x() && round.pixel(side) == flat.pixel(side)) side.rx()++;
      const QColor frame = QColor::fromRgb(round.pixel(side));
      const QColor inside = QColor::fromRgb(flat.pixel(bead.center()));
      EXPECT_GE(std::abs(frame.lightness() - inside.lightness()), 100) << c.Name << " bead " << i;
      // Its middle keeps the bead's colour.
      EXPECT_EQ(round.pixel(bead.center()), flat.pixel(bead.center())) << c.Name << " bead " << i;
      // A herringbone bead's frame leans with the bead: its left side starts
      // further right near the top than near the bottom (a left bead).
      if (c.Style == BPherringbone) {
        auto leftSide = [&](int y) {
          int x = bead.left();
          while (x < bead.right() && round.pixel(x, y) == flat.pixel(x, y)) ++x;
          return x;
        };
        EXPECT_GT(leftSide(bead.top() + 1), leftSide(bead.bottom() - 1)) << c.Name << " bead " << i;
      }
    }
    int elsewhere = 0;
    for (int y = 0; y < round.height(); ++y)
      for (int x = 0; x < round.width(); ++x)
        if (!marked.contains(QPoint(x, y)) && round.pixel(x, y) != flat.pixel(x, y)) ++elsewhere;
    EXPECT_EQ(elsewhere, 0) << c.Name;
    Glintweave->ClientArea->closeAllSubWindows();
    Settle();
  }
}

// A click on a bead beyond the seam of a round that goes on across it moves
// to that round, and the run across the seam is framed on both sides.
TEST_F(WeaveMode, AClickAcrossTheSeamFindsItsRound) {
  TMDIChild* child = NewChart(8, 5, BPpeyote);
  ASSERT_NE(child, nullptr);
  child->Pattern->SetWorked(EWorked::Round);
  Settle();
  Weave(true);
  // Round 5 (line 3) strings the lower columns of row 2 from column 2: its
  // last bead is column 0's. All base beads: one run across the seam.
  ClickBead(child, 2 * 8 + 0);
  const TWeavePosition& position = child->WeaveMode()->Position();
  EXPECT_EQ(position.RowLabel(), QStringLiteral("5"));
  EXPECT_EQ(position.CurrentRunBeads(), (std::vector<int>{18, 20, 22, 16}));
  EXPECT_EQ(Named<QLabel>(child, "WeaveProgress")->text().section(QChar(0xB7), 0, 0).trimmed(),
            QStringLiteral("Round 5 of 10"));
}

}  // namespace

namespace {

// At every width weave mode allows, the progress of a tube is whole, in one
// line or two: its
// lines name rounds, a longer word than rows, near the end its counts are
// at their widest.
TEST_F(WeaveMode, ATubesProgressIsWholeAtEveryWidth) {
  TMDIChild* child = Colourful(40, 30, BPpeyote);
  ASSERT_NE(child, nullptr);
  child->Pattern->SetWorked(EWorked::Round);
  Glintweave->resize(1700, 1000);
  Glintweave->ClientArea->setActiveSubWindow(child);
  Settle();
  Weave(true);
  const int rows = child->WeaveMode()->Position().RowCount();
  for (int n = 1; n < rows; ++n) child->WeaveMode()->NextRow();
  while (child->WeaveMode()->Position().CurrentRun() !=
         &child->WeaveMode()->Position().RunsOf(rows - 1).back())
    child->WeaveMode()->NextRun();
  auto* progress = Named<TWeaveTextLabel>(child, "WeaveProgress");
  ASSERT_NE(progress, nullptr);
  // From the least width weave mode keeps for its panel.
  for (int width = child->WeaveMode()->LeastWindowSize().width(); width <= 1200; width += 7) {
    child->resize(width, 600);
    Settle();
    const QStringList shown = progress->ShownLines();
    ASSERT_EQ(shown.join(QStringLiteral(" \u00B7 ")), progress->text()) << "at " << width;
    for (const QString& l : shown)
      ASSERT_LE(progress->fontMetrics().horizontalAdvance(l), progress->contentsRect().width())
          << l.toStdString() << " at " << width;
  }
}

}  // namespace
