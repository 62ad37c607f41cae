/*
 * Adds one read-only column after the source table's columns while the followed chart is being
 * woven. For each row it shows how many beads of that row's colour are still ahead of the weaving
 * position. Follow changes which chart's WeaveChanged signal the proxy listens to. WeaveChanged
 * resets the model when the column appears or goes, and otherwise refreshes only the column's
 * cells. Indexes in the added column are made by this proxy and map to no source index.
 */
#include "frame/WeaveLeftColumn.h"

#include "chartwindow/ChildWin.h"
#include "chartwindow/WeaveMode.h"

void TWeaveLeftColumn::Follow(TMDIChild* child) {
  // Removes only this proxy's connections to the old chart's signal; the QPointer is null if that
  // chart is gone, and then nothing is disconnected.
  if (Chart) disconnect(Chart, &TMDIChild::WeaveChanged, this, nullptr);
  Chart = child;
  if (child) connect(child, &TMDIChild::WeaveChanged, this, &TWeaveLeftColumn::WeaveChanged);
  // Runs even with no chart, so the column goes when following stops.
  WeaveChanged();
}

void TWeaveLeftColumn::WeaveChanged() {
  const bool shown = Chart && Chart->Weaving();
  if (shown != FShown) {
    // A change in the column count is reported as a reset, with FShown switched between begin and
    // end, so views see the old count before and the new count after.
    beginResetModel();
    FShown = shown;
    endResetModel();
    return;
  }
  // When the column stays, only its cells are reported as changed, from the first row to the last,
  // for display text.
  if (FShown && rowCount() > 0)
    emit dataChanged(index(0, LeftColumn()), index(rowCount() - 1, LeftColumn()), {Qt::DisplayRole});
}

int TWeaveLeftColumn::LeftColumn() const {
  // The added column's number equals the source's column count, so a three-column table gets it as
  // column 3.
  return sourceModel() ? sourceModel()->columnCount() : 0;
}

bool TWeaveLeftColumn::IsLeft(const QModelIndex& index) const {
  // The counts are a flat table: the column alone says which cells are ours.
  return FShown && index.isValid() && index.model() == this && index.column() == LeftColumn();
}

int TWeaveLeftColumn::columnCount(const QModelIndex& parent) const {
  return QIdentityProxyModel::columnCount(parent) + (FShown && !parent.isValid() ? 1 : 0);
}

QModelIndex TWeaveLeftColumn::index(int row, int column, const QModelIndex& parent) const {
  // Indexes in the added column are made here without an internal pointer; a row outside the table
  // gives an invalid index.
  if (FShown && !parent.isValid() && column == LeftColumn()) {
    if (row < 0 || row >= rowCount()) return {};
    return createIndex(row, column);
  }
  return QIdentityProxyModel::index(row, column, parent);
}

QModelIndex TWeaveLeftColumn::parent(const QModelIndex& child) const {
  if (IsLeft(child)) return {};
  return QIdentityProxyModel::parent(child);
}

// Goes through index so that a sibling in the added column gets this proxy's own index rather than
// an identity mapping.
QModelIndex TWeaveLeftColumn::sibling(int row, int column, const QModelIndex& idx) const {
  return index(row, column, idx.parent());
}

QModelIndex TWeaveLeftColumn::mapToSource(const QModelIndex& proxy) const {
  // No source cell lies behind the added column, so it maps to an invalid index.
  if (IsLeft(proxy)) return {};
  return QIdentityProxyModel::mapToSource(proxy);
}

QVariant TWeaveLeftColumn::data(const QModelIndex& index, int role) const {
  if (!IsLeft(index)) return QIdentityProxyModel::data(index, role);
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole || !Chart || !Chart->WeaveMode()) return {};
  // The row's colour is the swatch the table shows beside its key.
  const QVariant swatch = sourceModel()->index(index.row(), 0).data(Qt::DecorationRole);
  if (!swatch.canConvert<QColor>()) return {};
  const QColor c = swatch.value<QColor>();
  return qlonglong(Chart->WeaveMode()->Position().LeftOf(MakeColor(c.red(), c.green(), c.blue())));
}

QVariant TWeaveLeftColumn::headerData(int section, Qt::Orientation orientation, int role) const {
  if (FShown && orientation == Qt::Horizontal && section == LeftColumn())
    return role == Qt::DisplayRole ? QVariant(QStringLiteral("Left")) : QVariant();
  return QIdentityProxyModel::headerData(section, orientation, role);
}

Qt::ItemFlags TWeaveLeftColumn::flags(const QModelIndex& index) const {
  // Enabled and selectable, but not editable.
  if (IsLeft(index)) return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  return QIdentityProxyModel::flags(index);
}
