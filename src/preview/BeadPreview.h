#pragma once
// A chart drawn as beadwork: every bead a lit bead of its colour and finish,
// laid out in the chart's stitch with the thread showing in the gaps. Flat,
// or laid out to wrap around a tube (TubeView.h turns that into the tube).
#include "model/Beads_Classes.h"
#include "preview/BeadSprite.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <unordered_map>

constexpr int MinPreviewBeadPixels = 6;
// A chart of more colours than this (a photograph converted without a cap
// has hundreds of thousands) has each colour's channels rounded to 16 steps
// in its preview: a bead picture per colour would take minutes and gigabytes,
// and no one sees the difference at preview size.
constexpr int MaxPreviewExactColors = 4096;
constexpr int MaxPreviewBeadPixels = 80;
// A neutral grey thread on a white ground, unless the user says otherwise.
constexpr TColor DefaultThreadColor = MakeColor(0x9A, 0x9A, 0x9A);
constexpr TColor DefaultPreviewBackground = MakeColor(0xFF, 0xFF, 0xFF);

struct TPreviewOptions {
  EBeadShape Bead = EBeadShape::Cylinder;
  int BeadPixels = 24;  // a bead's diameter, across its hole: 6 to 80
  TColor Thread = DefaultThreadColor;
  TColor Background = DefaultPreviewBackground;
  bool operator==(const TPreviewOptions&) const = default;
};

// Where each bead of a chart goes in the preview. Wrapped layouts have no
// side margins and are exactly the tube's circumference wide: a bead pushed
// past the right edge by the stitch comes back at the left. Right-angle
// weave's beads lie along the sides of its units, their holes round the
// unit: Shape is a standing bead's cell (its hole up and down), a bead lying
// across takes it turned (ShapeAt).
struct TPreviewLayout {
  EPattern Style = BPsquare;
  TBeadCellShape Shape;
  int Columns = 0, Rows = 0;
  int MarginX = 0, MarginY = 0;
  bool Wrapped = false;
  // A spiral wrapped round its tube climbs half a bead a turn: each column
  // lies a little lower than the one before it (1) or after it (-1), so the
  // seam closes. 0 for every other layout.
  int Rise = 0;
  // A twisted herringbone tube: each round lies this many pixels further
  // round than the one below it, so its columns spiral. 0 otherwise.
  int Twist = 0;
  QSize Size;

  // How far below its stagger's place a column's beads lie, in pixels.
  int Drop(int column) const {
    if (Rise == 0 || Columns <= 0) return 0;
    const int steps = Rise > 0 ? column : Columns - 1 - column;
    return int(std::int64_t(steps) * Shape.Height / (2 * std::int64_t(Columns)));
  }

  // The cell of the beads of this row: Shape, turned for right-angle weave's
  // beads lying across.
  TBeadCellShape ShapeAt(int row) const;
  // The top-left corner of the bead's cell (before wrapping).
  QPoint CellOrigin(int row, int column) const;
  QRect CellRect(int row, int column) const {
    const TBeadCellShape s = ShapeAt(row);
    return {CellOrigin(row, column), QSize(s.Width, s.Height)};
  }
  // The centre of the bead's body.
  QPointF BeadCentre(int row, int column) const;
  QRectF BodyRect(int row, int column) const { return ShapeAt(row).Body.translated(CellOrigin(row, column)); }
};

TPreviewLayout MakePreviewLayout(EPattern style, int columns, int rows, const TPreviewOptions& options,
                                 bool wrapped = false);
// Wrapped, a chart worked as a spiral climbs round its tube as its stitch
// geometry joins the seam.
TPreviewLayout MakePreviewLayout(const TBeadPattern& pattern, const TPreviewOptions& options,
                                 bool wrapped = false);

class TBeadPreview {
public:
  explicit TBeadPreview(const TPreviewOptions& options = {}) : Options_(options) {}

  const TPreviewOptions& Options() const { return Options_; }
  // New options forget the bead pictures made for the old ones.
  void SetOptions(const TPreviewOptions& options);

  // The whole chart, flat or wrapped for a tube. An empty image when the
  // picture would be too large to have.
  QImage Render(const TBeadPattern& pattern, bool wrapped = false);
  // The same into picture, whose pixels are reused when it has the size.
  bool RenderInto(QImage& picture, const TBeadPattern& pattern, bool wrapped = false);
  // Draws the bead at index again into picture (made by Render with the same
  // layout); returns the picture's pixels that changed.
  QRect RedrawBead(QImage& picture, const TBeadPattern& pattern, int index, bool wrapped = false);

  // The bead pictures made so far, for tests and benchmarks.
  int CellsMade() const { return CellsMade_; }
  // The last whole picture rounded the colours (see MaxPreviewExactColors).
  bool RoundsColors() const { return Coarse_; }
  void ForgetCells();

private:
  const QImage& CellFor(const TBeadPattern& pattern, const StoredBead& bead, const TPreviewLayout& layout);
  bool RenderByLines(QImage& picture, const TBeadPattern& pattern, const TPreviewLayout& layout);
  // Copies cell to the bead's place, within clip (picture coordinates).
  void Put(QImage& picture, const TPreviewLayout& layout, const StoredBead& bead, const QImage& cell,
           const QRect& clip);
  // A rope round its tube: the bead's cell drawn again with the beads that
  // reach into it, in the order a whole picture draws them.
  void RedrawRopeCell(QImage& picture, const TBeadPattern& pattern, int index, const TPreviewLayout& layout);
  // Whether the chart shows more than MaxPreviewExactColors colours.
  static bool ManyColors(const TBeadPattern& pattern);

  TPreviewOptions Options_;
  TBeadCellShape CellShape_;
  std::unordered_map<std::uint64_t, QImage> Cells_;
  QImage Empty_;
  int CellsMade_ = 0;
  bool Coarse_ = false;
  TPreviewLayout LastLayout_;
  bool LastLayoutValid_ = false;
};

// A picture for a preview of that size, in large pages when it is large.
QImage MakePreviewImage(QSize size);

// The most pixels a preview picture may have; beyond it the picture is refused.
constexpr std::int64_t MaxPreviewPixels = std::int64_t(1) << 28;
