// Drawing a chart with the mouse through the real windows: QTest mouse and key
// events on the chart view at pixel positions taken from the bead rectangles,
// tools chosen from the tool bar and the shape popup, commands from the menus.
#include "EditingFixture.h"

#include <QMenu>
#include <QPaintEvent>
#include <QToolButton>

#include <set>

namespace {

// ---------------------------------------------------------------- paint

TEST_F(Editing, PaintClickPaintsTheBeadAndRepaintsOnlyItsRectangle) {
  Open(30, 30);
  Button("PaintBtn");
  Glintweave->CurrentPaintColor = Red;
  // Settling after the move lets the repaints caused by the pointer arriving finish first. The spy
  // installed next then records only what the press and release repaint.
  Move(At(4, 4));
  Settle();
  // The spy collects the regions of the paint events that reach the view. Their bounding box must
  // lie inside bead (4,4)'s own rectangle, so a click never repaints the whole chart.
  TPaintSpy spy;
  View->installEventFilter(&spy);
  Press(At(4, 4));
  Release(At(4, 4));
  Settle();
  // Removing the filter before the checks keeps later repaints out of the recorded region.
  View->removeEventFilter(&spy);
  EXPECT_EQ(Bead(4, 4).Color, Red);
  EXPECT_EQ(PixelOf(4, 4), Red);
  EXPECT_TRUE(Chart->Modified);
  EXPECT_FALSE(spy.Painted.isEmpty());
  // On failure the message gives the repainted box as x,y and width x height, to compare with the
  // bead's rectangle.
  EXPECT_TRUE(Area(4, 4).contains(spy.Painted.boundingRect()))
      << spy.Painted.boundingRect().x() << "," << spy.Painted.boundingRect().y() << " "
      << spy.Painted.boundingRect().width() << "x" << spy.Painted.boundingRect().height();
}

TEST_F(Editing, PaintClickWithinTwoPixelsOfTheLastOneDoesNothing) {
  Open(10, 10);
  Button("PaintBtn");
  Glintweave->CurrentPaintColor = Red;
  Click(At(2, 2));
  Glintweave->CurrentPaintColor = Blue;
  // The offset (1,2) is within two pixels of the last click on each axis, so the blue click is
  // dropped and the bead stays red.
  Click(At(2, 2) + QPoint(1, 2));
  EXPECT_EQ(Bead(2, 2).Color, Red);
  // The offset (0,3) is three pixels down, past the two-pixel margin, so this click paints the
  // same bead blue.
  Click(At(2, 2) + QPoint(0, 3));
  EXPECT_EQ(Bead(2, 2).Color, Blue);
  // Two paint steps, undone one at a time back to the base bead.
  Menu("Undo1");
  EXPECT_EQ(Bead(2, 2).Color, Red);
  EXPECT_EQ(PixelOf(2, 2), Red);
  // The second undo goes past the first paint: the bead is a base bead again and is drawn in the
  // base bead colour.
  Menu("Undo1");
  EXPECT_EQ(Bead(2, 2).State, BeadBase);
  EXPECT_EQ(PixelOf(2, 2), Model().BaseBeadColor());
}

TEST_F(Editing, PaintDragGivesOneUndoStepPerBead) {
  Open(10, 10);
  Button("PaintBtn");
  Glintweave->CurrentPaintColor = Green;
  Drag({At(3, 1), At(3, 2), At(3, 3), At(3, 4), At(3, 5)});
  // On a 10-wide chart bead (r,c) has index r*10+c, so row 3, columns 1 to 5, gives 31 to 35.
  EXPECT_EQ(Painted(), (std::vector<int>{31, 32, 33, 34, 35}));
  // Each undo takes back the bead painted last, from column 5 down to column 1, leaving c-1
  // painted beads after each step.
  for (int c = 5; c >= 1; --c) {
    Menu("Undo1");
    EXPECT_EQ(Bead(3, c).State, BeadBase) << c;
    EXPECT_EQ(int(Painted().size()), c - 1);
  }
}

TEST_F(Editing, EraseClickAndDragMakeBaseBeads) {
  Open(10, 10);
  Button("PaintBtn");
  Glintweave->CurrentPaintColor = Red;
  Drag({At(1, 1), At(1, 2), At(1, 3)});
  Button("EraseBtn");
  Drag({At(1, 1), At(1, 2)});
  EXPECT_EQ(Bead(1, 1).State, BeadBase);
  EXPECT_EQ(Bead(1, 2).State, BeadBase);
  EXPECT_EQ(Bead(1, 3).State, BeadPainted);
  EXPECT_EQ(Bead(1, 1).Color, Red);  // kept for undo
  // Bead (1,2) was erased last, so one undo paints it again, using the colour the erase left in
  // the bead.
  Menu("Undo1");
  EXPECT_EQ(Bead(1, 2).State, BeadPainted);
  EXPECT_EQ(PixelOf(1, 2), Red);
}

// ---------------------------------------------------------------- fills

struct FillCase {
  // The name of the menu action that chooses the fill mode.
  const char* Item;
  // The indices expected to turn blue, in ascending order, on the 4 by 3 chart.
  std::vector<int> Filled;
};

class Fills : public Editing, public ::testing::WithParamInterface<FillCase> {};

// A 4 by 3 chart: bead 1 red, bead 2 removed, bead 5 green, bead 7 red.
TEST_P(Fills, FillEveryBeadTheModeAdmitsAndUndoAsOne) {
  // On this 4-wide chart bead (r,c) has index r*4+c. The clicks below paint bead 1 red, bead 7 red
  // and bead 5 green, and remove bead 2. The fill click lands on base bead 8.
  const FillCase& c = GetParam();
  Open(4, 3);
  Button("PaintBtn");
  Glintweave->CurrentPaintColor = Red;
  Click(0, 1);
  Click(1, 3);
  Glintweave->CurrentPaintColor = Green;
  Click(1, 1);
  Button("DeleteBtn");
  Click(0, 2);
  Menu(c.Item);
  Button("FillBtn");
  Glintweave->CurrentPaintColor = Red;
  Glintweave->CurrentFillColor = Blue;
  // Flood everything turns every bead but removed bead 2 blue. Fill-only-base-beads skips the
  // painted beads 1, 5 and 7. Replace colour turns only the red beads 1 and 7 blue, although the
  // click is on base bead 8.
  Click(2, 0);
  std::vector<int> filled;
  for (int i = 0; i < 12; ++i)
    if (Model().Beads()[i].State == BeadPainted && Model().Beads()[i].Color == Blue)
      filled.push_back(i);
  EXPECT_EQ(filled, c.Filled) << c.Item;
  // No mode fills a removed bead; bead 2 stays removed.
  EXPECT_EQ(Model().Beads()[2].State, BeadRemoved);
  for (int i : c.Filled) {
    const PlacedBead b = Model().Bead(i);
    // The sample is taken two pixels inside the bead's top-left corner, inside the bead rather
    // than on its edge.
    EXPECT_EQ(Chart->Bitmap.Pixel(b.Left + 2, b.Top + 2), Blue) << i;
  }
  // One undo takes back the whole fill, whatever the mode. The painted beads keep their colours
  // and bead 0 is a base bead again.
  Menu("Undo1");
  EXPECT_EQ(Bead(0, 1).Color, Red);
  EXPECT_EQ(Bead(1, 1).Color, Green);
  EXPECT_EQ(Bead(1, 3).Color, Red);
  EXPECT_EQ(Bead(0, 0).State, BeadBase);
  EXPECT_EQ(PixelOf(0, 0), Model().BaseBeadColor());
  EXPECT_EQ(PixelOf(1, 1), Green);
}

// Each case is named after its menu item, so a failing mode shows by name.
INSTANTIATE_TEST_SUITE_P(Modes, Fills,
                         ::testing::Values(FillCase{"Floodeverything1", {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
                                           FillCase{"FillOnlyBasebeads1", {0, 3, 4, 6, 8, 9, 10, 11}},
                                           FillCase{"ReplaceColor1", {1, 7}}),
                         [](const auto& info) { return std::string(info.param.Item); });

// ---------------------------------------------------------------- zoom

TEST_F(Editing, ZoomStepsWithinItsLimitsAndRebuildsThePicture) {
  Open(10, 10);
  Button("ZoomInBtn");
  // The size before any zoom, to compare the grown and shrunk pictures with.
  const QSize start(Chart->Bitmap.Width(), Chart->Bitmap.Height());
  Click(2, 2);
  EXPECT_FLOAT_EQ(Model().Zoom(), 1.25f);
  EXPECT_GT(Chart->Bitmap.Width(), start.width());
  // The view is resized to match the rebuilt bitmap.
  EXPECT_EQ(View->size(), QSize(Chart->Bitmap.Width(), Chart->Bitmap.Height()));
  for (int i = 0; i < 6; ++i) Click(2, 2);
  // After six more clicks the zoom stands at 2.25; the next zoom click cannot raise it.
  EXPECT_FLOAT_EQ(Model().Zoom(), 2.25f);
  const QSize largest(Chart->Bitmap.Width(), Chart->Bitmap.Height());
  // At the limit: nothing changes, but the selection still goes.
  Button("ArrowSpBtn");
  // A selected bead shows that a zoom click clears the selection even when the zoom cannot change.
  Click(1, 1, Qt::ControlModifier);
  ASSERT_EQ(Chart->Selection.size(), 1u);
  Button("ZoomInBtn");
  Click(3, 3);
  EXPECT_FLOAT_EQ(Model().Zoom(), 2.25f);
  EXPECT_EQ(QSize(Chart->Bitmap.Width(), Chart->Bitmap.Height()), largest);
  EXPECT_TRUE(Chart->Selection.empty());
  Button("ZoomOutBtn");
  // Nine zoom-out clicks take the zoom from 2.25 down to 0.5. Bead (0,0) is clicked each time
  // because its position moves with the zoom.
  for (int i = 0; i < 9; ++i) Click(0, 0);
  EXPECT_FLOAT_EQ(Model().Zoom(), 0.5f);
  EXPECT_LT(Chart->Bitmap.Width(), start.width());
  // The picture shows every bead at the new size.
  EXPECT_EQ(PixelOf(0, 0), Model().BaseBeadColor());
}

// ---------------------------------------------------------------- delete bead, eyedropper

TEST_F(Editing, DeleteBeadRemovesItAndUndoDrawsItAgain) {
  Open(10, 10);
  Button("PaintBtn");
  Glintweave->CurrentPaintColor = Green;
  Click(5, 5);
  Button("DeleteBtn");
  Click(5, 5);
  EXPECT_EQ(Bead(5, 5).State, BeadRemoved);
  // A removed bead is drawn in the background colour, not the base bead colour.
  EXPECT_EQ(PixelOf(5, 5), Model().BackGround());
  Menu("Undo1");
  EXPECT_EQ(Bead(5, 5).State, BeadPainted);
  EXPECT_EQ(PixelOf(5, 5), Green);
}

TEST_F(Editing, EyedropperTakesTheShownColourIntoTheSwatch) {
  Open(10, 10);
  Button("PaintBtn");
  Glintweave->CurrentPaintColor = Black;
  Click(1, 1);
  Glintweave->CurrentPaintColor = Red;
  // Clearing the flag shows that the eyedropper changes only the swatch, never the chart.
  Chart->Modified = false;
  Button("EyeDropBtn");
  Click(1, 1);
  // A black bead is a bead: its colour is taken.
  EXPECT_EQ(Glintweave->CurrentPaintColor, Black);
  // The swatch pixmap is sampled at (3,3). The alpha byte is masked off, so black reads as 0.
  EXPECT_EQ(Glintweave->PaintColor->pixmap().toImage().pixel(3, 3) & 0xFFFFFF, 0u);
  EXPECT_FALSE(Chart->Modified);
  // Clicking an unpainted bead takes the base bead colour.
  Click(2, 2);
  EXPECT_EQ(Glintweave->CurrentPaintColor, Model().BaseBeadColor());
}

TEST_F(Editing, BlackBeadsCanBePaintedOverErasedAndRemoved) {
  Open(10, 10);
  Button("PaintBtn");
  Glintweave->CurrentPaintColor = Black;
  Drag({At(0, 0), At(0, 1), At(0, 2)});
  Glintweave->CurrentPaintColor = Red;
  Click(At(0, 0) + QPoint(0, 3));  // off the drag's first click
  EXPECT_EQ(Bead(0, 0).Color, Red);
  Button("EraseBtn");
  Click(0, 1);
  EXPECT_EQ(Bead(0, 1).State, BeadBase);
  Button("DeleteBtn");
  Click(0, 2);
  EXPECT_EQ(Bead(0, 2).State, BeadRemoved);
}

TEST_F(Editing, StaggeredChartClicksActOnTheBeadUnderThePointer) {
  // Each staggered style gets a fresh 8 by 8 chart.
  for (EPattern style : {BPpeyote, BP2DropPeyote, BPbrick}) {
    Open(8, 8, style);
    Button("PaintBtn");
    Glintweave->CurrentPaintColor = Red;
    // From the last bead back to the first, near the corners of each.
    for (int i = 63; i >= 0; i -= 9) {
      const PlacedBead b = Model().Bead(i);
      Click(QPoint(b.Left + 1, b.Top + 1));
      ASSERT_FALSE(Model().UndoList().empty());
      // The last undo entry names the bead that was actually painted. It must be the bead whose
      // rectangle holds the click.
      EXPECT_EQ(Model().UndoList().back().Index, i) << int(style);
      EXPECT_EQ(Model().Beads()[i].Color, Red) << int(style) << " bead " << i;
    }
  }
}

// ---------------------------------------------------------------- highlight and read-out

TEST_F(Editing, HighlightAndReadOutFollowThePointerAndStayOutOfThePicture) {
  Open(10, 10);
  Button("ArrowSpBtn");
  Move(At(2, 5));
  Settle();
  // The read-out counts from one, so row 2 and column 5 show as "3" and "6".
  EXPECT_EQ(Glintweave->Row2Lbl->text(), QStringLiteral("3"));
  EXPECT_EQ(Glintweave->Column2Lbl->text(), QStringLiteral("6"));
  const PlacedBead b = Bead(2, 5);
  // The outline is on the screen, one pixel outside the bead, not in Bitmap.
  const QImage screen = View->grab().toImage();
  // The sample is one pixel left of the bead and three pixels below its top, where the white
  // outline lies.
  EXPECT_EQ(screen.pixel(b.Left - 1, b.Top + 3) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(Chart->Bitmap.Pixel(b.Left - 1, b.Top + 3), Model().BackGround());
  // The point (1,1) lies on no bead, so both read-out labels are emptied and the outline is taken
  // off the screen.
  Move(QPoint(1, 1));
  Settle();
  EXPECT_TRUE(Glintweave->Row2Lbl->text().isEmpty());
  EXPECT_TRUE(Glintweave->Column2Lbl->text().isEmpty());
  EXPECT_EQ(View->grab().toImage().pixel(b.Left - 1, b.Top + 3) & 0xFFFFFF,
            ToQRgb(Model().BackGround()) & 0xFFFFFF);
  // Switched off, no outline follows the pointer.
  Menu("BeadHighlight1");
  EXPECT_FALSE(Glintweave->BeadHighlight1->isChecked());
  Move(At(6, 6));
  Settle();
  const PlacedBead d = Bead(6, 6);
  EXPECT_EQ(View->grab().toImage().pixel(d.Left - 1, d.Top + 3) & 0xFFFFFF,
            ToQRgb(Model().BackGround()) & 0xFFFFFF);
  // With the highlight off the read-out still follows the pointer: row 6 shows as "7".
  EXPECT_EQ(Glintweave->Row2Lbl->text(), QStringLiteral("7"));
}

TEST_F(Editing, RightClickPopsUpTheChartMenuAndDoesNoToolAction) {
  Open(10, 10);
  Button("PaintBtn");
  Move(At(3, 3));
  Press(At(3, 3), {}, Qt::RightButton);
  Release(At(3, 3), {}, Qt::RightButton);
  EXPECT_TRUE(Chart->PopupMenu1->isVisible());
  // The popup is hidden so it does not stay open over the view.
  Chart->PopupMenu1->hide();
  EXPECT_TRUE(Painted().empty());
  EXPECT_FALSE(Chart->Modified);
}

// ---------------------------------------------------------------- shapes

struct LineCase {
  // The name of the case, used as the test name.
  const char* Name;
  // The name of the Line Deviation menu action chosen before drawing.
  const char* Deviation;
  int R1, C1, R2, C2;
  // Indices are row*20+column.
  std::vector<int> Expected;  // on a 20 by 20 square chart
};

class Lines : public Editing, public ::testing::WithParamInterface<LineCase> {};

TEST_P(Lines, DrawTheBeadsTheDeviationAdmitsAsOneUndoStep) {
  const LineCase& c = GetParam();
  Open(20, 20);
  // The deviation is chosen first, since it decides which beads the line takes.
  Menu(c.Deviation);
  Shape("Line2");
  Glintweave->CurrentPaintColor = Red;
  Move(At(c.R1, c.C1));
  Press(At(c.R1, c.C1));
  Move(At(c.R2, c.C2));
  // Rubber-banded while held: outlined on the screen, nothing painted yet.
  EXPECT_TRUE(Painted().empty());
  Release(At(c.R2, c.C2));
  std::vector<int> got = Painted();
  std::vector<int> expected = c.Expected;
  // The expected list is sorted to match the ascending order in which Painted returns indices, as
  // in the other tests.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(got, expected) << c.Name;
  Menu("Undo1");
  EXPECT_TRUE(Painted().empty()) << c.Name;
}

// At 0.10 the row takes all six beads from 0 to 5, while at 0.35 it leaves out the anchor bead 0.
// The column (0,0) to (3,0) gives 0, 20, 40, 60. The diagonal step gives 0 and 21, and a release
// back on the anchor paints nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, Lines,
    ::testing::Values(LineCase{"row", "N0101", 0, 0, 0, 5, {0, 1, 2, 3, 4, 5}},
                      LineCase{"row_at_035", "N0351", 0, 0, 0, 5, {1, 2, 3, 4, 5}},
                      LineCase{"column", "N0101", 0, 0, 3, 0, {0, 20, 40, 60}},
                      LineCase{"diagonal", "N0101", 0, 0, 1, 1, {0, 21}},
                      LineCase{"back_to_the_anchor", "N0101", 2, 2, 2, 2, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Editing, LineRubberBandIsOverlayOnly) {
  Open(20, 20);
  Shape("Line2");
  Move(At(1, 1));
  Press(At(1, 1));
  Move(At(1, 6));
  Settle();
  // Bead (1,3) lies between the ends (1,1) and (1,6), so the rubber band passes over it.
  const PlacedBead b = Bead(1, 3);
  const QImage screen = View->grab().toImage();
  EXPECT_EQ(screen.pixel(b.Left - 1, b.Top + 3) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(Chart->Bitmap.Pixel(b.Left - 1, b.Top + 3), Model().BackGround());
  // Releasing ends the drag the press began.
  Release(At(1, 6));
}

TEST_F(Editing, RectanglesWithAndWithoutInterior) {
  Open(20, 20);
  // "Rectangel1" is the shape popup's action name as it stands.
  Shape("Rectangel1");
  Glintweave->CurrentPaintColor = Red;
  Glintweave->CurrentFillColor = Green;
  // Fill Polygons on: a three by three rectangle has one interior bead.
  Menu("FillPolygons1");
  ASSERT_TRUE(Glintweave->FillPolygons);
  Drag({At(0, 0), At(1, 1), At(2, 2)});
  EXPECT_EQ(Bead(1, 1).Color, Green);
  // The outline of the 3 by 3 rectangle on the 20-wide chart is 0, 1, 2, 20, 22, 40, 41, 42; bead
  // 21 is its one interior bead.
  for (int i : {0, 1, 2, 20, 22, 40, 41, 42}) EXPECT_EQ(Model().Beads()[i].Color, Red) << i;
  EXPECT_EQ(Painted().size(), 9u);
  Menu("Undo1");
  EXPECT_TRUE(Painted().empty());
  // Two by two: no interior.
  Drag({At(5, 5), At(6, 6)});
  // The 2 by 2 rectangle from (5,5) to (6,6) is only outline: 105, 106, 125, 126, all red.
  EXPECT_EQ(Painted(), (std::vector<int>{105, 106, 125, 126}));
  // Fill Polygons off: outline only.
  Menu("FillPolygons1");
  ASSERT_FALSE(Glintweave->FillPolygons);
  // The rectangle ends at the last point, (13,14). Its corners (10,14) and (13,10) are red, and
  // (11,11) inside it is left alone.
  Drag({At(10, 10), At(12, 12), At(13, 14)});
  EXPECT_EQ(Bead(11, 11).State, BeadBase);
  EXPECT_EQ(Bead(10, 14).Color, Red);
  EXPECT_EQ(Bead(13, 10).Color, Red);
}

TEST_F(Editing, CirclesWithShiftAndEllipsesWithout) {
  Open(24, 24);
  Shape("Circle1");
  Glintweave->CurrentPaintColor = Red;
  // Shift held: three beads right and one down make a circle of three pitches.
  Move(At(10, 10));
  Press(At(10, 10));
  // Shift is pressed after the press and held through the move and the release, so it is down when
  // the shape is measured.
  QTest::keyPress(View, Qt::Key_Shift);
  Move(At(11, 13));
  Release(At(11, 13));
  QTest::keyRelease(View, Qt::Key_Shift);
  const std::vector<int> round = Painted();
  const std::set<int> circle(round.begin(), round.end());
  // The four beads expected lie three columns or two rows from the centre bead.
  for (int axis : {Index(10, 13), Index(10, 7), Index(12, 10), Index(8, 10)})
    EXPECT_TRUE(circle.count(axis)) << axis;
  // The centre bead is not part of the circle.
  EXPECT_EQ(Bead(10, 10).State, BeadBase);
  Menu("Undo1");
  EXPECT_TRUE(Painted().empty());
  // Without Shift: an ellipse through the bead dragged to.
  Drag({At(10, 10), At(12, 14)});
  const std::vector<int> flat = Painted();
  const std::set<int> ellipse(flat.begin(), flat.end());
  EXPECT_TRUE(ellipse.count(Index(10, 14)));
  EXPECT_TRUE(ellipse.count(Index(10, 6)));
  EXPECT_FALSE(ellipse.count(Index(7, 10)));
}

TEST_F(Editing, ShapeReleasedWithoutAPressOnABeadPaintsNothing) {
  Open(10, 10);
  Shape("Line2");
  // The press at pixel (1,1) lands on no bead, so the later moves and the release over beads draw
  // nothing.
  Drag({QPoint(1, 1), At(0, 3), At(0, 6)});
  EXPECT_TRUE(Painted().empty());
}

// ---------------------------------------------------------------- undo and save

TEST_F(Editing, UndoGoesBackAsFarAsTheLastSave) {
  Open(10, 10);
  // A file name in the test folder gives File > Save a place to write.
  Chart->FileName = Path("kept.bfp");
  Button("PaintBtn");
  Glintweave->CurrentPaintColor = Red;
  Click(1, 1);
  Menu("FileSaveItem");
  // Saving clears the modified flag.
  ASSERT_FALSE(Chart->Modified);
  Glintweave->CurrentPaintColor = Green;
  Click(2, 2);
  EXPECT_TRUE(Chart->Modified);
  Menu("Undo1");
  EXPECT_EQ(Bead(2, 2).State, BeadBase);
  // The second undo finds nothing after the save and shows no message.
  Menu("Undo1");  // nothing left: the saved bead stays
  EXPECT_EQ(Bead(1, 1).Color, Red);
  EXPECT_TRUE(Ui.Messages.empty());
}

TEST_F(Editing, EditCommandsWithoutAChartAskForOne) {
  for (const char* item : {"Undo1", "Copy1", "Cut1", "Past1", "PatternInformation1"}) {
    // Messages are cleared for each item, so each item must give exactly one message.
    Ui.Clear();
    Menu(item);
    ASSERT_EQ(Ui.Messages.size(), 1u) << item;
    EXPECT_EQ(Ui.Messages[0].Text,
              QStringLiteral("A Bead Pattern Window must\n     be selected to try this."));
    EXPECT_TRUE(Ui.Messages[0].Plain);
  }
}

// ---------------------------------------------------------------- selection and clipboard

TEST_F(Editing, CtrlAndShiftSelectionWithMarksOnTheScreenOnly) {
  Open(10, 8);
  Button("ArrowSpBtn");
  Click(2, 3, Qt::ControlModifier);
  Click(4, 1, Qt::ControlModifier);
  // Two Ctrl-clicks add two separate beads to the selection.
  ASSERT_EQ(Chart->Selection.size(), 2u);
  Settle();
  const PlacedBead b = Bead(2, 3);
  const QPoint middle((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
  // The mark is white at the bead's middle on the screen, while the bitmap keeps the base bead
  // colour.
  EXPECT_EQ(View->grab().toImage().pixel(middle) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(Chart->Bitmap.Pixel(middle.x(), middle.y()), Model().BaseBeadColor());
  // Ctrl on a selected bead takes it and its mark away.
  Click(2, 3, Qt::ControlModifier);
  ASSERT_EQ(Chart->Selection.size(), 1u);
  Settle();
  EXPECT_EQ(View->grab().toImage().pixel(middle) & 0xFFFFFF,
            ToQRgb(Model().BaseBeadColor()) & 0xFFFFFF);
  // A plain click clears; Shift spans a rectangle row by row.
  Click(0, 0);
  EXPECT_TRUE(Chart->Selection.empty());
  Click(1, 1, Qt::ShiftModifier);
  Click(3, 4, Qt::ShiftModifier);
  std::vector<int> got;
  for (const BeadRecord& r : Chart->Selection) got.push_back(r.Index);
  // Shift from (1,1) to (3,4) on the 10-wide chart selects rows 1 to 3 and columns 1 to 4, listed
  // row by row.
  EXPECT_EQ(got, (std::vector<int>{11, 12, 13, 14, 21, 22, 23, 24, 31, 32, 33, 34}));
}

TEST_F(Editing, CopyAndPasteIntoAnotherChartOfAnotherWidth) {
  TMDIChild* source = Open(10, 8);
  Button("PaintBtn");
  Glintweave->CurrentPaintColor = Red;
  Click(2, 3);
  Glintweave->CurrentPaintColor = Black;
  Click(4, 1);
  Button("ArrowSpBtn");
  Click(2, 3, Qt::ControlModifier);
  Click(4, 1, Qt::ControlModifier);
  EXPECT_FALSE(Glintweave->ClipLbl->isEnabled());
  // Clearing the flag shows that Copy does not modify the source chart.
  source->Modified = false;
  Menu("Copy1");
  EXPECT_TRUE(Glintweave->ClipLbl->isEnabled());
  // Copy empties the selection.
  EXPECT_TRUE(source->Selection.empty());
  EXPECT_FALSE(source->Modified);
  ASSERT_EQ(Glintweave->BeadClipboard.size(), 2u);
  // Clipboard places are relative to the selection's top-left, (2,1). Bead (2,3) becomes (0,2) and
  // bead (4,1) becomes (2,0), in index order.
  EXPECT_EQ(Glintweave->BeadClipboard[0].Row, 0);
  EXPECT_EQ(Glintweave->BeadClipboard[0].Column, 2);
  EXPECT_EQ(Glintweave->BeadClipboard[1].Row, 2);
  EXPECT_EQ(Glintweave->BeadClipboard[1].Column, 0);

  Open(14, 6, BPpeyote);
  Move(At(1, 5));
  Menu("Past1");
  // The beads follow the pointer; the click lays them down.
  Click(1, 5);
  // The pointer bead (1,5) takes the clipboard's (0,0). So (0,2) lands on (1,7) and (2,0) on
  // (3,5), even in a peyote chart of another width.
  EXPECT_EQ(Bead(1, 7).Color, Red);
  EXPECT_EQ(Bead(3, 5).Color, Black);
  // A black bead is pasted as painted, not as an empty place.
  EXPECT_EQ(Bead(3, 5).State, BeadPainted);
  EXPECT_EQ(PixelOf(1, 7), Red);
  EXPECT_EQ(Painted().size(), 2u);
  EXPECT_TRUE(Chart->Modified);
  Menu("Undo1");
  EXPECT_TRUE(Painted().empty());
}

TEST_F(Editing, PasteIsClippedAtTheRightAndBottomEdges) {
  Open(10, 10);
  Button("PaintBtn");
  Glintweave->CurrentPaintColor = Green;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) Click(r, c);
  Button("ArrowSpBtn");
  Click(0, 0, Qt::ShiftModifier);
  Click(2, 2, Qt::ShiftModifier);
  Menu("Copy1");
  Open(6, 5);
  Move(At(3, 4));  // two columns and two rows left
  Menu("Past1");
  // The beads follow the pointer; the click lays them down.
  Click(3, 4);
  // Laid down at (3,4) on a chart 6 wide and 5 tall, the 3 by 3 block keeps only columns 4 and 5
  // and rows 3 and 4.
  EXPECT_EQ(Painted(), (std::vector<int>{Index(3, 4), Index(3, 5), Index(4, 4), Index(4, 5)}));
}

TEST_F(Editing, CutOfRemovedBeadsLeavesThemRemovedAndPasteRemovesTargets) {
  TMDIChild* source = Open(8, 8);
  Button("PaintBtn");
  Glintweave->CurrentPaintColor = Red;
  Click(0, 1);
  Button("DeleteBtn");
  Click(1, 0);
  Button("ArrowSpBtn");
  Click(0, 0, Qt::ShiftModifier);
  Click(1, 1, Qt::ShiftModifier);
  // The selection spans the 2 by 2 block: painted (0,1), removed (1,0), and two base beads.
  ASSERT_EQ(source->Selection.size(), 4u);
  source->Modified = false;
  Menu("Cut1");
  EXPECT_TRUE(source->Modified);
  // Cut turns painted beads into base beads but leaves the removed bead removed.
  EXPECT_EQ(Bead(0, 1).State, BeadBase);
  EXPECT_EQ(Bead(1, 0).State, BeadRemoved);
  Open(8, 8);
  Move(At(4, 4));
  Menu("Past1");
  // The beads follow the pointer; the click lays them down.
  Click(4, 4);
  EXPECT_EQ(Bead(4, 5).Color, Red);
  // The removed bead, pasted at (4,4)+(1,0), removes bead (5,4) in the new chart.
  EXPECT_EQ(Bead(5, 4).State, BeadRemoved);
  EXPECT_EQ(PixelOf(5, 4), Model().BackGround());
  // The cut is one undo step of its own chart.
  Activate(source);
  Menu("Undo1");
  EXPECT_EQ(Bead(0, 1).Color, Red);
  EXPECT_EQ(Bead(0, 1).State, BeadPainted);
}

// ---------------------------------------------------------------- rows and columns

struct RowColumnCase {
  // The name of the row or column menu action.
  const char* Item;
  // The answer the confirmation box receives.
  TAnswer Answer;
  // The chart starts at width 6 and height 5.
  int Width, Height;  // afterwards, from 6 by 5
};

class RowColumn : public Editing, public ::testing::WithParamInterface<RowColumnCase> {};

TEST_P(RowColumn, ConfirmedItemsActOnceAtTheNextClick) {
  const RowColumnCase& c = GetParam();
  Open(6, 5);
  Button("PaintBtn");
  // The queued answer is returned by the next confirmation box, which the menu item opens.
  Ui.Answers.push_back(c.Answer);
  Menu(c.Item);
  ASSERT_FALSE(Ui.Messages.empty());
  EXPECT_EQ(Ui.Messages.back().Text,
            QStringLiteral("I did not have the energy to implement undo\n  for this function.  "
                           "Do you want to proceed."));
  EXPECT_EQ(Ui.Messages.back().Caption, QStringLiteral("Error"));
  EXPECT_EQ(Ui.Messages.back().Buttons, TButtons::YesNoCancel);
  if (c.Answer != TAnswer::Yes) {
    // Answered No or Cancel, the item does nothing and the paint tool stays chosen.
    EXPECT_EQ(Glintweave->ToolCode, PaintTool);
    return;
  }
  // Answered Yes, the item chooses a tool of its own that waits for a click.
  EXPECT_NE(Glintweave->ToolCode, PaintTool);
  Chart->Modified = false;
  Click(2, 3);
  EXPECT_EQ(Model().BeadPatternWidth(), c.Width);
  EXPECT_EQ(Model().BeadPatternHeight(), c.Height);
  EXPECT_EQ(Glintweave->ToolCode, SelectTool);
  EXPECT_TRUE(Chart->Modified);
  // After the change the bitmap and the view both take the picture size of the new width and
  // height.
  EXPECT_EQ(QSize(Chart->Bitmap.Width(), Chart->Bitmap.Height()), Model().PictureSize());
  EXPECT_EQ(View->size(), Model().PictureSize());
  // The tool reverted to selection after one use, so this click changes nothing.
  Click(2, 3);  // the tool acted once
  EXPECT_EQ(Model().BeadPatternWidth(), c.Width);
  EXPECT_EQ(Model().BeadPatternHeight(), c.Height);
}

INSTANTIATE_TEST_SUITE_P(
    Items, RowColumn,
    ::testing::Values(RowColumnCase{"AddRow1", TAnswer::Yes, 6, 6},
                      RowColumnCase{"AddColumn1", TAnswer::Yes, 7, 5},
                      RowColumnCase{"DeleteRow1", TAnswer::Yes, 6, 4},
                      RowColumnCase{"DeleteCoumn1", TAnswer::Yes, 5, 5},
                      RowColumnCase{"DeleteRow1", TAnswer::No, 6, 5},
                      RowColumnCase{"DeleteCoumn1", TAnswer::Cancel, 6, 5}),
    [](const auto& info) {
      // The answer is added to the test name, since DeleteRow1 and DeleteCoumn1 each appear twice.
      return std::string(info.param.Item) + (info.param.Answer == TAnswer::Yes ? "_Yes"
                                             : info.param.Answer == TAnswer::No ? "_No"
                                                                                : "_Cancel");
    });

TEST_F(Editing, UndoAfterARowEditRestoresTheBeadsTheUndoneChangeTouched) {
  Open(6, 6);
  Button("PaintBtn");
  Glintweave->CurrentPaintColor = Red;
  Click(4, 2);
  // The chart's own AddRow1 action is triggered directly, without the menu's confirmation.
  Chart->findChild<QAction*>(QStringLiteral("AddRow1"))->trigger();
  Click(1, 0);  // the painted bead moves down to row 5
  ASSERT_EQ(Bead(5, 2).Color, Red);
  Menu("Undo1");
  // The one undo step, recorded before the row was added, still leaves no painted bead. It redraws
  // (5,2), where that bead now sits, in the base bead colour.
  EXPECT_TRUE(Painted().empty());
  EXPECT_EQ(PixelOf(5, 2), Model().BaseBeadColor());
}

// ---------------------------------------------------------------- pattern information

TEST_F(Editing, PatternInformationReportsSizesAndTotal) {
  Open(30, 30);
  Menu("PatternInformation1");
  ASSERT_EQ(Ui.Messages.size(), 1u);
  EXPECT_TRUE(Ui.Messages[0].Plain);
  // %1 and %2 take the bitmap's width and height.
  const QString expected = QStringLiteral("Width in beads .... 30\n"
                                          "Height in beads ... 30\n"
                                          "Bitmap Width ...... %1\n"
                                          "Bitmap Height ..... %2\n"
                                          "Total Beads ....... 900\n"
                                          // 30 cylinders of 1.3 by 1.6 mm each way.
                                          "Finished size ..... 39 x 48 mm (1.5 x 1.9 in)\n")
                               .arg(Chart->Bitmap.Width())
                               .arg(Chart->Bitmap.Height());
  // In inches, 39 mm / 25.4 is about 1.5 and 48 mm / 25.4 about 1.9.
  EXPECT_EQ(Ui.Messages[0].Text, expected);
  // At the start-up zoom a 30 by 30 chart gives a 218 by 310 bitmap.
  EXPECT_EQ(Chart->Bitmap.Width(), 218);
  EXPECT_EQ(Chart->Bitmap.Height(), 310);
}

}  // namespace

namespace {

// One chart drawn with every tool in turn. With GLINTWEAVE_SCREENSHOT set to a
// file name, the frame is also saved there as a picture to look at.
TEST_F(Editing, EveryToolOnOneChart) {
  Open(24, 18, BPpeyote);
  // The width before the column is added.
  const int width = 24;
  auto painted = [&](int r, int c) { return Bead(r, c).State == BeadPainted; };
  // Fill everything pale, then draw over it.
  Menu("Floodeverything1");
  Button("FillBtn");
  Glintweave->CurrentFillColor = MakeColor(250, 240, 200);
  Click(0, 0);
  Button("PaintBtn");
  Glintweave->CurrentPaintColor = MakeColor(200, 30, 30);
  Drag({At(1, 1), At(1, 2), At(2, 3), At(2, 4), At(3, 5)});
  Shape("Line2");
  Glintweave->CurrentPaintColor = MakeColor(20, 20, 160);
  Drag({At(16, 1), At(10, 8), At(5, 12)});
  Menu("FillPolygons1");
  Shape("Rectangel1");
  Glintweave->CurrentPaintColor = Black;
  Glintweave->CurrentFillColor = MakeColor(30, 160, 60);
  // With Fill Polygons switched on, the rectangle from (9,14) to (15,22) gets a black outline and
  // a green inside.
  Drag({At(9, 14), At(12, 18), At(15, 22)});
  Shape("Circle1");
  Glintweave->CurrentPaintColor = MakeColor(150, 40, 170);
  Drag({At(5, 6), At(7, 8), At(8, 10)});
  Button("EraseBtn");
  Click(1, 2);
  Button("DeleteBtn");
  Click(0, 23);
  Click(1, 23);
  Button("EyeDropBtn");
  // Bead (12,18) lies inside that rectangle, so the eyedropper takes its green fill colour.
  Click(12, 18);
  EXPECT_EQ(Glintweave->CurrentPaintColor, MakeColor(30, 160, 60));
  Button("PaintBtn");
  Click(0, 12);
  Button("ArrowSpBtn");
  Click(1, 1, Qt::ShiftModifier);
  Click(2, 4, Qt::ShiftModifier);
  Menu("Copy1");
  Move(At(14, 2));
  Menu("Past1");
  // The beads follow the pointer; the click lays them down.
  Click(14, 2);
  Chart->findChild<QAction*>(QStringLiteral("AddColumn1"))->trigger();
  // The column is added at column 20.
  Click(4, 20);
  Button("ZoomInBtn");
  Click(3, 3);
  Button("ArrowSpBtn");
  Click(14, 2, Qt::ControlModifier);
  Move(At(9, 9));
  Settle();

  EXPECT_EQ(Model().BeadPatternWidth(), width + 1);
  EXPECT_TRUE(painted(1, 1));
  // Erasing (1,2) means it no longer holds the red of the paint drag.
  EXPECT_FALSE(painted(1, 2) && Bead(1, 2).Color == MakeColor(200, 30, 30));
  // The removed bead at (0,23) shifts right to (0,24) when the column is added at 20.
  EXPECT_EQ(Bead(0, 24).State, BeadRemoved);
  // Column 12 lies left of the new column, so it keeps the green the eyedropper supplied.
  EXPECT_EQ(Bead(0, 12).Color, MakeColor(30, 160, 60));
  // The paste at (14,2) took the colour of copied bead (1,1).
  EXPECT_EQ(Bead(14, 2).Color, Bead(1, 1).Color);
  // One zoom-in click gives 1.25.
  EXPECT_FLOAT_EQ(Model().Zoom(), 1.25f);
  EXPECT_EQ(Chart->Selection.size(), 1u);

  const QByteArray shot = qgetenv("GLINTWEAVE_SCREENSHOT");
  if (!shot.isEmpty()) {
    // The frame is sized and the chart fitted before the screenshot is taken.
    Glintweave->resize(900, 700);
    Chart->FitToPicture();
    Settle();
    EXPECT_TRUE(Glintweave->grab().save(QString::fromLocal8Bit(shot)));
  }
}

}  // namespace

namespace {

// The Edit short-cuts reach the active chart from the keyboard.
TEST_F(Editing, ShortcutsCopyPasteAndUndo) {
  Open(8, 8);
  // The frame is activated so the window-wide shortcuts receive the key sequences sent to the
  // view.
  Glintweave->activateWindow();
  Button("PaintBtn");
  Glintweave->CurrentPaintColor = Red;
  Click(1, 1);
  Button("ArrowSpBtn");
  Click(1, 1, Qt::ControlModifier);
  QTest::keySequence(View, QKeySequence(QStringLiteral("Ctrl+C")));
  ASSERT_EQ(Glintweave->BeadClipboard.size(), 1u);
  Move(At(5, 5));
  QTest::keySequence(View, QKeySequence(QStringLiteral("Ctrl+V")));
  // The beads follow the pointer; the click lays them down.
  EXPECT_EQ(Bead(5, 5).State, BeadBase);
  Click(5, 5);
  EXPECT_EQ(Bead(5, 5).Color, Red);
  QTest::keySequence(View, QKeySequence(QStringLiteral("Ctrl+Z")));
  // Ctrl+Z takes back only the paste; bead (1,1) keeps its red.
  EXPECT_EQ(Bead(5, 5).State, BeadBase);
  EXPECT_EQ(Bead(1, 1).Color, Red);
}

// Beads pasted into another chart bring their colours' finishes and whole
// names, where that chart has no bead of the colour and no name of its own;
// Undo of the paste takes the finish back with the beads.
TEST_F(Editing, PasteIntoAnotherChartBringsFinishesAndNamesOfNewColours) {
  TMDIChild* from = Open(8, 8);
  Button("PaintBtn");
  Glintweave->CurrentPaintColor = Red;
  Click(1, 1);
  Glintweave->CurrentPaintColor = Green;
  Click(1, 2);
  // ChangeFinish returns whether the finish was set; the copy should carry these finishes.
  ASSERT_TRUE(Model().ChangeFinish(Red, EBeadFinish::Transparent));
  ASSERT_TRUE(Model().ChangeFinish(Green, EBeadFinish::Matte));
  // The name and code set here should travel with red.
  Model().Names().Colors[Red] = TColorName{QStringLiteral("Ruby silver-lined"), QStringLiteral("R-1"), {}};
  Model().Names().Colors[Green] = TColorName{QStringLiteral("Mint"), {}, {}};
  Button("ArrowSpBtn");
  Click(1, 1, Qt::ControlModifier);
  Click(1, 2, Qt::ControlModifier);
  Menu("Copy1");
  ASSERT_EQ(Glintweave->BeadClipboard.size(), 2u);

  // The other chart wears green already, opaque, under a name of its own.
  TMDIChild* to = Open(8, 8);
  ASSERT_NE(to, from);
  Activate(to);
  Button("PaintBtn");
  Glintweave->CurrentPaintColor = Green;
  Click(6, 6);
  ASSERT_EQ(Bead(6, 6).Color, Green);
  // The target chart gives green a name of its own before the paste.
  Model().Names().Colors[Green] = TColorName{QStringLiteral("Leaf"), {}, {}};
  Move(At(3, 3));
  Menu("Past1");
  Click(3, 3);
  ASSERT_EQ(Bead(3, 3).Color, Red);
  ASSERT_EQ(Bead(3, 4).Color, Green);
  // Red is new to this chart, so it takes the source's finish, name and code.
  EXPECT_EQ(Model().Finishes().Finish(Red), EBeadFinish::Transparent);
  ASSERT_NE(Model().Names().Find(Red), nullptr);
  EXPECT_EQ(Model().Names().Find(Red)->Name, QStringLiteral("Ruby silver-lined"));
  EXPECT_EQ(Model().Names().Find(Red)->Code, QStringLiteral("R-1"));
  // Its own green beads keep their look and their name.
  EXPECT_EQ(Model().Finishes().Finish(Green), EBeadFinish::Opaque);
  EXPECT_EQ(Model().Names().Find(Green)->Name, QStringLiteral("Leaf"));

  // One Undo takes back the beads and the finish they brought.
  Menu("Undo1");
  EXPECT_EQ(Bead(3, 3).State, BeadBase);
  // The undo returns red to the opaque finish the target had before the paste, while green (6,6)
  // keeps its own.
  EXPECT_EQ(Model().Finishes().Finish(Red), EBeadFinish::Opaque);
  EXPECT_EQ(Bead(6, 6).Color, Green);
  // The copied chart is as it was.
  Activate(from);
  EXPECT_EQ(Model().Finishes().Finish(Red), EBeadFinish::Transparent);
}

}  // namespace
