// glintweave-cli export: the printed chart as a PDF file.
#include "cli/CliCommands.h"
#include "cli/Cli_Chart.h"

#include "export/ChartPages.h"
#include "export/ChartSvg.h"
#include "platform/SaveFile.h"
#include "platform/UserInterface.h"

#include <QRegularExpression>
#include <cstdio>

// Declared ahead so RunExport can pass the command to help and usage messages before its
// definition below. With extern, the definition has outside linkage, which a namespace-scope const
// would otherwise lack.
extern const TCliCommand CliExport;

namespace {
// Checks every argument before it opens the chart, so a bad option never costs a file read. The
// output name's suffix picks the path: .svg writes the vector picture and ignores the print
// options, and .pdf writes the printed chart with them.
int RunExport(const QStringList& args) {
  if (CliWantsHelp(CliExport, args)) return CliSuccess;
  // The first list holds the options that take a value and the second the bare flags, as the usage
  // text shows them.
  const TCliArgs a = ParseCliArgs(args, {"paper", "bead-size", "overlap"}, {"landscape", "bw", "true-scale"});
  if (!a.Problem.isEmpty()) return CliUsageError(CliExport, a.Problem);
  if (a.Positional.size() != 2)
    return CliUsageError(CliExport, QStringLiteral("a pattern file and an output PDF file are needed"));
  // The suffix test ignores case, so "OUT.SVG" and "out.Pdf" are both accepted.
  const bool svg = a.Positional[1].endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
  // A PDF under another name would be a file in disguise.
  if (!svg && !a.Positional[1].endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
    return CliUsageError(CliExport, QStringLiteral("the output %1 must end in .pdf or .svg").arg(a.Positional[1]));

  TPrintOptions options;
  // With no --paper given, a4 applies. Lower-casing lets "A4" or "Letter" through.
  const QString paper = a.Options.value("paper", "a4").toLower();
  if (paper != QLatin1String("a4") && paper != QLatin1String("letter"))
    return CliUsageError(CliExport, QStringLiteral("--paper takes a4 or letter"));
  options.Letter = paper == QLatin1String("letter");
  options.Landscape = a.Options.contains("landscape");
  options.BlackAndWhite = a.Options.contains("bw");
  options.TrueScale = a.Options.contains("true-scale");
  if (a.Options.contains("bead-size")) {
    // The pattern takes two unsigned decimals joined by a lower-case x. For example, "1.3x1.6"
    // captures 1.3 and 1.6, while "1.3X1.6", "-1x2" and "1x" do not match. The expression is
    // compiled once and kept for later calls.
    static const QRegularExpression size(QStringLiteral(R"(^(\d+(?:\.\d+)?)x(\d+(?:\.\d+)?)$)"));
    const auto m = size.match(a.Options.value("bead-size"));
    // A string that does not match leaves 0 for both sides, and the range check below decides on
    // it.
    const double bw = m.hasMatch() ? m.captured(1).toDouble() : 0;
    const double bh = m.hasMatch() ? m.captured(2).toDouble() : 0;
    if (bw < MinBeadMm || bh < MinBeadMm || bw > MaxBeadMm || bh > MaxBeadMm)
      return CliUsageError(CliExport, QStringLiteral("--bead-size takes WIDTHxHEIGHT in millimetres, 0.5 to 20 each"));
    options.BeadWidthMm = bw;
    options.BeadHeightMm = bh;
  }

  if (a.Options.contains("overlap")) {
    bool ok = false;
    // toInt with ok rejects "2.5" and "two". The range then holds the overlap between 0 and
    // MaxPageOverlap beads.
    const int overlap = a.Options.value("overlap").toInt(&ok);
    if (!ok || overlap < 0 || overlap > MaxPageOverlap)
      return CliUsageError(CliExport, QStringLiteral("--overlap takes 0 to %1 beads").arg(MaxPageOverlap));
    options.PageOverlap = overlap;
  }

  TBeadPattern pattern(6, 9);
  // OpenChart fills the pattern from the file, and a chart that cannot be opened ends the command
  // as refused.
  if (!OpenChart(CliExport, a.Positional[0], pattern)) return CliRefused;
  // The name comes from the input path and titles both the SVG and the PDF.
  const QString name = ChartNameOf(a.Positional[0]);
  // The SVG is built whole in memory and handed to SaveBytes. The PDF is streamed by WriteChartPdf
  // into the device SaveWith supplies, and WriteChartPdf puts any failure text into why.
  const TSaveResult saved = svg ? SaveBytes(a.Positional[1], ChartSvg(pattern, name))
                                : SaveWith(a.Positional[1], [&](QIODevice& out, QString& why) {
                                    return WriteChartPdf(out, pattern, name, options, why);
                                  });
  // A failed save shows its message and refuses. Only a written file returns success.
  if (!saved) {
    ShowSystemError(saved.Message);
    return CliRefused;
  }
  return CliSuccess;
}
}  // namespace

const TCliCommand CliExport{
    "export",
    "  glintweave-cli export FILE.bfp OUT.pdf [--paper a4|letter] [--landscape] [--bw]\n"
    "                 [--bead-size WIDTHxHEIGHT] [--true-scale] [--overlap BEADS]\n"
    "  glintweave-cli export FILE.bfp OUT.svg\n"
    "      Prints the chart to a PDF file: a cover page, the chart over as many pages\n"
    "      as it needs (each repeating the last BEADS rows and columns of its\n"
    "      neighbour, 0 to 5, default 2), the legend with grams and packs, and the\n"
    "      word chart. Paper a4 (default) or letter,\n"
    "      portrait unless --landscape; --bw prints keys in black on white only;\n"
    "      --bead-size is the bead in millimetres as it lies in a square chart\n"
    "      (1.3x1.6, an 11/0 cylinder bead; turned for brick); --true-scale prints\n"
    "      the beads at that size with a 5 cm scale bar. An OUT ending in .svg gets\n"
    "      the chart as a vector picture instead: every bead, the row numbers, a bold\n"
    "      line every ten beads and the legend.",
    RunExport};
