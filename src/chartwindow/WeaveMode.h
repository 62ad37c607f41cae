#pragma once
// Weave mode of one chart window: the window follows a weaver through the
// chart instead of editing it. The place moves with keys, clicks and the
// panel's buttons; the current row is outlined, the rows already worked are
// dimmed and an arrow shows the way along the row, all drawn over the chart
// (never into it) and never over the middle of another row's bead, and only
// the rows that change are repainted. A round that ends with a step-up also
// frames the bead stepped up to: the first bead of the next round. Right-
// angle weave goes unit by unit: the unit is framed whole (its four beads
// and its open centre) with the beads it adds framed again inside it.
//
//   Space, Right     next run          Left, Backspace   previous run
//   Down, Enter      next row          Up                previous row
//   Home             first row         a click           that bead's run
//   Edit > Undo      the place before the last move, Edit > Redo forward again
#include "export/WeavePosition.h"

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <deque>
#include <vector>

class QPainter;
class TMDIChild;
class TWeavePanel;

class TWeaveMode : public QObject, private TBeadObserver {
  Q_OBJECT
public:
  // Starts at the chart's kept place (the first row when it has none) and
  // docks the panel under the chart.
  explicit TWeaveMode(TMDIChild& child);
  ~TWeaveMode() override;

  const TWeavePosition& Position() const { return FPosition; }
  TWeavePanel* Panel() const { return FPanel; }

  // True when the key is one of weave mode's.
  bool KeyDown(int key);
  void MouseDown(int x, int y);
  void NextRun() { Step(&TWeavePosition::NextRun); }
  void PreviousRun() { Step(&TWeavePosition::PreviousRun); }
  void NextRow() { Step(&TWeavePosition::NextRow); }
  void PreviousRow() { Step(&TWeavePosition::PreviousRow); }
  void FirstRow() { Step(&TWeavePosition::FirstRow); }

  // Edit > Undo and Redo while weaving: the place before the last move (of
  // the last KeptMoves), and forward again. The chart's own history is not
  // touched. True when the place moved.
  bool UndoPlace();
  bool RedoPlace();
  static constexpr std::size_t KeptMoves = 100;

  // The outline, the dimming and the arrow over the picture area given.
  void Paint(QPainter& painter, const QRect& area);
  // The picture rectangle of worked row n with its arrow and frames: what a
  // move to another row repaints.
  QRect RowArea(int n);

  // The bead a step-up at the end of worked row n leads to (the next round's
  // first); -1 when the row ends without one or no round follows.
  int StepUpBead(int n) const;

  // The least size of the chart window that shows the panel whole.
  QSize LeastWindowSize() const;
  // Scrolls the current run and its row into view, unless they are in it.
  void KeepInView();

  // The chart changed under the mode (its commands are refused while weaving,
  // but a palette edit or an edit by another way must not leave stale rows):
  // the rows, runs and legend are made again, the place kept within them.
  void Refresh();

  // How many picture rectangles the moves asked to repaint, for tests.
  int Repaints() const { return FRepaints; }
  QRect LastRepaint() const { return FLastRepaint; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BeadChanged(const TBeadChange&) override { Stale(); }
  void BeadsReplaced() override { Stale(); }
  // Refreshes before the chart is next drawn or moved on: an edit changes
  // many beads one by one.
  void Stale();
  void EnsureCurrent() {
    if (FStale) Rebuild();
  }
  // The position and the panel made again, with nothing repainted.
  void Rebuild();
  // The chart, the view's place and the counts shown again after a rebuild.
  void Reshown();
  void Step(bool (TWeavePosition::*move)());
  // remembered: the move can be undone (an undo or redo itself is not).
  void Moved(TWeavePlace old, bool remembered = true);
  bool MoveBack(std::deque<TWeavePlace>& from, std::deque<TWeavePlace>& to);
  void ShowPlace();
  // Makes room for the panel under the chart, as far as the workspace allows.
  void GrowWindow();
  // The bead rectangles' union per worked row, made again when the layout moved.
  void EnsureBounds();
  QRect BeadRect(int index) const;
  // The rectangles of those beads meeting area, neighbours in one line joined.
  std::vector<QRect> Spans(const std::vector<int>& beads, const QRect& area) const;
  // The bead rectangles' union of the run at place; of its beads up to the
  // seam only unless whole (a run of a round may go on beyond it, at the
  // chart's other side).
  QRect RunFrame(TWeavePlace place, bool whole = true) const;
  // The run's beads (and a pixel more): what a step along the row repaints.
  QRect RunArea(TWeavePlace place) const;
  // The extent of the four beads of the unit the step at place adds to;
  // null for a chart not woven by units.
  QRect UnitFrame(TWeavePlace place) const;
  // Room kept in view beyond the neighbouring rows.
  static constexpr int ViewRoom = 6;
  QRect ArrowBox(int n) const;
  // The widths of the frames drawn in a bead this size: the row's ring, the
  // run's dark edge and its orange ring.
  struct TFrames {
    int Side = 0, Row = 1, RunEdge = 0, Run = 1;
  };
  static TFrames FramesFor(const QRect& bead);

  TMDIChild& Child;
  TWeavePosition FPosition;
  TWeavePanel* FPanel = nullptr;
  std::vector<QRect> FBounds;
  QSize FBoundsPicture;
  QRect FBoundsFirst;
  QSize FWindowBefore;
  QPoint FWindowPlace;
  bool FStale = false;
  bool FFollowQueued = false;
  std::deque<TWeavePlace> FUndo, FRedo;
  int FRepaints = 0;
  QRect FLastRepaint;
};
