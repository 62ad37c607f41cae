/*
 * A fill-mode dialog with three radios and OK, Apply and Cancel at fixed pixel positions. Modes
 * are numbered 0 to 2 in the order of FloodAll, FloodNonPainted and ReplaceRBtn, for both Preset
 * and CheckedMode. An enabled Apply means a mode was clicked since the last Apply or Preset; OK
 * passes that to CloseThroughOk as the pending flag. Cancelled records whether this showing ended
 * through Cancel.
 */
#include "frame/FillMenuForm.h"

#include "frame/DialogOk.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

// The shared instance pointer, null until it is set.
TFillMenu* FillMenu = nullptr;

TFillMenu::TFillMenu(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FillMenu"));
  setWindowTitle(QStringLiteral("Fill Menu"));

  const int radioHeight = 17, buttonHeight = 25;
  const int formWidth = 280;
  RadioGroup1 = new QGroupBox(this);
  RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
  // Tall enough for three 17-pixel radios with their gaps and margins.
  RadioGroup1->setGeometry(10, 10, formWidth - 30, 3 * radioHeight + 30);

  auto radio = [&](const char* name, const char* caption, int top) {
    auto* b = new QRadioButton(QString::fromLatin1(caption), RadioGroup1);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(20, top, RadioGroup1->width() - 25, radioHeight);
    return b;
  };
  FloodAll = radio("FloodAll", "Flood Fill Everything", 20);
  // A QRect's bottom is its top plus its height minus 1, hence the +1 before the 5-pixel gap.
  FloodNonPainted = radio("FloodNonPainted", "Fill Only base beads", FloodAll->geometry().bottom() + 1 + 5);
  ReplaceRBtn = radio("ReplaceRBtn", "Replace Currently Selected Paint Color",
                      FloodNonPainted->geometry().bottom() + 1 + 5);

  const int buttonTop = RadioGroup1->geometry().bottom() + 1 + 10;
  // The two 10-pixel gaps come out of the group's width: (250 - 20) / 3 = 76 pixels each.
  const int buttonWidth = (RadioGroup1->width() - 20) / 3;
  auto button = [&](const char* name, const char* caption, int left) {
    auto* b = new QPushButton(QString::fromLatin1(caption), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(left, buttonTop, buttonWidth, buttonHeight);
    b->setAutoDefault(false);
    return b;
  };
  OkBtn = button("OkBtn", "Ok", 10);
  ApplyBtn = button("ApplyBtn", "Apply", OkBtn->geometry().right() + 1 + 10);
  CancelBtn = button("CancelBtn", "Cancel", ApplyBtn->geometry().right() + 1 + 10);
  setFixedSize(formWidth, buttonTop + buttonHeight + 40);

  connect(FloodAll, &QRadioButton::clicked, this, &TFillMenu::FloodAllClick);
  connect(FloodNonPainted, &QRadioButton::clicked, this, &TFillMenu::FloodNonPaintedClick);
  connect(ReplaceRBtn, &QRadioButton::clicked, this, &TFillMenu::ReplaceRBtnClick);
  connect(OkBtn, &QPushButton::clicked, this, &TFillMenu::OkBtnClick);
  connect(ApplyBtn, &QPushButton::clicked, this, &TFillMenu::ApplyBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TFillMenu::CancelBtnClick);

  ApplyBtn->setEnabled(false);
  // setChecked emits no clicked signal, so Apply stays disabled for the starting mode.
  FloodNonPainted->setChecked(true);
}

void TFillMenu::showEvent(QShowEvent* event) {
  // Only a way out through Cancel makes this showing a cancelled one.
  Cancelled = false;
  // Centred on the primary screen at each showing, when one exists.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  QDialog::showEvent(event);
}

void TFillMenu::Preset(int fillMode) {
  switch (fillMode) {
    case 0: FloodAllClick(); break;
    case 1: FloodNonPaintedClick(); break;
    case 2: ReplaceRBtnClick(); break;
    default:
      // A mode the dialog does not offer (a connected-area fill): none is checked.
      for (QRadioButton* b : {FloodAll, FloodNonPainted, ReplaceRBtn}) {
        // A checked radio in an exclusive group cannot be unchecked, so exclusivity is lifted
        // around each setChecked(false).
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
      }
      break;
  }
  // A preset mode is not a pending change, even though the click handlers above enable Apply.
  ApplyBtn->setEnabled(false);
}

int TFillMenu::CheckedMode() const {
  if (FloodAll->isChecked()) return 0;
  if (FloodNonPainted->isChecked()) return 1;
  if (ReplaceRBtn->isChecked()) return 2;
  // -1 when no radio is checked, as after Preset with an unknown mode.
  return -1;
}

void TFillMenu::FloodAllClick() {
  FloodAll->setChecked(true);
  ApplyBtn->setEnabled(true);
}

void TFillMenu::FloodNonPaintedClick() {
  FloodNonPainted->setChecked(true);
  ApplyBtn->setEnabled(true);
}

void TFillMenu::ReplaceRBtnClick() {
  ReplaceRBtn->setChecked(true);
  ApplyBtn->setEnabled(true);
}

// Applying only clears the pending mark.
void TFillMenu::ApplyBtnClick() { ApplyBtn->setEnabled(false); }

void TFillMenu::OkBtnClick() {
  Cancelled = false;
  // Left through Cancel in the question, the caller takes the buttons as they stand.
  CloseThroughOk(*this, ApplyBtn->isEnabled(),
                 QStringLiteral("You Have not applied your changes.  Do you want to before you Exit?"),
                 [this] { ApplyBtnClick(); }, [this] { CancelBtnClick(); });
}

void TFillMenu::CancelBtnClick() {
  Cancelled = true;
  QDialog::reject();
}

// Escape and the close button go through Cancel, so Cancelled is set for them too.
void TFillMenu::reject() { CancelBtnClick(); }
