#pragma once
// Information > Bead Counts: the legend of the active chart, a swatch, key,
// colour, name and count per colour, kept up to date as the chart is edited.
#include "conversion/IsolationTally.h"
#include "export/BeadTally.h"
#include "export/ShoppingList.h"
#include "frame/BeadCountsModel.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QDoubleSpinBox;
class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableView;
class TMDIChild;
class TWeaveLeftColumn;

class TBeadCountsForm : public QWidget {
  Q_OBJECT
public:
  explicit TBeadCountsForm(QWidget* parent = nullptr);

  // Shows the counts of this chart (none: an empty table) and follows it.
  void Follow(TMDIChild* child);
  // Brings the table up to date now rather than at the next turn of the loop;
  // a hidden window does it when it is shown.
  void Refresh();
  // The chart's spotlight was changed from elsewhere (Show Only Paint Color):
  // the table's selection follows it.
  void SpotlightChanged();
  // What the chart shows while no row is selected (nothing: every bead);
  // the frame's Show Only Paint Color tells it.
  std::function<std::optional<TColor>()> ShownWithoutRow;
  // The context menu of the table's row: the finish of that colour's beads
  // (BeadCountsForm_Finish.cpp); none for a row that is not there.
  QMenu* FinishMenu(int row);

  QTableView* BeadCountsTable = nullptr;
  QLabel* BeadCountsTotal = nullptr;
  // "Isolated beads: N (P.P%)" and "Colours: N" of the chart.
  QLabel* BeadCountsClean = nullptr;
  TBeadCountsModel* Model = nullptr;
  // What the table shows: Model, with "Left" after it while the chart is woven.
  TWeaveLeftColumn* LeftColumn = nullptr;
  TBeadTally Tally;
  // The clean-chart line's figures, followed edit by edit as the counts are.
  TIsolationTally Clean;

  // The shopping list (BeadCountsForm_Shopping.cpp).
  QLabel* BeadTypeLbl = nullptr;
  QSpinBox* SpareBeads = nullptr;
  QDoubleSpinBox* PackGrams = nullptr;
  QLabel* ShoppingTotal = nullptr;
  QPushButton* SaveShoppingList = nullptr;
  // The list as the window shows it now.
  TShoppingList ShoppingList();
  void SaveShoppingListClick();

protected:
  void showEvent(QShowEvent* event) override;

private:
  // The selected row's colour is the only one the chart shows; none, all of them.
  void ShowSelectedColor();
  void SelectShownColor();

  void BuildFinishMenu();
  void BuildShopping(class QVBoxLayout* column);
  void RefreshShopping();
  QPointer<TMDIChild> Chart;
  // The selection is being matched to the spotlight: it must not feed back.
  bool FollowingSpotlight = false;
  bool RefreshQueued = false;
  bool Stale = true;
};

// The spare percent and pack grams last chosen in the window (10 and 5.0
// when none were kept, or what was kept is out of range).
void KeptShoppingChoices(double& sparePercent, double& packGrams);
void KeepShoppingChoices(double sparePercent, double packGrams);
