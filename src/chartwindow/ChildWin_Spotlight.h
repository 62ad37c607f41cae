#pragma once
// One colour at a time: every bead of another colour is veiled in a pale grey
// over the chart, so the chosen colour's beads stand out. A view only: the
// veil is painted over the beads on the screen, never into the chart's
// picture, its file or its undo history.
#include "model/Beads_Classes.h"

#include <optional>

class QPainter;
class QRect;
class TMDIChild;

struct TSpotlight {
  std::optional<TColor> Color;  // the colour shown; nothing: every bead as it is
};

// Veils, within area, the beads whose shown colour is not the spotlight's.
void PaintSpotlight(QPainter& painter, const QRect& area, const TBeadPattern& pattern,
                    const TSpotlight& spotlight);

// Shows only color's beads on chart (nothing: all of them again), repainting
// the chart when that changes what it shows.
void ShowOnlyColor(TMDIChild& chart, std::optional<TColor> color);
