// glintweave-cli convert: a bitmap picture made into a chart, as the conversion
// window's Convert (zoom 10, outlines off) and the chart window built from its
// result make it.
#include "cli/CliCommands.h"
#include "cli/Cli_Chart.h"

#include "cli/Cli_ConvertPicture.h"
#include "conversion/LoadImage.h"
#include "conversion/PictureImport.h"
#include "conversion/RegionCleanup.h"
#include "conversion/ScanForm_Walk.h"
#include "platform/BoundedRead.h"
#include "platform/UserInterface.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <cstdio>
#include <unistd.h>

extern const TCliCommand CliConvert;

namespace {

// A bar on stderr, redrawn only when the percentage changes.
class TTerminalBar final : public TProgressSink {
public:
  explicit TTerminalBar(const char* label) : Label(label) {}
  ~TTerminalBar() override { Finish(); }
  void Progress(int percent) override {
    if (percent == Last) return;
    Last = percent;
    const int filled = percent * 40 / 100;
    std::fprintf(stderr, "\r%s [%.*s%*s] %3d%%", Label, filled,
                 "########################################", 40 - filled, "", percent);
    std::fflush(stderr);
  }
  void Finish() {
    if (Last < 0) return;
    Progress(100);
    std::fputc('\n', stderr);
    Last = -1;
  }

private:
  const char* Label;
  int Last = -1;
};

std::optional<std::uint8_t> ParseReduce(const QString& text) {
  if (text == QLatin1String("0")) return ReduceNone;
  if (text == QLatin1String("12")) return Reduce12;
  if (text == QLatin1String("25")) return Reduce25;
  if (text == QLatin1String("38")) return Reduce38;
  if (text == QLatin1String("50")) return Reduce50;
  return std::nullopt;
}

// A picture in a format other than the Windows bitmap, told by its content.
// Only regular files are looked at: a look into a pipe would take bytes the
// bitmap reader needs, and pipes and devices go to that bounded reader.
bool IsOtherPicture(const QString& fileName) {
  if (!QFileInfo(fileName).isFile()) return false;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return false;
  if (file.peek(2) == QByteArrayLiteral("BM")) return false;
  QImageReader reader(&file);
  reader.setDecideFormatFromContent(true);
  // Formats without a signature (TGA) would claim almost any file.
  return reader.canRead() && reader.format() != QByteArrayLiteral("tga");
}

// The bead grid's conversion is for a size, a colour limit or a palette; an
// option given at the value the walk has anyway (no dithering, no region
// clean-up) changes nothing and keeps the walk.
bool AsksForPictureConversion(const TCliArgs& a) {
  for (const char* option : {"width", "height", "colors", "palette"})
    if (a.Options.contains(QLatin1String(option))) return true;
  if (a.Options.contains("dither") && a.Options.value("dither") != QLatin1String("none")) return true;
  if (a.Options.contains("min-region")) {
    bool ok = false;
    if (a.Options.value("min-region").toInt(&ok) != 1 || !ok) return true;
  }
  return false;
}

int RunConvert(const QStringList& args) {
  if (CliWantsHelp(CliConvert, args)) return CliSuccess;
  const TCliArgs a = ParseCliArgs(args, {"style", "bead-size", "reduce", "preview", "width", "height",
                                         "colors", "palette", "dither", "min-region"},
                                  {"round", "twisted"});
  if (!a.Problem.isEmpty()) return CliUsageError(CliConvert, a.Problem);
  if (a.Positional.size() != 2)
    return CliUsageError(CliConvert, QStringLiteral("a picture and an output pattern file are needed"));
  // A chart written under a picture's name would be a pattern file in disguise.
  if (!a.Positional[1].endsWith(QLatin1String(".bfp"), Qt::CaseInsensitive))
    return CliUsageError(CliConvert, QStringLiteral("the output %1 must be a pattern file ending in .bfp")
                                         .arg(a.Positional[1]));
  // The cell walk lays a plain grid; a rope, herringbone's pairs and
  // right-angle weave's units are not.
  if (AsksForPictureConversion(a) || a.Options.value("style") == QLatin1String("crochet") ||
      a.Options.value("style") == QLatin1String("herringbone") || a.Options.value("style") == QLatin1String("raw"))
    return RunPictureConvert(CliConvert, a);

  const auto style = ParseStyle(a.Options.value("style", "square"), true);
  if (!style) return CliUsageError(CliConvert, QStringLiteral("unknown style"));
  QString problem;
  const auto worked = ParseWorked(a.Options.contains("round"), *style, problem, a.Options.contains("twisted"));
  if (!worked) return CliUsageError(CliConvert, problem);
  bool ok = false;
  const int beadSize = a.Options.value("bead-size", "13").toInt(&ok);
  if (!ok || beadSize < 1 || beadSize > 22)
    return CliUsageError(CliConvert, QStringLiteral("--bead-size takes 1 to 22"));
  const auto mask = ParseReduce(a.Options.value("reduce", "0"));
  if (!mask) return CliUsageError(CliConvert, QStringLiteral("--reduce takes 0, 12, 25, 38 or 50"));
  const QString preview = a.Options.value("preview");
  if (a.Options.contains("preview")) {
    const QString suffix = QFileInfo(preview).suffix().toLower();
    if (suffix != QLatin1String("bmp") && suffix != QLatin1String("png"))
      return CliUsageError(CliConvert, QStringLiteral("the preview must end in .bmp or .png"));
  }

  const QString pictureFile = a.Positional[0];
  const bool terminal = isatty(fileno(stderr));
  TWalkSettings settings;
  settings.BeadSize = beadSize;
  settings.ConvertStyle = *style;
  settings.ReduceMask = *mask;
  settings.Converting = true;
  ConvertedBeads beads;
  TWalkResult result;
  TPicture work;
  auto walk = [&](auto& pixels) {
    TTerminalBar bar("Progress of Conversion");
    result = WalkCells(pixels, settings, beads, terminal ? &bar : nullptr);
  };
  const bool wantsPreview = a.Options.contains("preview");
  if (IsOtherPicture(pictureFile)) {
    // Pictures other than bitmaps are decoded by their content and laid on
    // white, as a bitmap has no transparency for the walk to meet.
    const TPictureRead read = ReadPictureFile(pictureFile);
    if (!read) {
      std::fprintf(stderr, "%s\n", qPrintable(read.Error));
      return CliRefused;
    }
    QImage opaque(read.Image.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    QPainter(&opaque).drawImage(0, 0, read.Image);
    work.Assign(opaque);
    walk(work);
  } else if (TBitmapBands bands; !wantsPreview && bands.Open(pictureFile)) {
    // Without a preview nothing needs the painted picture: the common 24-bit
    // bitmap is walked a few rows at a time as they are read, with no copy of
    // the file or of the picture.
    walk(bands);
  } else {
    TImageLoad reader;
    if (!reader.LoadBitmap(pictureFile)) {
      // The reader refuses unreadable files and pipes without a word of its own.
      const QFileInfo info(pictureFile);
      if (info.exists() && !info.isFile())
        std::fprintf(stderr, "glintweave-cli convert: %s\n", qPrintable(NotRegularFileText(pictureFile)));
      else if (!info.isFile() || !info.isReadable())
        std::fprintf(stderr, "glintweave-cli convert: cannot read %s\n", qPrintable(pictureFile));
      else
        std::fprintf(stderr, "glintweave-cli convert: %s was refused\n", qPrintable(pictureFile));
      return CliRefused;
    }
    // Read from a pipe or a device, it is walked where its pixels lie in the bytes read.
    const std::optional<TBgrRows> rows =
        wantsPreview ? std::nullopt : PlainBitmapRows(reader.BitmapData());
    if (rows) {
      walk(*rows);
    } else {
      TPicture source;
      if (!DecodePicture(reader.BitmapData(), source, work, DecodedPictureCap, pictureFile)) {
        std::fprintf(stderr, "glintweave-cli convert: %s was refused\n", qPrintable(pictureFile));
        return CliRefused;
      }
      // Nothing here restores the picture, so the walk may draw on the decoded
      // pixels themselves instead of a copy of them.
      source.SetSize(0, 0);
      walk(work);
    }
  }
  if (result.Failed) return CliRefused;
  std::printf("Rows %d\nColumns %d\n", result.Rows, result.Columns);
  std::fflush(stdout);

  if (wantsPreview) {
    QString error;
    if (!work.Save(preview, &error)) {
      ShowSystemError(error);
      return CliRefused;
    }
  }
  if (beads.empty()) {
    std::fprintf(stderr, "The picture is too small for a single bead at this bead size.\n");
    return CliRefused;
  }

  // As a chart window built from a conversion result: import, then zoom 1 and relayout.
  TBeadPattern pattern(6, 9);
  pattern.SetBeadPattern(*style);
  pattern.SetBackGround(0x808080);
  bool imported = false;
  {
    TTerminalBar bar("Converting To Glintweave Format.");
    pattern.SetProgressHandle(terminal ? &bar : nullptr);
    imported = pattern.ImportBeads(beads);
    pattern.SetProgressHandle(nullptr);
  }
  if (!imported) return CliRefused;
  pattern.SetWorked(*worked);
  pattern.SetIsZoom(true);
  pattern.SetZoom(1.0f);
  if (!pattern.MakeZoomList()) return CliRefused;
  std::printf("%s\n%s\n", qPrintable(IsolatedBeadsLine(ChartIsolation(pattern))),
              qPrintable(ColoursLine(ChartColorCount(pattern))));
  std::fflush(stdout);
  return pattern.WritePatternFile(a.Positional[1]) ? CliSuccess : CliRefused;
}

}  // namespace

const TCliCommand CliConvert{
    "convert",
    "  glintweave-cli convert PICTURE OUT.bfp [--style square|brick|peyote|two-drop|loom|crochet|\n"
    "                 herringbone|raw] [--round | --twisted]\n"
    "                 [--bead-size 1..22] [--reduce 0|12|25|38|50] [--preview PREVIEW.bmp|PREVIEW.png]\n"
    "                 [--width N | --height N] [--colors 2..256] [--palette FILE.pal|FILE.csv|delica]\n"
    "                 [--dither none|floyd-steinberg|ordered|ordered-4x4] [--min-region 1..20]\n"
    "      Converts a picture (BMP, PNG, JPEG, GIF, WebP, TIFF ...) into a chart (square,\n"
    "      bead size 13, no reduction) and prints its rows and columns; --preview writes the\n"
    "      picture painted with the converted colours. --width or --height gives the chart's\n"
    "      size in beads (the bead's real shape keeps the picture's proportions), --colors\n"
    "      caps the number of colours, --palette keeps to a palette file, a catalogue CSV\n"
    "      (code,name,hex) or the Miyuki Delica 11/0 catalogue, --dither diffuses the error;\n"
    "      with any of these the cells are averaged in linear light, transparent cells become\n"
    "      removed beads, and the report adds Colors and the mean and largest CIEDE2000\n"
    "      difference from the cells' own colours. --min-region recolours every same-colour\n"
    "      region smaller than that from its neighbours (2 with --colors or --palette, else 1);\n"
    "      --dither ordered mixes colours with an 8x8 Bayer matrix (ordered-4x4: 4x4).\n"
    "      crochet: a bead crochet rope --width beads around (3 to 300), the picture laid\n"
    "      over the rope unrolled.\n"
    "      raw: right-angle weave, --width or --height counting units; each bead takes the\n"
    "      colour of the picture around its centre.\n"
    "      Every conversion reports its isolated beads and colours.",
    RunConvert};
