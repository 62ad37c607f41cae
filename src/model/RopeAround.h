#pragma once
// The beads around a bead crochet rope: the chart widths that can be one and
// the words every place that refuses another width uses.
#include "model/StitchGeometry.h"

#include <QString>

constexpr bool FitsRopeAround(int width) { return width >= MinRopeAround && width <= MaxRopeAround; }
// "a bead crochet rope has 3 to 300 beads around"
QString RopeAroundLimit();
// "Beads around ( 3 to 300 )": the width field's caption while a rope is chosen.
QString RopeAroundCaption();
