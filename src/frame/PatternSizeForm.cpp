/*
 * A modal New Pattern dialog for a chart's height, width and stitch style, with TUpDown arrow
 * pairs that step the two size edits. Any edit or style click calls Changed, which enables Apply.
 * Apply checks the typed text and stores it in WidthText and HeightText, which FormShow loads back
 * on each showing. StyleChoice drives the captions and ranges through ShowStyle, and rope and
 * right-angle weave sizes are refused both by Apply and by OK. Cancel, Escape and closing the
 * window all reset the fields to a 30 by 30 square chart and set Cancelled.
 */
#include "frame/PatternSizeForm.h"

#include "frame/DialogOk.h"
#include "model/RawUnits.h"
#include "model/RopeAround.h"
#include "platform/UserInterface.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>

// The dialog's shared instance; null until it is created.
TPatternSize_f* PatternSize_f = nullptr;

// Position starts at the minimum. Typed text moves it, clamped to the range, while text that is no
// number leaves it where it is.
TUpDown::TUpDown(QLineEdit* associate, int minimum, int maximum, QWidget* parent)
    : QWidget(parent), Associate(associate), Minimum(minimum), Maximum(maximum), Position(minimum) {
  UpButton = new QToolButton(this);
  UpButton->setArrowType(Qt::UpArrow);
  UpButton->setObjectName(QStringLiteral("Up"));
  DownButton = new QToolButton(this);
  DownButton->setArrowType(Qt::DownArrow);
  DownButton->setObjectName(QStringLiteral("Down"));
  UpButton->setAutoRepeat(true);
  DownButton->setAutoRepeat(true);
  connect(UpButton, &QToolButton::clicked, this, [this] { Step(1); });
  connect(DownButton, &QToolButton::clicked, this, [this] { Step(-1); });
  // The arrows follow what the edit holds whenever it is a number.
  connect(Associate, &QLineEdit::textChanged, this, [this](const QString& text) {
    bool ok = false;
    const int v = text.toInt(&ok);
    if (ok) Position = std::clamp(v, Minimum, Maximum);
  });
}

// Re-clamps to the new range, using the edit's number when it has one and the old position
// otherwise. The edit's own text is left unchanged.
void TUpDown::SetRange(int minimum, int maximum) {
  Minimum = minimum;
  Maximum = maximum;
  bool ok = false;
  const int v = Associate->text().toInt(&ok);
  Position = std::clamp(ok ? v : Position, Minimum, Maximum);
}

// Writing the text fires the edit's textChanged, which sets Position again and marks the form
// changed. At the maximum, Up only rewrites the maximum.
void TUpDown::Step(int delta) {
  const int next = std::clamp(Position + delta, Minimum, Maximum);  // no wrap
  Position = next;
  Associate->setText(QString::number(next));
}

TPatternSize_f::TPatternSize_f(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("PatternSize_f"));
  setWindowTitle(QStringLiteral("New Pattern"));
  // Fixed size, and every widget below is placed at absolute positions to match it.
  setFixedSize(282, 339);

  PatternHeight = new QLabel(QStringLiteral("Pattern Height ( number of beads heigh )"), this);
  PatternHeight->setObjectName(QStringLiteral("PatternHeight"));
  PatternHeight->setGeometry(16, 8, 250, 16);
  HeightEdit = new QLineEdit(this);
  HeightEdit->setObjectName(QStringLiteral("HeightEdit"));
  HeightEdit->setGeometry(16, 26, 100, 22);
  // 0 to 600 until ShowStyle narrows the range for the chosen style.
  UpDown1 = new TUpDown(HeightEdit, 0, 600, this);
  UpDown1->setObjectName(QStringLiteral("UpDown1"));
  UpDown1->setGeometry(116, 26, 16, 22);
  UpDown1->UpButton->setGeometry(0, 0, 16, 11);
  UpDown1->DownButton->setGeometry(0, 11, 16, 11);

  Label1 = new QLabel(QStringLiteral("Pattern Width ( number of beads wide )"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(16, 56, 250, 16);
  WidthEdit = new QLineEdit(this);
  WidthEdit->setObjectName(QStringLiteral("WidthEdit"));
  WidthEdit->setGeometry(16, 74, 100, 22);
  UpDown2 = new TUpDown(WidthEdit, 0, 600, this);
  UpDown2->setObjectName(QStringLiteral("UpDown2"));
  UpDown2->setGeometry(116, 74, 16, 22);
  UpDown2->UpButton->setGeometry(0, 0, 16, 11);
  UpDown2->DownButton->setGeometry(0, 11, 16, 11);

  OpenGLChkBx = new QCheckBox(QStringLiteral("OpenGL"), this);
  OpenGLChkBx->setObjectName(QStringLiteral("OpenGLChkBx"));
  OpenGLChkBx->setGeometry(160, 74, 100, 22);

  RadioGroup1 = new QGroupBox(this);
  RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
  RadioGroup1->setGeometry(16, 104, 250, 160);
  BrickRBtn = new QRadioButton(QStringLiteral("Brick"), RadioGroup1);
  BrickRBtn->setObjectName(QStringLiteral("BrickRBtn"));
  BrickRBtn->setGeometry(10, 10, 110, 22);
  PeyoteRBtn = new QRadioButton(QStringLiteral("Peyote"), RadioGroup1);
  PeyoteRBtn->setObjectName(QStringLiteral("PeyoteRBtn"));
  PeyoteRBtn->setGeometry(10, 46, 110, 22);
  SquareRBtn = new QRadioButton(QStringLiteral("Square"), RadioGroup1);
  SquareRBtn->setObjectName(QStringLiteral("SquareRBtn"));
  SquareRBtn->setGeometry(126, 10, 118, 22);
  TwoDrop = new QRadioButton(QStringLiteral("TwoDrop Peyote"), RadioGroup1);
  TwoDrop->setObjectName(QStringLiteral("TwoDrop"));
  TwoDrop->setGeometry(126, 46, 118, 22);
  CrochetRBtn = new QRadioButton(QStringLiteral("Bead Crochet Rope"), RadioGroup1);
  CrochetRBtn->setObjectName(QStringLiteral("CrochetRBtn"));
  CrochetRBtn->setGeometry(10, 78, 234, 22);
  HerringboneRBtn = new QRadioButton(QStringLiteral("Herringbone"), RadioGroup1);
  HerringboneRBtn->setObjectName(QStringLiteral("HerringboneRBtn"));
  HerringboneRBtn->setGeometry(10, 104, 234, 22);
  // Found by its name: the form's header stays as it is.
  auto* raw = new QRadioButton(QStringLiteral("Right-angle weave"), RadioGroup1);
  raw->setObjectName(QStringLiteral("RawRBtn"));
  raw->setGeometry(10, 130, 234, 22);

  WorkedInRound = new QCheckBox(QStringLiteral("Worked in the round"), this);
  WorkedInRound->setObjectName(QStringLiteral("WorkedInRound"));
  WorkedInRound->setGeometry(16, 270, 250, 22);

  OkBtn = new QPushButton(QStringLiteral("OK"), this);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  OkBtn->setGeometry(16, 300, 75, 25);
  ApplyBtn = new QPushButton(QStringLiteral("Apply"), this);
  ApplyBtn->setObjectName(QStringLiteral("ApplyBtn"));
  ApplyBtn->setGeometry(104, 300, 75, 25);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  CancelBtn->setGeometry(192, 300, 75, 25);
  // With auto-default off, Enter goes only to the button made default on purpose: OK, or Apply
  // after a change.
  for (QPushButton* b : {OkBtn, ApplyBtn, CancelBtn}) b->setAutoDefault(false);

  connect(HeightEdit, &QLineEdit::textChanged, this, &TPatternSize_f::HeightEditChange);
  connect(WidthEdit, &QLineEdit::textChanged, this, &TPatternSize_f::WidthEditChange);
  // Codes 0, 1, 3 and 5 are written as numbers, and the rest as EPattern values; ShowStyle reads
  // them all as EPattern.
  connect(BrickRBtn, &QRadioButton::clicked, this, [this] { StyleClick(0); });
  connect(PeyoteRBtn, &QRadioButton::clicked, this, [this] { StyleClick(1); });
  connect(SquareRBtn, &QRadioButton::clicked, this, [this] { StyleClick(3); });
  connect(TwoDrop, &QRadioButton::clicked, this, [this] { StyleClick(5); });
  connect(CrochetRBtn, &QRadioButton::clicked, this, [this] { StyleClick(BPcrochet); });
  connect(HerringboneRBtn, &QRadioButton::clicked, this, [this] { StyleClick(BPherringbone); });
  connect(raw, &QRadioButton::clicked, this, [this] { StyleClick(BPraw); });
  connect(OkBtn, &QPushButton::clicked, this, &TPatternSize_f::OkBtnClick);
  connect(ApplyBtn, &QPushButton::clicked, this, &TPatternSize_f::ApplyBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TPatternSize_f::CancelBtnClick);

  // The form starts as a 30 by 30 square chart, and the OpenGL box stays disabled.
  WidthText = HeightText = QStringLiteral("30");
  WidthEdit->setText(WidthText);
  HeightEdit->setText(HeightText);
  StyleChoice = 3;
  SquareRBtn->setChecked(true);
  OpenGLChkBx->setEnabled(false);
  OkBtn->setDefault(true);
}

void TPatternSize_f::showEvent(QShowEvent* event) {
  // The fields are reloaded before the base class shows the dialog.
  FormShow();
  QDialog::showEvent(event);
}

// Loads the stored text back, so edits that were not applied at the last showing are dropped.
void TPatternSize_f::FormShow() {
  WidthEdit->setText(WidthText);
  HeightEdit->setText(HeightText);
  CheckStyleButton();
  // After the edits: their change handling must not leave Apply enabled.
  ApplyBtn->setEnabled(false);
  ApplyBtn->setDefault(false);
  OkBtn->setDefault(true);
}

// An unknown style checks Square but leaves StyleChoice as it is.
void TPatternSize_f::CheckStyleButton() {
  switch (StyleChoice) {
    case 0: BrickRBtn->setChecked(true); break;
    case 1: PeyoteRBtn->setChecked(true); break;
    case 5: TwoDrop->setChecked(true); break;
    case BPcrochet: CrochetRBtn->setChecked(true); break;
    case BPherringbone: HerringboneRBtn->setChecked(true); break;
    case BPraw: findChild<QRadioButton*>(QStringLiteral("RawRBtn"))->setChecked(true); break;
    default: SquareRBtn->setChecked(true); break;
  }
  ShowStyle();
}

// For a rope, the width edit counts beads around and Worked in the round is disabled. For
// right-angle weave, both edits count units. Any other style uses the plain captions and a 0 to
// 600 range.
void TPatternSize_f::ShowStyle() {
  const bool rope = IsRope(EPattern(StyleChoice)), raw = IsRaw(EPattern(StyleChoice));
  Label1->setText(rope  ? RopeAroundCaption()
                  : raw ? RawUnitsAcrossCaption()
                        : QStringLiteral("Pattern Width ( number of beads wide )"));
  // Right-angle weave is sized in units of four beads.
  PatternHeight->setText(raw ? RawUnitsUpCaption() : QStringLiteral("Pattern Height ( number of beads heigh )"));
  WorkedInRound->setEnabled(!rope);
  if (rope) UpDown2->SetRange(MinRopeAround, MaxRopeAround);
  else if (raw) UpDown2->SetRange(1, MaxRawUnitsAcross);
  else UpDown2->SetRange(0, 600);
  if (raw) UpDown1->SetRange(1, MaxRawUnitsUp);
  else UpDown1->SetRange(0, 600);
}

namespace {
// False, after saying why, when the units typed cannot be the chosen
// right-angle weave chart's.
bool RawUnitsFit(TPatternSize_f& form) {
  // Any style other than right-angle weave passes.
  if (!IsRaw(EPattern(form.StyleChoice))) return true;
  bool acrossOk = false, upOk = false;
  const int across = form.WidthEdit->text().toInt(&acrossOk), up = form.HeightEdit->text().toInt(&upOk);
  // A size that is no number is the integer check's to refuse.
  if (!acrossOk || !upOk || FitsRawUnits(across, up)) return true;
  UI().MessageBox(QStringLiteral("I am sorry %1.").arg(RawUnitsLimit()), QStringLiteral("Error"), TButtons::Ok,
                  TIcon::None);
  (across >= 1 && across <= MaxRawUnitsAcross ? form.HeightEdit : form.WidthEdit)->setFocus(Qt::OtherFocusReason);
  return false;
}
}  // namespace

// True for any style other than a rope. Otherwise false, after a message, when the typed width
// cannot go around a rope.
bool TPatternSize_f::RopeWidthFits() {
  if (!IsRope(EPattern(StyleChoice))) return true;
  bool ok = false;
  const int width = WidthEdit->text().toInt(&ok);
  // A width that is no number is the integer check's to refuse.
  if (!ok || FitsRopeAround(width)) return true;
  UI().MessageBox(QStringLiteral("I am sorry %1.").arg(RopeAroundLimit()), QStringLiteral("Error"), TButtons::Ok,
                  TIcon::None);
  WidthEdit->setFocus(Qt::OtherFocusReason);
  return false;
}

// Any change enables Apply and makes it the default, so Enter applies the change.
void TPatternSize_f::Changed() {
  ApplyBtn->setEnabled(true);
  OkBtn->setDefault(false);
  ApplyBtn->setDefault(true);
}

void TPatternSize_f::HeightEditChange() { Changed(); }

void TPatternSize_f::WidthEditChange() { Changed(); }

void TPatternSize_f::StyleClick(std::uint8_t style) {
  Changed();
  StyleChoice = style;
  ShowStyle();
}

// Each character of the text, as first read, is judged in turn, even after a reset. For example,
// "ab" shows the message twice, and "a5" is reset to 20 and then turns Apply off on the 5.
void TPatternSize_f::ApplyDimension(QLineEdit* edit, QString& field, const QString& message) {
  field = edit->text();
  const QString read = field;
  // An empty text counts as one character that is not a digit.
  const int count = read.isEmpty() ? 1 : static_cast<int>(read.size());
  for (int i = 0; i < count; ++i) {
    const QChar c = read.isEmpty() ? QChar(QLatin1Char(' ')) : read.at(i);
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
      ApplyBtn->setEnabled(false);
    } else {
      UI().MessageBox(message, QStringLiteral("Error"), TButtons::Ok, TIcon::None);
      edit->setText(QStringLiteral("20"));
      field = edit->text();
    }
  }
}

// Checks both edits' characters first, then converts them and checks the style's size limits.
void TPatternSize_f::ApplyBtnClick() {
  ApplyDimension(WidthEdit, WidthText, QStringLiteral("I am sorry width must be an integer."));
  ApplyDimension(HeightEdit, HeightText, QStringLiteral("I am sorry Height must be an integer."));
  bool widthOk = false, heightOk = false;
  const int width = WidthText.toInt(&widthOk);
  const int height = HeightText.toInt(&heightOk);
  // Text of digits alone can still be too large for an int, such as "99999999999"; toInt then
  // fails and nothing more is done.
  if (!widthOk || !heightOk) return;  // beyond any integer: nothing more to say
  // Refused, Apply stays on: the width is still to be put right.
  if (!RopeWidthFits() || !RawUnitsFit(*this)) {
    ApplyBtn->setEnabled(true);
    return;
  }
  // What costs is the beads kept: a unit takes two rows and a column.
  const bool raw = IsRaw(EPattern(StyleChoice));
  // For right-angle weave, units are first turned into the rows and columns they take, and only
  // those are compared with 100.
  const int columns = raw ? TStitchGeometry::RawColumns(width) : width;
  const int rows = raw ? TStitchGeometry::RawRows(height) : height;
  // Only a warning: the size is kept.
  if (columns > 100 || rows > 100)
    UI().MessageBox(QStringLiteral("Sizes over a 100 are not recommended,\n"
                                   "and will drastically reduce performance."),
                    QStringLiteral("Warning"), TButtons::Ok, TIcon::Warning);
  ApplyBtn->setDefault(false);
  OkBtn->setDefault(true);
}

void TPatternSize_f::OkBtnClick() {
  // A rope of a width it cannot have is not made: the dialog stays open.
  if (!RopeWidthFits() || !RawUnitsFit(*this)) return;
  // Left through Cancel in the question, the edits are read as they stand.
  CloseThroughOk(*this, ApplyBtn->isEnabled(),
                 QStringLiteral("You Have not applied your changes. Do you want to before you Exit?"),
                 [this] { ApplyBtnClick(); }, [this] { CancelFields(); });
}

// Resets the stored fields to the constructor's defaults and sets Cancelled for the caller. The
// edits' text is left as it is until FormShow reloads it at the next showing.
void TPatternSize_f::CancelFields() {
  WidthText = HeightText = QStringLiteral("30");
  StyleChoice = 3;
  SquareRBtn->setChecked(true);
  ShowStyle();
  WorkedInRound->setChecked(false);
  OpenGLChkBx->setEnabled(false);
  Cancelled = true;
}

void TPatternSize_f::CancelBtnClick() {
  CancelFields();
  QDialog::reject();
}

// Escape and closing the window reach reject, so they reset the fields just as the Cancel button
// does.
void TPatternSize_f::reject() { CancelBtnClick(); }
