// A right-angle weave chart in its window, through the real frame: the
// pointer finds the bead drawn under it at any zoom and nothing in a unit's
// open centre or between units, selections move in whole units, mirror
// painting and the connected fill keep to the lattice, unbroken shapes
// follow it, and the rulers and the overview show units.
#include "EditingFixture.h"

#include "chartwindow/ChildWin_Spotlight.h"
#include "chartwindow/ChildWin_Unbroken.h"
#include "frame/ChartRulers.h"
#include "frame/OverviewDock.h"

#include <QScrollArea>

#include <set>

namespace {

class RawWindow : public Editing {
protected:
  // A chart of units across by up units, written by the model and opened.
  TMDIChild* OpenRaw(int units, int up) {
    Across = units;
    Up = up;
    TMDIChild* child = Glintweave->OpenPatternFile(WritePattern(QStringLiteral("raw.bfp"), BPraw, units + 1, 2 * up + 1));
    EXPECT_NE(child, nullptr);
    if (!child) return nullptr;
    Settle();
    Activate(child);
    return child;
  }
  int Width() const { return Across + 1; }
  int Height() const { return 2 * Up + 1; }
  // The lattice written out: every place but the last column of rows lying across.
  bool IsBead(int row, int column) const { return column < Across || row % 2 == 1; }
  std::vector<std::pair<int, int>> Beads() const {
    std::vector<std::pair<int, int>> out;
    for (int r = 0; r < Height(); ++r)
      for (int c = 0; c < Width(); ++c)
        if (IsBead(r, c)) out.push_back({r, c});
    return out;
  }
  // The open middle of unit (j, i): under its top bead, beside its left side.
  QPoint UnitCentre(int j, int i) const { return QPoint(At(2 * j, i).x(), At(2 * j + 1, i).y()); }
  // Where the last column of a row lying across would be drawn, were it a bead.
  // (Its first pixels: the picture ends a few pixels on.)
  QPoint Ghost(int row) const { return QPoint(Bead(row, Across).Left + 1, Bead(row, Across).Top + 2); }

  int Across = 0, Up = 0;
};

TEST_F(RawWindow, PaintingFindsTheBeadUnderThePointerAtTwoZoomsAndNothingBetween) {
  ASSERT_TRUE(OpenRaw(4, 3));
  Button("PaintBtn");
  for (const int step : {0, 3}) {
    for (int i = 0; i < step; ++i) ASSERT_TRUE(Chart->Tools.StepZoom(1));
    Settle();
    SCOPED_TRACE(testing::Message() << "zoom " << Model().Zoom());
    const std::vector<StoredBead> before = Model().Beads();
    // Unit centres and the places between units: nothing is painted.
    Glintweave->CurrentPaintColor = Black;
    for (int j = 0; j < Up; ++j)
      for (int i = 0; i < Across; ++i) Click(UnitCentre(j, i));
    for (int r = 0; r < Height(); r += 2) Click(Ghost(r));
    for (std::size_t k = 0; k < before.size(); ++k) {
      ASSERT_EQ(Model().Beads()[k].State, before[k].State) << k;
      ASSERT_EQ(Model().Beads()[k].Color, before[k].Color) << k;
    }
    // Each bead clicked takes a colour of its own, and shows it on the screen.
    std::map<int, TColor> colours;
    for (const auto& [r, c] : Beads()) {
      const TColor colour = TColor(0x201000 + 0x030507 * TColor(Index(r, c)) + step);
      Glintweave->CurrentPaintColor = colour;
      Click(r, c);
      colours[Index(r, c)] = colour;
    }
    Settle();
    const QImage screen = View->grab().toImage();
    const QRgb background = ToQRgb(Model().BackGround()) & 0xFFFFFF;
    for (const auto& [index, colour] : colours) {
      const StoredBead& b = Model().Beads()[std::size_t(index)];
      ASSERT_EQ(b.State, BeadPainted) << index;
      EXPECT_EQ(b.Color, colour) << index;
      EXPECT_EQ(screen.pixel(At(index / Width(), index % Width())) & 0xFFFFFF, ToQRgb(colour) & 0xFFFFFF) << index;
    }
    for (int j = 0; j < Up; ++j)
      for (int i = 0; i < Across; ++i) EXPECT_EQ(screen.pixel(UnitCentre(j, i)) & 0xFFFFFF, background);
    for (int r = 0; r < Height(); r += 2) {
      EXPECT_EQ(screen.pixel(Ghost(r)) & 0xFFFFFF, background) << r;
      EXPECT_EQ(Model().Beads()[std::size_t(Index(r, Across))].State, BeadBase) << r;
    }
    // On the screen a bead lying across is wider than tall, a standing one taller than wide.
    const QRect across = Area(2, 1), standing = Area(3, 1);
    EXPECT_GT(across.width(), across.height());
    EXPECT_GT(standing.height(), standing.width());
    const QRgb top = screen.pixel(across.center()) & 0xFFFFFF;
    EXPECT_EQ(screen.pixel(across.left() + 1, across.center().y()) & 0xFFFFFF, top);
    EXPECT_EQ(screen.pixel(across.right() - 1, across.center().y()) & 0xFFFFFF, top);
    EXPECT_NE(screen.pixel(across.center().x(), across.bottom() + 1) & 0xFFFFFF, top);
  }
}

TEST_F(RawWindow, RulersNumberUnitsAndMarkTheUnitUnderThePointer) {
  ASSERT_TRUE(OpenRaw(12, 5));
  // At the largest zoom a unit is wide enough for every number.
  while (Model().Zoom() < 2.25f && Chart->Tools.StepZoom(1)) {
  }
  Chart->resize(900, 700);
  Settle();
  auto* rows = Chart->findChild<TChartRuler*>(QStringLiteral("RowRuler"));
  auto* columns = Chart->findChild<TChartRuler*>(QStringLiteral("ColumnRuler"));
  ASSERT_TRUE(rows && columns);
  const QPoint origin = Chart->View()->mapTo(Chart->Scroller(), QPoint(0, 0));
  const auto columnLabels = columns->Labels();
  ASSERT_EQ(columnLabels.size(), 12u);
  for (const auto& l : columnLabels) {
    // Over the unit's top bead, between its sides.
    const int i = l.Text.toInt() - 1;
    ASSERT_TRUE(i >= 0 && i < Across) << l.Text.toStdString();
    EXPECT_GT(l.At, Bead(1, i).Right + origin.x());
    EXPECT_LT(l.At, Bead(1, i + 1).Left + origin.x());
  }
  const auto rowLabels = rows->Labels();
  ASSERT_EQ(rowLabels.size(), 5u);
  for (const auto& l : rowLabels) {
    // Units counted from the bottom, as they are worked.
    const int j = Up - l.Text.toInt();
    ASSERT_TRUE(j >= 0 && j < Up) << l.Text.toStdString();
    EXPECT_GT(l.At, Bead(2 * j, 0).Bottom + origin.y());
    EXPECT_LT(l.At, Bead(2 * j + 2, 0).Top + origin.y());
  }
  // A standing bead marks its unit's row and the unit on its right.
  Move(At(5, 7));
  Settle();
  EXPECT_EQ(rows->Marked(), 2);
  EXPECT_EQ(columns->Marked(), 7);
  // The chart's last standing bead and bottom bead mark the last unit.
  Move(At(5, Across));
  Settle();
  EXPECT_EQ(columns->Marked(), Across - 1);
  Move(At(Height() - 1, 3));
  Settle();
  EXPECT_EQ(rows->Marked(), Up - 1);
  EXPECT_EQ(columns->Marked(), 3);
}

TEST_F(RawWindow, ASelectionMovesInWholeUnitsAndNeverOffTheLattice) {
  ASSERT_TRUE(OpenRaw(5, 4));
  Button("PaintBtn");
  const std::pair<int, int> motif[] = {{2, 1}, {3, 1}, {3, 2}};
  const TColor colours[] = {Red, Green, Blue};
  for (int k = 0; k < 3; ++k) {
    Glintweave->CurrentPaintColor = colours[k];
    Click(motif[k].first, motif[k].second);
  }
  Button("ArrowSpBtn");
  for (const auto& [r, c] : motif) Click(r, c, Qt::ControlModifier);
  ASSERT_EQ(Chart->Selection.size(), 3u);
  auto painted = [&] {
    std::map<std::pair<int, int>, TColor> out;
    for (int i : Painted()) out[{i / Width(), i % Width()}] = Model().Beads()[std::size_t(i)].Color;
    return out;
  };
  // From a standing bead to one a unit down and a unit on: every bead moves
  // two rows of the store and one column, lying as it lay.
  Drag({At(3, 1), At(4, 2), At(5, 2)});
  std::map<std::pair<int, int>, TColor> expected{{{4, 2}, Red}, {{5, 2}, Green}, {{5, 3}, Blue}};
  EXPECT_EQ(painted(), expected);
  // Dragged far to the right: the bead lying across stops at the last unit,
  // and its partners with it.
  Drag({At(5, 2), At(5, 4), At(5, Across)});
  expected = {{{4, 4}, Red}, {{5, 4}, Green}, {{5, 5}, Blue}};
  EXPECT_EQ(painted(), expected);
  for (int r = 0; r < Height(); r += 2) EXPECT_EQ(Model().Beads()[std::size_t(Index(r, Across))].State, BeadBase);
  // Half a unit up is no unit at all.
  Drag({At(5, 4), At(4, 4)});
  EXPECT_EQ(painted(), expected);
  Menu("Undo1");
  Menu("Undo1");
  expected = {{{2, 1}, Red}, {{3, 1}, Green}, {{3, 2}, Blue}};
  EXPECT_EQ(painted(), expected);
}

TEST_F(RawWindow, MirrorPaintingPaintsTheBeadAcrossTheLatticesMiddle) {
  ASSERT_TRUE(OpenRaw(5, 3));
  Button("PaintBtn");
  Glintweave->CurrentPaintColor = Red;
  Menu("MirrorLeftRight1");
  // A bead lying across in unit i mirrors into unit U - 1 - i; a standing
  // bead at side i onto side U - i.
  Click(0, 1);
  Click(3, 0);
  Click(5, 2);
  std::vector<int> expected{Index(0, 1), Index(0, 3), Index(3, 0), Index(3, 5), Index(5, 2), Index(5, 3)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Painted(), expected);
  // The guide runs through the middle of the units, down the middle unit.
  const auto axes = Chart->Tools.MirrorAxes();
  ASSERT_EQ(axes.size(), 1u);
  EXPECT_EQ(axes[0].x1(), At(0, 2).x());
  // Round a tube the last unit's right side is the first's left: the middle
  // stays where it was, though no bead stands at the right edge.
  ASSERT_TRUE(Chart->SetWorkedInRound(true));
  EXPECT_EQ(Chart->Tools.MirrorAxes().at(0).x1(), At(0, 2).x());
  Menu("MirrorOff1");
}

TEST_F(RawWindow, TheConnectedFillReachesEveryBeadOfTheLatticeAndNoPlaceBetween) {
  ASSERT_TRUE(OpenRaw(4, 3));
  Button("PaintBtn");
  Glintweave->CurrentPaintColor = Red;
  // The four beads of unit (1, 1) ring its centre.
  for (const auto& [r, c] : {std::pair{2, 1}, {4, 1}, {3, 1}, {3, 2}}) Click(r, c);
  Menu("FillConnected1");
  Button("FillBtn");
  Glintweave->CurrentFillColor = Green;
  Click(0, 0);
  int green = 0, red = 0;
  for (const auto& [r, c] : Beads()) {
    const StoredBead& b = Model().Beads()[std::size_t(Index(r, c))];
    ASSERT_EQ(b.State, BeadPainted) << r << "," << c;
    green += b.Color == Green;
    red += b.Color == Red;
  }
  EXPECT_EQ(red, 4);
  EXPECT_EQ(green, 4 * 4 + 5 * 3 - 4);  // U(V + 1) + (U + 1)V beads in all, but the ring
  for (int r = 0; r < Height(); r += 2) EXPECT_EQ(Model().Beads()[std::size_t(Index(r, Across))].State, BeadBase);
}

TEST_F(RawWindow, UnbrokenLinesAndRectanglesAreThinChainsOfTouchingBeads) {
  ASSERT_TRUE(OpenRaw(9, 7));
  Menu("DeviationUnbroken1");
  Glintweave->CurrentPaintColor = Red;
  // How many painted beads touch each painted bead, in the lattice.
  auto touching = [&] {
    std::map<int, int> out;
    const TStitchGeometry g = Model().Geometry();
    for (int i : Painted()) {
      int around[6];
      const int n = g.Neighbours(i / Width(), i % Width(), around);
      int k = 0;
      for (int a = 0; a < n; ++a) k += Model().Beads()[std::size_t(around[a])].State == BeadPainted;
      out[i] = k;
    }
    return out;
  };
  const int lines[][4] = {{0, 0, 14, 8}, {1, 0, 13, 9}, {2, 3, 3, 8}, {12, 1, 1, 6}};
  for (const auto& l : lines) {
    SCOPED_TRACE(testing::Message() << "line " << l[0] << "," << l[1] << " to " << l[2] << "," << l[3]);
    Shape("Line2");
    Drag({At(l[0], l[1]), At((l[0] + l[2]) / 2, (l[1] + l[3]) / 2), At(l[2], l[3])});
    const int from = Index(l[0], l[1]), to = Index(l[2], l[3]);
    std::vector<int> expected = TUnbrokenTracer(Model()).Line(from, to);
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(Painted(), expected);
    for (const auto& [i, k] : touching()) {
      EXPECT_TRUE(IsBead(i / Width(), i % Width())) << i;
      EXPECT_EQ(k, i == from || i == to ? 1 : 2) << i;
    }
    Menu("Undo1");
  }
  Shape("Rectangel1");
  Drag({At(2, 1), At(6, 4), At(10, 7)});
  ASSERT_GT(Painted().size(), 8u);
  for (const auto& [i, k] : touching()) {
    EXPECT_TRUE(IsBead(i / Width(), i % Width())) << i;
    EXPECT_EQ(k, 2) << "a closed loop: bead " << i;
  }
  Menu("Undo1");
  ASSERT_TRUE(Painted().empty());
  // A circle is round in units, which are square: three units from the
  // centre bead every way.
  Shape("Circle1");
  Move(At(8, 4));
  Press(At(8, 4));
  QTest::keyPress(View, Qt::Key_Shift);
  Move(At(8, 7));
  Release(At(8, 7));
  QTest::keyRelease(View, Qt::Key_Shift);
  // Its beads reach as far across as up and down, within a bead's half
  // unit either way, where the lattice lets the loop cut a corner.
  double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
  const TStitchGeometry g = Model().Geometry();
  for (const int i : Painted()) {
    const TStitchPoint p = g.Centre(i / Width(), i % Width());
    left = std::min(left, p.X), right = std::max(right, p.X), top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
  }
  EXPECT_DOUBLE_EQ(right - left, 6.0);
  EXPECT_NEAR(bottom - top, 6.0, 1.0);
  for (const auto& [i, k] : touching()) EXPECT_EQ(k, 2) << "a closed loop: bead " << i;
}

TEST_F(RawWindow, TheOverviewShowsUnitsAndNothingOfThePlacesBetweenThem) {
  ASSERT_TRUE(OpenRaw(30, 20));
  // The last column's standing beads painted, then the chart turned round a
  // tube: they are no beads now, whatever the store still holds.
  Button("PaintBtn");
  Glintweave->CurrentPaintColor = Green;
  for (int r = 1; r < Height(); r += 2) Click(r, Across);
  Glintweave->findChild<QAction*>(QStringLiteral("Overview1"))->trigger();
  Settle();
  auto* dock = Glintweave->findChild<TOverviewDock*>(QStringLiteral("OverviewDock"));
  ASSERT_NE(dock, nullptr);
  auto greenPixels = [&] {
    int n = 0;
    const QImage& picture = dock->View->Picture();
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) n += (picture.pixel(x, y) & 0xFFFFFF) == (ToQRgb(Green) & 0xFFFFFF);
    return n;
  };
  EXPECT_GT(greenPixels(), 0);
  ASSERT_TRUE(Chart->SetWorkedInRound(true));
  Settle();
  EXPECT_EQ(greenPixels(), 0);
  // Nor does the chart's own picture show them.
  const QImage screen = View->grab().toImage();
  const PlacedBead ghost = Bead(1, Across);
  EXPECT_EQ(screen.pixel(ghost.Left + 2, ghost.Top + 3) & 0xFFFFFF, ToQRgb(Model().BackGround()) & 0xFFFFFF);
}

TEST_F(RawWindow, ATubesStepUpFramesStandOnEachRoundsFirstBead) {
  ASSERT_TRUE(OpenRaw(5, 3));
  ASSERT_TRUE(Chart->SetWorkedInRound(true));
  Settle();
  const std::vector<int> starts = Model().Geometry().MarkedStarts();
  ASSERT_EQ(starts.size(), 3u);
  const QImage screen = View->grab().toImage();
  for (const int i : starts) {
    // A standing bead, framed along its own upright edges; its middle shows the bead.
    const PlacedBead b = Model().Bead(std::size_t(i));
    ASSERT_EQ(b.Row % 2, 1) << i;
    const QPoint middle((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
    EXPECT_NE(screen.pixel(b.Left, middle.y()) & 0xFFFFFF, Chart->Bitmap.Image().pixel(b.Left, middle.y()) & 0xFFFFFF) << i;
    EXPECT_NE(screen.pixel(middle.x(), b.Bottom - 1) & 0xFFFFFF,
              Chart->Bitmap.Image().pixel(middle.x(), b.Bottom - 1) & 0xFFFFFF)
        << i;
    EXPECT_EQ(screen.pixel(middle) & 0xFFFFFF, Chart->Bitmap.Image().pixel(middle) & 0xFFFFFF) << i;
  }
}

TEST_F(RawWindow, ARectangleSelectionTakesBeadsOnlyAndATurnTurnsThemAcrossTheUnit) {
  ASSERT_TRUE(OpenRaw(4, 3));
  Button("ArrowSpBtn");
  // Shift from a bead lying across to the chart's last standing bead: the
  // store's rectangle, but no place between units.
  Click(0, 0, Qt::ControlModifier);
  Click(3, Across, Qt::ShiftModifier);
  EXPECT_EQ(Chart->Selection.size(), std::size_t(2 * Across + 2 * (Across + 1)));
  for (const BeadRecord& e : Chart->Selection) EXPECT_TRUE(IsBead(e.Row, e.Column)) << e.Row << "," << e.Column;
  Click(UnitCentre(2, 2));  // a plain click between beads keeps the selection as it is
  Click(At(6, 0));
  ASSERT_TRUE(Chart->Selection.empty());
  // The ring of unit (1, 1), its top red, its left side green, turned a
  // quarter about its centre: the top goes to the right side, the left side
  // to the top, beads lying across becoming standing ones and back.
  Button("PaintBtn");
  Glintweave->CurrentPaintColor = Red;
  Click(2, 1);
  Glintweave->CurrentPaintColor = Green;
  Click(3, 1);
  Button("ArrowSpBtn");
  for (const auto& [r, c] : {std::pair{2, 1}, {4, 1}, {3, 1}, {3, 2}}) Click(r, c, Qt::ControlModifier);
  ASSERT_EQ(Chart->Selection.size(), 4u);
  Ui.Clear();
  Menu("RotateSelection901");
  EXPECT_TRUE(Ui.Messages.empty());
  EXPECT_EQ(Bead(3, 2).State, BeadPainted);
  EXPECT_EQ(Bead(3, 2).Color, Red);
  EXPECT_EQ(Bead(2, 1).State, BeadPainted);
  EXPECT_EQ(Bead(2, 1).Color, Green);
  EXPECT_EQ(Painted().size(), 2u);
}

TEST_F(RawWindow, APastedBlockLandsWithItsBeadsLyingAsTheyLay) {
  ASSERT_TRUE(OpenRaw(6, 4));
  Button("PaintBtn");
  Glintweave->CurrentPaintColor = Red;
  Click(2, 1);  // lying across
  Glintweave->CurrentPaintColor = Green;
  Click(3, 1);  // standing
  Button("ArrowSpBtn");
  Click(2, 1, Qt::ControlModifier);
  Click(3, 1, Qt::ControlModifier);
  Menu("Copy1");
  // Pointed at a standing bead: the block's first row lies across, so it
  // lands a row up, on the row lying across above.
  Move(At(5, 3));
  Menu("Past1");
  Move(At(5, 4));
  Settle();
  Click(5, 4);
  EXPECT_EQ(Bead(4, 4).Color, Red);
  EXPECT_EQ(Bead(4, 4).State, BeadPainted);
  EXPECT_EQ(Bead(5, 4).Color, Green);
  EXPECT_EQ(Painted().size(), 4u);
  // At the chart's right edge the bead lying across has no place: only the
  // standing one lands.
  Move(At(3, Across));
  Menu("Past1");
  Move(At(1, Across));
  Settle();
  Click(1, Across);
  EXPECT_EQ(Bead(1, Across).Color, Green);
  EXPECT_EQ(Bead(0, Across).State, BeadBase);
  EXPECT_EQ(Painted().size(), 5u);
}

TEST_F(RawWindow, TheSpotlightVeilsBeadsAndNeverThePlacesBetweenUnits) {
  ASSERT_TRUE(OpenRaw(5, 3));
  Button("PaintBtn");
  Glintweave->CurrentPaintColor = Green;
  for (int r = 1; r < Height(); r += 2) Click(r, Across);
  Glintweave->CurrentPaintColor = Red;
  Click(2, 2);
  ASSERT_TRUE(Chart->SetWorkedInRound(true));
  ShowOnlyColor(*Chart, Red);
  Settle();
  const QImage screen = View->grab().toImage();
  auto same = [&](QPoint p) { return (screen.pixel(p) & 0xFFFFFF) == (Chart->Bitmap.Image().pixel(p) & 0xFFFFFF); };
  EXPECT_TRUE(same(At(2, 2)));    // the colour shown
  EXPECT_FALSE(same(At(3, 2)));   // another bead, veiled
  for (int r = 1; r < Height(); r += 2) {
    const PlacedBead ghost = Bead(r, Across);
    EXPECT_TRUE(same(QPoint(ghost.Left + 2, (ghost.Top + ghost.Bottom) / 2))) << r;
  }
  ShowOnlyColor(*Chart, std::nullopt);
}

TEST_F(RawWindow, PatternInformationCountsBeadsAndUnits) {
  ASSERT_TRUE(OpenRaw(4, 3));
  Ui.Clear();
  Menu("PatternInformation1");
  ASSERT_EQ(Ui.Messages.size(), 1u);
  // U(V + 1) + (U + 1)V: 4 * 4 + 5 * 3, not the 5 by 7 places kept.
  EXPECT_TRUE(Ui.Messages[0].Text.contains(QStringLiteral("Total Beads ....... 31\nUnits ............. 4 by 3\n")))
      << Ui.Messages[0].Text.toStdString();
}

}  // namespace
