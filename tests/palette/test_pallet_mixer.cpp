// The palette editor's mixer: component bars, the brightness bar that follows
// and leads them, hex mode and the picking strips.
#include "palette/PaletteTest.h"

namespace {

// Fixture for the palette-change dialog's mixer: SetUp shows the dialog modelessly and calls
// Settle before any test looks up its widgets by object name.
class PalletMixer : public PaletteTest {
protected:
  void SetUp() override {
    PaletteTest::SetUp();
    PalletChange->ShowModeless();
    Settle();
  }
  // Looks a slider up by object name through Ed; names are passed exactly as the dialog uses them,
  // so GreenTbar keeps its lower-case b while RedTBar and BlueTBar do not.
  static QSlider* Bar(const char* name) { return Ed<QSlider>(QString::fromLatin1(name)); }
  static std::array<int, 3> Bars() {
    // Red, green and blue in that order, so the result compares directly with a three-value array
    // literal.
    return {Bar("RedTBar")->value(), Bar("GreenTbar")->value(), Bar("BlueTBar")->value()};
  }
  static std::array<QString, 3> Edits() {
    // Returned as strings so one helper can check both decimal text and two-digit hex text.
    return {Ed<QLineEdit>(QStringLiteral("RedEdit"))->text(),
            Ed<QLineEdit>(QStringLiteral("GreenEdit"))->text(),
            Ed<QLineEdit>(QStringLiteral("BlueEdit"))->text()};
  }
  static TColor Preview() {
    // Reads the pixel at (170, 170) of the AddColor image's picture, a point the tests take as
    // showing the current mix.
    return FromQRgb(Ed<TPaletteImage>(QStringLiteral("AddColor"))->Picture().pixel(170, 170));
  }
};

TEST_F(PalletMixer, ComponentBarsSetTheMixAndTheBrightnessFollows) {
  SetMix(100, 50, 0);
  EXPECT_EQ(PalletChange->MixColor, MakeColor(100, 50, 0));
  EXPECT_EQ(Preview(), MakeColor(100, 50, 0));
  // The brightness bar shows the largest component: max(100, 50, 0) is 100.
  EXPECT_EQ(Bar("BrightTBar")->value(), 100);
  EXPECT_EQ(Edits(), (std::array<QString, 3>{"100", "50", "0"}));
  // From the keyboard, as a user moves a bar.
  Bar("GreenTbar")->setFocus();
  // With the green bar focused, Up moves it one step, 50 to 51, and the mix follows.
  QTest::keyClick(Bar("GreenTbar"), Qt::Key_Up);
  EXPECT_EQ(PalletChange->MixGreen, 51);
}

// Moving the brightness bar shifts every component by the same amount and clamps each to 0..255.
// From (100, 50, 0), bright 30 is -70, giving (30, 0, 0). Bright 100 is then +70, giving (100, 70,
// 70), so green does not return to 50 once clamped. Bright 255 is +155, giving (255, 225, 225).
// Bright 0 is -255, giving (0, 0, 0).
TEST_F(PalletMixer, BrightnessLeadsTheComponentsAndClampsThem) {
  SetMix(100, 50, 0);
  struct TStep { int Bright; std::array<int, 3> Expect; };
  const TStep steps[] = {{30, {30, 0, 0}}, {100, {100, 70, 70}}, {255, {255, 225, 225}},
                         {0, {0, 0, 0}}};
  for (const TStep& s : steps) {
    Bar("BrightTBar")->setValue(s.Bright);
    EXPECT_EQ(Bars(), s.Expect) << s.Bright;
    EXPECT_EQ(PalletChange->MixColor, MakeColor(s.Expect[0], s.Expect[1], s.Expect[2]));
    EXPECT_EQ(Preview(), PalletChange->MixColor);
    // LastBrightness is static, so it is checked as a member of the class, not of this dialog.
    EXPECT_EQ(TPalletChange::LastBrightness, s.Bright);
    EXPECT_EQ(Edits()[1], QString::number(s.Expect[1]));
  }
  // The brightness bar keeps showing the largest component.
  Bar("BlueTBar")->setValue(40);
  // From (0, 0, 0), raising blue to 40 makes 40 the largest component, and the brightness bar
  // moves to it.
  EXPECT_EQ(Bar("BrightTBar")->value(), 40);
  EXPECT_EQ(TPalletChange::LastBrightness, 40);
}

TEST_F(PalletMixer, HexModeShowsTwoHexDigits) {
  SetMix(200, 5, 255);
  // Hex1 toggles: this trigger turns hex mode on, and the one below turns it off.
  EdItem("Hex1")->trigger();
  EXPECT_TRUE(PalletChange->HexMode);
  // Each component is shown as two upper-case digits with a leading zero: 200 is C8, 5 is 05, 255
  // is FF.
  EXPECT_EQ(Edits(), (std::array<QString, 3>{"C8", "05", "FF"}));
  Bar("RedTBar")->setValue(10);
  EXPECT_EQ(Edits()[0], QStringLiteral("0A"));
  EdItem("Hex1")->trigger();
  EXPECT_FALSE(PalletChange->HexMode);
  // The red value set while in hex mode (10) comes back in decimal as "10", without padding.
  EXPECT_EQ(Edits(), (std::array<QString, 3>{"10", "5", "255"}));
  const std::pair<int, const char*> hex[] = {{0, "00"}, {5, "05"}, {200, "C8"}, {171, "AB"}, {255, "FF"}};
  // ToHex is checked directly on its edges and on a mixed value: 171 is AB.
  for (const auto& [value, text] : hex) EXPECT_EQ(TPalletChange::ToHex(std::uint8_t(value)), QString::fromLatin1(text));
}

TEST_F(PalletMixer, TypedValuesChangeNothing) {
  SetMix(1, 2, 3);
  QLineEdit* red = Ed<QLineEdit>(QStringLiteral("RedEdit"));
  red->setFocus();
  red->selectAll();
  QTest::keyClicks(red, QStringLiteral("77"));
  QTest::keyClick(red, Qt::Key_Return);
  // Typing 77 and pressing Return in the red edit leaves both the mix and the bars at 1, 2, 3.
  EXPECT_EQ(PalletChange->MixColor, MakeColor(1, 2, 3));
  EXPECT_EQ(Bars(), (std::array<int, 3>{1, 2, 3}));
}

TEST_F(PalletMixer, AStripPicksTheColourUnderThePointer) {
  for (const char* name : {"RedIm", "GrnIm", "BluIm", "TopIm"}) {
    SCOPED_TRACE(name);
    TPaletteImage* strip = Ed<TPaletteImage>(QString::fromLatin1(name));
    // A point two thirds across and one third down each strip; the expected colour is read from
    // the widget as rendered, not computed.
    const QPoint at(strip->width() * 2 / 3, strip->height() / 3);
    const TColor shown = FromQRgb(strip->grab().toImage().pixel(at));
    QTest::mousePress(strip, Qt::LeftButton, {}, at);
    QTest::mouseRelease(strip, Qt::LeftButton, {}, at);
    // A press and release at that point set the mix to the pixel that was under the pointer.
    EXPECT_EQ(PalletChange->MixColor, shown);
    EXPECT_EQ(Bars(), (std::array<int, 3>{int(RedOf(shown)), int(GreenOf(shown)), int(BlueOf(shown))}));
    EXPECT_NE(shown, 0x808080u);  // the strips show colours, not the start mix
  }
}

TEST_F(PalletMixer, DoubleClickOnThePreviewAdds) {
  SetMix(9, 8, 7);
  // A double click at (50, 50) on the preview stores the current mix as the first entry of
  // WorkList.
  QTest::mouseDClick(Ed(QStringLiteral("AddColor")), Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_EQ((*PalletChange->WorkList)[0].ComponentColor(), MakeColor(9, 8, 7));
  EXPECT_EQ((*PalletChange->WorkList)[0].HasColor, 1);
}

}  // namespace
