#pragma once
// TColorSelect: the colour chooser. It shows a palette ten entries at a time
// and hands back the colour picked and its position in the list; it never
// changes the list, but can open the palette editor on it.
#include "model/Beads_Classes.h"
#include "palette/PaletteSlots.h"

#include <QDialog>
#include <array>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class TPaletteImage;

class TColorSelect : public QDialog, public TPaletteSlots {
  Q_OBJECT
public:
  explicit TColorSelect(QWidget* parent = nullptr);
  ~TColorSelect() override;

  // Shared with the chart it came from, so it stays valid if that chart closes.
  std::shared_ptr<TColorList> ColorList;
  TColor ReturnColor = 0;
  std::int32_t ReturnIndex = 0;
  TColor SavedColor = 0;
  std::int32_t SavedIndex = 0;

  QMenuBar* MainMenu1 = nullptr;
  QMenu *Menu1 = nullptr, *Options1 = nullptr;
  QAction *Done1 = nullptr, *Cancel1 = nullptr, *ChangPalette1 = nullptr;
  TPaletteImage *ReturnClr = nullptr, *CurrentClr = nullptr;
  std::array<QLabel*, 10> ColorName{};

  void PrepareChoice(std::shared_ptr<TColorList> list, TColor color, std::int32_t position);
  void ShowPage(TPageMove move) override;
  void PickSlot(int k);
  void ColorNameClick(int k);
  void Done1Click();
  void Cancel1Click();
  void ChangPalette1Click();

protected:
  void showEvent(QShowEvent* event) override;
  void ShowSlotEntry(int k, const TColorEntry* entry) override;

private:
  void BuildMenus();
  void BuildSlots(QWidget* area);
};

extern TColorSelect* ColorSelect;
