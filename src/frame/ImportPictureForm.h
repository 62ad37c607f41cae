#pragma once
// TImportPictureForm: File > Import Picture... The picture, a live preview of
// the chart it makes, the settings (style, width in beads, colour limit,
// palette, dithering) and the report's figures. Every change of a setting
// starts the work afresh on a worker thread, cancelling the run before it, so
// the window never waits; OK hands over the chart of the settings shown.
#include "conversion/PictureChart.h"

#include <QDialog>
#include <QImage>
#include <atomic>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QThread;

class TImportPictureForm : public QDialog {
  Q_OBJECT
public:
  explicit TImportPictureForm(QWidget* parent = nullptr);
  ~TImportPictureForm() override;

  // Reads the picture; a refusal is shown through the seam and gives false.
  bool SetPictureFile(const QString& fileName);
  void SetPicture(const QImage& picture, const QString& name);

  TChartSettings Settings() const;
  // The chart of the current settings; valid once Ready().
  const TChartResult& Result() const { return Current; }
  bool Ready() const { return CurrentValid; }
  bool Working() const { return Running > 0; }
  // Stops the run in progress; the preview stays as it was.
  void Stop();

  QLabel *PictureView = nullptr, *PreviewView = nullptr, *ReportLbl = nullptr, *StatusLbl = nullptr;
  QComboBox *StyleBox = nullptr, *PaletteBox = nullptr, *DitherBox = nullptr;
  QSpinBox *WidthEdit = nullptr, *ColorsEdit = nullptr, *MinRegionEdit = nullptr;
  // A tube: the clean-up reaches across the seam, and the chart opens worked in the round.
  QCheckBox* RoundBox = nullptr;
  QPushButton *OkBtn = nullptr, *CancelBtn = nullptr, *StopBtn = nullptr;
  // "Width", or "Beads around" for a rope.
  QLabel* WidthLbl = nullptr;

signals:
  // A run finished and its chart is now shown (or it failed and says why).
  void PreviewReady();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void reject() override;

private:
  struct TRun {
    QThread* Thread = nullptr;
    std::shared_ptr<std::atomic<bool>> Cancel;
  };
  struct TOutcome {
    TChartResult Chart;
    QImage Preview;
    std::shared_ptr<const TCellGrid> Cells;
    QSize Beads;
    EPattern Style = BPsquare;
  };

  void SettingsChanged();
  // The width's caption and range, and the round box, follow the style: a
  // rope's width is its beads around, and a rope is always round.
  void ShowStyle();
  void PaletteChosen(int index);
  // The settings of the last use, kept in the user's settings (ImportPictureForm_Kept.cpp).
  void RestoreChoices();
  void KeepChoices() const;
  void Finished(int generation, std::shared_ptr<TOutcome> outcome);
  void ShowPreview();
  void ShowPicture();
  void CancelAll();

  QImage Picture;
  QString PictureName;
  std::vector<TCatalogueColor> PaletteColors;
  int PreviousPalette = 0;
  // The cell averages of the last grid, kept while only colours change.
  std::shared_ptr<const TCellGrid> Cells;
  QSize CellsBeads;
  EPattern CellsStyle = BPsquare;
  std::vector<TRun> Runs;
  int Running = 0;
  int Generation = 0;
  TChartResult Current;
  bool CurrentValid = false;
  QImage PreviewImage;
};
