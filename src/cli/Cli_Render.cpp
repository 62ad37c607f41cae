// glintweave-cli render: the chart's picture, as its window draws it.
#include "cli/CliCommands.h"
#include "cli/Cli_Chart.h"

#include "model/Beads_Classes_HeaderLimits.h"
#include "platform/UserInterface.h"

#include <QFileInfo>
#include <cmath>

extern const TCliCommand CliRender;

namespace {
// Validates zoom, gaps, style and background before it opens the chart. It then overrides the
// chart's own settings in memory only and draws it, and the file itself is never rewritten.
int RunRender(const QStringList& args) {
  if (CliWantsHelp(CliRender, args)) return CliSuccess;
  const TCliArgs a = ParseCliArgs(args, {"zoom", "row-gap", "column-gap", "style", "background"});
  if (!a.Problem.isEmpty()) return CliUsageError(CliRender, a.Problem);
  if (a.Positional.size() != 2) return CliUsageError(CliRender, QStringLiteral("a pattern file and an output picture are needed"));
  const QString out = a.Positional[1];
  const QString suffix = QFileInfo(out).suffix().toLower();
  if (suffix != QLatin1String("bmp") && suffix != QLatin1String("png"))
    return CliUsageError(CliRender, QStringLiteral("the output picture must end in .bmp or .png"));

  // Zoom defaults to 1 and must be a whole number of 0.25 steps from 0.5, within 1e-9. For
  // example, 1.25 gives 3 steps and passes, while 1.3 gives 3.2 and fails.
  const std::optional<double> given = ParseCliNumber(a.Options.value("zoom", "1"));
  const double zoom = given.value_or(0);
  const double steps = (zoom - 0.5) / 0.25;
  if (!given || zoom < 0.5 || zoom > 2.25 || std::abs(steps - std::round(steps)) > 1e-9)
    return CliUsageError(CliRender, QStringLiteral("--zoom takes 0.5 to 2.25 in steps of 0.25"));
  // An absent option leaves value untouched and succeeds. A given one must parse as a whole number
  // between MinBeadGap and MaxBeadGap.
  auto gap = [&](const char* name, int& value) {
    if (!a.Options.contains(name)) return true;
    bool good = false;
    value = a.Options.value(name).toInt(&good);
    return good && value >= MinBeadGap && value <= MaxBeadGap;
  };
  // -1 marks a gap that was not given. Only positive values are applied below, so the file's gaps
  // stay otherwise.
  int rowGap = -1, columnGap = -1;
  if (!gap("row-gap", rowGap) || !gap("column-gap", columnGap))
    return CliUsageError(CliRender, QStringLiteral("gaps take 1 to 10"));
  std::optional<EPattern> style;
  if (a.Options.contains("style")) {
    style = ParseStyle(a.Options.value("style"));
    if (!style) return CliUsageError(CliRender, QStringLiteral("unknown style"));
  }
  std::optional<TColor> background;
  if (a.Options.contains("background")) {
    const QString hex = a.Options.value("background");
    bool good = false;
    // Same rule as preview's colours: six hex digits, red first.
    const uint rgb = hex.toUInt(&good, 16);
    if (!good || hex.size() != 6) return CliUsageError(CliRender, QStringLiteral("--background takes RRGGBB in hexadecimal"));
    background = MakeColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  }

  TBeadPattern pattern(6, 9);
  if (!OpenChart(CliRender, a.Positional[0], pattern)) return CliRefused;
  // A chart drawn as a rope is its beads around the rope: a width no rope has is no picture.
  if (style && IsRope(*style) && !IsRope(pattern.BeadPattern()) &&
      (pattern.BeadPatternWidth() < MinRopeAround || pattern.BeadPatternWidth() > MaxRopeAround))
    return CliUsageError(CliRender, QStringLiteral("a bead crochet rope has %1 to %2 beads around; this chart is %3 wide")
                                        .arg(MinRopeAround).arg(MaxRopeAround).arg(pattern.BeadPatternWidth()));
  // Multiples of 0.25 in this range are exact in float, so the cast loses nothing.
  pattern.SetZoom(float(zoom));
  if (rowGap > 0) pattern.SetBeadSlackTop(std::uint16_t(rowGap));
  if (columnGap > 0) pattern.SetBeadSlackSide(std::uint16_t(columnGap));
  if (style) {
    pattern.SetBaseBeadMade(false);
    pattern.SetBeadPattern(*style);
  }
  if (background) {
    // The given colour replaces both the chart's background and the first of its built-in colours.
    pattern.SetBackGround(*background);
    pattern.BuiltInColors().front().Color = *background;
  }
  TChartPicture picture;
  // A chart that cannot be drawn refuses. A save failure shows the error text it reports.
  if (!RenderChart(pattern, picture)) return CliRefused;
  QString error;
  if (!picture.Save(out, &error)) {
    ShowSystemError(error);
    return CliRefused;
  }
  return CliSuccess;
}
}  // namespace

const TCliCommand CliRender{
    "render",
    "  glintweave-cli render FILE.bfp OUT.bmp|OUT.png [--zoom Z] [--row-gap N] [--column-gap N]\n"
    "                 [--style square|brick|peyote|two-drop|crochet|herringbone|raw] [--background RRGGBB]\n"
    "      Draws the chart as its window shows it: zoom 0.5 to 2.25 in steps of 0.25\n"
    "      (1), gaps 1 to 10 (the file's), background red first in hexadecimal.\n"
    "      crochet draws the chart as a bead crochet rope its width around (3 to 300),\n"
    "      unrolled.",
    RunRender};
