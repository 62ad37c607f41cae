// Making, filling and emptying a chart's store of beads.
#include "model/Beads_Classes.h"
#include "platform/Guard.h"
#include "platform/Memory.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <stdexcept>

TBeadPattern::TBeadPattern(int beadWidth, int beadHeight) : TBead(beadWidth, beadHeight) {
  Guarded("Pattern Create Failure ", [&] {
    AddBuiltInColors(FBuiltInColors);
    FColorList = std::make_shared<TColorList>();
    AddDefaultColors(*FColorList);
  });
  // If the guarded block above stopped before the palette was made, an empty one is made here, so
  // FColorList is never null once construction ends.
  if (!FColorList) FColorList = std::make_shared<TColorList>();
}

TBeadPattern::~TBeadPattern() = default;

// Throws for an index outside the store; the row and column edits catch this, so a stale index
// ends the edit without changing anything.
StoredBead& TBeadPattern::BeadAt(int index) {
  if (index < 0 || std::size_t(index) >= FBeads.size())
    throw std::out_of_range("bead index outside the chart");
  return FBeads[std::size_t(index)];
}

bool TBeadPattern::NewPattern(EPattern style) {
  bool done = false;
  Guarded("New Pattern Failure ", [&] {
    if (!IsValidPattern(style)) throw std::invalid_argument("unknown style");
    // The current width and height are checked at zoom 1.0 for the new style before anything
    // changes, so a chart that would not fit keeps its old style and beads.
    if (!LayoutFits(style, FBeadPatternWidth, FBeadPatternHeight, 1.0f, FBeadSlackTop,
                    FBeadSlackSide, FBeadPatternTop, FBeadPatternLeft)) {
      ShowError(QString::fromLatin1(ChartTooLargeText));
      return;
    }
    FBeadPattern = style;
    SetBeadSize(2);
    done = DrawPattern();
  });
  return done;
}

// The store is rebuilt as a full grid in row-major order, so index = row * width + column: with
// width 3, the bead at row 2, column 1 is index 7.
bool TBeadPattern::DrawPattern() {
  bool done = false;
  Guarded("Draw Pattern Failure ", [&] {
    FBeads.clear();
    MakeFindArea();
    const int width = FBeadPatternWidth, height = FBeadPatternHeight;
    FBeads.reserve(std::size_t(width) * std::size_t(height));
    // The advice follows reserve, and reserving the whole grid first means push_back never
    // reallocates, so the advised range stays the store.
    AdviseHugePages(FBeads.data(), FBeads.capacity() * sizeof(StoredBead));
    for (int r = 0; r < height; ++r) {
      for (int c = 0; c < width; ++c) {
        StoredBead bead;
        bead.Color = FBaseBeadColor;
        bead.State = BeadBase;
        bead.Row = std::uint16_t(r);
        bead.Column = std::uint16_t(c);
        bead.Style = FBeadPattern;
        FBeads.push_back(bead);
      }
      // With a height of 0 the loop never runs, so this division never divides by zero.
      if (FProgressHandle && r % 4 == 0) FProgressHandle->Progress(r * 100 / height);
    }
    RememberLayout();
    FHintStale = true;
    done = true;
  });
  // Observers are told outside the guarded block, so they hear even when the rebuild failed
  // partway.
  NotifyReplaced();
  return done;
}


bool TBeadPattern::ImportBeads(const ConvertedBeads& list) {
  try {
    if (list.empty()) {
      ShowError(QStringLiteral("There are no beads to make a chart from."));
      return false;
    }
    // The width is the length of the first row; a last row cut short by a
    // stopped conversion is dropped, so the chart stays a full grid.
    // A list that does not start at the first cell has no first row to measure.
    if (list.front().Row != 0 || list.front().Column != 0) {
      ShowError(QStringLiteral("The converted beads do not form a full grid of rows and columns."));
      return false;
    }
    std::size_t width = 0;
    while (width < list.size() && list[width].Row == 0) ++width;
    const std::size_t rows = list.size() / width;
    const std::size_t count = rows * width;
    const EPattern style = list[count - 1].Style;
    // Rows and columns must fit the store's sixteen-bit fields.
    bool grid = IsValidPattern(style) && width <= 0xFFFF && rows <= 0xFFFF;
    for (std::size_t i = 0; grid && i < count; ++i) {
      const ConvertedBead& b = list[i];
      grid = b.Row == i / width && b.Column == i % width && IsValidState(b.Status);
    }
    if (!grid) {
      ShowError(QStringLiteral("The converted beads do not form a full grid of rows and columns."));
      return false;
    }
    if (!LayoutFits(style, int(width), int(rows), 1.0f, FBeadSlackTop, FBeadSlackSide,
                    FBeadPatternTop, FBeadPatternLeft)) {
      ShowError(QString::fromLatin1(ChartTooLargeText));
      return false;
    }

    std::vector<StoredBead> beads;
    beads.reserve(count);
    AdviseHugePages(beads.data(), beads.capacity() * sizeof(StoredBead));
    // The palette is the distinct colours in descending order. A photograph
    // gives hundreds of thousands of them: beyond a small chart they are
    // marked in one bit per possible colour (2 MiB) and read back from the
    // top, which costs less than sorting every bead's colour.
    const bool marked = count > (std::size_t(1) << 16);
    // One bit for each of the 2^24 colours: 2^18 words of 64 bits, where colour 0x000141 sets bit
    // 1 of word 5.
    std::vector<std::uint64_t> seen(marked ? std::size_t(1) << 18 : 0, 0);
    std::vector<TColor> distinct;
    if (!marked) distinct.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      const ConvertedBead& c = list[i];
      if (FProgressHandle && i % 4 == 0)
        FProgressHandle->Progress(int(std::int64_t(i + 1) * 100 / std::int64_t(list.size())));
      StoredBead bead;
      bead.Color = c.Color;
      bead.State = c.Status;
      bead.Row = c.Row;
      bead.Column = c.Column;
      bead.Style = style;
      beads.push_back(bead);
      // The top byte is masked off here, so the palette holds 24-bit colours even though the bead
      // keeps its colour as given.
      const TColor color = c.Color & 0xFFFFFFu;
      if (marked) seen[color >> 6] |= std::uint64_t(1) << (color & 63);
      else distinct.push_back(color);
    }
    if (marked) {
      // Walking the words from the last and taking each word's highest bit first yields the
      // colours in descending order without a sort.
      for (std::size_t word = seen.size(); word-- > 0;)
        for (std::uint64_t bits = seen[word]; bits != 0;) {
          const int top = 63 - std::countl_zero(bits);
          distinct.push_back(TColor(word << 6 | unsigned(top)));
          bits &= ~(std::uint64_t(1) << top);
        }
    } else {
      std::sort(distinct.begin(), distinct.end(), std::greater<TColor>());
      // unique only removes adjacent repeats, which the descending sort has brought together.
      distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    }
    TColorList colors;
    colors.reserve(distinct.size());
    const TColorEntry imported = MakeColorEntry(QStringLiteral("Color"), ' ', 0);
    for (TColor color : distinct) {
      colors.push_back(imported);
      colors.back().SetColor(color);
    }
    // The chart is replaced only after every check has passed, so a list that fails leaves the old
    // beads and palette.
    FBeads = std::move(beads);
    *FColorList = std::move(colors);
    FBeadPattern = style;
    FBeadPatternHeight = std::uint16_t(rows);
    FBeadPatternWidth = std::uint16_t(width);
    // Placed by the chart's size and gaps until the relayout.
    RememberLayout();
    FHintStale = true;
    NotifyReplaced();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void TBeadPattern::ClearUndo() {
  FUndoList.clear();
  // shrink_to_fit hands back the memory of a long history rather than keeping its capacity.
  FUndoList.shrink_to_fit();
  FRedoList.clear();
  FRedoList.shrink_to_fit();
  FFinishUndo.clear();
  FFinishRedo.clear();
}
