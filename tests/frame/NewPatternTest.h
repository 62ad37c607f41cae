#pragma once
// File > New through its dialog, for the tests of the stitches it offers:
// a style's button clicked, the sizes typed, Apply and OK pressed.
#include "frame/GuiTest.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

class NewPatternTest : public GuiTest {
protected:
  // Whether the dialog was still open after OK (it is then cancelled), and
  // its captions and round box while the style was chosen.
  struct TNewOutcome {
    bool StillOpen = false;
    QString WidthCaption, HeightCaption;
    bool RoundEnabled = true;
  };
  // round: "Worked in the round" ticked before the style is chosen.
  TNewOutcome NewThroughDialog(const char* styleButton, const QString& width, const QString& height,
                               bool round = false) {
    TNewOutcome out;
    WhenModal([&] {
      auto* style = PatternSize_f->findChild<QRadioButton*>(QString::fromLatin1(styleButton));
      ASSERT_NE(style, nullptr);
      PatternSize_f->WidthEdit->setText(width);
      PatternSize_f->HeightEdit->setText(height);
      if (round) QTest::mouseClick(PatternSize_f->WorkedInRound, Qt::LeftButton, {}, QPoint(8, 10));
      QTest::mouseClick(style, Qt::LeftButton, {}, QPoint(8, 10));
      out.WidthCaption = PatternSize_f->Label1->text();
      out.HeightCaption = PatternSize_f->PatternHeight->text();
      out.RoundEnabled = PatternSize_f->WorkedInRound->isEnabled();
      QTest::mouseClick(PatternSize_f->ApplyBtn, Qt::LeftButton);
      QTest::mouseClick(PatternSize_f->OkBtn, Qt::LeftButton);
      out.StillOpen = PatternSize_f->isVisible();
      // Refused: the user gives up.
      if (out.StillOpen) QTest::mouseClick(PatternSize_f->CancelBtn, Qt::LeftButton);
    });
    Glintweave->FileNewItem->trigger();
    Settle();
    return out;
  }
};
