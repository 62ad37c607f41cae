// glintweave-cli counts: the beads to buy for a chart, in grams and packs.
#include "cli/CliCommands.h"
#include "cli/Cli_Chart.h"

#include "export/ShoppingList.h"
#include "platform/SaveFile.h"
#include "platform/UserInterface.h"

#include <cstdio>

extern const TCliCommand CliCounts;

namespace {

// A number option within [least, most] (least itself allowed only when
// orEqual); false with problem set when it is not.
bool NumberOption(const TCliArgs& a, const char* name, double least, bool orEqual, double most, double& out,
                  QString& problem) {
  // When the option is absent, the function returns true and leaves out untouched, so the caller's
  // default stands.
  const QString key = QString::fromLatin1(name);
  if (!a.Options.contains(key)) return true;
  const std::optional<double> given = ParseCliNumber(a.Options.value(key));
  const double v = given.value_or(0);
  // value_or only supplies a number to compare; an unreadable value is refused through !given. For
  // example, with least 0, "0" passes when orEqual is true and is refused when it is false.
  if (!given || !(orEqual ? v >= least : v > least) || v > most) {
    problem = QStringLiteral("--%1 takes a number %2 %3 up to %4, not \"%5\"")
                  .arg(key, QLatin1String(orEqual ? "from" : "above"))
                  .arg(least)
                  .arg(most)
                  .arg(a.Options.value(key));
    return false;
  }
  out = v;
  return true;
}

int RunCounts(const QStringList& args) {
  if (CliWantsHelp(CliCounts, args)) return CliSuccess;
  const TCliArgs a = ParseCliArgs(args, {"bead-type", "beads-per-gram", "spare", "pack", "csv"});
  if (!a.Problem.isEmpty()) return CliUsageError(CliCounts, a.Problem);
  if (a.Positional.size() != 1) return CliUsageError(CliCounts, QStringLiteral("one pattern file is needed"));
  if (a.Options.contains("bead-type") && a.Options.contains("beads-per-gram"))
    return CliUsageError(CliCounts, QStringLiteral("--bead-type and --beads-per-gram cannot be given together"));

  std::optional<EBeadType> type;
  if (a.Options.contains("bead-type")) {
    // EBeadType::Other is refused even when the name matches it. The list of accepted names is
    // built from BeadTypes() with Other left out.
    type = BeadTypeNamed(a.Options.value("bead-type"));
    if (!type || *type == EBeadType::Other) {
      QStringList names;
      for (const TBeadTypeInfo& t : BeadTypes())
        if (t.Type != EBeadType::Other) names << QStringLiteral("\"%1\"").arg(QLatin1String(t.Name));
      return CliUsageError(CliCounts, QStringLiteral("--bead-type \"%1\" is not known; it takes %2")
                                          .arg(a.Options.value("bead-type"), names.join(QStringLiteral(", "))));
    }
  }
  // A perGram of 0 means "not given". The defaults are 10 percent spare and 5-gram packs.
  double perGram = 0, spare = 10, pack = 5.0;
  QString problem;
  // Bounds a real bead and pack never reach, yet tight enough that no count
  // or weight the list prints runs beyond what a number holds.
  if (!NumberOption(a, "beads-per-gram", MinBeadsPerGram, true, MaxBeadsPerGram, perGram, problem) ||
      !NumberOption(a, "spare", 0, true, MaxSparePercent, spare, problem) ||
      !NumberOption(a, "pack", MinPackGrams, true, MaxPackGrams, pack, problem))
    return CliUsageError(CliCounts, problem);

  TBeadPattern pattern(6, 9);
  if (!OpenChart(CliCounts, a.Positional[0], pattern)) return CliRefused;
  // The chart's own bead type gives the first beads-per-gram figure. --bead-type or
  // --beads-per-gram (never both, as checked above) replaces it.
  TShoppingOptions options = ShoppingOptionsFor(pattern, spare, pack);
  if (type) options.BeadsPerGram = TypicalBeadsPerGram(*type);
  if (perGram > 0) options.BeadsPerGram = perGram;
  // This returns the usage exit code because giving one of the two options is the remedy.
  if (options.BeadsPerGram <= 0) {
    std::fprintf(stderr, "glintweave-cli %s: the chart's bead type gives no beads per gram; give --bead-type or --beads-per-gram\n",
                 CliCounts.Name);
    return CliUsage;
  }
  const TShoppingList list = MakeShoppingList(MakeLegend(pattern), options);
  const QByteArray text = ShoppingListText(list).toUtf8();
  // A short write or a failed flush counts as failure, so output that was cut off is reported
  // rather than passed as complete.
  if (std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout) != std::size_t(text.size()) ||
      std::fflush(stdout) != 0) {
    std::fprintf(stderr, "glintweave-cli counts: the list could not be written to standard output\n");
    return CliRefused;
  }
  // The CSV is saved only after the printed list has gone out. If the save fails, the list has
  // already been printed but the exit code is still CliRefused.
  if (a.Options.contains("csv")) {
    const TSaveResult saved = SaveBytes(a.Options.value("csv"), ShoppingListCsv(list));
    if (!saved) {
      ShowSystemError(saved.Message);
      return CliRefused;
    }
  }
  return CliSuccess;
}

}  // namespace

// This usage text is shown by --help, by usage errors and in the tool's command list.
const TCliCommand CliCounts{
    "counts",
    "  glintweave-cli counts FILE.bfp [--bead-type NAME | --beads-per-gram N] [--spare PERCENT]\n"
    "                 [--pack GRAMS] [--csv OUT.csv]\n"
    "      Prints the beads to buy: one line per colour (key, code or #RRGGBB, name,\n"
    "      beads, grams, packs), then the totals. Grams count PERCENT spare beads\n"
    "      (default 10) at the chart's bead type or the one given (\"Cylinder 11/0\",\n"
    "      \"Cylinder 10/0\", \"Round 15/0\", \"Round 11/0\", \"Round 8/0\", \"Round 6/0\")\n"
    "      or N beads per gram (0.01 to 100000); packs hold GRAMS each (0.01 to\n"
    "      100000, default 5); PERCENT is 0 to 1000. --csv also writes the list as CSV.",
    RunCounts};
