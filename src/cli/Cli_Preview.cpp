// glintweave-cli preview: the chart drawn as woven beads, flat or around a tube.
#include "cli/CliCommands.h"
#include "cli/Cli_Chart.h"

#include "platform/SaveFile.h"
#include "platform/UserInterface.h"
#include "preview/BeadPreview.h"
#include "preview/TubeView.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>

extern const TCliCommand CliPreview;

namespace {

// Exactly six hex digits are needed. "FFF" parses but fails the length test, and "ff8000" gives
// red 255, green 128, blue 0.
std::optional<TColor> ParseHexColor(const QString& hex) {
  bool good = false;
  const uint rgb = hex.toUInt(&good, 16);
  if (!good || hex.size() != 6) return std::nullopt;
  return MakeColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

int RunPreview(const QStringList& args) {
  if (CliWantsHelp(CliPreview, args)) return CliSuccess;
  // Every preview option takes a value, and there are no bare flags.
  const TCliArgs a = ParseCliArgs(args, {"bead", "bead-pixels", "tube", "thread", "background"});
  if (!a.Problem.isEmpty()) return CliUsageError(CliPreview, a.Problem);
  if (a.Positional.size() != 2)
    return CliUsageError(CliPreview, QStringLiteral("a pattern file and an output picture are needed"));
  const QString out = a.Positional[1];
  // Only the suffix is compared, lower-cased, so "OUT.PNG" passes.
  if (QFileInfo(out).suffix().toLower() != QLatin1String("png"))
    return CliUsageError(CliPreview, QStringLiteral("the output picture must end in .png"));

  TPreviewOptions options;
  const QString bead = a.Options.value("bead", "cylinder");
  if (bead == QLatin1String("cylinder")) options.Bead = EBeadShape::Cylinder;
  else if (bead == QLatin1String("round")) options.Bead = EBeadShape::Round;
  else return CliUsageError(CliPreview, QStringLiteral("--bead takes cylinder or round"));
  if (a.Options.contains("bead-pixels")) {
    bool good = false;
    // The value is stored before it is checked, but a bad one returns at once, so options never
    // reach the renderer out of range.
    options.BeadPixels = a.Options.value("bead-pixels").toInt(&good);
    if (!good || options.BeadPixels < MinPreviewBeadPixels || options.BeadPixels > MaxPreviewBeadPixels)
      return CliUsageError(CliPreview, QStringLiteral("--bead-pixels takes %1 to %2")
                                           .arg(MinPreviewBeadPixels).arg(MaxPreviewBeadPixels));
  }
  std::optional<double> tube;
  if (a.Options.contains("tube")) {
    // The angle must lie in [0, 360), so fractional turns such as 359.5 pass.
    tube = ParseCliNumber(a.Options.value("tube"));
    if (!tube || *tube < 0 || *tube >= 360)
      return CliUsageError(CliPreview, QStringLiteral("--tube takes 0 to 359 degrees"));
  }
  // Both colours share one parser. The conditional picks which field receives the parsed value.
  for (const char* name : {"thread", "background"}) {
    if (!a.Options.contains(name)) continue;
    const std::optional<TColor> color = ParseHexColor(a.Options.value(name));
    if (!color)
      return CliUsageError(CliPreview, QStringLiteral("--%1 takes RRGGBB in hexadecimal").arg(QLatin1String(name)));
    (QLatin1String(name) == QLatin1String("thread") ? options.Thread : options.Background) = *color;
  }

  TBeadPattern pattern(6, 9);
  if (!OpenChart(CliPreview, a.Positional[0], pattern)) return CliRefused;
  TBeadPreview preview(options);
  // Renders flat first. The second argument tells the renderer that a tube wrap follows.
  QImage picture = preview.Render(pattern, tube.has_value());
  // The wrap runs only on a drawn flat picture. A null result from either step ends in the size
  // message below.
  if (!picture.isNull() && tube) picture = TTubeView().Render(picture, *tube, options.Background);
  if (picture.isNull()) {
    ShowSystemError(QStringLiteral("%1: the preview is too large to draw; try fewer --bead-pixels.")
                        .arg(QDir::toNativeSeparators(a.Positional[0])));
    return CliRefused;
  }
  // The PNG goes through the device SaveWith supplies, and the writer's own error text becomes the
  // failure reason.
  const TSaveResult saved = SaveWith(out, [&](QIODevice& device, QString& why) {
    QImageWriter writer(&device, "png");
    if (writer.write(picture)) return true;
    why = writer.errorString();
    return false;
  });
  if (!saved) {
    ShowSystemError(saved.Message);
    return CliRefused;
  }
  return CliSuccess;
}

}  // namespace

const TCliCommand CliPreview{
    "preview",
    "  glintweave-cli preview FILE.bfp OUT.png [--bead cylinder|round] [--bead-pixels N]\n"
    "                 [--tube DEGREES] [--thread RRGGBB] [--background RRGGBB]\n"
    "      Draws the chart as woven beads, each lit as its colour's finish shows it:\n"
    "      bead diameter 6 to 80 pixels (24); --tube wraps the chart around a tube\n"
    "      turned that many degrees (0 to 359); thread grey, background white unless\n"
    "      given, red first in hexadecimal.",
    RunPreview};
