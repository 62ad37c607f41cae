// The palette editor's page of ten slots: paging, selection, the Add, Edit,
// Replace and Delete commands, and naming entries through the slots' edits.
#include "palette/Pallet.h"

#include "palette/PaletteWidgets.h"
#include "platform/UserInterface.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>

void TPalletChange::ShowPage(TPageMove move) {
  // TurnPage comes from TPaletteSlots; Selected is a list position that may no longer sit on a
  // slot after the turn, so every page change drops it.
  TurnPage(*WorkList, move);
  UnselectAll();
}

void TPalletChange::DrawSlot(int k) {
  const TColorEntry* e = EntryAt(SlotPosition[k - 1]);
  // An entry with no colour is drawn as an empty slot, the same as no entry.
  if (e && !e->HasColor) e = nullptr;
  ShowSlotEntry(k, e);
  FillSwatch(k, e);
}

void TPalletChange::ShowSlotEntry(int k, const TColorEntry* entry) {
  if (!entry) {
    ColorName[k - 1]->clear();
    PrintID[k - 1]->clear();
    return;
  }
  ColorName[k - 1]->setText(entry->NameText());
  PrintID[k - 1]->setText(QString(entry->PrintIdChar()));
}

void TPalletChange::SetSlotLook(int k, bool selected) {
  DbBevel[k - 1]->SetSelectedLook(selected);
  // Selected edits take the window's highlight colours and others its background, so the name and
  // identifier look part of the highlighted swatch.
  const QColor back = palette().color(selected ? QPalette::Active : QPalette::Inactive,
                                      selected ? QPalette::Highlight : QPalette::Window);
  const QColor text = palette().color(QPalette::Active, selected ? QPalette::HighlightedText
                                                                 : QPalette::WindowText);
  for (QLineEdit* edit : {ColorName[k - 1], PrintID[k - 1]}) {
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, back);
    p.setColor(QPalette::Text, text);
    edit->setPalette(p);
  }
}

void TPalletChange::ToggleSlot(int k) {
  // A slot that shows nothing has nothing to select.
  if (!SlotShowsEntry(k)) return;
  // Selected stores the list position shown in slot k, not k itself.
  const std::int32_t p = SlotPosition[k - 1];
  // Clicking the selected slot again clears the selection; any other slot becomes the only
  // highlighted one.
  if (Selected == p) {
    // -10 marks no selection: it is negative, so UpdateButtons disables the buttons and EntryAt
    // gives null.
    Selected = -10;
    SetSlotLook(k, false);
  } else {
    Selected = p;
    for (int j = 1; j <= 10; ++j) SetSlotLook(j, j == k);
  }
  UpdateButtons();
}

void TPalletChange::UnselectAll() {
  Selected = -10;
  for (int k = 1; k <= 10; ++k) SetSlotLook(k, false);
  UpdateButtons();
}

void TPalletChange::UpdateButtons() {
  const bool on = Selected >= 0;
  EditBtn->setEnabled(on);
  DeleteBtn->setEnabled(on);
  ReplaceBtn->setEnabled(on);
}

// ---------------------------------------------------------------- commands

void TPalletChange::EditBtnClick() {
  const TColorEntry* e = EntryAt(Selected);
  if (!e) return;
  if (!e->HasColor) {
    UI().ShowMessage(QStringLiteral("There is no color in the current Selection."));
    return;
  }
  // Set quietly, so the three bars hold the entry's colour before any handler runs; the handlers
  // then set fields, edits, brightness and preview.
  SetBarQuietly(BlueTBar, e->Blue);
  SetBarQuietly(GreenTbar, e->Green);
  SetBarQuietly(RedTBar, e->Red);
  RedTBarChange();
  GreenTbarChange();
  BlueTBarChange();
}

void TPalletChange::ReplaceBtnClick() {
  TColorEntry* e = EntryAt(Selected);
  if (!e) return;
  // Colour only: the entry's name and print identifier stay.
  e->HasColor = 1;
  e->Red = MixRed;
  e->Green = MixGreen;
  e->Blue = MixBlue;
  e->Color = MixColor;
  // SlotShowing gives 0 when the position is on no slot of this page; then only the list changes.
  if (const int k = SlotShowing(Selected)) {
    SlotFilled[k - 1] = true;
    DrawSlot(k);
  }
  ListChanged();
}

void TPalletChange::DeleteBtnClick() {
  // The slot is cleared before the erase, while Selected still names the deleted position.
  if (const int k = SlotShowing(Selected)) {
    SlotFilled[k - 1] = false;
    ShowSlotEntry(k, nullptr);
    FillSwatch(k, nullptr);
  }
  if (EntryAt(Selected)) {
    WorkList->erase(WorkList->begin() + Selected);
    EntryCount = std::int32_t(WorkList->size());
    ListChanged();
  }
  // The page follows the new count: 12 entries go to the first page; 20 with FirstShown at 10
  // gives 20 - 13 = 7, below 10, so one page back; otherwise the page stays. With no selection
  // nothing is erased and the page is only redrawn.
  if (EntryCount <= 13)
    ShowPage(TPageMove::First);
  else if (EntryCount - 13 < FirstShown)
    ShowPage(TPageMove::BackOne);
  else
    ShowPage(TPageMove::Stay);
}

void TPalletChange::AddToPalette() {
  // Only the first slot not marked filled is tried; when it shows no entry, or all ten are filled,
  // the colour is appended.
  int k = 1;
  while (k <= 10 && SlotFilled[k - 1]) ++k;
  if (k <= 10 && SlotShowsEntry(k)) {
    TColorEntry& e = (*WorkList)[std::size_t(SlotPosition[k - 1])];
    e.HasColor = 1;
    e.Red = MixRed;
    e.Green = MixGreen;
    e.Blue = MixBlue;
    e.Color = MixColor;
    SlotFilled[k - 1] = true;
    DrawSlot(k);
    ToggleSlot(k);
    ListChanged();
    return;
  }
  AppendColor();
}

void TPalletChange::AppendColor() {
  try {
    TColorEntry e;
    e.HasColor = 1;
    e.NamePending = 1;
    e.Red = MixRed;
    e.Green = MixGreen;
    e.Blue = MixBlue;
    e.Color = MixColor;
    // Numbered by the new size: a list of 25 entries names the new one "Color26".
    e.SetName(QStringLiteral("Color") + QString::number(qint64(WorkList->size()) + 1));
    e.SetPrintId(QLatin1Char('C'));
    WorkList->push_back(e);
  } catch (const std::exception&) {
    return;  // a list that cannot grow stays as it was
  }
  EntryCount = std::int32_t(WorkList->size());
  ListChanged();
  // The last page holds the new entry; SlotShowing finds its slot to select.
  ShowPage(TPageMove::Last);
  ToggleSlot(SlotShowing(EntryCount - 1));
}

// ---------------------------------------------------------------- naming

// Focus entering a name edit readies a pending automatic name for replacing.
void TPalletChange::NameEnter(int k) {
  if (!SlotShowsEntry(k)) return;
  const TColorEntry& e = (*WorkList)[std::size_t(SlotPosition[k - 1])];
  // Only a filled slot whose name is still pending is emptied for typing; SavedName keeps the text
  // that was shown.
  if (SlotFilled[k - 1] && e.HasColor && e.NamePending == 1) {
    SavedName = ColorName[k - 1]->text();
    ColorName[k - 1]->clear();
  }
}

// A name edit left empty shows its own entry's name again, never a name kept
// from another slot.
void TPalletChange::NameExit(int k) {
  if (!SlotShowsEntry(k) || !SlotFilled[k - 1]) return;
  if (ColorName[k - 1]->text().isEmpty())
    ColorName[k - 1]->setText((*WorkList)[std::size_t(SlotPosition[k - 1])].NameText());
}

void TPalletChange::NameCommit(int k) {
  if (!SlotShowsEntry(k) || !SlotFilled[k - 1]) return;
  TColorEntry& e = (*WorkList)[std::size_t(SlotPosition[k - 1])];
  // Only a pending name is stored; once committed, NamePending is 0 and later text in the edit is
  // not saved by Return.
  if (e.NamePending != 1) return;
  const QString text = ColorName[k - 1]->text();
  // Twelve characters fit; 13 or more are refused, and the entry keeps its pending name.
  if (text.size() >= 13) {
    UI().ShowMessage(QStringLiteral("Name to big try again"));
    return;
  }
  e.SetName(text);
  e.NamePending = 0;
  ListChanged();
  if (k == 1) {
    NameExit(1);
    UnselectAll();
  }
}

// A print identifier typed into a slot that holds a colour becomes its entry's;
// left empty, the edit shows the entry's own identifier again.
void TPalletChange::PrintIdExit(int k) {
  if (!SlotShowsEntry(k) || !SlotFilled[k - 1]) return;
  TColorEntry& e = (*WorkList)[std::size_t(SlotPosition[k - 1])];
  const QString text = PrintID[k - 1]->text();
  if (text.isEmpty()) {
    PrintID[k - 1]->setText(QString(e.PrintIdChar()));
    return;
  }
  // Only the first character is used; an unchanged one sends no ListChanged.
  if (text.at(0) == e.PrintIdChar()) return;
  e.SetPrintId(text.at(0));
  PrintID[k - 1]->setText(QString(e.PrintIdChar()));
  ListChanged();
}

bool TPalletChange::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::FocusIn && type != QEvent::FocusOut) return QDialog::eventFilter(watched, event);
  // Switching windows or opening a menu is no leaving of the edit.
  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
    return QDialog::eventFilter(watched, event);
  for (int k = 1; k <= 10; ++k) {
    const bool name = watched == ColorName[k - 1];
    if (!name && watched != PrintID[k - 1]) continue;
    if (type == QEvent::FocusIn) {
      if (name) NameEnter(k);
      // Cleared first so ToggleSlot always selects the slot instead of toggling off an existing
      // selection.
      Selected = -10;
      ToggleSlot(k);
    } else {
      // Leaving either edit refills an empty field from the entry and drops the selection.
      if (name)
        NameExit(k);
      else
        PrintIdExit(k);
      UnselectAll();
    }
    break;
  }
  // The event is passed on in every case, so the edits still get their own focus handling.
  return QDialog::eventFilter(watched, event);
}
