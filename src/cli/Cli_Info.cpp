// glintweave-cli info: what a chart holds.
#include "cli/CliCommands.h"
#include "cli/Cli_Chart.h"
#include "conversion/RegionCleanup.h"
#include "export/RopeStringing.h"
#include "export/WeavePosition.h"

#include <QMap>
#include <algorithm>
#include <cstdio>

extern const TCliCommand CliInfo;

namespace {
// Builds the whole report in one string and writes it to standard output only once, at the end, so
// a failure partway prints nothing.
int RunInfo(const QStringList& args) {
  if (CliWantsHelp(CliInfo, args)) return CliSuccess;
  // info takes no options, so any option given is reported as a problem.
  const TCliArgs a = ParseCliArgs(args, {});
  if (!a.Problem.isEmpty()) return CliUsageError(CliInfo, a.Problem);
  if (a.Positional.size() != 1) return CliUsageError(CliInfo, QStringLiteral("one pattern file is needed"));

  TBeadPattern pattern(6, 9);
  if (!OpenChart(CliInfo, a.Positional.front(), pattern)) return CliRefused;

  // Painted beads are tallied per colour as well as in total. Every state other than painted or
  // base counts as removed.
  int painted = 0, base = 0, removed = 0;
  QMap<TColor, int> counts;
  const TStitchGeometry beads = pattern.Geometry();
  for (const StoredBead& b : pattern.Beads()) {
    if (!beads.IsBead(b.Row, b.Column)) continue;  // between right-angle weave's units
    if (b.State == BeadPainted) { ++painted; ++counts[b.Color]; }
    else if (b.State == BeadBase) ++base;
    else ++removed;
  }
  QString out = PatternInfoText(pattern, pattern.PictureSize());
  // A chart worked in the round gets its working note, and a rope gets its note and repeat. The
  // round case is tested first and so wins over rope.
  if (const TStitchGeometry stitch = pattern.Geometry(); stitch.Round()) {
    out += QStringLiteral("Worked: ") + stitch.WorkingNote() + QLatin1Char('\n');
  } else if (stitch.Rope()) {
    const std::int64_t repeat = RopeRepeat(pattern);
    out += QStringLiteral("Worked: %1, %2\n").arg(stitch.WorkingNote(), RopeRepeatNote(repeat)) +
           RopeRepeatLine(repeat) + QLatin1Char('\n');
  }
  out += QStringLiteral("\nPainted beads ..... %1\nBase beads ........ %2\nRemoved beads ..... %3\n")
             .arg(painted).arg(base).arg(removed);
  // ColoursLine receives the number of distinct colours among the painted beads.
  out += IsolatedBeadsLine(ChartIsolation(pattern)) + QLatin1Char('\n') + ColoursLine(int(counts.size())) + QLatin1Char('\n');
  std::vector<std::pair<QString, int>> colors;
  // Each component is padded to two hex digits and upper-cased. For example, red 255, green 8 and
  // blue 0 give "#FF0800".
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    colors.emplace_back(QStringLiteral("#%1%2%3")
                            .arg(RedOf(it.key()), 2, 16, QLatin1Char('0'))
                            .arg(GreenOf(it.key()), 2, 16, QLatin1Char('0'))
                            .arg(BlueOf(it.key()), 2, 16, QLatin1Char('0'))
                            .toUpper(),
                        it.value());
  // The list sorts by count, most first, and ties go by hex name. For example, "#000000 5" comes
  // before "#FFFFFF 5", so the output is stable from run to run.
  std::sort(colors.begin(), colors.end(), [](const auto& x, const auto& y) {
    return x.second != y.second ? x.second > y.second : x.first < y.first;
  });
  for (const auto& [name, n] : colors) out += QStringLiteral("%1 %2\n").arg(name).arg(n);
  // The Woven line appears only when the file keeps a place where weaving stopped.
  if (const std::optional<TWeavePlace> place = pattern.WeavePlace()) {
    TWeavePosition woven(pattern);
    woven.SetPlace(*place);
    out += QStringLiteral("Woven: row %1 of %2, %3 of %4 beads\n")
               .arg(woven.RowLabel(), woven.LastRowLabel())
               .arg(woven.BeadsWoven()).arg(woven.TotalBeads());
  }
  std::fputs(out.toUtf8().constData(), stdout);
  return CliSuccess;
}
}  // namespace

const TCliCommand CliInfo{
    "info",
    "  glintweave-cli info FILE.bfp\n"
    "      Prints the chart's size, its picture size, its bead counts and its colours,\n"
    "      how a chart worked in the round is worked, and where weaving stopped when the\n"
    "      file keeps a place.",
    RunInfo};
