#include "frame/BeadCountsForm.h"

#include "chartwindow/ChildWin.h"
#include "conversion/RegionCleanup.h"
#include "frame/WeaveLeftColumn.h"

#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

void TBeadCountsModel::SetLegend(const TLegend& legend) {
  // The same colours in the same rows (a paint step with colours the chart
  // has): only the counts that moved, and their grams and packs, are told, so
  // the view repaints those cells instead of the whole table.
  const auto sameRow = [](const TLegendEntry& a, const TLegendEntry& b) {
    return a.Key == b.Key && a.Color == b.Color && a.Name == b.Name && a.Code == b.Code;
  };
  if (legend.Entries.size() != Entries.size() ||
      !std::equal(Entries.begin(), Entries.end(), legend.Entries.begin(), sameRow)) {
    beginResetModel();
    Entries = legend.Entries;
    endResetModel();
    return;
  }
  for (std::size_t row = 0; row < Entries.size(); ++row) {
    if (Entries[row].Count == legend.Entries[row].Count) continue;
    Entries[row].Count = legend.Entries[row].Count;
    emit dataChanged(index(int(row), 3), index(int(row), columnCount() - 1), {Qt::DisplayRole});
  }
}

int TBeadCountsModel::RowOf(TColor color) const {
  for (std::size_t row = 0; row < Entries.size(); ++row)
    if (Entries[row].Color == color) return int(row);
  return -1;
}

int TBeadCountsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(Entries.size());
}

int TBeadCountsModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 6; }

QVariant TBeadCountsModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= int(Entries.size())) return {};
  const TLegendEntry& e = Entries[std::size_t(index.row())];
  if (index.column() >= 4) return ShoppingData(e, index.column(), role);
  if (role == Qt::DecorationRole && index.column() == 0) return ToQColor(e.Color);
  if (role == Qt::TextAlignmentRole && index.column() == 3) return int(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case 0: return e.Key;
    case 1: return ColorHexText(e.Color);
    case 2: return e.Name;
    case 3: return qlonglong(e.Count);
  }
  return {};
}

QVariant TBeadCountsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  static const char* const titles[] = {"Key", "Colour", "Name", "Beads", "Grams", "Packs"};
  return section >= 0 && section < 6 ? QString::fromLatin1(titles[section]) : QVariant();
}

TBeadCountsForm::TBeadCountsForm(QWidget* parent) : QWidget(parent, Qt::Tool) {
  setObjectName(QStringLiteral("BeadCounts_f"));
  setWindowTitle(QStringLiteral("Bead Counts"));
  resize(470, 440);
  auto* column = new QVBoxLayout(this);
  BeadCountsTable = new QTableView(this);
  BeadCountsTable->setObjectName(QStringLiteral("BeadCountsTable"));
  Model = new TBeadCountsModel(this);
  LeftColumn = new TWeaveLeftColumn(this);
  LeftColumn->setSourceModel(Model);
  BeadCountsTable->setModel(LeftColumn);
  BeadCountsTable->verticalHeader()->hide();
  BeadCountsTable->horizontalHeader()->setStretchLastSection(true);
  BeadCountsTable->setColumnWidth(0, 70);
  BeadCountsTable->setColumnWidth(1, 90);
  BeadCountsTable->setColumnWidth(2, 150);
  BeadCountsTable->setSelectionBehavior(QAbstractItemView::SelectRows);
  BeadCountsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  BeadCountsTotal = new QLabel(this);
  BeadCountsTotal->setObjectName(QStringLiteral("BeadCountsTotal"));
  column->addWidget(BeadCountsTable, 1);
  column->addWidget(BeadCountsTotal);
  BeadCountsClean = new QLabel(this);
  BeadCountsClean->setObjectName(QStringLiteral("BeadCountsClean"));
  column->addWidget(BeadCountsClean);
  connect(BeadCountsTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TBeadCountsForm::ShowSelectedColor);
  // While weaving, "Left" stands beside the beads it counts down, in view,
  // not beyond the shopping columns.
  connect(LeftColumn, &QAbstractItemModel::modelReset, this, [this] {
    if (!LeftColumn->Shown()) return;
    QHeaderView* header = BeadCountsTable->horizontalHeader();
    const int beads = 3;  // the "Beads" column
    header->moveSection(header->visualIndex(LeftColumn->LeftColumn()), header->visualIndex(beads) + 1);
  });
  BuildFinishMenu();
  BuildShopping(column);

  // Edits come bead by bead; the table catches up once they are over.
  Tally.Changed = [this] {
    if (RefreshQueued) return;
    RefreshQueued = true;
    QTimer::singleShot(0, this, &TBeadCountsForm::Refresh);
  };
}

void TBeadCountsForm::Follow(TMDIChild* child) {
  if (Chart) disconnect(Chart, &QObject::destroyed, this, nullptr);
  Chart = child;
  if (child) {
    // The chart's model dies with the window, before destroyed is sent.
    connect(child, &QObject::destroyed, this, [this] {
      // The window is no longer one: nothing below may reach into it.
      Chart.clear();
      Tally.Forget();
      Clean.Forget();
      Refresh();
    });
  }
  Tally.Watch(child && child->Pattern ? child->Pattern.get() : nullptr);
  Clean.Watch(child && child->Pattern ? child->Pattern.get() : nullptr);
  LeftColumn->Follow(child);
  Refresh();
}

void TBeadCountsForm::Refresh() {
  RefreshQueued = false;
  if (!isVisible()) {
    Stale = true;
    return;
  }
  Stale = false;
  const TLegend& legend = Tally.Legend();
  Model->SetLegend(legend);
  BeadCountsTotal->setText(
      Tally.Watched() ? CountText(legend.Beads, "bead", "beads") + QStringLiteral(", ") +
                            CountText(std::int64_t(legend.Entries.size()), "colour", "colours")
                      : QString());
  const TBeadPattern* pattern = Tally.Watched();
  BeadCountsClean->setText(pattern ? IsolatedBeadsLine(Clean.Isolation()) + QStringLiteral("    ") +
                                         ColoursLine(Clean.Colours())
                                   : QString());
  RefreshShopping(legend);
  SelectShownColor();
}

void TBeadCountsForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (Stale) Refresh();
}

void TBeadCountsForm::ShowSelectedColor() {
  if (!Chart || FollowingSpotlight) return;
  const QModelIndexList rows = BeadCountsTable->selectionModel()->selectedRows();
  std::optional<TColor> color;
  if (!rows.isEmpty() && rows.front().row() < Model->rowCount())
    color = Model->ColorOf(rows.front().row());
  else if (ShownWithoutRow)
    color = ShownWithoutRow();
  ShowOnlyColor(*Chart, color);
  // Back to the menu's colour: its row, when it has one, says so.
  if (rows.isEmpty() && color) SelectShownColor();
}

void TBeadCountsForm::SpotlightChanged() { SelectShownColor(); }

void TBeadCountsForm::SelectShownColor() {
  // A refresh starts the table afresh (a reset drops the selection without a
  // word): the colour shown keeps its row selected. A colour that left the
  // chart takes its spotlight with it, or the chart would stay veiled with
  // no row to say why.
  if (!Chart) return;
  const int row = Chart->Spotlight.Color ? Model->RowOf(*Chart->Spotlight.Color) : -1;
  FollowingSpotlight = true;
  if (row >= 0)
    BeadCountsTable->selectRow(row);
  else
    BeadCountsTable->clearSelection();
  FollowingSpotlight = false;
  if (row < 0) ShowOnlyColor(*Chart, ShownWithoutRow ? ShownWithoutRow() : std::nullopt);
}
