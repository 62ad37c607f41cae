#pragma once
// Clean charts: single beads with no neighbour of their own colour ("confetti")
// counted, small same-colour regions recoloured from their neighbours, and a
// chart's colours merged down to a few. Neighbours are the beads that touch in
// the chart's stitch, exactly as the connected fill reaches them.
#include "conversion/ColorScience.h"
#include "model/Beads_Classes.h"

#include <QString>
#include <cstddef>
#include <utility>
#include <vector>

// A bead that is not there: no one's neighbour, never counted, never changed.
constexpr int RemovedLabel = -1;
// A bead clean-up leaves alone (a base bead): all of them one kind of their own.
constexpr int FixedLabel = -2;

// Each bead's colour as an index into a list of colours (or one of the labels
// above), row-major.
struct TLabelGrid {
  EPattern Style = BPsquare;
  int Columns = 0, Rows = 0;
  std::vector<int> Label;
  EWorked Worked = EWorked::Flat;  // in the round the first and last columns touch
  std::size_t Count() const { return Label.size(); }
  TStitchGeometry Geometry() const { return TStitchGeometry(Style, Columns, Rows, Worked); }
};

struct TIsolation {
  std::size_t Isolated = 0;  // beads none of whose neighbours has their colour
  std::size_t Beads = 0;     // beads not removed
  double Percent() const { return Beads ? 100.0 * double(Isolated) / double(Beads) : 0.0; }
};

TIsolation CountIsolated(const TLabelGrid& grid);

// The report lines every command and window prints.
QString IsolatedBeadsLine(const TIsolation& isolation);  // "Isolated beads: N (P.P%)"
QString ColoursLine(int colours);                        // "Colours: N"

// Recolours every connected same-colour region smaller than minRegion: each of
// its beads takes, among the colours of the region's neighbours, the one
// closest (CIEDE2000) to what that bead wants; repeated until no region is
// below the size. Regions with no coloured neighbour stay. colors holds the
// colour of every label, wanted the colour each bead should be near. Returns
// how many beads changed (a bead changed twice counts once).
std::size_t CleanRegions(TLabelGrid& grid, const std::vector<TLab>& colors, const std::vector<TLab>& wanted,
                         int minRegion);

// Merges the closest colours, weighted by how many beads use them, until at
// most n remain: at each step the pair that costs least (their difference
// times the smaller count) merges, the less used colour taking the other.
// Returns for every colour the index of the colour it became.
std::vector<int> MergeColors(const std::vector<TLab>& colors, const std::vector<std::size_t>& counts, int n);

// ---- an existing chart

constexpr int MinCleanRegion = 1, MaxCleanRegion = 20;

struct TCleanUpSettings {
  int MinRegion = 2;  // 1: no region clean-up
  int Colors = 0;     // 0: keep every colour; else merge down to this many
};

struct TCleanUpPlan {
  std::vector<BeadRecord> Changes;  // painted beads and their new colours
  TIsolation Before, After;
  int ColorsBefore = 0, ColorsAfter = 0;
  // The colours merged down, each with the colour it became, in the chart's
  // order of colours.
  std::vector<std::pair<TColor, TColor>> Merges;
  std::size_t Changed() const { return Changes.size(); }
};

// The labels of a chart: painted beads by colour (colors receives the colours
// in the order of their labels), base beads fixed, removed beads removed.
TLabelGrid LabelsOf(const TBeadPattern& pattern, std::vector<TColor>* colors = nullptr);
TIsolation ChartIsolation(const TBeadPattern& pattern);
int ChartColorCount(const TBeadPattern& pattern);

// What cleaning the chart as settings say would change; the chart is left as it is.
TCleanUpPlan PlanCleanUp(const TBeadPattern& pattern, const TCleanUpSettings& settings);

// "N beads change; M colours remain." (singular where one)
QString CleanUpSummary(const TCleanUpPlan& plan);
