/*
 * Shared helpers that let the command-line tool open a chart file the way a chart window does, lay
 * it out, draw it, and check style options. OpenChart reads the file and lays it out at zoom 1,
 * writing its own line to standard error on failure, so callers only return. RenderChart lays out
 * a chart that is already open and attaches a picture to it. ParseStyle and StyleName turn style
 * names into EPattern values and back. ParseWorked and PairedWidth check the --round, --twisted
 * and --width options against the chosen style.
 */
#include "cli/Cli_Chart.h"
#include "platform/UserInterface.h"

#include <QDir>
#include <cstdio>

bool OpenChart(const TCliCommand& command, const QString& fileName, TBeadPattern& pattern) {
  pattern.SetBackGround(0x808080);
  // Native separators and the local 8-bit encoding are used only for the error message; the read
  // itself gets the name as it was given.
  const QByteArray name = QDir::toNativeSeparators(fileName).toLocal8Bit();
  if (!pattern.ReadPatternFile(fileName)) {
    std::fprintf(stderr, "glintweave-cli %s: \"%s\" is no chart that can be read\n", command.Name, name.constData());
    return false;
  }
  // Zoom mode and zoom 1 are set before MakeZoomList, so the layout is built at that zoom.
  pattern.SetIsZoom(true);
  pattern.SetZoom(1.0f);
  if (pattern.MakeZoomList()) return true;
  std::fprintf(stderr, "glintweave-cli %s: \"%s\" cannot be laid out\n", command.Name, name.constData());
  return false;
}

bool RenderChart(TBeadPattern& pattern, TChartPicture& picture) {
  pattern.SetIsZoom(true);
  if (!pattern.MakeZoomList()) return false;
  picture.SetPattern(&pattern);
  picture.SetSize(pattern.PictureSize());
  return true;
}

// Twisted is checked first, so --round together with --twisted on a herringbone chart gives
// Twisted. On any other style, --twisted gives a problem whether or not --round is given.
std::optional<EWorked> ParseWorked(bool round, EPattern style, QString& problem, bool twisted) {
  if (twisted && !IsHerringbone(style)) {
    problem = QStringLiteral("--twisted: only a herringbone tube can be twisted");
    return std::nullopt;
  }
  if (twisted) return EWorked::Twisted;
  if (!round) return EWorked::Flat;
  if (CanWorkInRound(style)) return EWorked::Round;
  problem = QStringLiteral("--round: a %1 chart cannot be worked in the round").arg(StyleName(style));
  return std::nullopt;
}

// For example, herringbone at width 7 returns 8 and prints a note. Herringbone at width 8, or
// brick at width 7, returns the width unchanged and prints nothing.
int PairedWidth(const TCliCommand& command, EPattern style, int width) {
  if (!IsHerringbone(style) || width % 2 == 0) return width;
  std::fprintf(stderr, "glintweave-cli %s: herringbone is worked in pairs of columns: width %d rounded up to %d\n",
               command.Name, width, width + 1);
  return width + 1;
}

std::optional<EPattern> ParseStyle(const QString& name, bool allowLoom) {
  if (name == QLatin1String("square")) return BPsquare;
  if (name == QLatin1String("brick")) return BPbrick;
  if (name == QLatin1String("peyote")) return BPpeyote;
  if (name == QLatin1String("two-drop")) return BP2DropPeyote;
  if (name == QLatin1String("crochet")) return BPcrochet;
  if (name == QLatin1String("herringbone")) return BPherringbone;
  if (name == QLatin1String("raw")) return BPraw;
  // Loom is accepted only when the caller allows it. Cheyenne has no name here, although StyleName
  // below names it.
  if (allowLoom && name == QLatin1String("loom")) return BPloom;
  return std::nullopt;
}

QString StyleName(EPattern style) {
  switch (style) {
    case BPbrick: return QStringLiteral("brick");
    case BPpeyote: return QStringLiteral("peyote");
    case BPcheyenne: return QStringLiteral("cheyenne");
    case BPsquare: return QStringLiteral("square");
    case BPloom: return QStringLiteral("loom");
    case BP2DropPeyote: return QStringLiteral("two-drop");
    case BPcrochet: return QStringLiteral("crochet");
    case BPherringbone: return QStringLiteral("herringbone");
    case BPraw: return QStringLiteral("raw");
  }
  // Returns an empty string for any value the switch does not name.
  return QString();
}
