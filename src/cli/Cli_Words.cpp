// glintweave-cli words: the chart written out row by row.
#include "cli/CliCommands.h"
#include "cli/Cli_Chart.h"

#include "export/WordChart.h"
#include "platform/SaveFile.h"
#include "platform/UserInterface.h"

#include <cstdio>

extern const TCliCommand CliWords;

namespace {
// With one file named, the word chart goes to standard output. With two, it is saved to the
// second.
int RunWords(const QStringList& args) {
  if (CliWantsHelp(CliWords, args)) return CliSuccess;
  const TCliArgs a = ParseCliArgs(args, {});
  if (!a.Problem.isEmpty()) return CliUsageError(CliWords, a.Problem);
  if (a.Positional.size() < 1 || a.Positional.size() > 2)
    return CliUsageError(CliWords, QStringLiteral("a pattern file and at most one output file are needed"));

  TBeadPattern pattern(6, 9);
  if (!OpenChart(CliWords, a.Positional[0], pattern)) return CliRefused;
  // The text is built once as bytes and is the same for either destination.
  const QByteArray text = WordChartText(pattern, ChartNameOf(a.Positional[0]));
  if (a.Positional.size() == 1) {
    // Both the written count and the flush are checked, so a closed pipe or a full disk ends as
    // refused instead of success.
    if (std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout) != std::size_t(text.size()) ||
        std::fflush(stdout) != 0) {
      std::fprintf(stderr, "glintweave-cli words: the word chart could not be written to standard output\n");
      return CliRefused;
    }
    return CliSuccess;
  }
  // Writing to a file goes through SaveBytes, whose message is shown on failure.
  const TSaveResult saved = SaveBytes(a.Positional[1], text);
  if (!saved) {
    ShowSystemError(saved.Message);
    return CliRefused;
  }
  return CliSuccess;
}
}  // namespace

const TCliCommand CliWords{
    "words",
    "  glintweave-cli words FILE.bfp [OUT.txt]\n"
    "      Writes the word chart: the legend, then every row in the order it is\n"
    "      worked, as runs of beads (to standard output when OUT is left out).",
    RunWords};
