/*
 * RunPictureConvert makes a chart from a picture when the convert command is given a bead size,
 * colour limit, palette, dither or region option, or the crochet, herringbone or raw style. It
 * first checks every option into TChartSettings and only then reads the picture and any palette,
 * so a bad option costs no read. If no size is given, it derives the width from the cell walk's
 * column count. MakeChart produces the beads, which are reported on standard output, optionally
 * painted into a preview, then imported into a pattern that is laid out at zoom 1 and written.
 */
#include "cli/Cli_ConvertPicture.h"

#include "cli/Cli_Chart.h"
#include "conversion/PictureChart.h"
#include "conversion/PictureImport.h"
#include "conversion/ScanForm_Walk.h"
#include "platform/Picture.h"
#include "platform/UserInterface.h"

#include <QPainter>
#include <cstdio>

namespace {

// The range is inclusive at both ends. An absent option reads as empty text, which toInt fails on,
// so callers only ask for options that are present.
std::optional<int> ParseCount(const TCliArgs& a, const char* name, int low, int high) {
  bool ok = false;
  const int v = a.Options.value(QLatin1String(name)).toInt(&ok);
  if (!ok || v < low || v > high) return std::nullopt;
  return v;
}

// The columns the cell walk gives at a bead size, so --bead-size still
// sizes a chart when only colours are asked for.
int WalkColumns(int pictureWidth, int beadSize, EPattern style) {
  const int s = CellWidth(beadSize, style);
  int columns = 0;
  // For example, with a picture 100 pixels wide and s = 10, x takes the values 1, 11, …, 81 (while
  // x < 89), giving 9 columns. Right-angle weave then halves that to 4.
  for (int x = 1; x < pictureWidth - s - 1; x += s) ++columns;
  // A unit of right-angle weave spans a bead lying across and a standing one.
  if (IsRaw(style)) columns /= 2;
  // A picture narrower than about two cells gives 0 columns from the loop and is raised to 1.
  return std::max(columns, 1);
}

// The picture painted with the beads' colours cell by cell.
QImage PreviewOf(const QImage& picture, const TChartResult& chart, EPattern style) {
  QImage out(picture.size(), QImage::Format_RGB32);
  // The white fill under the picture makes transparent pixels show as white outside the painted
  // cells.
  out.fill(Qt::white);
  QPainter painter(&out);
  painter.drawImage(0, 0, picture);
  // The geometry is built from the chart's own size, so CellRect can map each bead's row and
  // column onto the picture's pixels.
  const TStitchGeometry stitch(style, chart.Columns, chart.Rows);
  for (const ConvertedBead& b : chart.Beads) {
    if (b.Status != BeadPainted) continue;  // removed, or between right-angle weave's units
    painter.fillRect(CellRect(stitch, b.Row, b.Column, {chart.Columns, chart.Rows}, picture.size()),
                     ToQColor(b.Color));
  }
  return out;
}

}  // namespace

int RunPictureConvert(const TCliCommand& command, const TCliArgs& a) {
  const auto style = ParseStyle(a.Options.value("style", "square"), true);
  if (!style) return CliUsageError(command, QStringLiteral("unknown style"));
  // The size and bead-size conflicts are refused before any value is parsed.
  if (a.Options.contains("width") && a.Options.contains("height"))
    return CliUsageError(command, QStringLiteral("give --width or --height, not both"));
  if ((a.Options.contains("width") || a.Options.contains("height")) && a.Options.contains("bead-size"))
    return CliUsageError(command, QStringLiteral("--bead-size does not go with --width or --height"));
  // --reduce is refused whenever this path is taken, including when only the style led here.
  if (a.Options.contains("reduce"))
    return CliUsageError(command, QStringLiteral("--reduce does not go with --width, --height, --colors, "
                                                 "--palette or --dither"));
  TChartSettings settings;
  settings.Style = *style;
  QString problem;
  const auto worked = ParseWorked(a.Options.contains("round"), *style, problem, a.Options.contains("twisted"));
  if (!worked) return CliUsageError(command, problem);
  settings.Worked = *worked;
  if (a.Options.contains("width")) {
    const auto v = ParseCount(a, "width", 1, 0xFFFF);
    if (!v) return CliUsageError(command, QStringLiteral("--width takes a number of beads from 1"));
    // An odd herringbone width is rounded up to whole pairs here, after the range check.
    settings.Width = PairedWidth(command, *style, *v);
  }
  if (a.Options.contains("height")) {
    const auto v = ParseCount(a, "height", 1, 0xFFFF);
    if (!v) return CliUsageError(command, QStringLiteral("--height takes a number of beads from 1"));
    settings.Height = *v;
  }
  // When --bead-size is absent, 13 is used, the same default as the cell walk path.
  int beadSize = 13;
  if (a.Options.contains("bead-size")) {
    const auto v = ParseCount(a, "bead-size", 1, 22);
    if (!v) return CliUsageError(command, QStringLiteral("--bead-size takes 1 to 22"));
    beadSize = *v;
  }
  if (a.Options.contains("colors")) {
    const auto v = ParseCount(a, "colors", MinColorLimit, MaxColorLimit);
    if (!v) return CliUsageError(command, QStringLiteral("--colors takes 2 to 256"));
    settings.Colors = *v;
  }
  if (a.Options.contains("min-region")) {
    const auto v = ParseCount(a, "min-region", MinCleanRegion, MaxCleanRegion);
    if (!v) return CliUsageError(command, QStringLiteral("--min-region takes 1 to 20"));
    settings.MinRegion = *v;
  }
  // "ordered" and "ordered-8x8" both select the 8×8 matrix, and "none" keeps the setting as it is.
  // Any other text is a usage error.
  const QString dither = a.Options.value("dither", "none");
  if (dither == QLatin1String("floyd-steinberg")) settings.Dither = EDither::FloydSteinberg;
  else if (dither == QLatin1String("ordered") || dither == QLatin1String("ordered-8x8")) settings.Dither = EDither::Ordered8;
  else if (dither == QLatin1String("ordered-4x4")) settings.Dither = EDither::Ordered4;
  else if (dither != QLatin1String("none"))
    return CliUsageError(command, QStringLiteral("--dither takes none, floyd-steinberg, ordered (8x8) or ordered-4x4"));
  const QString preview = a.Options.value("preview");
  // The suffix is checked ignoring case, so PREVIEW.PNG is accepted.
  if (a.Options.contains("preview") && !preview.endsWith(QLatin1String(".bmp"), Qt::CaseInsensitive) &&
      !preview.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
    return CliUsageError(command, QStringLiteral("the preview must end in .bmp or .png"));

  const TPictureRead read = ReadPictureFile(a.Positional[0]);
  if (!read) {
    std::fprintf(stderr, "%s\n", qPrintable(read.Error));
    return CliRefused;
  }
  if (a.Options.contains("palette")) {
    TCatalogue catalogue = ReadCatalogue(a.Options.value("palette"));
    if (!catalogue) {
      std::fprintf(stderr, "%s\n", qPrintable(catalogue.Error));
      return CliRefused;
    }
    settings.Palette = std::move(catalogue.Colors);
  }
  // When neither --width nor --height is given, the width the cell walk would produce at this bead
  // size is used. This lets --bead-size still decide the chart's size when only colours are asked
  // for.
  if (settings.Width == 0 && settings.Height == 0)
    settings.Width = WalkColumns(read.Image.width(), beadSize, settings.Style);

  const TChartResult chart = MakeChart(read.Image, settings);
  if (!chart.Error.isEmpty()) {
    std::fprintf(stderr, "%s\n", qPrintable(chart.Error));
    return CliRefused;
  }
  // The report reaches standard output before the preview or the chart is written, so it is
  // printed even if a later write fails.
  std::printf("Rows %d\nColumns %d\nColors %d\nMean DE2000 %.2f\nMax DE2000 %.2f\n%s\n%s\n", chart.Rows,
              chart.Columns, chart.ColorCount(), chart.MeanDeltaE, chart.MaxDeltaE,
              qPrintable(IsolatedBeadsLine(chart.Isolation)), qPrintable(ColoursLine(chart.ColorCount())));
  // Right-angle weave's rows and columns are its store's; its size is in units.
  if (const TStitchGeometry stitch(settings.Style, chart.Columns, chart.Rows, settings.Worked); stitch.Raw())
    std::printf("Units %d by %d\nBeads %lld\n", stitch.UnitsAcross(), stitch.UnitsUp(), (long long)stitch.BeadCount());
  // Flushing here keeps the report ahead of any error a later step prints to standard error.
  std::fflush(stdout);

  if (a.Options.contains("preview")) {
    TPicture picture;
    // The preview paints over the picture as it was read, not over any picture changed during
    // conversion.
    picture.Assign(PreviewOf(read.Image, chart, settings.Style));
    QString error;
    if (!picture.Save(preview, &error)) {
      ShowSystemError(error);
      return CliRefused;
    }
  }

  // As a chart window built from a conversion result: import, then zoom 1 and relayout.
  TBeadPattern pattern(6, 9);
  pattern.SetBeadPattern(settings.Style);
  pattern.SetWorked(settings.Worked);
  pattern.SetBackGround(0x808080);
  if (!pattern.ImportBeads(chart.Beads)) return CliRefused;
  // The chart's palette, finishes and names are assigned after ImportBeads succeeds, and before
  // the layout and the write.
  pattern.ColorList() = chart.Palette;
  pattern.SetFinishes(chart.Finishes);
  pattern.Names() = chart.Names;
  pattern.SetIsZoom(true);
  pattern.SetZoom(1.0f);
  if (!pattern.MakeZoomList()) return CliRefused;
  return pattern.WritePatternFile(a.Positional[1]) ? CliSuccess : CliRefused;
}
