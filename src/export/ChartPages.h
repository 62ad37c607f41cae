#pragma once
// The printed chart: a cover page, the chart tiled over as many pages as it
// needs (every bead with its key, row and column numbers, a bold line every
// ten beads, a small map of the whole chart), the legend and the word chart.
// Right-angle weave is drawn, cut and numbered in units.
// It paints on any paged device: a PDF writer, or a printer from the frame.
#include "export/ChartLegend.h"
#include "export/ShoppingList.h"
#include "export/WordChart.h"
#include "model/BeadSize.h"

#include <QImage>
#include <QPageLayout>
#include <QSizeF>
#include <QStringList>
#include <functional>

class QIODevice;
class QPagedPaintDevice;
class QPainter;

struct TPrintOptions {
  bool Letter = false;      // A4 otherwise
  bool Landscape = false;
  bool BlackAndWhite = false;
  // The bead as it lies in a square chart (hole along the row): an 11/0
  // cylinder bead is 1.3 mm wide and 1.6 mm tall there; brick turns it.
  double BeadWidthMm = CylinderBeadMm.Width;
  double BeadHeightMm = CylinderBeadMm.Height;
  bool TrueScale = false;   // cells at the bead's own size, with a 5 cm scale bar
  // Rows and columns of the neighbouring page each chart page repeats, drawn
  // paler, so taped pages line up.
  int PageOverlap = 2;
  // The legend's grams and packs (the chart's bead type gives beads per gram).
  double SparePercent = 10;
  double PackGrams = 5.0;
};

inline constexpr int MaxPageOverlap = 5;

// The bead sizes, in millimetres each way, that the pages accept.
inline constexpr double MinBeadMm = 0.5;
inline constexpr double MaxBeadMm = 20;

// Width and height of one bead on the chart's page, in millimetres.
QSizeF BeadFootprintMm(EPattern style, const TPrintOptions& options);
// The finished piece's size in millimetres, and in whole millimetres.
QSizeF FinishedSizeMmF(const TBeadPattern& pattern, const TPrintOptions& options);
QSize FinishedSizeMm(const TBeadPattern& pattern, const TPrintOptions& options);
// The paper, orientation and margins the options ask for.
QPageLayout PageLayoutFor(const TPrintOptions& options);

// A part of the chart that one page shows.
struct TTile {
  int FirstColumn = 0, Columns = 0;
  int FirstRow = 0, Rows = 0;
  // The neighbours' columns to the left and rows above shown again, paler.
  int OverlapColumns = 0, OverlapRows = 0;
};

// Splits count beads into strips of at most capacity over as few pages as
// that allows, spread evenly: in whole tens where they fit, never leaving a
// strip of fewer than ten beads on its own when it fits beside the others.
std::vector<std::pair<int, int>> SplitStrips(int count, int capacity);

// Called with the percentage done; false stops the printing.
using TPrintProgress = std::function<bool(int percent)>;

class TChartPages {
public:
  TChartPages(const TBeadPattern& pattern, const QString& chartName, const TPrintOptions& options);

  // Lays the pages out for a device; Paint does this itself.
  void Layout(QPagedPaintDevice& device);
  // The parts of the chart the pages show, in cells of the drawn grid (a
  // unit of right-angle weave), and the size of a cell and of a bead on them.
  const std::vector<TTile>& Tiles() const { return FTiles; }
  QSizeF CellMm() const { return FCell; }
  QSizeF BeadMm() const { return FBead; }
  int PageCount() const;
  const TLegend& Legend() const { return FLegend; }

  // Paints every page onto the device, keeping its page layout. False, with
  // why set, when the device cannot be painted or progress said stop.
  bool Paint(QPagedPaintDevice& device, QString& why, const TPrintProgress& progress = {});

private:
  struct TPaint;
  void PaintCover(TPaint& p);
  void PaintTile(TPaint& p, const TTile& tile, int page);
  void PaintMiniMap(TPaint& p, const TTile& tile, const QRectF& box);
  void PaintScaleBar(TPaint& p, const QPointF& at);
  void PaintLegendPage(TPaint& p, int first, int count, bool last, int page);
  void PaintWordPage(TPaint& p, int first, int count, int page);
  void PaintFooter(TPaint& p, int page);
  // Wraps the legend's names to their column and splits the legend into pages.
  void LayoutLegend(QPagedPaintDevice& device);
  // The whole chart, a few pixels per bead, in its stagger.
  QImage ChartPicture() const;

  const TBeadPattern& FPattern;
  QString FName;
  TPrintOptions FOptions;
  TLegend FLegend;
  TShoppingList FShopping;  // the legend's grams and packs
  QStringList FWordLines;  // wrapped to the page's width by Layout
  QImage FPicture;

  // Layout, in millimetres on the page's paintable area.
  QSizeF FArea;
  QSizeF FCell;
  QSizeF FBead;  // upright, as a charted stitch's cell holds it
  double FLabelWidth = 0, FColumnBand = 0, FHeader = 0;
  std::vector<TTile> FTiles;
  int FLegendPages = 1;
  // The legend's names wrapped to their column, and where each legend page starts.
  std::vector<QStringList> FLegendNames;
  std::vector<int> FLegendStarts;
  double FLegendLineMm = 4;
  int FWordsPerPage = 1, FWordPages = 0;
  std::vector<QString> FRowLabels;
};

// The whole printed chart as a PDF document written into out.
bool WriteChartPdf(QIODevice& out, const TBeadPattern& pattern, const QString& chartName,
                   const TPrintOptions& options, QString& why,
                   const TPrintProgress& progress = {});
