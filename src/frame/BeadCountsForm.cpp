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
  Model->ShownRows = [this] {
    const QWidget* port = BeadCountsTable->viewport();
    const int top = BeadCountsTable->rowAt(0), bottom = BeadCountsTable->rowAt(port->height() - 1);
    return std::pair<int, int>(std::max(top, 0), bottom < 0 ? Model->rowCount() - 1 : bottom);
  };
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
  const TBeadPattern* pattern = Tally.Watched();
  // Only the colours a step touched are looked at: a paint step costs the
  // same whatever the number of colours.
  TBeadTally::TChanges changes = Tally.TakeChanges();
  if (changes.All) {
    Model->Reset(Tally.Counts(), pattern ? &pattern->ColorList() : nullptr, pattern ? &pattern->Names() : nullptr);
  } else {
    for (const TColor color : changes.Colors) Model->SetCount(color, Tally.CountOf(color));
    Model->Settle();
  }
  BeadCountsTotal->setText(pattern ? CountText(Model->Beads(), "bead", "beads") + QStringLiteral(", ") +
                                         CountText(std::int64_t(Model->rowCount()), "colour", "colours")
                                   : QString());
  BeadCountsClean->setText(pattern ? IsolatedBeadsLine(Clean.Isolation()) + QStringLiteral("    ") +
                                         ColoursLine(Clean.Colours())
                                   : QString());
  RefreshShopping();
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
