// File > Import Picture... opens with the settings of its last use: style,
// worked in the round or flat, width, colour limit, the Delica catalogue or free colours, dithering and
// the smallest area. A palette file is asked for afresh.
#include "frame/ImportPictureForm.h"

#include "platform/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>

namespace {
const QString Group = QStringLiteral("ImportPicture");

// Selects the entry whose data is value; a value no entry has leaves the box as it is.
void Choose(QComboBox* box, const QVariant& value) {
  const int at = box->findData(value);
  if (value.isValid() && at >= 0) box->setCurrentIndex(at);
}

// A kept number within the spin box's range; anything else leaves it as it is.
void Choose(QSpinBox* box, const QVariant& value) {
  bool ok = false;
  const int n = value.toInt(&ok);
  if (ok && n >= box->minimum() && n <= box->maximum()) box->setValue(n);
}
}  // namespace

void TImportPictureForm::RestoreChoices() {
  const QVariantMap kept = KeptChoices(Group);
  Choose(StyleBox, kept.value(QStringLiteral("Style")));
  ShowStyle();
  RoundBox->setChecked(kept.value(QStringLiteral("Round")).toBool());
  Choose(WidthEdit, kept.value(QStringLiteral("Width")));
  Choose(ColorsEdit, kept.value(QStringLiteral("Colors")));
  Choose(DitherBox, kept.value(QStringLiteral("Dither")));
  Choose(MinRegionEdit, kept.value(QStringLiteral("MinRegion")));
  const int palette = PaletteBox->findData(kept.value(QStringLiteral("Palette")));
  // Only the fixed entries: a palette file is the user's to choose again.
  if (palette == 1) {
    PaletteBox->setCurrentIndex(palette);
    PaletteChosen(palette);
  }
}

void TImportPictureForm::KeepChoices() const {
  const int palette = PaletteBox->currentIndex();
  ::KeepChoices(Group, {{QStringLiteral("Style"), StyleBox->currentData()},
                        {QStringLiteral("Round"), RoundBox->isChecked()},
                        {QStringLiteral("Width"), WidthEdit->value()},
                        {QStringLiteral("Colors"), ColorsEdit->value()},
                        {QStringLiteral("Dither"), DitherBox->currentData()},
                        {QStringLiteral("MinRegion"), MinRegionEdit->value()},
                        {QStringLiteral("Palette"), palette <= 1 ? PaletteBox->currentData() : QVariant()}});
}
