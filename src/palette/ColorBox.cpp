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
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

TColorSelect* ColorSelect = nullptr;

namespace {
// A name label that answers a click like its swatch.
class TClickName : public QLabel {
public:
  TClickName(std::function<void()> onClick, QWidget* parent)
      : QLabel(parent), OnClick(std::move(onClick)) {}
protected:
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
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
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

  const auto paging = MakePagingButtons(area);
  FirstBtn = paging[0];
  Up10Btn = paging[1];
  Up1Btn = paging[2];
  Down1Btn = paging[3];
  Down10Btn = paging[4];
  LastBtn = paging[5];
  const TPageMove moves[] = {TPageMove::First,      TPageMove::BackTen,    TPageMove::BackOne,
                             TPageMove::ForwardOne, TPageMove::ForwardTen, TPageMove::Last};
  for (int i = 0; i < 6; ++i) {
    paging[i]->setGeometry(8, 42 + 28 * i, 62, 24);
    const TPageMove move = moves[i];
    connect(paging[i], &QToolButton::clicked, this, [this, move] { ShowPage(move); });
  }
  BuildSlots(area);
  InfoLbl = new QLabel(area);
  InfoLbl->setObjectName(QStringLiteral("InfoLbl"));
  InfoLbl->move(120, 250);
  resize(375, 306);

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
  for (int i = 0; i < 10; ++i) {
    const int k = i + 1;
    const int x = i < 5 ? 76 : 226, y = 42 + 40 * (i % 5);
    const QByteArray n = QByteArray::number(k);
    DbBevel[i] = new TSlotBevel(("DbBevel" + n).constData(), 142, 30, area);
    DbBevel[i]->move(x, y);
    DbImage[i] = new TPaletteImage(("DbImage" + n).constData(), 46, 14, area);
    DbImage[i]->move(x + 5, y + 8);
    ColorName[i] = new TClickName([this, k] { ColorNameClick(k); }, area);
    ColorName[i]->setObjectName(QString::fromLatin1("ColorName" + n));
    ColorName[i]->setGeometry(x + 56, y + 7, 82, 16);
    connect(DbImage[i], &TPaletteImage::clicked, this, [this, k] { ColorNameClick(k); });
  }
}

void TColorSelect::PrepareChoice(std::shared_ptr<TColorList> list, TColor color,
                                 std::int32_t position) {
  if (list) ColorList = std::move(list);
  EntryCount = std::int32_t(ColorList->size());
  ReturnColor = SavedColor = color;
  ReturnIndex = SavedIndex = position;
  CurrentClr->Fill(color);
  ReturnClr->Fill(color);
  ShowPage(TPageMove::First);
}

void TColorSelect::ShowPage(TPageMove move) {
  EntryCount = std::int32_t(ColorList->size());
  FirstShown = MoveFirstShown(FirstShown, EntryCount, move);
  const TPageButtons b = PageButtons(FirstShown, EntryCount);
  FirstBtn->setEnabled(b.First);
  Up10Btn->setEnabled(b.Up10);
  Up1Btn->setEnabled(b.Up1);
  Down1Btn->setEnabled(b.Down1);
  Down10Btn->setEnabled(b.Down10);
  LastBtn->setEnabled(b.Last);
  for (int k = 1; k <= 10; ++k) {
    const std::int32_t p = FirstShown + k - 1;
    const TColorEntry* e = p < EntryCount ? &(*ColorList)[std::size_t(p)] : nullptr;
    if (e) SlotPosition[k - 1] = p;
    SlotFilled[k - 1] = e && e->HasColor;
    ColorName[k - 1]->setText(SlotFilled[k - 1] ? e->NameText() : QString());
    if (SlotFilled[k - 1])
      DbImage[k - 1]->Fill(e->ComponentColor());
    else
      DbImage[k - 1]->Fill(ButtonFaceColor());
  }
  InfoLbl->setText(PageInfoText(FirstShown, EntryCount));
  InfoLbl->adjustSize();
  InfoLbl->move(width() / 2 - InfoLbl->width() / 2, InfoLbl->y());
}

void TColorSelect::ColorNameClick(int k) {
  if (k >= 1 && k <= 10 && SlotFilled[k - 1]) PickSlot(k);
}

void TColorSelect::PickSlot(int k) {
  const std::int32_t p = SlotPosition[k - 1];
  if (p < 0 || std::size_t(p) >= ColorList->size()) return;
  const TColorEntry& e = (*ColorList)[std::size_t(p)];
  if (!e.HasColor) return;
  const TColor c = e.ComponentColor();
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
  if (!PalletChange) return;
  PalletChange->SetPalette(ColorList);
  // The editor already open beside the frame cannot also be modal here.
  if (!PalletChange->ShowModal()) return;
  EntryCount = std::int32_t(ColorList->size());
  ShowPage(TPageMove::First);
}

void TColorSelect::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) ShowPage(TPageMove::First);
}
