#pragma once
// Moving and turning the selected beads: where each selected bead goes, worked
// out in the stitch's geometry (ChildWin_Unbroken.h) so that beads which
// touched still touch, mirrored where the selection is mirrored, and the move
// itself as one undo step. No widgets here.
#include "chartwindow/ChildWin_Clipboard.h"
#include "chartwindow/ChildWin_Unbroken.h"

#include <QString>
#include <vector>

// One selected bead and the bead it goes to.
struct TBeadMove {
  int From = 0;
  int To = 0;
};

enum class TSelectionTurn { FlipHorizontal, FlipVertical, Rotate180, Rotate90 };

// Where the selection goes when dragged from the bead from to the bead to.
// The drag is shortened so that the whole selection stays on the chart; the
// beads keep their places in the stitch relative to each other where the
// stitch allows, and their rows and columns otherwise.
std::vector<TBeadMove> MoveTargets(const TBeadPattern& pattern, const TBeadList& selection,
                                   int from, int to);

// Where each selected bead goes when the selection is turned in place about
// its middle: the selected beads trade places among themselves, and nothing
// outside the selection is touched. Empty, with why set, when it cannot be
// turned so: a quarter turn outside square and loom, or a selection whose
// turned image in the stitch falls on other beads.
std::vector<TBeadMove> TurnTargets(const TBeadPattern& pattern, const TBeadList& selection,
                                   TSelectionTurn turn, QString& why);

// Lifts the beads (the places left become base beads) and puts each down at
// its target, as one undo step. Removed beads stay where they are and take
// nothing. False when nothing was moved.
bool MoveBeads(TBeadPattern& pattern, TCanvas* canvas, const std::vector<TBeadMove>& moves);
