// The conversion window on its real widgets: components, showing, zoom and
// scroll arithmetic, styles and reductions, converting and stopping, Start
// Over, Done and Cancel.
#include "ConversionFixtures.h"
#include "frame/GuiTest.h"

#include "conversion/ScanForm.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QToolButton>

#include <algorithm>
#include <malloc.h>

namespace {

// Texts expected from message boxes: Thinking is shown once for each action refused during a
// conversion, and NotConverted is the question Done asks when there is no result.
const QString Thinking = QStringLiteral("Please don't I'm thinking.");
const QString NotConverted =
    QStringLiteral("You Have not converted a file.  Do you want to exit anyway?");

// Every pixel a different colour, so a shifted or mis-scaled paint shows.
TColor Pattern(int x, int y) { return TColor((x * 7 + y * 3) & 0xFF) | TColor((x & 0xFF) << 8) | TColor((y & 0xFF) << 16); }

// Fixture for the conversion window Scan_f, built on GuiTest. Ui records the messages shown and
// replays queued answers.
class ScanWindow : public GuiTest {
protected:
  // The picture is saved as BMP under Path(name), and that path is returned for Show or BareWalk.
  // Pattern is the default, so misplaced pixels show up.
  QString Bitmap(const QString& name, int width, int height,
                 const std::function<TColor(int, int)>& colourOf = Pattern) {
    TPicture picture;
    FillPicture(picture, width, height, colourOf);
    const QString file = Path(name);
    EXPECT_TRUE(picture.Image().save(file, "BMP"));
    return file;
  }
  // Shows the window (not modally) on a picture in a client area of that size.
  void Show(const QString& file, int clientWidth = 600, int clientHeight = 400) {
    // ChosenFile must be set before show(), because showing the window is what loads the picture.
    // The asserts confirm the requested client size was applied.
    Scan_f->ChosenFile = file;
    Scan_f->SetClientSize(clientWidth, clientHeight);
    Scan_f->show();
    Settle();
    ASSERT_EQ(Scan_f->ClientWidth(), clientWidth);
    ASSERT_EQ(Scan_f->ClientHeight(), clientHeight);
  }
  void TearDown() override {
    // The window is hidden before GuiTest's own tear-down.
    if (Scan_f) Scan_f->hide();
    GuiTest::TearDown();
  }
  // The walk alone, on the same picture with the window's settings.
  static ConvertedBeads BareWalk(const QString& file, int beadSize, EPattern style,
                                 std::uint8_t mask = ReduceNone) {
    TImageLoad reader;
    TPicture source, work;
    EXPECT_TRUE(LoadPicture(reader, file, source, work));
    TWalkSettings s;
    s.BeadSize = beadSize;
    s.ConvertStyle = style;
    s.ReduceMask = mask;
    s.Converting = true;
    ConvertedBeads beads;
    WalkCells(work, s, beads);
    return beads;
  }
  static bool SameBeads(const ConvertedBeads& a, const ConvertedBeads& b) {
    // Compares count, then Color, Row, Column, Style and Status bead by bead. The order of the
    // beads matters.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].Color != b[i].Color || a[i].Row != b[i].Row || a[i].Column != b[i].Column ||
          a[i].Style != b[i].Style || a[i].Status != b[i].Status)
        return false;
    return true;
  }
  // True when nothing (neither a conversion nor outlines) has been drawn over the loaded picture.
  static bool WorkIsSource() { return Scan_f->WorkPicture.Image() == Scan_f->SourcePicture.Image(); }
  static QImage Screen() { return Scan_f->View->grab().toImage(); }
  static void ShowToolPanel() {
    // trigger() toggles the item, so it is pressed only when the panel is off.
    if (!Scan_f->ToolBar1->isChecked()) Scan_f->ToolBar1->trigger();
  }
  static void Click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton); }
};

TEST_F(ScanWindow, EveryComponentIsThereUnderItsName) {
  // Captions, including their spelling and spacing, are compared exactly.
  EXPECT_EQ(Scan_f->windowTitle(), QStringLiteral("Convert an a image"));
  struct TItem {
    const char* Name;
    const char* Caption;
  };
  const TItem items[] = {{"Done1", "&Done"},        {"Cancel1", "&Cancel"},
                         {"ToolBar1", "Tool Bar"},  {"Create1", "&Convert"},
                         {"Undo1", "&StartOver"},   {"OutLineBeads1", "OutLine Beads"},
                         {"Brick1", "Brick"},       {"Peyote1", "Peyote"},
                         {"TwoDropPeyote1", "Two Drop Peyote"}, {"Loom1", "loom"},
                         {"Square1", "Square"},     {"Herringbone1", "Herringbone"}, {"N01", " 0  %"},
                         {"N11", "12 %"},           {"N31", "25 %"},
                         {"N251", "38 %"},          {"N501", "50 %"}};
  for (const TItem& i : items) {
    auto* a = Scan_f->findChild<QAction*>(QString::fromLatin1(i.Name));
    ASSERT_NE(a, nullptr) << i.Name;
    EXPECT_EQ(a->text(), QString::fromLatin1(i.Caption)) << i.Name;
  }
  const TItem menus[] = {{"File1", "&File"}, {"View1", "&View"}, {"PatternM1", "&Pattern"},
                         {"Options1", "Options"}, {"Pattern1", "Pattern"},
                         {"ReduceColors1", "Reduce Colors by "}};
  for (const TItem& m : menus) {
    auto* menu = Scan_f->findChild<QMenu*>(QString::fromLatin1(m.Name));
    ASSERT_NE(menu, nullptr) << m.Name;
    EXPECT_EQ(menu->title(), QString::fromLatin1(m.Caption)) << m.Name;
  }
  const TItem hints[] = {{"ZoomInSpdBtn", "Zoom In"}, {"ZoomOutSpdBtn", "Zoom Out"},
                         {"UndoSpdBttn", "Start Over"}, {"ConvertSpdBttn", "Convert to Bitmap"},
                         {"ExitSptdBttn", ""}};
  for (const TItem& h : hints) {
    auto* b = Scan_f->findChild<QToolButton*>(QString::fromLatin1(h.Name));
    ASSERT_NE(b, nullptr) << h.Name;
    // ExitSptdBttn has no caption listed, so its tooltip is not checked; only its parent is.
    if (*h.Caption) {
      EXPECT_EQ(b->toolTip(), QString::fromLatin1(h.Caption)) << h.Name;
    }
    EXPECT_EQ(b->parentWidget(), Scan_f->SpeedPanel) << h.Name;
  }
  for (const char* name : {"SpeedPanel", "Panel3", "Panel2", "BeadSizeUpDwn", "RowPnl", "ColmnPnl",
                           "HScrlBar", "VScrlBar", "ProgressPnl", "ProgressLbl", "ProgressBar1",
                           "BitBtn1"})
    EXPECT_NE(Scan_f->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
  EXPECT_EQ(Scan_f->SpeedPanel->geometry(), QRect(15, 15, 118, 135));
  EXPECT_EQ(Scan_f->ProgressPnl->size(), QSize(160, 77));
  EXPECT_EQ(Scan_f->BitBtn1->text(), QStringLiteral("Big Cancel Button"));
  EXPECT_EQ(Scan_f->ProgressLbl->text(), QStringLiteral("Progress of Conversion"));
  EXPECT_EQ(Scan_f->ProgressBar1->maximum(), 100);
  // Bead size starts at 13, which the read-outs in later tests rely on.
  EXPECT_EQ(Scan_f->BeadSizeUpDwn->Position(), 13);
  EXPECT_EQ(Scan_f->OpenPictureDialog1.Request.Filter, QStringLiteral("Bitmaps (*.bmp)"));
}

TEST_F(ScanWindow, ShowingCentresASmallPictureWithReadOutsForBeadSizeThirteen) {
  // A 300 by 200 picture in a 600 by 400 area is centred at ((600-300)/2, (400-200)/2) =
  // (150,100), with no scroll bars. Its corners (0,0) and (299,199) land on screen at (150,100)
  // and (449,299). The pixels just outside are the palette's Dark shadow. The 160 by 77 progress
  // panel sits at (300-80, 200-38), with 77/2 rounded down.
  Show(Bitmap(QStringLiteral("small.bmp"), 300, 200));
  EXPECT_FALSE(Scan_f->HScrlBar->isVisible());
  EXPECT_FALSE(Scan_f->VScrlBar->isVisible());
  EXPECT_EQ(Scan_f->ScrollState, 0);
  EXPECT_EQ(Scan_f->PictureArea(), QRect(150, 100, 300, 200));
  EXPECT_EQ(Scan_f->ConvertStyle, BPsquare);
  EXPECT_TRUE(Scan_f->Square1->isChecked());
  EXPECT_TRUE(Scan_f->N01->isChecked());
  EXPECT_FALSE(Scan_f->SpeedPanel->isVisible());
  EXPECT_FALSE(Scan_f->ToolBar1->isChecked());
  EXPECT_FALSE(Scan_f->UndoSpdBttn->isEnabled());
  EXPECT_EQ(Scan_f->Panel2->text(), QStringLiteral("13"));
  const QImage screen = Screen();
  const QRgb shadow = Scan_f->View->palette().color(QPalette::Dark).rgb();
  // Masking with 0xFFFFFF drops alpha, so only the colour is compared.
  EXPECT_EQ(screen.pixel(150, 100) & 0xFFFFFFu, ToQRgb(Pattern(0, 0)) & 0xFFFFFFu);
  EXPECT_EQ(screen.pixel(449, 299) & 0xFFFFFFu, ToQRgb(Pattern(299, 199)) & 0xFFFFFFu);
  EXPECT_EQ(screen.pixel(149, 100), shadow);
  EXPECT_EQ(screen.pixel(450, 299), shadow);
  // The progress panel waits in the middle.
  EXPECT_EQ(Scan_f->ProgressPnl->pos(), QPoint(300 - 80, 200 - 38));
}

TEST_F(ScanWindow, ReadOutsFollowTheWalk) {
  Show(Bitmap(QStringLiteral("hundred.bmp"), 100, 100));
  // 100 by 100 at bead size 13, square: cells 8 by 12, twelve columns and eight rows.
  EXPECT_EQ(Scan_f->RowPnl->text(), QStringLiteral("8"));
  EXPECT_EQ(Scan_f->ColmnPnl->text(), QStringLiteral("12"));
  ShowToolPanel();
  Click(Scan_f->BeadSizeUpDwn->UpButton);
  EXPECT_EQ(Scan_f->Panel2->text(), QStringLiteral("14"));
  const int s = CellWidth(14, BPsquare), r = CellHeight(14, BPsquare);
  // This is ceil((98 - s) / s), written as (n + s - 1) / s. With the cell width 8 of bead size 13
  // it gives (90 + 7) / 8 = 12 columns. With cell height 12 it gives 97 / 12 = 8 rows.
  EXPECT_EQ(Scan_f->ColmnPnl->text(), QString::number((100 - s - 2 + s - 1) / s));
  EXPECT_EQ(Scan_f->RowPnl->text(), QString::number((100 - r - 2 + r - 1) / r));
}

TEST_F(ScanWindow, ZoomLevelsAndTheirSizes) {
  Show(Bitmap(QStringLiteral("zoom.bmp"), 300, 100), 1400, 900);
  ShowToolPanel();
  // Level 10 is factor 1.0. From 10 to 20 each level adds 0.2, so one click makes 300 by 100 into
  // 360 by 120. Below 10 each level is 0.1.
  Click(Scan_f->ZoomInSpdBtn);
  EXPECT_EQ(Scan_f->ZoomLevel, 11);
  EXPECT_EQ(Scan_f->ZoomedSize(), QSize(360, 120));  // factor 1.2
  EXPECT_EQ(Scan_f->PictureArea(), QRect((1400 - 360) / 2, (900 - 120) / 2, 360, 120));
  // Fifteen more clicks stop at level 20, so 20 is the ceiling; thirty clicks out stop at 1.
  for (int i = 0; i < 15; ++i) Click(Scan_f->ZoomInSpdBtn);
  EXPECT_EQ(Scan_f->ZoomLevel, 20);
  EXPECT_EQ(Scan_f->ZoomedSize(), QSize(900, 300));  // factor 3.0
  for (int i = 0; i < 30; ++i) Click(Scan_f->ZoomOutSpdBtn);
  EXPECT_EQ(Scan_f->ZoomLevel, 1);
  EXPECT_EQ(Scan_f->ZoomedSize(), QSize(30, 10));  // factor 0.1
  for (int i = 0; i < 6; ++i) Click(Scan_f->ZoomInSpdBtn);
  EXPECT_EQ(Scan_f->ZoomLevel, 7);
  // 0.7 in float is just under 0.7, so 100 times it truncates to 69, not 70.
  EXPECT_EQ(Scan_f->ZoomedSize().height(), 69);  // 100 times 0.7 in single precision
  // Hitting either end of the zoom range shows no message.
  EXPECT_TRUE(Ui.Messages.empty());
}

TEST_F(ScanWindow, ScaledPaintShowsEachScreenPixelsNearestPicturePixel) {
  Show(Bitmap(QStringLiteral("scaled.bmp"), 120, 80), 700, 500);
  for (int level : {20, 15, 10, 5}) {
    Scan_f->ZoomLevel = std::int16_t(level);
    Scan_f->LayoutView(false);
    Settle();
    const QRect area = Scan_f->PictureArea();
    const QImage screen = Screen();
    // Corners and middle of the picture on the screen come from the matching picture pixels.
    for (const QPoint& p : {area.topLeft(), area.bottomRight(), area.center()}) {
      // The nearest picture pixel is the offset scaled down and rounded toward zero. At level 20
      // the area is 360 wide, so the bottom-right offset 359 maps to 359*120/360 = 119.
      const int x = (p.x() - area.left()) * 120 / area.width();
      const int y = (p.y() - area.top()) * 80 / area.height();
      EXPECT_EQ(screen.pixel(p) & 0xFFFFFFu, ToQRgb(Pattern(x, y)) & 0xFFFFFFu) << level;
    }
  }
}

TEST_F(ScanWindow, AWidePictureScrollsToItsRightEdge) {
  struct TCase {
    int Width, Height;
    bool Horizontal, Vertical;
    int State;
  };
  // ScrollState is 3 for horizontal only, 2 for vertical only, 1 for both and 0 for neither. A
  // visible bar takes 15 pixels from the other direction.
  const TCase cases[] = {{800, 100, true, false, 3}, {200, 700, false, true, 2}, {800, 700, true, true, 1}};
  for (const TCase& c : cases) {
    Show(Bitmap(QStringLiteral("wide.bmp"), c.Width, c.Height), 600, 400);
    EXPECT_EQ(Scan_f->ScrollState, c.State);
    EXPECT_EQ(Scan_f->HScrlBar->isVisible(), c.Horizontal);
    EXPECT_EQ(Scan_f->VScrlBar->isVisible(), c.Vertical);
    const int usableWidth = 600 - (c.Vertical ? 15 : 0), usableHeight = 400 - (c.Horizontal ? 15 : 0);
    if (c.Horizontal) {
      // The bar's range is the overflow. For 800 wide in 600 the maximum is 200, and at that value
      // the picture's right edge is screen column 599.
      EXPECT_EQ(Scan_f->HScrlBar->maximum(), c.Width - usableWidth);
      Scan_f->HScrlBar->setValue(Scan_f->HScrlBar->maximum());
      Settle();
      EXPECT_EQ(Scan_f->PictureArea().right(), usableWidth - 1);
      const int y = Scan_f->PictureArea().top() + 5;
      EXPECT_EQ(Screen().pixel(usableWidth - 1, y) & 0xFFFFFFu,
                ToQRgb(Pattern(c.Width - 1, y - Scan_f->PictureArea().top())) & 0xFFFFFFu);
      Scan_f->HScrlBar->setValue(0);
      EXPECT_EQ(Scan_f->PictureArea().left(), 0);
    }
    if (c.Vertical) {
      EXPECT_EQ(Scan_f->VScrlBar->maximum(), c.Height - usableHeight);
      Scan_f->VScrlBar->setValue(Scan_f->VScrlBar->maximum());
      EXPECT_EQ(Scan_f->PictureArea().bottom(), usableHeight - 1);
    }
    Scan_f->hide();
  }
}

TEST_F(ScanWindow, ZoomingKeepsTheBarAtTheSameShareOfItsTravel) {
  // 1000 wide in 500 gives a maximum of 500, so 250 is half the travel. At zoom 1.2 the picture is
  // 1200 wide and the maximum is 700. Half of that is 350, which moves the picture's left edge to
  // -350.
  Show(Bitmap(QStringLiteral("share.bmp"), 1000, 100), 500, 400);
  Scan_f->HScrlBar->setValue(250);  // half of 500
  ShowToolPanel();
  Click(Scan_f->ZoomInSpdBtn);  // 1200 wide: maximum 700
  EXPECT_EQ(Scan_f->HScrlBar->maximum(), 700);
  EXPECT_EQ(Scan_f->HScrlBar->value(), 350);
  EXPECT_EQ(Scan_f->PictureArea().left(), -350);
}

TEST_F(ScanWindow, ZoomTwentyOnALargePictureAllocatesNoZoomedCopy) {
  Show(Bitmap(QStringLiteral("large.bmp"), 2000, 1500, [](int x, int y) { return TColor(x ^ y); }),
       800, 600);
  ShowToolPanel();
  // mallinfo2().uordblks is glibc's count of bytes in use. Ten clicks reach level 20 (factor 3). A
  // 6000 by 4500 copy at 4 bytes a pixel would be 108,000,000 bytes, far above the 16 MiB allowed.
  const size_t before = mallinfo2().uordblks;
  for (int i = 0; i < 10; ++i) Click(Scan_f->ZoomInSpdBtn);
  Settle();
  ASSERT_EQ(Scan_f->ZoomedSize(), QSize(6000, 4500));
  const size_t after = mallinfo2().uordblks;
  // A zoomed copy would be 108 MB; the screen-sized buffers are a few.
  EXPECT_LT(after, before + (size_t(16) << 20));
}

TEST_F(ScanWindow, StylesRefreshAndReductionsWaitForTheNextConversion) {
  const QString file = Bitmap(QStringLiteral("styles.bmp"), 100, 100);
  Show(file);
  // A pump interval of 0 is set before the conversions here.
  Scan_f->PumpIntervalMs = 0;
  struct TCase {
    QAction* Item;
    EPattern Style;
  };
  const TCase cases[] = {{Scan_f->Brick1, BPbrick}, {Scan_f->Peyote1, BPpeyote},
                         {Scan_f->TwoDropPeyote1, BP2DropPeyote}, {Scan_f->Loom1, BPloom},
                         {Scan_f->Herringbone1, BPherringbone}, {Scan_f->Square1, BPsquare}};
  // Each round converts, switches style, checks that the result was dropped and the picture
  // restored, then converts again and compares with BareWalk. Square comes last, so the reductions
  // below run in square.
  for (const TCase& c : cases) {
    Scan_f->Create1->trigger();
    ASSERT_FALSE(Scan_f->ConvertedBeads->empty());
    c.Item->trigger();
    EXPECT_EQ(Scan_f->ConvertStyle, c.Style);
    EXPECT_TRUE(c.Item->isChecked());
    // A style change discards the result and starts from the untouched picture.
    EXPECT_TRUE(Scan_f->ConvertedBeads->empty());
    EXPECT_TRUE(WorkIsSource());
    Scan_f->Create1->trigger();
    EXPECT_TRUE(SameBeads(*Scan_f->ConvertedBeads, BareWalk(file, 13, c.Style))) << int(c.Style);
    // Herringbone comes in whole pairs of columns.
    if (c.Style == BPherringbone) {
      const auto firstRow = std::count_if(Scan_f->ConvertedBeads->begin(), Scan_f->ConvertedBeads->end(),
                                          [](const ConvertedBead& b) { return b.Row == 0; });
      EXPECT_GT(firstRow, 0);
      EXPECT_EQ(firstRow % 2, 0);
    }
  }
  struct TReduce {
    QAction* Item;
    std::uint8_t Mask;
  };
  const TReduce reductions[] = {{Scan_f->N11, Reduce12}, {Scan_f->N31, Reduce25},
                                {Scan_f->N251, Reduce38}, {Scan_f->N501, Reduce50},
                                {Scan_f->N01, ReduceNone}};
  // Choosing a reduction only stores the mask; the current beads stay until the next Convert uses
  // it. N01 comes last, which leaves ReduceNone set.
  for (const TReduce& r : reductions) {
    const ConvertedBeads kept = *Scan_f->ConvertedBeads;
    r.Item->trigger();
    EXPECT_EQ(Scan_f->ReduceMask, r.Mask);
    EXPECT_TRUE(SameBeads(*Scan_f->ConvertedBeads, kept));  // nothing redrawn
    Scan_f->Create1->trigger();
    EXPECT_TRUE(SameBeads(*Scan_f->ConvertedBeads, BareWalk(file, 13, BPsquare, r.Mask))) << int(r.Mask);
  }
}

// Right-angle weave from the Pattern menu: the walk lays its units over the
// picture read from the file, and the choice is kept for the next showing.
TEST_F(ScanWindow, RightAngleWeaveWalksUnitsAndIsKept) {
  const QString file = Bitmap(QStringLiteral("raw.bmp"), 100, 100);
  Show(file);
  Scan_f->PumpIntervalMs = 0;
  auto* raw = Scan_f->findChild<QAction*>(QStringLiteral("Raw1"));
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(raw->text(), QStringLiteral("Right-angle weave"));
  raw->trigger();
  EXPECT_EQ(Scan_f->ConvertStyle, BPraw);
  EXPECT_TRUE(raw->isChecked());
  Scan_f->Create1->trigger();
  const ConvertedBeads& beads = *Scan_f->ConvertedBeads;
  EXPECT_TRUE(SameBeads(beads, BareWalk(file, 13, BPraw)));
  // 100 pixels hold 4 units of 20 each way: kept 5 columns by 9 rows.
  ASSERT_EQ(beads.size(), 45u);
  EXPECT_EQ(beads.back().Row, 8);
  EXPECT_EQ(beads.back().Column, 4);
  EXPECT_EQ(Scan_f->RowPnl->text(), QStringLiteral("9"));
  EXPECT_EQ(Scan_f->ColmnPnl->text(), QStringLiteral("5"));
  Scan_f->hide();
  Settle();
  // After hiding and showing again, the right-angle weave choice must still be selected.
  Show(file);
  EXPECT_EQ(Scan_f->ConvertStyle, BPraw);
  EXPECT_TRUE(raw->isChecked());
}

TEST_F(ScanWindow, AUniformPictureAtFiftyPercentGivesItsCoarsenedColour) {
  // At 50% every channel of 0x9B5713 keeps only its high four bits: 9B becomes 90, 57 becomes 50
  // and 13 becomes 10. At bead size 13 the 12 by 8 grid gives 96 beads.
  Show(Bitmap(QStringLiteral("uniform.bmp"), 100, 100, [](int, int) { return TColor(0x9B5713); }));
  Scan_f->N501->trigger();
  Scan_f->Create1->trigger();
  ASSERT_EQ(Scan_f->ConvertedBeads->size(), 96u);
  for (const ConvertedBead& b : *Scan_f->ConvertedBeads) ASSERT_EQ(b.Color, 0x905010u);
}

TEST_F(ScanWindow, OutlinesDrawTheGridAndGoAgainWithTheSwitch) {
  const QString file = Bitmap(QStringLiteral("outline.bmp"), 100, 100, [](int, int) { return TColor(0xFFFFFF); });
  Show(file);
  Scan_f->OutLineBeads1->trigger();
  EXPECT_TRUE(Scan_f->OutlineBeads);
  // Turning outlines on draws them at once on a white picture. The cell corner (0,0) takes the
  // outline colour while (4,4), inside the cell, stays white. Turning them off restores the loaded
  // picture.
  EXPECT_EQ(Scan_f->WorkPicture.Pixel(0, 0), CellOutlineColor);
  EXPECT_EQ(Scan_f->WorkPicture.Pixel(4, 4), 0xFFFFFFu);
  Scan_f->OutLineBeads1->trigger();
  EXPECT_TRUE(WorkIsSource());
}

TEST_F(ScanWindow, TheStitchReductionAndOutlinesAreKeptForTheNextShowing) {
  const QString file = Bitmap(QStringLiteral("kept.bmp"), 100, 100);
  Show(file);
  Scan_f->Peyote1->trigger();
  Scan_f->N31->trigger();
  Scan_f->OutLineBeads1->trigger();
  Scan_f->hide();
  Settle();
  Show(file);
  EXPECT_EQ(Scan_f->ConvertStyle, BPpeyote);
  EXPECT_TRUE(Scan_f->Peyote1->isChecked());
  EXPECT_EQ(Scan_f->ReduceMask, Reduce25);
  EXPECT_TRUE(Scan_f->N31->isChecked());
  EXPECT_TRUE(Scan_f->OutlineBeads);
  EXPECT_TRUE(Scan_f->OutLineBeads1->isChecked());
  // The stored outline setting alone does not draw anything on showing.
  EXPECT_FALSE(WorkIsSource()) << "the outlines are not drawn";
  Scan_f->hide();
  Settle();
  // Values no menu item has (a hand-edited file) leave the window's own defaults.
  QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Glintweave"),
                     QStringLiteral("Glintweave"));
  // A style of 77 and a non-numeric reduction match no menu item. The next showing falls back to
  // square and no reduction.
  settings.setValue(QStringLiteral("ConvertPicture/Style"), 77);
  settings.setValue(QStringLiteral("ConvertPicture/Reduce"), QStringLiteral("half"));
  settings.sync();
  Show(file);
  EXPECT_EQ(Scan_f->ConvertStyle, BPsquare);
  EXPECT_TRUE(Scan_f->Square1->isChecked());
  EXPECT_EQ(Scan_f->ReduceMask, ReduceNone);
}

TEST_F(ScanWindow, TheBigCancelButtonStopsTheWalkAndRestoresThePicture) {
  const QString file = Bitmap(QStringLiteral("cancel.bmp"), 200, 200);
  Show(file);
  Scan_f->OutLineBeads1->trigger();
  Scan_f->PumpIntervalMs = 0;
  int pumps = 0;
  bool panelShown = false, controlsOff = false;
  // The hook runs on each pump while the walk runs. On the tenth pump of a conversion it records
  // the panel and control states, then presses the big button.
  Ui.OnPending = [&] {
    if (!Scan_f->Converting) return;
    if (++pumps == 10) {
      panelShown = Scan_f->ProgressPnl->isVisible();
      controlsOff = !Scan_f->ConvertSpdBttn->isEnabled() && !Scan_f->BeadSizeUpDwn->isEnabled() &&
                    !Scan_f->PatternM1->menuAction()->isEnabled() && !Scan_f->Create1->isEnabled();
      Click(Scan_f->BitBtn1);
    }
  };
  Scan_f->ConvertSpdBttn->click();
  Ui.OnPending = nullptr;
  EXPECT_TRUE(panelShown);
  EXPECT_TRUE(controlsOff);
  // Fewer pumps than a whole walk's beads shows the walk stopped early.
  EXPECT_LT(pumps, int(BareWalk(file, 13, BPsquare).size()));
  EXPECT_TRUE(Scan_f->ConvertedBeads->empty());
  EXPECT_FALSE(Scan_f->Converting);
  EXPECT_FALSE(Scan_f->CancelRequested);
  EXPECT_FALSE(Scan_f->ProgressPnl->isVisible());
  EXPECT_TRUE(Scan_f->ConvertSpdBttn->isEnabled());
  // Restored, with the outlines that are on.
  EXPECT_EQ(Scan_f->WorkPicture.Pixel(0, 0), CellOutlineColor);
  EXPECT_EQ(Scan_f->WorkPicture.Pixel(4, 4), Pattern(4, 4));
  // The walk let user input through, so the button could be pressed.
  bool withInput = false;
  // At least one pump must have let user input through, so that the button press could arrive.
  for (const auto& p : Ui.Pending) withInput = withInput || p.IncludeUserInput;
  EXPECT_TRUE(withInput);
}

TEST_F(ScanWindow, DuringAConversionZoomAndClicksOnThePictureAreRefused) {
  Show(Bitmap(QStringLiteral("busy.bmp"), 200, 200));
  ShowToolPanel();
  Scan_f->PumpIntervalMs = 0;
  int pumps = 0;
  // On the fifth pump a zoom click, a click on the picture and a direct zoom-out call are each
  // refused with Thinking. The zoom stays at 10, and the walk runs to the end.
  Ui.OnPending = [&] {
    if (!Scan_f->Converting || ++pumps != 5) return;
    Click(Scan_f->ZoomInSpdBtn);
    QTest::mouseClick(Scan_f->View, Qt::LeftButton, {}, QPoint(300, 300));
    Scan_f->ZoomOutSpdBtnClick();
  };
  Click(Scan_f->ConvertSpdBttn);
  Ui.OnPending = nullptr;
  EXPECT_EQ(Ui.Texts(), (QStringList{Thinking, Thinking, Thinking}));
  EXPECT_EQ(Scan_f->ZoomLevel, 10);
  EXPECT_FALSE(Scan_f->ConvertedBeads->empty());  // the conversion went on to the end
}

TEST_F(ScanWindow, CancelOrDoneDuringAConversionStopTheWalkFirst) {
  struct TCase {
    const char* Name;
    // A pointer to a QAction member of the window, so one loop can trigger Cancel1 or Done1.
    QAction* TScan_f::*Item;
    std::deque<TAnswer> Answers;
    bool Closes;
    QStringList Questions;
  };
  const TCase cases[] = {
      {"cancel, yes", &TScan_f::Cancel1, {TAnswer::Yes}, true, {QStringLiteral("Do you want to Cancel?")}},
      {"cancel, no", &TScan_f::Cancel1, {TAnswer::No}, false, {QStringLiteral("Do you want to Cancel?")}},
      {"done, then yes", &TScan_f::Done1, {TAnswer::Yes}, true, {NotConverted}},
      {"done, then no", &TScan_f::Done1, {TAnswer::No}, false, {NotConverted}},
  };
  const QString file = Bitmap(QStringLiteral("stop.bmp"), 200, 200);
  for (const TCase& c : cases) {
    Show(file);
    Scan_f->PumpIntervalMs = 0;
    Ui.Clear();
    Ui.Answers = c.Answers;
    int pumps = 0;
    bool stillConverting = false;
    // Triggered at the tenth pump. stillConverting proves the window did not close while the walk
    // was still running.
    Ui.OnPending = [&] {
      if (!Scan_f->Converting || ++pumps != 10) return;
      (Scan_f->*c.Item)->trigger();
      stillConverting = Scan_f->Converting && Scan_f->isVisible();
    };
    Click(Scan_f->ConvertSpdBttn);
    Ui.OnPending = nullptr;
    const size_t whole = BareWalk(file, 13, BPsquare).size();
    EXPECT_TRUE(stillConverting) << c.Name;  // nothing closed under the running walk
    EXPECT_EQ(Ui.Texts(), c.Questions) << c.Name;
    EXPECT_EQ(Scan_f->isVisible(), !c.Closes) << c.Name;
    // Done always stops the walk. Cancel stops it only when answered Yes; answered No, the walk
    // finishes with every bead.
    const bool stopped = c.Closes || c.Item == &TScan_f::Done1;
    if (stopped) {
      // No list that starts or ends part way through the grid survives.
      EXPECT_TRUE(Scan_f->ConvertedBeads->empty()) << c.Name;
      EXPECT_TRUE(WorkIsSource()) << c.Name;
    } else {
      EXPECT_EQ(Scan_f->ConvertedBeads->size(), whole) << c.Name;
    }
    Scan_f->hide();
  }
}

TEST_F(ScanWindow, StartOverDoneAndCancelWhenIdle) {
  const QString file = Bitmap(QStringLiteral("idle.bmp"), 100, 100);
  Show(file);
  ShowToolPanel();
  Click(Scan_f->ConvertSpdBttn);
  EXPECT_TRUE(Scan_f->UndoSpdBttn->isEnabled());
  // Start Over drops the result, restores the picture and disables itself.
  Click(Scan_f->UndoSpdBttn);
  EXPECT_TRUE(Scan_f->ConvertedBeads->empty());
  EXPECT_TRUE(WorkIsSource());
  EXPECT_FALSE(Scan_f->UndoSpdBttn->isEnabled());

  // With no result, Done asks twice, under the "Warnning" caption. Both No and Cancel keep the
  // window open.
  Ui.Answers = {TAnswer::No, TAnswer::Cancel};
  Scan_f->Done1->trigger();
  Scan_f->Done1->trigger();
  EXPECT_TRUE(Scan_f->isVisible());
  EXPECT_EQ(Ui.Texts(), (QStringList{NotConverted, NotConverted}));
  EXPECT_EQ(Ui.Messages[0].Caption, QStringLiteral("Warnning"));

  Ui.Clear();
  Scan_f->Create1->trigger();
  Ui.Answers = {TAnswer::No};
  Scan_f->Cancel1->trigger();
  EXPECT_TRUE(Scan_f->isVisible());
  EXPECT_FALSE(Scan_f->ConvertedBeads->empty());
  // With a result, Done closes without a question and keeps the beads. The only recorded text is
  // Cancel's earlier question.
  Scan_f->Done1->trigger();  // a result: no question
  EXPECT_FALSE(Scan_f->isVisible());
  EXPECT_FALSE(Scan_f->ConvertedBeads->empty());
  EXPECT_EQ(Ui.Texts(), QStringList{QStringLiteral("Do you want to Cancel?")});

  Show(file);
  Scan_f->Create1->trigger();
  Ui.Answers = {TAnswer::Yes};
  // Escape acts as Cancel. Answered Yes, it closes the window and drops the result.
  QTest::keyClick(Scan_f, Qt::Key_Escape);  // Escape is Cancel
  EXPECT_FALSE(Scan_f->isVisible());
  EXPECT_TRUE(Scan_f->ConvertedBeads->empty());
}

TEST_F(ScanWindow, ViewToolBarAndTheSmallButtonShowAndHideThePanel) {
  Show(Bitmap(QStringLiteral("panel.bmp"), 100, 100));
  Scan_f->ToolBar1->trigger();
  EXPECT_TRUE(Scan_f->SpeedPanel->isVisible());
  Click(Scan_f->ExitSptdBttn);
  EXPECT_FALSE(Scan_f->SpeedPanel->isVisible());
  EXPECT_FALSE(Scan_f->ToolBar1->isChecked());
  Scan_f->ToolBar1->trigger();
  Scan_f->hide();
  Show(Bitmap(QStringLiteral("panel.bmp"), 100, 100));
  // The panel was left shown before hiding, but it starts hidden at every showing.
  EXPECT_FALSE(Scan_f->SpeedPanel->isVisible());  // hidden at every showing
}

TEST_F(ScanWindow, DraggingTheStripCarriesThePanelWithinTheWindow) {
  Show(Bitmap(QStringLiteral("drag.bmp"), 100, 100), 600, 400);
  ShowToolPanel();
  struct TCase {
    QPoint To;  // in the view
    QPoint Expected;
  };
  // The panel is 118 by 135 and is kept inside the 600 by 400 view. (590,390) clamps to (482,265)
  // and negative targets clamp to (0,0). The first case expects the panel's corner at the
  // pointer's view position.
  const TCase cases[] = {{{200, 150}, {200, 150}}, {{590, 390}, {600 - 118, 400 - 135}}, {{-50, -20}, {0, 0}}};
  for (const TCase& c : cases) {
    QWidget* strip = Scan_f->Panel3;
    QTest::mousePress(strip, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_TRUE(Scan_f->DraggingPanel);
    // The move is built in the strip's coordinates, with the left button held, so the drag follows
    // it.
    QMouseEvent move(QEvent::MouseMove, QPointF(strip->mapFrom(Scan_f->View, c.To)),
                     QPointF(strip->mapToGlobal(strip->mapFrom(Scan_f->View, c.To))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(strip, &move);
    QTest::mouseRelease(strip, Qt::LeftButton, {}, strip->mapFrom(Scan_f->View, c.To));
    EXPECT_FALSE(Scan_f->DraggingPanel);
    EXPECT_EQ(Scan_f->SpeedPanel->pos(), c.Expected);
    EXPECT_TRUE(Scan_f->SpeedPanel->isVisible());
  }
}

TEST_F(ScanWindow, AFileTheReaderRefusesShowsNoPictureAndConvertsNothing) {
  Show(Bitmap(QStringLiteral("good.bmp"), 100, 100));
  Scan_f->hide();
  const QString bad = Path(QStringLiteral("bad.bmp"));
  QFile f(bad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Begins with "BM", but the rest is not a bitmap. The reader shows its message, both pictures
  // stay empty and Convert produces no beads.
  f.write("BM this is no bitmap at all");
  f.close();
  Ui.Clear();
  Show(bad);
  EXPECT_FALSE(Ui.Messages.empty());  // the reader's own message
  EXPECT_TRUE(Scan_f->WorkPicture.IsEmpty());
  EXPECT_TRUE(Scan_f->SourcePicture.IsEmpty());
  Scan_f->Create1->trigger();
  EXPECT_TRUE(Scan_f->ConvertedBeads->empty());
}

}  // namespace
