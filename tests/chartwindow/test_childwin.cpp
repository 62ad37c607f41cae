// The chart window: its three ways of coming into being, fitting, activation,
// the operations the frame calls, repainting only what changed, progress.
#include "frame/GuiTest.h"

#include <QMenu>
#include <QPaintEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Creates chart windows through the frame's CreateMDIChild in modes 0, 1 and 2, then checks the
// window that comes back: picture size, fitting and scroll bars, starting fields, activation state
// copied to the frame, the relayout operations, partial repaint and progress reporting. The
// fixture helpers set the frame's CreateMode and its inputs before each call. They call Settle
// afterwards, so queued layout and paint events have run before any assertion. For the square
// style the picture is (6 + column gap) × columns + 8 wide and 10 + rows × (9 + row gap) high, so
// 20 × 20 beads with unit gaps give 148 × 210.
class ChartWindow : public GuiTest {
protected:
  // Mode 1 builds the chart from the frame's ConvertedBeads, which must be filled first. The name
  // passed becomes the caption, and an empty list yields nullptr.
  TMDIChild* FromConversion(const ConvertedBeads& beads) {
    *Glintweave->ConvertedBeads = beads;
    Glintweave->CreateMode = 1;
    TMDIChild* child = Glintweave->CreateMDIChild(QStringLiteral("photo"));
    Settle();
    return child;
  }
  // Mode 2 reads the chart from PendingFileName, and the same path is passed as the caption.
  TMDIChild* Open(const QString& file) {
    Glintweave->CreateMode = 2;
    Glintweave->PendingFileName = file;
    TMDIChild* child = Glintweave->CreateMDIChild(file);
    Settle();
    return child;
  }
  // The chart picture's dimensions, which the tests compare with the view and the viewport.
  static QSize PictureOf(TMDIChild* c) { return {c->Bitmap.Width(), c->Bitmap.Height()}; }
};

// Records the rectangles the chart view was asked to paint.
class TPaintSpy : public QObject {
public:
  // Union of every paint region the filtered object received after the filter was installed.
  QRegion Painted;
  // Returning false lets the view still paint; the filter only records.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) Painted += static_cast<QPaintEvent*>(e)->region();
    return false;
  }
};

TEST_F(ChartWindow, ANewChartHasItsPictureDrawnAndTheWindowFitsIt) {
  TMDIChild* child = NewChart(20, 20);
  ASSERT_NE(child, nullptr);
  // 20 columns at 7 pixels plus 8 and 20 rows at 10 plus 10 give 148 × 210.
  EXPECT_EQ(PictureOf(child), QSize(148, 210));
  // View and viewport both equal the picture, so the window fits it exactly.
  EXPECT_EQ(child->View()->size(), QSize(148, 210));
  EXPECT_EQ(child->Scroller()->viewport()->size(), QSize(148, 210));
  // One bead per cell, 20 × 20.
  EXPECT_EQ(child->Pattern->Beads().size(), 400u);
  // background between beads, base colour inside one
  EXPECT_EQ(child->Bitmap.Pixel(0, 0), 0x808080u);
  // (0, 0) lies in the margin before the first bead, (8, 9) inside it.
  EXPECT_EQ(child->Bitmap.Pixel(8, 9), child->Pattern->BaseBeadColor());
  EXPECT_FALSE(child->Modified);
  // Creation has ended, so the pattern holds no progress handle and the dialog is hidden.
  EXPECT_EQ(child->Pattern->ProgressHandle(), nullptr);
  EXPECT_FALSE(ProgressDlg->isVisible());
  // Starting indices of a new chart; a converted chart with fewer colours gets other indices on
  // activation.
  EXPECT_EQ(child->PaintIndex, 7);
  EXPECT_EQ(child->FillIndex, 5);
  EXPECT_EQ(child->HighlightColor, 0xFFFFFFu);
  EXPECT_EQ(child->BackGroundColor, 0x808080u);
  EXPECT_FALSE(child->windowIcon().isNull());
}

TEST_F(ChartWindow, AnEmptyChartGivesTheSmallestPicture) {
  TMDIChild* child = NewChart(0, 0);
  ASSERT_NE(child, nullptr);
  // With no beads only the fixed margins remain: 0 × 7 + 8 by 0 × 10 + 10.
  EXPECT_EQ(child->Scroller()->viewport()->size(), QSize(8, 10));
}

TEST_F(ChartWindow, APictureLargerThanTheWorkspaceScrolls) {
  TMDIChild* child = NewChart(200, 200);
  ASSERT_NE(child, nullptr);
  // The frame's MDI workspace; the window may not grow beyond it.
  const QSize room = Glintweave->ClientArea->viewport()->size();
  EXPECT_LE(child->width(), room.width());
  EXPECT_LE(child->height(), room.height());
  // The view keeps the full 1408 × 2010 picture and only the window is clipped, so both bars
  // appear.
  EXPECT_EQ(child->View()->size(), PictureOf(child));
  EXPECT_TRUE(child->Scroller()->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(child->Scroller()->verticalScrollBar()->isVisible());
  // A picture this big lives in large pages; it draws and reads like any other.
  const PlacedBead b = child->Pattern->Bead(child->Pattern->Beads().size() - 1);
  EXPECT_EQ(child->Bitmap.Pixel(b.Left + 2, b.Top + 4), child->Pattern->BaseBeadColor());
  // The last pixel is margin and shows the background.
  EXPECT_EQ(child->Bitmap.Pixel(child->Bitmap.Width() - 1, child->Bitmap.Height() - 1), 0x808080u);
  // A written pixel must read back, and the saved BMP must match the stored picture pixel for
  // pixel.
  child->Bitmap.SetPixel(0, 0, 0x010203);
  EXPECT_EQ(child->Bitmap.Pixel(0, 0), 0x010203u);
  const QString file = Path("big.bmp");
  ASSERT_TRUE(child->Bitmap.Save(file));
  EXPECT_EQ(QImage(file).convertToFormat(QImage::Format_RGB32), child->Bitmap.Image());
}

// A picture taller than the workspace but narrow: the window is wide enough
// for the picture and its vertical scroll bar, so no horizontal one comes.
TEST_F(ChartWindow, APictureCutShortOneWayScrollsOnlyThatWay) {
  const QSize room = Glintweave->ClientArea->viewport()->size();
  TMDIChild* child = NewChart(20, 400);
  ASSERT_NE(child, nullptr);
  // 400 rows need 4010 pixels, more than the workspace height, while the 148-pixel width leaves
  // over 40 pixels beside it.
  ASSERT_GT(PictureOf(child).height(), room.height());
  ASSERT_LT(PictureOf(child).width() + 40, room.width());
  EXPECT_TRUE(child->Scroller()->verticalScrollBar()->isVisible());
  EXPECT_FALSE(child->Scroller()->horizontalScrollBar()->isVisible());
  // The viewport is exactly as wide as the picture, so the vertical bar sits beside it rather than
  // over it.
  EXPECT_EQ(child->Scroller()->viewport()->width(), PictureOf(child).width());
}

TEST_F(ChartWindow, AConversionResultBecomesAModifiedChart) {
  ConvertedBeads beads;
  // Three rows of four beads, alternating by column between red and blue (TColor keeps red in the
  // low byte).
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c)
      beads.push_back({c % 2 ? 0x0000FFu : 0xFF0000u, BeadPainted, BPsquare,
                       std::uint16_t(r), std::uint16_t(c)});
  TMDIChild* child = FromConversion(beads);
  ASSERT_NE(child, nullptr);
  // A converted chart starts modified, unlike a new one.
  EXPECT_TRUE(child->Modified);
  // The dimensions follow the row and column fields: 4 columns, 3 rows.
  EXPECT_EQ(child->Pattern->BeadPatternWidth(), 4);
  EXPECT_EQ(child->Pattern->BeadPatternHeight(), 3);
  EXPECT_FLOAT_EQ(child->Pattern->Zoom(), 1.0f);
  EXPECT_EQ(child->Caption(), QStringLiteral("photo"));
  // Only the two distinct colours enter the window's colour list.
  EXPECT_EQ(child->ColorList().size(), 2u);
  // Two colours only: activation takes the last entry for paint and fill.
  Glintweave->ClientArea->setActiveSubWindow(child);
  child->FormActivate();
  EXPECT_EQ(child->PaintIndex, 1);
  EXPECT_EQ(child->FillIndex, 1);
  // After activation, the frame's current paint colour and its swatch both show entry 1.
  EXPECT_EQ(Glintweave->CurrentPaintColor, child->ColorList()[1].ComponentColor());
  EXPECT_EQ(Glintweave->PaintColor->pixmap().toImage().pixelColor(0, 0),
            ToQColor(child->ColorList()[1].ComponentColor()));
  // Bead 1 is row 0, column 1, an odd column, so its centre is blue.
  const PlacedBead b = child->Pattern->Bead(1);
  EXPECT_EQ(child->Bitmap.Pixel((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2), 0x0000FFu);
}

TEST_F(ChartWindow, AnEmptyConversionResultMakesNoWindow) {
  // An empty list creates no window and leaves the workspace empty.
  EXPECT_EQ(FromConversion({}), nullptr);
  EXPECT_TRUE(Glintweave->ClientArea->subWindowList().isEmpty());
}

TEST_F(ChartWindow, ActivationChecksTheStyleAndGapsOfTheActiveChart) {
  TMDIChild* brick = NewChart(5, 5, BPbrick);
  TMDIChild* gapped = Open(WritePattern("gaps.bfp", BPpeyote, 4, 4, 3, 4));
  ASSERT_TRUE(brick && gapped);
  // Activation updates WindowActive on both windows and sets the frame's style and gap checks from
  // the active chart.
  Glintweave->ClientArea->setActiveSubWindow(gapped);
  EXPECT_TRUE(gapped->WindowActive);
  EXPECT_FALSE(brick->WindowActive);
  EXPECT_TRUE(Glintweave->Peyote1->isChecked());
  EXPECT_TRUE(Glintweave->RowGapItems[2]->isChecked());     // N31
  EXPECT_TRUE(Glintweave->ColumnGapItems[3]->isChecked());  // N42
  EXPECT_FALSE(Glintweave->RowGapItems[0]->isChecked());
  EXPECT_EQ(gapped->RowGap, 1);  // the window still remembers its own choice
  // Activation records the active chart's FileName in LastActiveChart.
  EXPECT_EQ(LastActiveChart, gapped->FileName);
  Glintweave->ClientArea->setActiveSubWindow(brick);
  EXPECT_TRUE(Glintweave->Brick1->isChecked());
  EXPECT_TRUE(Glintweave->RowGapItems[0]->isChecked());
  EXPECT_TRUE(Glintweave->ColumnGapItems[0]->isChecked());
  // An unsaved new chart carries the name NONAME1.
  EXPECT_EQ(LastActiveChart, QStringLiteral("NONAME1"));
}

TEST_F(ChartWindow, SetPatternStyleRelaysTheChartAndKeepsItsBeads) {
  TMDIChild* child = NewChart(20, 20);
  // Bead 21 (row 1, column 1) is painted green with one undo entry before the style changes,
  // passing only the picture canvas.
  ASSERT_TRUE(child->Pattern->PaintBeadAt(nullptr, child->PictureCanvas(), 21, BeadPainted, 0x00FF00, true));
  child->SetPatternStyle(BPbrick);
  // Brick lays the same 20 × 20 beads out as 214 × 150.
  EXPECT_EQ(PictureOf(child), QSize(214, 150));
  EXPECT_EQ(child->View()->size(), QSize(214, 150));
  // The relayout keeps colours and undo history and redraws the bead at its new place. It also
  // leaves painting resumed and progress hidden.
  EXPECT_EQ(child->Pattern->Beads()[21].Color, 0x00FF00u);
  EXPECT_EQ(child->Pattern->UndoList().size(), 1u);
  const PlacedBead b = child->Pattern->Bead(21);
  EXPECT_EQ(child->Bitmap.Pixel((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2), 0x00FF00u);
  EXPECT_FALSE(child->PaintingSuspended);
  EXPECT_FALSE(ProgressDlg->isVisible());
}

TEST_F(ChartWindow, SetGapsAndChangeBackGroundRebuildThePicture) {
  TMDIChild* child = NewChart(20, 20);
  // Row gap 2 and column gap 3 make each column 9 pixels and each row 11, so 20 × 20 beads give
  // 188 × 230.
  child->SetGaps(2, 3);
  EXPECT_EQ(child->Pattern->BeadSlackTop(), 2);
  EXPECT_EQ(child->Pattern->BeadSlackSide(), 3);
  EXPECT_EQ(PictureOf(child), QSize((6 + 3) * 20 + 8, 10 + 20 * (9 + 2)));
  // The new background reaches the picture margin, the window field, the pattern and its built-in
  // colour named BackGround.
  child->ChangeBackGround(0x123456);
  EXPECT_EQ(child->Bitmap.Pixel(0, 0), 0x123456u);
  EXPECT_EQ(child->BackGroundColor, 0x123456u);
  EXPECT_EQ(child->Pattern->BackGround(), 0x123456u);
  // found ends true only if the last entry named BackGround carries the new colour.
  bool found = false;
  for (const TColorEntry& e : child->Pattern->BuiltInColors())
    if (e.NameText() == QLatin1String("BackGround")) found = e.Color == 0x123456u;
  EXPECT_TRUE(found);
}

TEST_F(ChartWindow, GapsBeyondTheLargestPositionAreRefusedAndTheChartStays) {
  // 600 rows, so a row gap of 30000 pushes positions past the largest the layout accepts.
  TMDIChild* child = NewChart(600, 600);
  ASSERT_NE(child, nullptr);
  const QSize before = PictureOf(child);
  // Clears the recorded dialog texts so only the refusal can match.
  Ui.Clear();
  const PlacedBead last = child->Pattern->Bead(child->Pattern->Beads().size() - 1);
  // The call is refused: the too-large message appears, and the picture size, the slack and the
  // last bead's place all stay.
  child->SetGaps(30000, 1);
  EXPECT_TRUE(Ui.Texts().contains(QString::fromLatin1(ChartTooLargeText)));
  EXPECT_EQ(PictureOf(child), before);
  EXPECT_EQ(child->Pattern->BeadSlackTop(), 1);
  EXPECT_EQ(child->Pattern->Bead(child->Pattern->Beads().size() - 1).Bottom, last.Bottom);
}

TEST_F(ChartWindow, APictureOfManyGigabytesIsLaidOutWithoutMakingItsPixels) {
  // Gaps of 100 make a 63,608 by 65,410 pixel picture: 16 GiB were it kept.
  TMDIChild* child = NewChart(600, 600);
  ASSERT_NE(child, nullptr);
  Ui.Clear();
  // Each column takes 6 + 100 = 106 pixels and each row 9 + 100 = 109: 600 × 106 + 8 = 63608 and
  // 10 + 600 × 109 = 65410.
  ASSERT_TRUE(child->SetGaps(100, 100));
  Settle();
  // Unlike the 30000 row gap, these positions still fit, so no message is raised.
  EXPECT_TRUE(Ui.Texts().isEmpty()) << Ui.Texts().join('|').toStdString();
  EXPECT_EQ(PictureOf(child), QSize(63608, 65410));
  // The last column starts at 5 + 599 × 106 and is 6 pixels wide.
  EXPECT_EQ(child->Pattern->Bead(child->Pattern->Beads().size() - 1).Right, 5 + 599 * 106 + 6);
  const QSize shown = child->Scroller()->viewport()->size();
  // At most one viewport's worth of 4-byte pixels is held, not the whole picture.
  EXPECT_LE(child->PictureBytes(), std::size_t(shown.width()) * std::size_t(shown.height()) * 4);
}

TEST_F(ChartWindow, SavePatternReportsWhetherTheFileWasWritten) {
  TMDIChild* child = NewChart(4, 4);
  // One painted bead leaves one undo entry, showing whether a save clears it.
  child->Pattern->PaintBeadAt(nullptr, nullptr, 3, BeadPainted, 0x0000FF, true);
  child->FileName = Path("missing/dir/c.bfp");
  // A path in a missing directory makes SavePattern return false, and the undo list stays.
  EXPECT_FALSE(child->SavePattern());
  EXPECT_EQ(child->Pattern->UndoList().size(), 1u);  // kept: nothing was saved
  child->FileName = Path("c.bfp");
  // A writable path returns true and empties the undo list.
  EXPECT_TRUE(child->SavePattern());
  EXPECT_TRUE(child->Pattern->UndoList().empty());
}

TEST_F(ChartWindow, PaintingOneBeadRepaintsOnlyThatBead) {
  // 60 × 60, so one bead's rectangle is far smaller than the view.
  TMDIChild* child = NewChart(60, 60);
  // Settling first lets the initial full paint finish before the spy records.
  Settle();
  TPaintSpy spy;
  child->View()->installEventFilter(&spy);
  // Row 5, column 7 in row-major order.
  const int index = 5 * 60 + 7;
  ASSERT_TRUE(child->Pattern->PaintBeadAt(child->WindowCanvas(), child->PictureCanvas(), index,
                                          BeadPainted, 0x0000FF, true));
  const PlacedBead b = child->Pattern->Bead(index);
  // Right and Bottom are one past the bead, so the inclusive QRect ends at Right − 1 and Bottom −
  // 1.
  const QRect bead(QPoint(b.Left, b.Top), QPoint(b.Right - 1, b.Bottom - 1));
  // Painting draws into the picture at once, but only records the area in PendingRect until a
  // flush.
  EXPECT_EQ(child->PendingRect(), bead);
  EXPECT_EQ(child->Bitmap.Pixel(b.Left + 2, b.Top + 4), 0x0000FFu);
  child->FlushChanges();
  EXPECT_TRUE(child->PendingRect().isEmpty());
  Settle();
  EXPECT_FALSE(spy.Painted.isEmpty());
  // Every region the view painted after the flush lies inside that bead.
  EXPECT_TRUE(bead.contains(spy.Painted.boundingRect())) << spy.Painted.boundingRect().width();
  child->View()->removeEventFilter(&spy);
}

TEST_F(ChartWindow, ForgottenChangesAreRepaintedAtTheNextTurnOfTheLoop) {
  TMDIChild* child = NewChart(10, 10);
  Settle();
  // FillRect takes left, top, right and bottom with the far edges excluded, so (20, 20, 30, 25)
  // covers 10 × 5.
  child->PictureCanvas()->FillRect(20, 20, 30, 25, 0x00FFFF);
  EXPECT_EQ(child->PendingRect(), QRect(20, 20, 10, 5));
  // Without FlushChanges, the pending area is flushed on the event loop's next turn.
  Settle();
  EXPECT_TRUE(child->PendingRect().isEmpty());
  EXPECT_EQ(child->Bitmap.Pixel(25, 22), 0x00FFFFu);
}

TEST_F(ChartWindow, TheViewShowsBitmap) {
  TMDIChild* child = NewChart(10, 10);
  // Drawing straight into Bitmap needs RepaintChart before the view shows it. TColor 0x0000FF
  // appears as a red QColor.
  child->Bitmap.FillRect(0, 0, 4, 4, 0x0000FF);
  child->RepaintChart();
  Settle();
  const QImage shown = child->View()->grab(QRect(0, 0, 4, 4)).toImage();
  EXPECT_EQ(shown.pixelColor(1, 1), QColor(255, 0, 0));
}

TEST_F(ChartWindow, PopupHasTheChartCommands) {
  TMDIChild* child = NewChart(3, 3);
  QStringList captions;
  // Each entry as objectName=text, in menu order.
  for (QAction* a : child->PopupMenu1->actions()) captions << a->objectName() + "=" + a->text();
  EXPECT_EQ(captions, (QStringList{"Close1=&Close", "Save1=&Save", "AddRow1=Add Row",
                                   "AddColumn1=Add Column", "DeleteRow1=Delete Row",
                                   "DeleteCoumn1=Delete Coumn"}));
  // Ui.SaveFiles answers the save dialog, so Save1 on the unnamed chart saves there and the
  // caption takes the file name.
  Ui.SaveFiles = {Path("pop.bfp")};
  child->Save1->trigger();
  EXPECT_EQ(child->Caption(), QStringLiteral("pop.bfp"));
}

TEST_F(ChartWindow, NewChartReportsItsPhasesThroughTheProgressWindow) {
  TMDIChild* child = NewChart(40, 40);
  ASSERT_NE(child, nullptr);
  QStringList phases;
  for (const auto& p : Ui.Pending) {
    // Consecutive equal captions collapse, so phases lists each distinct step once, in order.
    if (phases.isEmpty() || phases.last() != p.ProgressCaption) phases << p.ProgressCaption;
    // Creating a new chart processes no user input during progress, and every step is shown.
    EXPECT_FALSE(p.IncludeUserInput);
    EXPECT_TRUE(p.ProgressVisible);
  }
  EXPECT_EQ(phases, (QStringList{"Creating Beads.", "Drawing Bitmap"}));
  EXPECT_FALSE(ProgressDlg->isVisible());
}

TEST_F(ChartWindow, AnOpenedChartReportsItsPhases) {
  const QString file = WritePattern("p.bfp", BPsquare, 30, 30);
  // Clearing after WritePattern keeps only the open's progress steps.
  Ui.Pending.clear();
  TMDIChild* child = Open(file);
  ASSERT_NE(child, nullptr);
  QStringList phases;
  for (const auto& p : Ui.Pending) {
    if (phases.isEmpty() || phases.last() != p.ProgressCaption) phases << p.ProgressCaption;
    // Input runs only while the read may be cancelled, and then it can reach
    // nothing but the modal progress window.
    if (p.IncludeUserInput) {
      EXPECT_EQ(p.ProgressCaption, QStringLiteral("Reading from file."));
      EXPECT_TRUE(p.ProgressModal);
    }
  }
  // The checking and drawing phases both appear, with drawing last; their captions differ from
  // NewChart's.
  ASSERT_GE(phases.size(), 2);
  EXPECT_TRUE(phases.contains(QStringLiteral("Checking Data.....")));
  EXPECT_EQ(phases.last(), QStringLiteral("Drawing Bitmap....."));
  EXPECT_FALSE(ProgressDlg->isVisible());
  // An opened chart starts at zoom 1 with zooming enabled.
  EXPECT_FLOAT_EQ(child->Pattern->Zoom(), 1.0f);
  EXPECT_TRUE(child->Pattern->IsZoom());
}

TEST_F(ChartWindow, WithoutTheProgressOptionNoProgressIsShown) {
  // With UseProgressBar off, creation records no progress step at all.
  Glintweave->UseProgressBar = false;
  TMDIChild* child = NewChart(40, 40);
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(Ui.Pending.empty());
  for (const auto& p : Ui.Pending) EXPECT_FALSE(p.ProgressVisible);
}

TEST_F(ChartWindow, AChartCannotBeClosedInTheMiddleOfItsOwnRelayout) {
  TMDIChild* child = NewChart(40, 40);
  Ui.Pending.clear();
  // Stays true until the first close attempt; a refused close turns it false and stops further
  // attempts.
  bool closeAnswered = true;
  Ui.OnPending = [&] {
    // Runs for each progress step the relayout reports, trying to close the chart while the
    // relayout is still running.
    if (Glintweave->MDIChildCount() && closeAnswered) closeAnswered = child->close();
  };
  child->SetPatternStyle(BPpeyote);
  Ui.OnPending = nullptr;
  // The relayout must have reported progress, or the callback never ran.
  ASSERT_FALSE(Ui.Pending.empty());
  EXPECT_FALSE(closeAnswered);
  // After the relayout the window is still there: in peyote, laid out at 288 × 414, and no longer
  // busy.
  Settle();
  ASSERT_EQ(Glintweave->MDIChildCount(), 1);
  EXPECT_EQ(child->Pattern->BeadPattern(), BPpeyote);
  EXPECT_EQ(PictureOf(child), QSize(288, 414));
  EXPECT_FALSE(child->Busy());
}

TEST_F(ChartWindow, APatternWiderThanSixteenBitPositionsOpensInAWindow) {
  // Mode 0 makes a new chart from NewWidth, NewHeight and NewStyle.
  Glintweave->CreateMode = 0;
  Glintweave->NewWidth = 20000;
  Glintweave->NewHeight = 3;
  Glintweave->NewStyle = BPsquare;
  TMDIChild* child = Glintweave->CreateMDIChild(QStringLiteral("NONAME1"));
  Settle();
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(Glintweave->ClientArea->subWindowList().size(), 1);
  EXPECT_FALSE(Ui.Texts().contains(QString::fromLatin1(ChartTooLargeText)));
  EXPECT_FALSE(ProgressDlg->isVisible());
  // 20000 × 7 + 8 = 140008 pixels wide, beyond 16-bit positions, and 3 × 10 + 10 = 40 high; it
  // opens without the too-large message.
  EXPECT_EQ(PictureOf(child), QSize(140008, 40));
}

}  // namespace
