// The palette editor's window, its menus and where its working list comes from:
// a chart's palette, ten empty slots, a palette file, and back to the chart's.
#include "palette/Pallet.h"

#include "palette/PaletteWidgets.h"
#include "palette/Pallet_File.h"
#include "platform/UserInterface.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

// The editor reached through the header's extern declaration; initialised null.
TPalletChange* PalletChange = nullptr;
// Shared by every editor as a static. BrightTBarChange measures each move of the brightness bar
// from this value, so it has to equal the bar's starting 128, or the first move would shift the
// components by the gap.
std::int32_t TPalletChange::LastBrightness = 128;

namespace {
// The host set through SetPaletteHost, not owned; each user fetches it through PaletteHost() and
// skips the call when it is null.
TPaletteHost* InstalledHost = nullptr;
}

void SetPaletteHost(TPaletteHost* host) { InstalledHost = host; }
TPaletteHost* PaletteHost() { return InstalledHost; }

// Lists first, then widgets, then the first page: ShowPage, PaintMix and UnselectAll all reach
// widgets that BuildWindow creates, and ShowPage reads WorkList.
TPalletChange::TPalletChange(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("PalletChange"));
  setWindowTitle(QStringLiteral("Pallet"));
  setModal(false);
  // The leading :: on the next call picks Pallet_File's free function; the member ResetPalette
  // would work on WorkList, still null at this point. OwnList's ten placeholders are what the
  // editor shows until a palette is given.
  OwnList = std::make_shared<TColorList>();
  ::ResetPalette(*OwnList);
  WorkList = OwnList;
  // Empty until SetPalette, so Original before any SetPalette switches to a list with no entries.
  GivenList = std::make_shared<TColorList>();
  FileList = std::make_shared<TColorList>();
  EntryCount = std::int32_t(WorkList->size());
  LastBrightness = 128;  // where the brightness bar starts
  BuildWindow();
  ShowPage(TPageMove::First);
  // Builds MixColor from the three 128 defaults and fills the preview, so the preview and MixColor
  // agree before any bar moves.
  PaintMix();
  UpdateButtons();
  UnselectAll();
}

TPalletChange::~TPalletChange() = default;

void TPalletChange::BuildWindow() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  BuildMenus();
  column->setMenuBar(MainMenu1);
  auto* area = new QWidget(this);
  area->setObjectName(QStringLiteral("PalletArea"));
  area->setFixedSize(434, 496);
  column->addWidget(area);
  BuildButtons(area);
  BuildMixer(area);
  BuildSlots(area);
  InfoLbl = new QLabel(QStringLiteral("Viewing Colors 1 through 10 of 255"), area);
  InfoLbl->setObjectName(QStringLiteral("InfoLbl"));
  InfoLbl->move(120, 466);
  // Margins and spacing are zero, so the 24 pixels beyond the area's 496 are the room left for the
  // menu bar.
  resize(434, 520);
  // Centres the window on the primary screen's free area: with a centre of (960, 520) the top-left
  // lands at (743, 260). Without a screen the position is left to the system.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(434 / 2, 520 / 2));
}

void TPalletChange::BuildMenus() {
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  MainMenu1->setNativeMenuBar(false);
  auto item = [this](QMenu* menu, const char* name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
  };
  Menu1 = MainMenu1->addMenu(QStringLiteral("&Menu"));
  Menu1->setObjectName(QStringLiteral("Menu1"));
  Done1 = item(Menu1, "Done1", QStringLiteral("Done"));
  Save1 = item(Menu1, "Save1", QStringLiteral("Save"));
  Open1 = item(Menu1, "Open1", QStringLiteral("Open"));
  UseInChart1 = item(Menu1, "UseInChart1", QStringLiteral("Use in Chart"));
  Options1 = MainMenu1->addMenu(QStringLiteral("&Options"));
  Options1->setObjectName(QStringLiteral("Options1"));
  Hex1 = item(Options1, "Hex1", QStringLiteral("Hex"));
  Hex1->setCheckable(true);
  Hex1->setChecked(false);
  ChangPalette1 = Options1->addMenu(QStringLiteral("Chang Palette "));
  ChangPalette1->setObjectName(QStringLiteral("ChangPalette1"));
  New1 = item(ChangPalette1, "New1", QStringLiteral("New"));
  Original1 = item(ChangPalette1, "Original1", QStringLiteral("Original"));

  connect(Done1, &QAction::triggered, this, &TPalletChange::Done1Click);
  connect(Save1, &QAction::triggered, this, &TPalletChange::Save1Click);
  connect(Open1, &QAction::triggered, this, &TPalletChange::Open1Click);
  connect(UseInChart1, &QAction::triggered, this, &TPalletChange::UseInChart1Click);
  connect(Hex1, &QAction::triggered, this, &TPalletChange::Hex1Click);
  // New refills whatever list is being worked on in place, a chart's palette included, and tells
  // the host; Original only switches back to the given list and changes no entry.
  connect(New1, &QAction::triggered, this, &TPalletChange::New1Click);
  connect(Original1, &QAction::triggered, this, &TPalletChange::Original1Click);
}

void TPalletChange::BuildButtons(QWidget* area) {
  AddBtn = MakeFlatButton("AddBtn", QStringLiteral("Add"), area);
  EditBtn = MakeFlatButton("EditBtn", QStringLiteral("Edit"), area);
  DeleteBtn = MakeFlatButton("DeleteBtn", QStringLiteral("Delete"), area);
  ReplaceBtn = MakeFlatButton("ReplaceBtn", QStringLiteral("Replace"), area);
  // Coloured captions while enabled; disabled they grey out like the others.
  for (auto [button, color] : {std::pair{EditBtn, QColor(0, 128, 0)}, std::pair{ReplaceBtn, QColor(Qt::red)}}) {
    QPalette p = button->palette();
    p.setColor(QPalette::Active, QPalette::ButtonText, color);
    p.setColor(QPalette::Inactive, QPalette::ButtonText, color);
    button->setPalette(p);
  }
  // The paging buttons go on down the same column.
  QToolButton* column[] = {AddBtn, EditBtn, DeleteBtn, ReplaceBtn};
  // Stacked 24 pixels apart, with tops at 6, 30, 54 and 78, so the paging column continues at 102
  // with the same step.
  for (int i = 0; i < 4; ++i) column[i]->setGeometry(6, 6 + 24 * i, 62, 22);
  BuildPaging(area, QRect(6, 6 + 24 * 4, 62, 22), 24);

  connect(AddBtn, &QToolButton::clicked, this, &TPalletChange::AddBtnClick);
  connect(EditBtn, &QToolButton::clicked, this, &TPalletChange::EditBtnClick);
  connect(DeleteBtn, &QToolButton::clicked, this, &TPalletChange::DeleteBtnClick);
  connect(ReplaceBtn, &QToolButton::clicked, this, &TPalletChange::ReplaceBtnClick);
}

void TPalletChange::BuildSlots(QWidget* area) {
  // Swatches come first: the edits below are placed from DbBevel positions, and BuildFinishMenus
  // hooks the DbImage swatches.
  BuildSwatches(area, {8, 222, 262, 204, 31, 15});
  BuildFinishMenus();
  for (int i = 0; i < 10; ++i) {
    const int k = i + 1;
    const int x = DbBevel[i]->x(), y = DbBevel[i]->y();
    const QByteArray n = QByteArray::number(k);
    ColorName[i] = new QLineEdit(area);
    ColorName[i]->setObjectName(QString::fromLatin1("ColorName" + n));
    // Twelve characters, the most NameCommit accepts; PrintID keeps one because only an
    // identifier's first character is used.
    ColorName[i]->setMaxLength(12);
    ColorName[i]->setGeometry(x + 55, y + 4, 106, 23);
    PrintID[i] = new QLineEdit(area);
    PrintID[i]->setObjectName(QString::fromLatin1("PrintID" + n));
    PrintID[i]->setMaxLength(1);
    PrintID[i]->setGeometry(x + 166, y + 4, 31, 23);
    PrintID[i]->setAlignment(Qt::AlignCenter);
    // The dialog's eventFilter turns focus entering and leaving these edits into selecting the
    // slot and naming its entry.
    ColorName[i]->installEventFilter(this);
    PrintID[i]->installEventFilter(this);
    connect(DbImage[i], &TPaletteImage::clicked, this, [this, k] { ToggleSlot(k); });
    connect(DbImage[i], &TPaletteImage::doubleClicked, this, &TPalletChange::EditBtnClick);
    connect(ColorName[i], &QLineEdit::returnPressed, this, [this, k] { NameCommit(k); });
    connect(PrintID[i], &QLineEdit::returnPressed, this, [this, k] { PrintIdExit(k); });
  }
}

// ---------------------------------------------------------------- palette sources

void TPalletChange::SetPalette(std::shared_ptr<TColorList> list) {
  if (!list) return;
  WorkList = list;
  // Working and given list are then one shared object, so every edit lands in the caller's list,
  // and ListChanged reports it to the host.
  GivenList = std::move(list);
  EntryCount = std::int32_t(WorkList->size());
  // On screen, the slots at once show the list that Edit, Replace and Delete act on.
  if (isVisible()) ShowPage(TPageMove::First);
}

// Works on WorkList in place, not on OwnList: if a chart's palette is shown, that palette itself
// is reset to ten placeholders.
void TPalletChange::ResetPalette() {
  ::ResetPalette(*WorkList);
  EntryCount = std::int32_t(WorkList->size());
  ShowPage(TPageMove::First);
  ListChanged();
}

void TPalletChange::Original1Click() {
  // Edits already made to the given list stay, since they were made in place; nothing changed, so
  // the host is not told.
  WorkList = GivenList;
  EntryCount = std::int32_t(WorkList->size());
  ShowPage(TPageMove::First);
}

void TPalletChange::SavePalette() {
  TFileRequest request;
  request.Filter = QStringLiteral("Palette (*.PAL)");
  request.DefaultSuffix = QStringLiteral("PAL");
  const std::optional<QString> name = UI().ChooseSaveFile(request);
  // Cancel and an empty name both end here; ::SavePalette shows its own failure messages.
  if (!name || name->isEmpty()) return;
  ::SavePalette(*WorkList, *name);
}

void TPalletChange::OpenPalette() {
  TFileRequest request;
  request.Filter = QStringLiteral("Palette (*.PAL)");
  const std::optional<QString> name = UI().ChooseOpenFile(request);
  if (!name || name->isEmpty()) return;
  // Read aside and swapped in only whole: a failed read leaves the working
  // list and the view as they were.
  TColorList read;
  if (!::OpenPalette(read, *name)) return;
  // A fresh list object: the previous file's list may still be shown elsewhere.
  FileList = std::make_shared<TColorList>(std::move(read));
  WorkList = FileList;
  EntryCount = std::int32_t(WorkList->size());
  ShowPage(TPageMove::First);
}

void TPalletChange::UseInChart1Click() {
  if (TPaletteHost* host = PaletteHost()) host->UseInChart(*WorkList);
}

void TPalletChange::Done1Click() { close(); }

void TPalletChange::ShowModeless() {
  setModal(false);
  show();
  raise();
  activateWindow();
}

// exec blocks until the dialog closes; modality is switched off again afterwards, so a later
// ShowModeless or show stays modeless.
bool TPalletChange::ShowModal() {
  if (isVisible()) return false;
  setModal(true);
  exec();
  setModal(false);
  return true;
}

void TPalletChange::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows come from the window system, such as restoring a minimised window; only a
  // show by the program returns to the first page and drops the selection.
  if (!event->spontaneous()) ShowPage(TPageMove::First);
}

void TPalletChange::ListChanged() {
  // EntryCount is refreshed first; the host receives the shared list itself rather than a copy of
  // its entries.
  EntryCount = std::int32_t(WorkList->size());
  if (TPaletteHost* host = PaletteHost()) host->PaletteChanged(WorkList);
}

TColorEntry* TPalletChange::EntryAt(std::int32_t p) {
  // Null for any negative position, including the -10 that marks no selection, and for any
  // position past the end; callers use the null as their check that a selection exists.
  if (p < 0 || std::size_t(p) >= WorkList->size()) return nullptr;
  return &(*WorkList)[std::size_t(p)];
}
