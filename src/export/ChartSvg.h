#pragma once
// The chart as a vector picture for designers' own layouts: plain SVG 1.1,
// one rectangle per bead in its stitch's layout and colour (a removed bead is
// none), the row numbers as the printed chart numbers them, a bold line every
// ten beads, and the legend below. Sizes are the beads' own, in millimetres
// (an 11/0 cylinder bead), drawn in twentieths of a millimetre.
#include "export/ChartLegend.h"

#include <QByteArray>
#include <QPoint>
#include <QSize>
#include <QString>

// One bead's cell in the picture's units (20 to the millimetre): 26 by 32
// with the hole along the row, 32 by 26 turned for brick.
QSize SvgBeadCell(EPattern style);
// Where the cell of (row, column) starts, relative to the chart's corner.
QPoint SvgBeadAt(EPattern style, int row, int column);

// The whole picture, UTF-8.
QByteArray ChartSvg(const TBeadPattern& pattern, const QString& chartName);
