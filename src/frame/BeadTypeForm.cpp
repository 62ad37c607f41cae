/*
 * A dialog that picks a bead type from the BeadTypes() table and shows its beads per gram, with
 * the figure typed in only for Other. SetNames loads a chart's choice into the controls and Apply
 * writes it back.
 */
#include "frame/BeadTypeForm.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TBeadTypeForm::TBeadTypeForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("BeadTypeForm"));
  setWindowTitle(QStringLiteral("Bead Type"));
  auto* column = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  BeadTypeBox = new QComboBox(this);
  BeadTypeBox->setObjectName(QStringLiteral("BeadTypeBox"));
  // Each item carries its EBeadType as an int, which every read of the choice converts back.
  for (const TBeadTypeInfo& t : BeadTypes())
    BeadTypeBox->addItem(QString::fromLatin1(t.Name), int(t.Type));
  BeadsPerGramEdit = new QDoubleSpinBox(this);
  BeadsPerGramEdit->setObjectName(QStringLiteral("BeadsPerGramEdit"));
  BeadsPerGramEdit->setRange(0.1, 10000);
  // One decimal: a typical figure with more places is shown rounded to one.
  BeadsPerGramEdit->setDecimals(1);
  form->addRow(QStringLiteral("Bead type:"), BeadTypeBox);
  form->addRow(QStringLiteral("Beads per gram:"), BeadsPerGramEdit);
  column->addLayout(form);
  auto* buttons = new QHBoxLayout;
  OkBtn = new QPushButton(QStringLiteral("OK"), this);
  OkBtn->setObjectName(QStringLiteral("OkBtn"));
  OkBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  buttons->addStretch(1);
  buttons->addWidget(OkBtn);
  buttons->addWidget(CancelBtn);
  column->addLayout(buttons);
  connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(BeadTypeBox, &QComboBox::currentIndexChanged, this, &TBeadTypeForm::TypeChosen);
  // Default names fill the box and the figure before any SetNames call.
  SetNames(TChartNames());
}

void TBeadTypeForm::TypeChosen() {
  const auto type = EBeadType(BeadTypeBox->currentData().toInt());
  const bool other = type == EBeadType::Other;
  // The table's figure is shown for every other type; only Other is typed in.
  BeadsPerGramEdit->setEnabled(other);
  // Picking any other type overwrites the figure, so switching back to Other shows the last
  // typical figure, not one typed earlier.
  if (!other) BeadsPerGramEdit->setValue(TypicalBeadsPerGram(type));
}

void TBeadTypeForm::SetNames(const TChartNames& names) {
  // A type not among the items makes findData return -1, leaving the box with no choice.
  BeadTypeBox->setCurrentIndex(BeadTypeBox->findData(int(names.BeadType)));
  TypeChosen();
  // TypeChosen leaves the figure alone for Other, so the chart's own figure is put in after it.
  if (names.BeadType == EBeadType::Other) BeadsPerGramEdit->setValue(names.OtherBeadsPerGram);
}

void TBeadTypeForm::Apply(TChartNames& names) const {
  names.BeadType = EBeadType(BeadTypeBox->currentData().toInt());
  // Any type but Other stores 0, so only Other keeps a typed figure.
  names.OtherBeadsPerGram = names.BeadType == EBeadType::Other ? BeadsPerGramEdit->value() : 0;
}
