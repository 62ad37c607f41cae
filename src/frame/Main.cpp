/*
 * Builds the main frame: a workspace of chart windows, the menu bar, a hand-placed tool bar, the
 * status bar and the command objects that hook into them. The constructor's order matters.
 * BuildMenus makes the menus that the later builders add to, and LoadResources follows
 * BuildToolBar because it sets an icon on a tool button. After building, the constructor sets the
 * starting drawing state to match the menu items checked by default. Any std::exception thrown
 * while building is reported instead of ending the program. TClickLabel and TBevel are small
 * widgets the frame uses.
 */
#include "frame/Main.h"
#include "frame/Autosave.h"
#include "frame/Main_Draw.h"
#include "frame/Main_Print.h"
#include "frame/WovenPreviewForm.h"
#include "frame/Main_Shopping.h"

#include "chartwindow/ChildWin.h"
#include "frame/Main_ChartHost.h"
#include "platform/UserInterface.h"

#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QMdiArea>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolButton>

#include <algorithm>
#include <exception>

// The destructor clears this pointer only when it points at the frame being destroyed.
TGlintweave* Glintweave = nullptr;

const char* const ChartRequiredText =
    "A Bead Pattern Window must\n     be selected to try this.";

// Resources live in the static library; bring them in before the first use.
static void InitGlintweaveResources() { Q_INIT_RESOURCE(glintweave); }

void TClickLabel::mousePressEvent(QMouseEvent* event) {
  // Only a left press emits clicked. The event still goes on to QLabel, so its usual handling is
  // kept.
  if (event->button() == Qt::LeftButton) emit clicked();
  QLabel::mousePressEvent(event);
}

TBevel::TBevel(TShape shape, QWidget* parent) : QWidget(parent), Shape(shape) {
  // The bevel is drawn on top of other widgets, so clicks must pass through to them.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TBevel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor light = palette().color(QPalette::Light);
  const QColor dark = palette().color(QPalette::Dark);
  // LeftLine is a raised edge made of two one-pixel columns. Any other shape is a dark outline;
  // drawing it to width()-1 and height()-1 with a one-pixel pen keeps it inside the widget.
  if (Shape == LeftLine) {
    // raised: light first, then the shadow
    p.setPen(light);
    p.drawLine(0, 0, 0, height() - 1);
    p.setPen(dark);
    p.drawLine(1, 0, 1, height() - 1);
  } else {
    p.setPen(dark);
    p.drawRect(0, 0, width() - 1, height() - 1);
  }
}

namespace {

// The object name lets other code find the action with findChild. An empty key sequence sets no
// shortcut.
QAction* AddItem(QMenu* menu, const char* name, const QString& caption,
                 const QKeySequence& key = QKeySequence()) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(QString::fromLatin1(name));
  if (!key.isEmpty()) a->setShortcut(key);
  return a;
}

QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& caption) {
  QMenu* m = bar->addMenu(caption);
  m->setObjectName(QString::fromLatin1(name));
  // The title action gets the menu's name plus "Title", so the menu and its title can both be
  // found, each under its own name.
  m->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Title"));
  return m;
}

QMenu* AddSubMenu(QMenu* parent, const char* name, const QString& caption) {
  QMenu* m = parent->addMenu(caption);
  m->setObjectName(QString::fromLatin1(name));
  m->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Title"));
  return m;
}

// Adding the action to the group makes it exclusive with the group's other items, so checking one
// unchecks the rest.
QAction* AddRadio(QMenu* menu, QActionGroup* group, const char* name, const QString& caption,
                  bool checked = false) {
  QAction* a = AddItem(menu, name, caption);
  a->setCheckable(true);
  a->setChecked(checked);
  group->addAction(a);
  return a;
}

}  // namespace

TGlintweave::TGlintweave(QWidget* parent)
    : QMainWindow(parent), ChartHost(std::make_unique<TFrameChartHost>(*this)) {
  InitGlintweaveResources();
  setObjectName(QStringLiteral("Glintweave"));
  setWindowTitle(QStringLiteral("Glintweave"));
  setWindowIcon(QIcon(QStringLiteral(":/icon/glintweave_64.png")));
  resize(611, 446);
  // The window is centred on the primary screen's free area. With no screen it stays where it is.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));

  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  ClientArea = new QMdiArea(central);
  ClientArea->setObjectName(QStringLiteral("ClientArea"));
  ClientArea->setBackground(palette().brush(QPalette::Dark));
  ClientArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ClientArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setCentralWidget(central);

  // BuildMenus must come first, because BuildHelpItem and the later builders add items to menus it
  // creates.
  try {
    BuildMenus();
    ConnectEditCommands();
    BuildComfortItems();
    BuildCleanUpItems();
    BuildRecentFilesMenu();
    BuildHelpItem();
    BuildWeaveItems();
    PrintCommands = new TPrintCommands(*this);
    InstallWovenPreview(*this);
    new TShoppingCommands(*this);
    // The tool bar must exist before LoadResources sets ShapeBtn's icon and before it is added to
    // the column below.
    BuildToolBar();
    BuildDesktop();
    BuildStatusBar();
    ConnectColorCommands();
    ConnectOptionCommands();
    // The widgets go into the column only after they are built: tool bar on top, workspace in the
    // middle taking the stretch, status bar at the bottom.
    column->addWidget(ToolBar);
    column->addWidget(ClientArea, 1);
    column->addWidget(StatusBar);

    // creation handler proper
    LoadResources();
    BeadClipboard.clear();
    BeadClipboardColours = {};
    ConvertedBeads = std::make_shared<::ConvertedBeads>();
    CurrentFillColor = 0xFF0000;
    CurrentPaintColor = 0xFF0000;
    // 0.1 matches the deviation item checked by default (index 1 of the LineDevation menu).
    LineDeviation = 0.1f;
    FillMode = 1;
    BeadHighlight1->setChecked(true);
    FillPolygons1->setChecked(false);
    FillPolygons = false;
    // 4 is the value the None2 item passes to ShapeItemClick, so this state matches the item
    // checked on the next line.
    ShapeKind = 4;
    None2->setChecked(true);
    UseProgressBar1->setChecked(true);
    UseProgressBar = true;
    // The swatches are painted once the starting colours are set. For the paint swatch this also
    // calls PaintColorShown.
    RefreshSwatch(PaintColor, CurrentPaintColor);
    RefreshSwatch(FillColor, CurrentFillColor);
    DrawCommands = new TDrawCommands(*this);

    // The active-form change: a chart window activated or the frame itself.
    connect(ClientArea, &QMdiArea::subWindowActivated, this, &TGlintweave::ChartActivated);
    Autosave = new TAutosave(*this);
    // The autosave helper reads its environment before the first menu update below.
    Autosave->ReadEnvironment();
    UpdateMenuItems();
  } catch (const std::exception&) {
    ShowError(QStringLiteral("Form Create Failed"));
  }
}

TGlintweave::~TGlintweave() {
  // Chart windows closing as the frame goes activate one another; nothing that
  // follows the active chart (the frame, Bead Counts) may hear of it by then.
  disconnect(ClientArea, &QMdiArea::subWindowActivated, nullptr, nullptr);
  // This removes every remaining connection from the workspace to the frame, not just the
  // activation one.
  disconnect(ClientArea, nullptr, this, nullptr);
  if (Glintweave == this) Glintweave = nullptr;
}

void TGlintweave::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("MainMenu1"));

  File1 = AddMenu(bar, "File1", QStringLiteral("&File"));
  FileNewItem = AddItem(File1, "FileNewItem", QStringLiteral("&New"), QKeySequence(QStringLiteral("Ctrl+N")));
  Convert1 = AddItem(File1, "Convert1", QStringLiteral("Convert "), QKeySequence(QStringLiteral("Ctrl+A")));
  ImportPicture1 = AddItem(File1, "ImportPicture1", QStringLiteral("Import Picture..."));
  connect(ImportPicture1, &QAction::triggered, this, &TGlintweave::ImportPictureClick);
  FileOpenItem = AddItem(File1, "FileOpenItem", QStringLiteral("&Open"), QKeySequence(QStringLiteral("Ctrl+O")));
  FileCloseItem = AddItem(File1, "FileCloseItem", QStringLiteral("&Close"));
  FileSaveItem = AddItem(File1, "FileSaveItem", QStringLiteral("&Save"), QKeySequence(QStringLiteral("Ctrl+S")));
  // Save and Save As start disabled. UpdateMenuItems turns them on when it applies.
  FileSaveItem->setEnabled(false);
  FileSaveAsItem = AddItem(File1, "FileSaveAsItem", QStringLiteral("Save &As..."));
  FileSaveAsItem->setEnabled(false);
  File1->addSeparator();
  FileExitItem = AddItem(File1, "FileExitItem", QStringLiteral("E&xit"));
  // Clicking the File title brings the enabled states up to date first.
  connect(File1, &QMenu::aboutToShow, this, &TGlintweave::UpdateMenuItems);
  // The lambda refreshes the enabled states right after the new chart appears, without waiting for
  // the menu to open.
  connect(FileNewItem, &QAction::triggered, this, [this] {
    NewFile();
    UpdateMenuItems();
  });
  connect(FileOpenItem, &QAction::triggered, this, &TGlintweave::OpenFile);
  connect(Convert1, &QAction::triggered, this, [this] {
    ConvertFile();
    UpdateMenuItems();
  });
  connect(FileCloseItem, &QAction::triggered, this, &TGlintweave::FileCloseItemClick);
  connect(FileSaveItem, &QAction::triggered, this, [this] { save(); });
  connect(FileSaveAsItem, &QAction::triggered, this, [this] { saveAs(); });
  connect(FileExitItem, &QAction::triggered, this, &TGlintweave::FileExitItemClick);

  Edit1 = AddMenu(bar, "Edit1", QStringLiteral("&Edit"));
  Undo1 = AddItem(Edit1, "Undo1", QStringLiteral("&Undo"), QKeySequence(QStringLiteral("Ctrl+Z")));
  Copy1 = AddItem(Edit1, "Copy1", QStringLiteral("&Copy"), QKeySequence(QStringLiteral("Ctrl+C")));
  Cut1 = AddItem(Edit1, "Cut1", QStringLiteral("&Cut"), QKeySequence(QStringLiteral("Ctrl+X")));
  Past1 = AddItem(Edit1, "Past1", QStringLiteral("&Past"), QKeySequence(QStringLiteral("Ctrl+V")));

  Pattern1 = AddMenu(bar, "Pattern1", QStringLiteral("&Pattern"));
  Style1 = AddSubMenu(Pattern1, "Style1", QStringLiteral("S&tyle"));
  StyleGroup = new QActionGroup(this);
  Brick1 = AddRadio(Style1, StyleGroup, "Brick1", QStringLiteral("&Brick"));
  Peyote1 = AddRadio(Style1, StyleGroup, "Peyote1", QStringLiteral("&Peyote"));
  // Square is the style checked at start. The group keeps only one style checked at a time.
  Square1 = AddRadio(Style1, StyleGroup, "Square1", QStringLiteral("&Square"), true);
  TwoDropPeyote1 = AddRadio(Style1, StyleGroup, "TwoDropPeyote1", QStringLiteral("TwoDrop Peyote"));
  Crochet1 = AddRadio(Style1, StyleGroup, "Crochet1", QStringLiteral("Bead Crochet Rope"));
  Herringbone1 = AddRadio(Style1, StyleGroup, "Herringbone1", QStringLiteral("Herringbone"));
  // Found by its name where it is needed, so the frame's header stays as it is.
  AddRadio(Style1, StyleGroup, "Raw1", QStringLiteral("Right-angle weave"));
  WorkedInRound1 = AddItem(Pattern1, "WorkedInRound1", QStringLiteral("Worked in the Round"));
  WorkedInRound1->setCheckable(true);
  TwistedTube1 = AddItem(Pattern1, "TwistedTube1", QStringLiteral("Twisted Tubular Herringbone"));
  TwistedTube1->setCheckable(true);
  // The twisted tube item starts checkable but disabled.
  TwistedTube1->setEnabled(false);

  // Ways of looking at the active chart that never change it.
  View1 = AddMenu(bar, "View1", QStringLiteral("&View"));

  Options1 = AddMenu(bar, "Options1", QStringLiteral("&Options"));
  ChangePaintPallete1 = AddItem(Options1, "ChangePaintPallete1", QStringLiteral("Change Paint Color"));
  ChangeFillPalette1 = AddItem(Options1, "ChangeFillPalette1", QStringLiteral("Change Fill Color"));
  ChangePalette1 = AddItem(Options1, "ChangePalette1", QStringLiteral("Modify Palette"));
  ChangeBackGround1 = AddItem(Options1, "ChangeBackGround1", QStringLiteral("Change BackGround"));
  ChangeBeadHighlightColor1 =
      AddSubMenu(Options1, "ChangeBeadHighlightColor1", QStringLiteral("Change Bead Highlight"));
  HighlightColor1 = AddItem(ChangeBeadHighlightColor1, "HighlightColor1", QStringLiteral("Highlight Color"));
  Style2 = AddSubMenu(ChangeBeadHighlightColor1, "Style2", QStringLiteral("Style"));
  auto* highlightStyles = new QActionGroup(this);
  Solid1 = AddRadio(Style2, highlightStyles, "Solid1", QStringLiteral("Solid"), true);
  Dot1 = AddRadio(Style2, highlightStyles, "Dot1", QStringLiteral("Dot"));
  BeadHighlight1 = AddItem(ChangeBeadHighlightColor1, "BeadHighlight1", QStringLiteral("&BeadHighlight"));
  BeadHighlight1->setCheckable(true);
  BeadHighlight1->setChecked(true);

  RowGap1 = AddSubMenu(Options1, "RowGap1", QStringLiteral("Row Gap"));
  ColumnGap1 = AddSubMenu(Options1, "ColumnGap1", QStringLiteral("Column Gap"));
  RowGapGroup = new QActionGroup(this);
  ColumnGapGroup = new QActionGroup(this);
  // Ten exclusive items each, with gap 1 checked. For n = 3, the row item is named "N31" and the
  // column item "N32", and they are stored at index 2, so index n-1 holds gap n.
  for (int n = 1; n <= 10; ++n) {
    const QByteArray rowName = "N" + QByteArray::number(n) + "1";
    const QByteArray columnName = "N" + QByteArray::number(n) + "2";
    RowGapItems[n - 1] = AddRadio(RowGap1, RowGapGroup, rowName.constData(), QString::number(n), n == 1);
    ColumnGapItems[n - 1] =
        AddRadio(ColumnGap1, ColumnGapGroup, columnName.constData(), QString::number(n), n == 1);
  }
  UseProgressBar1 = AddItem(Options1, "UseProgressBar1", QStringLiteral("Use Progress Bar"));
  UseProgressBar1->setCheckable(true);
  UseProgressBar1->setChecked(true);

  Window1 = AddSubMenu(Options1, "Window1", QStringLiteral("&Window"));
  WindowCascadeItem = AddItem(Window1, "WindowCascadeItem", QStringLiteral("&Cascade"));
  WindowTileItem = AddItem(Window1, "WindowTileItem", QStringLiteral("&Tile"));
  WindowArrangeItem = AddItem(Window1, "WindowArrangeItem", QStringLiteral("&Arrange Icons"));
  WindowMinimizeItem = AddItem(Window1, "WindowMinimizeItem", QStringLiteral("&Minimize All"));
  connect(WindowCascadeItem, &QAction::triggered, ClientArea, &QMdiArea::cascadeSubWindows);
  connect(WindowTileItem, &QAction::triggered, ClientArea, &QMdiArea::tileSubWindows);
  // Minimised windows sit along the bottom; arranging them is what cascading
  // does to the minimised ones in this workspace.
  connect(WindowArrangeItem, &QAction::triggered, ClientArea, &QMdiArea::cascadeSubWindows);
  connect(WindowMinimizeItem, &QAction::triggered, this, &TGlintweave::WindowMinimizeItemClick);
  // The Window submenu is filled afresh each time it opens, so it lists the chart windows open at
  // that moment.
  connect(Window1, &QMenu::aboutToShow, this, &TGlintweave::FillWindowMenu);

  Draw1 = AddMenu(bar, "Draw1", QStringLiteral("&Draw"));
  Fill1 = AddSubMenu(Draw1, "Fill1", QStringLiteral("&Flood Fill"));
  auto* fillModes = new QActionGroup(this);
  ReplaceColor1 = AddRadio(Fill1, fillModes, "ReplaceColor1", QStringLiteral("&Replace Color"));
  // Fill Only Basebeads is the fill mode checked at start.
  FillOnlyBasebeads1 =
      AddRadio(Fill1, fillModes, "FillOnlyBasebeads1", QStringLiteral("&Fill Only Basebeads"), true);
  Floodeverything1 = AddRadio(Fill1, fillModes, "Floodeverything1", QStringLiteral("Flood &Everything"));
  LineDevation1 = AddSubMenu(Draw1, "LineDevation1", QStringLiteral("&LineDevation"));
  auto* deviations = new QActionGroup(this);
  static const char* const deviationNames[7] = {"N0051", "N0101", "N0151", "N0201",
                                                "N0251", "N0301", "N0351"};
  static const char* const deviationCaptions[7] = {"0.05", "0.10", "0.15", "0.20",
                                                   "0.25", "0.30", "0.35"};
  // Seven exclusive deviation items. Index 1 is checked, which matches the LineDeviation value the
  // constructor sets.
  for (int i = 0; i < 7; ++i)
    LineDeviationItems[i] = AddRadio(LineDevation1, deviations, deviationNames[i],
                                     QString::fromLatin1(deviationCaptions[i]), i == 1);
  FillPolygons1 = AddItem(Draw1, "FillPolygons1", QStringLiteral("Fill Polygons"));
  FillPolygons1->setCheckable(true);

  // The menu captioned Information is held in Help1. BuildHelpItem later adds its F1 item here.
  Help1 = AddMenu(bar, "Help1", QStringLiteral("&Information"));
  HelpAboutItem = AddItem(Help1, "HelpAboutItem", QStringLiteral("&About"));
  PatternInformation1 = AddItem(Help1, "PatternInformation1", QStringLiteral("Pattern Information"));
  connect(HelpAboutItem, &QAction::triggered, this, &TGlintweave::HelpAboutItemClick);
}

// The tool bar has no layout. Each button is moved by hand to its slot times the Open button's
// width, and unused slot numbers leave gaps between groups.
void TGlintweave::BuildToolBar() {
  ToolBar = new QWidget(this);
  ToolBar->setObjectName(QStringLiteral("ToolBar"));

  struct TButtonDef {
    QToolButton** Button;
    const char* Name;
    const char* Hint;
    const char* Picture;
    int Slot;
  };
  // "Open|", "Save|" and "Exit|": the short hint is the text before the bar.
  const TButtonDef defs[] = {
      {&OpenBtn, "OpenBtn", "Open|", "open", 0},
      {&NewBtn, "NewBtn", "New", "new", 1},
      {&SaveBtn, "SaveBtn", "Save|", "save", 2},
      {&ExitBtn, "ExitBtn", "Exit|", "exit", 3},
      {&PrintBtn, "PrintBtn", "Print", "print", 5},
      {&PaintBtn, "PaintBtn", "Paint", "paint", 7},
      {&EyeDropBtn, "EyeDropBtn", "Pickup Color", "eyedrop", 8},
      {&FillBtn, "FillBtn", "Fill", "fill", 9},
      {&EraseBtn, "EraseBtn", "Erase", "erase", 10},
      {&ShapeBtn, "ShapeBtn", "Draw Shapes", nullptr, 11},
      {&ZoomInBtn, "ZoomInBtn", "Zoom", "zoomin", 13},
      {&ZoomOutBtn, "ZoomOutBtn", "Zoom Out", "zoomout", 14},
      {&DeleteBtn, "DeleteBtn", "Delete", "delete", 16},
      {&ArrowSpBtn, "ArrowSpBtn", "", "arrow", -1},
  };
  const int buttonSize = 25;
  for (const TButtonDef& d : defs) {
    auto* b = new QToolButton(ToolBar);
    b->setObjectName(QString::fromLatin1(d.Name));
    b->setAutoRaise(true);
    b->setFixedSize(buttonSize, buttonSize);
    b->setIconSize(QSize(20, 20));
    b->setFocusPolicy(Qt::NoFocus);
    const QString hint = QString::fromLatin1(d.Hint);
    // The tool tip is the text before the bar. The status tip is the text after it, but only when
    // a bar is present. For "Open|" the tool tip is "Open" and the status tip is empty.
    b->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
    b->setStatusTip(hint.contains(QLatin1Char('|')) ? hint.section(QLatin1Char('|'), 1) : QString());
    // ShapeBtn has no picture here. LoadResources gives it the shapes glyph.
    if (d.Picture)
      b->setIcon(QIcon(QStringLiteral(":/buttons/%1.png").arg(QString::fromLatin1(d.Picture))));
    *d.Button = b;
  }
  // The Open button fixes the row: every other button sits at its slot.
  OpenBtn->move(1, 1);
  for (const TButtonDef& d : defs) {
    if (*d.Button == OpenBtn || *d.Button == ArrowSpBtn) continue;
    (*d.Button)->move(OpenBtn->x() + d.Slot * OpenBtn->width(), OpenBtn->y());
  }
  // The arrow button's slot of -1 is skipped above. It is placed at a fixed x instead.
  ArrowSpBtn->move(450, 1);
  PrintBtn->setEnabled(false);
  SaveBtn->setEnabled(false);
  // The row height is the button height plus 2, which is 27 pixels for 25-pixel buttons.
  ToolBar->setFixedHeight(OpenBtn->height() + 2);

  connect(OpenBtn, &QToolButton::clicked, this, &TGlintweave::OpenFile);
  connect(NewBtn, &QToolButton::clicked, this, &TGlintweave::NewFile);
  connect(SaveBtn, &QToolButton::clicked, this, [this] { save(); });
  connect(ExitBtn, &QToolButton::clicked, this, &TGlintweave::FileExitItemClick);
  connect(PaintBtn, &QToolButton::clicked, this, [this] { SelectSpeedBtn(0); });
  connect(FillBtn, &QToolButton::clicked, this, [this] { SelectSpeedBtn(1); });
  connect(ZoomInBtn, &QToolButton::clicked, this, [this] { SelectSpeedBtn(2); });
  connect(EraseBtn, &QToolButton::clicked, this, [this] { SelectSpeedBtn(3); });
  connect(DeleteBtn, &QToolButton::clicked, this, [this] { SelectSpeedBtn(5); });
  connect(EyeDropBtn, &QToolButton::clicked, this, [this] { SelectSpeedBtn(7); });
  connect(ZoomOutBtn, &QToolButton::clicked, this, [this] { SelectSpeedBtn(8); });
  connect(ArrowSpBtn, &QToolButton::clicked, this, [this] { SelectSpeedBtn(16); });

  ShapePopMnu = new QMenu(this);
  ShapePopMnu->setObjectName(QStringLiteral("ShapePopMnu"));
  ShapeGroup = new QActionGroup(this);
  Rectangel1 = AddRadio(ShapePopMnu, ShapeGroup, "Rectangel1", QStringLiteral("Rectangle"));
  Circle1 = AddRadio(ShapePopMnu, ShapeGroup, "Circle1", QStringLiteral("Circle"));
  Line2 = AddRadio(ShapePopMnu, ShapeGroup, "Line2", QStringLiteral("Line"));
  None2 = AddRadio(ShapePopMnu, ShapeGroup, "None2", QStringLiteral("None"));
  // Each shape item passes its own number to ShapeItemClick. The constructor's ShapeKind of 4 is
  // None2's number.
  connect(Rectangel1, &QAction::triggered, this, [this] { ShapeItemClick(0); });
  connect(Circle1, &QAction::triggered, this, [this] { ShapeItemClick(1); });
  connect(Line2, &QAction::triggered, this, [this] { ShapeItemClick(3); });
  connect(None2, &QAction::triggered, this, [this] { ShapeItemClick(4); });
  connect(ShapeBtn, &QToolButton::clicked, this, [this] {
    // The menu pops up below the button, measured from the frame's position plus the button's
    // place in the tool bar.
    ShapePopMnu->popup(QPoint(x() + ShapeBtn->x(), y() + ShapeBtn->y() + 30));
  });
}

void TGlintweave::LoadResources() {
  RectGlyph.load(QStringLiteral(":/glyphs/rect.png"));
  LinesGlyph.load(QStringLiteral(":/glyphs/lines.png"));
  CircleGlyph.load(QStringLiteral(":/glyphs/circle.png"));
  AllShapesGlyph.load(QStringLiteral(":/glyphs/allshp.png"));
  // The shapes glyph becomes the icon of the Shape button, which had none in the button table.
  ShapeBtn->setIcon(QIcon(AllShapesGlyph));

  struct TCursorDef {
    int Slot;
    const char* File;
    int HotX, HotY;
  };
  // Each entry gives a cursor slot, its picture file and its hot spot, the point of the picture
  // that acts as the pointer.
  static const TCursorDef cursors[] = {
      {5, "erase", 8, 25},   {6, "line", 16, 16},     {7, "paint", 12, 28},
      {8, "fill", 3, 29},    {9, "eye", 8, 23},       {10, "zoomout", 15, 15},
      {11, "zoomin", 15, 15}, {12, "del", 14, 16},
  };
  for (const TCursorDef& c : cursors) {
    QPixmap picture;
    // A picture that fails to load leaves that slot's cursor unchanged.
    if (!picture.load(QStringLiteral(":/cursors/%1.png").arg(QString::fromLatin1(c.File))))
      continue;  // the slot keeps what it had
    ScreenCursors[c.Slot] = QCursor(picture, c.HotX, c.HotY);
  }
}

void TGlintweave::RefreshSwatch(QLabel* swatch, TColor color) {
  // A null swatch is ignored.
  if (!swatch) return;
  // expandedTo makes the pixmap at least 1 by 1, so a swatch that has not been sized yet still
  // gets a usable, non-null picture.
  QPixmap picture(swatch->size().expandedTo(QSize(1, 1)));
  picture.fill(ToQColor(color));
  swatch->setPixmap(picture);
  // The colour is also stored on the label as the SwatchColor property, so it can be read back
  // from the widget.
  swatch->setProperty("SwatchColor", QVariant::fromValue<uint>(color));
  if (swatch == PaintColor) PaintColorShown(color);
}

void TGlintweave::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Each time the frame gains or loses activation, the menu states are refreshed and
  // FrameActivated is told.
  if (event->type() == QEvent::ActivationChange) {
    UpdateMenuItems();
    FrameActivated();
  }
}
