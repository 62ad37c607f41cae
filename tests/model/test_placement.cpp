// Beads are placed from their row and column when asked, not stored: every
// rectangle, lookup, nearest bead and drawn pixel must be what the relayout
// that placed and stored every bead gave. The reference here is that relayout,
// written out bead by bead, for every style, gap and zoom on small charts of
// odd and even widths with removed beads.
#include "ModelSupport.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct TRect {
  int Left, Top, Right, Bottom;
  friend bool operator==(const TRect&, const TRect&) = default;
};

// The rectangles the relayout stored, bead by bead, from the size, gaps,
// origin and style it was made with.
std::vector<TRect> StoredLayout(const TBeadPattern& p) {
  const int w = p.BeadWidth(), h = p.BeadHeight();
  const int columnPitch = w + p.BeadSlackSide(), rowPitch = h + p.BeadSlackTop();
  const EPattern style = p.BeadPattern();
  std::vector<TRect> out;
  for (const StoredBead& b : p.Beads()) {
    int x0 = p.BeadPatternLeft() + b.Column * columnPitch, y0 = p.BeadPatternTop() + b.Row * rowPitch;
    if ((style == BPbrick || style == BPcheyenne) && b.Row % 2 == 0) x0 += w / 2;
    if ((style == BPpeyote && b.Column % 2 == 0) || (style == BP2DropPeyote && b.Column % 4 < 2)) y0 += h / 2;
    out.push_back({x0, y0, x0 + w, y0 + h});
  }
  return out;
}

// The first bead (not removed) whose rectangle holds (x, y), edges inclusive.
int LookupByScan(const TBeadPattern& p, const std::vector<TRect>& rects, int x, int y) {
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const TRect& r = rects[i];
    if (r.Left <= x && x <= r.Right && r.Top <= y && y <= r.Bottom)
      return p.Beads()[i].State == BeadRemoved ? -1 : int(i);
  }
  return -1;
}

// The first bead holding (x, y) right and bottom exclusive, else the first nearest.
int NearestByScan(const std::vector<TRect>& rects, int x, int y) {
  int best = -1;
  std::int64_t bestDistance = std::numeric_limits<std::int64_t>::max();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const TRect& b = rects[i];
    const std::int64_t dx = x < b.Left ? b.Left - x : x >= b.Right ? x - b.Right + 1 : 0;
    const std::int64_t dy = y < b.Top ? b.Top - y : y >= b.Bottom ? y - b.Bottom + 1 : 0;
    if (dx * dx + dy * dy < bestDistance) {
      bestDistance = dx * dx + dy * dy;
      best = int(i);
    }
  }
  return best;
}

// The picture a background fill and then every bead's picture at its stored
// rectangle made: its colour, its four corners in the background.
QImage PaintedByStoredLayout(const TBeadPattern& p, const std::vector<TRect>& rects) {
  const QSize size = p.PictureSize();
  QImage image(size, QImage::Format_RGB32);
  image.fill(ToQRgb(p.BackGround()));
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const StoredBead& b = p.Beads()[i];
    if (b.State == BeadRemoved) continue;
    const TRect& r = rects[i];
    const QRgb colour = ToQRgb(b.State == BeadPainted ? b.Color : p.BaseBeadColor());
    for (int y = r.Top; y < r.Bottom; ++y)
      for (int x = r.Left; x < r.Right; ++x) {
        const bool corner = (x == r.Left || x == r.Right - 1) && (y == r.Top || y == r.Bottom - 1);
        if (image.rect().contains(x, y)) image.setPixel(x, y, corner ? ToQRgb(p.BackGround()) : colour);
      }
  }
  return image;
}

struct TPlacementCase {
  EPattern Style;
  float Zoom;
  int RowGap, ColumnGap;
  int Width, Height;
};

// Painted beads, base beads and removed beads, the last bead removed.
std::unique_ptr<TBeadPattern> Chart(const TPlacementCase& c) {
  auto p = MakeChart(c.Style, c.Width, c.Height, c.Zoom, c.RowGap, c.ColumnGap);
  const int count = int(p->Beads().size());
  for (int i = 0; i < count; ++i) {
    if (i % 3 == 1) p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, TColor(0x102030 + 0x030507 * i) & 0xFFFFFF, true);
    if (i % 4 == 2 || i == count - 1) p->PaintBeadAt(nullptr, nullptr, i, BeadRemoved, p->BackGround(), true);
  }
  return p;
}

void ExpectPlacedAsStored(TBeadPattern& p, const char* what) {
  SCOPED_TRACE(what);
  const std::vector<TRect> rects = StoredLayout(p);
  ASSERT_EQ(rects.size(), p.Beads().size());
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const PlacedBead b = p.Bead(i);
    ASSERT_EQ((TRect{b.Left, b.Top, b.Right, b.Bottom}), rects[i]) << "bead " << i;
    BeadRecord record;
    ASSERT_TRUE(p.GetBeadInfo(int(i), record));
    ASSERT_EQ((TRect{record.Left, record.Top, record.Right, record.Bottom}), rects[i]) << "bead " << i;
  }
  // Every pixel of the picture and a margin around it: the same bead found,
  // the same nearest bead, the same rectangle reported.
  const QSize size = p.PictureSize();
  TBeadHit hit;
  for (int y = -3; y <= size.height() + 2; ++y)
    for (int x = -3; x <= size.width() + 2; ++x) {
      const int expected = LookupByScan(p, rects, x, y);
      const auto found = p.FindBeadInfo(x, y, hit);
      ASSERT_EQ(found ? hit.Index : -1, expected) << x << "," << y;
      if (found) ASSERT_EQ((TRect{hit.Left, hit.Top, hit.Right, hit.Bottom}), rects[std::size_t(expected)]);
      ASSERT_EQ(p.NearestBead(x, y), NearestByScan(rects, x, y)) << x << "," << y;
    }
  // Points far from the chart.
  for (const auto& [x, y] : {std::pair{-500, -500}, std::pair{size.width() + 400, -7},
                             std::pair{-9, size.height() + 300}, std::pair{size.width() * 3, size.height() * 3}})
    ASSERT_EQ(p.NearestBead(x, y), NearestByScan(rects, x, y)) << x << "," << y;
  // Drawn pixels, the whole picture and a part.
  const QImage expected = PaintedByStoredLayout(p, rects);
  TPicture whole(size.width(), size.height());
  p.RedrawAll(whole);
  ASSERT_EQ(whole.Image(), expected);
  TPicture part(size.width() / 2 + 1, size.height() / 3 + 1);
  p.DrawArea(part, size.width() / 3, size.height() / 2);
  ASSERT_EQ(part.Image(), expected.copy(size.width() / 3, size.height() / 2, part.Width(), part.Height()));
}

class PlacedFromRowAndColumn : public ::testing::TestWithParam<TPlacementCase> {};

TEST_P(PlacedFromRowAndColumn, EveryReaderGetsWhatTheStoredLayoutGave) {
  const TPlacementCase& c = GetParam();
  auto p = Chart(c);
  ExpectPlacedAsStored(*p, "relaid out");
  // Another zoom step and back, as the window steps.
  p->SetZoom(c.Zoom == 2.25f ? 2.0f : c.Zoom + 0.25f);
  ASSERT_TRUE(p->MakeZoomList());
  ExpectPlacedAsStored(*p, "next zoom");
  p->SetZoom(c.Zoom);
  ASSERT_TRUE(p->MakeZoomList());
  ExpectPlacedAsStored(*p, "back");
}

std::vector<TPlacementCase> AllPlacements() {
  std::vector<TPlacementCase> cases;
  for (EPattern style : {BPbrick, BPpeyote, BPcheyenne, BPsquare, BPloom, BP2DropPeyote})
    for (float zoom : {0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.25f})
      for (auto [row, column] : {std::pair{1, 1}, std::pair{0, 0}, std::pair{3, 10}})
        // Odd and even widths and heights, a single column and row.
        for (auto [width, height] : {std::pair{7, 5}, std::pair{6, 4}, std::pair{1, 3}, std::pair{5, 1}})
          cases.push_back({style, zoom, row, column, width, height});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Layouts, PlacedFromRowAndColumn, ::testing::ValuesIn(AllPlacements()), [](const auto& info) {
  const TPlacementCase& c = info.param;
  return "Style" + std::to_string(int(c.Style)) + "Zoom" + std::to_string(int(c.Zoom * 100)) + "Gaps" +
         std::to_string(c.RowGap) + "x" + std::to_string(c.ColumnGap) + "Size" + std::to_string(c.Width) + "x" +
         std::to_string(c.Height);
});

// A new style, gaps, rows and columns, and a read: each relaid out, each placed
// as the stored layout placed it.
TEST(PlacementAfterEdits, NewStyleGapsRowsColumnsAndARead) {
  auto p = Chart({BPsquare, 1.5f, 1, 1, 7, 5});
  p->SetBeadPattern(BPbrick);
  ASSERT_TRUE(p->MakeZoomList());
  for (const StoredBead& b : p->Beads()) ASSERT_EQ(b.Style, BPbrick);
  ExpectPlacedAsStored(*p, "brick");
  p->SetBeadPattern(BP2DropPeyote);
  p->SetBeadSlackTop(4);
  p->SetBeadSlackSide(0);
  ASSERT_TRUE(p->MakeZoomList());
  for (const StoredBead& b : p->Beads()) ASSERT_EQ(b.Style, BP2DropPeyote);
  ExpectPlacedAsStored(*p, "two-drop, gaps");
  p->AddRow(8);
  ASSERT_TRUE(p->MakeZoomList());
  ExpectPlacedAsStored(*p, "row added");
  p->AddColumn(3);
  ASSERT_TRUE(p->MakeZoomList());
  ExpectPlacedAsStored(*p, "column added");
  p->DeleteRow(0);
  ASSERT_TRUE(p->MakeZoomList());
  ExpectPlacedAsStored(*p, "row deleted");
  p->DeleteColumn(20);
  ASSERT_TRUE(p->MakeZoomList());
  ExpectPlacedAsStored(*p, "column deleted");

  QTemporaryDir dir;
  ASSERT_TRUE(p->WritePatternFile(TestFile(dir, "placed.bfp")));
  TBeadPattern read(6, 9);
  ASSERT_TRUE(read.ReadPatternFile(TestFile(dir, "placed.bfp")));
  read.SetIsZoom(true);
  read.SetZoom(1.75f);
  ASSERT_TRUE(read.MakeZoomList());
  ExpectPlacedAsStored(read, "read");
}

}  // namespace
