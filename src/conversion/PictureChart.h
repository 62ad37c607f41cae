#pragma once
// A picture made into a chart the way bead weavers need it: so many beads
// across, at most so many colours, restricted to a palette or catalogue,
// optionally dithered; the chart's palette holds exactly the colours used,
// each named and with its own print identifier, and the result says how far
// the beads are from their cells.
#include "conversion/BeadGrid.h"
#include "conversion/ColorCatalogue.h"
#include "conversion/ColorLimit.h"
#include "conversion/RegionCleanup.h"

#include <QImage>
#include <QString>

enum class EDither { None, FloydSteinberg, Ordered4, Ordered8 };

struct TChartSettings {
  EPattern Style = BPsquare;
  EWorked Worked = EWorked::Flat;  // in the round, clean-up and isolation reach across the seam
  int Width = 0;   // beads across; or
  int Height = 0;  // beads down (used when Width is 0)
  int Colors = 0;  // 0: no limit; else 2 to 256
  std::vector<TCatalogueColor> Palette;  // empty: free colours
  EDither Dither = EDither::None;
  // Same-colour regions smaller than this are recoloured from their
  // neighbours (1: none); 0 takes 2 when the colours are capped or come from
  // a palette, 1 otherwise.
  int MinRegion = 0;
};

// The region size settings come to once 0 is resolved.
int EffectiveMinRegion(const TChartSettings& settings);

constexpr int MinColorLimit = 2;
constexpr int MaxColorLimit = 256;

struct TChartResult {
  ConvertedBeads Beads;  // row-major, ready for ImportBeads
  TColorList Palette;    // the colours used, most used first
  TBeadFinishes Finishes;  // of the colours used, from their catalogue entries
  TChartNames Names;     // their whole names and bead type, when a catalogue gave them
  int Columns = 0, Rows = 0;
  double MeanDeltaE = 0, MaxDeltaE = 0;  // against the cell averages, removed beads left out
  TIsolation Isolation;
  bool Cancelled = false;
  QString Error;
  int ColorCount() const { return int(Palette.size()); }
};

// The print identifier of the palette entry at position index: letters,
// digits, punctuation, then Latin-1 signs and letters, 188 in all; a blank
// once those run out (a print identifier is one Latin-1 character).
QChar PrintIdFor(int index);

// Colours the cells of grid (already averaged) as settings say.
TChartResult ColorCells(const TCellGrid& grid, const TChartSettings& settings,
                        const TCancelled& cancelled = {});

// Lays the grid over picture and colours it: the whole way from a decoded
// picture to a chart.
TChartResult MakeChart(const QImage& picture, const TChartSettings& settings,
                       const TCancelled& cancelled = {});

// The text of a chart that would not fit, or of a grid that cannot be laid.
QString ChartSizeProblem(QSize picture, const TChartSettings& settings);
