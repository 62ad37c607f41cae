#pragma once
// View > Woven Preview: the active chart drawn as beadwork beside it, flat or
// around a tube, following every edit as it is made.
#include "model/Beads_Classes.h"
#include "preview/BeadPreview.h"
#include "preview/TubeView.h"

#include <QDockWidget>
#include <QPointer>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;
class QSpinBox;
class TGlintweave;
class TMDIChild;
class TWovenPreviewView;

class TWovenPreviewForm : public QDockWidget, private TBeadObserver {
  Q_OBJECT
public:
  explicit TWovenPreviewForm(QWidget* parent = nullptr);
  ~TWovenPreviewForm() override;

  // Shows this chart (none: nothing) and follows its edits.
  void Follow(TMDIChild* child);
  TMDIChild* Followed() const { return Chart; }
  // Draws the whole preview again now.
  void Rebuild();
  // The options the controls set, the bead size as drawn (it may be smaller
  // than asked, to keep a huge chart's picture within reach).
  TPreviewOptions Options() const;
  // Saves the shown picture as PNG through the checked save; false after a
  // message naming the file.
  bool ExportTo(const QString& fileName);

  QComboBox* PreviewBead = nullptr;
  QCheckBox* PreviewTube = nullptr;
  QSlider* TubeAngle = nullptr;
  QSpinBox* PreviewZoom = nullptr;
  QPushButton* PreviewExport = nullptr;
  QLabel* PreviewNote = nullptr;
  TWovenPreviewView* View = nullptr;

  // Beads drawn one by one since the last whole picture, for tests.
  int BeadsRedrawn() const { return Redrawn; }

private:
  void BeadChanged(const TBeadChange& change) override;
  void BeadsReplaced() override;
  void Watch(TBeadPattern* pattern);
  void ScheduleRebuild();
  void Turn();
  void ExportClicked();

  QPointer<TMDIChild> Chart;
  TBeadPattern* Pattern = nullptr;
  TBeadPreview Preview;
  TTubeView Tube;
  QImage Around;  // the wrapped picture a tube is made from
  QScrollArea* Scroll = nullptr;
  int DrawnPixels = 0;
  bool RebuildQueued = false;
  int Redrawn = 0;
};

// Adds View > Woven Preview (WovenPreview1) and its dock to the frame.
TWovenPreviewForm* InstallWovenPreview(TGlintweave& frame);
