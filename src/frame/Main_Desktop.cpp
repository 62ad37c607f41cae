// The desktop's habits: the tool buttons as one exclusive group whose checked
// button is the current tool, tips naming each button and its key, the
// title's mark of unsaved changes, the start page while no chart is open,
// and files dropped on the frame.
#include "frame/Main.h"

#include "chartwindow/ChildWin.h"
#include "frame/ChartRulers.h"
#include "frame/Main_Print.h"
#include "frame/OverviewDock.h"
#include "frame/StartPage.h"
#include "platform/Settings.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMdiArea>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QToolButton>

namespace {

// The shape tools share one button.
constexpr int ShapeButtonId = 4;

QStringList LocalFiles(const QMimeData* data) {
  QStringList files;
  if (!data || !data->hasUrls()) return files;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) files << url.toLocalFile();
  return files;
}

}  // namespace

void TGlintweave::BuildDesktop() {
  ToolButtons = new QButtonGroup(this);
  ToolButtons->setObjectName(QStringLiteral("ToolButtons"));
  struct TTool {
    QToolButton* Button;
    int Code;
    const char* Name;
    const char* Key;
  };
  const TTool tools[] = {
      {PaintBtn, 0, "Paint", "P"},           {EyeDropBtn, 7, "Pickup Color", "I"}, {FillBtn, 1, "Fill", "F"},
      {EraseBtn, 3, "Erase", "E"},           {ShapeBtn, ShapeButtonId, "Draw Shapes", "S"},
      {ZoomInBtn, 2, "Zoom", "Z"},           {ZoomOutBtn, 8, "Zoom Out", "Shift+Z"},
      {DeleteBtn, 5, "Delete", "D"},         {ArrowSpBtn, 16, "Select", "V"},
  };
  for (const TTool& t : tools) {
    t.Button->setCheckable(true);
    ToolButtons->addButton(t.Button, t.Code);
    const QKeySequence key(QString::fromLatin1(t.Key));
    t.Button->setToolTip(QStringLiteral("%1 (%2)").arg(QString::fromLatin1(t.Name), key.toString(QKeySequence::NativeText)));
    // A key chooses the tool as its button does; the shapes' key takes the
    // shape last chosen rather than opening the menu.
    auto* action = new QAction(this);
    action->setObjectName(QStringLiteral("%1Key").arg(t.Button->objectName()));
    action->setShortcut(key);
    addAction(action);
    QToolButton* button = t.Button;
    connect(action, &QAction::triggered, this, [this, button] {
      if (button == ShapeBtn)
        SelectShapeTool();
      else
        button->click();
    });
  }
  // The file buttons name the keys of their menu items.
  FileExitItem->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
  const std::pair<QToolButton*, QAction*> files[] = {{OpenBtn, FileOpenItem},
                                                     {NewBtn, FileNewItem},
                                                     {SaveBtn, FileSaveItem},
                                                     {ExitBtn, FileExitItem},
                                                     {PrintBtn, PrintCommands ? PrintCommands->FilePrintItem : nullptr}};
  for (const auto& [button, item] : files) {
    if (!item) continue;
    button->setToolTip(QStringLiteral("%1 (%2)").arg(button->toolTip(),
                                                    item->shortcut().toString(QKeySequence::NativeText)));
  }
  // The shape menu closed without a choice: the button shows the tool again.
  connect(ShapePopMnu, &QMenu::aboutToHide, this, [this] { QTimer::singleShot(0, this, &TGlintweave::ShowToolChecked); });
  ShowToolChecked();

  StartPage = new TStartPage(ClientArea->viewport());
  connect(StartPage, &TStartPage::NewPatternClicked, this, &TGlintweave::NewFile);
  connect(StartPage, &TStartPage::OpenClicked, this, &TGlintweave::OpenFile);
  connect(StartPage, &TStartPage::ImportPictureClicked, this, &TGlintweave::ImportPictureClick);
  connect(StartPage, &TStartPage::RecentClicked, this, [this](const QString& file) { OpenPatternFile(file); });
  setAcceptDrops(true);

  auto* rulers = new QAction(QStringLiteral("Rulers"), this);
  rulers->setObjectName(QStringLiteral("Rulers1"));
  rulers->setCheckable(true);
  rulers->setChecked(true);
  View1->addAction(rulers);
  connect(rulers, &QAction::toggled, this, [this](bool shown) {
    for (int i = 0; i < MDIChildCount(); ++i)
      if (TMDIChild* child = MDIChildren(i)) ShowRulers(*child, shown);
  });

  // The overview follows the active chart while it is shown.
  auto* overview = new TOverviewDock(this);
  addDockWidget(Qt::RightDockWidgetArea, overview);
  overview->hide();
  View1->addAction(overview->toggleViewAction());
  auto follow = [this, overview] { overview->View->Follow(overview->isVisible() ? ActiveMDIChild() : nullptr); };
  connect(ClientArea, &QMdiArea::subWindowActivated, overview, follow);
  connect(overview, &QDockWidget::visibilityChanged, overview, follow);
}

void TGlintweave::ShowToolChecked() {
  if (!ToolButtons) return;
  const int id = ToolCode == 4 || ToolCode == 6 || ToolCode == 11 ? ShapeButtonId : ToolCode;
  if (QAbstractButton* b = ToolButtons->button(id)) {
    b->setChecked(true);
    return;
  }
  // A tool with no button (the row and column tools): none is checked.
  ToolButtons->setExclusive(false);
  for (QAbstractButton* b : ToolButtons->buttons()) b->setChecked(false);
  ToolButtons->setExclusive(true);
}

void TGlintweave::ShowFrameTitle() {
  TMDIChild* child = ActiveMDIChild();
  if (!child) {
    setWindowTitle(QStringLiteral("Glintweave"));
    setWindowModified(false);
    return;
  }
  // The chart's own title keeps its place for the mark; so does the frame's.
  QString caption = child->Caption();
  caption.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
  setWindowTitle(caption + QStringLiteral("[*] \u2014 Glintweave"));
  setWindowModified(child->Modified);
}

void TGlintweave::ShowStartPage() {
  if (!StartPage) return;
  const bool shown = MDIChildCount() == 0;
  if (shown) {
    StartPage->ShowRecent(RecentFiles());
    StartPage->setGeometry(ClientArea->viewport()->rect());
    StartPage->raise();
  }
  StartPage->setVisible(shown);
}

void TGlintweave::OpenDropped(const QStringList& files) {
  activateWindow();
  raise();
  for (const QString& file : files) {
    const QString suffix = QFileInfo(file).suffix().toLower();
    // A picture goes to the import dialog; anything else is read as a
    // pattern file, whose reader says what is wrong with it.
    if (suffix != QLatin1String("bfp") && !QImageReader::imageFormat(file).isEmpty()) {
      ImportPictureFile(file);
      continue;
    }
    OpenPatternFile(file);
  }
}

void TGlintweave::dragEnterEvent(QDragEnterEvent* event) {
  if (!LocalFiles(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TGlintweave::dropEvent(QDropEvent* event) {
  const QStringList files = LocalFiles(event->mimeData());
  if (files.isEmpty()) return;
  event->acceptProposedAction();
  // Opened after the drop is over, so the dragging program is not kept waiting
  // on the import dialog.
  QTimer::singleShot(0, this, [this, files] { OpenDropped(files); });
}
