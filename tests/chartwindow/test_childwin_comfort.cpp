// Redo, the connected-area fill, the flips and zooming with the wheel and
// keys, through the real frame and chart windows: menu items found by object
// name, QTest mouse and key events and wheel events on the chart view.
#include "frame/FillMenuForm.h"
#include "frame/GuiTest.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QMenu>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

namespace {

// Exercises redo, the connected-area fill mode, horizontal and vertical flips, and wheel and key
// zoom. Each goes through the frame's menus and tool buttons and QTest events on the chart view.
// Open creates a chart and finds its view by object name. The other helpers address beads by row
// and column in row-major order, map them to view points, sample picture pixels and click them.
// Wheel sends a QWheelEvent synchronously and then settles. BeadAtScreen maps a screen point back
// through FindBeadInfo, so zoom tests can check which bead sits under a fixed screen point. TColor
// keeps red in the low byte.
constexpr TColor Red = 0x0000FF, Green = 0x00FF00;

class Comfort : public GuiTest {
protected:
  // Replaces Chart and View, so a test that opens a second chart addresses the new one. EXPECT is
  // used because ASSERT cannot appear in a function that returns a value.
  TMDIChild* Open(int width, int height, EPattern style = BPsquare) {
    Chart = NewChart(width, height, style);
    EXPECT_NE(Chart, nullptr);
    View = Chart->findChild<QWidget*>(QStringLiteral("ChartView"));
    EXPECT_NE(View, nullptr);
    return Chart;
  }
  TBeadPattern& Model() const { return *Chart->Pattern; }
  // Row r, column c is r × width + c.
  int Index(int row, int column) const { return row * Model().BeadPatternWidth() + column; }
  PlacedBead Bead(int row, int column) const { return Model().Bead(Index(row, column)); }
  QPoint At(int row, int column) const {
    const PlacedBead b = Bead(row, column);
    return QPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
  }
  TColor PixelOf(int row, int column) const {
    const PlacedBead b = Bead(row, column);
    // Samples two pixels in from the bead's top-left corner, inside the bead.
    return Chart->Bitmap.Pixel(b.Left + 2, b.Top + 2);
  }
  void Click(int row, int column) {
    const QPoint p = At(row, column);
    // The move comes before the click, so the view sees the pointer over the bead first.
    QTest::mouseMove(View, p);
    QTest::mouseClick(View, Qt::LeftButton, {}, p);
  }
  static void Button(const char* name) {
    auto* b = Glintweave->findChild<QToolButton*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  static QAction* Item(const char* name) {
    auto* a = Glintweave->findChild<QAction*>(QString::fromLatin1(name));
    // EXPECT rather than ASSERT, since the function returns a value.
    EXPECT_NE(a, nullptr) << name;
    return a;
  }
  void Wheel(QPoint at, int angle, Qt::KeyboardModifiers keys) {
    // No pixel delta and a vertical angle delta; 120 is one notch.
    QWheelEvent e(QPointF(at), QPointF(View->mapToGlobal(at)), QPoint(), QPoint(0, angle),
                  Qt::NoButton, keys, Qt::NoScrollPhase, false);
    // sendEvent delivers at once; Settle then runs any queued layout.
    QApplication::sendEvent(View, &e);
    Settle();
  }
  // The bead shown at a screen point, by the chart's own lookup.
  int BeadAtScreen(QPoint screen) {
    const QPoint p = View->mapFromGlobal(screen);
    TBeadHit hit;
    // Returns −1 when the point hits no bead.
    if (!Model().FindBeadInfo(p.x(), p.y(), hit)) return -1;
    return hit.Index;
  }

  TMDIChild* Chart = nullptr;
  QWidget* View = nullptr;
};

TEST_F(Comfort, TheNewItemsSitInTheirMenus) {
  QAction* redo = Item("Redo1");
  ASSERT_NE(redo, nullptr);
  const QList<QAction*> edit = Glintweave->Edit1->actions();
  // Undo comes first in Edit and Redo second, reachable by both Ctrl+Y and Ctrl+Shift+Z.
  ASSERT_GE(edit.size(), 2);
  EXPECT_EQ(edit[0], Glintweave->Undo1);
  EXPECT_EQ(edit[1], redo);
  EXPECT_TRUE(redo->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Y"))));
  EXPECT_TRUE(redo->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Shift+Z"))));

  QAction* connected = Item("FillConnected1");
  ASSERT_NE(connected, nullptr);
  const QList<QAction*> fill = Glintweave->Fill1->actions();
  // Fill Connected is the fourth of four fill modes, checkable and in the same group as Replace
  // Color.
  ASSERT_EQ(fill.size(), 4);
  EXPECT_EQ(fill[3], connected);
  EXPECT_EQ(connected->text(), QStringLiteral("Fill Connected Area"));
  EXPECT_TRUE(connected->isCheckable());
  EXPECT_EQ(connected->actionGroup(), Glintweave->ReplaceColor1->actionGroup());

  // Both flips sit in the Pattern menu.
  for (const char* name : {"FlipHorizontal1", "FlipVertical1"}) {
    QAction* flip = Item(name);
    ASSERT_NE(flip, nullptr);
    EXPECT_TRUE(Glintweave->Pattern1->actions().contains(flip)) << name;
  }
}

TEST_F(Comfort, ChartCommandsWithoutAChartSayOneIsNeeded) {
  // With no chart open, each command shows exactly one message, ChartRequiredText.
  for (const char* name : {"Redo1", "FlipHorizontal1", "FlipVertical1"}) {
    Ui.Clear();
    Item(name)->trigger();
    ASSERT_EQ(Ui.Messages.size(), 1u) << name;
    EXPECT_EQ(Ui.Messages[0].Text, QString::fromLatin1(ChartRequiredText)) << name;
  }
}

struct TKeyCase {
  const char* Keys;
};

class RedoKeys : public Comfort, public ::testing::WithParamInterface<TKeyCase> {};

TEST_P(RedoKeys, TakeBackUndosInTheOrderUndone) {
  Open(8, 8);
  Glintweave->activateWindow();
  Button("PaintBtn");
  Glintweave->CurrentPaintColor = Red;
  Click(1, 1);
  Glintweave->CurrentPaintColor = Green;
  Click(2, 2);
  const QKeySequence undo(QStringLiteral("Ctrl+Z")), redo(QString::fromLatin1(GetParam().Keys));
  // The two undos take back the green paint, then the red.
  QTest::keySequence(View, undo);
  QTest::keySequence(View, undo);
  ASSERT_EQ(Bead(1, 1).State, BeadBase);
  ASSERT_EQ(Bead(2, 2).State, BeadBase);
  // Cleared so the next check shows that redo marks the chart modified.
  Chart->Modified = false;
  // The first redo restores the last undone step, red at (1, 1); green stays undone until the
  // second.
  QTest::keySequence(View, redo);
  EXPECT_EQ(Bead(1, 1).Color, Red);
  EXPECT_EQ(PixelOf(1, 1), Red);
  EXPECT_EQ(Bead(2, 2).State, BeadBase);
  EXPECT_TRUE(Chart->Modified);
  QTest::keySequence(View, redo);
  EXPECT_EQ(Bead(2, 2).Color, Green);
  EXPECT_EQ(PixelOf(2, 2), Green);
}

INSTANTIATE_TEST_SUITE_P(Keys, RedoKeys,
                         ::testing::Values(TKeyCase{"Ctrl+Y"}, TKeyCase{"Ctrl+Shift+Z"}));

TEST_F(Comfort, SavingEmptiesWhatCanBeRedone) {
  Open(6, 6);
  Button("PaintBtn");
  Glintweave->CurrentPaintColor = Red;
  Click(3, 3);
  // One paint undone leaves one step to redo.
  Glintweave->Undo1->trigger();
  ASSERT_EQ(Bead(3, 3).State, BeadBase);
  Chart->FileName = Path(QStringLiteral("saved.bfp"));
  // Saving clears what can be redone, so the redo afterwards changes nothing and Modified stays
  // false.
  ASSERT_TRUE(Chart->SavePattern());
  ASSERT_TRUE(QFile::exists(Chart->FileName));
  Chart->Modified = false;
  Item("Redo1")->trigger();
  EXPECT_EQ(Bead(3, 3).State, BeadBase);
  EXPECT_FALSE(Chart->Modified);
}

TEST_F(Comfort, FillConnectedAreaFillsOnlyTheClickedArea) {
  Open(7, 5);
  Button("PaintBtn");
  Glintweave->CurrentPaintColor = Red;
  // Column 3, red in every row, separates columns 0–2 from columns 4–6.
  for (int r = 0; r < 5; ++r) Click(r, 3);  // a red column cuts the chart in two
  // Choosing the mode sets FillMode 3 and unchecks the other three modes in its group.
  Item("FillConnected1")->trigger();
  EXPECT_EQ(Glintweave->FillMode, 3);
  EXPECT_TRUE(Glintweave->FillConnected1->isChecked());
  for (QAction* other : {Glintweave->Floodeverything1, Glintweave->FillOnlyBasebeads1,
                         Glintweave->ReplaceColor1})
    EXPECT_FALSE(other->isChecked());
  Button("FillBtn");
  Glintweave->CurrentFillColor = Green;
  // Filling from (2, 1) turns only the left part green; the red column and the right part keep
  // their colours.
  Click(2, 1);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 7; ++c) {
      const TColor shown = PixelOf(r, c);
      EXPECT_EQ(shown, c < 3 ? Green : c == 3 ? Red : 0xC0C0C0u) << r << "," << c;
    }
  // One undo takes back the whole fill.
  Glintweave->Undo1->trigger();
  EXPECT_EQ(PixelOf(2, 1), 0xC0C0C0u);
  EXPECT_EQ(PixelOf(2, 3), Red);
  // Another mode takes the mark away again.
  Glintweave->Floodeverything1->trigger();
  EXPECT_EQ(Glintweave->FillMode, 0);
  EXPECT_FALSE(Glintweave->FillConnected1->isChecked());
}

TEST_F(Comfort, FlipsMirrorTheChartOrSayWhyNot) {
  Open(5, 4, BPsquare);
  Button("PaintBtn");
  Glintweave->CurrentPaintColor = Red;
  Click(0, 0);
  // In a 5 × 4 chart the horizontal flip moves (0, 0) to (0, 4), and the vertical flip then moves
  // it to (3, 4).
  Item("FlipHorizontal1")->trigger();
  EXPECT_EQ(Bead(0, 4).Color, Red);
  EXPECT_EQ(PixelOf(0, 4), Red);
  EXPECT_EQ(PixelOf(0, 0), 0xC0C0C0u);
  Item("FlipVertical1")->trigger();
  EXPECT_EQ(PixelOf(3, 4), Red);
  // Undo reverts only the vertical flip.
  Glintweave->Undo1->trigger();
  EXPECT_EQ(PixelOf(0, 4), Red);
  EXPECT_EQ(PixelOf(3, 4), 0xC0C0C0u);
  EXPECT_TRUE(Ui.Messages.empty());

  // Brick refuses the vertical flip with the model's own refusal text and leaves the chart
  // unmodified.
  Open(5, 4, BPbrick);
  Item("FlipVertical1")->trigger();
  ASSERT_EQ(Ui.Messages.size(), 1u);
  EXPECT_EQ(Ui.Messages[0].Text, Model().FlipRefusal(false));
  EXPECT_FALSE(Chart->Modified);
}

// Ctrl and the wheel: the bead under the pointer stays under it.
struct TWheelCase {
  const char* Name;
  int Width, Height;
  int Row, Column;  // the bead pointed at
  int Angle;
  float Zoom;       // afterwards
};

class WheelZoom : public Comfort, public ::testing::WithParamInterface<TWheelCase> {};

TEST_P(WheelZoom, KeepsTheBeadUnderThePointer) {
  const TWheelCase& c = GetParam();
  Open(c.Width, c.Height);
  auto* scroll = Chart->findChild<QScrollArea*>(QStringLiteral("ChartScroll"));
  ASSERT_NE(scroll, nullptr);
  // Show the pointed bead away from the window's corner, with room to scroll
  // either way where the chart is larger than the window.
  scroll->horizontalScrollBar()->setValue(At(c.Row, c.Column).x() - 100);
  // QScrollBar clamps setValue to its range, so on a chart that fits, both values stay 0.
  scroll->verticalScrollBar()->setValue(At(c.Row, c.Column).y() - 80);
  Settle();
  // The bead's screen point, held fixed across the zoom.
  const QPoint screen = View->mapToGlobal(At(c.Row, c.Column));
  // Before zooming, the chosen bead must be the one under that point.
  ASSERT_EQ(BeadAtScreen(screen), Index(c.Row, c.Column));
  Wheel(At(c.Row, c.Column), c.Angle, Qt::ControlModifier);
  EXPECT_FLOAT_EQ(Model().Zoom(), c.Zoom);
  // After the zoom, the scroll position has moved so the same bead is still under the screen
  // point.
  EXPECT_EQ(BeadAtScreen(screen), Index(c.Row, c.Column));
  // The picture was rebuilt for the new zoom.
  EXPECT_EQ(QSize(Chart->Bitmap.Width(), Chart->Bitmap.Height()), Model().PictureSize());
}

// One notch of 120 changes the zoom by 0.25 and two notches by 0.5, either way. InNearTheEnd
// points at row 145 of 150 and column 195 of 200, close to the far corner.
INSTANTIATE_TEST_SUITE_P(
    Cases, WheelZoom,
    ::testing::Values(TWheelCase{"InOnALargeChart", 200, 150, 40, 50, 120, 1.25f},
                      TWheelCase{"OutOnALargeChart", 200, 150, 40, 50, -120, 0.75f},
                      TWheelCase{"TwoNotchesIn", 200, 150, 60, 30, 240, 1.5f},
                      TWheelCase{"InNearTheEnd", 200, 150, 145, 195, 120, 1.25f},
                      TWheelCase{"InOnASmallChart", 10, 8, 5, 6, 120, 1.25f},
                      TWheelCase{"OutOnASmallChart", 10, 8, 5, 6, -120, 0.75f}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Comfort, WheelZoomStopsAtTheToolsLimitsAndHalfNotchesAddUp) {
  Open(20, 20);
  // Ten notches each way overshoot, so the zoom stops at 2.25 and at 0.5.
  for (int i = 0; i < 10; ++i) Wheel(At(10, 10), 120, Qt::ControlModifier);
  EXPECT_FLOAT_EQ(Model().Zoom(), 2.25f);
  for (int i = 0; i < 10; ++i) Wheel(At(10, 10), -120, Qt::ControlModifier);
  EXPECT_FLOAT_EQ(Model().Zoom(), 0.5f);
  // Half notches add up: the first 60 leaves the zoom at 0.5, and the second completes a notch and
  // steps to 0.75.
  Wheel(At(10, 10), 60, Qt::ControlModifier);
  EXPECT_FLOAT_EQ(Model().Zoom(), 0.5f);
  Wheel(At(10, 10), 60, Qt::ControlModifier);
  EXPECT_FLOAT_EQ(Model().Zoom(), 0.75f);
}

struct TZoomKeyCase {
  const char* Keys;
  float From, To;
};

class ZoomKeys : public Comfort, public ::testing::WithParamInterface<TZoomKeyCase> {};

TEST_P(ZoomKeys, StepAroundTheMiddleOfTheWindow) {
  const TZoomKeyCase& c = GetParam();
  Open(120, 90);
  while (Model().Zoom() < c.From) ASSERT_TRUE(Chart->ZoomAround(1, Chart->ViewCentre()));
  while (Model().Zoom() > c.From) ASSERT_TRUE(Chart->ZoomAround(-1, Chart->ViewCentre()));
  auto* scroll = Chart->findChild<QScrollArea*>(QStringLiteral("ChartScroll"));
  // Half across and a third down keeps the centre away from the edges.
  scroll->horizontalScrollBar()->setValue(scroll->horizontalScrollBar()->maximum() / 2);
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 3);
  Settle();
  const QPoint screen = View->mapToGlobal(Chart->ViewCentre());
  const int before = BeadAtScreen(screen);
  ASSERT_GE(before, 0);
  Glintweave->activateWindow();
  QApplication::setActiveWindow(Glintweave);
  View->setFocus();
  Settle();
  // Focus must be inside the chart window for the shortcut to reach it.
  ASSERT_TRUE(Chart->isAncestorOf(QApplication::focusWidget()));
  QTest::keySequence(View, QKeySequence(QString::fromLatin1(c.Keys)));
  Settle();
  EXPECT_FLOAT_EQ(Model().Zoom(), c.To);
  EXPECT_EQ(BeadAtScreen(screen), before);
}

// Ctrl++ and Ctrl+= step in, Ctrl+- steps out, and Ctrl+0 returns to 1 from above or below.
INSTANTIATE_TEST_SUITE_P(Keys, ZoomKeys,
                         ::testing::Values(TZoomKeyCase{"Ctrl++", 1.0f, 1.25f},
                                           TZoomKeyCase{"Ctrl+=", 1.5f, 1.75f},
                                           TZoomKeyCase{"Ctrl+-", 1.0f, 0.75f},
                                           TZoomKeyCase{"Ctrl+0", 1.75f, 1.0f},
                                           TZoomKeyCase{"Ctrl+0", 0.5f, 1.0f}));

TEST_F(Comfort, PlainWheelScrollsAndShiftWheelScrollsSideways) {
  // 150 × 120 beads give both bars room to scroll.
  Open(150, 120);
  auto* scroll = Chart->findChild<QScrollArea*>(QStringLiteral("ChartScroll"));
  QScrollBar* h = scroll->horizontalScrollBar();
  QScrollBar* v = scroll->verticalScrollBar();
  ASSERT_GT(h->maximum(), 0);
  ASSERT_GT(v->maximum(), 0);
  const float zoom = Model().Zoom();
  Wheel(At(5, 5), -120, Qt::NoModifier);  // towards the user: down
  EXPECT_GT(v->value(), 0);
  EXPECT_EQ(h->value(), 0);
  const int down = v->value();
  // Shift turns the same notch into a horizontal scroll and leaves the vertical position as it
  // was.
  Wheel(At(5, 5), -120, Qt::ShiftModifier);
  EXPECT_GT(h->value(), 0);
  EXPECT_EQ(v->value(), down);
  // One notch back up returns the vertical bar to 0; no wheel event here changes the zoom.
  Wheel(At(5, 5), 120, Qt::NoModifier);
  EXPECT_EQ(v->value(), 0);
  EXPECT_FLOAT_EQ(Model().Zoom(), zoom);
}

}  // namespace
