#pragma once
// A small picture of a chart as its beads will lie: staggered as the stitch
// is (a bead crochet rope unrolled, right-angle weave in units, its beads
// lying across turned), beads in their real proportions, removed beads,
// beads outside the chart's columns and rows and places that are no bead
// left out.
#include "conversion/PictureChart.h"

#include <QImage>

// Beads are 4 by 5 pixels upright, 5 by 4 in brick (the cylinder bead's 1.3
// by 1.6), doubled with a pixel between them when the chart is narrow.
// The beads whose marked entry (by their place in chart.Beads) is set get a
// ring of black or white, whichever shows on their colour.
QImage RenderChartPreview(const TChartResult& chart, EPattern style, QRgb background = qRgb(128, 128, 128),
                          const std::vector<bool>& marked = {});
