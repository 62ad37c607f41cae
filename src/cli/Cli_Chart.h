#pragma once
// Charts as the command-line tool opens, lays out and draws them: the same steps
// a chart window takes, without the window.
#include "cli/CliCommands.h"
#include "model/Beads_Classes.h"
#include "model/ChartPicture.h"

#include <QString>
#include <optional>

// Reads a pattern file into pattern and lays it out at zoom 1, as a chart window
// opening it does. On failure, false, with the reader's message (the dialog's
// own text, "File Read Failure.") followed by a line naming the file, so a
// script over many files can tell which one it was.
bool OpenChart(const TCliCommand& command, const QString& fileName, TBeadPattern& pattern);

// Lays the chart out at its zoom and makes picture its picture, drawn from the
// chart where it is looked at. False (message shown) on failure.
bool RenderChart(TBeadPattern& pattern, TChartPicture& picture);

// "square", "brick", "peyote", "two-drop", "crochet", "herringbone" (and
// "loom" where allowed).
std::optional<EPattern> ParseStyle(const QString& name, bool allowLoom = false);

// How a chart of style is worked by the flags --round (in the round) and
// --twisted (a twisted herringbone tube) or their absence (flat); nothing,
// with problem naming the option, when the style cannot be worked so.
std::optional<EWorked> ParseWorked(bool round, EPattern style, QString& problem, bool twisted = false);

// A herringbone chart's width: an odd one rounded up to whole pairs, with a
// note on standard error saying so; any other style's as it is.
int PairedWidth(const TCliCommand& command, EPattern style, int width);
QString StyleName(EPattern style);
