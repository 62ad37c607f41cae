/*
 * Holds the page logic shared by both palette windows. It builds the paging buttons and the slot
 * frames and swatches. On each page turn it records which list position each of the ten slots
 * shows and whether that slot holds a colour. It then hands each slot's entry to the window's own
 * ShowSlotEntry and fills the swatch.
 */
#include "palette/PaletteSlots.h"

#include "palette/PaletteWidgets.h"

#include <QLabel>
#include <QToolButton>

bool TPaletteSlots::SlotShowsEntry(int k) const {
  // Slots past the list's end keep their old SlotPosition, because TurnPage only writes positions
  // that exist. For that reason both the count and the expected position are checked.
  return k >= 1 && k <= SlotsPerPage && FirstShown + k - 1 < EntryCount &&
         SlotPosition[k - 1] == FirstShown + k - 1;
}

int TPaletteSlots::SlotShowing(std::int32_t p) const {
  for (int k = 1; k <= SlotsPerPage; ++k)
    if (SlotShowsEntry(k) && SlotPosition[k - 1] == p) return k;
  // Returns 0 when p is not on the current page.
  return 0;
}

void TPaletteSlots::BuildPaging(QWidget* area, const QRect& first, int step) {
  const auto paging = MakePagingButtons(area);
  FirstBtn = paging[0];
  Up10Btn = paging[1];
  Up1Btn = paging[2];
  Down1Btn = paging[3];
  Down10Btn = paging[4];
  LastBtn = paging[5];
  const TPageMove moves[] = {TPageMove::First,      TPageMove::BackTen,    TPageMove::BackOne,
                             TPageMove::ForwardOne, TPageMove::ForwardTen, TPageMove::Last};
  // Buttons and moves are paired by index. Each lambda captures its own move and uses the button
  // as context, so the connection ends when the button is destroyed.
  for (int i = 0; i < 6; ++i) {
    paging[i]->setGeometry(first.translated(0, step * i));
    const TPageMove move = moves[i];
    QObject::connect(paging[i], &QToolButton::clicked, paging[i], [this, move] { ShowPage(move); });
  }
}

void TPaletteSlots::BuildSwatches(QWidget* area, const TSlotGrid& grid) {
  for (int i = 0; i < SlotsPerPage; ++i) {
    // Slots 0 to 4 go in the left column and 5 to 9 in the right, with rows 40 px apart. For
    // example, slot index 7 lands in the right column at TopY + 80.
    const int x = i < 5 ? grid.LeftX : grid.RightX, y = grid.TopY + 40 * (i % 5);
    const QByteArray n = QByteArray::number(i + 1);
    DbBevel[i] = new TSlotBevel(("DbBevel" + n).constData(), grid.BevelWidth, grid.BevelHeight, area);
    DbBevel[i]->move(x, y);
    DbImage[i] = new TPaletteImage(("DbImage" + n).constData(), 46, grid.ImageHeight, area);
    DbImage[i]->move(x + 5, y + 8);
  }
}

void TPaletteSlots::TurnPage(const TColorList& list, TPageMove move) {
  EntryCount = std::int32_t(list.size());
  // MoveFirstShown picks the new first position from the old one, the count and the move.
  // PageButtons then says which moves are still possible from there.
  FirstShown = MoveFirstShown(FirstShown, EntryCount, move);
  const TPageButtons b = PageButtons(FirstShown, EntryCount);
  FirstBtn->setEnabled(b.First);
  Up10Btn->setEnabled(b.Up10);
  Up1Btn->setEnabled(b.Up1);
  Down1Btn->setEnabled(b.Down1);
  Down10Btn->setEnabled(b.Down10);
  LastBtn->setEnabled(b.Last);
  for (int k = 1; k <= SlotsPerPage; ++k) {
    const std::int32_t p = FirstShown + k - 1;
    // A slot after the end shows nothing and holds nothing.
    const TColorEntry* e = p < EntryCount ? &list[std::size_t(p)] : nullptr;
    if (e) SlotPosition[k - 1] = p;
    SlotFilled[k - 1] = e && e->HasColor;
    const TColorEntry* shown = SlotFilled[k - 1] ? e : nullptr;
    ShowSlotEntry(k, shown);
    FillSwatch(k, shown);
  }
  InfoLbl->setText(PageInfoText(FirstShown, EntryCount));
  InfoLbl->adjustSize();
  // Centres the label horizontally in its window, after adjustSize has set its width for the new
  // text.
  InfoLbl->move(InfoLbl->window()->width() / 2 - InfoLbl->width() / 2, InfoLbl->y());
}

void TPaletteSlots::FillSwatch(int k, const TColorEntry* entry) {
  if (entry && entry->HasColor)
    DbImage[k - 1]->Fill(entry->ComponentColor());
  else
    DbImage[k - 1]->Fill(ButtonFaceColor());
}
