#pragma once
// The chart as a vector picture for designers' own layouts: plain SVG 1.1,
// one rectangle per bead (a use of one defined bead; herringbone's two
// leaning beads, one for each side of a pair) in its stitch's layout and
// colour (a removed bead is none), the row and column numbers as the
// printed chart numbers them, each as large as its bead, a bold line every
// ten beads, and the legend below. Right-angle weave is drawn in units: a
// bead lying across on its side ("a", wider than tall), a standing bead
// upright, the units' middles open, rows and columns of units numbered.
// Sizes are the beads' own, in millimetres (an 11/0 cylinder bead), drawn in
// tenths of a millimetre.
#include "export/ChartLegend.h"

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QString>

// One bead's cell in the picture's units (10 to the millimetre): 13 by 16
// with the hole along the row, 16 by 13 turned for brick. The bead fills it
// but for a gap of one unit at its right and bottom.
QSize SvgBeadCell(EPattern style);
// Where the cell of (row, column) starts, relative to the chart's corner: in
// a geometry that knows the chart's size (a rope drawn unrolled), or in the
// stitch alone for a charted stitch.
QPoint SvgBeadAt(const TStitchGeometry& stitch, int row, int column);
QPoint SvgBeadAt(EPattern style, int row, int column);

// The whole picture, UTF-8.
QByteArray ChartSvg(const TBeadPattern& pattern, const QString& chartName);
