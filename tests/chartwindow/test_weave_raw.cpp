// Weave mode on right-angle weave: the weaver steps unit by unit, each
// unit framed whole (its four beads and its open centre) with the beads it
// adds framed inside it; the panel names the unit and its beads, and the
// steps go on across the ends of the rows of units.
#include "WeaveFixture.h"

#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {

const QColor Orange(255, 128, 0);

class WeaveRaw : public WeaveMode {
protected:
  // 3 units across by 2 up (kept 4 by 5), a few beads painted, zoomed so
  // the frames have room.
  TMDIChild* Raw() {
    TMDIChild* child = NewChart(4, 5, BPraw);
    EXPECT_NE(child, nullptr);
    if (!child) return nullptr;
    for (int i : {12, 9, 14, 6}) child->Pattern->PaintBeadAt(nullptr, nullptr, i, BeadPainted, 0x2040C0, true);
    child->Pattern->PaintBeadAt(nullptr, nullptr, 17, BeadPainted, 0x30A050, true);
    Zoomed(child);
    return child;
  }
};

// The marks weave mode paints over the chart, on a picture of their own as
// large as the beads reach (the chart's own picture is the chart window's).
QImage Marks(TMDIChild* child, const QRect& extent) {
  QImage marks(extent.size(), QImage::Format_RGB32);
  marks.fill(Qt::white);
  {
    QPainter painter(&marks);
    child->WeaveMode()->Paint(painter, extent);
  }
  return marks;
}

// Through the whole chart with the keys: every step frames its unit and
// the beads it adds, and nothing orange lies on a bead of another unit but
// the arrow at the row's end.
TEST_F(WeaveRaw, EachStepFramesItsUnitAndTheBeadsItAdds) {
  TMDIChild* child = Raw();
  ASSERT_NE(child, nullptr);
  Weave(true);
  TWeavePanel* panel = PanelOf(child);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Named<QPushButton>(child, "WeaveNextRun")->text(), QStringLiteral("Unit \u25B6"));
  EXPECT_EQ(Named<QPushButton>(child, "WeavePrevRun")->text(), QStringLiteral("\u25C0 Unit"));
  EXPECT_FALSE(Item("Raw1")->isEnabled());
  const TWeavePosition& position = child->WeaveMode()->Position();
  QRect extent;
  for (int index = 0; index < 20; ++index) extent |= RectOf(child, index);
  extent = QRect(QPoint(0, 0), extent.bottomRight() + QPoint(40, 40));
  const TStitchGeometry g = child->Pattern->Geometry();
  auto inner = [](const QRect& bead, const QRect& unit) {
    // The side of the bead facing the unit's open centre.
    return bead.width() > bead.height()
               ? QPoint(bead.center().x(), bead.top() < unit.center().y() ? bead.bottom() - 2 : bead.top() + 2)
               : QPoint(bead.left() < unit.center().x() ? bead.right() - 2 : bead.left() + 2, bead.center().y());
  };
  const std::vector<TWeavePlace> walk = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}};
  for (std::size_t n = 0; n < walk.size(); ++n) {
    ASSERT_EQ(position.Place(), walk[n]) << n;
    // Kept with the chart from the first move on.
    if (n > 0) {
      EXPECT_EQ(child->Pattern->WeavePlace(), walk[n]) << n;
    }
    const std::vector<int> unitBeads = position.UnitBeads(position.Place());
    ASSERT_EQ(unitBeads.size(), 4u);
    QRect unit;
    for (int index : unitBeads) unit |= RectOf(child, index);
    const std::vector<int> adds = position.CurrentRunBeads();
    // The panel: the unit's place in its row, and its beads marked in the line.
    EXPECT_TRUE(panel->WeaveRunName->text().startsWith(QStringLiteral("Unit %1 of 3: ").arg(walk[n].Run + 1)))
        << panel->WeaveRunName->text().toStdString();
    auto* row = Named<TWeaveRowLabel>(child, "WeaveRowText");
    ASSERT_NE(row, nullptr);
    // What is painted is the line as it stands, its units side by side
    // without commas between them.
    EXPECT_EQ(row->ShownText().replace(QLatin1Char('\n'), QLatin1Char(' ')), row->text()) << n;
    EXPECT_TRUE(row->text().contains(QStringLiteral("] ["))) << row->text().toStdString();
    const QString marked = Emphasised(row);
    EXPECT_TRUE(marked.startsWith(QLatin1Char('['))) << marked.toStdString();
    EXPECT_EQ(marked.count(QLatin1Char(',')) + 1, int(adds.size())) << marked.toStdString();

    const QImage shown = Marks(child, extent);
    // The unit's corners (no bead lies there) are framed; its open centre is not.
    for (const QPoint corner : {unit.topLeft() + QPoint(2, 2), unit.topRight() + QPoint(-2, 2),
                                unit.bottomLeft() + QPoint(2, -2), unit.bottomRight() + QPoint(-2, -2)})
      EXPECT_EQ(shown.pixelColor(corner), Orange) << n << " at " << corner.x() << "," << corner.y();
    EXPECT_NE(shown.pixelColor(unit.center()), Orange) << n;
    // Each bead it adds is framed on its inner side too, the one facing the
    // open centre; a bead of the unit it does not add is not.
    for (int index : unitBeads) {
      if (!g.IsBead(index / 4, index % 4)) continue;
      const bool added = std::find(adds.begin(), adds.end(), index) != adds.end();
      EXPECT_EQ(shown.pixelColor(inner(RectOf(child, index), unit)) == Orange, added) << n << " bead " << index;
    }
    // No other bead is framed in orange, but the row's last bead, which may carry the arrow.
    const int last = position.RowAt(walk[n].Row).Beads.back();
    for (int index = 0; index < 20; ++index) {
      if (std::find(unitBeads.begin(), unitBeads.end(), index) != unitBeads.end() || index == last) continue;
      if (!g.IsBead(index / 4, index % 4)) continue;
      const QRect bead = RectOf(child, index);
      int orange = 0;
      for (int y = bead.top(); y <= bead.bottom(); ++y)
        for (int x = bead.left(); x <= bead.right(); ++x) orange += shown.pixelColor(x, y) == Orange;
      EXPECT_EQ(orange, 0) << n << " bead " << index;
    }
    Key(child, Qt::Key_Right);
  }
  EXPECT_EQ(position.Place(), walk.back());
  // Back across the end of the first row of units, by keys and by the panel's buttons.
  for (int i = 0; i < 2; ++i) Key(child, Qt::Key_Left);
  EXPECT_EQ(position.Place(), (TWeavePlace{1, 0}));
  QTest::mouseClick(Named<QPushButton>(child, "WeavePrevRun"), Qt::LeftButton);
  Settle();
  EXPECT_EQ(position.Place(), (TWeavePlace{0, 2}));
  EXPECT_EQ(position.CurrentRunBeads(), (std::vector<int>{18, 15, 10}));
  QTest::mouseClick(Named<QPushButton>(child, "WeaveNextRow"), Qt::LeftButton);
  Settle();
  EXPECT_EQ(position.Place(), (TWeavePlace{1, 0}));
  EXPECT_EQ(position.CurrentRunBeads(), (std::vector<int>{6, 2, 7}));
  Weave(false);
  EXPECT_TRUE(Item("Raw1")->isEnabled());
}

// The place kept with the chart names a unit: weave mode opened again
// starts at it.
TEST_F(WeaveRaw, WeavingAgainStartsAtTheKeptUnit) {
  TMDIChild* child = Raw();
  ASSERT_NE(child, nullptr);
  Weave(true);
  for (int i = 0; i < 4; ++i) Key(child, Qt::Key_Space);
  EXPECT_EQ(child->Pattern->WeavePlace(), (TWeavePlace{1, 1}));
  Weave(false);
  Weave(true);
  EXPECT_EQ(child->WeaveMode()->Position().Place(), (TWeavePlace{1, 1}));
  EXPECT_EQ(child->WeaveMode()->Position().CurrentRunBeads(), (std::vector<int>{1, 5}));
  EXPECT_TRUE(PanelOf(child)->WeaveRunName->text().startsWith(QStringLiteral("Unit 2 of 3: ")));
}

}  // namespace
