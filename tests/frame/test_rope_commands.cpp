// The bead crochet rope where the user meets it: File > New's "Bead Crochet
// Rope" and Pattern > Style's, on the real windows found by their names.
#include "NewPatternTest.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// Exact text shown when beads around is out of range; the tests count how often it appears in
// Ui.Texts(), so it must match the dialog's wording character for character.
const QString AroundRefused = QStringLiteral("I am sorry a bead crochet rope has 3 to 300 beads around.");

// Fixture that reaches the rope through the New dialog's radio button and the Style menu's
// actions, and paints a recognisable set of beads so the tests can check that a change of style
// keeps them.
class RopeCommands : public NewPatternTest {
protected:
  // Runs File > New with the rope radio button chosen and the width and height typed as text; the
  // outcome reports whether the dialog stayed open, the width caption and whether the round box
  // was enabled.
  TNewOutcome NewRope(const QString& width, const QString& height) {
    return NewThroughDialog("CrochetRBtn", width, height);
  }
  // Finds the Style menu's rope action by object name; it can be nullptr, which is why the tests
  // assert on it before they use it.
  static QAction* Rope() { return Glintweave->findChild<QAction*>(QStringLiteral("Crochet1")); }
  // Worked In the Round action, checked for enabled or greyed as the style changes.
  static QAction* Round() { return Glintweave->findChild<QAction*>(QStringLiteral("WorkedInRound1")); }
  // Paints every third bead (0, 3, 6, ...) with a colour computed from its index, so a bead that
  // ends up at another index shows the wrong colour.
  static void PaintSome(TMDIChild* child) {
    const int count = int(child->Pattern->Beads().size());
    for (int i = 0; i < count; i += 3)
      child->Pattern->PaintBeadAt(child->PictureCanvas(), nullptr, i, BeadPainted, TColor(0x030507 * (i + 1)), true);
  }
  // Checks exactly what PaintSome left behind: for example, index 6 must be painted with
  // TColor(0x030507 * 7), and index 7 must not be painted.
  static void ExpectPainted(TMDIChild* child) {
    const auto& beads = child->Pattern->Beads();
    for (std::size_t i = 0; i < beads.size(); ++i) {
      if (i % 3 == 0) {
        EXPECT_EQ(beads[i].State, BeadPainted) << i;
        EXPECT_EQ(beads[i].Color, TColor(0x030507 * (i + 1))) << i;
      } else {
        EXPECT_NE(beads[i].State, BeadPainted) << i;
      }
    }
  }
};

// A rope of 8 around and 5 high, checked through the pattern, its drawn geometry, its picture and
// the menu state.
TEST_F(RopeCommands, NewMakesARopeOfTheBeadsAroundDrawnUnrolled) {
  const TNewOutcome out = NewRope(QStringLiteral("8"), QStringLiteral("5"));
  EXPECT_FALSE(out.StillOpen);
  EXPECT_EQ(out.WidthCaption, QStringLiteral("Beads around ( 3 to 300 )"));
  EXPECT_FALSE(out.RoundEnabled);
  ASSERT_EQ(Glintweave->MDIChildCount(), 1);
  TMDIChild* child = Glintweave->MDIChildren(0);
  EXPECT_EQ(child->Pattern->BeadPattern(), BPcrochet);
  EXPECT_EQ(child->Pattern->BeadPatternWidth(), 8);
  EXPECT_EQ(child->Pattern->BeadPatternHeight(), 5);
  // 8 beads around times 5 rows gives 40 beads in all.
  EXPECT_EQ(child->Pattern->Beads().size(), 40u);
  // Unrolled: 40 beads at 8 1/2 a turn make 5 drawn rows of up to 9 beads.
  const TStitchGeometry g = child->Pattern->Geometry();
  ASSERT_TRUE(g.Rope());
  EXPECT_EQ(g.DrawnRows(), 5);
  // The child's bitmap must be sized to the picture the rope geometry asks for.
  EXPECT_EQ(QSize(child->Bitmap.Width(), child->Bitmap.Height()), child->Pattern->PictureSize());
  // The first bead crocheted lies in the picture's bottom row, the last in its top.
  const PlacedBead first = child->Pattern->Bead(std::size_t(g.RopeIndex(0)));
  const PlacedBead last = child->Pattern->Bead(std::size_t(g.RopeIndex(39)));
  EXPECT_GT(first.Top, last.Top);
  ASSERT_NE(Rope(), nullptr);
  EXPECT_TRUE(Rope()->isChecked());
  // Once the chart is a rope, the round action is greyed.
  EXPECT_FALSE(Round()->isEnabled());
  // An accepted width must not produce the refusal text.
  EXPECT_FALSE(Ui.Texts().contains(AroundRefused));
}

TEST_F(RopeCommands, NewRefusesARopeOutsideThreeToThreeHundredAroundAndStaysOpen) {
  const struct {
    const char* Width;
    bool Made;
  } cases[] = {{"2", false}, {"301", false}, {"0", false}, {"3", true}, {"300", true}};
  int made = 0;
  for (const auto& c : cases) {
    // Clearing the recorded texts on each pass keeps the refusal count to the current case only.
    Ui.Clear();
    const TNewOutcome out = NewRope(QString::fromLatin1(c.Width), QStringLiteral("4"));
    // A refused width leaves the dialog open, and an accepted one closes it.
    EXPECT_EQ(out.StillOpen, !c.Made) << c.Width;
    EXPECT_EQ(Ui.Texts().count(AroundRefused), c.Made ? 0 : 2) << c.Width;  // at Apply and at OK
    if (c.Made) ++made;
    // made counts only accepted widths, so the number of children rises by one for each of those
    // and stays the same after a refusal.
    ASSERT_EQ(Glintweave->MDIChildCount(), made) << c.Width;
    if (c.Made) {
      TMDIChild* child = Glintweave->MDIChildren(made - 1);
      EXPECT_EQ(child->Pattern->BeadPattern(), BPcrochet) << c.Width;
      // Compared as text, so the stored width reads back exactly as it was typed.
      EXPECT_EQ(QString::number(child->Pattern->BeadPatternWidth()), QString::fromLatin1(c.Width));
    }
  }
}

TEST_F(RopeCommands, TheRopeChoiceTurnsTheWidthIntoBeadsAroundAndGreysTheRoundBox) {
  TPatternSize_f* d = PatternSize_f;
  d->show();
  // Settle lets the shown dialog lay itself out before the geometries are compared.
  Settle();
  auto* rope = d->findChild<QRadioButton*>(QStringLiteral("CrochetRBtn"));
  ASSERT_NE(rope, nullptr);
  EXPECT_EQ(rope->text(), QStringLiteral("Bead Crochet Rope"));
  // Inside the style group, clear of the other choices.
  EXPECT_EQ(rope->parentWidget(), d->RadioGroup1);
  for (QRadioButton* other : {d->BrickRBtn, d->PeyoteRBtn, d->SquareRBtn, d->TwoDrop})
    EXPECT_FALSE(rope->geometry().intersects(other->geometry())) << other->objectName().toStdString();
  EXPECT_TRUE(d->RadioGroup1->rect().contains(rope->geometry()));
  // Worked In the Round is checked first, so the test can later see that the rope greys it without
  // clearing the check, and that Peyote enables it again still checked.
  QTest::mouseClick(d->WorkedInRound, Qt::LeftButton, {}, QPoint(8, 10));
  ASSERT_TRUE(d->WorkedInRound->isChecked());
  QTest::mouseClick(rope, Qt::LeftButton, {}, QPoint(8, 10));
  EXPECT_EQ(d->StyleChoice, BPcrochet);
  EXPECT_EQ(d->Label1->text(), QStringLiteral("Beads around ( 3 to 300 )"));
  EXPECT_FALSE(d->WorkedInRound->isEnabled());
  // The arrows keep within the beads a rope can have.
  d->WidthEdit->setText(QStringLiteral("299"));
  // Three clicks up from 299 stop at 300, the rope's upper limit.
  for (int i = 0; i < 3; ++i) QTest::mouseClick(d->UpDown2->UpButton, Qt::LeftButton);
  EXPECT_EQ(d->WidthEdit->text(), QStringLiteral("300"));
  d->WidthEdit->setText(QStringLiteral("4"));
  // Three clicks down from 4 stop at 3, the rope's lower limit.
  for (int i = 0; i < 3; ++i) QTest::mouseClick(d->UpDown2->DownButton, Qt::LeftButton);
  EXPECT_EQ(d->WidthEdit->text(), QStringLiteral("3"));
  QTest::mouseClick(d->PeyoteRBtn, Qt::LeftButton, {}, QPoint(8, 10));
  EXPECT_EQ(d->Label1->text(), QStringLiteral("Pattern Width ( number of beads wide )"));
  // Under Peyote the floor of 3 no longer holds, so one click down from 3 gives 2.
  QTest::mouseClick(d->UpDown2->DownButton, Qt::LeftButton);
  EXPECT_EQ(d->WidthEdit->text(), QStringLiteral("2"));
  EXPECT_TRUE(d->WorkedInRound->isEnabled());
  EXPECT_TRUE(d->WorkedInRound->isChecked());
  // Cancel forgets the rope with the rest.
  QTest::mouseClick(rope, Qt::LeftButton, {}, QPoint(8, 10));
  // Choosing the rope and then Cancel must leave the caption and the round box as they are for a
  // non-rope style.
  QTest::mouseClick(d->CancelBtn, Qt::LeftButton);
  EXPECT_EQ(d->Label1->text(), QStringLiteral("Pattern Width ( number of beads wide )"));
  EXPECT_TRUE(d->WorkedInRound->isEnabled());
}

// A painted 10 by 7 peyote chart worked in the round, turned into a rope and then back to square.
TEST_F(RopeCommands, StyleToRopeAndBackKeepsTheBeadsAndGreysWorkedInTheRound) {
  TMDIChild* child = NewChart(10, 7, BPpeyote);
  ASSERT_NE(child, nullptr);
  ASSERT_TRUE(child->SetWorkedInRound(true));
  PaintSome(child);
  ASSERT_NE(Rope(), nullptr);
  EXPECT_TRUE(Round()->isEnabled());
  Rope()->trigger();
  Settle();
  EXPECT_EQ(child->Pattern->BeadPattern(), BPcrochet);
  EXPECT_EQ(child->Pattern->BeadPatternWidth(), 10);
  EXPECT_EQ(child->Pattern->BeadPatternHeight(), 7);
  ExpectPainted(child);
  EXPECT_TRUE(child->Pattern->Geometry().Rope());
  EXPECT_EQ(QSize(child->Bitmap.Width(), child->Bitmap.Height()), child->Pattern->PictureSize());
  EXPECT_TRUE(Rope()->isChecked());
  EXPECT_FALSE(Round()->isEnabled());
  // The bead under each bead's centre is that bead: the picture is the rope's.
  for (int i = 0; i < 70; i += 9) {
    const PlacedBead b = child->Pattern->Bead(std::size_t(i));
    // Hit-testing at the centre of bead i must return i itself, which shows the picture and the
    // rope layout agree.
    EXPECT_EQ(child->Pattern->NearestBead((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2), i) << i;
  }
  // The return to Square must keep the painting, check Square and enable Round again.
  Glintweave->Square1->trigger();
  Settle();
  EXPECT_EQ(child->Pattern->BeadPattern(), BPsquare);
  ExpectPainted(child);
  EXPECT_TRUE(Glintweave->Square1->isChecked());
  EXPECT_TRUE(Round()->isEnabled());
  EXPECT_EQ(QSize(child->Bitmap.Width(), child->Bitmap.Height()), child->Pattern->PictureSize());
}

TEST_F(RopeCommands, AChartTooWideOrTooNarrowForARopeIsLeftAsItIs) {
  // Both widths lie just outside 3 to 300, one on each side.
  for (const int width : {2, 301}) {
    Ui.Clear();
    TMDIChild* child = NewChart(width, 3, BPbrick);
    ASSERT_NE(child, nullptr);
    PaintSome(child);
    // Picture size taken before the rope command, to show afterwards that nothing was redrawn at
    // another size.
    const QSize picture(child->Bitmap.Width(), child->Bitmap.Height());
    Rope()->trigger();
    Settle();
    EXPECT_EQ(child->Pattern->BeadPattern(), BPbrick) << width;
    EXPECT_EQ(QSize(child->Bitmap.Width(), child->Bitmap.Height()), picture) << width;
    ExpectPainted(child);
    EXPECT_TRUE(Glintweave->Brick1->isChecked()) << width;
    EXPECT_FALSE(Rope()->isChecked()) << width;
    // Exactly one message, naming the chart's width; anything else in Ui.Texts() fails the test.
    EXPECT_EQ(Ui.Texts(), QStringList{QStringLiteral("This chart is %1 beads wide, and a bead crochet rope has 3 to "
                                                     "300 beads around.\nThe chart stays as it is.")
                                          .arg(width)})
        << width;
  }
}

}  // namespace
