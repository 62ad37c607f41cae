/*
 * Gives GUI tests a base class that opens a chart through NewChart and remembers the new child and
 * its view widget named ChartView. Row and column pairs become pixel points and rectangles taken
 * from each placed bead's edges. The mouse helpers send QTest events to the remembered view, so
 * Open or Activate must run before any pointer or bead call. Button and Menu find tool buttons and
 * actions by object name on the main frame. TPaintSpy, installed as an event filter, unions each
 * paint event's region so a test can see what was redrawn.
 */
#pragma once
// A chart window driven through the real frame: QTest mouse and key events on
// the chart view at pixel positions taken from the bead rectangles, tools from
// the tool bar, commands from the menus.
#include "frame/GuiTest.h"

#include <QMenu>
#include <QPaintEvent>
#include <QToolButton>

namespace {

constexpr TColor Red = 0x0000FF, Green = 0x00FF00, Blue = 0xFF0000, Black = 0x000000;

// Records the parts of a widget that were painted.
class TPaintSpy : public QObject {
public:
  QRegion Painted;
  bool eventFilter(QObject*, QEvent* e) override {
    // Adds each paint region and returns false, so the watched widget still paints as usual.
    if (e->type() == QEvent::Paint) Painted += static_cast<QPaintEvent*>(e)->region();
    return false;
  }
};

class Editing : public GuiTest {
protected:
  TMDIChild* Open(int width, int height, EPattern style = BPsquare) {
    TMDIChild* child = NewChart(width, height, style);
    EXPECT_NE(child, nullptr);
    Chart = child;
    View = child->findChild<QWidget*>(QStringLiteral("ChartView"));
    EXPECT_NE(View, nullptr);
    return child;
  }
  // Switches the active sub-window and lets pending events run, then reads the view again, since
  // later pointer calls go to View.
  void Activate(TMDIChild* child) {
    Glintweave->ClientArea->setActiveSubWindow(child);
    Settle();
    Chart = child;
    View = child->findChild<QWidget*>(QStringLiteral("ChartView"));
  }

  TBeadPattern& Model() const { return *Chart->Pattern; }
  // Row-major: on a chart 10 beads wide, row 2 column 3 is index 23.
  int Index(int row, int column) const { return row * Model().BeadPatternWidth() + column; }
  PlacedBead Bead(int row, int column) const { return Model().Bead(Index(row, column)); }
  QPoint At(int row, int column) const {
    const PlacedBead b = Bead(row, column);
    // Centre by integer halves: a bead with Left 10 and Right 21 gives x 15.
    return QPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
  }
  QRect Area(int row, int column) const {
    const PlacedBead b = Bead(row, column);
    // Right and Bottom lie one past the bead, while a two-corner QRect includes both corners, so
    // each is pulled in by one pixel.
    return QRect(QPoint(b.Left, b.Top), QPoint(b.Right - 1, b.Bottom - 1));
  }
  TColor PixelOf(int row, int column) const {
    const PlacedBead b = Bead(row, column);
    // Samples two pixels in from the bead's top-left corner rather than on its edge.
    return Chart->Bitmap.Pixel(b.Left + 2, b.Top + 2);
  }

  void Move(QPoint p) { QTest::mouseMove(View, p); }
  void Press(QPoint p, Qt::KeyboardModifiers keys = {}, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mousePress(View, b, keys, p);
  }
  void Release(QPoint p, Qt::KeyboardModifiers keys = {}, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseRelease(View, b, keys, p);
  }
  void Click(QPoint p, Qt::KeyboardModifiers keys = {}) {
    // Moves first so the view has the pointer position before the press arrives.
    Move(p);
    Press(p, keys);
    Release(p, keys);
  }
  void Click(int row, int column, Qt::KeyboardModifiers keys = {}) { Click(At(row, column), keys); }
  void Drag(const std::vector<QPoint>& path) {
    Move(path.front());
    Press(path.front());
    for (std::size_t i = 1; i < path.size(); ++i) Move(path[i]);
    Release(path.back());
  }

  static void Button(const char* name) {
    auto* b = Glintweave->findChild<QToolButton*>(QString::fromLatin1(name));
    // ASSERT in a void function returns from it, so a missing name fails the test with that name
    // and triggers nothing.
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  static void Menu(const char* name) {
    auto* a = Glintweave->findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(a, nullptr) << name;
    a->trigger();
  }
  static void Shape(const char* item) { Menu(item); }

  std::vector<int> Painted() const {
    std::vector<int> out;
    // Indices of beads whose state is BeadPainted, in ascending order.
    for (int i = 0; i < int(Model().Beads().size()); ++i)
      if (Model().Beads()[i].State == BeadPainted) out.push_back(i);
    return out;
  }

  TMDIChild* Chart = nullptr;
  QWidget* View = nullptr;
};

}  // namespace
