// Right-angle weave where the user meets it: File > New's "Right-angle
// weave" sized in units, Pattern > Style's, on the real windows found by
// their names.
#include "NewPatternTest.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

const QString UnitsRefused =
    QStringLiteral("I am sorry a right-angle weave chart has 1 to 599 units across and 1 to 299 up.");

class RawCommands : public NewPatternTest {
protected:
  static QAction* Item(const char* name) { return Glintweave->findChild<QAction*>(QString::fromLatin1(name)); }
  // File > New with right-angle weave chosen, the units typed, OK pressed.
  TNewOutcome NewRaw(const QString& across, const QString& up, bool round) {
    return NewThroughDialog("RawRBtn", across, up, round);
  }
};

struct TNewCase {
  bool Round;
  std::int64_t Beads;  // U(V + 1) + (U + 1)V flat; U(V + 1) + UV round
};

class RawNew : public RawCommands, public ::testing::WithParamInterface<TNewCase> {};

TEST_P(RawNew, NewMakesAChartOfTheUnitsAcrossAndUp) {
  const TNewCase c = GetParam();
  auto* raw = PatternSize_f->findChild<QRadioButton*>(QStringLiteral("RawRBtn"));
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(raw->text(), QStringLiteral("Right-angle weave"));
  // Inside the style group, clear of the other choices.
  EXPECT_EQ(raw->parentWidget(), PatternSize_f->RadioGroup1);
  EXPECT_TRUE(PatternSize_f->RadioGroup1->rect().contains(raw->geometry()));
  for (QRadioButton* other : PatternSize_f->RadioGroup1->findChildren<QRadioButton*>()) {
    if (other != raw) {
      EXPECT_FALSE(raw->geometry().intersects(other->geometry())) << other->objectName().toStdString();
    }
  }
  const TNewOutcome out = NewRaw(QStringLiteral("5"), QStringLiteral("3"), c.Round);
  EXPECT_FALSE(out.StillOpen);
  EXPECT_EQ(out.WidthCaption, QStringLiteral("Units across ( 1 to 599 )"));
  EXPECT_EQ(out.HeightCaption, QStringLiteral("Units up ( 1 to 299 )"));
  ASSERT_EQ(Glintweave->MDIChildCount(), 1);
  TMDIChild* child = Glintweave->MDIChildren(0);
  EXPECT_EQ(child->Pattern->BeadPattern(), BPraw);
  // Five units across by three up are kept six columns by seven rows.
  EXPECT_EQ(child->Pattern->BeadPatternWidth(), 6);
  EXPECT_EQ(child->Pattern->BeadPatternHeight(), 7);
  const TStitchGeometry g = child->Pattern->Geometry();
  EXPECT_EQ(g.UnitsAcross(), 5);
  EXPECT_EQ(g.UnitsUp(), 3);
  EXPECT_EQ(g.Round(), c.Round);
  EXPECT_EQ(g.BeadCount(), c.Beads);
  EXPECT_TRUE(Item("Raw1")->isChecked());
  EXPECT_EQ(Item("WorkedInRound1")->isChecked(), c.Round);
  // Another style chosen after it is sized in beads again.
  WhenModal([&] {
    QTest::mouseClick(PatternSize_f->SquareRBtn, Qt::LeftButton, {}, QPoint(8, 10));
    EXPECT_EQ(PatternSize_f->Label1->text(), QStringLiteral("Pattern Width ( number of beads wide )"));
    EXPECT_EQ(PatternSize_f->PatternHeight->text(), QStringLiteral("Pattern Height ( number of beads heigh )"));
    QTest::mouseClick(PatternSize_f->CancelBtn, Qt::LeftButton);
  });
  Glintweave->FileNewItem->trigger();
  Settle();
}

INSTANTIATE_TEST_SUITE_P(Ways, RawNew, ::testing::Values(TNewCase{false, 5 * 4 + 6 * 3}, TNewCase{true, 5 * 4 + 5 * 3}));

TEST_F(RawCommands, NewRefusesASizeOfNoWholeUnit) {
  for (const auto& [across, up] : {std::pair{"0", "3"}, {"4", "0"}, {"600", "2"}, {"3", "300"}}) {
    Ui.Clear();
    const TNewOutcome out = NewRaw(QString::fromLatin1(across), QString::fromLatin1(up), false);
    EXPECT_TRUE(out.StillOpen) << across << " by " << up;
    EXPECT_EQ(Ui.Texts().count(UnitsRefused), 2) << Ui.Texts().join('|').toStdString();  // at Apply and at OK
    EXPECT_EQ(Glintweave->MDIChildCount(), 0);
  }
  // The arrows keep within the units a chart can have.
  WhenModal([&] {
    QTest::mouseClick(PatternSize_f->findChild<QRadioButton*>(QStringLiteral("RawRBtn")), Qt::LeftButton, {},
                      QPoint(8, 10));
    PatternSize_f->HeightEdit->setText(QStringLiteral("298"));
    for (int i = 0; i < 3; ++i) QTest::mouseClick(PatternSize_f->UpDown1->UpButton, Qt::LeftButton);
    EXPECT_EQ(PatternSize_f->HeightEdit->text(), QStringLiteral("299"));
    PatternSize_f->WidthEdit->setText(QStringLiteral("2"));
    for (int i = 0; i < 3; ++i) QTest::mouseClick(PatternSize_f->UpDown2->DownButton, Qt::LeftButton);
    EXPECT_EQ(PatternSize_f->WidthEdit->text(), QStringLiteral("1"));
    QTest::mouseClick(PatternSize_f->CancelBtn, Qt::LeftButton);
  });
  Glintweave->FileNewItem->trigger();
  Settle();
}

// Pattern > Style: square to right-angle weave and back. The even chart
// gains a row of base beads at the bottom, the beads between units are
// lost and said so, every other bead keeps its colour, and back in square
// stitch the places between units are base beads.
TEST_F(RawCommands, StyleToRawAndBackKeepsTheSharedPlaces) {
  TMDIChild* child = NewChart(4, 4, BPsquare);
  ASSERT_NE(child, nullptr);
  auto colour = [](int i) { return TColor(0x040506 * (i + 1)); };
  for (int i = 0; i < 16; ++i)
    child->Pattern->PaintBeadAt(child->PictureCanvas(), nullptr, i, BeadPainted, colour(i), true);
  Item("Raw1")->trigger();
  Settle();
  ASSERT_EQ(child->Pattern->BeadPattern(), BPraw);
  EXPECT_TRUE(Item("Raw1")->isChecked());
  ASSERT_EQ(child->Pattern->BeadPatternWidth(), 4);
  ASSERT_EQ(child->Pattern->BeadPatternHeight(), 5);
  EXPECT_TRUE(Ui.Texts().contains(QStringLiteral("2 beads could not be placed in right-angle weave.")))
      << Ui.Texts().join('|').toStdString();
  EXPECT_EQ(QSize(child->Bitmap.Width(), child->Bitmap.Height()), child->Pattern->PictureSize());
  const TStitchGeometry raw = child->Pattern->Geometry();
  const auto& beads = child->Pattern->Beads();
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 4; ++c) {
      const StoredBead& b = beads[std::size_t(r * 4 + c)];
      const bool kept = r < 4 && raw.IsBead(r, c);
      EXPECT_EQ(b.State, kept ? BeadPainted : BeadBase) << r << "," << c;
      if (kept) {
        EXPECT_EQ(b.Color, colour(r * 4 + c)) << r << "," << c;
      }
    }
  Ui.Clear();
  Item("Square1")->trigger();
  Settle();
  ASSERT_EQ(child->Pattern->BeadPattern(), BPsquare);
  EXPECT_FALSE(Ui.Texts().join('|').contains(QStringLiteral("could not be placed")));
  ASSERT_EQ(child->Pattern->BeadPatternHeight(), 5);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 4; ++c) {
      const StoredBead& b = child->Pattern->Beads()[std::size_t(r * 4 + c)];
      const bool kept = r < 4 && raw.IsBead(r, c);
      EXPECT_EQ(b.State, kept ? BeadPainted : BeadBase) << r << "," << c;
    }
}

// A chart of whole units with nothing between them loses nothing, and says nothing.
TEST_F(RawCommands, StyleToRawOfWholeUnitsSaysNothing) {
  TMDIChild* child = NewChart(3, 5, BPpeyote);
  ASSERT_NE(child, nullptr);
  child->Pattern->PaintBeadAt(child->PictureCanvas(), nullptr, 3 + 1, BeadPainted, 0x123456, true);
  Item("Raw1")->trigger();
  Settle();
  EXPECT_EQ(child->Pattern->BeadPattern(), BPraw);
  EXPECT_EQ(child->Pattern->BeadPatternHeight(), 5);
  EXPECT_EQ(child->Pattern->Beads()[4].Color, TColor(0x123456));
  EXPECT_FALSE(Ui.Texts().join('|').contains(QStringLiteral("could not be placed")));
  // Worked in the round is allowed.
  EXPECT_TRUE(Item("WorkedInRound1")->isEnabled());
  Item("WorkedInRound1")->trigger();
  Settle();
  EXPECT_TRUE(child->Pattern->Geometry().Round());
}

}  // namespace
