#pragma once
// The word chart: a chart written out as text, row by row in the order the
// rows are worked, for reading at the bead table and for other programs.
//
//   <name>: <W> x <H> beads, <style>[, <how worked>][, <n> warp threads]
//   <key>: #RRGGBB, <n> beads[, <name>]       one line per legend entry
//                                              an empty line
//   Row <n> (L|R) (<count>)<key>, ...[, odd-count turn]   one line per worked row
//   Round <n> (<count>)<key>, ...[, step up]   in the round; "Turn <n>" for a spiral
//
// Herringbone's first line is its ladder of single beads ("Row 1 (L) ladder
// (6)A"); every later line ends with its stitches of two beads, and a round
// with the beads its step-up passes through:
//   Row <n> (L|R) (<count>)<key>, ..., <s> stitches
//   Round <n> (<count>)<key>, ..., <s> stitches, step up through 2|3
//
// A bead crochet rope's heading names the stitch, its beads around and its
// repeat ("bead crochet rope, 12 around, repeat 36 beads" or ", no repeat");
// its lines are its stringing list, the first bead strung (the last
// crocheted) first, N beads a line, after the repeat's list when it has one:
//   Repeat (<n> beads, strung last bead first) (<count>)<key>, ...
//   String <n> (<count>)<key>, ...
//
// Right-angle weave is sized in units and written unit by unit: its heading
// gives "<U> x <V> units, <n> beads, right-angle weave", each line is a row
// of units from the bottom (flat rows turning at each edge, rounds all one
// way), each unit's new beads in brackets in the order they are picked up,
// and every line but the last says how it goes on to the next:
//   Row <n> (L|R) [<key>, <key>, <key>, <key>] [<key>, <key>, <key>] ..., turn up
//   Round <n> [<key>, <key>, <key>] [<key>, <key>] ... [<key>], step up
#include "export/ChartLegend.h"
#include "model/Beads_Classes_WorkedRows.h"

#include <QByteArray>
#include <QString>
#include <vector>

// The label of the worked row(s) that chart row r holds, as the printed chart
// numbers it: "7" for square, brick and loom, "5&6" for the peyotes.
QString ChartRowLabel(EPattern style, int height, int row);

// "square", "brick" (also for cheyenne), "peyote", "two-drop", "loom", "crochet",
// "herringbone", "right-angle weave".
QString WordStyleName(EPattern style);

// The chart's name as the word chart shows it: the file's name without folder
// and extension.
QString ChartNameOf(const QString& fileOrCaption);

// The whole word chart, UTF-8, each line ending in a newline.
QByteArray WordChartText(const TBeadPattern& pattern, const QString& chartName,
                         const TLegend& legend);
QByteArray WordChartText(const TBeadPattern& pattern, const QString& chartName);

// One worked row's line as the word chart prints it, without its newline:
// "Row 7 (R) (3)A, (2)-, (1)B". Its pieces: the start "Row 7 (R) ", each
// run's "(3)A" ("-" for removed beads), joined by ", ", and the end.
QByteArray WordChartRowLine(const TWorkedRow& row, const std::vector<TWorkedRun>& runs,
                            const TLegend& legend);
QByteArray WordChartRowStart(const TWorkedRow& row);
// What follows the runs: ", step up" or ", odd-count turn", herringbone's
// stitches and step-up through two or three; empty for most rows.
QByteArray WordChartRowEnd(const TWorkedRow& row);
QByteArray WordChartRunText(const TWorkedRun& run, const TLegend& legend);
// Every run's text of a row, in order.
QStringList WordChartRunTexts(const std::vector<TWorkedRun>& runs, const TLegend& legend);
// Where one run's text lies in a row's line, in characters.
struct TRunSpan {
  int Start = 0, Length = 0;
};
// The row's line as WordChartRowLine makes it, and where each run's text lies in it.
QString WordChartRowText(const TWorkedRow& row, const std::vector<TWorkedRun>& runs, const TLegend& legend,
                         std::vector<TRunSpan>& spans);

// The lines of the word chart, for the printed pages.
QStringList WordChartLines(const QByteArray& text);
