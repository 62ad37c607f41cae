#pragma once
// TExportPdfForm: the choices of File > Export PDF... before the file dialog:
// paper, orientation, colour or black and white, the bead's size with the
// finished size of the chart it gives, and true bead size. It fills the same
// TPrintOptions the command-line tool fills from its options.
#include "export/ChartPages.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TExportPdfForm : public QDialog {
  Q_OBJECT
public:
  explicit TExportPdfForm(QWidget* parent = nullptr);

  // The chart whose finished size is shown; nullptr shows none. Not owned: it
  // must outlive the showing.
  void SetChart(const TBeadPattern* pattern);
  void SetOptions(const TPrintOptions& options);
  TPrintOptions Options() const;

  QGroupBox *PaperGroup = nullptr, *OrientationGroup = nullptr, *ColourGroup = nullptr,
            *BeadGroup = nullptr;
  QComboBox* PaperBox = nullptr;
  QRadioButton *PortraitBtn = nullptr, *LandscapeBtn = nullptr;
  QRadioButton *ColourBtn = nullptr, *BlackWhiteBtn = nullptr;
  QDoubleSpinBox *BeadWidthEdit = nullptr, *BeadHeightEdit = nullptr;
  QPushButton* DefaultBeadBtn = nullptr;
  QLabel *BeadHintLbl = nullptr, *FinishedSizeLbl = nullptr;
  QCheckBox* TrueScaleBox = nullptr;
  QSpinBox* PageOverlap = nullptr;
  QPushButton *OkBtn = nullptr, *CancelBtn = nullptr;

private:
  void ShowFinishedSize();
  const TBeadPattern* Pattern = nullptr;
};

// The choices the dialog was left with last time (the defaults when none were
// kept, and for every kept value that is out of range).
TPrintOptions KeptPrintOptions();
void KeepPrintOptions(const TPrintOptions& options);
