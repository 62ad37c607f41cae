#pragma once
// TColorSelect: the colour chooser. It shows a palette ten entries at a time
// and hands back the colour picked and its position in the list; it never
// changes the list, but can open the palette editor on it.
#include "model/Beads_Classes.h"
#include "palette/Pallet_Paging.h"

#include <QDialog>
#include <array>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QToolButton;
class TPaletteImage;
class TSlotBevel;

class TColorSelect : public QDialog {
  Q_OBJECT
public:
  explicit TColorSelect(QWidget* parent = nullptr);
  ~TColorSelect() override;

  // Shared with the chart it came from, so it stays valid if that chart closes.
  std::shared_ptr<TColorList> ColorList;
  std::int32_t EntryCount = 10;
  std::int32_t FirstShown = 0;
  std::array<bool, 10> SlotFilled{};
  std::array<std::int32_t, 10> SlotPosition{};
  TColor ReturnColor = 0;
  std::int32_t ReturnIndex = 0;
  TColor SavedColor = 0;
  std::int32_t SavedIndex = 0;

  QMenuBar* MainMenu1 = nullptr;
  QMenu *Menu1 = nullptr, *Options1 = nullptr;
  QAction *Done1 = nullptr, *Cancel1 = nullptr, *ChangPalette1 = nullptr;
  TPaletteImage *ReturnClr = nullptr, *CurrentClr = nullptr;
  std::array<TPaletteImage*, 10> DbImage{};
  std::array<QLabel*, 10> ColorName{};
  std::array<TSlotBevel*, 10> DbBevel{};
  QToolButton *FirstBtn = nullptr, *Up10Btn = nullptr, *Up1Btn = nullptr, *Down1Btn = nullptr,
              *Down10Btn = nullptr, *LastBtn = nullptr;
  QLabel* InfoLbl = nullptr;

  void PrepareChoice(std::shared_ptr<TColorList> list, TColor color, std::int32_t position);
  void ShowPage(TPageMove move);
  void PickSlot(int k);
  void ColorNameClick(int k);
  void Done1Click();
  void Cancel1Click();
  void ChangPalette1Click();

protected:
  void showEvent(QShowEvent* event) override;

private:
  void BuildMenus();
  void BuildSlots(QWidget* area);
};

extern TColorSelect* ColorSelect;
