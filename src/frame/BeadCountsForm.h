#pragma once
// Information > Bead Counts: the legend of the active chart, a swatch, key,
// colour, name and count per colour, kept up to date as the chart is edited.
#include "export/BeadTally.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QWidget>

class QLabel;
class QTableView;
class TMDIChild;
class TWeaveLeftColumn;

// The legend as a table: swatch and key, "#RRGGBB", name, beads.
class TBeadCountsModel : public QAbstractTableModel {
  Q_OBJECT
public:
  using QAbstractTableModel::QAbstractTableModel;
  void SetLegend(const TLegend& legend);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  std::vector<TLegendEntry> Entries;
};

class TBeadCountsForm : public QWidget {
  Q_OBJECT
public:
  explicit TBeadCountsForm(QWidget* parent = nullptr);

  // Shows the counts of this chart (none: an empty table) and follows it.
  void Follow(TMDIChild* child);
  // Brings the table up to date now rather than at the next turn of the loop.
  void Refresh();

  QTableView* BeadCountsTable = nullptr;
  QLabel* BeadCountsTotal = nullptr;
  TBeadCountsModel* Model = nullptr;
  // What the table shows: Model, with "Left" after it while the chart is woven.
  TWeaveLeftColumn* LeftColumn = nullptr;
  TBeadTally Tally;

private:
  QPointer<TMDIChild> Chart;
  bool RefreshQueued = false;
};
