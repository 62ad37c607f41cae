#pragma once
// A small picture of a chart as its beads will lie: staggered as the stitch
// is, beads in their real proportions, removed beads left out.
#include "conversion/PictureChart.h"

#include <QImage>

// Bead sizes in pixels of the preview: upright 8 by 10, brick 10 by 8 (near
// enough 1.3 by 1.6), one pixel between beads.
QImage RenderChartPreview(const TChartResult& chart, EPattern style, QRgb background = qRgb(128, 128, 128));
