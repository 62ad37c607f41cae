#pragma once
// What a chart window does with the mouse: the tools, the highlight and row /
// column read-out, the shape rubber bands, the selection, copy, cut, paste and
// undo. Kept free of widgets: the window supplies a host (its picture, the
// main frame's editing state, repainting) and paints the overlay this keeps.
#include "chartwindow/ChildWin_Canvas.h"
#include "chartwindow/ChildWin_Clipboard.h"
#include "chartwindow/ChildWin_SelectionMove.h"
#include "chartwindow/ChildWin_Shapes.h"
#include "model/Beads_Classes.h"

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QString>
#include <optional>
#include <utility>
#include <map>
#include <vector>

// Tool codes as the main frame keeps them.
enum TToolCode : int {
  PaintTool = 0,
  FillTool = 1,
  ZoomInTool = 2,
  EraseTool = 3,
  LineTool = 4,
  DeleteBeadTool = 5,
  RectangleTool = 6,
  EyedropperTool = 7,
  ZoomOutTool = 8,
  NoTool = 10,
  CircleTool = 11,
  DeleteRowTool = 12,
  DeleteColumnTool = 13,
  AddRowTool = 14,
  AddColumnTool = 15,
  SelectTool = 16,
};

// The main frame's editing state, read at the moment of each event.
struct TToolSettings {
  int ToolCode = PaintTool;
  TColor PaintColor = 0xFF0000;
  TColor FillColor = 0xFF0000;
  // 0 every bead, 1 base beads only, 2 replace the paint colour, 3 the
  // connected area of the clicked bead
  int FillMode = 1;
  float LineDeviation = 0.1f;
  // Shapes traced unbroken in the stitch's geometry; LineDeviation is then unused.
  bool Unbroken = false;
  bool FillPolygons = false;
  bool BeadHighlight = true;
  // Mirror painting: 0 off, 1 left-right, 2 top-bottom, 3 four ways.
  int Mirror = 0;
};

enum class TMouseButton { Left, Right, Other };

struct TKeyState {
  bool Shift = false;
  bool Ctrl = false;
};

// The chart window and the main frame, as the tools use them.
class TChartToolHost {
public:
  virtual ~TChartToolHost() = default;
  virtual TToolSettings Settings() const = 0;
  virtual TBeadPattern& Pattern() = 0;
  // A host that keeps a picture of the whole chart gives it here, and the
  // defaults below draw every change into it. A window that draws what it
  // shows from the model keeps none and overrides them.
  virtual TPicture& Bitmap();
  // What one edit draws its beads on; what it records goes to UpdateArea.
  virtual TDirtyCanvas EditCanvas() { return TDirtyCanvas(Bitmap()); }
  // After a change to many beads at once: the whole chart shows the model again.
  virtual void RedrawChart() { Pattern().RedrawAll(Bitmap()); }
  virtual bool WindowActive() const = 0;
  // The window's selection.
  virtual TBeadList& Selection() = 0;
  // The application-wide bead clipboard, and its "Clipboard" label.
  virtual TBeadList& BeadClipboard() = 0;
  // What the copied chart knew of the clipboard's colours; none where the
  // host keeps nothing of them.
  virtual TClipboardColours* ClipboardColours() { return nullptr; }
  virtual void ClipboardFilled() = 0;
  virtual void SetModified() = 0;
  // Repaints that part of the window: the picture and the overlay over it.
  virtual void UpdateArea(const QRect& area) = 0;
  virtual void RepaintChart() = 0;
  virtual void ShowRowColumn(const QString& row, const QString& column) = 0;
  // The eyedropper's colour becomes the paint colour and its swatch.
  virtual void TakePaintColor(TColor color) = 0;
  virtual void SelectTool(int code) = 0;
  // Rebuilds the picture after the model's zoom changed, with progress. False
  // when the new layout could not be made (the old one is kept).
  virtual bool RebuildForZoom() = 0;
  // Rebuilds the picture after rows or columns changed.
  virtual void RebuildForRowsColumns() = 0;
  virtual void ShowPopup(int x, int y) = 0;
  virtual void SetBusy(bool busy) = 0;
  virtual void LetPendingRun() = 0;
};

class TChartTools {
public:
  explicit TChartTools(TChartToolHost& host);

  void MouseDown(TMouseButton button, TKeyState keys, int x, int y);
  void MouseMove(TKeyState keys, int x, int y);
  void MouseUp(TMouseButton button, TKeyState keys, int x, int y);
  void KeyDown(bool isShift) { ShiftHeld = isShift; }
  void KeyUp() { ShiftHeld = false; }

  // Selection and clipboard.
  void ClearSelection();
  void CopyBlock(bool copy);
  void PasteBlock();
  // Takes back the latest change; false when there was nothing to undo.
  bool Undo();
  // Makes the latest undone change again; false when there was none.
  bool Redo();
  // Mirrors the whole chart; a chart that cannot be mirrored exactly is left
  // alone and the message says why. False when nothing changed.
  bool Flip(bool horizontal);
  // One step of the zoom tools (+1 in, -1 out), or back to zoom 1 (0). False
  // when the zoom stayed as it was.
  bool StepZoom(int direction, TKeyState keys = {});
  bool ResetZoom(TKeyState keys = {});
  // The switch of the bead highlight changed: the outline goes until the next move.
  void ForgetHighlight();

  // ---- moving and turning the selection, paste and stamps that follow the
  // pointer (ChildWin_ToolsMove.cpp)
  // Turns the selected beads in place as one undo step; a turn the stitch or
  // the chart's edge does not allow is refused with a message. False when
  // nothing changed.
  bool TurnSelection(TSelectionTurn turn);
  // The clipboard's beads follow the pointer until a left click lays them
  // down there (PasteBlock) as one undo step.
  void ArmPaste();
  // Beads at these (row, column) offsets follow the pointer until a left
  // click paints them in the paint colour as one undo step.
  void ArmStamp(std::vector<std::pair<int, int>> offsets);
  // Escape: a move, a paste or a stamp in progress is dropped. False when
  // there was none.
  bool Cancel();
  bool Floating() const { return FloatKind != TFloatKind::None; }
  // What follows the pointer, each bead's area and the colour it would show.
  struct TFloatingBead {
    QRect Area;
    TColor Color = 0;
  };
  std::vector<TFloatingBead> FloatingBeads(const QRect& area) const;
  QRect FloatingBounds() const;

  // ---- mirror painting (ChildWin_ToolsMirror.cpp)
  // The mirror axes of the current mirror mode, in picture coordinates.
  std::vector<QLine> MirrorAxes() const;

  // ---- overlay, painted by the window over its picture
  QRect HighlightArea() const { return HighlightRect; }
  const TIndexList& TraceOutlines() const { return OutlineText; }
  const TBeadList& Selection() const { return Host.Selection(); }
  // Marks of the selected beads within area, from the chart's current layout.
  std::vector<QRect> SelectionMarks(const QRect& area) const;
  QRect SelectionBounds() const;

  // ---- tracking state
  bool ButtonDown = false;
  QPoint AnchorPos{-100, -100};
  TBeadHit AnchorRect;
  QPoint LastLookupPos{-100, -100};
  TBeadHit Last;  // the last bead a lookup under the pointer found
  int LastMoveIndex = -100;
  // The bead a paint, erase or delete drag changed last; -1 outside a stroke.
  int StrokeIndex = -1;
  // Where a plain select-tool press began a rectangle; none outside one.
  std::optional<BeadRecord> SelectFrom;
  QRect HighlightRect;
  bool ShiftHeld = false;
  BeadRecord HitRecord;
  TIndexList OutlineText;  // the shape being dragged
  TIndexList FillText;

private:
  enum class TFloatKind { None, Move, Paste, Stamp };
  TFloatKind FloatKind = TFloatKind::None;
  int FloatFrom = -1;                   // the bead a move was pressed on
  std::vector<TBeadMove> FloatMoves;    // a move's targets at the pointer
  std::vector<std::pair<int, int>> StampOffsets;
  // Where the floating beads were last shown: a paste or a stamp is placed
  // from the pointer, which has moved on by the time the old place must go.
  QRect FloatShown;
  bool StartMove(TKeyState keys);
  void FollowPointer();
  void FinishMove();
  // The selection before and after each move or turn, by its undo group, so
  // undoing or redoing one puts the marks back on the beads they went with.
  std::map<std::int32_t, std::pair<TBeadList, TBeadList>> MovedSelections;
  void RememberMovedSelection(const TBeadList& before);
  void FollowMovedSelection(std::int32_t group, bool undone);
  // Forgets the entries of steps the chart no longer holds.
  void PruneMovedSelections();
  bool LayDown(const TToolSettings& s);
  // The beads a stamp or paste would take at the bead under the pointer.
  std::vector<std::pair<int, TColor>> FloatTargets() const;
  // Mirror painting: the mirror images of a bead, without the bead itself.
  std::vector<int> MirrorPartners(int index, int mode) const;
  // Adds the mirror images of every listed bead to the list.
  void MirrorList(TIndexList& list, int mode) const;
  void PaintMirrored(int index, BeadState state, TColor color, int mode);
  // A stroke's step to this bead, and one bead of it (ChildWin_ToolsStroke.cpp).
  void StrokeTo(int index, const TToolSettings& s);
  void StrokeBead(int index, const TToolSettings& s);
  void FillAreaMirrored(const TToolSettings& s);

  bool LookUp(int x, int y);
  void PaintBoth(int index, BeadState state, TColor color);
  void Fill(const TToolSettings& s);
  void FillArea(const TToolSettings& s);
  bool ZoomStep(float step, TKeyState keys);
  bool ZoomTo(float zoom, TKeyState keys);
  // Redraws after a step of undo or redo of size beads: a large one with the
  // whole chart at once, which is quicker than bead by bead.
  template <class Step>
  bool RedrawStep(std::size_t size, Step step);
  void RowColumnTool(int tool);
  void SelectClick(TKeyState keys);
  // The select tool dragged from SelectFrom: the rectangle to the bead under the pointer.
  void SelectDrag();
  void RubberBand(const TToolSettings& s);
  void FinishShape(const TToolSettings& s, int x, int y);
  void MoveHighlight(bool found);
  void UpdateMarks();
  void UpdateOutlines();

  TChartToolHost& Host;
};
