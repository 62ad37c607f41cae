#pragma once
// The bead counts' "Left" column: while the followed chart is woven, the
// beads of each colour not yet woven, counted from the current place. A proxy
// over the counts table that adds its column after the table's own, so the
// table knows nothing of weaving.
#include <QIdentityProxyModel>
#include <QPointer>

class TMDIChild;

class TWeaveLeftColumn : public QIdentityProxyModel {
  Q_OBJECT
public:
  using QIdentityProxyModel::QIdentityProxyModel;

  // Follows this chart (none: no column).
  void Follow(TMDIChild* child);
  // Whether the column is there now.
  bool Shown() const { return FShown; }
  int LeftColumn() const;

  int columnCount(const QModelIndex& parent = {}) const override;
  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  QModelIndex sibling(int row, int column, const QModelIndex& idx) const override;
  QModelIndex mapToSource(const QModelIndex& proxy) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
  void WeaveChanged();
  bool IsLeft(const QModelIndex& index) const;

  QPointer<TMDIChild> Chart;
  bool FShown = false;
};
