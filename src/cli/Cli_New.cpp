// glintweave-cli new: a new chart of base beads, written as a pattern file.
#include "cli/CliCommands.h"
#include "cli/Cli_Chart.h"
#include "model/RopeAround.h"

extern const TCliCommand CliNew;

namespace {
// Validates every option, then builds the chart in memory: style, worked mode, background, size,
// new pattern and zoom list, in that order. Only then does it write the file.
int RunNew(const QStringList& args) {
  if (CliWantsHelp(CliNew, args)) return CliSuccess;
  // --width and --height have no default. A missing one reads as an empty string, toInt fails, and
  // the usage error follows.
  const TCliArgs a = ParseCliArgs(args, {"width", "height", "style"}, {"round", "twisted"});
  if (!a.Problem.isEmpty()) return CliUsageError(CliNew, a.Problem);
  if (a.Positional.size() != 1) return CliUsageError(CliNew, QStringLiteral("one output file is needed"));
  bool okW = false, okH = false;
  const int width = a.Options.value("width").toInt(&okW);
  const int height = a.Options.value("height").toInt(&okH);
  // Plain charts allow 0 to 65535 because the sizes are stored as 16-bit values.
  if (!okW || !okH || width < 0 || height < 0 || width > 0xFFFF || height > 0xFFFF)
    return CliUsageError(CliNew, QStringLiteral("--width and --height take whole numbers from 0 to 65535"));
  const auto style = ParseStyle(a.Options.value("style", "square"));
  if (!style) return CliUsageError(CliNew, QStringLiteral("unknown style"));
  if (IsRope(*style) && !FitsRopeAround(width))
    return CliUsageError(CliNew, RopeAroundLimit() + QStringLiteral(" (--width)"));
  QString problem;
  // ParseWorked weighs --round and --twisted against the style, and it puts the reason for a
  // refusal into problem.
  const auto worked = ParseWorked(a.Options.contains("round"), *style, problem, a.Options.contains("twisted"));
  if (!worked) return CliUsageError(CliNew, problem);

  // As the new-chart command builds it: base beads in the chosen style, laid out at zoom 1.
  TBeadPattern pattern(6, 9);
  pattern.SetBeadPattern(*style);
  pattern.SetWorked(*worked);
  pattern.SetBackGround(0x808080);
  // Units become store sizes. For example, 3 by 2 units gives 4 columns by 5 rows. The limits
  // follow from the 16-bit store: 65534 + 1 and 2 × 32767 + 1 are both 65535.
  if (IsRaw(*style)) {
    // Right-angle weave is sized in units: its store is U + 1 columns by 2V + 1 rows.
    if (width < 1 || height < 1 || TStitchGeometry::RawColumns(width) > 0xFFFF || TStitchGeometry::RawRows(height) > 0xFFFF)
      return CliUsageError(CliNew, QStringLiteral("right-angle weave takes --width 1 to 65534 and --height 1 to 32767 units"));
    pattern.SetBeadPatternHeight(std::uint16_t(TStitchGeometry::RawRows(height)));
    pattern.SetBeadPatternWidth(std::uint16_t(TStitchGeometry::RawColumns(width)));
    // NewPattern and MakeZoomList must both succeed before anything is written.
    if (!pattern.NewPattern(*style) || !pattern.MakeZoomList()) return CliRefused;
    return pattern.WritePatternFile(a.Positional.front()) ? CliSuccess : CliRefused;
  }
  pattern.SetBeadPatternHeight(std::uint16_t(height));
  // For herringbone an odd width is rounded up to whole pairs, so 65535 becomes 65536 and is
  // refused here.
  const int paired = PairedWidth(CliNew, *style, width);
  if (paired > 0xFFFF) return CliUsageError(CliNew, QStringLiteral("a herringbone chart has at most 65534 columns"));
  pattern.SetBeadPatternWidth(std::uint16_t(paired));
  if (!pattern.NewPattern(*style) || !pattern.MakeZoomList()) return CliRefused;
  return pattern.WritePatternFile(a.Positional.front()) ? CliSuccess : CliRefused;
}
}  // namespace

const TCliCommand CliNew{
    "new",
    "  glintweave-cli new --width W --height H [--style square|brick|peyote|two-drop|crochet|herringbone|raw]\n"
    "                 [--round | --twisted] OUT.bfp\n"
    "      Writes a new chart of W columns by H rows of base beads (style: square);\n"
    "      --round: worked in the round, its first and last columns touching.\n"
    "      crochet: a bead crochet rope W beads around (3 to 300), H rows of W beads.\n"
    "      herringbone: columns in pairs (an odd W is rounded up); --twisted: a twisted\n"
    "      tubular herringbone, in the round stepping up through three beads.\n"
    "      raw: right-angle weave, W units across by H units up.",
    RunNew};
