// Drawing in the stitch's own geometry through the real frame: Draw >
// LineDevation > Unbroken and that it is remembered across runs, moving and
// turning selections with the mouse and the Edit menu, pastes that follow the
// pointer, Draw > Mirror Painting, and lettering with Draw > Text....
#include "EditingFixture.h"

#include "chartwindow/ChildWin_Lettering.h"
#include "chartwindow/ChildWin_Unbroken.h"
#include "frame/TextForm.h"
#include "platform/Settings.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <map>
#include <set>
#include <string>

namespace {

class Drawing : public Editing {};

// A chart laid out as the windows lay it, for lettering without a window.
struct TTestChartForText {
  TBeadPattern Pattern;
  explicit TTestChartForText(EPattern style) {
    Pattern.SetBeadPattern(style);
    Pattern.SetBeadPatternWidth(60);
    Pattern.SetBeadPatternHeight(40);
    Pattern.NewPattern(style);
    Pattern.SetIsZoom(true);
    Pattern.SetZoom(1.0f);
    Pattern.MakeZoomList();
  }
};

TEST_F(Drawing, UnbrokenIsTheFirstDeviationAndTheOneTheProgramStartsWith) {
  auto* unbroken = Glintweave->findChild<QAction*>(QStringLiteral("DeviationUnbroken1"));
  ASSERT_NE(unbroken, nullptr);
  EXPECT_EQ(unbroken->text(), QStringLiteral("Unbroken"));
  EXPECT_TRUE(unbroken->isChecked());
  ASSERT_FALSE(Glintweave->LineDevation1->actions().isEmpty());
  EXPECT_EQ(Glintweave->LineDevation1->actions().front(), unbroken);
  // One radio group with the numeric ones.
  Menu("N0151");
  EXPECT_FALSE(unbroken->isChecked());
  EXPECT_FLOAT_EQ(Glintweave->LineDeviation, 0.15f);
  Menu("DeviationUnbroken1");
  EXPECT_FALSE(Glintweave->LineDeviationItems[2]->isChecked());
  EXPECT_TRUE(unbroken->isChecked());
}

// Lines in brick at the start-up deviation: every bead touches the next,
// where the 0.10 trace falls apart on some of them.
TEST_F(Drawing, StartUpLinesInBrickAreUnbroken) {
  Open(30, 30, BPbrick);
  Shape("Line2");
  Glintweave->CurrentPaintColor = Red;
  // How many pieces that do not touch the painted beads make.
  auto pieces = [&] {
    const std::vector<int> painted = Painted();
    std::set<int> left(painted.begin(), painted.end());
    int count = 0;
    while (!left.empty()) {
      ++count;
      std::vector<int> pending{*left.begin()};
      left.erase(left.begin());
      while (!pending.empty()) {
        const int i = pending.back();
        pending.pop_back();
        int around[6];
        const int n = TBeadPattern::StitchNeighbours(BPbrick, 30, 30, i / 30, i % 30, around);
        for (int k = 0; k < n; ++k)
          if (left.erase(around[k])) pending.push_back(around[k]);
      }
    }
    return count;
  };
  const int lines[][4] = {{2, 3, 25, 12}, {2, 3, 9, 27}, {2, 3, 27, 5}, {3, 2, 5, 28}};
  int brokenNumeric = 0;
  for (const auto& l : lines) {
    Menu("DeviationUnbroken1");
    // By way of a bead halfway: the pointer passes over others on its way.
    const QPoint middle = At((l[0] + l[2]) / 2, (l[1] + l[3]) / 2);
    Drag({At(l[0], l[1]), middle, At(l[2], l[3])});
    const std::vector<int> unbroken = Painted();
    std::vector<int> expected = TUnbrokenTracer(Model()).Line(Index(l[0], l[1]), Index(l[2], l[3]));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(unbroken, expected);
    EXPECT_EQ(pieces(), 1);
    // A thin chain: the ends touch one painted bead, the others two.
    for (int i : unbroken) {
      int around[6];
      const int n = TBeadPattern::StitchNeighbours(BPbrick, 30, 30, i / 30, i % 30, around);
      int touching = 0;
      for (int k = 0; k < n; ++k) touching += Model().Beads()[around[k]].State == BeadPainted;
      EXPECT_EQ(touching, i == Index(l[0], l[1]) || i == Index(l[2], l[3]) ? 1 : 2) << i;
    }
    Menu("Undo1");
    EXPECT_TRUE(Painted().empty());
    // The numeric deviation keeps its own trace, gaps and all.
    Menu("N0101");
    Drag({At(l[0], l[1]), middle, At(l[2], l[3])});
    ASSERT_FALSE(Painted().empty());
    if (pieces() > 1) ++brokenNumeric;
    Menu("Undo1");
  }
  EXPECT_GT(brokenNumeric, 0);
  Menu("DeviationUnbroken1");
}

TEST_F(Drawing, TheChosenDeviationIsKeptForTheNextRun) {
  Menu("N0251");
  EXPECT_EQ(KeptChoices(QStringLiteral("Draw")).value(QStringLiteral("Deviation")).toString(),
            QStringLiteral("0.25"));
  // The next run: a new frame reads it back.
  DestroyApplicationForms();
  Settle();
  CreateApplicationForms();
  Glintweave->show();
  Settle();
  EXPECT_TRUE(Glintweave->LineDeviationItems[4]->isChecked());
  EXPECT_FLOAT_EQ(Glintweave->LineDeviation, 0.25f);
  auto* unbroken = Glintweave->findChild<QAction*>(QStringLiteral("DeviationUnbroken1"));
  EXPECT_FALSE(unbroken->isChecked());
  Open(10, 10);
  EXPECT_FALSE(Chart->Host().ToolSettings().Unbroken);
  EXPECT_FLOAT_EQ(Chart->Host().ToolSettings().LineDeviation, 0.25f);
  // Unbroken is kept the same way.
  unbroken->trigger();
  DestroyApplicationForms();
  Settle();
  CreateApplicationForms();
  Glintweave->show();
  Settle();
  EXPECT_TRUE(Glintweave->findChild<QAction*>(QStringLiteral("DeviationUnbroken1"))->isChecked());
}

TEST_F(Drawing, AKeptDeviationThatMakesNoSenseIsIgnored) {
  KeepChoices(QStringLiteral("Draw"), {{QStringLiteral("Deviation"), QStringLiteral("7.5")}});
  DestroyApplicationForms();
  Settle();
  CreateApplicationForms();
  Glintweave->show();
  Settle();
  EXPECT_TRUE(Glintweave->findChild<QAction*>(QStringLiteral("DeviationUnbroken1"))->isChecked());
  EXPECT_FLOAT_EQ(Glintweave->LineDeviation, 0.1f);
}

// ---------------------------------------------------------------- selections

class Selecting : public Editing {
protected:
  // Three beads painted and selected with Ctrl-clicks.
  void Motif(EPattern style) {
    Open(16, 12, style);
    Button("PaintBtn");
    Glintweave->CurrentPaintColor = Red;
    Click(4, 4);
    Glintweave->CurrentPaintColor = Green;
    Click(4, 5);
    Glintweave->CurrentPaintColor = Blue;
    Click(5, 5);
    Button("ArrowSpBtn");
    for (auto [r, c] : {std::pair{4, 4}, {4, 5}, {5, 5}}) Click(r, c, Qt::ControlModifier);
    ASSERT_EQ(Chart->Selection.size(), 3u);
  }
  std::map<int, TColor> Colours() const {
    std::map<int, TColor> out;
    for (int i : Painted()) out[i] = Model().Beads()[i].Color;
    return out;
  }
};

TEST_F(Selecting, DragInsideTheSelectionMovesItAndEscapeCancels) {
  Motif(BPbrick);
  const auto before = Colours();
  // Escape in the middle of the drag: nothing moves.
  Move(At(4, 5));
  Press(At(4, 5));
  Move(At(6, 7));
  Move(At(8, 9));
  Settle();
  // The lifted beads follow the pointer on the screen, not in the picture.
  const QRect target = Area(8, 9);
  EXPECT_EQ(View->grab().toImage().pixel(target.center()) & 0xFFFFFF, 0x00FF00u);
  EXPECT_NE(Chart->Bitmap.Pixel(target.center().x(), target.center().y()), Green);
  QTest::keyClick(View, Qt::Key_Escape);
  Release(At(8, 9));
  EXPECT_EQ(Colours(), before);
  // A whole drag moves the three beads four rows down and four columns on.
  Move(At(4, 5));
  Press(At(4, 5));
  Move(At(6, 7));
  Move(At(8, 9));
  Release(At(8, 9));
  const auto after = Colours();
  EXPECT_EQ(after.size(), 3u);
  EXPECT_EQ(after.count(Index(8, 9)), 1u);
  EXPECT_EQ(after.at(Index(8, 9)), Green);
  EXPECT_EQ(Bead(4, 5).State, BeadBase);
  EXPECT_TRUE(Chart->Modified);
  Menu("Undo1");
  EXPECT_EQ(Colours(), before);
}

TEST_F(Selecting, EditMenuFlipsAndTurnsTheSelection) {
  const std::pair<const char*, const char*> items[] = {
      {"FlipSelectionH1", "Flip Selection Horizontal"},
      {"FlipSelectionV1", "Flip Selection Vertical"},
      {"RotateSelection1801", "Rotate Selection 180°"},
      {"RotateSelection901", "Rotate Selection 90°"}};
  for (const auto& [name, caption] : items) {
    auto* a = Glintweave->findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(a, nullptr) << name;
    EXPECT_EQ(a->text(), QString::fromUtf8(caption));
    EXPECT_TRUE(Glintweave->Edit1->actions().contains(a)) << name;
  }
  Motif(BPsquare);
  // The block (4,4) to (5,5): a flip maps it onto itself.
  Click(5, 4, Qt::ControlModifier);
  Menu("FlipSelectionH1");
  // (4,4) red and (4,5) green trade places; (5,5) blue goes to (5,4).
  EXPECT_EQ(Bead(4, 5).Color, Red);
  EXPECT_EQ(Bead(4, 4).Color, Green);
  EXPECT_EQ(Bead(5, 4).Color, Blue);
  EXPECT_EQ(Bead(5, 5).State, BeadBase);
  EXPECT_EQ(PixelOf(5, 4), Blue);
  Menu("Undo1");
  EXPECT_EQ(Bead(4, 4).Color, Red);
  EXPECT_EQ(Bead(5, 5).Color, Blue);
  // Undo leaves the selection where the flip put it: select the beads again.
  Click(0, 0);
  ASSERT_TRUE(Chart->Selection.empty());
  for (auto [r, c] : {std::pair{4, 4}, {4, 5}, {5, 5}, {5, 4}}) Click(r, c, Qt::ControlModifier);
  Menu("RotateSelection901");
  EXPECT_TRUE(Ui.Messages.empty());
  EXPECT_EQ(Painted().size(), 3u);
}

TEST_F(Selecting, QuarterTurnSaysWhyOutsideSquareAndLoom) {
  Motif(BPpeyote);
  const auto before = Colours();
  Ui.Clear();
  Menu("RotateSelection901");
  ASSERT_EQ(Ui.Messages.size(), 1u);
  EXPECT_TRUE(Ui.Messages[0].Text.contains(QStringLiteral("square and loom")));
  EXPECT_EQ(Colours(), before);
  // Two peyote columns turn half-way round onto themselves.
  Click(5, 4, Qt::ControlModifier);
  Menu("RotateSelection1801");
  EXPECT_EQ(Colours().size(), 3u);
  EXPECT_NE(Colours(), before);
}

TEST_F(Selecting, PasteShowsTheBeadsAtThePointerBeforeTheClick) {
  Motif(BPsquare);
  Menu("Copy1");
  Open(16, 12);
  Move(At(7, 2));
  Menu("Past1");
  Move(At(8, 3));
  Settle();
  EXPECT_TRUE(Painted().empty());
  EXPECT_EQ(View->grab().toImage().pixel(Area(8, 3).center()) & 0xFFFFFF, 0xFF0000u);  // red
  Click(8, 3);
  EXPECT_EQ(Bead(8, 3).Color, Red);
  EXPECT_EQ(Bead(8, 4).Color, Green);
  EXPECT_EQ(Bead(9, 4).Color, Blue);
}

// ---------------------------------------------------------------- mirror painting

TEST_F(Drawing, MirrorPaintingItemsAndGuides) {
  const std::pair<const char*, const char*> items[] = {{"MirrorOff1", "Off"},
                                                       {"MirrorLeftRight1", "Left-Right"},
                                                       {"MirrorTopBottom1", "Top-Bottom"},
                                                       {"MirrorFourWays1", "Four Ways"}};
  for (const auto& [name, caption] : items) {
    auto* a = Glintweave->findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(a, nullptr) << name;
    EXPECT_EQ(a->text(), QString::fromLatin1(caption));
    EXPECT_TRUE(a->isCheckable());
    EXPECT_EQ(a->isChecked(), std::string(name) == "MirrorOff1");
  }
  auto* menu = Glintweave->findChild<QMenu*>(QStringLiteral("MirrorPainting1"));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->title(), QStringLiteral("Mirror Painting"));
  EXPECT_TRUE(Glintweave->Draw1->actions().contains(menu->menuAction()));

  Open(12, 10, BPbrick);
  Button("PaintBtn");
  Glintweave->CurrentPaintColor = Red;
  Menu("MirrorFourWays1");
  Click(1, 2);
  EXPECT_EQ(Painted().size(), 4u);
  // The guides run down and across the middle of the screen, never the picture.
  Settle();
  const QImage screen = View->grab().toImage();
  const auto axes = Chart->Tools.MirrorAxes();
  ASSERT_EQ(axes.size(), 2u);
  const QPoint onGuide(axes[0].x1(), axes[0].y1() + 3);
  EXPECT_NE(screen.pixel(onGuide) & 0xFFFFFF, Chart->Bitmap.Image().pixel(onGuide) & 0xFFFFFF);
  Menu("Undo1");
  EXPECT_TRUE(Painted().empty());
  Menu("MirrorOff1");
  Click(3, 4);
  EXPECT_EQ(Painted().size(), 1u);
  EXPECT_TRUE(Chart->Tools.MirrorAxes().empty());
}

// ---------------------------------------------------------------- lettering

// The beads as rows of '#' and '.', as a hand would draw them.
std::vector<std::string> Picture(const std::vector<std::pair<int, int>>& beads) {
  int rows = 0, columns = 0;
  for (const auto& [r, c] : beads) rows = std::max(rows, r + 1), columns = std::max(columns, c + 1);
  std::vector<std::string> out(std::size_t(rows), std::string(std::size_t(columns), '.'));
  for (const auto& [r, c] : beads) out[std::size_t(r)][std::size_t(c)] = '#';
  return out;
}

// Columns of a picture row that hold beads, as runs "from-to".
std::vector<std::pair<int, int>> Runs(const std::string& row) {
  std::vector<std::pair<int, int>> runs;
  for (int c = 0; c < int(row.size()); ++c) {
    if (row[std::size_t(c)] != '#') continue;
    if (!runs.empty() && runs.back().second == c - 1)
      runs.back().second = c;
    else
      runs.push_back({c, c});
  }
  return runs;
}

class Lettering : public GuiTest {};

TEST_F(Lettering, AnIIsOneUprightBarOfTheHeightAsked) {
  TTestChartForText chart(BPsquare);
  for (int height : {7, 12, 30}) {
    const auto beads = LetteringBeads(chart.Pattern, {QStringLiteral("I"),
                                                      QStringLiteral("DejaVu Sans"), height, false});
    const auto picture = Picture(beads);
    ASSERT_EQ(int(picture.size()), height) << height;
    // Every row the same single run of beads.
    const auto first = Runs(picture.front());
    ASSERT_EQ(first.size(), 1u) << height;
    for (const std::string& row : picture) EXPECT_EQ(Runs(row), first) << row;
  }
}

TEST_F(Lettering, LAndTAndTwoLetters) {
  TTestChartForText chart(BPsquare);
  const QString sans = QStringLiteral("DejaVu Sans");
  // L: the stem alone at the top, the foot runs on to the right at the bottom.
  const auto l = Picture(LetteringBeads(chart.Pattern, {QStringLiteral("L"), sans, 14, true}));
  ASSERT_EQ(l.size(), 14u);
  const auto top = Runs(l.front()), foot = Runs(l.back());
  ASSERT_EQ(top.size(), 1u);
  ASSERT_EQ(foot.size(), 1u);
  EXPECT_EQ(top[0].first, foot[0].first);
  EXPECT_GT(foot[0].second, top[0].second + 3);
  // T: a wide bar over a narrow stem in its middle.
  const auto t = Picture(LetteringBeads(chart.Pattern, {QStringLiteral("T"), sans, 14, true}));
  const auto bar = Runs(t.front()), stem = Runs(t.back());
  ASSERT_EQ(bar.size(), 1u);
  ASSERT_EQ(stem.size(), 1u);
  EXPECT_LT(bar[0].first, stem[0].first);
  EXPECT_GT(bar[0].second, stem[0].second);
  EXPECT_LE(std::abs((bar[0].first + bar[0].second) - (stem[0].first + stem[0].second)), 1);
  // II: two bars with a gap between them in every row.
  const auto ii = Picture(LetteringBeads(chart.Pattern, {QStringLiteral("II"), sans, 10, false}));
  for (const std::string& row : ii) EXPECT_EQ(Runs(row).size(), 2u) << row;
  // Nothing to write, nothing taken.
  EXPECT_TRUE(LetteringBeads(chart.Pattern, {QStringLiteral("  "), sans, 10, false}).empty());
}

TEST_F(Lettering, BoldTakesMoreBeadsAndEveryStitchGetsItsHeight) {
  for (EPattern style : {BPsquare, BPbrick, BPpeyote, BP2DropPeyote}) {
    TTestChartForText chart(style);
    const QString sans = QStringLiteral("DejaVu Sans");
    const auto plain = LetteringBeads(chart.Pattern, {QStringLiteral("Hi"), sans, 20, false});
    const auto bold = LetteringBeads(chart.Pattern, {QStringLiteral("Hi"), sans, 20, true});
    EXPECT_GT(bold.size(), plain.size()) << int(style);
    int rows = 0;
    for (const auto& [r, c] : plain) rows = std::max(rows, r + 1);
    EXPECT_NEAR(rows, 20, 1) << int(style);
  }
}

// A chart made new, the same chart written and opened again, and either at
// another zoom: the same text takes the same beads, letters as tall as asked
// and as wide as the beads' own proportions make them.
TEST_F(Lettering, TheSameTextTakesTheSameBeadsHoweverTheChartWasMade) {
  const TLettering text{QStringLiteral("HO"), QStringLiteral("DejaVu Sans"), 12, true};
  for (EPattern style : {BPsquare, BPbrick, BPpeyote}) {
    TMDIChild* made = NewChart(40, 30, style);
    ASSERT_NE(made, nullptr);
    const auto fresh = LetteringBeads(*made->Pattern, text);
    ASSERT_FALSE(fresh.empty());
    // Letters as wide as the beads' proportions make them: square beads are
    // 6 wide and 9 tall, brick beads 9 wide and 6 tall (beads taken as
    // square would give the same count in both).
    int columns = 0;
    for (const auto& [r, c] : fresh) columns = std::max(columns, c + 1);
    if (style == BPsquare) EXPECT_GT(columns, 30) << columns;
    if (style == BPbrick) EXPECT_LT(columns, 20) << columns;
    const QString file = Path(QStringLiteral("lettering%1.bfp").arg(int(style)));
    ASSERT_TRUE(made->Pattern->WritePatternFile(file));
    Glintweave->OpenFiles({file});
    Settle();
    TMDIChild* opened = Glintweave->ActiveMDIChild();
    ASSERT_NE(opened, nullptr);
    ASSERT_NE(opened, made);
    EXPECT_EQ(LetteringBeads(*opened->Pattern, text), fresh) << int(style);
    for (int step = 0; step < 3; ++step) opened->Tools.StepZoom(+1);
    made->Tools.StepZoom(-1);
    EXPECT_EQ(LetteringBeads(*opened->Pattern, text), fresh) << int(style);
    EXPECT_EQ(LetteringBeads(*made->Pattern, text), fresh) << int(style);
  }
}

TEST_F(Lettering, TextFormArmsAStampThatAClickPaints) {
  TMDIChild* child = NewChart(40, 30);
  ASSERT_NE(child, nullptr);
  auto* item = Glintweave->findChild<QAction*>(QStringLiteral("Text1"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QStringLiteral("Text..."));
  EXPECT_TRUE(Glintweave->Draw1->actions().contains(item));
  std::vector<std::pair<int, int>> shown;
  WhenModal([&] {
    auto* form = qobject_cast<TTextForm*>(QApplication::activeModalWidget());
    ASSERT_NE(form, nullptr);
    auto* line = form->findChild<QLineEdit*>(QStringLiteral("TextLine"));
    auto* font = form->findChild<QFontComboBox*>(QStringLiteral("TextFont"));
    auto* height = form->findChild<QSpinBox*>(QStringLiteral("TextHeight"));
    auto* bold = form->findChild<QCheckBox*>(QStringLiteral("TextBold"));
    ASSERT_TRUE(line && font && height && bold);
    EXPECT_EQ(height->minimum(), 3);
    EXPECT_EQ(height->maximum(), 200);
    auto* ok = form->findChild<QPushButton*>(QStringLiteral("TextOk"));
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->isEnabled());  // nothing written yet
    QTest::keyClicks(line, QStringLiteral("T"));
    font->setCurrentFont(QFont(QStringLiteral("DejaVu Sans")));
    height->setValue(8);
    bold->setChecked(true);
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_FALSE(form->findChild<QLabel*>(QStringLiteral("TextPreview"))->pixmap().isNull());
    shown = form->Beads();
    QTest::mouseClick(ok, Qt::LeftButton);
  });
  item->trigger();
  ASSERT_FALSE(shown.empty());
  QWidget* view = child->findChild<QWidget*>(QStringLiteral("ChartView"));
  const TBeadPattern& p = *child->Pattern;
  auto at = [&](int r, int c) {
    const PlacedBead b = p.Bead(std::size_t(r) * 40 + c);
    return QPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
  };
  QTest::mouseMove(view, at(5, 6));
  // Shown at the pointer, not yet painted.
  EXPECT_EQ(child->Tools.FloatingBeads(QRect()).size(), shown.size());
  for (const StoredBead& b : p.Beads()) ASSERT_EQ(b.State, BeadBase);
  Glintweave->CurrentPaintColor = 0x0000FF;
  QTest::mousePress(view, Qt::LeftButton, {}, at(5, 6));
  QTest::mouseRelease(view, Qt::LeftButton, {}, at(5, 6));
  std::set<int> painted, expected;
  for (std::size_t i = 0; i < p.Beads().size(); ++i)
    if (p.Beads()[i].State == BeadPainted) painted.insert(int(i));
  for (const auto& [r, c] : shown) expected.insert((5 + r) * 40 + 6 + c);
  EXPECT_EQ(painted, expected);
  EXPECT_EQ(p.Beads()[std::size_t(*painted.begin())].Color, 0x0000FFu);
  // One undo step takes the whole stamp back.
  child->Undo();
  for (const StoredBead& b : p.Beads()) EXPECT_EQ(b.State, BeadBase);
}

}  // namespace
