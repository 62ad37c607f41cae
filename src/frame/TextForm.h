#pragma once
// TextForm: Draw > Text... The text, its font, height in beads and boldness,
// with a preview of the beads it will take on the chart it is for. OK arms a
// stamp that follows the pointer over that chart.
#include "chartwindow/ChildWin_Lettering.h"

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QFontComboBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class TBeadPattern;

class TTextForm : public QDialog {
  Q_OBJECT
public:
  // pattern: the chart the beads are counted on; it outlives the form.
  TTextForm(const TBeadPattern& pattern, QWidget* parent = nullptr);

  QLineEdit* TextLine = nullptr;
  QFontComboBox* TextFont = nullptr;
  QSpinBox* TextHeight = nullptr;
  QCheckBox* TextBold = nullptr;
  QLabel* TextPreview = nullptr;
  QDialogButtonBox* Buttons = nullptr;

  TLettering Lettering() const;
  // The beads of the present choices, as (row, column) offsets.
  const std::vector<std::pair<int, int>>& Beads() const { return FBeads; }

private:
  void UpdatePreview();

  const TBeadPattern& Pattern;
  std::vector<std::pair<int, int>> FBeads;
};
