/*
 * Builds the PDF export choices and moves them between widgets and TPrintOptions. SetOptions fills
 * the widgets and Options reads them back. Every bead-size edit and every SetChart refreshes the
 * finished-size label, which FinishedSizeMm computes from the chart and Options().
 * KeptPrintOptions and KeepPrintOptions store the same seven fields under the "ExportPdf" group.
 * On reading, a missing value keeps its default and an out-of-range value is dropped.
 */
#include "frame/ExportPdfForm.h"

#include "export/WordChart.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Sets the object name and returns the same pointer, so a widget can be created and named in one
// expression.
template <class T>
T* Named(T* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

// The bead size range, 0.1 mm steps and two decimals. KeptPrintOptions checks against the same
// MinBeadMm and MaxBeadMm limits.
QDoubleSpinBox* BeadEdit(QWidget* parent, const char* name) {
  auto* e = Named(new QDoubleSpinBox(parent), name);
  e->setRange(MinBeadMm, MaxBeadMm);
  e->setDecimals(2);
  e->setSingleStep(0.1);
  e->setSuffix(QStringLiteral(" mm"));
  return e;
}

// The settings group under which the dialog's choices are kept and read back.
const QString Group = QStringLiteral("ExportPdf");

// How the width and height are meant, in the words of the chart's own stitch;
// only brick turns the bead, so only brick speaks of the square chart.
QString BeadHint(const TBeadPattern* pattern) {
  // With no chart the hint speaks generally and names brick as the stitch that turns the bead.
  if (!pattern) return QStringLiteral("As the bead lies in a square chart, its hole along the row; brick turns it.");
  const EPattern style = pattern->BeadPattern();
  // Stitches whose geometry lies on its side get the turned-bead hint; right-angle weave has its
  // own hint, and every other stitch gets the plain one.
  if (TStitchGeometry(style).OnSide())
    return QStringLiteral("As the bead lies in a square chart, its hole along the row; this %1 chart turns it, "
                          "its hole up the column.")
        .arg(WordStyleName(style));
  if (IsRaw(style))
    return QStringLiteral("As a bead lies across a right-angle weave unit, its hole along the row; the standing "
                          "beads are turned, their holes up the unit's side.");
  return QStringLiteral("As the bead lies in this %1 chart, its hole along the row.").arg(WordStyleName(style));
}

}  // namespace

// The custom hint keeps only the title bar and close button on the window frame.
TExportPdfForm::TExportPdfForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("ExportPdfForm"));
  setWindowTitle(QStringLiteral("Export PDF"));
  auto* column = new QVBoxLayout(this);

  PaperGroup = Named(new QGroupBox(QStringLiteral("Paper"), this), "PaperGroup");
  auto* paper = new QGridLayout(PaperGroup);
  PaperBox = Named(new QComboBox(PaperGroup), "PaperBox");
  PaperBox->addItems({QStringLiteral("A4"), QStringLiteral("Letter")});
  // The orientation buttons are one group, the colour buttons another.
  OrientationGroup = Named(new QGroupBox(PaperGroup), "OrientationGroup");
  OrientationGroup->setFlat(true);
  auto* orientation = new QHBoxLayout(OrientationGroup);
  orientation->setContentsMargins(0, 0, 0, 0);
  PortraitBtn = Named(new QRadioButton(QStringLiteral("Portrait"), OrientationGroup), "PortraitBtn");
  LandscapeBtn = Named(new QRadioButton(QStringLiteral("Landscape"), OrientationGroup), "LandscapeBtn");
  orientation->addWidget(PortraitBtn);
  orientation->addWidget(LandscapeBtn);
  paper->addWidget(PaperBox, 0, 0);
  paper->addWidget(OrientationGroup, 0, 1);
  column->addWidget(PaperGroup);

  ColourGroup = Named(new QGroupBox(QStringLiteral("Chart pages"), this), "ColourGroup");
  auto* colour = new QHBoxLayout(ColourGroup);
  ColourBtn = Named(new QRadioButton(QStringLiteral("Colour"), ColourGroup), "ColourBtn");
  BlackWhiteBtn = Named(new QRadioButton(QStringLiteral("Black and white"), ColourGroup), "BlackWhiteBtn");
  colour->addWidget(ColourBtn);
  colour->addWidget(BlackWhiteBtn);
  // The overlap spin box shares the colour box but, not being a radio, takes no part in its
  // exclusivity.
  PageOverlap = Named(new QSpinBox(ColourGroup), "PageOverlap");
  PageOverlap->setRange(0, MaxPageOverlap);
  PageOverlap->setSuffix(QStringLiteral(" beads"));
  PageOverlap->setToolTip(QStringLiteral("Rows and columns of the neighbouring page each page repeats, paler"));
  auto* overlapLbl = new QLabel(QStringLiteral("Overlap:"), ColourGroup);
  overlapLbl->setBuddy(PageOverlap);
  colour->addSpacing(12);
  colour->addWidget(overlapLbl);
  colour->addWidget(PageOverlap);
  column->addWidget(ColourGroup);

  BeadGroup = Named(new QGroupBox(QStringLiteral("Bead"), this), "BeadGroup");
  auto* bead = new QFormLayout(BeadGroup);
  BeadWidthEdit = BeadEdit(BeadGroup, "BeadWidthEdit");
  BeadHeightEdit = BeadEdit(BeadGroup, "BeadHeightEdit");
  DefaultBeadBtn = Named(new QPushButton(QStringLiteral("11/0 Cylinder"), BeadGroup), "DefaultBeadBtn");
  // Not auto-default, so Enter in the size edits goes to the default OK button rather than
  // resetting the bead.
  DefaultBeadBtn->setAutoDefault(false);
  auto* size = new QHBoxLayout;
  size->addWidget(BeadWidthEdit);
  size->addWidget(new QLabel(QStringLiteral("x"), BeadGroup));
  size->addWidget(BeadHeightEdit);
  size->addWidget(DefaultBeadBtn);
  bead->addRow(QStringLiteral("Width x height:"), size);
  BeadHintLbl = Named(new QLabel(BeadGroup), "BeadHintLbl");
  BeadHintLbl->setWordWrap(true);
  bead->addRow(BeadHintLbl);
  FinishedSizeLbl = Named(new QLabel(BeadGroup), "FinishedSizeLbl");
  bead->addRow(QStringLiteral("Finished size:"), FinishedSizeLbl);
  TrueScaleBox = Named(new QCheckBox(QStringLiteral("True bead size, with a 5 cm scale bar"), BeadGroup),
                       "TrueScaleBox");
  bead->addRow(TrueScaleBox);
  column->addWidget(BeadGroup);

  auto* buttons = new QHBoxLayout;
  OkBtn = Named(new QPushButton(QStringLiteral("OK"), this), "OkBtn");
  CancelBtn = Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn");
  OkBtn->setDefault(true);
  buttons->addStretch(1);
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);
  column->addLayout(buttons);

  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(BeadWidthEdit, &QDoubleSpinBox::valueChanged, this, &TExportPdfForm::ShowFinishedSize);
  connect(BeadHeightEdit, &QDoubleSpinBox::valueChanged, this, &TExportPdfForm::ShowFinishedSize);
  // Takes the bead size of a default TPrintOptions. Each setValue that changes a value fires
  // valueChanged and so refreshes the finished size.
  connect(DefaultBeadBtn, &QPushButton::clicked, this, [this] {
    const TPrintOptions defaults;
    BeadWidthEdit->setValue(defaults.BeadWidthMm);
    BeadHeightEdit->setValue(defaults.BeadHeightMm);
  });
  // Runs before any chart is set, so the hint is the chart-less one and the finished size is
  // blank.
  SetOptions(TPrintOptions());
  SetChart(nullptr);
}

void TExportPdfForm::SetChart(const TBeadPattern* pattern) {
  Pattern = pattern;
  BeadHintLbl->setText(BeadHint(pattern));
  ShowFinishedSize();
}

void TExportPdfForm::SetOptions(const TPrintOptions& o) {
  // Index 1 is Letter, matching the order in which the items were added.
  PaperBox->setCurrentIndex(o.Letter ? 1 : 0);
  (o.Landscape ? LandscapeBtn : PortraitBtn)->setChecked(true);
  (o.BlackAndWhite ? BlackWhiteBtn : ColourBtn)->setChecked(true);
  BeadWidthEdit->setValue(o.BeadWidthMm);
  BeadHeightEdit->setValue(o.BeadHeightMm);
  TrueScaleBox->setChecked(o.TrueScale);
  PageOverlap->setValue(o.PageOverlap);
  // Called directly because setValue emits nothing when a value is unchanged.
  ShowFinishedSize();
}

TPrintOptions TExportPdfForm::Options() const {
  TPrintOptions o;
  // Any index other than 1 reads as A4.
  o.Letter = PaperBox->currentIndex() == 1;
  o.Landscape = LandscapeBtn->isChecked();
  o.BlackAndWhite = BlackWhiteBtn->isChecked();
  o.BeadWidthMm = BeadWidthEdit->value();
  o.BeadHeightMm = BeadHeightEdit->value();
  o.TrueScale = TrueScaleBox->isChecked();
  o.PageOverlap = PageOverlap->value();
  return o;
}

void TExportPdfForm::ShowFinishedSize() {
  // With no chart the label is cleared rather than left showing an old size.
  if (!Pattern) {
    FinishedSizeLbl->clear();
    return;
  }
  // Built from Options(), so the size follows every widget as it stands, not only the two bead
  // edits.
  const QSize mm = FinishedSizeMm(*Pattern, Options());
  FinishedSizeLbl->setText(QStringLiteral("%1 x %2 mm").arg(mm.width()).arg(mm.height()));
}

TPrintOptions KeptPrintOptions() {
  // Keys missing from the map leave their defaults in o.
  const QVariantMap kept = KeptChoices(Group);
  TPrintOptions o;
  auto flag = [&](const char* key, bool& out) {
    const QVariant v = kept.value(QString::fromLatin1(key));
    // A missing key gives an invalid QVariant, so the default stays.
    if (v.isValid()) out = v.toBool();
  };
  flag("Letter", o.Letter);
  flag("Landscape", o.Landscape);
  flag("BlackAndWhite", o.BlackAndWhite);
  flag("TrueScale", o.TrueScale);
  // Only a size the pages accept; anything else leaves the 11/0 cylinder bead.
  auto size = [&](const char* key, double& out) {
    bool ok = false;
    // A value that does not convert to a number fails ok and is ignored.
    const double v = kept.value(QString::fromLatin1(key)).toDouble(&ok);
    if (ok && v >= MinBeadMm && v <= MaxBeadMm) out = v;
  };
  size("BeadWidthMm", o.BeadWidthMm);
  size("BeadHeightMm", o.BeadHeightMm);
  bool ok = false;
  const int overlap = kept.value(QStringLiteral("PageOverlap")).toInt(&ok);
  // Accepted only within the spin box's own range, 0 to MaxPageOverlap.
  if (ok && overlap >= 0 && overlap <= MaxPageOverlap) o.PageOverlap = overlap;
  return o;
}

void KeepPrintOptions(const TPrintOptions& o) {
  // Stores the same seven keys that KeptPrintOptions reads back.
  KeepChoices(Group, {{QStringLiteral("Letter"), o.Letter},
                      {QStringLiteral("Landscape"), o.Landscape},
                      {QStringLiteral("BlackAndWhite"), o.BlackAndWhite},
                      {QStringLiteral("BeadWidthMm"), o.BeadWidthMm},
                      {QStringLiteral("BeadHeightMm"), o.BeadHeightMm},
                      {QStringLiteral("TrueScale"), o.TrueScale},
                      {QStringLiteral("PageOverlap"), o.PageOverlap}});
}
