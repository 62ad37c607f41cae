/*
 * Runs the Text dialog. The text edit, font box, height box and bold box feed Lettering, and any
 * change to one of them calls UpdatePreview, which recomputes the bead cells with LetteringBeads
 * on the given pattern. UpdatePreview keeps FBeads, which Beads returns, matched to the current
 * choices. It draws them as black cells on white and enables OK only when there is at least one
 * bead. The constructor calls it once, so the preview and OK are right before the first edit.
 */
#include "frame/TextForm.h"

#include "model/Beads_Classes.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

TTextForm::TTextForm(const TBeadPattern& pattern, QWidget* parent)
    : QDialog(parent), Pattern(pattern) {
  setObjectName(QStringLiteral("TextForm"));
  setWindowTitle(QStringLiteral("Text"));
  auto* column = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  TextLine = new QLineEdit(this);
  TextLine->setObjectName(QStringLiteral("TextLine"));
  TextFont = new QFontComboBox(this);
  TextFont->setObjectName(QStringLiteral("TextFont"));
  TextHeight = new QSpinBox(this);
  TextHeight->setObjectName(QStringLiteral("TextHeight"));
  // QSpinBox clamps the starting value of 10 into this range if 10 falls outside it.
  TextHeight->setRange(LetteringMinHeight, LetteringMaxHeight);
  TextHeight->setValue(10);
  TextHeight->setSuffix(QStringLiteral(" beads"));
  TextBold = new QCheckBox(QStringLiteral("Bold"), this);
  TextBold->setObjectName(QStringLiteral("TextBold"));
  form->addRow(QStringLiteral("Text:"), TextLine);
  form->addRow(QStringLiteral("Font:"), TextFont);
  form->addRow(QStringLiteral("Height:"), TextHeight);
  form->addRow(QString(), TextBold);
  column->addLayout(form);
  TextPreview = new QLabel(this);
  TextPreview->setObjectName(QStringLiteral("TextPreview"));
  TextPreview->setMinimumSize(360, 120);
  TextPreview->setAlignment(Qt::AlignCenter);
  TextPreview->setFrameShape(QFrame::StyledPanel);
  column->addWidget(TextPreview, 1);
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  Buttons->setObjectName(QStringLiteral("TextButtons"));
  Buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("TextOk"));
  Buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("TextCancel"));
  column->addWidget(Buttons);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(TextLine, &QLineEdit::textChanged, this, &TTextForm::UpdatePreview);
  connect(TextFont, &QFontComboBox::currentFontChanged, this, &TTextForm::UpdatePreview);
  connect(TextHeight, &QSpinBox::valueChanged, this, &TTextForm::UpdatePreview);
  connect(TextBold, &QCheckBox::toggled, this, &TTextForm::UpdatePreview);
  UpdatePreview();
}

// Reads each choice from its widget at call time, so the result always matches what the form
// shows.
TLettering TTextForm::Lettering() const {
  TLettering l;
  l.Text = TextLine->text();
  l.Family = TextFont->currentFont().family();
  l.Height = TextHeight->value();
  l.Bold = TextBold->isChecked();
  return l;
}

void TTextForm::UpdatePreview() {
  FBeads = LetteringBeads(Pattern, Lettering());
  // An empty bead list disables OK, so the dialog can be accepted only when there are beads to
  // place.
  Buttons->button(QDialogButtonBox::Ok)->setEnabled(!FBeads.empty());
  if (FBeads.empty()) {
    TextPreview->setPixmap(QPixmap());
    TextPreview->setText(QStringLiteral("No beads"));
    return;
  }
  int rows = 0, columns = 0;
  // The picture's size comes from the largest offsets: cells (0,0) and (4,9) give 5 rows by 10
  // columns.
  for (const auto& [r, c] : FBeads) rows = std::max(rows, r + 1), columns = std::max(columns, c + 1);
  // Each bead a small cell, scaled down to fit the preview.
  const int cell = std::clamp(std::min(340 / std::max(1, columns), 110 / std::max(1, rows)), 1, 8);
  QPixmap picture(columns * cell, rows * cell);
  picture.fill(Qt::white);
  QPainter p(&picture);
  for (const auto& [r, c] : FBeads) p.fillRect(c * cell, r * cell, cell, cell, Qt::black);
  // The painter is ended before the pixmap goes to the label, so no painter is still open on it.
  p.end();
  TextPreview->setText(QString());
  TextPreview->setPixmap(picture);
}
