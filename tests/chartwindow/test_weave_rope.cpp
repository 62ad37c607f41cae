// Weave mode on a bead crochet rope: a string's beads lie on two drawn rows
// of the unrolled rope, drawn right to left. The run is framed on its own
// beads on both rows and the arrow on the string's last bead points the way
// the string goes.
#include "WeaveFixture.h"

namespace {

const QColor Orange(255, 128, 0);

class WeaveRope : public WeaveMode {
protected:
  // A rope of one colour: every string is one run. Zoomed so the marks
  // have room.
  TMDIChild* Rope(int around, int rows) {
    TMDIChild* child = NewChart(around, rows, BPcrochet);
    EXPECT_NE(child, nullptr);
    if (!child) return nullptr;
    for (int i = 0; i < around * rows; ++i)
      child->Pattern->PaintBeadAt(nullptr, nullptr, i, BeadPainted, 0xD0D020, true);
    Zoomed(child);
    return child;
  }
};

TEST_F(WeaveRope, AStringAcrossTwoDrawnRowsIsFramedOnItsBeadsAlone) {
  // 7 around, 5 rows: string 1 is places 34 down to 28; drawn row 4 holds
  // places 30 to 34, drawn row 3 ends with 28 and 29.
  TMDIChild* child = Rope(7, 5);
  ASSERT_NE(child, nullptr);
  Weave(true);
  const TWeavePosition& position = child->WeaveMode()->Position();
  ASSERT_EQ(position.RowLabel(), QStringLiteral("1"));
  const std::vector<int> run = position.CurrentRunBeads();
  ASSERT_EQ(run.size(), 7u);
  // Each drawn row's part of the run, left to right.
  std::map<int, QRect> parts;
  for (int index : run) parts[RectOf(child, index).top()] |= RectOf(child, index);
  ASSERT_EQ(parts.size(), 2u);
  const QImage shown = ViewOf(child)->grab().toImage();
  int inside = 0, outside = 0;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) {
      if (shown.pixelColor(x, y) != Orange) continue;
      bool in = false;
      for (const auto& [top, part] : parts) in = in || part.contains(x, y);
      ++(in ? inside : outside);
    }
  EXPECT_EQ(outside, 0);
  // Both parts framed along their tops and bottoms.
  for (const auto& [top, part] : parts) {
    int along = 0;
    for (int x = part.left(); x <= part.right(); ++x)
      along += shown.pixelColor(x, part.top() + 2) == Orange || shown.pixelColor(x, part.top() + 1) == Orange;
    EXPECT_GE(along, part.width() - 2) << "drawn row at " << top;
  }
  EXPECT_GT(inside, 0);
}

// A string runs leftwards along each drawn row: the arrow on its last bead
// points left (its base, a line down the full height, on the right; its tip
// at the left).
TEST_F(WeaveRope, TheArrowOnAStringsLastBeadPointsLeft) {
  TMDIChild* child = Rope(7, 5);
  ASSERT_NE(child, nullptr);
  const QImage plain = ViewOf(child)->grab().toImage();
  Weave(true);
  for (int line = 0; line < 5; ++line) {
    if (line > 0) Key(child, Qt::Key_Down);
    const TWorkedRow& row = child->WeaveMode()->Position().RowAt(line);
    const QRect last = RectOf(child, row.Beads.back());
    // Strung to it from the right on its drawn row, or from the row above
    // (the bead alone on its row).
    const QRect before = RectOf(child, row.Beads[row.Beads.size() - 2]);
    if (before.top() == last.top()) ASSERT_GT(before.left(), last.left()) << line;
    else ASSERT_LT(before.top(), last.top()) << line;
    const QImage woven = ViewOf(child)->grab().toImage();
    // Inside the frames: what differs there from the plain chart is the arrow.
    const QRect box = last.adjusted(4, 4, -4, -4);
    double sum = 0;
    int dark = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x)
        if (woven.pixel(x, y) != plain.pixel(x, y) && qGray(woven.pixel(x, y)) < 80) {
          sum += x;
          ++dark;
        }
    ASSERT_GT(dark, 10) << line;
    EXPECT_GT(sum / dark, box.center().x() + 1.0) << "line " << line << ": " << dark << " dark pixels";
  }
}

}  // namespace
