// The Bead Counts window's shopping list: grams and packs per colour with a
// few spare beads, the totals, and the list saved as CSV.
#include "frame/BeadCountsForm.h"

#include "chartwindow/ChildWin.h"
#include "export/WordChart.h"
#include "platform/SaveFile.h"
#include "platform/Settings.h"
#include "platform/UserInterface.h"

#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// Settings group under which both shopping choices are kept, shared by the reader and the writer
// below.
const QString Group = QStringLiteral("ShoppingList");
}

// Each choice is checked on its own: a value that is missing, not a number or out of range falls
// back alone, so a kept spare above MaxSparePercent gives 10 while a valid kept pack size is still
// used. A spare of 0 is accepted; a pack of 0 grams is not.
void KeptShoppingChoices(double& sparePercent, double& packGrams) {
  const QVariantMap kept = KeptChoices(Group);
  bool ok = false;
  const double spare = kept.value(QStringLiteral("SparePercent")).toDouble(&ok);
  sparePercent = ok && spare >= 0 && spare <= MaxSparePercent ? spare : 10;
  const double pack = kept.value(QStringLiteral("PackGrams")).toDouble(&ok);
  packGrams = ok && pack > 0 && pack <= MaxPackGrams ? pack : 5.0;
}

// Both values are written together each time either spin box changes.
void KeepShoppingChoices(double sparePercent, double packGrams) {
  KeepChoices(Group, {{QStringLiteral("SparePercent"), sparePercent}, {QStringLiteral("PackGrams"), packGrams}});
}

// Packs per colour depend on these options, so a change recounts PackTotal over every row before
// the Grams and Packs columns (4 and 5) are told; with no rows no signal is sent, as index(-1,
// ...) would be invalid.
void TBeadCountsModel::SetShopping(const TShoppingOptions& options) {
  // Every refresh sets them; only a change repaints every row's grams and packs.
  if (options == ShoppingOptions) return;
  ShoppingOptions = options;
  CountPacks();
  if (!Rows.empty()) emit dataChanged(index(0, 4), index(int(Rows.size()) - 1, 5));
}

// Cells of the Grams and Packs columns for a row of count beads: both right aligned, grams worked
// from the current options and packs from those grams.
QVariant TBeadCountsModel::ShoppingData(std::int64_t count, int column, int role) const {
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  const double grams = GramsFor(count, ShoppingOptions);
  if (column == 4) return GramsText(grams);
  if (column == 5) return qlonglong(PacksFor(grams, ShoppingOptions.PackGrams));
  return {};
}

void TBeadCountsForm::BuildShopping(QVBoxLayout* column) {
  // The constructor calls this after its own sizing, so this size and these widths replace the 470
  // by 440 window and the 150-wide Name column set there.
  resize(700, 460);
  BeadCountsTable->setColumnWidth(2, 260);
  BeadCountsTable->setColumnWidth(3, 70);
  BeadCountsTable->setColumnWidth(4, 70);
  BeadTypeLbl = new QLabel(this);
  BeadTypeLbl->setObjectName(QStringLiteral("BeadTypeLbl"));
  double spare = 10, pack = 5.0;
  KeptShoppingChoices(spare, pack);
  auto* row = new QHBoxLayout;
  SpareBeads = new QSpinBox(this);
  SpareBeads->setObjectName(QStringLiteral("SpareBeads"));
  SpareBeads->setRange(0, int(MaxSparePercent));
  SpareBeads->setSuffix(QStringLiteral(" %"));
  // The spare spin box holds whole percents, so a kept 12.6 shows as 13.
  SpareBeads->setValue(int(std::lround(spare)));
  SpareBeads->setToolTip(QStringLiteral("Extra beads for spills and culls"));
  PackGrams = new QDoubleSpinBox(this);
  PackGrams->setObjectName(QStringLiteral("PackGrams"));
  PackGrams->setRange(0.1, 10000);
  PackGrams->setDecimals(1);
  PackGrams->setSingleStep(0.5);
  PackGrams->setSuffix(QStringLiteral(" g"));
  PackGrams->setValue(pack);
  SaveShoppingList = new QPushButton(QStringLiteral("Save Shopping List..."), this);
  SaveShoppingList->setObjectName(QStringLiteral("SaveShoppingList"));
  SaveShoppingList->setAutoDefault(false);
  auto* spareLbl = new QLabel(QStringLiteral("Spare beads:"), this);
  spareLbl->setBuddy(SpareBeads);
  auto* packLbl = new QLabel(QStringLiteral("Pack:"), this);
  packLbl->setBuddy(PackGrams);
  row->addWidget(spareLbl);
  row->addWidget(SpareBeads);
  row->addWidget(packLbl);
  row->addWidget(PackGrams);
  row->addStretch(1);
  row->addWidget(SaveShoppingList);
  ShoppingTotal = new QLabel(this);
  ShoppingTotal->setObjectName(QStringLiteral("ShoppingTotal"));
  column->addWidget(ShoppingTotal);
  column->addWidget(BeadTypeLbl);
  column->addLayout(row);

  // Connected only after the initial values are set, so building the window neither rewrites the
  // settings nor refreshes; a change redoes the shopping figures, not the counts.
  auto changed = [this] {
    KeepShoppingChoices(SpareBeads->value(), PackGrams->value());
    RefreshShopping();
  };
  connect(SpareBeads, &QSpinBox::valueChanged, this, changed);
  connect(PackGrams, &QDoubleSpinBox::valueChanged, this, changed);
  connect(SaveShoppingList, &QPushButton::clicked, this, &TBeadCountsForm::SaveShoppingListClick);
}

void TBeadCountsForm::RefreshShopping() {
  const TBeadPattern* pattern = Tally.Watched();
  TShoppingOptions options;
  // With no pattern the options stay default-constructed, and the model still receives them.
  if (pattern) options = ShoppingOptionsFor(*pattern, SpareBeads->value(), PackGrams->value());
  Model->SetShopping(options);
  SaveShoppingList->setEnabled(pattern != nullptr);
  // Without a pattern both labels are emptied, and the Save button was disabled just above.
  if (!pattern) {
    BeadTypeLbl->clear();
    ShoppingTotal->clear();
    return;
  }
  const TChartNames& names = pattern->Names();
  BeadTypeLbl->setText(QStringLiteral("%1, about %2 beads per gram")
                           .arg(BeadTypeName(names.BeadType))
                           .arg(QLocale::c().toString(names.BeadsPerGram(), 'g', 6)));
  ShoppingTotal->setText(QStringLiteral("Total: %1, %2 g, %3")
                             .arg(CountText(Model->Beads(), "bead", "beads"), GramsText(Model->Grams()),
                                  CountText(Model->Packs(), "pack", "packs")));
}

// The counts come straight from the tally and the options from the model, so the two agree only
// once a refresh has passed the current spin box values to the model.
TShoppingList TBeadCountsForm::ShoppingList() {
  return MakeShoppingList(Tally.Legend(), Model->Shopping());
}

void TBeadCountsForm::SaveShoppingListClick() {
  if (!Tally.Watched()) return;
  // Applies any refresh still queued from the last edit before the file dialog opens, so the saved
  // options match the window at the moment of saving.
  Refresh();
  // The suggested name comes from the chart's file name, then its caption, then "beads": a chart
  // named Rose gives "Rose beads.csv".
  QString name = Chart ? ChartNameOf(Chart->FileName) : QString();
  if (name.isEmpty() && Chart) name = ChartNameOf(Chart->Caption());
  TFileRequest request{QStringLiteral("Save Shopping List"), QStringLiteral("CSV (*.csv)"), QStringLiteral("csv"),
                       (name.isEmpty() ? QStringLiteral("beads") : name) + QStringLiteral(" beads.csv"), {}};
  const std::optional<QString> file = UI().ChooseSaveFile(request);
  // A cancelled dialog, or an empty path, saves nothing.
  if (!file || file->isEmpty()) return;
  const TSaveResult saved = SaveBytes(*file, ShoppingListCsv(ShoppingList()));
  // A failed write is reported with the message SaveBytes returned.
  if (!saved) ShowSystemError(saved.Message);
}
