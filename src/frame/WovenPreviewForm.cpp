#include "frame/WovenPreviewForm.h"

#include "chartwindow/ChildWin.h"
#include "frame/Main.h"
#include "frame/WovenPreviewView.h"
#include "platform/SaveFile.h"
#include "platform/UserInterface.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <numbers>

namespace {
// A picture beyond this many pixels would take more memory than a preview is
// worth; a huge chart is shown with smaller beads.
constexpr std::int64_t MaxShownPixels = std::int64_t(48) << 20;
constexpr int DefaultBeadPixels = 16;
}  // namespace

TWovenPreviewForm::TWovenPreviewForm(QWidget* parent) : QDockWidget(QStringLiteral("Woven Preview"), parent) {
  setObjectName(QStringLiteral("WovenPreviewForm"));
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  auto* controls = new QHBoxLayout;
  PreviewBead = new QComboBox(body);
  PreviewBead->setObjectName(QStringLiteral("PreviewBead"));
  PreviewBead->addItems({QStringLiteral("Cylinder"), QStringLiteral("Round")});
  PreviewZoom = new QSpinBox(body);
  PreviewZoom->setObjectName(QStringLiteral("PreviewZoom"));
  PreviewZoom->setRange(MinPreviewBeadPixels, MaxPreviewBeadPixels);
  PreviewZoom->setValue(DefaultBeadPixels);
  PreviewZoom->setSuffix(QStringLiteral(" px"));
  PreviewZoom->setToolTip(QStringLiteral("Bead size in pixels"));
  PreviewExport = new QPushButton(QStringLiteral("Export PNG..."), body);
  PreviewExport->setObjectName(QStringLiteral("PreviewExport"));
  controls->addWidget(PreviewBead);
  controls->addWidget(PreviewZoom);
  controls->addStretch(1);
  controls->addWidget(PreviewExport);
  auto* tubeRow = new QHBoxLayout;
  PreviewTube = new QCheckBox(QStringLiteral("Around a tube"), body);
  PreviewTube->setObjectName(QStringLiteral("PreviewTube"));
  TubeAngle = new QSlider(Qt::Horizontal, body);
  TubeAngle->setObjectName(QStringLiteral("TubeAngle"));
  TubeAngle->setRange(0, 359);
  TubeAngle->setEnabled(false);
  TubeAngle->setToolTip(QStringLiteral("Turns the tube (or drag the picture)"));
  tubeRow->addWidget(PreviewTube);
  tubeRow->addWidget(TubeAngle, 1);
  PreviewNote = new QLabel(body);
  PreviewNote->setObjectName(QStringLiteral("PreviewNote"));
  PreviewNote->setWordWrap(true);
  PreviewNote->hide();
  View = new TWovenPreviewView;
  Scroll = new QScrollArea(body);
  Scroll->setObjectName(QStringLiteral("PreviewScroll"));
  Scroll->setWidget(View);
  Scroll->setAlignment(Qt::AlignCenter);
  column->addLayout(controls);
  column->addLayout(tubeRow);
  column->addWidget(PreviewNote);
  column->addWidget(Scroll, 1);
  setWidget(body);

  connect(PreviewBead, &QComboBox::currentIndexChanged, this, &TWovenPreviewForm::Rebuild);
  connect(PreviewZoom, &QSpinBox::valueChanged, this, &TWovenPreviewForm::Rebuild);
  connect(PreviewTube, &QCheckBox::toggled, this, [this](bool on) {
    TubeAngle->setEnabled(on);
    View->SetTurnable(on);
    Rebuild();
  });
  connect(TubeAngle, &QSlider::valueChanged, this, &TWovenPreviewForm::Turn);
  connect(View, &TWovenPreviewView::Dragged, this, [this](int dx) {
    // The surface at the front follows the pointer: dx pixels on a tube of
    // diameter w are dx * 360 / (pi * w) degrees.
    const int w = std::max(1, View->Picture().width());
    const int turned = int(std::lround(dx * 360.0 / (std::numbers::pi * w)));
    if (turned) TubeAngle->setValue(((TubeAngle->value() + turned) % 360 + 360) % 360);
  });
  connect(PreviewExport, &QPushButton::clicked, this, &TWovenPreviewForm::ExportClicked);
  connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
    if (visible) ScheduleRebuild();
  });
}

TWovenPreviewForm::~TWovenPreviewForm() { Watch(nullptr); }

TPreviewOptions TWovenPreviewForm::Options() const {
  TPreviewOptions o;
  o.Bead = PreviewBead->currentIndex() == 1 ? EBeadShape::Round : EBeadShape::Cylinder;
  o.BeadPixels = PreviewZoom->value();
  if (Pattern) {
    while (o.BeadPixels > MinPreviewBeadPixels) {
      const QSize s = MakePreviewLayout(*Pattern, o).Size;
      if (!s.isEmpty() && std::int64_t(s.width()) * s.height() <= MaxShownPixels) break;
      --o.BeadPixels;
    }
  }
  return o;
}

void TWovenPreviewForm::Watch(TBeadPattern* pattern) {
  if (Pattern == pattern) return;
  if (Pattern) Pattern->RemoveObserver(this);
  Pattern = pattern;
  if (Pattern) Pattern->AddObserver(this);
}

void TWovenPreviewForm::Follow(TMDIChild* child) {
  if (Chart) disconnect(Chart, &QObject::destroyed, this, nullptr);
  Chart = child;
  if (child) {
    // The chart's model dies with the window, before destroyed is sent: let
    // go of it without touching it.
    connect(child, &QObject::destroyed, this, [this] {
      Pattern = nullptr;
      Rebuild();
    });
  }
  Watch(child && child->Pattern ? child->Pattern.get() : nullptr);
  // A chart worked in the round, and a rope, is a tube: shown as one when it
  // comes (the box can be cleared); a flat chart keeps whatever the box says.
  if (Pattern && (Pattern->Geometry().Round() || Pattern->Geometry().Rope()) && !PreviewTube->isChecked()) {
    PreviewTube->setChecked(true);  // rebuilds
    return;
  }
  Rebuild();
}

void TWovenPreviewForm::ScheduleRebuild() {
  if (RebuildQueued) return;
  RebuildQueued = true;
  QTimer::singleShot(0, this, &TWovenPreviewForm::Rebuild);
}

void TWovenPreviewForm::Rebuild() {
  RebuildQueued = false;
  Redrawn = 0;
  Around = QImage();
  if (!Pattern || !isVisible()) {
    View->SetPicture(QImage());
    PreviewNote->hide();
    return;
  }
  const TPreviewOptions options = Options();
  // The bead pictures are kept by colour and finish: a changed finish makes
  // its own, and a fill or an undo redraws from those already made.
  Preview.SetOptions(options);
  if (PreviewTube->isChecked()) {
    Around = Preview.Render(*Pattern, true);
    View->SetPicture(Tube.Render(Around, TubeAngle->value(), options.Background));
  } else {
    View->SetPicture(Preview.Render(*Pattern));
  }
  const bool smaller = options.BeadPixels < PreviewZoom->value();
  QStringList notes;
  if (smaller) notes << QStringLiteral("This chart is large: its beads are shown %1 pixels across.").arg(options.BeadPixels);
  if (Preview.RoundsColors())
    notes << QStringLiteral("This chart has more than %1 colours: colours that differ very little are shown alike.")
                 .arg(MaxPreviewExactColors);
  PreviewNote->setText(notes.join(QLatin1Char(' ')));
  PreviewNote->setVisible(!notes.isEmpty());
}

void TWovenPreviewForm::Turn() {
  if (!PreviewTube->isChecked() || Around.isNull()) return;
  View->SetPicture(Tube.Render(Around, TubeAngle->value(), Preview.Options().Background));
}

void TWovenPreviewForm::BeadChanged(const TBeadChange& change) {
  if (RebuildQueued || !Pattern || View->Picture().isNull()) return;
  ++Redrawn;
  if (PreviewTube->isChecked()) {
    if (Around.isNull()) return;
    const QRect r = Preview.RedrawBead(Around, *Pattern, change.Index, true);
    if (r.isEmpty()) return;
    Tube.RenderRows(Around, View->EditPicture(), r.top(), r.bottom() + 1);
    View->Changed(QRect(0, r.top(), View->Picture().width(), r.height()));
    return;
  }
  View->Changed(Preview.RedrawBead(View->EditPicture(), *Pattern, change.Index));
}

void TWovenPreviewForm::BeadsReplaced() { ScheduleRebuild(); }

bool TWovenPreviewForm::ExportTo(const QString& fileName) {
  const QImage picture = View->Picture();
  if (picture.isNull()) {
    ShowError(QStringLiteral("There is no preview to export."));
    return false;
  }
  const TSaveResult saved = SaveWith(fileName, [&](QIODevice& out, QString& why) {
    QImageWriter writer(&out, "png");
    if (writer.write(picture)) return true;
    why = writer.errorString();
    return false;
  });
  if (!saved) ShowSystemError(saved.Message);
  return saved.Ok;
}

void TWovenPreviewForm::ExportClicked() {
  TFileRequest request;
  request.Title = QStringLiteral("Export Woven Preview");
  request.Filter = QStringLiteral("PNG picture (*.png)");
  request.DefaultSuffix = QStringLiteral("png");
  if (Chart && !Chart->FileName.isEmpty())
    request.FileName = QFileInfo(Chart->FileName).completeBaseName() + QStringLiteral("-woven.png");
  if (const std::optional<QString> file = UI().ChooseSaveFile(request)) ExportTo(*file);
}

TWovenPreviewForm* InstallWovenPreview(TGlintweave& frame) {
  auto* form = new TWovenPreviewForm(&frame);
  frame.addDockWidget(Qt::RightDockWidgetArea, form);
  form->hide();
  auto* item = new QAction(QStringLiteral("Woven Preview"), &frame);
  item->setObjectName(QStringLiteral("WovenPreview1"));
  frame.View1->addAction(item);
  QObject::connect(item, &QAction::triggered, form, [form, &frame] {
    const bool opening = form->isHidden();
    form->show();
    form->raise();
    form->Follow(frame.ActiveMDIChild());
    // A dock opens as narrow as its controls, which shows a few columns of
    // beads; a third of the frame shows the work. A width the user chose
    // since (wider, or the dock floated) is kept.
    if (opening && !form->isFloating() && form->width() < frame.width() / 3)
      frame.resizeDocks({form}, {frame.width() / 3}, Qt::Horizontal);
  });
  // No chart is reported active while another window (the palette editor,
  // Bead Counts) has the focus: the preview keeps the chart it shows.
  QObject::connect(frame.ClientArea, &QMdiArea::subWindowActivated, form, [form, &frame](QMdiSubWindow* window) {
    if (window || frame.isActiveWindow()) form->Follow(frame.ActiveMDIChild());
  });
  return form;
}
