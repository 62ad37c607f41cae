/*
 * The colour chooser dialog. It builds a menu bar, a Return swatch and a Current swatch, the
 * shared paging column and ten slots, and fills the slots from a shared palette list through
 * TPaletteSlots::TurnPage. PrepareChoice loads a list and a starting colour and saves them as the
 * values Cancel restores. A click on a filled slot's swatch or name makes that entry the returned
 * colour and position. Done closes and keeps the pick. The palette editor can be opened on the
 * same shared list, after which the page is shown again from the first entry.
 */
#include "palette/ColorBox.h"

#include "palette/PaletteWidgets.h"
#include "palette/Pallet.h"
#include "palette/Pallet_File.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShowEvent>
#include <QVBoxLayout>

#include <functional>

// Global pointer to the chooser; it starts as nullptr.
TColorSelect* ColorSelect = nullptr;

namespace {
// A name label that answers a click like its swatch.
class TClickName : public QLabel {
public:
  TClickName(std::function<void()> onClick, QWidget* parent)
      : QLabel(parent), OnClick(std::move(onClick)) {}
protected:
  // Fires on a left-button release inside the label. Unlike TPaletteImage, it does not check where
  // the press happened.
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) OnClick();
  }
private:
  std::function<void()> OnClick;
};
}  // namespace

TColorSelect::TColorSelect(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("ColorSelect"));
  setWindowTitle(QStringLiteral("ColorSelect"));
  setModal(true);
  // With zero margins, the menu bar and the area sit flush with the window edges.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  // Runs before setMenuBar, because MainMenu1 is created in BuildMenus.
  BuildMenus();
  column->setMenuBar(MainMenu1);
  auto* area = new QWidget(this);
  area->setObjectName(QStringLiteral("ColorSelectArea"));
  area->setFixedSize(375, 282);
  column->addWidget(area);

  auto* retrun = new QLabel(QStringLiteral("Retrun"), area);
  retrun->move(8, 11);
  ReturnClr = new TPaletteImage("ReturnClr", 97, 22, area);
  ReturnClr->move(54, 8);
  auto* current = new QLabel(QStringLiteral("Current"), area);
  current->move(226, 11);
  CurrentClr = new TPaletteImage("CurrentClr", 84, 21, area);
  CurrentClr->move(280, 8);

  // The paging buttons are 62x24, starting at (8, 42), each one 28 px below the last.
  BuildPaging(area, QRect(8, 42, 62, 24), 28);
  // BuildSlots must follow BuildPaging and precede ShowPage, since TurnPage writes to both the
  // buttons and the slots.
  BuildSlots(area);
  InfoLbl = new QLabel(area);
  InfoLbl->setObjectName(QStringLiteral("InfoLbl"));
  InfoLbl->move(120, 250);
  // The height of 306 is the area's 282 plus 24 for the menu bar row.
  resize(375, 306);

  // The dialog gets its own reset palette, so a page can be shown before any PrepareChoice
  // supplies a shared list.
  ColorList = std::make_shared<TColorList>();
  ResetPalette(*ColorList);
  EntryCount = std::int32_t(ColorList->size());
  ShowPage(TPageMove::First);
}

TColorSelect::~TColorSelect() = default;

void TColorSelect::BuildMenus() {
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  MainMenu1->setNativeMenuBar(false);
  Menu1 = MainMenu1->addMenu(QStringLiteral("&Menu"));
  Menu1->setObjectName(QStringLiteral("Menu1"));
  Done1 = Menu1->addAction(QStringLiteral("Done"));
  Done1->setObjectName(QStringLiteral("Done1"));
  Cancel1 = Menu1->addAction(QStringLiteral("Cancel"));
  Cancel1->setObjectName(QStringLiteral("Cancel1"));
  Options1 = MainMenu1->addMenu(QStringLiteral("&Options"));
  Options1->setObjectName(QStringLiteral("Options1"));
  ChangPalette1 = Options1->addAction(QStringLiteral("Modify Palette "));
  ChangPalette1->setObjectName(QStringLiteral("ChangPalette1"));
  connect(Done1, &QAction::triggered, this, &TColorSelect::Done1Click);
  connect(Cancel1, &QAction::triggered, this, &TColorSelect::Cancel1Click);
  connect(ChangPalette1, &QAction::triggered, this, &TColorSelect::ChangPalette1Click);
}

void TColorSelect::BuildSlots(QWidget* area) {
  // The left column is at x 76 and the right at x 226, starting at y 42. Each bevel is 142x30 and
  // each swatch is 14 high.
  BuildSwatches(area, {76, 226, 42, 142, 30, 14});
  for (int i = 0; i < 10; ++i) {
    const int k = i + 1;
    // The name sits 56 px right of and 7 px below its bevel. A click on either the name or the
    // swatch goes to ColorNameClick with the 1-based slot number.
    ColorName[i] = new TClickName([this, k] { ColorNameClick(k); }, area);
    ColorName[i]->setObjectName(QStringLiteral("ColorName%1").arg(k));
    ColorName[i]->setGeometry(DbBevel[i]->x() + 56, DbBevel[i]->y() + 7, 82, 16);
    connect(DbImage[i], &TPaletteImage::clicked, this, [this, k] { ColorNameClick(k); });
  }
}

void TColorSelect::PrepareChoice(std::shared_ptr<TColorList> list, TColor color,
                                 std::int32_t position) {
  // A null list keeps the current list. EntryCount is still refreshed from whichever list is kept.
  if (list) ColorList = std::move(list);
  EntryCount = std::int32_t(ColorList->size());
  // The returned values start equal to the saved ones, so Done without a pick hands back exactly
  // what was passed in.
  ReturnColor = SavedColor = color;
  ReturnIndex = SavedIndex = position;
  CurrentClr->Fill(color);
  ReturnClr->Fill(color);
  ShowPage(TPageMove::First);
}

void TColorSelect::ShowPage(TPageMove move) { TurnPage(*ColorList, move); }

void TColorSelect::ShowSlotEntry(int k, const TColorEntry* entry) {
  ColorName[k - 1]->setText(entry ? entry->NameText() : QString());
}

void TColorSelect::ColorNameClick(int k) {
  // Clicks on empty slots, and slot numbers outside 1 to 10, are ignored.
  if (k >= 1 && k <= 10 && SlotFilled[k - 1]) PickSlot(k);
}

void TColorSelect::PickSlot(int k) {
  const std::int32_t p = SlotPosition[k - 1];
  // The position is checked against the list's current size before indexing. An entry without a
  // colour leaves the choice unchanged.
  if (p < 0 || std::size_t(p) >= ColorList->size()) return;
  const TColorEntry& e = (*ColorList)[std::size_t(p)];
  if (!e.HasColor) return;
  const TColor c = e.ComponentColor();
  // Only the Return swatch changes; the Current swatch keeps showing the colour passed to
  // PrepareChoice.
  ReturnClr->Fill(c);
  ReturnColor = c;
  ReturnIndex = p;
}

void TColorSelect::Done1Click() { close(); }

void TColorSelect::Cancel1Click() {
  ReturnColor = SavedColor;
  ReturnIndex = SavedIndex;
  close();
}

void TColorSelect::ChangPalette1Click() {
  // Does nothing when no editor exists. If ShowModal returns false, the page is not redrawn.
  if (!PalletChange) return;
  PalletChange->SetPalette(ColorList);
  // The editor already open beside the frame cannot also be modal here.
  if (!PalletChange->ShowModal()) return;
  EntryCount = std::int32_t(ColorList->size());
  ShowPage(TPageMove::First);
}

void TColorSelect::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only a show caused by the program goes back to the first page. A spontaneous show, which comes
  // from the window system, keeps the page the user was on.
  if (!event->spontaneous()) ShowPage(TPageMove::First);
}
