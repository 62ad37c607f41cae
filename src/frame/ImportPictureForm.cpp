/*
 * Runs the Import Picture dialog, which turns a picture into a bead chart and previews it. Every
 * change of a setting goes to SettingsChanged. That cancels the runs before it and starts a
 * QThread, which sizes the chart, averages the picture into cells and colours them. The thread
 * reuses the cached cell grid when the bead size and style are unchanged, then renders a preview.
 * The outcome comes back to the form's thread through Finished. Finished keeps any complete cell
 * grid, but shows the report only when the run's generation number is still the latest. Runs lists
 * the live threads with their cancel flags, and OK accepts only once CurrentValid is set.
 */
#include "frame/ImportPictureForm.h"

#include "conversion/ChartPreview.h"
#include "conversion/PictureImport.h"
#include "model/RawUnits.h"
#include "model/RopeAround.h"
#include "platform/UserInterface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>

namespace {

constexpr int DefaultWidth = 80;
constexpr int DefaultColors = 24;
// The ceiling of the width box for styles other than rope and right-angle weave; ShowStyle puts it
// back when one of those styles is left.
constexpr int MaxWidth = 600;  // the widest chart the new-pattern dialog makes

// The palette box's fixed entries; files the user picks are added after them.
const QString FreeColors = QStringLiteral("");
const QString DelicaEntry = QString::fromLatin1(DelicaCatalogueName);
// PaletteChosen tells the fixed entries apart by this item data. An entry added for a chosen file
// carries that file's path as its data instead.
const QString ChooseEntry = QStringLiteral("?");

// Gives both views a minimum size and expanding policies, so they share grid row 1, which takes
// all the stretch.
QLabel* MakeView(const char* name, QWidget* parent) {
  auto* view = new QLabel(parent);
  view->setObjectName(QString::fromLatin1(name));
  view->setAlignment(Qt::AlignCenter);
  view->setMinimumSize(320, 280);
  view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  view->setFrameShape(QFrame::StyledPanel);
  view->setBackgroundRole(QPalette::Dark);
  view->setAutoFillBackground(true);
  return view;
}

}  // namespace

TImportPictureForm::TImportPictureForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ImportPictureForm"));
  setWindowTitle(QStringLiteral("Import Picture"));

  PictureView = MakeView("PictureView", this);
  PreviewView = MakeView("PreviewView", this);

  StyleBox = new QComboBox(this);
  StyleBox->setObjectName(QStringLiteral("StyleBox"));
  // The item data is the pattern's number. Settings and ShowStyle read it back through
  // currentData, so the order of the entries does not matter.
  StyleBox->addItem(QStringLiteral("Square"), int(BPsquare));
  StyleBox->addItem(QStringLiteral("Loom"), int(BPloom));
  StyleBox->addItem(QStringLiteral("Peyote"), int(BPpeyote));
  StyleBox->addItem(QStringLiteral("Two-drop peyote"), int(BP2DropPeyote));
  StyleBox->addItem(QStringLiteral("Brick"), int(BPbrick));
  StyleBox->addItem(QStringLiteral("Bead crochet rope"), int(BPcrochet));
  StyleBox->addItem(QStringLiteral("Herringbone"), int(BPherringbone));
  StyleBox->addItem(QStringLiteral("Right-angle weave"), int(BPraw));

  WidthEdit = new QSpinBox(this);
  WidthEdit->setObjectName(QStringLiteral("WidthEdit"));
  WidthEdit->setRange(1, MaxWidth);
  WidthEdit->setValue(DefaultWidth);
  WidthEdit->setSuffix(QStringLiteral(" beads"));
  // With keyboard tracking off, typing "120" changes the value once, when editing ends, rather
  // than three times (1, 12, 120). That means one run instead of three.
  WidthEdit->setKeyboardTracking(false);

  ColorsEdit = new QSpinBox(this);
  ColorsEdit->setObjectName(QStringLiteral("ColorsEdit"));
  // The lowest step means no limit: a limit of one colour makes no picture.
  ColorsEdit->setRange(MinColorLimit - 1, MaxColorLimit);
  // The special text shows at the minimum, MinColorLimit - 1. Settings turns any value below
  // MinColorLimit into 0.
  ColorsEdit->setSpecialValueText(QStringLiteral("No limit"));
  ColorsEdit->setValue(DefaultColors);
  ColorsEdit->setKeyboardTracking(false);

  PaletteBox = new QComboBox(this);
  PaletteBox->setObjectName(QStringLiteral("PaletteBox"));
  PaletteBox->addItem(QStringLiteral("Any colours"), FreeColors);
  PaletteBox->addItem(QStringLiteral("Miyuki Delica 11/0"), DelicaEntry);
  PaletteBox->addItem(QStringLiteral("Palette or catalogue file..."), ChooseEntry);

  RoundBox = new QCheckBox(QStringLiteral("Worked in the round"), this);
  RoundBox->setObjectName(QStringLiteral("WorkedInRound"));
  DitherBox = new QComboBox(this);
  DitherBox->setObjectName(QStringLiteral("DitherBox"));
  DitherBox->addItem(QStringLiteral("None"), int(EDither::None));
  DitherBox->addItem(QStringLiteral("Floyd-Steinberg"), int(EDither::FloydSteinberg));
  DitherBox->addItem(QStringLiteral("Ordered (Bayer 8x8)"), int(EDither::Ordered8));
  DitherBox->addItem(QStringLiteral("Ordered (Bayer 4x4)"), int(EDither::Ordered4));

  // Same-colour areas smaller than this take their neighbours' colours. The
  // lowest step follows the colours: 2 when limited or from a palette, else 1.
  MinRegionEdit = new QSpinBox(this);
  MinRegionEdit->setObjectName(QStringLiteral("MinRegionEdit"));
  MinRegionEdit->setRange(MinCleanRegion - 1, MaxCleanRegion);
  MinRegionEdit->setSpecialValueText(QStringLiteral("Automatic"));
  // The spin box clamps this into its range. Its lowest value shows as Automatic.
  MinRegionEdit->setValue(0);
  MinRegionEdit->setSuffix(QStringLiteral(" beads"));
  MinRegionEdit->setKeyboardTracking(false);

  ReportLbl = new QLabel(this);
  ReportLbl->setObjectName(QStringLiteral("ReportLbl"));
  ReportLbl->setWordWrap(true);
  ReportLbl->setMinimumWidth(260);
  StatusLbl = new QLabel(this);
  StatusLbl->setObjectName(QStringLiteral("StatusLbl"));
  StatusLbl->setWordWrap(true);

  OkBtn = new QPushButton(QStringLiteral("OK"), this);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  OkBtn->setDefault(true);
  // OK stays disabled until Finished accepts a chart for the settings shown.
  OkBtn->setEnabled(false);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  StopBtn = new QPushButton(QStringLiteral("Stop"), this);
  StopBtn->setObjectName(QStringLiteral("StopBtn"));
  // Stop is enabled only while a run is wanted: SettingsChanged turns it on, and Finished or Stop
  // turns it off.
  StopBtn->setEnabled(false);

  auto* settings = new QGroupBox(QStringLiteral("Settings"), this);
  auto* form = new QFormLayout(settings);
  form->addRow(QStringLiteral("Style"), StyleBox);
  form->addRow(QString(), RoundBox);
  WidthLbl = new QLabel(QStringLiteral("Width"), settings);
  WidthLbl->setObjectName(QStringLiteral("WidthLbl"));
  form->addRow(WidthLbl, WidthEdit);
  form->addRow(QStringLiteral("Colours at most"), ColorsEdit);
  form->addRow(QStringLiteral("Bead colours"), PaletteBox);
  form->addRow(QStringLiteral("Dithering"), DitherBox);
  form->addRow(QStringLiteral("Smallest area"), MinRegionEdit);

  auto* report = new QGroupBox(QStringLiteral("Result"), this);
  auto* reportColumn = new QVBoxLayout(report);
  reportColumn->addWidget(ReportLbl);
  reportColumn->addWidget(StatusLbl);
  reportColumn->addStretch(1);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(StopBtn);
  buttons->addStretch(1);
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);

  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel(QStringLiteral("Picture"), this), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Chart"), this), 0, 1);
  grid->addWidget(PictureView, 1, 0);
  grid->addWidget(PreviewView, 1, 1);
  grid->addWidget(settings, 2, 0);
  grid->addWidget(report, 2, 1);
  grid->addLayout(buttons, 3, 0, 1, 2);
  grid->setRowStretch(1, 1);
  resize(900, 640);

  // This runs before the connections below, so the restored values start no run. For the same
  // reason RestoreChoices calls ShowStyle itself.
  RestoreChoices();
  // ShowStyle is connected before SettingsChanged. Slots run in the order they were connected, so
  // the width range follows the new style before the run reads the settings.
  connect(StyleBox, &QComboBox::currentIndexChanged, this, &TImportPictureForm::ShowStyle);
  connect(StyleBox, &QComboBox::currentIndexChanged, this, &TImportPictureForm::SettingsChanged);
  connect(RoundBox, &QCheckBox::toggled, this, &TImportPictureForm::SettingsChanged);
  connect(WidthEdit, &QSpinBox::valueChanged, this, &TImportPictureForm::SettingsChanged);
  connect(ColorsEdit, &QSpinBox::valueChanged, this, &TImportPictureForm::SettingsChanged);
  connect(DitherBox, &QComboBox::currentIndexChanged, this, &TImportPictureForm::SettingsChanged);
  connect(MinRegionEdit, &QSpinBox::valueChanged, this, &TImportPictureForm::SettingsChanged);
  // The activated signal fires only on a pick by the user, even when the same entry is picked
  // again. So picking the file entry again asks again, and the setCurrentIndex calls inside
  // PaletteChosen do not call it again.
  connect(PaletteBox, &QComboBox::activated, this, &TImportPictureForm::PaletteChosen);
  // The guard stops an accept while no valid chart exists. The choices are kept before accept so
  // they are stored even when the caller then closes the dialog.
  connect(OkBtn, &QPushButton::clicked, this, [this] {
    if (!CurrentValid) return;
    KeepChoices();
    accept();
  });
  // Cancel goes through the reject override, so the choices are kept and the running work is
  // cancelled.
  connect(CancelBtn, &QPushButton::clicked, this, &TImportPictureForm::reject);
  connect(StopBtn, &QPushButton::clicked, this, &TImportPictureForm::Stop);
}

// The flags are set first so the workers can stop early. Each thread is then waited on before it
// is deleted, so none outlives the form whose pointer its work captured. Threads still listed have
// not had their finished handler run, since that handler erases them and schedules their deletion,
// so deleting them here frees them only once.
TImportPictureForm::~TImportPictureForm() {
  CancelAll();
  for (const TRun& run : Runs) {
    run.Thread->wait();
    delete run.Thread;
  }
}

// If the read fails, the error is shown and the current picture stays as it is. The title uses the
// file's name without its folder.
bool TImportPictureForm::SetPictureFile(const QString& fileName) {
  TPictureRead read = ReadPictureFile(fileName);
  if (!read) {
    UI().ShowMessage(read.Error);
    return false;
  }
  SetPicture(read.Image, QFileInfo(fileName).fileName());
  return true;
}

void TImportPictureForm::SetPicture(const QImage& picture, const QString& name) {
  Picture = picture;
  PictureName = name;
  // The cached cell averages belong to the old picture. Without this reset, a new picture with the
  // same bead size and style would reuse the old picture's cells.
  Cells.reset();
  setWindowTitle(QStringLiteral("Import Picture - %1").arg(name));
  ShowPicture();
  SettingsChanged();
}

TChartSettings TImportPictureForm::Settings() const {
  TChartSettings s;
  s.Style = EPattern(StyleBox->currentData().toInt());
  // The round box counts only for styles that can be worked in the round. A checked box left over
  // from another style gives a flat chart.
  s.Worked = RoundBox->isChecked() && CanWorkInRound(s.Style) ? EWorked::Round : EWorked::Flat;
  s.Width = WidthEdit->value();
  // Any value below MinColorLimit is the No limit step, and it is passed on as 0.
  s.Colors = ColorsEdit->value() < MinColorLimit ? 0 : ColorsEdit->value();
  s.Palette = PaletteColors;
  s.Dither = EDither(DitherBox->currentData().toInt());
  s.MinRegion = MinRegionEdit->value();
  return s;
}

void TImportPictureForm::ShowStyle() {
  const bool rope = IsRope(EPattern(StyleBox->currentData().toInt()));
  const bool raw = IsRaw(EPattern(StyleBox->currentData().toInt()));
  WidthLbl->setText(rope  ? QStringLiteral("Beads around")
                    : raw ? QStringLiteral("Units across")
                          : QStringLiteral("Width"));
  // The spin box holds a width it had within the new range (a wider one
  // comes down to the most a rope has); its own change starts no second run.
  const QSignalBlocker quiet(WidthEdit);
  if (rope) WidthEdit->setRange(MinRopeAround, MaxRopeAround);
  else if (raw) WidthEdit->setRange(1, MaxRawUnitsAcross);
  else WidthEdit->setRange(1, MaxWidth);
  // Right-angle weave is sized in units of four beads.
  WidthEdit->setSuffix(raw ? QStringLiteral(" units") : QStringLiteral(" beads"));
  WidthEdit->setToolTip(rope ? RopeAroundCaption() : raw ? RawUnitsAcrossCaption() : QString());
  // The box is disabled for a rope but keeps its check. Settings still filters it through
  // CanWorkInRound.
  RoundBox->setEnabled(!rope);
}

void TImportPictureForm::PaletteChosen(int index) {
  const QString source = PaletteBox->itemData(index).toString();
  // When the file choice is abandoned or the file cannot be read, the box goes back to the last
  // good entry. PaletteColors is left unchanged and no run starts.
  if (source == ChooseEntry) {
    TFileRequest request;
    request.Title = QStringLiteral("Palette or Catalogue");
    request.Filter = QStringLiteral("Palettes and catalogues (*.pal *.csv);;Any (*.*)");
    const auto file = UI().ChooseOpenFile(request);
    if (!file) {
      PaletteBox->setCurrentIndex(PreviousPalette);
      return;
    }
    TCatalogue catalogue = ReadCatalogue(*file);
    if (!catalogue) {
      UI().ShowMessage(catalogue.Error);
      PaletteBox->setCurrentIndex(PreviousPalette);
      return;
    }
    // The file becomes its own entry with its path as data. Picking that entry later goes through
    // the last branch and reads the file again.
    PaletteBox->addItem(QFileInfo(*file).fileName(), *file);
    PaletteBox->setCurrentIndex(PaletteBox->count() - 1);
    PaletteColors = std::move(catalogue.Colors);
  } else if (source == FreeColors) {
    PaletteColors.clear();
  } else {
    // This branch covers the catalogue entry and any file entry added before. It reads the
    // catalogue named by the entry's data.
    TCatalogue catalogue = ReadCatalogue(source);
    if (!catalogue) {
      UI().ShowMessage(catalogue.Error);
      PaletteBox->setCurrentIndex(PreviousPalette);
      return;
    }
    PaletteColors = std::move(catalogue.Colors);
  }
  // PreviousPalette moves only after a successful change, so a later failure returns the box to
  // this entry.
  PreviousPalette = PaletteBox->currentIndex();
  SettingsChanged();
}

void TImportPictureForm::CancelAll() {
  // This only raises the flags. Each thread ends on its own and still posts its outcome, so
  // Finished must check for cancellation.
  for (const TRun& run : Runs) run.Cancel->store(true);
}

// Stop does nothing while nothing is running.
void TImportPictureForm::Stop() {
  if (Running == 0) return;
  CancelAll();
  // After this bump Finished drops any outcome still arriving, apart from keeping a complete cell
  // grid.
  ++Generation;  // whatever is still under way is no longer wanted
  StatusLbl->setText(QStringLiteral("Stopped. Change a setting to start again."));
  StopBtn->setEnabled(false);
}

void TImportPictureForm::reject() {
  // The choices are kept on Cancel, Escape and the close box as well, so the next opening starts
  // from them.
  KeepChoices();
  CancelAll();
  QDialog::reject();
}

void TImportPictureForm::SettingsChanged() {
  // Signals fired before any picture is set start nothing.
  if (Picture.isNull()) return;
  // The run before this one is of no use any more.
  CancelAll();
  // Each run takes the next number. Finished shows a result only if its number still equals
  // Generation, so the last change always wins.
  const int generation = ++Generation;
  CurrentValid = false;
  OkBtn->setEnabled(false);
  StopBtn->setEnabled(true);
  StatusLbl->setText(QStringLiteral("Working..."));

  const TChartSettings settings = Settings();
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  // The worker gets copies of the picture and cache fields. The form's own members may change on
  // the form's thread while the worker runs.
  const QImage picture = Picture;
  std::shared_ptr<const TCellGrid> cached = Cells;
  const QSize cachedBeads = CellsBeads;
  const EPattern cachedStyle = CellsStyle;
  // The worker uses this only to post its outcome back. It never reads the form's members.
  QThread* thread = QThread::create([this, generation, settings, cancel, picture, cached, cachedBeads, cachedStyle] {
    auto outcome = std::make_shared<TOutcome>();
    const TCancelled cancelled = [cancel] { return cancel->load(); };
    outcome->Style = settings.Style;
    // When the size is refused, the outcome carries only this error and no cells. Finished then
    // shows the error.
    outcome->Chart.Error = ChartSizeProblem(picture.size(), settings);
    if (outcome->Chart.Error.isEmpty()) {
      outcome->Beads = ChartSizeInBeads(picture.size(), settings.Style, settings.Width, settings.Height);
      // Only a change of size or style needs the picture read again.
      if (cached && cachedBeads == outcome->Beads && cachedStyle == settings.Style)
        outcome->Cells = cached;
      else
        outcome->Cells = std::make_shared<const TCellGrid>(
            AverageCells(picture, settings.Style, outcome->Beads, cancelled));
      outcome->Chart = ColorCells(*outcome->Cells, settings, cancelled);
      // A cancelled colouring gets no preview. Finished ignores that chart anyway.
      if (!outcome->Chart.Cancelled) outcome->Preview = RenderChartPreview(outcome->Chart, settings.Style);
    }
    // The queued call runs Finished on the form's thread, where the widgets may be touched.
    QMetaObject::invokeMethod(this, [this, generation, outcome] { Finished(generation, outcome); },
                              Qt::QueuedConnection);
  });
  Runs.push_back({thread, cancel});
  // Running counts threads started and not yet finished. Working() and Stop rely on it.
  ++Running;
  // This handler runs on the form's thread. It removes the finished thread from Runs before
  // scheduling its deletion, so the destructor never waits on it or deletes it.
  connect(thread, &QThread::finished, this, [this, thread] {
    --Running;
    for (auto it = Runs.begin(); it != Runs.end(); ++it)
      if (it->Thread == thread) {
        Runs.erase(it);
        break;
      }
    thread->deleteLater();
  });
  thread->start();
}

void TImportPictureForm::Finished(int generation, std::shared_ptr<TOutcome> outcome) {
  // A grid whose averaging was not cancelled is kept even from a stale run. A later change of
  // colours alone can then skip averaging.
  if (outcome->Cells && !outcome->Cells->Cancelled) {
    Cells = outcome->Cells;
    CellsBeads = outcome->Beads;
    CellsStyle = outcome->Style;
  }
  if (generation != Generation) return;
  StopBtn->setEnabled(false);
  const TChartResult& chart = outcome->Chart;
  // When the size is refused, the report is cleared and PreviewReady is still emitted. OK stays
  // disabled because CurrentValid is still false.
  if (!chart.Error.isEmpty()) {
    StatusLbl->setText(chart.Error);
    ReportLbl->clear();
    emit PreviewReady();
    return;
  }
  // A cancelled chart leaves the earlier preview and report in place.
  if (chart.Cancelled) return;
  Current = outcome->Chart;
  CurrentValid = true;
  PreviewImage = outcome->Preview;
  // Right-angle weave is told in units: its store holds U + 1 columns by 2V + 1 rows.
  const TStitchGeometry stitch(outcome->Style, chart.Columns, chart.Rows);
  // For example, a square chart of 40 columns and 30 rows reads "40 beads across, 30 rows". A rope
  // of the same size says "around" in place of "across".
  const QString size = stitch.Raw() ? QStringLiteral("%1 units across, %2 up").arg(stitch.UnitsAcross()).arg(stitch.UnitsUp())
                                    : QStringLiteral("%1 beads %2, %3 rows")
                                          .arg(chart.Columns)
                                          .arg(IsRope(outcome->Style) ? QStringLiteral("around") : QStringLiteral("across"))
                                          .arg(chart.Rows);
  ReportLbl->setText(QStringLiteral("%1\n%2 colours\nCIEDE2000 from the cells' own "
                                    "colours:\nmean %3, largest %4\n%5\n%6")
                         .arg(size)
                         .arg(chart.ColorCount())
                         .arg(chart.MeanDeltaE, 0, 'f', 2)
                         .arg(chart.MaxDeltaE, 0, 'f', 2)
                         .arg(IsolatedBeadsLine(chart.Isolation), ColoursLine(chart.ColorCount())));
  // The status line is cleared only when a result is shown. On an error it holds the error text.
  StatusLbl->clear();
  OkBtn->setEnabled(true);
  ShowPreview();
  emit PreviewReady();
}

void TImportPictureForm::ShowPicture() {
  if (Picture.isNull()) return;
  PictureView->setPixmap(QPixmap::fromImage(
      Picture.scaled(PictureView->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TImportPictureForm::ShowPreview() {
  // The preview is scaled from the stored image each time, not from the pixmap shown, so repeated
  // resizes lose no detail.
  if (PreviewImage.isNull()) return;
  const QSize room = PreviewView->contentsRect().size();
  // Beads stay crisp when enlarged; a large chart is shrunk smoothly.
  const bool enlarge = PreviewImage.width() <= room.width() && PreviewImage.height() <= room.height();
  PreviewView->setPixmap(QPixmap::fromImage(PreviewImage.scaled(
      room, Qt::KeepAspectRatio, enlarge ? Qt::FastTransformation : Qt::SmoothTransformation)));
}

// Both images are rescaled from their originals to fit the new size of the views.
void TImportPictureForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  ShowPicture();
  ShowPreview();
}
