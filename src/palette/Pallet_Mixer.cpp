// The palette editor's colour mixer: three component bars, a brightness bar
// that follows and leads them, the value edits (decimal or hex), the preview
// and the four picking strips.
#include "palette/Pallet.h"

#include "palette/PaletteWidgets.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

namespace {

// Full 0 to 255 range of one component, starting at 128 like MixRed, MixGreen, MixBlue and
// LastBrightness, so bars and fields agree before any move.
QSlider* MakeBar(const char* name, Qt::Orientation orientation, QWidget* parent) {
  auto* bar = new QSlider(orientation, parent);
  bar->setObjectName(QString::fromLatin1(name));
  bar->setRange(0, 255);
  bar->setValue(128);
  bar->setPageStep(16);
  return bar;
}

QLabel* MakeCaption(const QString& text, const char* color, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setStyleSheet(QStringLiteral("font-weight: bold; color: %1;").arg(QLatin1String(color)));
  label->adjustSize();
  return label;
}

// The strips' pictures: a ramp of one component each beside the preview and
// the hues across the top, so a click anywhere picks a colour.
QImage Ramp(int width, int height, bool vertical, TColor (*colorAt)(double)) {
  QImage image(width, height, QImage::Format_RGB32);
  // A vertical ramp is drawn bottom-up: step 0 goes to the last row, so the strip brightens
  // upwards.
  const int steps = vertical ? height : width;
  for (int i = 0; i < steps; ++i) {
    // t runs from 0 to 1 across the steps; a single step takes 0 instead of dividing by zero. For
    // 192 rows, step 191 gets t = 1.
    const QRgb c = ToQRgb(colorAt(steps > 1 ? double(i) / (steps - 1) : 0.0));
    if (vertical)
      for (int x = 0; x < width; ++x) image.setPixel(x, height - 1 - i, c);
    else
      for (int y = 0; y < height; ++y) image.setPixel(i, y, c);
  }
  return image;
}

}  // namespace

void TPalletChange::BuildMixer(QWidget* area) {
  TopIm = new TPaletteImage("TopIm", 213, 17, area);
  TopIm->move(76, 6);
  RedIm = new TPaletteImage("RedIm", 17, 192, area);
  RedIm->move(76, 24);
  AddColor = new TPaletteImage("AddColor", 171, 171, area);
  AddColor->move(94, 24);
  BluIm = new TPaletteImage("BluIm", 17, 192, area);
  BluIm->move(272, 24);
  GrnIm = new TPaletteImage("GrnIm", 170, 16, area);
  GrnIm->move(94, 199);
  TopIm->SetPicture(Ramp(213, 17, false, [](double t) {
    // The hue is capped just under 1, so the last column stays short of a full turn back to the
    // first hue.
    return FromQColor(QColor::fromHsvF(float(std::min(t, 0.999)), 1.0f, 1.0f));
  }));
  // Rounded to nearest: t = 0.5 gives 128.
  RedIm->SetPicture(Ramp(17, 192, true, [](double t) { return MakeColor(unsigned(t * 255 + 0.5), 0, 0); }));
  GrnIm->SetPicture(Ramp(170, 16, false, [](double t) { return MakeColor(0, unsigned(t * 255 + 0.5), 0); }));
  BluIm->SetPicture(Ramp(17, 192, true, [](double t) { return MakeColor(0, 0, unsigned(t * 255 + 0.5)); }));

  BrightTBar = MakeBar("BrightTBar", Qt::Horizontal, area);
  BrightTBar->setGeometry(76, 222, 213, 22);
  QLabel* bright = MakeCaption(QStringLiteral("Bright"), "black", area);
  bright->move(76 + 213 / 2 - bright->width() / 2, 244);

  struct TBarPlace { QSlider** Bar; QLineEdit** Edit; const char* Name; const char* EditName;
                     const char* Caption; const char* Color; int X; };
  // Columns are 44 pixels apart; each bar sits 8 pixels in from its X, its edit at X, and its
  // caption centred on X + 20.
  const TBarPlace places[] = {
      {&RedTBar, &RedEdit, "RedTBar", "RedEdit", "Red", "red", 298},
      {&GreenTbar, &GreenEdit, "GreenTbar", "GreenEdit", "Green", "green", 342},
      {&BlueTBar, &BlueEdit, "BlueTBar", "BlueEdit", "Blue", "blue", 386},
  };
  for (const TBarPlace& p : places) {
    QLabel* caption = MakeCaption(QString::fromLatin1(p.Caption), p.Color, area);
    caption->move(p.X + 20 - caption->width() / 2, 6);
    *p.Bar = MakeBar(p.Name, Qt::Vertical, area);
    (*p.Bar)->setGeometry(p.X + 8, 26, 24, 186);
    *p.Edit = new QLineEdit(QStringLiteral("128"), area);
    (*p.Edit)->setObjectName(QString::fromLatin1(p.EditName));
    (*p.Edit)->setGeometry(p.X, 216, 40, 23);
  }
  ConnectMixer();
}

void TPalletChange::ConnectMixer() {
  // Only a user's move reaches the handlers; the program moves bars quietly.
  connect(RedTBar, &QSlider::valueChanged, this, &TPalletChange::RedTBarChange);
  connect(GreenTbar, &QSlider::valueChanged, this, &TPalletChange::GreenTbarChange);
  connect(BlueTBar, &QSlider::valueChanged, this, &TPalletChange::BlueTBarChange);
  connect(BrightTBar, &QSlider::valueChanged, this, &TPalletChange::BrightTBarChange);
  connect(AddColor, &TPaletteImage::doubleClicked, this, &TPalletChange::AddToPalette);
  for (TPaletteImage* strip : {RedIm, GrnIm, BluIm, TopIm}) {
    // PixelAt fails off the picture, and then nothing is picked.
    connect(strip, &TPaletteImage::pressed, this, [this, strip](int x, int y) {
      TColor c = 0;
      if (strip->PixelAt(x, y, c)) PickColor(c);
    });
  }
}

void TPalletChange::SetBarQuietly(QSlider* bar, int value) {
  // Blocks valueChanged so no handler runs; the caller then runs the handlers it needs, in the
  // order it needs. The clamp keeps a brightness shift within 0 to 255.
  const QSignalBlocker quiet(bar);
  bar->setValue(std::clamp(value, 0, 255));
}

void TPalletChange::PaintMix() {
  MixColor = MakeColor(MixRed, MixGreen, MixBlue);
  AddColor->Fill(MixColor);
}

// Two upper-case digits, high nibble first: 171 gives "AB", 5 gives "05".
QString TPalletChange::ToHex(std::uint8_t value) {
  static const char digits[] = "0123456789ABCDEF";
  const char text[3] = {digits[value >> 4], digits[value & 15], 0};
  return QString::fromLatin1(text, 2);
}

// Copies the bar into its field and edit. While BrightnessFollows is set, the brightness bar jumps
// to the largest component, so 200, 50, 90 gives 200; BrightTBarChange then runs with
// BrightnessActive off, so it only records 200 as LastBrightness for the next user move.
void TPalletChange::ComponentChange(QSlider* bar, std::uint8_t& field, QLineEdit* edit) {
  field = std::uint8_t(bar->value());
  edit->setText(HexMode ? ToHex(field) : QString::number(field));
  // Called from BrightTBarChange, this stops early; that method repaints once after all three.
  if (!BrightnessFollows) return;
  BrightnessActive = false;
  SetBarQuietly(BrightTBar, std::max({RedTBar->value(), GreenTbar->value(), BlueTBar->value()}));
  BrightTBarChange();
  BrightnessActive = true;
  PaintMix();
}

void TPalletChange::RedTBarChange() { ComponentChange(RedTBar, MixRed, RedEdit); }
void TPalletChange::GreenTbarChange() { ComponentChange(GreenTbar, MixGreen, GreenEdit); }
void TPalletChange::BlueTBarChange() { ComponentChange(BlueTBar, MixBlue, BlueEdit); }

void TPalletChange::BrightTBarChange() {
  if (BrightnessActive) {
    // A user move shifts all three components by the same step: from 200 to 180 gives d = 20, so
    // 200, 50, 90 become 180, 30, 70. Components clamped at 0 or 255 stop while the others go on
    // moving.
    const int d = LastBrightness - BrightTBar->value();
    SetBarQuietly(RedTBar, RedTBar->value() - d);
    SetBarQuietly(BlueTBar, BlueTBar->value() - d);
    SetBarQuietly(GreenTbar, GreenTbar->value() - d);
    // Keeps the three handlers from resetting the brightness bar to their maximum midway.
    BrightnessFollows = false;
    RedTBarChange();
    GreenTbarChange();
    BlueTBarChange();
    BrightnessFollows = true;
    PaintMix();
  }
  // Recorded in both branches, so the next move is measured from here.
  LastBrightness = BrightTBar->value();
}

void TPalletChange::Hex1Click() {
  HexMode = Hex1->isChecked();
  // Re-running the handlers rewrites the three edits in the new base.
  RedTBarChange();
  GreenTbarChange();
  BlueTBarChange();
}

void TPalletChange::PickColor(TColor color) {
  // Set quietly first so no handler sees a half-set colour; the three handlers then update fields,
  // edits, brightness and preview.
  SetBarQuietly(RedTBar, int(RedOf(color)));
  SetBarQuietly(GreenTbar, int(GreenOf(color)));
  SetBarQuietly(BlueTBar, int(BlueOf(color)));
  RedTBarChange();
  GreenTbarChange();
  BlueTBarChange();
}
