#pragma once
// TFillMenu: the fill mode dialog. The frame checks the radio button of the
// current fill mode, shows the dialog modally and reads the checked button
// back unless Cancelled says the showing ended through Cancel.
#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

class TFillMenu : public QDialog {
  Q_OBJECT
public:
  explicit TFillMenu(QWidget* parent = nullptr);

  // The showing that ended last was left through Cancel (the button, the No
  // answer, Escape or the close box). Every other way out leaves it false.
  bool Cancelled = false;

  QGroupBox* RadioGroup1 = nullptr;
  QRadioButton* FloodAll = nullptr;
  QRadioButton* FloodNonPainted = nullptr;
  QRadioButton* ReplaceRBtn = nullptr;
  QPushButton* OkBtn = nullptr;
  QPushButton* ApplyBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

  // Checks the button of a fill mode (0, 1, 2) with no change pending.
  void Preset(int fillMode);
  // The fill mode of the checked button; -1 when none is checked.
  int CheckedMode() const;

  void FloodAllClick();
  void FloodNonPaintedClick();
  void ReplaceRBtnClick();
  void ApplyBtnClick();
  void OkBtnClick();
  void CancelBtnClick();

  // Escape and the close box are Cancel.
  void reject() override;

protected:
  void showEvent(QShowEvent* event) override;
};

extern TFillMenu* FillMenu;
