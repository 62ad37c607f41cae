#pragma once
// TMDIChild: one chart window. It owns the chart model, the picture of the
// whole chart (Bitmap, drawn from the model wherever it is looked at, never
// kept) and the selection, keeps the screen in step with the model, and asks
// about unsaved changes before it goes away.
//
//   ChildWin.cpp        construction, the operations the frame calls, closing
//   ChildWin_Paint.cpp  the chart view, the recording canvases, painting
//   ChildWin_Mouse.cpp  mouse and key handling, the popup's row and column items
//   ChildWin_View.cpp   zoom by wheel and keys, wheel scrolling
//   ChildWin_Edit.cpp   redo and flips
//   ChildWin_Weave.cpp  weave mode on and off (the mode itself: WeaveMode.h)
#include "chartwindow/ChildWin_Host.h"
#include "chartwindow/ChildWin_Spotlight.h"
#include "chartwindow/ChildWin_Tools.h"
#include "model/Beads_Classes.h"
#include "model/ChartPicture.h"
#include "platform/Picture.h"

#include <QMdiSubWindow>
#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QPainter;
class QScrollArea;
class QWheelEvent;
class TMDIChild;
class TWeaveMode;

// Whether a chart has changes not yet saved. Set like a flag; the window's
// title shows it as Qt does, "name.bfp*", and the frame hears of it.
class TModifiedMark {
public:
  explicit TModifiedMark(TMDIChild& owner) : Owner(owner) {}
  TModifiedMark(const TModifiedMark&) = delete;
  TModifiedMark& operator=(bool modified);
  operator bool() const { return Value; }

private:
  TMDIChild& Owner;
  bool Value = false;
};

// The widget that shows Bitmap. It is exactly as large as the picture and sits
// in a scroll area, so its coordinates are picture coordinates. It draws only
// the part it is asked to paint, from the model.
class TChartView : public QWidget {
  Q_OBJECT
public:
  explicit TChartView(TMDIChild& owner);
  // Bytes of the buffer a paint draws into: as large as the largest part
  // painted at once, never the whole picture.
  std::size_t PaintBufferBytes() const { return std::size_t(Buffer.Image().sizeInBytes()); }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  TMDIChild& Owner;
  TPicture Buffer;
};

// A canvas over Bitmap that remembers which part of the picture changed, so
// the window repaints only that. The window canvas records without drawing
// (the screen shows Bitmap); the picture canvas draws and records.
class TChartCanvas final : public TCanvas {
public:
  TChartCanvas(TMDIChild& owner, bool draws) : Owner(owner), Draws(draws) {}
  void FillRect(int left, int top, int right, int bottom, TColor color) override;
  void Draw(int x, int y, const TPicture& source) override;
  void SetPixel(int x, int y, TColor color) override;
  TColor Pixel(int x, int y) const override;

private:
  TMDIChild& Owner;
  bool Draws;
};

// The window and the main frame as the editing tools see them (ChildWin_Mouse.cpp).
class TChildToolHost final : public TChartToolHost {
public:
  explicit TChildToolHost(TMDIChild& owner) : Owner(owner) {}
  TToolSettings Settings() const override;
  TBeadPattern& Pattern() override;
  TDirtyCanvas EditCanvas() override;
  void RedrawChart() override;
  bool WindowActive() const override;
  TBeadList& Selection() override;
  TBeadList& BeadClipboard() override;
  TClipboardColours* ClipboardColours() override;
  void ClipboardFilled() override;
  void SetModified() override;
  void UpdateArea(const QRect& area) override;
  void RepaintChart() override;
  void ShowRowColumn(const QString& row, const QString& column) override;
  void TakePaintColor(TColor color) override;
  void SelectTool(int code) override;
  bool RebuildForZoom() override;
  void RebuildForRowsColumns() override;
  void ShowPopup(int x, int y) override;
  void SetBusy(bool busy) override;
  void LetPendingRun() override;

private:
  TMDIChild& Owner;
};

class TMDIChild : public QMdiSubWindow {
  Q_OBJECT
  friend class TChartView;
  friend class TChartCanvas;
  friend class TChildToolHost;

public:
  // Builds the chart from the host's recipe. When that fails (unreadable
  // file, a chart too large), Failed() is true and the creator discards the
  // window. The host outlives the window.
  explicit TMDIChild(TChartHost& host, QWidget* parent = nullptr);
  ~TMDIChild() override;

  bool Failed() const { return ConstructionFailed; }
  // True while the window is in the middle of its own construction or relayout;
  // it cannot be closed then.
  bool Busy() const { return BusyDepth > 0; }
  // True once the window has agreed to close; it goes away at the next turn
  // of the event loop and no longer counts as an open chart.
  bool Closed() const { return HasClosed; }
  TChartHost& Host() const { return FrameHost; }
  // Asks about unsaved changes: Yes saves, No lets go, Cancel keeps the chart.
  // True when the window may close (saved, declined, or nothing to save).
  bool ConfirmClose();
  // Closes after the question was already answered (leaving the program).
  bool CloseWithoutAsking();

  // ---- state
  std::unique_ptr<TBeadPattern> Pattern;
  TChartPicture Bitmap;
  std::vector<BeadRecord> Selection;
  TColorList& ColorList() { return Pattern->ColorList(); }
  QString FileName;
  // The first Save asks for a file name even when FileName looks like one
  // (a converted chart named after its picture).
  bool AskForName = false;
  TModifiedMark Modified{*this};
  // The title without the unsaved-changes mark; SetCaption gives the title
  // its place for the mark.
  QString Caption() const;
  void SetCaption(const QString& caption);
  TColor BackGroundColor = 0x808080;
  TColor HighlightColor = 0xFFFFFF;
  std::uint8_t HighlightStyle = 0;  // 0 solid, 2 dotted
  std::int32_t PaintIndex = 7;
  std::int32_t FillIndex = 5;
  std::int16_t RowGap = 1;
  std::int16_t ColumnGap = 1;
  bool WindowActive = false;
  bool PaintingSuspended = false;
  // The one colour shown while the others are veiled (ChildWin_Spotlight.h).
  TSpotlight Spotlight;

  // The editing tools (ChildWin_Mouse.cpp): mouse tracking, the last bead
  // found under the pointer, the shape lists (OutlineText, FillText) and the
  // overlay. They use Selection above.
  TChildToolHost ToolHost{*this};
  TChartTools Tools{ToolHost};
  // Edit menu commands on this chart (ChildWin_Mouse.cpp). While weaving,
  // Undo and Redo move the place back and forward instead.
  bool Undo();
  // Redo, the flips and the selection's turns (ChildWin_Edit.cpp); the flips
  // and turns do nothing while weaving.
  bool Redo();
  bool Flip(bool horizontal);
  void TurnSelection(TSelectionTurn turn);
  void CopyBlock(bool copy);
  void PasteBlock();
  // The five-line report of Information > Pattern Information.
  QString PatternInfo() const;

  // ---- operations the main frame calls
  // Each is false when the chart refused the new layout and kept its own.
  // Worked in the round or flat; false while weaving. Marks the chart changed.
  bool SetWorkedInRound(bool round);
  // Flat, round or twisted (herringbone only); false while weaving or for a
  // way this stitch cannot be worked.
  bool SetWorked(EWorked worked);
  // The frame's style, gap and worked marks show this chart's.
  void ShowLayout();
  bool SetPatternStyle(EPattern style);
  bool SetGaps(int rowGap, int columnGap);
  void ChangeBackGround(TColor color);
  // Writes the chart to FileName as a pattern file; false (and Modified left
  // alone) when the write failed. The undo history is dropped only once the
  // file is written.
  bool SavePattern();
  // Shows the whole of Bitmap again, with the selection marks.
  void RepaintChart();
  // Hands the window's paint and fill colours to the host.
  void FormActivate();
  // The window became (active) or stopped being (!active) the active chart.
  void NCActivate(bool active);

  // ---- operations used inside the window and by the editing tools
  // rebuild: lay down a new chart in the recipe's style; otherwise show the
  // model afresh everywhere.
  bool DrawBitmap(bool rebuild);
  // The relayout, Bitmap at the chart's new picture size, and the window
  // fitted to it. False (old layout kept) when it cannot be made.
  bool CreateNewBitmap();
  void ClearSelection();

  // Canvases for the model's drawing calls: the window one records only, the
  // picture one also takes what is drawn straight onto Bitmap. What they
  // record is repainted by FlushChanges (and, if nobody calls it, at the next
  // turn of the loop).
  TCanvas* WindowCanvas() { return &WindowCanvas_; }
  TCanvas* PictureCanvas() { return &PictureCanvas_; }
  // Marks a picture rectangle (right and bottom exclusive) for repainting.
  void InvalidatePicture(const QRect& rect);
  void FlushChanges();
  // The part of the picture waiting to be repainted (empty when none).
  QRect PendingRect() const { return Dirty; }

  TChartView* View() const { return ChartView; }
  QScrollArea* Scroller() const { return Scroll; }
  // Fits the window to the picture within the workspace.
  void FitToPicture();
  void SetToolCursor(const QCursor& cursor);

  // ---- mouse and keys (ChildWin_Mouse.cpp); picture coordinates
  void FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers keys, int x, int y);
  void FormMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers keys, int x, int y);
  void FormMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers keys, int x, int y);
  void FormKeyDown(int key, Qt::KeyboardModifiers keys);
  void FormKeyUp(int key, Qt::KeyboardModifiers keys);
  // ---- zoom and scrolling (ChildWin_View.cpp)
  // One zoom step in (+1) or out (-1), or back to zoom 1 (0), keeping the
  // picture point anchor (view coordinates) where it is on the screen. False
  // when the zoom did not change.
  bool ZoomAround(int direction, QPoint anchor);
  // The point of the picture at the middle of what the window shows.
  QPoint ViewCentre() const;
  void WheelTurned(QWheelEvent* event);
  // Drawn over Bitmap, never into it: highlight, rubber bands, selection marks.
  // The first bead of every round of a tube, framed.
  void PaintStepUps(QPainter& painter, const QRect& area);
  void PaintOverlay(QPainter& painter, const QRect& area);
  // Bytes of pixels the window holds besides its model: the paint buffer and
  // whatever was drawn straight onto Bitmap. Follows the window's size, never
  // the chart's zoom or pixel size.
  std::size_t PictureBytes() const;

  // ---- weave mode (ChildWin_Weave.cpp): while it is on, every editing tool
  //      and edit command is inert in this window
  bool Weaving() const { return Weave != nullptr; }
  TWeaveMode* WeaveMode() const { return Weave.get(); }
  // True when the window is in the mode asked for.
  bool SetWeaving(bool on);
  // Its palette changed: weave mode shows the colours' keys and names anew.
  void RefreshWeave();

  // ---- popup
  QMenu* PopupMenu1 = nullptr;
  QAction* Close1 = nullptr;
  QAction* Save1 = nullptr;
  QAction* AddRow1 = nullptr;
  QAction* AddColumn1 = nullptr;
  QAction* DeleteRow1 = nullptr;
  QAction* DeleteCoumn1 = nullptr;
  void Close1Click();
  void Save1Click();
  void AddRow1Click();
  void AddColumn1Click();
  void DeleteRow1Click();
  void DeleteCoumn1Click();

signals:
  // Weave mode went on or off, or its place moved.
  void WeaveChanged();
  // The title changed, or the chart gained or lost unsaved changes.
  void TitleChanged();

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  // Shows the progress window when the host wants it and gives it to the model.
  void ProgressSetUp();
  void ProgressPhase(const QString& caption);
  void ProgressDone();
  bool BuildNewChart();
  bool BuildFromFile();
  bool BuildFromConversion();
  bool FinishLoaded();
  void BuildPopup();
  void BuildZoomKeys();
  // Scrolls, then moves the window within the workspace, so that the picture
  // point viewPoint shows at the screen point screen, as far as each can.
  void KeepAt(QPoint viewPoint, QPoint screen);
  void ConfirmRowColumnTool(int tool);

  TChartHost& FrameHost;
  TChartRecipe Recipe;
  TChartView* ChartView = nullptr;
  QScrollArea* Scroll = nullptr;
  TChartCanvas WindowCanvas_{*this, false};
  TChartCanvas PictureCanvas_{*this, true};
  QRect Dirty;
  bool FlushQueued = false;
  bool ConstructionFailed = false;
  bool HasClosed = false;
  bool CloseConfirmed = false;
  int BusyDepth = 0;
  int WheelZoomRest = 0;  // a turn of the wheel not yet a whole step
  std::unique_ptr<TWeaveMode> Weave;
  QPoint ScrollBeforeWeave;

  friend class TBusy;
};

// The FileName of the chart window most recently activated or deactivated.
extern QString LastActiveChart;
