#pragma once
// The page of ten slots that both palette windows show: the paging buttons,
// each slot's frame and swatch, which list position each slot shows, and the
// page label. The editor and the chooser put their own name fields beside the
// swatches and decide what a click on a slot means.
#include "model/Beads_Classes.h"
#include "palette/Pallet_Paging.h"

#include <QRect>
#include <array>
#include <cstdint>

class QLabel;
class QToolButton;
class QWidget;
class TPaletteImage;
class TSlotBevel;

class TPaletteSlots {
public:
  virtual ~TPaletteSlots() = default;

  std::int32_t EntryCount = 10;
  std::int32_t FirstShown = 0;
  std::array<bool, SlotsPerPage> SlotFilled{};
  std::array<std::int32_t, SlotsPerPage> SlotPosition{};

  std::array<TPaletteImage*, SlotsPerPage> DbImage{};
  std::array<TSlotBevel*, SlotsPerPage> DbBevel{};
  QToolButton *FirstBtn = nullptr, *Up10Btn = nullptr, *Up1Btn = nullptr, *Down1Btn = nullptr,
              *Down10Btn = nullptr, *LastBtn = nullptr;
  QLabel* InfoLbl = nullptr;

  // Turns the page by move and shows it; each window adds what its page needs.
  virtual void ShowPage(TPageMove move) = 0;
  // Whether slot k (1 to 10) shows an entry of the list.
  bool SlotShowsEntry(int k) const;
  // The slot (1 to 10) that shows list position p on this page, or 0.
  int SlotShowing(std::int32_t p) const;

protected:
  // Where the two columns of five slots stand and how large their parts are.
  struct TSlotGrid {
    int LeftX, RightX, TopY, BevelWidth, BevelHeight, ImageHeight;
  };
  // The six paging buttons, the first at first and each next one step lower;
  // a click turns the page.
  void BuildPaging(QWidget* area, const QRect& first, int step);
  // Each slot's frame and swatch, named DbBevel1.. and DbImage1...
  void BuildSwatches(QWidget* area, const TSlotGrid& grid);
  // Moves the page over list, enables the paging buttons, sets each slot's
  // position, fill and swatch, calls ShowSlotEntry for each and updates the
  // label. Only the ten slots are touched, however long the list.
  void TurnPage(const TColorList& list, TPageMove move);
  // Shows entry in slot k's own fields; nullptr for a slot that holds no colour.
  virtual void ShowSlotEntry(int k, const TColorEntry* entry) = 0;
  // Fills slot k's swatch with entry's colour, or the button face without one.
  void FillSwatch(int k, const TColorEntry* entry);
};
