#pragma once
// The bead pattern model: one chart, everything that can be done to it without
// a window. TBead carries the bead drawing state; TBeadPattern the chart.
//
// Implemented across Beads_Classes_*.cpp, one file per concern.
#include "model/BeadFinish.h"
#include "model/ChartNames.h"
#include "model/StitchGeometry.h"
#include "platform/Colors.h"
#include "platform/Picture.h"
#include "platform/Progress.h"

#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

enum BeadState : std::uint8_t {
  BeadPainted = 0,
  BeadBase = 3,
  BeadRemoved = 4,
};
constexpr bool IsValidState(int state) {
  return state == BeadPainted || state == BeadBase || state == BeadRemoved;
}

// One bead of a chart as the model keeps it, 12 bytes. Where it lies is not
// kept: it follows from its row and column and the chart's layout
// (TBeadPattern::Bead), so a relayout costs the same on any chart.
struct StoredBead {
  TColor Color = 0;
  BeadState State = BeadBase;
  EPattern Style = BPsquare;
  std::uint16_t Row = 0;
  std::uint16_t Column = 0;
  // Always 0. It fills what would be padding, so every byte of a bead is a
  // defined value and the beads' memory can be hashed as it lies.
  std::uint16_t Spare = 0;
};
static_assert(sizeof(StoredBead) == 12, "a bead is 12 bytes in the model");
static_assert(std::has_unique_object_representations_v<StoredBead>, "a bead has no padding");

// A bead with its rectangle in picture pixels; right and bottom are one past
// the last drawn pixel. Positions are 32-bit: a large chart at a high zoom
// lies far beyond 65535 pixels.
struct PlacedBead : StoredBead {
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
};

// What one bead was before one change.
struct UndoEntry {
  TColor OldColor = 0;
  std::int32_t Index = 0;
  std::int32_t Group = 0;
  BeadState OldState = BeadBase;
};

// An undone change, kept so it can be made again: the undo entry it came
// from and what the bead was after the change.
struct RedoEntry {
  UndoEntry Undone;
  TColor NewColor = 0;
  BeadState NewState = BeadBase;
};

// A colour's finish set as one undo step: its group among the bead changes'
// groups, so undo and redo take bead edits and finish changes in turn.
struct TFinishChange {
  std::int32_t Group = 0;
  TColor Color = 0;
  EBeadFinish Old = EBeadFinish::Opaque;
  EBeadFinish New = EBeadFinish::Opaque;
};

// What one edit (or undo) did to one bead.
struct TBeadChange {
  std::int32_t Index = 0;
  BeadState OldState = BeadBase;
  TColor OldColor = 0;  // the colour fields, not the shown colours
  BeadState NewState = BeadBase;
  TColor NewColor = 0;
};

// Told of every bead a chart's edits change, so views that follow the chart
// (bead counts) update from the change alone rather than recount.
class TBeadObserver {
public:
  virtual ~TBeadObserver() = default;
  virtual void BeadChanged(const TBeadChange& change) = 0;
  // Beads were added, removed or replaced wholesale (rows, columns, a read or
  // a new chart), or the base colour changed.
  virtual void BeadsReplaced() = 0;
};

// One cell of a picture conversion, in row-major order.
struct ConvertedBead {
  TColor Color = 0;
  BeadState Status = BeadPainted;
  EPattern Style = BPsquare;
  std::uint16_t Row = 0;
  std::uint16_t Column = 0;
};
using ConvertedBeads = std::vector<ConvertedBead>;

// Everything known of one bead, as the selection and the clipboard keep it.
struct BeadRecord {
  TColor Color = 0;  // the bead's own colour field, not the shown colour
  BeadState State = BeadBase;
  std::int32_t Index = 0;
  std::int32_t Row = 0;
  std::int32_t Column = 0;
  std::int32_t Left = 0;
  std::int32_t Top = 0;
  std::int32_t Right = 0;
  std::int32_t Bottom = 0;
};

// Where a lookup found its bead.
struct TBeadHit {
  int Row = 0, Column = 0;
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Index = 0;
};

// One palette colour: 28 bytes, the same in memory and in palette files.
struct TColorEntry {
  std::uint8_t HasColor = 0;
  std::uint8_t NamePending = 0;
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  std::uint8_t Padding[3] = {0, 0, 0};
  TColor Color = 0;
  char Name[13] = {};
  char PrintId[3] = {' ', 0, 0};

  QString NameText() const;
  QChar PrintIdChar() const { return QChar::fromLatin1(PrintId[0]); }
  void SetName(const QString& name);     // keeps at most 12 characters
  void SetPrintId(QChar id);
  void SetColor(TColor c);               // Color and the three components
  TColor ComponentColor() const { return MakeColor(Red, Green, Blue); }
};
static_assert(sizeof(TColorEntry) == 28, "colour entries are 28 bytes");

TColorEntry MakeColorEntry(const QString& name, QChar printId, TColor color,
                           bool namePending = false);

using TColorList = std::vector<TColorEntry>;

// Fills list with the three built-in entries: "BackGround", "Base Color", "HighLight".
void AddBuiltInColors(TColorList& list);
// Fills list with the ten default palette colours.
void AddDefaultColors(TColorList& list);

// Where a weaver stopped: the worked row (0 the first worked) and the run of
// same-coloured beads within it (0 the first), in the word chart's order.
struct TWeavePlace {
  std::int32_t Row = 0;
  std::int32_t Run = 0;
  friend bool operator==(const TWeavePlace&, const TWeavePlace&) = default;
};

class TBeadPattern;
// The pattern information of a chart whose off-screen picture has that size:
// five lines, and the loom warps a loom chart needs.
QString PatternInfoText(const TBeadPattern& pattern, QSize picture);

// The largest pixel position of a chart's picture: what a scrolled view can
// show, and small enough that products of positions and counts stay in 64 bits.
constexpr int MaxChartPosition = (1 << 24) - 1;
// The text shown when a chart's beads would lie beyond MaxChartPosition.
extern const char* const ChartTooLargeText;

class TBead {
public:
  TBead(int beadWidth, int beadHeight);
  virtual ~TBead() = default;
  TBead(const TBead&) = delete;
  TBead& operator=(const TBead&) = delete;

  std::uint16_t BeadWidth() const { return FBeadWidth; }
  std::uint16_t BeadHeight() const { return FBeadHeight; }
  void SetBeadWidth(std::uint16_t v);
  void SetBeadHeight(std::uint16_t v);
  TColor BeadColor() const { return FBeadColor; }
  void SetBeadColor(TColor v) { FBeadColor = v; }
  TColor BackGround() const { return FBackGround; }
  void SetBackGround(TColor v);
  bool UseLastBitmap() const { return FUseLastBitmap; }
  void SetUseLastBitmap(bool v) { FUseLastBitmap = v; }
  bool BaseBeadMade() const { return FBaseBeadMade; }
  void SetBaseBeadMade(bool v) { FBaseBeadMade = v; }

  const TPicture& BaseBeadPicture() const { return FBaseBeadPicture; }
  const TPicture& PaintedBeadPicture() const { return FPaintedBeadPicture; }
  std::int64_t LastPaintedColor() const { return FLastPaintedColor; }

  // How often each bead picture has been made, for tests and benchmarks.
  int BasePictureMakes() const { return FBasePictureMakes; }
  int PaintedPictureMakes() const { return FPaintedPictureMakes; }

protected:
  void MakeBeadPicture(TPicture& picture, TColor color) const;

  std::uint16_t FBeadWidth;
  std::uint16_t FBeadHeight;
  TColor FBeadColor = 0xC0C0C0;
  TColor FBackGround = 0x808080;
  bool FUseLastBitmap = false;
  bool FBaseBeadMade = false;
  TPicture FBaseBeadPicture;
  TPicture FPaintedBeadPicture;
  std::int64_t FLastPaintedColor = -1;
  int FBasePictureMakes = 0;
  int FPaintedPictureMakes = 0;
};

class TBeadPattern : public TBead {
public:
  explicit TBeadPattern(int beadWidth = 6, int beadHeight = 9);
  ~TBeadPattern() override;

  // ---- properties
  EPattern BeadPattern() const { return FBeadPattern; }
  void SetBeadPattern(EPattern v) { FBeadPattern = v; }
  std::uint16_t BeadSlackTop() const { return FBeadSlackTop; }
  void SetBeadSlackTop(std::uint16_t v) { FBeadSlackTop = v; }
  std::uint16_t BeadSlackSide() const { return FBeadSlackSide; }
  void SetBeadSlackSide(std::uint16_t v) { FBeadSlackSide = v; }
  std::uint16_t BeadPatternHeight() const { return FBeadPatternHeight; }
  void SetBeadPatternHeight(std::uint16_t v) { FBeadPatternHeight = v; }
  std::uint16_t BeadPatternWidth() const { return FBeadPatternWidth; }
  void SetBeadPatternWidth(std::uint16_t v) { FBeadPatternWidth = v; }
  std::uint16_t BeadPatternTop() const { return FBeadPatternTop; }
  std::uint16_t BeadPatternLeft() const { return FBeadPatternLeft; }
  TColor BaseBeadColor() const { return FBaseBeadColor; }
  void SetBaseBeadColor(TColor v);
  bool IsZoom() const { return FIsZoom; }
  void SetIsZoom(bool v);
  float Zoom() const { return FZoom; }
  void SetZoom(float v) { FZoom = v; }
  // How the chart is worked: flat or in the round (kept in the file's
  // working block, Beads_Classes_WorkingBlock.cpp). A style that cannot be
  // worked in the round is worked flat whatever is set.
  EWorked Worked() const { return FWorked; }
  // A new way of working joins other beads: the observers redraw whole.
  void SetWorked(EWorked v) {
    if (FWorked == v) return;
    FWorked = v;
    NotifyReplaced();
  }
  // The chart's stitch geometry at its present style, size and way of working.
  TStitchGeometry Geometry() const {
    return TStitchGeometry(FBeadPattern, FBeadPatternWidth, FBeadPatternHeight, FWorked);
  }

  // ---- geometry
  int RowPitch() const { return FRowPitch; }
  int ColumnPitch() const { return FColumnPitch; }
  int FindAreaBottom() const { return FFindAreaBottom; }
  int FindAreaRight() const { return FFindAreaRight; }

  // mode 1: 6 by 9; mode 2: the style's base size; mode 0: a wide by b high,
  // turned on its side for brick.
  void SetBeadSize(int mode, int a = 0, int b = 0);
  void MakeFindArea();
  // The relayout. False (chart unchanged, message shown) when the new layout
  // would put beads beyond MaxChartPosition.
  bool MakeZoomList();

  // Size of the off-screen picture that holds the whole chart.
  static QSize PictureSize(EPattern style, int width, int height, float zoom, int rowGap,
                           int columnGap);
  QSize PictureSize() const;
  // Whether a chart of this size, style, zoom, gaps and origin keeps every
  // position and its picture within MaxChartPosition.
  static bool LayoutFits(EPattern style, int width, int height, float zoom, int rowGap,
                         int columnGap, int top = 5, int left = 5);
  bool LayoutFits(float zoom, int rowGap, int columnGap) const;

  // ---- store
  bool NewPattern(EPattern style);
  bool DrawPattern();
  // Builds the chart and its palette from a conversion result. A last row
  // left incomplete by a stopped conversion is dropped.
  bool ImportBeads(const ConvertedBeads& list);
  void ClearUndo();

  const std::vector<StoredBead>& Beads() const { return FBeads; }
  // The bead at index (inside the chart) or this bead of the chart, with its
  // rectangle under the layout last made: by a relayout, a new chart, a read
  // or an import. Computed from row and column, never stored.
  PlacedBead Bead(std::size_t index) const { return Bead(FBeads[index]); }
  PlacedBead Bead(const StoredBead& bead) const;
  // The bead whose rectangle holds (x, y) or else the one nearest to it, from
  // the layout whatever the chart's size; -1 for a chart without beads.
  int NearestBead(int x, int y) const;
  const std::vector<UndoEntry>& UndoList() const { return FUndoList; }
  std::int32_t UndoGroupId() const { return FUndoGroupId; }
  TColorList& ColorList() { return *FColorList; }
  const TColorList& ColorList() const { return *FColorList; }
  // The palette, for holders that may outlive the chart (palette editor, chooser).
  std::shared_ptr<TColorList> SharedColorList() const { return FColorList; }
  // Whole colour names and the bead type, beyond what the palette holds.
  TChartNames& Names() { return FNames; }
  const TChartNames& Names() const { return FNames; }
  TColorList& BuiltInColors() { return FBuiltInColors; }
  const TColorList& BuiltInColors() const { return FBuiltInColors; }
  TProgressSink* ProgressHandle() const { return FProgressHandle; }
  void SetProgressHandle(TProgressSink* sink) { FProgressHandle = sink; }
  bool HintStale() const { return FHintStale; }
  // How each colour's beads are finished (Beads_Classes_FinishBlock.cpp keeps
  // them in the file); SetFinish tells the observers, as the beads look new.
  const TBeadFinishes& Finishes() const { return FFinishes; }
  void SetFinishes(const TBeadFinishes& finishes);
  void SetFinish(TColor color, EBeadFinish finish);
  // The user's change of a colour's finish: one undo step, which Undo and
  // Redo take back and make again (Beads_Classes_FinishUndo.cpp). False when
  // the colour already had that finish.
  bool ChangeFinish(TColor color, EBeadFinish finish);
  // The same as part of the latest undo step, which takes it back with its
  // beads (a paste bringing its colours' finishes).
  bool JoinFinish(TColor color, EBeadFinish finish);

  // ---- rendering (a null canvas draws nothing)
  void PaintBaseBead(TCanvas* canvas, int x, int y, TColor color);
  void PaintBead(TCanvas* canvas, int x, int y, TColor color);
  void DrawRemovedBead(TCanvas* canvas, int x, int y);
  void DrawFromStruct(TCanvas* canvas);
  // The whole chart on a clean picture: the background everywhere, then every
  // bead, exactly as a fill followed by DrawFromStruct makes it.
  void RedrawAll(TPicture& picture);
  void RefreshBackGround(TCanvas* canvas);
  // The part of the chart's picture whose top-left corner is (left, top), as
  // large as target: exactly the pixels RedrawAll makes there. Costs what the
  // beads in that part cost, whatever the size of the chart
  // (Beads_Classes_Area.cpp).
  void DrawArea(const TPicture::TPixels& target, int left, int top) const;
  void DrawArea(TPicture& target, int left, int top) const { DrawArea(target.Pixels(), left, top); }
  // The colour RedrawAll gives the pixel (x, y).
  TColor PixelAt(int x, int y) const;

  // ---- lookup
  // The bead under (x, y), all four edges inclusive: its shown colour, or
  // nothing when there is no bead there or it is removed (out unchanged).
  std::optional<TColor> FindBeadInfo(int x, int y, TBeadHit& out);
  // Everything about the bead at index and its shown colour (the background for
  // a removed bead); nothing for an index outside the chart.
  std::optional<TColor> GetBeadInfo(int index, BeadRecord& out) const;

  // ---- fills
  bool FillAll(TCanvas* canvas, TColor color, bool baseBeadsOnly);
  bool ReplaceColor(TCanvas* canvas, TColor newColor, TColor oldColor);

  // ---- painting
  bool PaintBeadAt(TCanvas* canvas, TCanvas* second, int index, BeadState state, TColor color,
                   bool newGroup);
  bool LinePaint(TCanvas* canvas, const QString& indexText, TColor color, bool newGroup);
  bool PaintBeadList(TCanvas* canvas, const std::vector<BeadRecord>& list, BeadState state,
                     bool newGroup);

  // ---- rows and columns (index: the clicked bead)
  void DeleteRow(int index);
  void DeleteColumn(int index);
  void AddRow(int index);
  void AddColumn(int index);

  // ---- pattern file
  // Reads a whole chart or nothing: on any failure the model is left as it was.
  bool ReadPatternFile(const QString& fileName);
  // Replaces the file only once everything is written; false on failure.
  bool WritePatternFile(const QString& fileName);
  // The whole pattern file as bytes: header, then one record per bead. Whatever
  // is written after the records follows these bytes.
  QByteArray PatternFileBytes() const;
  // A hash of everything PatternFileBytes writes, without writing it: two
  // different files have different fingerprints but for a chance of one in
  // 2^64. What tells a watcher of a large chart that it changed, in a pass
  // over the beads' memory instead of a copy of the whole file.
  std::size_t FileFingerprint() const;

  // ---- where weaving stopped (Beads_Classes_WeaveBlock.cpp): kept with the
  //      chart and in its file, never in the undo history; none when the chart
  //      was never woven
  const std::optional<TWeavePlace>& WeavePlace() const { return FWeavePlace; }
  void SetWeavePlace(std::optional<TWeavePlace> place) { FWeavePlace = place; }

  // ---- undo and redo (Beads_Classes_Redo.cpp)
  bool Undo(TCanvas* canvas);
  // Makes the latest undone group again, drawing its beads into canvas; false
  // when nothing was undone since the last change.
  bool Redo(TCanvas* canvas);
  const std::vector<RedoEntry>& RedoList() const { return FRedoList; }
  // Beads the next undo or redo changes.
  std::size_t UndoStepSize() const;
  std::size_t RedoStepSize() const;

  // ---- connected fill (Beads_Classes_Connected.cpp)
  // The beads touching (row, column) of a flat chart of width by height in
  // the stitch of style, as the stitch geometry finds them.
  static int StitchNeighbours(EPattern style, int width, int height, int row, int column,
                              int (&out)[6]) {
    return TStitchGeometry(style, width, height).Neighbours(row, column, out);
  }
  // Paints the fill colour over the bead at index and every bead connected to
  // it through beads of its state and colour, as one undo group. Returns how
  // many beads changed; 0 for a removed bead or an index outside the chart.
  int FillConnected(TCanvas* canvas, int index, TColor color);

  // ---- flips (Beads_Classes_Flip.cpp)
  // Why this chart cannot be mirrored exactly that way (its stagger would
  // change which beads touch); empty when it can.
  QString FlipRefusal(bool horizontal) const;
  // Mirrors the whole chart left to right or top to bottom as one undo group.
  // False, with nothing changed, when FlipRefusal is not empty.
  bool Flip(TCanvas* canvas, bool horizontal);

  // ---- observers (not owned; an observer removes itself before it goes)
  void AddObserver(TBeadObserver* observer);
  void RemoveObserver(TBeadObserver* observer);

private:
  struct TLayout : TPixelLayout {
    bool Valid = false;
    EPattern Style = BPsquare;
    TStitchGeometry Stitch;
    std::uint64_t ColumnReciprocal = 0, RowReciprocal = 0;  // for dividing by the pitches
    int Width = 0, Height = 0;
  };
  struct TLookupHint {
    int Index = 0, Top = 0, Left = 0, Bottom = 0, Right = 0;
  };

  TColor ShownColor(const StoredBead& bead) const;
  void DrawBead(TCanvas* canvas, const StoredBead& bead);
  // The bead picture that shows this bead, remade when it shows another colour;
  // none for a removed bead.
  const TPicture* BeadPictureFor(const StoredBead& bead);
  void Record(int index, const StoredBead& bead);
  // A new change makes the undone ones unreachable.
  void ForgetRedo() {
    if (!FRedoList.empty()) FRedoList.clear();
    if (!FFinishRedo.empty()) FFinishRedo.clear();
  }
  // The group the next undo takes back and the next redo makes again, over
  // bead and finish changes alike; nothing when there is none.
  std::optional<std::int32_t> NextUndoGroup() const;
  std::optional<std::int32_t> NextRedoGroup() const;
  // Undoes or redoes the finish changes of group.
  void UndoFinishes(std::int32_t group);
  void RedoFinishes(std::int32_t group);
  // Tells the observers that the bead just recorded is now as it stands.
  void Changed(const StoredBead& now);
  void NotifyReplaced();
  class TReplacedNotice;
  void OpenGroup() { ++FUndoGroupId; }
  StoredBead& BeadAt(int index);
  // Takes the current size, gaps, origin and style as the layout every bead
  // is placed by.
  void RememberLayout();
  // The pattern file's parts before and after the bead records.
  void PutFileHeader(unsigned char* header) const;
  void AppendFileBlocks(QByteArray& data) const;
  int LocateByLayout(int x, int y, bool& stale) const;
  int LocateByScan(int x, int y) const;
  void StartRowColumnEdit();
  // False, with the message shown, when a chart grown to this size would not fit.
  bool GrownChartFits(int width, int height) const;
  StoredBead NewBead(const StoredBead* neighbour, int row, int column) const;

  std::vector<StoredBead> FBeads;
  std::vector<UndoEntry> FUndoList;
  std::vector<RedoEntry> FRedoList;
  std::int32_t FUndoGroupId = 0;
  std::shared_ptr<TColorList> FColorList;
  TColorList FBuiltInColors;
  TBeadFinishes FFinishes;
  std::vector<TFinishChange> FFinishUndo;
  std::vector<TFinishChange> FFinishRedo;
  TChartNames FNames;
  bool FHintStale = false;
  TProgressSink* FProgressHandle = nullptr;
  std::vector<TBeadObserver*> FObservers;
  TLookupHint FHint;
  TLayout FLayout;
  std::optional<TWeavePlace> FWeavePlace;

  EPattern FBeadPattern = BPsquare;
  std::uint16_t FBeadSlackTop = 1;
  std::uint16_t FBeadSlackSide = 1;
  std::uint16_t FBeadPatternHeight = 20;
  std::uint16_t FBeadPatternWidth = 20;
  std::uint16_t FBeadPatternTop = 5;
  std::uint16_t FBeadPatternLeft = 5;
  TColor FBaseBeadColor = 0xC0C0C0;
  bool FIsZoom = false;
  float FZoom = 1.0f;
  EWorked FWorked = EWorked::Flat;

  std::int32_t FRowPitch = 0;
  std::int32_t FColumnPitch = 0;
  std::int32_t FFindAreaBottom = 0;
  std::int32_t FFindAreaRight = 0;
};

inline PlacedBead TBeadPattern::Bead(const StoredBead& bead) const {
  PlacedBead p;
  static_cast<StoredBead&>(p) = bead;
  // In 64 bits: a file's bead size is only checked by the relayout that follows its read.
  const TPixelRect r = FLayout.Stitch.Rect(FLayout, bead.Row, bead.Column);
  p.Left = std::int32_t(r.Left);
  p.Top = std::int32_t(r.Top);
  p.Right = std::int32_t(r.Right);
  p.Bottom = std::int32_t(r.Bottom);
  return p;
}
