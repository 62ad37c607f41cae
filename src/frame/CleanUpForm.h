#pragma once
// Pattern > Clean Up...: small same-colour regions recoloured from their
// neighbours and the colours merged down, shown beside the chart as it is
// before anything changes. OK makes it one undo step; Cancel changes nothing.
#include "conversion/RegionCleanup.h"

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QSpinBox;
class TMDIChild;

class TCleanUpForm : public QDialog {
  Q_OBJECT
public:
  explicit TCleanUpForm(TMDIChild& chart, QWidget* parent = nullptr);

  TCleanUpSettings Settings() const;
  const TCleanUpPlan& Plan() const { return Current; }
  // Paints the planned changes into the chart as one undo step; false when
  // there was nothing to change or the chart is gone.
  bool Apply();

  QSpinBox* MinRegion = nullptr;
  QCheckBox* ReduceColors = nullptr;
  QSpinBox* ColorCount = nullptr;
  QLabel* ChartView = nullptr;      // the chart as it is
  QLabel* PreviewView = nullptr;    // the chart as it would be
  QLabel* CleanUpSummary = nullptr;
  QDialogButtonBox* Buttons = nullptr;

private:
  // Plans again for the settings shown and shows the result.
  void Replan();

  QPointer<TMDIChild> Chart;
  TCleanUpPlan Current;
};
