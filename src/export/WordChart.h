#pragma once
// The word chart: a chart written out as text, row by row in the order the
// rows are worked, for reading at the bead table and for other programs.
//
//   <name>: <W> x <H> beads, <style>
//   <key>: #RRGGBB, <n> beads[, <name>]       one line per legend entry
//                                              an empty line
//   Row <n> (L|R) (<count>)<key>, ...          one line per worked row
#include "export/ChartLegend.h"

#include <QByteArray>
#include <QString>
#include <vector>

// One worked row: its label ("1&2" or "7"), its direction and its beads as
// indices into the chart, in working order. A removed bead is still listed.
struct TWorkedRow {
  QString Label;
  bool FromRight = false;
  std::vector<int> Beads;
};

// Every worked row of the chart in working order; rows without a bead
// position are left out.
std::vector<TWorkedRow> WorkedRows(const TBeadPattern& pattern);

// The label of the worked row(s) that chart row r holds, as the printed chart
// numbers it: "7" for square, brick and loom, "5&6" for the peyotes.
QString ChartRowLabel(EPattern style, int height, int row);

// "square", "brick" (also for cheyenne), "peyote", "two-drop", "loom".
QString WordStyleName(EPattern style);

// The chart's name as the word chart shows it: the file's name without folder
// and extension.
QString ChartNameOf(const QString& fileOrCaption);

// The whole word chart, UTF-8, each line ending in a newline.
QByteArray WordChartText(const TBeadPattern& pattern, const QString& chartName,
                         const TLegend& legend);
QByteArray WordChartText(const TBeadPattern& pattern, const QString& chartName);

// The lines of the word chart, for the printed pages.
QStringList WordChartLines(const QByteArray& text);
