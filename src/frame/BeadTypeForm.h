#pragma once
// Pattern > Bead Type...: the kind of bead a chart is woven in, which turns
// its bead counts into grams. "Other" takes beads per gram typed in.
#include "model/ChartNames.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;

class TBeadTypeForm : public QDialog {
  Q_OBJECT
public:
  explicit TBeadTypeForm(QWidget* parent = nullptr);

  // Shows names' bead type; Apply writes the choice back into names.
  void SetNames(const TChartNames& names);
  void Apply(TChartNames& names) const;

  QComboBox* BeadTypeBox = nullptr;
  QDoubleSpinBox* BeadsPerGramEdit = nullptr;
  QPushButton *OkBtn = nullptr, *CancelBtn = nullptr;

private:
  void TypeChosen();
};
