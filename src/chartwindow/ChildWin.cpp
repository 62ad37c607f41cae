// Construction, the operations the main frame calls, activation and closing.
#include "chartwindow/ChildWin.h"
#include "chartwindow/WeaveMode.h"
#include "chartwindow/WeavePanel.h"

#include "model/PairedColumns.h"
#include "model/RopeAround.h"
#include "model/StyleChange.h"
#include "platform/Guard.h"
#include "platform/UserInterface.h"
#include "platform/WaitCursor.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLayout>
#include <QMdiArea>
#include <QMenu>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <cstdint>

QString LastActiveChart;

// Marks the window busy for the length of a long operation of its own.
class TBusy {
public:
  explicit TBusy(TMDIChild& child) : Child(child) { ++Child.BusyDepth; }
  ~TBusy() { --Child.BusyDepth; }
  TBusy(const TBusy&) = delete;
  TBusy& operator=(const TBusy&) = delete;
private:
  TMDIChild& Child;
};

TModifiedMark& TModifiedMark::operator=(bool modified) {
  if (Value == modified) return *this;
  Value = modified;
  Owner.setWindowModified(modified);
  emit Owner.TitleChanged();
  return *this;
}

QString TMDIChild::Caption() const {
  QString title = windowTitle();
  if (title.endsWith(QLatin1String("[*]"))) title.chop(3);
  return title.replace(QStringLiteral("[*][*]"), QStringLiteral("[*]"));
}

void TMDIChild::SetCaption(const QString& caption) {
  // "[*]" marks where Qt shows the unsaved changes' "*"; a doubled one is a plain "[*]".
  setWindowTitle(QString(caption).replace(QStringLiteral("[*]"), QStringLiteral("[*][*]")) + QStringLiteral("[*]"));
  emit TitleChanged();
}

TMDIChild::TMDIChild(TChartHost& host, QWidget* parent)
    : QMdiSubWindow(parent), FrameHost(host), Recipe(host.Recipe()) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("MDIChild"));
  SetCaption(QStringLiteral("MDI Child"));
  setWindowIcon(QIcon(QStringLiteral(":/icon/glintweave_32.png")));
  setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::WindowMinimizeButtonHint);

  Scroll = new QScrollArea(this);
  Scroll->setObjectName(QStringLiteral("ChartScroll"));
  Scroll->setFrameShape(QFrame::NoFrame);
  Scroll->setWidgetResizable(false);
  Scroll->setBackgroundRole(QPalette::Dark);
  // Scroll bars that fill their own background: moving one repaints the bar
  // alone, not the window's frame and title under it, which cost as much again.
  for (QScrollBar* bar : {Scroll->horizontalScrollBar(), Scroll->verticalScrollBar()}) bar->setAutoFillBackground(true);
  ChartView = new TChartView(*this);
  Scroll->setWidget(ChartView);
  // A click beside the picture or on the window's frame gives the keys back
  // to the chart (weave mode's keys among them), not to the scroll area.
  Scroll->setFocusProxy(ChartView);
  setWidget(Scroll);
  BuildPopup();
  BuildZoomKeys();

  TWaitCursor wait;
  TBusy busy(*this);
  bool built = false;
  const bool guarded = Guarded("Form Create Failure ", [&] {
    Pattern = std::make_unique<TBeadPattern>(6, 9);
    Bitmap.SetPattern(Pattern.get());
    Pattern->SetBeadPattern(Recipe.Style);
    Pattern->SetWorked(Recipe.Worked);
    Selection.clear();
    PaintIndex = 7;
    FillIndex = 5;
    Pattern->SetBackGround(0x808080);
    BackGroundColor = 0x808080;
    HighlightColor = 0xFFFFFF;
    RowGap = ColumnGap = 1;
    Modified = false;
    switch (Recipe.Mode) {
      case 0: built = BuildNewChart(); break;
      case 1: built = BuildFromConversion(); break;
      case 2: built = BuildFromFile(); break;
      default: built = false; break;
    }
  });
  // A window that could not be built is not shown at all; a half-built one
  // would offer a chart that is not there.
  ConstructionFailed = !guarded || !built;
  if (ConstructionFailed) ProgressDone();
  // The records were copied into the chart; the list stays its owner's.
  Recipe.Beads.reset();
}

TMDIChild::~TMDIChild() {
  if (Pattern) Pattern->SetProgressHandle(nullptr);
}

void TMDIChild::BuildPopup() {
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  auto add = [this](const char* name, const char* caption) {
    QAction* a = PopupMenu1->addAction(QString::fromLatin1(caption));
    a->setObjectName(QString::fromLatin1(name));
    return a;
  };
  Close1 = add("Close1", "&Close");
  Save1 = add("Save1", "&Save");
  AddRow1 = add("AddRow1", "Add Row");
  AddColumn1 = add("AddColumn1", "Add Column");
  DeleteRow1 = add("DeleteRow1", "Delete Row");
  DeleteCoumn1 = add("DeleteCoumn1", "Delete Coumn");
  connect(Close1, &QAction::triggered, this, &TMDIChild::Close1Click);
  connect(Save1, &QAction::triggered, this, &TMDIChild::Save1Click);
  connect(AddRow1, &QAction::triggered, this, &TMDIChild::AddRow1Click);
  connect(AddColumn1, &QAction::triggered, this, &TMDIChild::AddColumn1Click);
  connect(DeleteRow1, &QAction::triggered, this, &TMDIChild::DeleteRow1Click);
  connect(DeleteCoumn1, &QAction::triggered, this, &TMDIChild::DeleteCoumn1Click);
  // The window pops the menu up itself, from its mouse handling.
  setContextMenuPolicy(Qt::NoContextMenu);
}

// ---------------------------------------------------------------- building

void TMDIChild::ProgressSetUp() {
  Pattern->SetProgressHandle(FrameHost.ProgressStart());
}

void TMDIChild::ProgressPhase(const QString& caption) {
  if (!Pattern || !Pattern->ProgressHandle()) return;
  FrameHost.ProgressPhase(caption);
}

void TMDIChild::ProgressDone() {
  if (Pattern) Pattern->SetProgressHandle(nullptr);
  FrameHost.ProgressEnd();
}

bool TMDIChild::BuildNewChart() {
  const int height = Recipe.Height, width = Recipe.Width;
  if (height < 0 || width < 0 ||
      !TBeadPattern::LayoutFits(Recipe.Style, width, height, 1.0f, 1, 1)) {
    ShowError(QString::fromLatin1(ChartTooLargeText));
    return false;
  }
  ProgressSetUp();
  ProgressPhase(QStringLiteral("Creating Beads."));
  Pattern->SetBeadPatternHeight(static_cast<std::uint16_t>(height));
  Pattern->SetBeadPatternWidth(static_cast<std::uint16_t>(width));
  if (!DrawBitmap(true)) return false;
  if (!CreateNewBitmap()) return false;
  ProgressPhase(QStringLiteral("Drawing Bitmap"));
  DrawBitmap(false);
  ProgressDone();
  return true;
}

bool TMDIChild::BuildFromFile() {
  ProgressSetUp();
  ProgressPhase(QStringLiteral("Reading from file."));
  // A read from a slow share or a pipe can take long: the user may give up,
  // and then no chart is made and nothing is reported.
  const bool cancellable = Pattern->ProgressHandle() != nullptr;
  if (cancellable) FrameHost.ProgressCancellable(true);
  // The reader shows its own message and leaves the chart untouched.
  const bool read = Pattern->ReadPatternFile(Recipe.FileName);
  if (cancellable) FrameHost.ProgressCancellable(false);
  if (!read) return false;
  return FinishLoaded();
}

bool TMDIChild::BuildFromConversion() {
  Modified = true;
  ProgressSetUp();
  ProgressPhase(QStringLiteral("Converting To Glintweave Format."));
  if (!Recipe.Beads || Recipe.Beads->empty()) return false;
  if (!Pattern->ImportBeads(*Recipe.Beads)) return false;
  return FinishLoaded();
}

bool TMDIChild::FinishLoaded() {
  Pattern->SetIsZoom(true);
  Pattern->SetZoom(1.0f);
  ProgressPhase(QStringLiteral("Checking Data....."));
  if (Pattern->ProgressHandle()) FrameHost.ProgressHold(QStringLiteral("Checking Data....."));
  UI().ProcessPendingEvents(false);
  if (!CreateNewBitmap()) return false;  // the relayout is part of it
  if (Pattern->ProgressHandle()) FrameHost.ProgressHold(QStringLiteral("Drawing Bitmap....."));
  UI().ProcessPendingEvents(false);
  DrawBitmap(false);
  ProgressDone();
  return true;
}

// ---------------------------------------------------------------- drawing

bool TMDIChild::DrawBitmap(bool rebuild) {
  bool ok = true;
  const bool guarded = Guarded("Bitma Draw Failure ", [&] {
    if (rebuild) {
      ok = Pattern->NewPattern(Recipe.Style);
    } else {
      // The picture is drawn from the model where it is seen; nothing drawn
      // straight onto it stays. The phase is done at once.
      Bitmap.ForgetDrawing();
      if (TProgressSink* progress = Pattern->ProgressHandle()) progress->Progress(100);
    }
    RepaintChart();
  });
  return guarded && ok;
}

bool TMDIChild::CreateNewBitmap() {
  bool ok = false;
  Guarded("Create New BitMap failure", [&] {
    // The relayout refuses (and says so) a layout beyond the largest
    // position, and then the old layout stays. No pixels are made: the
    // picture is drawn where it is seen, so any zoom costs the same memory.
    if (!Pattern->MakeZoomList()) return;
    const QSize size = Pattern->PictureSize();
    Bitmap.SetSize(size);
    Dirty = QRect();
    ChartView->setFixedSize(size);
    FitToPicture();
    ok = true;
  });
  return ok;
}

void TMDIChild::RepaintChart() {
  if (PaintingSuspended) return;
  Guarded("Paint Failure ", [&] { ChartView->update(); });
}

void TMDIChild::FitToPicture() {
  QMdiArea* area = mdiArea();
  if (!area || isMinimized() || isMaximized()) return;
  ensurePolished();
  const QMargins m = contentsMargins();
  QSize want = ChartView->size() + QSize(m.left() + m.right(), m.top() + m.bottom());
  // Whatever the frame put round the scroll area (its rulers) needs room too.
  if (QWidget* around = widget(); around && around != Scroll) {
    if (QLayout* l = around->layout()) l->activate();
    want += around->size() - Scroll->size();
  }
  // While weaving, the panel under the picture too, and never less than the
  // panel and the scroll area need: a small picture would squeeze the panel.
  if (Weave && Weave->Panel())
    want = QSize(want.width(), want.height() + Weave->Panel()->sizeHint().height()).expandedTo(Weave->LeastWindowSize());
  // Within the workspace, scrolling beyond it. A picture cut short one way
  // brings that way's scroll bar, which takes room from the other: the
  // window is that much larger, where the workspace has it, so the other
  // bar is not needed too.
  const QSize room = area->viewport()->size();
  const QSize fits = want;
  if (fits.height() > room.height()) want.rwidth() += Scroll->verticalScrollBar()->sizeHint().width();
  if (fits.width() > room.width()) want.rheight() += Scroll->horizontalScrollBar()->sizeHint().height();
  want = want.boundedTo(room);
  resize(want);
  QPoint at = pos();
  at.setX(std::max(0, std::min(at.x(), room.width() - want.width())));
  at.setY(std::max(0, std::min(at.y(), room.height() - want.height())));
  move(at);
}

void TMDIChild::SetToolCursor(const QCursor& cursor) { ChartView->setCursor(cursor); }

// ---------------------------------------------------------------- operations

bool TMDIChild::SetPatternStyle(EPattern style) {
  // Another style works other rows: not while weaving this one.
  if (Weave) return false;
  // A rope keeps the chart's rows as its rounds: the width is its beads around.
  if (IsRope(style) && !FitsRopeAround(Pattern->BeadPatternWidth())) {
    UI().MessageBox(QStringLiteral("This chart is %1 beads wide, and %2.\nThe chart stays as it is.")
                        .arg(Pattern->BeadPatternWidth())
                        .arg(RopeAroundLimit()),
                    QStringLiteral("Bead Crochet Rope"), TButtons::Ok, TIcon::Information);
    return false;
  }
  bool made = false;
  QString paired, unplaced;
  const bool guarded = Guarded("Set Pattern Failure ", [&] {
    ClearSelection();
    const EPattern old = Pattern->BeadPattern();
    // Beads keep their places; right-angle weave may grow to whole units
    // and lose the beads that lay between them.
    const TStyleChange change = ChangeStyle(*Pattern, style);
    if (!change.Made) return;
    Pattern->SetBaseBeadMade(false);
    unplaced = UnplacedBeadsText(change.Unplaced, style);
    // Herringbone goes in pairs of columns: an odd chart gains one, and says so.
    paired = PairUpColumns(*Pattern);
    Pattern->SetIsZoom(true);
    TWaitCursor wait;
    TBusy busy(*this);
    PaintingSuspended = true;
    ProgressSetUp();
    ProgressPhase(QStringLiteral("Setting up."));
    made = CreateNewBitmap();
    if (!made) {
      // The chart keeps its layout.
      ChangeStyle(*Pattern, old);
      Pattern->MakeZoomList();
    }
    ProgressPhase(QStringLiteral("Drawing Bitmap"));
    PaintingSuspended = false;
    DrawBitmap(false);
    ProgressDone();
  });
  PaintingSuspended = false;
  if (!paired.isEmpty()) UI().MessageBox(paired, QStringLiteral("Herringbone"), TButtons::Ok, TIcon::Information);
  if (!unplaced.isEmpty()) UI().MessageBox(unplaced, QStringLiteral("Style"), TButtons::Ok, TIcon::Information);
  return guarded && made;
}

bool TMDIChild::SetWorkedInRound(bool round) { return SetWorked(round ? EWorked::Round : EWorked::Flat); }

bool TMDIChild::SetWorked(EWorked worked) {
  // Another way of working works other rows: not while weaving this one,
  // never for a stitch only worked flat, and twisted only in herringbone.
  if (Weave || (worked != EWorked::Flat && !CanWorkInRound(Pattern->BeadPattern())) ||
      (worked == EWorked::Twisted && !IsHerringbone(Pattern->BeadPattern())))
    return false;
  if (Pattern->Worked() == worked) return true;
  Pattern->SetWorked(worked);
  Modified = true;
  // The step-up marks come or go.
  RepaintChart();
  ShowLayout();
  return true;
}

void TMDIChild::ShowLayout() {
  FrameHost.ShowLayout(Pattern->BeadPattern(), Pattern->BeadSlackTop(), Pattern->BeadSlackSide(),
                       Pattern->Geometry().Round());
}

bool TMDIChild::SetGaps(int rowGap, int columnGap) {
  bool made = false;
  const bool guarded = Guarded("Change BackGround Failure ", [&] {
    const auto oldTop = Pattern->BeadSlackTop(), oldSide = Pattern->BeadSlackSide();
    TBusy busy(*this);
    Pattern->SetBeadSlackTop(static_cast<std::uint16_t>(rowGap));
    Pattern->SetBeadSlackSide(static_cast<std::uint16_t>(columnGap));
    Pattern->SetIsZoom(true);
    made = CreateNewBitmap();
    if (!made) {
      Pattern->SetBeadSlackTop(oldTop);
      Pattern->SetBeadSlackSide(oldSide);
      Pattern->MakeZoomList();
    }
    DrawBitmap(false);
  });
  if (made && Weave) Weave->KeepInView();
  return guarded && made;
}

void TMDIChild::ChangeBackGround(TColor color) {
  Guarded("Change BackGround Failure ", [&] {
    Pattern->SetBackGround(color);
    for (TColorEntry& e : Pattern->BuiltInColors())
      if (e.NameText() == QLatin1String("BackGround")) e.SetColor(color);
    BackGroundColor = color;
    Pattern->RefreshBackGround(nullptr);
    DrawBitmap(false);
  });
}

bool TMDIChild::SavePattern() {
  bool written = false;
  Guarded("Retrieve Link List Failure ", [&] {
    written = Pattern->WritePatternFile(FileName);
    // The history goes only with a file that holds the chart.
    if (written) Pattern->ClearUndo();
  });
  return written;
}

void TMDIChild::FormActivate() {
  if (!Pattern) return;
  const TColorList& list = Pattern->ColorList();
  if (list.empty()) return;
  const int last = static_cast<int>(list.size()) - 1;
  PaintIndex = std::clamp(PaintIndex, 0, last);
  FillIndex = std::clamp(FillIndex, 0, last);
  FrameHost.ShowColors(list[PaintIndex].ComponentColor(), list[FillIndex].ComponentColor());
}

void TMDIChild::NCActivate(bool active) {
  Guarded("WndProc Failure", [&] {
    WindowActive = active;
    BackGroundColor = Pattern->BackGround();
    LastActiveChart = FileName;
    FormActivate();
    ShowLayout();
  });
}

void TMDIChild::ClearSelection() {
  if (Selection.empty()) return;
  Selection.clear();
  RepaintChart();
}

// ---------------------------------------------------------------- closing

bool TMDIChild::ConfirmClose() {
  if (!Modified) return true;
  bool mayClose = false;
  Guarded("Form Close Failure ", [&] {
    const TAnswer answer = UI().MessageBox(
        QStringLiteral("You Have not saved your changes to ") + FileName +
            QStringLiteral(" \nDo you want to save before you Exit?"),
        QStringLiteral("Message Box"), TButtons::YesNoCancel, TIcon::Question);
    if (answer == TAnswer::Yes) {
      // A save that was cancelled or failed keeps the chart open.
      mayClose = FrameHost.Save(*this);
    } else {
      mayClose = answer == TAnswer::No;
    }
  });
  return mayClose;
}

bool TMDIChild::CloseWithoutAsking() {
  CloseConfirmed = true;
  const bool closed = close();
  CloseConfirmed = closed;
  return closed;
}

void TMDIChild::closeEvent(QCloseEvent* event) {
  // Never in the middle of its own construction or relayout.
  if (Busy() || (!CloseConfirmed && !ConfirmClose())) {
    event->ignore();
    return;
  }
  HasClosed = true;
  QMdiSubWindow::closeEvent(event);
  if (!event->isAccepted()) HasClosed = false;
}

void TMDIChild::Close1Click() { FrameHost.CloseChart(); }

void TMDIChild::Save1Click() { FrameHost.Save(*this); }
