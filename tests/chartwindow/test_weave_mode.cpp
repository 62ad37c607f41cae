// Weave mode through the real windows: View > Weave Mode, the keys, clicks
// and buttons that move the place, the panel under the chart, editing made
// inert, and the place kept in the file, through Save As and in recovery.
#include "WeaveFixture.h"

#include "chartwindow/WeaveMode.h"
#include "chartwindow/WeavePanel.h"
#include "export/WordChart.h"
#include "frame/Autosave.h"
#include "frame/BeadCountsForm.h"
#include "platform/RecoveryStore.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>
#include <map>

namespace {

// Records the parts of a widget that were painted.
class TPaintSpy : public QObject {
public:
  QRegion Painted;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) Painted += static_cast<QPaintEvent*>(e)->region();
    return false;
  }
};

TEST_F(WeaveMode, ViewMenuItemIsCheckableOnF9AndFollowsTheActiveChart) {
  QAction* item = Item("WeaveMode1");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(Glintweave->View1->actions().contains(item));
  EXPECT_EQ(item->text(), QStringLiteral("Weave Mode"));
  EXPECT_TRUE(item->isCheckable());
  EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_F9));
  // Between Pattern and Options.
  const QList<QAction*> titles = Glintweave->menuBar()->actions();
  const auto at = [&](const char* name) { return titles.indexOf(Item(name)); };
  EXPECT_EQ(at("View1Title"), at("Pattern1Title") + 1);
  EXPECT_EQ(at("Options1Title"), at("View1Title") + 1);

  // No chart: the plain message, and no check mark.
  item->trigger();
  EXPECT_FALSE(item->isChecked());
  EXPECT_EQ(Ui.Messages.size(), 1u);

  TMDIChild* first = Colourful(6, 4, BPsquare);
  TMDIChild* second = Colourful(5, 3, BPbrick);
  Glintweave->ClientArea->setActiveSubWindow(first);
  Settle();
  Weave(true);
  EXPECT_TRUE(first->Weaving());
  EXPECT_FALSE(second->Weaving());
  Glintweave->ClientArea->setActiveSubWindow(second);
  Settle();
  EXPECT_FALSE(item->isChecked());
  Glintweave->ClientArea->setActiveSubWindow(first);
  Settle();
  EXPECT_TRUE(item->isChecked());
  Weave(false);
  EXPECT_FALSE(first->Weaving());
  EXPECT_EQ(PanelOf(first), nullptr);
}

TEST_F(WeaveMode, PanelShowsTheRowLineTheRunAndTheProgressLargeEnoughToRead) {
  TMDIChild* child = Colourful(7, 5, BPsquare);
  Weave(true);
  TWeavePanel* panel = PanelOf(child);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  auto* row = Named<QLabel>(child, "WeaveRowText");
  auto* progress = Named<QLabel>(child, "WeaveProgress");
  ASSERT_NE(row, nullptr);
  ASSERT_NE(progress, nullptr);
  for (const char* name : {"WeaveNextRun", "WeavePrevRun", "WeaveNextRow", "WeavePrevRow"})
    EXPECT_NE(Named<QPushButton>(child, name), nullptr) << name;
  // Under the chart, at least twice the normal size.
  EXPECT_GE(panel->mapTo(child, QPoint(0, 0)).y(),
            child->Scroller()->mapTo(child, QPoint(0, child->Scroller()->height())).y() - 1);
  EXPECT_GE(row->font().pointSizeF(), 2 * QApplication::font().pointSizeF());
  EXPECT_GE(progress->font().pointSizeF(), 2 * QApplication::font().pointSizeF());

  const QStringList lines = WordRowLines(*child->Pattern);
  EXPECT_EQ(PlainText(row), lines[0]);
  EXPECT_EQ(Emphasised(row), lines[0].mid(10).section(QStringLiteral(", "), 0, 0));
  const qint64 total = std::count_if(child->Pattern->Beads().begin(), child->Pattern->Beads().end(),
                                     [](const StoredBead& b) { return b.State != BeadRemoved; });
  EXPECT_EQ(progress->text(), QStringLiteral("Row 1 of 5 \u00B7 0 of %1 beads (0%)").arg(total));
  const qint64 first = child->WeaveMode()->Position().CurrentRun()->Count;
  Key(child, Qt::Key_Space);
  EXPECT_EQ(progress->text(),
            QStringLiteral("Row 1 of 5 \u00B7 %1 of %2 beads (%3%)").arg(first).arg(total).arg(first * 100 / total));
  EXPECT_FALSE(Named<QLabel>(child, "WeaveRunName")->text().isEmpty());
}

struct TStyleCase {
  EPattern Style;
  int Width, Height;
};

class WeaveKeys : public WeaveMode, public ::testing::WithParamInterface<TStyleCase> {};

// Space through the whole chart: the row text is always the word chart's line
// of the current row, each run of it emphasised in turn; Down, Up, Enter,
// Home, Left, Backspace and Right move as they say.
TEST_P(WeaveKeys, WalkFollowsTheWordChartLineByLine) {
  const TStyleCase c = GetParam();
  TMDIChild* child = Colourful(c.Width, c.Height, c.Style);
  const QStringList lines = WordRowLines(*child->Pattern);
  Weave(true);
  auto* row = Named<QLabel>(child, "WeaveRowText");
  ASSERT_NE(row, nullptr);
  QStringList rowsSeen;
  QStringList runsOfRow, allRuns;
  for (int step = 0; step < 2000; ++step) {
    const QString line = PlainText(row);
    if (rowsSeen.isEmpty() || rowsSeen.last() != line) {
      if (!rowsSeen.isEmpty()) {
        // Every run of the finished row but its gaps was stopped at, in order.
        QStringList expected = rowsSeen.last().mid(rowsSeen.last().indexOf(QStringLiteral(") ")) + 2)
                                   .split(QStringLiteral(", "));
        const auto gap = [](const QString& r) { return r.endsWith(QLatin1Char('-')); };
        expected.removeIf(gap);
        // A first row of nothing but gaps is where the walk starts.
        runsOfRow.removeIf(gap);
        EXPECT_EQ(runsOfRow, expected) << rowsSeen.last().toStdString();
      }
      rowsSeen << line;
      runsOfRow.clear();
    }
    runsOfRow << Emphasised(row);
    const TWeavePlace before = child->WeaveMode()->Position().Place();
    Key(child, step % 2 ? Qt::Key_Space : Qt::Key_Right);
    if (child->WeaveMode()->Position().Place() == before) break;
  }
  EXPECT_EQ(rowsSeen, lines);

  Key(child, Qt::Key_Home);
  EXPECT_EQ(PlainText(row), lines[0]);
  QStringList byRows{PlainText(row)};
  for (int n = 1; n < lines.size(); ++n) {
    Key(child, n % 2 ? Qt::Key_Down : Qt::Key_Return);
    byRows << PlainText(row);
  }
  EXPECT_EQ(byRows, lines);
  if (lines.size() > 2) {
    Key(child, Qt::Key_Up);
    EXPECT_EQ(PlainText(row), lines[lines.size() - 2]);
    // Left from a row's first run ends the row before at its last run.
    Key(child, Qt::Key_Left);
    EXPECT_EQ(PlainText(row), lines[lines.size() - 3]);
    Key(child, Qt::Key_Right);
    EXPECT_EQ(PlainText(row), lines[lines.size() - 2]);
    Key(child, Qt::Key_Backspace);
    EXPECT_EQ(PlainText(row), lines[lines.size() - 3]);
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, WeaveKeys,
                         ::testing::Values(TStyleCase{BPsquare, 8, 5}, TStyleCase{BPbrick, 7, 4},
                                           TStyleCase{BPpeyote, 8, 5}, TStyleCase{BP2DropPeyote, 9, 4},
                                           TStyleCase{BPsquare, 1, 6}, TStyleCase{BPpeyote, 9, 1}));

TEST_F(WeaveMode, EditingIsInertWhileWeavingAndWorksAgainAfter) {
  TMDIChild* child = Colourful(6, 5, BPsquare);
  TMDIChild* other = Colourful(4, 4, BPsquare);
  Glintweave->ClientArea->setActiveSubWindow(child);
  Settle();
  const QByteArray before = child->Pattern->PatternFileBytes();
  const QRgb pixelBefore = child->Bitmap.Image().pixel(At(child, 2));
  // Two beads of different colours selected: a turn of the selection would swap them.
  BeadRecord first, second;
  child->Pattern->GetBeadInfo(0, first);
  child->Pattern->GetBeadInfo(1, second);
  child->Selection = {first, second};
  Weave(true);
  // What would change the chart is greyed while weaving, and does nothing.
  // (Undo and Redo stay: they move the place.)
  const char* edits[] = {"Cut1",     "Past1",           "Peyote1",            "Crochet1", "FlipHorizontal1",
                         "FlipVertical1", "CleanUp1", "FlipSelectionH1", "RotateSelection901", "Text1"};
  for (const char* name : edits) EXPECT_FALSE(Item(name)->isEnabled()) << name;
  EXPECT_TRUE(Item("Undo1")->isEnabled());
  EXPECT_TRUE(Item("Redo1")->isEnabled());
  EXPECT_TRUE(Item("Copy1")->isEnabled());
  child->TurnSelection(TSelectionTurn::FlipHorizontal);
  // The paint tool: a click moves the place to the bead and paints nothing.
  Glintweave->CurrentPaintColor = 0x0000FF;
  QTest::mouseClick(Glintweave->PaintBtn, Qt::LeftButton);
  ClickBead(child, 2);  // top row, third bead: the last worked row
  EXPECT_EQ(child->Pattern->WeavePlace()->Row, 4);
  for (const char* name : edits) Item(name)->trigger();
  Settle();
  QByteArray now = child->Pattern->PatternFileBytes();
  // Everything but the place block is as it was.
  EXPECT_EQ(now.left(before.size()), before);
  EXPECT_EQ(child->Pattern->BeadPattern(), BPsquare);
  EXPECT_TRUE(child->Pattern->UndoList().empty());
  EXPECT_EQ(child->Bitmap.Image().pixel(At(child, 2)), pixelBefore);

  // The other chart is edited as ever.
  Glintweave->ClientArea->setActiveSubWindow(other);
  Settle();
  for (const char* name : edits) EXPECT_TRUE(Item(name)->isEnabled()) << name;
  // Activation takes the window's own colours; the paint colour is set after it.
  Glintweave->CurrentPaintColor = 0x0000FF;
  ClickBead(other, 6);
  EXPECT_EQ(other->Pattern->Beads()[6].Color, TColor(0x0000FF));
  EXPECT_EQ(other->Pattern->Beads()[6].State, BeadPainted);

  Glintweave->ClientArea->setActiveSubWindow(child);
  Settle();
  EXPECT_FALSE(Item("CleanUp1")->isEnabled());
  Weave(false);
  for (const char* name : edits) EXPECT_TRUE(Item(name)->isEnabled()) << name;
  QTest::mouseClick(Glintweave->PaintBtn, Qt::LeftButton);
  Glintweave->CurrentPaintColor = 0x0000FF;
  ClickBead(child, 2);
  EXPECT_EQ(child->Pattern->Beads()[2].Color, TColor(0x0000FF));
  EXPECT_EQ(child->Pattern->UndoList().size(), 1u);
}

// A stray click loses no place: Edit > Undo takes the place back move by
// move, Redo forward again, and the chart's own history is left alone.
TEST_F(WeaveMode, UndoAndRedoMoveThePlaceBackAndForward) {
  TMDIChild* child = Colourful(12, 60, BPsquare);
  ASSERT_NE(child, nullptr);
  // One edit in the chart's history, which weaving must not undo.
  child->Pattern->PaintBeadAt(nullptr, nullptr, 3, BeadPainted, 0x0000FF, true);
  const std::size_t history = child->Pattern->UndoList().size();
  ASSERT_EQ(history, 1u);
  auto colours = [&] {
    std::vector<TColor> out;
    for (const StoredBead& b : child->Pattern->Beads()) out.push_back(b.State == BeadPainted ? b.Color : 0xFFFFFFFF);
    return out;
  };
  const std::vector<TColor> beads = colours();
  Weave(true);
  const TWeavePosition& position = child->WeaveMode()->Position();
  std::vector<TWeavePlace> visited{position.Place()};
  for (int i = 0; i < 6; ++i) {
    Key(child, Qt::Key_Down);
    visited.push_back(position.Place());
  }
  Key(child, Qt::Key_Space);
  visited.push_back(position.Place());
  // The stray click, far up the chart.
  ClickBead(child, 12 * 2 + 5);
  visited.push_back(position.Place());
  ASSERT_GT(position.Place().Row, 50);

  // Ctrl+Z and Ctrl+Y, as everywhere.
  EXPECT_EQ(Item("Undo1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
  EXPECT_TRUE(Item("Redo1")->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Y"))));
  Item("Undo1")->trigger();
  Settle();
  EXPECT_EQ(position.Place(), visited[visited.size() - 2]);
  EXPECT_EQ(child->Pattern->WeavePlace(), position.Place());
  for (std::size_t back = 3; back <= visited.size(); ++back) {
    Item("Undo1")->trigger();
    Settle();
    EXPECT_EQ(position.Place(), visited[visited.size() - back]) << back;
  }
  // Nothing further back: the place stays.
  Item("Undo1")->trigger();
  EXPECT_EQ(position.Place(), visited.front());
  for (std::size_t forward = 1; forward < visited.size(); ++forward) {
    Item("Redo1")->trigger();
    Settle();
    EXPECT_EQ(position.Place(), visited[forward]) << forward;
  }
  // A new move after an undo starts a new way forward.
  Item("Undo1")->trigger();
  Key(child, Qt::Key_Home);
  Item("Redo1")->trigger();
  EXPECT_EQ(position.Place().Row, 0);
  EXPECT_EQ(child->Pattern->UndoList().size(), history);
  EXPECT_EQ(colours(), beads);

  // The last fifty moves at least are kept.
  for (int i = 0; i < 59; ++i) Key(child, Qt::Key_Down);
  ASSERT_EQ(position.Place().Row, 59);
  for (int i = 0; i < 50; ++i) Item("Undo1")->trigger();
  EXPECT_EQ(position.Place().Row, 9);
  Weave(false);
  // Out of weave mode Undo is the chart's again.
  Item("Undo1")->trigger();
  Settle();
  EXPECT_EQ(child->Pattern->UndoList().size(), history - 1);
}

TEST_F(WeaveMode, LeavingGivesBackTheSelectionAndTheScrolledPlace) {
  TMDIChild* child = Colourful(120, 120, BPsquare);
  child->resize(300, 260);
  Settle();
  child->Scroller()->verticalScrollBar()->setValue(100);
  child->Scroller()->horizontalScrollBar()->setValue(40);
  BeadRecord selected;
  child->Pattern->GetBeadInfo(7, selected);
  child->Selection = {selected};
  Weave(true);
  // The current row is the chart's last: it was scrolled to.
  EXPECT_EQ(child->Scroller()->verticalScrollBar()->value(), child->Scroller()->verticalScrollBar()->maximum());
  Key(child, Qt::Key_Down);
  Weave(false);
  EXPECT_EQ(child->Scroller()->verticalScrollBar()->value(), 100);
  EXPECT_EQ(child->Scroller()->horizontalScrollBar()->value(), 40);
  ASSERT_EQ(child->Selection.size(), 1u);
  EXPECT_EQ(child->Selection[0].Index, 7);
}

TEST_F(WeaveMode, MovingRepaintsOnlyTheRowsThatChange) {
  TMDIChild* child = Colourful(40, 30, BPpeyote);
  Weave(true);
  TWeaveMode* weave = child->WeaveMode();
  ASSERT_NE(weave, nullptr);
  TPaintSpy spy;
  ViewOf(child)->installEventFilter(&spy);
  // Along the row only the run's frame moves: the old run and the new one.
  Key(child, Qt::Key_Space);
  QCoreApplication::processEvents();
  const QRect row = weave->RowArea(0);
  const QRect step = weave->LastRepaint();
  EXPECT_TRUE(row.contains(step));
  EXPECT_LT(step.width(), row.width() / 2);
  EXPECT_LT(row.height(), ViewOf(child)->height() / 10);
  EXPECT_TRUE(QRegion(step.adjusted(-1, -1, 1, 1)).contains(spy.Painted.boundingRect()) || spy.Painted.isEmpty());
  Key(child, Qt::Key_Down);
  EXPECT_EQ(weave->LastRepaint(), weave->RowArea(0).united(weave->RowArea(1)));
  ViewOf(child)->removeEventFilter(&spy);
}

// Counts the layout requests a widget receives.
class TLayoutSpy : public QObject {
public:
  int Requests = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::LayoutRequest) ++Requests;
    return false;
  }
};

// Rows of one run and rows of many follow each other: the panel, the chart's
// part of the window and the labels keep their sizes, and no step asks for a
// layout.
TEST_F(WeaveMode, PanelKeepsItsSizeWhateverTheRowHolds) {
  TMDIChild* child = NewChart(150, 6, BPsquare);
  ASSERT_NE(child, nullptr);
  for (int r = 1; r < 6; r += 2)
    for (int c = 0; c < 150; ++c)
      child->Pattern->PaintBeadAt(nullptr, nullptr, r * 150 + c, BeadPainted, c % 2 ? 0x2040C0 : 0x30A050, true);
  child->Pattern->ClearUndo();
  child->DrawBitmap(false);
  Settle();
  Weave(true);
  TWeavePanel* panel = PanelOf(child);
  ASSERT_NE(panel, nullptr);
  auto* row = Named<TWeaveRowLabel>(child, "WeaveRowText");
  auto* progress = Named<QLabel>(child, "WeaveProgress");
  auto* name = Named<QLabel>(child, "WeaveRunName");
  ASSERT_TRUE(row && progress && name);
  // The row's window keeps its size; the row wraps inside it.
  QWidget* rowWindow = Named<QScrollArea>(child, "WeaveRowScroll");
  ASSERT_NE(rowWindow, nullptr);
  const int rowWidth = row->width();
  const QSize panelSize = panel->size(), rowSize = rowWindow->size(), progressSize = progress->size(),
              nameSize = name->size(), port = child->Scroller()->viewport()->size();
  TLayoutSpy panelSpy, windowSpy;
  panel->installEventFilter(&panelSpy);
  child->installEventFilter(&windowSpy);
  const QStringList lines = WordRowLines(*child->Pattern);
  QSet<int> lengths;
  for (int n = 0; n < 6; ++n) {
    EXPECT_EQ(row->text(), lines[n]);
    lengths << int(row->text().size());
    // Along the row and back (a row of one run: to the next row and back).
    Key(child, Qt::Key_Space);
    Key(child, Qt::Key_Left);
    EXPECT_EQ(panel->size(), panelSize) << n;
    EXPECT_EQ(rowWindow->size(), rowSize) << n;
    EXPECT_EQ(row->width(), rowWidth) << n;
    EXPECT_EQ(progress->size(), progressSize) << n;
    EXPECT_EQ(name->size(), nameSize) << n;
    EXPECT_EQ(child->Scroller()->viewport()->size(), port) << n;
    Key(child, Qt::Key_Down);
  }
  EXPECT_GE(lengths.size(), 2);
  EXPECT_EQ(panelSpy.Requests, 0);
  EXPECT_EQ(windowSpy.Requests, 0);
  panel->removeEventFilter(&panelSpy);
  child->removeEventFilter(&windowSpy);
}

// A row far too long for the panel wraps, whole, and its lines scroll to keep
// the current run in view (nothing is cut off with "…"); the label's text is
// still the whole line, and the mark is always painted inside the label.
TEST_F(WeaveMode, ALongRowWrapsAndScrollsToTheCurrentRun) {
  TMDIChild* child = NewChart(240, 2, BPsquare);
  ASSERT_NE(child, nullptr);
  static const TColor colours[3] = {0x2040C0, 0x30A050, 0xD0D020};
  for (int i = 0; i < 480; ++i)
    child->Pattern->PaintBeadAt(nullptr, nullptr, i, BeadPainted, colours[i % 3], true);
  child->Pattern->ClearUndo();
  child->DrawBitmap(false);
  Settle();
  Weave(true);
  auto* row = Named<TWeaveRowLabel>(child, "WeaveRowText");
  auto* scroll = Named<QScrollArea>(child, "WeaveRowScroll");
  ASSERT_NE(row, nullptr);
  ASSERT_NE(scroll, nullptr);
  const QString line = WordRowLines(*child->Pattern)[0];
  const QStringList runs = line.mid(line.indexOf(QStringLiteral(") ")) + 2).split(QStringLiteral(", "));
  ASSERT_EQ(runs.size(), 240);
  // Every run is painted, line after line: joined up again they are the line.
  QString shown = row->ShownText();
  EXPECT_FALSE(shown.contains(QStringLiteral("\u2026")));
  EXPECT_EQ(shown.replace(QLatin1Char('\n'), QLatin1Char(' ')), line);
  EXPECT_GT(row->ShownText().count(QLatin1Char('\n')), 2);
  // More lines than the window shows: the rest is reachable by scrolling.
  EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
  int scrolledTo = 0;
  for (int step = 0; step < 240; ++step) {
    const int current = child->WeaveMode()->Position().Place().Run;
    ASSERT_EQ(current, step);
    EXPECT_EQ(row->text(), line);
    EXPECT_EQ(row->MarkedText(), runs[step]);
    EXPECT_TRUE(row->contentsRect().contains(row->MarkRect())) << step;
    // The mark's line is in the window.
    const QRect mark(row->mapTo(scroll->viewport(), row->MarkRect().topLeft()), row->MarkRect().size());
    EXPECT_TRUE(scroll->viewport()->rect().contains(mark)) << step << ": mark at " << mark.top();
    scrolledTo = std::max(scrolledTo, scroll->verticalScrollBar()->value());
    if (step % 40 == 7) {
      // The mark is painted where it is said to be.
      const QImage shot = row->grab().toImage();
      const QRect mark = row->MarkRect();
      EXPECT_EQ(shot.pixelColor(mark.left(), mark.top()), QColor(255, 128, 0)) << step;
      EXPECT_EQ(shot.pixelColor(mark.right(), mark.bottom()), QColor(255, 128, 0)) << step;
    }
    Key(child, Qt::Key_Space);
  }
  EXPECT_EQ(scrolledTo, scroll->verticalScrollBar()->maximum());
  // The next row is shown from its start again.
  EXPECT_EQ(child->WeaveMode()->Position().Place().Row, 1);
  EXPECT_EQ(row->FirstShown(), 0);
  EXPECT_EQ(scroll->verticalScrollBar()->value(), 0);
}

// In a narrow window the progress takes two lines rather than being cut off;
// in a wide one, one.
TEST_F(WeaveMode, ProgressIsWholeInANarrowWindow) {
  TMDIChild* child = Colourful(300, 120, BPsquare);
  ASSERT_NE(child, nullptr);
  Glintweave->ClientArea->setActiveSubWindow(child);
  child->resize(300, 420);
  Settle();
  Weave(true);
  Key(child, Qt::Key_Down);
  // Every line whole, and inside the window, which grew to hold them.
  auto whole = [&] {
    auto* progress = Named<TWeaveTextLabel>(child, "WeaveProgress");
    EXPECT_NE(progress, nullptr);
    if (!progress) return QStringList();
    const QStringList shown = progress->ShownLines();
    for (const QString& l : shown) {
      EXPECT_LE(progress->fontMetrics().horizontalAdvance(l), progress->contentsRect().width()) << l.toStdString();
      EXPECT_FALSE(l.endsWith(QStringLiteral("\u2026"))) << l.toStdString();
    }
    EXPECT_TRUE(child->rect().contains(QRect(progress->mapTo(child, QPoint(0, 0)), progress->size())));
    return shown;
  };
  const QStringList narrow = whole();
  ASSERT_EQ(narrow.size(), 2);
  EXPECT_EQ(narrow.join(QStringLiteral(" \u00B7 ")), Named<QLabel>(child, "WeaveProgress")->text());
  Weave(false);
  Glintweave->resize(1700, 1000);
  Settle();
  child->resize(1500, 600);
  Settle();
  Weave(true);
  EXPECT_EQ(whole(), QStringList{Named<QLabel>(child, "WeaveProgress")->text()});
}

// The current run is framed in orange inside its own beads, plain at the
// smallest zoom and the largest, and nothing orange lies outside them.
TEST_F(WeaveMode, TheCurrentRunIsPlainAtEveryZoom) {
  TMDIChild* child = Colourful(30, 20, BPsquare);
  ASSERT_NE(child, nullptr);
  for (float zoom : {0.5f, 1.0f, 2.25f}) {
    child->Pattern->SetIsZoom(zoom != 1.0f);
    child->Pattern->SetZoom(zoom);
    child->CreateNewBitmap();
    child->DrawBitmap(false);
    Settle();
    Weave(true);
    Key(child, Qt::Key_Down);
    Key(child, Qt::Key_Space);
    QRect run;
    for (int index : child->WeaveMode()->Position().CurrentRunBeads()) {
      const PlacedBead b = child->Pattern->Bead(std::size_t(index));
      run = run.united(QRect(QPoint(b.Left, b.Top), QPoint(b.Right - 1, b.Bottom - 1)));
    }
    ASSERT_FALSE(run.isNull());
    const QRect around = run.adjusted(-10, -10, 10, 10);
    const QImage shot = ViewOf(child)->grab(around).toImage();
    const QColor orange(255, 128, 0);
    int inside = 0, outside = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x)
        if (shot.pixelColor(x, y) == orange) ++(run.contains(QPoint(x, y) + around.topLeft()) ? inside : outside);
    // Lines along the run's top and bottom at least (beads of a few pixels
    // have room for one ring, larger ones for a dark edge outside it).
    EXPECT_GE(inside, 2 * run.width() - 4) << zoom;
    EXPECT_EQ(outside, 0) << zoom;
    auto orangeAt = [&](int y0, int y1) {
      const int x = run.center().x() - around.left();
      return shot.pixelColor(x, y0 - around.top()) == orange || shot.pixelColor(x, y1 - around.top()) == orange;
    };
    EXPECT_TRUE(orangeAt(run.top(), run.top() + 1)) << zoom;
    EXPECT_TRUE(orangeAt(run.bottom(), run.bottom() - 1)) << zoom;
    Weave(false);
  }
}

// The rows around the current one keep their colours over the whole middle
// of every bead, whatever the stitch places beside and between the current
// row's beads: the rows to come exactly as drawn, the rows worked evenly washed.
TEST_F(WeaveMode, TheMarksLeaveEveryOtherRowsBeadsWhole) {
  for (const EPattern style : {BPsquare, BPbrick, BPpeyote, BP2DropPeyote}) {
    for (float zoom : {0.5f, 1.0f}) {
      SCOPED_TRACE(testing::Message() << int(style) << " at " << zoom);
      TMDIChild* child = Colourful(12, 10, style);
      ASSERT_NE(child, nullptr);
      child->Pattern->SetIsZoom(zoom != 1.0f);
      child->Pattern->SetZoom(zoom);
      child->CreateNewBitmap();
      child->DrawBitmap(false);
      Settle();
      const QImage plain = ViewOf(child)->grab().toImage();
      Weave(true);
      for (int i = 0; i < 3; ++i) Key(child, Qt::Key_Down);
      Key(child, Qt::Key_Space);
      const QImage woven = ViewOf(child)->grab().toImage();
      ASSERT_EQ(woven.size(), plain.size());
      int checked = 0;
      ExpectOtherRowsWhole(child, plain, woven, checked);
      if (HasFatalFailure()) return;
      EXPECT_GT(checked, 60);
      Weave(false);
      child->Modified = false;
      child->close();
      Settle();
    }
  }
}

TEST_F(WeaveMode, ButtonsAndClicksMoveThePlace) {
  TMDIChild* child = Colourful(6, 4, BPsquare);
  Weave(true);
  const TWeavePosition& position = child->WeaveMode()->Position();
  QTest::mouseClick(Named<QPushButton>(child, "WeaveNextRow"), Qt::LeftButton);
  EXPECT_EQ(position.Place().Row, 1);
  QTest::mouseClick(Named<QPushButton>(child, "WeaveNextRun"), Qt::LeftButton);
  EXPECT_GT(position.Place().Run, 0);
  QTest::mouseClick(Named<QPushButton>(child, "WeavePrevRun"), Qt::LeftButton);
  EXPECT_EQ(position.Place().Run, 0);
  QTest::mouseClick(Named<QPushButton>(child, "WeavePrevRow"), Qt::LeftButton);
  EXPECT_EQ(position.Place().Row, 0);
  // The keys still reach the chart after a button.
  Key(child, Qt::Key_Down);
  EXPECT_EQ(position.Place().Row, 1);
  // Row 3 of the chart (index 2) is the second worked row from the top: worked row 2.
  ClickBead(child, 6 * 1 + 4);
  EXPECT_EQ(position.Place().Row, 2);
  const std::vector<int> run = position.CurrentRunBeads();
  EXPECT_NE(std::find(run.begin(), run.end(), 10), run.end());
}

TEST_F(WeaveMode, PlaceSurvivesSaveCloseReopenAndSaveAsAndClosingAsks) {
  TMDIChild* child = Colourful(6, 5, BP2DropPeyote);
  Weave(true);
  Key(child, Qt::Key_Down);
  Key(child, Qt::Key_Down);
  Key(child, Qt::Key_Space);
  const TWeavePlace place = child->WeaveMode()->Position().Place();
  const QString progress = Named<QLabel>(child, "WeaveProgress")->text();
  EXPECT_TRUE(child->Modified);
  EXPECT_TRUE(child->Pattern->UndoList().empty());

  // Closing asks; Cancel keeps the chart.
  Ui.Answers = {TAnswer::Cancel};
  child->close();
  Settle();
  ASSERT_EQ(Glintweave->MDIChildCount(), 1);
  ASSERT_FALSE(Ui.Messages.empty());
  EXPECT_TRUE(Ui.Messages.back().Text.contains(QStringLiteral("not saved")));

  const QString first = Path(QStringLiteral("scarf.bfp"));
  Ui.SaveFiles = {first};
  ASSERT_TRUE(Glintweave->saveAs(child));
  EXPECT_FALSE(child->Modified);
  Key(child, Qt::Key_Down);  // a later place, kept through Save As
  const TWeavePlace later = child->WeaveMode()->Position().Place();
  const QString second = Path(QStringLiteral("scarf2.bfp"));
  Ui.SaveFiles = {second};
  ASSERT_TRUE(Glintweave->saveAs(child));
  Glintweave->ClientArea->closeAllSubWindows();
  Settle();
  ASSERT_EQ(Glintweave->MDIChildCount(), 0);

  TMDIChild* reopened = Glintweave->OpenPatternFile(first);
  ASSERT_NE(reopened, nullptr);
  ASSERT_TRUE(reopened->Pattern->WeavePlace().has_value());
  EXPECT_EQ(*reopened->Pattern->WeavePlace(), place);
  EXPECT_FALSE(reopened->Modified);
  Weave(true);
  EXPECT_EQ(Named<QLabel>(reopened, "WeaveProgress")->text(), progress);
  EXPECT_EQ(reopened->WeaveMode()->Position().Place(), place);

  TBeadPattern other;
  ASSERT_TRUE(other.ReadPatternFile(second));
  EXPECT_EQ(*other.WeavePlace(), later);
}

TEST_F(WeaveMode, BeadCountsShowTheBeadsLeftWhileWeaving) {
  TMDIChild* child = Colourful(5, 3, BPsquare);
  Item("BeadCounts1")->trigger();
  Settle();
  auto* form = Glintweave->findChild<TBeadCountsForm*>(QStringLiteral("BeadCounts_f"));
  ASSERT_NE(form, nullptr);
  const QAbstractItemModel* m = form->BeadCountsTable->model();
  const int columns = m->columnCount();
  Weave(true);
  ASSERT_EQ(m->columnCount(), columns + 1);
  EXPECT_EQ(m->headerData(columns, Qt::Horizontal).toString(), QStringLiteral("Left"));
  // Shown beside the beads it counts down, not beyond the shopping columns.
  const QHeaderView* header = form->BeadCountsTable->horizontalHeader();
  ASSERT_EQ(m->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Beads"));
  EXPECT_EQ(header->visualIndex(columns), header->visualIndex(3) + 1);
  // Hand counts: every colour's beads, less those of the rows and runs passed.
  auto expectLeft = [&] {
    std::map<TColor, qlonglong> left;
    const TWeavePosition& w = child->WeaveMode()->Position();
    for (int n = w.Place().Row; n < w.RowCount(); ++n) {
      const int from = n == w.Place().Row ? w.RunsOf(n)[std::size_t(w.Place().Run)].First : 0;
      for (std::size_t i = std::size_t(from); i < w.RowAt(n).Beads.size(); ++i) {
        const StoredBead& b = child->Pattern->Beads()[std::size_t(w.RowAt(n).Beads[i])];
        if (b.State == BeadRemoved) continue;
        ++left[b.State == BeadBase ? child->Pattern->BaseBeadColor() : b.Color];
      }
    }
    for (int r = 0; r < m->rowCount(); ++r) {
      const QColor c = m->index(r, 0).data(Qt::DecorationRole).value<QColor>();
      const TColor colour = MakeColor(c.red(), c.green(), c.blue());
      EXPECT_EQ(m->index(r, columns).data().toLongLong(), left[colour]) << r;
    }
  };
  expectLeft();
  Key(child, Qt::Key_Space);
  Key(child, Qt::Key_Down);
  Key(child, Qt::Key_Space);
  expectLeft();
  Weave(false);
  EXPECT_EQ(m->columnCount(), columns);
}

// A window fitted to a small picture, zoomed or given wider gaps keeps the
// panel whole under the chart, and the place in view.
TEST_F(WeaveMode, TheWindowKeepsRoomForThePanelAndThePlaceInView) {
  for (const int rows : {1, 40}) {
    SCOPED_TRACE(rows);
    TMDIChild* child = Colourful(rows == 1 ? 6 : 60, rows, BPsquare);
    Weave(true);
    TWeavePanel* panel = PanelOf(child);
    ASSERT_NE(panel, nullptr);
    auto check = [&](const char* when) {
      Settle();
      EXPECT_GE(panel->height(), panel->sizeHint().height()) << when;
      EXPECT_TRUE(child->rect().contains(QRect(panel->mapTo(child, QPoint(0, 0)), panel->size()))) << when;
      EXPECT_GE(Named<QPushButton>(child, "WeaveNextRun")->height(), 40) << when;
      // The current run's first bead is where the window shows it.
      const TWeavePosition& w = child->WeaveMode()->Position();
      const int bead = w.RowAt(w.Place().Row).Beads[std::size_t(w.CurrentRun()->First)];
      QWidget* viewport = child->Scroller()->viewport();
      EXPECT_TRUE(viewport->rect().contains(ViewOf(child)->mapTo(viewport, At(child, bead)))) << when;
    };
    check("entering");
    for (int i = 0; i < 6; ++i) Key(child, Qt::Key_Space);
    for (int i = 0; i < 3; ++i) child->ZoomAround(1, child->ViewCentre());
    check("zoomed in");
    for (int i = 0; i < 5; ++i) child->ZoomAround(-1, child->ViewCentre());
    check("zoomed out");
    ASSERT_TRUE(child->SetGaps(5, 3));
    check("wider gaps");
    Weave(false);
    child->Modified = false;
    child->close();
    Settle();
  }
}

// A click beside the picture or on the panel leaves the keys with the chart.
TEST_F(WeaveMode, KeysMoveThePlaceAfterAClickBesideThePictureOrOnThePanel) {
  TMDIChild* child = Colourful(6, 3, BPsquare);
  Glintweave->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Glintweave));
  Weave(true);
  QWidget* viewport = child->Scroller()->viewport();
  const QPoint beside(viewport->width() - 2, viewport->height() - 2);
  ASSERT_FALSE(ViewOf(child)->geometry().contains(beside)) << "the picture fills the window";
  for (QWidget* target : {viewport, static_cast<QWidget*>(PanelOf(child))}) {
    const TWeavePlace before = child->WeaveMode()->Position().Place();
    QTest::mouseClick(target, Qt::LeftButton, {}, target == viewport ? beside : QPoint(2, 2));
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), ViewOf(child)) << target->objectName().toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    Settle();
    EXPECT_NE(child->WeaveMode()->Position().Place(), before);
  }
}

// Beads changed by a way other than the editing commands (which are refused
// while weaving) are shown at once: the row line is the word chart's again.
TEST_F(WeaveMode, AChartChangedWhileWovenIsShownAsItNowIs) {
  TMDIChild* child = Colourful(6, 3, BPsquare);
  Weave(true);
  auto* row = Named<QLabel>(child, "WeaveRowText");
  const QString before = PlainText(row);
  // The bottom row, the first worked, all one colour.
  for (int i = 12; i < 18; ++i) child->Pattern->PaintBeadAt(nullptr, nullptr, i, BeadPainted, 0x30A050, true);
  Settle();
  EXPECT_NE(PlainText(row), before);
  EXPECT_EQ(PlainText(row), WordRowLines(*child->Pattern)[0]);
  for (const TWorkedRun& run : child->WeaveMode()->Position().RunsOf(0))
    if (!run.Removed) {
      EXPECT_EQ(run.Color, TColor(0x30A050));
    }
  child->Pattern->ClearUndo();
}

class WeaveRecovery : public WeaveMode {
protected:
  void SetUp() override {
    OldData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", Data.path().toLocal8Bit());
    WeaveMode::SetUp();
  }
  void TearDown() override {
    WeaveMode::TearDown();
    qputenv("XDG_DATA_HOME", OldData);
  }
  QByteArray OldData;
  QTemporaryDir Data;
};

TEST_F(WeaveRecovery, MovingThePlaceIsCopiedAndRecovered) {
  Glintweave->Autosave->SetIntervals(20, 200);
  TMDIChild* child = Colourful(6, 4, BPbrick);
  Weave(true);
  Key(child, Qt::Key_Down);
  Key(child, Qt::Key_Space);
  const TWeavePlace place = *child->Pattern->WeavePlace();
  // The autosave copy is the chart's bytes, place and all.
  QByteArray copy;
  for (int i = 0; i < 300 && copy.isEmpty(); ++i) {
    QTest::qWait(10);
    const QString key = Glintweave->Autosave->KeyOf(child);
    for (const QString& f : QDir(TRecoveryStore::DefaultFolder()).entryList(QDir::Files))
      if (!key.isEmpty() && f.contains(key) && f.endsWith(QStringLiteral(".bfp"))) {
        QFile file(QDir(TRecoveryStore::DefaultFolder()).filePath(f));
        if (file.open(QIODevice::ReadOnly)) copy = file.readAll();
      }
  }
  ASSERT_FALSE(copy.isEmpty());
  EXPECT_EQ(copy, child->Pattern->PatternFileBytes());
  EXPECT_TRUE(copy.contains("GWWV"));
  child->Modified = false;
  Glintweave->ClientArea->closeAllSubWindows();
  Settle();

  {
    TRecoveryStore gone;
    ASSERT_TRUE(gone.Claim());
    ASSERT_TRUE(gone.Write(QStringLiteral("chart1"), Path(QStringLiteral("band.bfp")), copy).Ok);
  }
  WhenModal([] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("RecoverBtn")), Qt::LeftButton);
  });
  Glintweave->OfferRecovery();
  Settle();
  ASSERT_EQ(Glintweave->MDIChildCount(), 1);
  TMDIChild* recovered = Glintweave->MDIChildren(0);
  ASSERT_TRUE(recovered->Pattern->WeavePlace().has_value());
  EXPECT_EQ(*recovered->Pattern->WeavePlace(), place);
}

}  // namespace
