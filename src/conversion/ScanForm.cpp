// The conversion window: construction, showing, the menus, Done and Cancel.
#include "conversion/ScanForm.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOption>
#include <QStyleFactory>
#include <QToolButton>
#include <QVBoxLayout>

TScan_f* Scan_f = nullptr;

const char* const ThinkingText = "Please don't I'm thinking.";

bool TOpenPictureDialog::Execute() {
  const auto chosen = UI().ChooseOpenFile(Request);
  if (!chosen) return false;
  FileName = *chosen;
  return true;
}

namespace {
// The view's scroll bars are repainted at every zoom step, as their range
// changes. Fusion draws them span by span through Qt's painting threads, which
// costs more than painting the picture itself; the plain Windows look is drawn
// in a fraction of that time, the more so with a flat track in place of its
// dotted one. One style serves every conversion window.
class TScrollBarStyle : public QProxyStyle {
public:
  TScrollBarStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    if (element == CE_ScrollBarAddPage || element == CE_ScrollBarSubPage) {
      const bool down = option->state & State_Sunken;
      painter->fillRect(option->rect, option->palette.color(down ? QPalette::Dark : QPalette::Midlight));
      return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

QStyle* ScrollBarStyle() {
  // Owned by the application, and made again should an application come after it.
  static QPointer<QStyle> style;
  if (!style) {
    style = new TScrollBarStyle;
    style->setParent(qApp);
  }
  return style;
}

QAction* AddItem(QMenu* menu, const char* name, const char* caption) {
  QAction* a = menu->addAction(QString::fromLatin1(caption));
  a->setObjectName(QString::fromLatin1(name));
  return a;
}
QAction* AddRadio(QMenu* menu, QActionGroup* group, const char* name, const char* caption) {
  QAction* a = AddItem(menu, name, caption);
  a->setCheckable(true);
  group->addAction(a);
  return a;
}
QMenu* Titled(QMenu* menu, const char* name) {
  menu->setObjectName(QString::fromLatin1(name));
  menu->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Title"));
  return menu;
}
}  // namespace

TScan_f::TScan_f(QWidget* parent) : QDialog(parent, Qt::Window) {
  setObjectName(QStringLiteral("Scan_f"));
  setWindowTitle(QStringLiteral("Convert an a image"));
  // The frame is hidden while this window is up: closing it must not count
  // as closing the program's last window.
  setAttribute(Qt::WA_QuitOnClose, false);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, pal.color(QPalette::Dark));
  setPalette(pal);
  setAutoFillBackground(true);

  OpenPictureDialog1.Request.Filter = QStringLiteral("Bitmaps (*.bmp)");

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName(QStringLiteral("MainMenu1"));
  column->setMenuBar(MainMenu1);
  View = new TScanView(*this);
  column->addWidget(View, 1);

  HScrlBar = new QScrollBar(Qt::Horizontal, View);
  HScrlBar->setObjectName(QStringLiteral("HScrlBar"));
  VScrlBar = new QScrollBar(Qt::Vertical, View);
  VScrlBar->setObjectName(QStringLiteral("VScrlBar"));
  for (QScrollBar* bar : {HScrlBar, VScrlBar}) {
    if (QStyle* style = ScrollBarStyle()) bar->setStyle(style);
    bar->setRange(0, 0);
    bar->setSingleStep(16);
    bar->hide();
  }
  connect(HScrlBar, &QScrollBar::valueChanged, this, &TScan_f::HScrlBarChange);
  connect(VScrlBar, &QScrollBar::valueChanged, this, &TScan_f::VScrlBarChange);

  BuildMenus();
  BuildSpeedPanel();
  BuildProgressPanel();
  resize(640, 480);
}

TScan_f::~TScan_f() {
  // A walk still running inside this window's handlers stops at its next cell.
  CancelRequested = true;
}

void TScan_f::BuildMenus() {
  File1 = Titled(MainMenu1->addMenu(QStringLiteral("&File")), "File1");
  Done1 = AddItem(File1, "Done1", "&Done");
  Cancel1 = AddItem(File1, "Cancel1", "&Cancel");
  View1 = Titled(MainMenu1->addMenu(QStringLiteral("&View")), "View1");
  ToolBar1 = AddItem(View1, "ToolBar1", "Tool Bar");
  ToolBar1->setCheckable(true);
  PatternM1 = Titled(MainMenu1->addMenu(QStringLiteral("&Pattern")), "PatternM1");
  Create1 = AddItem(PatternM1, "Create1", "&Convert");
  Undo1 = AddItem(PatternM1, "Undo1", "&StartOver");
  Pattern1 = Titled(PatternM1->addMenu(QStringLiteral("Pattern")), "Pattern1");
  auto* styles = new QActionGroup(this);
  Brick1 = AddRadio(Pattern1, styles, "Brick1", "Brick");
  Peyote1 = AddRadio(Pattern1, styles, "Peyote1", "Peyote");
  TwoDropPeyote1 = AddRadio(Pattern1, styles, "TwoDropPeyote1", "Two Drop Peyote");
  Loom1 = AddRadio(Pattern1, styles, "Loom1", "loom");
  Square1 = AddRadio(Pattern1, styles, "Square1", "Square");
  Herringbone1 = AddRadio(Pattern1, styles, "Herringbone1", "Herringbone");
  // Found by its name where it is needed, so the window's header stays as it is.
  QAction* raw = AddRadio(Pattern1, styles, "Raw1", "Right-angle weave");
  Square1->setChecked(true);
  OutLineBeads1 = AddItem(PatternM1, "OutLineBeads1", "OutLine Beads");
  OutLineBeads1->setCheckable(true);
  Options1 = Titled(MainMenu1->addMenu(QStringLiteral("Options")), "Options1");
  ReduceColors1 = Titled(Options1->addMenu(QStringLiteral("Reduce Colors by ")), "ReduceColors1");
  auto* reductions = new QActionGroup(this);
  N01 = AddRadio(ReduceColors1, reductions, "N01", " 0  %");
  N11 = AddRadio(ReduceColors1, reductions, "N11", "12 %");
  N31 = AddRadio(ReduceColors1, reductions, "N31", "25 %");
  N251 = AddRadio(ReduceColors1, reductions, "N251", "38 %");
  N501 = AddRadio(ReduceColors1, reductions, "N501", "50 %");
  N01->setChecked(true);

  connect(Done1, &QAction::triggered, this, &TScan_f::Done1Click);
  connect(Cancel1, &QAction::triggered, this, &TScan_f::Cancel1Click);
  connect(ToolBar1, &QAction::triggered, this, &TScan_f::ToolBar1Click);
  connect(Create1, &QAction::triggered, this, &TScan_f::Create1Click);
  connect(Undo1, &QAction::triggered, this, &TScan_f::Undo1Click);
  connect(Brick1, &QAction::triggered, this, &TScan_f::Brick1Click);
  connect(Peyote1, &QAction::triggered, this, &TScan_f::Peyote1Click);
  connect(TwoDropPeyote1, &QAction::triggered, this, &TScan_f::TwoDropPeyote1Click);
  connect(Loom1, &QAction::triggered, this, &TScan_f::Loom1Click);
  connect(Square1, &QAction::triggered, this, &TScan_f::Square1Click);
  connect(Herringbone1, &QAction::triggered, this, [this] { StyleClick(Herringbone1, BPherringbone); });
  connect(raw, &QAction::triggered, this, [this, raw] { StyleClick(raw, BPraw); });
  connect(OutLineBeads1, &QAction::triggered, this, &TScan_f::OutLineBeads1Click);
  connect(N01, &QAction::triggered, this, &TScan_f::N01Click);
  connect(N11, &QAction::triggered, this, &TScan_f::N11Click);
  connect(N31, &QAction::triggered, this, &TScan_f::N31Click);
  connect(N251, &QAction::triggered, this, &TScan_f::N251Click);
  connect(N501, &QAction::triggered, this, &TScan_f::N501Click);
}

int TScan_f::ClientWidth() const { return View->width(); }
int TScan_f::ClientHeight() const { return View->height(); }

void TScan_f::SetClientSize(int width, int height) {
  ensurePolished();
  const int menu = MainMenu1->heightForWidth(width) > 0 ? MainMenu1->heightForWidth(width)
                                                         : MainMenu1->sizeHint().height();
  resize(width, height + menu);
  // The layout hands the view its share at once, not at the next turn of the loop.
  if (layout()) layout()->activate();
}

// ---------------------------------------------------------------- showing

void TScan_f::showEvent(QShowEvent* event) {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  InShowEvent = true;
  FormShow();
  InShowEvent = false;
}

void TScan_f::FormShow() {
  Leaving = false;
  AfterWalk = TAfterWalk::Nothing;
  CancelRequested = false;
  SetPatternControlsEnabled(true);
  ZoomLevel = 10;
  UndoSpdBttn->setEnabled(false);
  for (QScrollBar* bar : {HScrlBar, VScrlBar}) {
    const QSignalBlocker quiet(bar);
    bar->hide();
    bar->setValue(0);
  }
  LastHPosition = LastVPosition = -1;
  ProgressPnl->hide();
  SpeedPanel->hide();
  ToolBar1->setChecked(false);
  Converting = false;
  OutLineBeads1->setChecked(false);
  OutlineBeads = false;
  Square1->setChecked(true);
  ConvertStyle = BPsquare;
  N01->setChecked(true);
  ReduceMask = ReduceNone;
  RestoreChoices();
  // Nothing else runs before the picture is in: a handler reached from here
  // would act on the previous showing's state.
  if (layout()) layout()->activate();
  LoadPicture(ChosenFile);
  CentreProgressPanel();
}

// ---------------------------------------------------------------- menus

void TScan_f::ToolBar1Click() {
  // The item has toggled its own mark.
  SpeedPanel->setVisible(ToolBar1->isChecked());
  if (SpeedPanel->isVisible()) SpeedPanel->raise();
}

void TScan_f::ExitSptdBttnClick() {
  ToolBar1->setChecked(!ToolBar1->isChecked());
  ToolBar1Click();
}

void TScan_f::StyleClick(QAction* item, EPattern style) {
  // The group has moved the mark; a style already in force changes nothing.
  item->setChecked(true);
  if (ConvertStyle == style) return;
  ConvertStyle = style;
  KeepChoices();
  RefreshWork();
  PaintView(false);
}

void TScan_f::OutLineBeads1Click() {
  OutlineBeads = OutLineBeads1->isChecked();
  KeepChoices();
  RefreshWork();
  PaintView(false);
}

void TScan_f::ReduceClick(QAction* item, std::uint8_t mask) {
  item->setChecked(true);
  ReduceMask = mask;
  KeepChoices();
  // A walk in progress takes it from its next cell.
  if (RunningWalk) RunningWalk->ReduceMask = mask;
}

// ---------------------------------------------------------------- leaving

void TScan_f::ClearResult() { ConvertedBeads->clear(); }

void TScan_f::Leave() {
  Leaving = true;
  // Left while it is still being shown (from a message box of the load): the
  // modal loop has not started yet, so it ends as soon as it does.
  if (InShowEvent)
    QMetaObject::invokeMethod(this, [this] { done(QDialog::Accepted); }, Qt::QueuedConnection);
  else
    done(QDialog::Accepted);
}

void TScan_f::Done1Click() {
  if (Converting) {
    // The walk stops first; Done is taken up once it has returned.
    CancelRequested = true;
    AfterWalk = TAfterWalk::Done;
    return;
  }
  if (ConvertedBeads->empty()) {
    const TAnswer answer = UI().MessageBox(
        QStringLiteral("You Have not converted a file.  Do you want to exit anyway?"),
        QStringLiteral("Warnning"), TButtons::YesNoCancel, TIcon::Question);
    if (answer != TAnswer::Yes) return;
  }
  Leave();
}

void TScan_f::Cancel1Click() {
  const TAnswer answer = UI().MessageBox(QStringLiteral("Do you want to Cancel?"),
                                         QStringLiteral("Warnning"), TButtons::YesNoCancel,
                                         TIcon::Question);
  if (answer != TAnswer::Yes) return;
  ClearResult();
  if (Converting) {
    CancelRequested = true;
    AfterWalk = TAfterWalk::Close;
    return;
  }
  Leave();
}

void TScan_f::reject() { Cancel1Click(); }

void TScan_f::closeEvent(QCloseEvent* event) {
  // The close box is Cancel, with its question.
  if (Leaving || !isVisible()) {
    QDialog::closeEvent(event);
    return;
  }
  event->ignore();
  Cancel1Click();
}
