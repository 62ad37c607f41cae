#pragma once
// The stitch geometry: the one place that knows how a chart's beads lie in
// its stitch and how it is worked. Where a bead sits (in bead units and in
// picture pixels), its proportions, which beads touch it, which bead lies
// nearest a point, its mirror partner and the order the beads are worked
// all come from here; a new stitch or a new way of working is taught here
// and nowhere else.
//
// Bead units: columns one apart, rows one apart, a staggered bead half a
// unit along, as the beads rest in the woven piece. The hot questions are
// inline and free of branches on the style: the stagger is kept as masks.
//
// A bead crochet rope N around is no grid with a stagger. Its k-th bead
// crocheted (k = 0 the first; kept at row H - 1 - k / N, column k % N, so
// the chart's bottom row is crocheted first) lies k / (N + 1/2) turns round
// the rope. Unrolled flat, drawn row j = floor(2k / (2N + 1)) holds the
// beads from j (N + 1/2) on: rows of N + 1 and N beads alternating, every
// odd drawn row half a bead along, the first drawn row at the bottom. A bead
// touches the beads 1, N and N + 1 places before and after it.
//
// Right-angle weave is a lattice of units, rings of four beads, each shared
// bead belonging to two units. A chart U units across by V up is kept U + 1
// columns by 2V + 1 rows: the even rows (0, 2, ... from the top) hold the
// beads lying across, the units' tops and bottoms, in columns 0 .. U - 1;
// the odd rows the standing beads, the units' sides, in columns 0 .. U.
// Column U of an even row is no bead: a place of the store that is never
// counted, painted, drawn or listed (IsBead). In the round the last unit
// joins the first, its right side the first unit's left, so column U holds
// no bead in any row. Unit (j, i) is the ring of the beads (2j, i) on top,
// (2j + 2, i) below and (2j + 1, i), (2j + 1, i + 1) at its sides; its centre
// lies at (i + 1/2, j + 1/2) in unit pitch, which is the bead units of this
// stitch.
#include <QString>
#include <algorithm>
#include <cstdint>
#include <vector>

enum EPattern : std::uint8_t {
  BPbrick = 0,
  BPpeyote = 1,
  BPcheyenne = 2,
  BPsquare = 3,
  BPloom = 4,
  BP2DropPeyote = 5,
  BPcrochet = 6,  // bead crochet rope
  BPherringbone = 7,
  BPraw = 8,  // right-angle weave
};
constexpr bool IsValidPattern(int style) { return style >= 0 && style <= 8; }
// Right-angle weave: beads on the sides of four-bead units (see above).
constexpr bool IsRaw(EPattern s) { return s == BPraw; }
// Herringbone: its columns in pairs (2k, 2k + 1), each bead leaning towards
// its partner, the pairs a little apart; rows not staggered.
constexpr bool IsHerringbone(EPattern s) { return s == BPherringbone; }
// The gap between two pairs of herringbone columns, in beads, and how far a
// bead leans towards its partner, in degrees from upright.
constexpr double HerringbonePairGap = 0.25;
constexpr double HerringboneLeanDegrees = 14;
// A bead crochet rope: its beads kept N to a row in the order they are
// crocheted, drawn unrolled on the rope's helix.
constexpr bool IsRope(EPattern s) { return s == BPcrochet; }
// The beads around a bead crochet rope: its chart's width.
constexpr int MinRopeAround = 3, MaxRopeAround = 300;
// Styles whose rows are staggered and whose beads lie on their side.
constexpr bool IsBrickLayout(EPattern s) { return s == BPbrick || s == BPcheyenne; }
// Styles whose columns are staggered (peyote and two-drop peyote).
constexpr bool IsPeyoteLayout(EPattern s) { return s == BPpeyote || s == BP2DropPeyote; }

// How a chart is worked: flat, turning at each edge, or in the round, its
// first and last columns touching as the beads do on the tube.
enum class EWorked : std::uint8_t {
  Flat = 0,
  Round = 1,
  Twisted = 2,  // twisted tubular herringbone: in the round, stepping up through three
};

// Whether this style can be worked flat or in the round; a rope is only ever
// a rope.
constexpr bool CanWorkInRound(EPattern s) { return s != BPcheyenne && s != BPcrochet; }

// A centre in bead units.
struct TStitchPoint {
  double X = 0;
  double Y = 0;
};

// A bead's width and height as it rests in the woven piece: the chart's bead
// at zoom 1 without gaps.
struct TBeadProportions {
  double Width = 1;
  double Height = 1;
};

// Where the beads of a chart's picture lie: the origin, the bead's size and
// the pitches (bead plus gap), all in pixels.
struct TPixelLayout {
  int Left = 0, Top = 0, BeadWidth = 0, BeadHeight = 0;
  int ColumnPitch = 0, RowPitch = 0;
};

// A bead's rectangle in pixels: right and bottom one past the last pixel.
struct TPixelRect {
  std::int64_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// One line of the chart as it is worked at the bead table: its label ("1&2",
// "7", "Round 3"), its direction, whether it ends with a step-up or an
// odd-count turn, and its beads as indices into the chart, in working order.
struct TWorkedLine {
  QString Word = QStringLiteral("Row");  // "Row", "Round", "Turn" or "String"
  QString Label;
  bool Round = false;        // a round or a turn: one way round the tube, no direction
  bool FromRight = false;
  bool StepUp = false;       // a round that ends by stepping up
  bool OddCountTurn = false; // a flat odd-count peyote row that ends in the turn
  int StepUpThrough = 0;     // beads the step-up passes through, where more than one (herringbone)
  bool Ladder = false;       // herringbone's ladder-stitched base row
  int Stitches = 0;          // stitches the line takes, where the word chart counts them
  std::vector<int> Beads;
  // Right-angle weave: the beads each unit of the line adds, in working
  // order; they add up to Beads' size. Empty for other stitches.
  std::vector<int> Units;
};

class TStitchGeometry {
public:
  constexpr TStitchGeometry() = default;
  constexpr TStitchGeometry(EPattern style, int width, int height,
                            EWorked worked = EWorked::Flat)
      : FStyle(style), FWidth(width), FHeight(height),
        FRound(worked != EWorked::Flat && CanWorkInRound(style)),
        FRowMask(IsBrickLayout(style) ? 1 : 0),
        FColumnMask(style == BPpeyote ? 1 : style == BP2DropPeyote ? 3 : 0),
        FColumnHalf(style == BPpeyote ? 1 : style == BP2DropPeyote ? 2 : 0),
        FSpiral(FRound && FColumnMask != 0 && width > 0 &&
                ColumnShifted(width - 1) == ColumnShifted(0)),
        FRope(IsRope(style) && width > 0 && height > 0),
        FPairs(IsHerringbone(style)),
        FTwisted(FRound && FPairs && worked == EWorked::Twisted),
        FPairGap(FPairs ? HerringbonePairGap : 0.0),
        FDrawnRows(FRope ? RopeDrawnRow(std::int64_t(width) * height - 1) + 1 : height),
        FRaw(IsRaw(style)), FOwnLattice(FRope || FRaw) {}
  // The stagger alone, for callers that ask no question of the chart's size.
  constexpr explicit TStitchGeometry(EPattern style) : TStitchGeometry(style, 0, 0) {}

  constexpr EPattern Style() const { return FStyle; }
  constexpr int Width() const { return FWidth; }
  constexpr int Height() const { return FHeight; }
  constexpr bool Round() const { return FRound; }
  // In the round with the seam joining two columns staggered alike: the
  // beads form one helix with no rounds (odd-count peyote).
  constexpr bool Spiral() const { return FSpiral; }
  // A flat peyote chart of odd width, worked with the odd-count turn.
  constexpr bool OddCountFlat() const {
    return !FRound && FStyle == BPpeyote && FWidth % 2 == 1 && FWidth > 1;
  }

  // ---- herringbone: columns in pairs, the pairs apart, each bead leaning
  constexpr bool Pairs() const { return FPairs; }
  // A herringbone tube stepping up through three: its columns spiral.
  constexpr bool Twisted() const { return FTwisted; }
  // How far the bead of this column leans from upright, in degrees: the
  // left bead of a pair (top to the right) positive, the right one negative.
  constexpr double LeanDegrees(int column) const {
    return FPairs ? (column % 2 == 0 ? HerringboneLeanDegrees : -HerringboneLeanDegrees) : 0.0;
  }
  // The gap between two pairs in pixels for beads this wide (a quarter bead,
  // rounded): at least two, so that it shows beside the gaps within a pair.
  constexpr int PairGapPixels(int beadWidth) const {
    return FPairs ? ((beadWidth + 2) / 4 > 2 ? (beadWidth + 2) / 4 : 2) : 0;
  }

  // ---- a bead crochet rope (see above); false for a rope without beads
  constexpr bool Rope() const { return FRope; }
  // The place in crochet order of the bead at (row, column), and back.
  constexpr std::int64_t RopePlace(int row, int column) const {
    return std::int64_t(FHeight - 1 - row) * FWidth + column;
  }
  constexpr int RopeIndex(std::int64_t place) const {
    const std::int64_t row = FHeight - 1 - place / FWidth;
    return int(row * FWidth + place % FWidth);
  }
  // The drawn row of the bead crocheted at place, and the first place a
  // drawn row holds (one past the last: the next row's first).
  constexpr int RopeDrawnRow(std::int64_t place) const {
    return int(2 * place / (2 * std::int64_t(FWidth) + 1));
  }
  constexpr std::int64_t RopeRowStart(int drawnRow) const {
    return (drawnRow * (2 * std::int64_t(FWidth) + 1) + 1) / 2;
  }

  // ---- right-angle weave (see above)
  constexpr bool Raw() const { return FRaw; }
  // Whether the place (row, column) of the store holds a bead: every place
  // but right-angle weave's places between units.
  constexpr bool IsBead(int row, int column) const {
    return !FRaw || column + 1 < FWidth || ((row & 1) != 0 && !FRound);
  }
  // Whether the bead of this row lies across, its hole along the row (the
  // tops and bottoms of right-angle weave's units); all others stand as the
  // style's beads do.
  constexpr bool LiesAcross(int row) const { return FRaw && (row & 1) == 0; }
  // The units across and up of a right-angle weave chart.
  constexpr int UnitsAcross() const { return FRaw && FWidth > 0 ? FWidth - 1 : 0; }
  constexpr int UnitsUp() const { return FRaw ? FHeight / 2 : 0; }
  // The store a chart of units across by up units takes, and whether a
  // stored size is one.
  static constexpr int RawColumns(int unitsAcross) { return unitsAcross + 1; }
  static constexpr int RawRows(int unitsUp) { return 2 * unitsUp + 1; }
  static constexpr bool FitsRaw(int width, int height) {
    return width >= 2 && height >= 3 && height % 2 == 1;
  }
  // The beads of the chart: every place but those between units.
  constexpr std::int64_t BeadCount() const {
    if (FWidth <= 0 || FHeight <= 0) return 0;
    if (!FRaw) return std::int64_t(FWidth) * FHeight;
    const std::int64_t across = (FHeight + 1) / 2, standing = FHeight / 2;
    return across * (FWidth - 1) + standing * (FRound ? FWidth - 1 : FWidth);
  }
  // A unit's pitch in pixels under a layout: a standing bead, a bead lying
  // across and a gap after each.
  static constexpr std::int64_t RawPitch(const TPixelLayout& L) { return std::int64_t(L.ColumnPitch) + L.RowPitch; }

  // ---- the picture's extent: the beads' columns and rows as drawn (a rope
  //      draws N + 1 across, its rows of N + 1 and N beads alternating)
  constexpr int DrawnColumns() const { return FRope ? FWidth + 1 : FWidth; }
  constexpr int DrawnRows() const { return FDrawnRows; }

  // ---- stagger: even rows of brick sit half a bead right; the lower columns
  //      of peyote (every other one, in pairs for two-drop) half a bead down
  constexpr bool StaggersRows() const { return FRowMask != 0; }
  constexpr bool StaggersColumns() const { return FColumnMask != 0; }
  constexpr bool RowShifted(int row) const { return (row & FRowMask) < FRowMask; }
  constexpr bool ColumnShifted(int column) const { return (column & FColumnMask) < FColumnHalf; }
  // The columns of one whole period of the stagger (1, 2 or 4) and the rows (1 or 2).
  constexpr int ColumnPeriod() const { return FColumnMask + 1; }
  constexpr int RowPeriod() const { return FRowMask + 1; }

  // ---- proportions: beads lie on their side in brick
  constexpr bool OnSide() const { return FRowMask != 0 || IsRope(FStyle); }
  constexpr TBeadProportions Proportions() const {
    return OnSide() ? TBeadProportions{9, 6} : TBeadProportions{6, 9};
  }
  // A bead cell given its size along and across the thread: turned for brick.
  template <class T>
  constexpr void Cell(T along, T across, T& width, T& height) const {
    if (OnSide()) { width = across; height = along; }
    else { width = along; height = across; }
  }

  // ---- where a bead lies
  constexpr TStitchPoint Centre(int row, int column) const {
    if (FOwnLattice) [[unlikely]] {
      if (FRaw) return {column + ((row & 1) ? 0.0 : 0.5), row * 0.5};
      const std::int64_t k = RopePlace(row, column);
      const int j = RopeDrawnRow(k);
      return {double(k - std::int64_t(j) * FWidth) - j * 0.5, double(FDrawnRows - 1 - j)};
    }
    return {column + (RowShifted(row) ? 0.5 : 0.0) + (column >> 1) * FPairGap,
            row + (ColumnShifted(column) ? 0.5 : 0.0)};
  }
  // The rectangle of (row, column) under a pixel layout: staggered beads
  // half a bead (rounded down) along.
  constexpr TPixelRect Rect(const TPixelLayout& L, int row, int column) const {
    if (FOwnLattice) [[unlikely]] {
      if (FRaw) {
        // A standing bead at the unit's left, then a bead lying across, each
        // with its gap; the row of units below one pitch down.
        const std::int64_t p = RawPitch(L);
        std::int64_t left = L.Left + column * p, top = L.Top + (row >> 1) * p;
        if (row & 1) {
          top += L.ColumnPitch;
          return {left, top, left + L.BeadWidth, top + L.BeadHeight};
        }
        left += L.ColumnPitch;
        return {left, top, left + L.BeadHeight, top + L.BeadWidth};
      }
      const std::int64_t k = RopePlace(row, column);
      const int j = RopeDrawnRow(k);
      const std::int64_t left = L.Left + (k - std::int64_t(j) * FWidth - (j + 1) / 2) * L.ColumnPitch +
                                (j % 2 ? L.BeadWidth / 2 : 0);
      const std::int64_t top = L.Top + std::int64_t(FDrawnRows - 1 - j) * L.RowPitch;
      return {left, top, left + L.BeadWidth, top + L.BeadHeight};
    }
    const std::int64_t left = L.Left + std::int64_t(column) * L.ColumnPitch +
                              (RowShifted(row) ? L.BeadWidth / 2 : 0) +
                              std::int64_t(column >> 1) * PairGapPixels(L.BeadWidth);
    const std::int64_t top = L.Top + std::int64_t(row) * L.RowPitch +
                             (ColumnShifted(column) ? L.BeadHeight / 2 : 0);
    return {left, top, left + L.BeadWidth, top + L.BeadHeight};
  }
  // How far the stagger reaches beyond the grid, in pixels, right and down.
  // A rope's extent already holds its half-bead rows; herringbone reaches on
  // by its gaps between pairs.
  constexpr int StaggerRight(int beadWidth) const {
    return StaggersRows() ? beadWidth / 2 : FPairs && FWidth > 2 ? ((FWidth - 1) >> 1) * PairGapPixels(beadWidth) : 0;
  }
  constexpr int StaggerDown(int beadHeight) const { return StaggersColumns() ? beadHeight / 2 : 0; }
  // The right and bottom edges of the beads under a layout: one past the
  // furthest pixel any bead covers (the layout's origin for a chart without
  // beads).
  constexpr TPixelRect Bounds(const TPixelLayout& L) const {
    TPixelRect b{L.Left, L.Top, L.Left, L.Top};
    if (FWidth <= 0 || FHeight <= 0) return b;
    if (FRaw) {
      for (int r = std::max(0, FHeight - 2); r < FHeight; ++r)
        for (int c = std::max(0, FWidth - 2); c < FWidth; ++c)
          if (IsBead(r, c)) {
            const TPixelRect q = Rect(L, r, c);
            b.Right = q.Right > b.Right ? q.Right : b.Right;
            b.Bottom = q.Bottom > b.Bottom ? q.Bottom : b.Bottom;
          }
      return b;
    }
    b.Right = L.Left + std::int64_t(DrawnColumns()) * L.ColumnPitch + StaggerRight(L.BeadWidth);
    b.Bottom = L.Top + std::int64_t(DrawnRows()) * L.RowPitch + StaggerDown(L.BeadHeight);
    return b;
  }

  // ---- neighbours: the beads that touch (row, column) across a side, as
  //      indices (row * width + column); up to four in square and loom, six in
  //      brick and peyote, five in two-drop. In the round the first and last
  //      columns touch. Returns how many were written.
  int Neighbours(int row, int column, int (&out)[6]) const {
    if (FOwnLattice) [[unlikely]] return FRope ? RopeNeighbours(row, column, out) : RawNeighbours(row, column, out);
    int n = 0;
    // Inside the chart as flat; beyond its side only round the tube, never
    // the bead itself (a tube one bead round).
    auto add = [&](int r, int c) {
      if (r < 0 || r >= FHeight) return;
      if (c < 0 || c >= FWidth) {
        if (!FRound) return;
        c = c < 0 ? c + FWidth : c - FWidth;
        if (c == column && r == row) return;
      }
      out[n++] = r * FWidth + c;
    };
    // Beads of the next line over: the one opposite, and the one beyond it on
    // the side the line is shifted to when the two lines are shifted differently.
    auto across = [](bool here, bool there) { return here == there ? 0 : here ? 1 : -1; };
    if (StaggersRows()) {
      add(row, column - 1);
      add(row, column + 1);
      for (int dr : {-1, 1}) {
        const int r = row + dr;
        add(r, column);
        if (const int extra = across(RowShifted(row), RowShifted(r))) add(r, column + extra);
      }
    } else if (StaggersColumns()) {
      if (column > 0 && column + 1 < FWidth && row > 0 && row + 1 < FHeight) {
        // Inside the chart, away from its sides and the seam: all six, unchecked.
        const int i = row * FWidth + column;
        const bool here = ColumnShifted(column);
        out[0] = i - FWidth;
        out[1] = i + FWidth;
        n = 2;
        for (const int dc : {-1, 1}) {
          out[n++] = i + dc;
          if (const int extra = across(here, ColumnShifted(column + dc))) out[n++] = i + dc + extra * FWidth;
        }
        return n;
      }
      add(row - 1, column);
      add(row + 1, column);
      for (int dc : {-1, 1}) {
        const int c = column + dc;
        bool here = ColumnShifted(column), there;
        if (c >= 0 && c < FWidth) [[likely]] {
          there = ColumnShifted(c);
        } else {
          if (!FRound) continue;
          // Beyond the seam, the column there is the chart's first or last.
          there = ColumnShifted(c < 0 ? c + FWidth : c - FWidth);
          // A spiral climbs half a bead a turn: seen across the seam, the
          // next turn's first column lies half a bead lower than charted
          // (and the last turn's last column half a bead higher), as if
          // this column were staggered the other way.
          if (FSpiral) {
            if (c >= FWidth) here = !here;
            else there = !there;
          }
        }
        add(row, c);
        if (const int extra = across(here, there)) add(row + extra, c);
      }
    } else {
      add(row - 1, column);
      add(row, column - 1);
      add(row, column + 1);
      add(row + 1, column);
    }
    // A chart two columns wide in the round reaches its other column both
    // ways round: each bead once.
    if (FRound && FWidth <= 2) n = Unique(out, n);
    return n;
  }

  // ---- points
  // The bead whose centre lies nearest to p, within a bead; -1 when p is
  // further than that from every bead.
  int NearestBead(TStitchPoint p) const;
  // The bead whose centre is exactly p (around the tube in the round); -1
  // when p lies between beads or off the chart.
  int BeadAtCentre(TStitchPoint p) const;
  // The beads reflected across the chart's middle: left-right (mode 1),
  // top-bottom (2) or both and the point reflection (3). In the round the
  // left-right partner is taken around the tube, across the seam.
  std::vector<int> MirrorPartners(int index, int mode) const;

  // ---- working order
  // How many lines the chart is worked in; 0 for a chart without beads.
  int WorkedLineCount() const;
  // The n-th worked line (0 the first); empty outside 0 .. count - 1.
  TWorkedLine WorkedLineAt(int n) const;
  // The beads a chart worked in the round marks: the first bead of every
  // round (the step-up diagonal), or the bead where a spiral begins; none
  // for a flat chart.
  std::vector<int> MarkedStarts() const;
  // What the word chart's heading adds for this way of working ("in the
  // round, 12 rounds with step-up"); empty for a flat chart of even count.
  QString WorkingNote() const;
  // Rounds with a step-up in the round (not a spiral); 0 otherwise.
  int RoundCount() const;

private:
  static int Unique(int (&out)[6], int n);
  int RopeNeighbours(int row, int column, int (&out)[6]) const;
  int RawNeighbours(int row, int column, int (&out)[6]) const;
  int RawNearestBead(TStitchPoint p) const;
  TWorkedLine RawWorkedLine(int n) const;
  // The column whose beads' centres lie nearest x along a row (not wrapped
  // round a tube), and how far one turn round the tube reaches along.
  int ColumnNear(double x) const;
  double TurnLength() const { return FWidth + (FWidth / 2) * FPairGap; }
  int RopeNearestBead(TStitchPoint p) const;

  EPattern FStyle = BPsquare;
  int FWidth = 0, FHeight = 0;
  bool FRound = false;
  int FRowMask = 0, FColumnMask = 0, FColumnHalf = 0;
  bool FSpiral = false;
  bool FRope = false;
  bool FPairs = false, FTwisted = false;
  double FPairGap = 0;
  int FDrawnRows = 0;
  bool FRaw = false;
  bool FOwnLattice = false;  // a rope or right-angle weave: no rows and columns with a stagger
};
