// glintweave-cli clean: a chart with its confetti cleaned away and its colours
// merged down, as Pattern > Clean Up... does it.
#include "cli/CliCommands.h"
#include "cli/Cli_Chart.h"
#include "conversion/PictureChart.h"
#include "conversion/RegionCleanup.h"

#include <cstdio>

// This declaration comes before the const definition below and gives it external linkage, so the
// main program's command table can refer to it.
extern const TCliCommand CliClean;

namespace {
// Each option is checked first, then the chart is read, then a clean-up plan is made and painted
// onto the chart. The chart is written, and the summary is printed only after a successful write.
int RunClean(const QStringList& args) {
  if (CliWantsHelp(CliClean, args)) return CliSuccess;
  const TCliArgs a = ParseCliArgs(args, {"min-region", "colors"});
  if (!a.Problem.isEmpty()) return CliUsageError(CliClean, a.Problem);
  if (a.Positional.size() != 2)
    return CliUsageError(CliClean, QStringLiteral("a pattern file to read and one to write are needed"));
  // The output name is checked before anything is read, so a wrong name costs no work.
  if (!a.Positional[1].endsWith(QLatin1String(".bfp"), Qt::CaseInsensitive))
    return CliUsageError(CliClean, QStringLiteral("the output must be a pattern file ending in .bfp"));
  // Options that are not given keep the values TCleanUpSettings starts with.
  TCleanUpSettings settings;
  if (a.Options.contains("min-region")) {
    bool ok = false;
    settings.MinRegion = a.Options.value("min-region").toInt(&ok);
    // A value toInt cannot read sets ok to false and is refused, just like a value outside the
    // range.
    if (!ok || settings.MinRegion < MinCleanRegion || settings.MinRegion > MaxCleanRegion)
      return CliUsageError(CliClean, QStringLiteral("--min-region takes %1 to %2").arg(MinCleanRegion).arg(MaxCleanRegion));
  }
  if (a.Options.contains("colors")) {
    bool ok = false;
    settings.Colors = a.Options.value("colors").toInt(&ok);
    if (!ok || settings.Colors < MinColorLimit || settings.Colors > MaxColorLimit)
      return CliUsageError(CliClean, QStringLiteral("--colors takes %1 to %2").arg(MinColorLimit).arg(MaxColorLimit));
  }

  TBeadPattern pattern(6, 9);
  // OpenChart has already said what went wrong, so this only sets the exit code.
  if (!OpenChart(CliClean, a.Positional[0], pattern)) return CliRefused;
  // The plan is computed from the chart as read. Its changes reach the chart only through
  // PaintBeadList on the next line.
  const TCleanUpPlan plan = PlanCleanUp(pattern, settings);
  if (!pattern.PaintBeadList(nullptr, plan.Changes, BeadPainted, true)) return CliRefused;
  if (!pattern.WritePatternFile(a.Positional[1])) return CliRefused;
  std::printf("Beads changed: %zu\n%s\n%s\n", plan.Changed(), qPrintable(IsolatedBeadsLine(plan.After)),
              qPrintable(ColoursLine(plan.ColorsAfter)));
  return CliSuccess;
}
}  // namespace

// This usage text is shown by --help, by usage errors and in the tool's command list.
const TCliCommand CliClean{
    "clean",
    "  glintweave-cli clean IN.bfp OUT.bfp [--min-region 1..20] [--colors 2..256]\n"
    "      Writes the chart with every same-colour region smaller than --min-region beads\n"
    "      (2 unless given; 1 leaves regions alone) recoloured from its neighbours, after\n"
    "      merging the closest colours until --colors remain; base and removed beads stay.\n"
    "      Prints how many beads changed, the isolated beads and the colours left.",
    RunClean};
