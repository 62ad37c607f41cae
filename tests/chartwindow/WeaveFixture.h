#pragma once
// Weave mode's tests share this: a chart of coloured runs in a real window,
// the keys and clicks, and what the marks must leave whole.
#include "frame/GuiTest.h"

#include "chartwindow/WeaveMode.h"
#include "chartwindow/WeavePanel.h"
#include "export/WordChart.h"

#include <QImage>
#include <QLabel>
#include <map>

inline QString PlainText(const QLabel* label) { return label->text(); }

// The marked run of the row text.
inline QString Emphasised(const QLabel* label) {
  const auto* row = qobject_cast<const TWeaveRowLabel*>(label);
  return row ? row->MarkedText() : QString();
}

// The word chart's worked lines: rows, rounds, the turns of a spiral or a
// rope's strings.
inline QStringList WordRowLines(const TBeadPattern& p) {
  QStringList lines = WordChartLines(WordChartText(p, QStringLiteral("chart")));
  const auto worked = [](const QString& line) {
    return line.startsWith(QStringLiteral("Row ")) || line.startsWith(QStringLiteral("Round ")) ||
           line.startsWith(QStringLiteral("Turn ")) || line.startsWith(QStringLiteral("String "));
  };
  while (!lines.isEmpty() && !worked(lines.first())) lines.removeFirst();
  return lines;
}

class WeaveMode : public GuiTest {
protected:
  // A chart of three colours in runs, some beads removed, drawn.
  TMDIChild* Colourful(int width, int height, EPattern style) {
    TMDIChild* child = NewChart(width, height, style);
    EXPECT_NE(child, nullptr);
    if (!child) return nullptr;
    static const TColor colours[3] = {0x2040C0, 0x30A050, 0xD0D020};
    for (int i = 0; i < width * height; ++i) {
      if (i % 11 == 5) child->Pattern->PaintBeadAt(nullptr, nullptr, i, BeadRemoved, 0, true);
      else if (i % 5 != 0) child->Pattern->PaintBeadAt(nullptr, nullptr, i, BeadPainted, colours[(i / 3) % 3], true);
    }
    child->Pattern->ClearUndo();
    child->DrawBitmap(false);
    Settle();
    return child;
  }
  // The chart's edits forgotten, zoomed so the marks have room, and drawn.
  static void Zoomed(TMDIChild* child, float zoom = 4.0f) {
    child->Pattern->ClearUndo();
    child->Pattern->SetIsZoom(true);
    child->Pattern->SetZoom(zoom);
    child->CreateNewBitmap();
    child->DrawBitmap(false);
    Settle();
  }
  static QRect RectOf(TMDIChild* child, int index) {
    const PlacedBead b = child->Pattern->Bead(std::size_t(index));
    return QRect(QPoint(b.Left, b.Top), QPoint(b.Right - 1, b.Bottom - 1));
  }
  static QWidget* ViewOf(TMDIChild* child) { return child->findChild<QWidget*>(QStringLiteral("ChartView")); }
  static TWeavePanel* PanelOf(TMDIChild* child) { return child->findChild<TWeavePanel*>(QStringLiteral("WeavePanel")); }
  template <class T>
  static T* Named(TMDIChild* child, const char* name) {
    return child->findChild<T*>(QString::fromLatin1(name));
  }
  static QAction* Item(const char* name) { return Glintweave->findChild<QAction*>(QString::fromLatin1(name)); }
  static void Key(TMDIChild* child, Qt::Key key) {
    QTest::keyClick(ViewOf(child), key);
    Settle();
  }
  static void Weave(bool on) {
    if (Glintweave->WeaveMode1->isChecked() != on) Glintweave->WeaveMode1->trigger();
    Settle();
  }
  static QPoint At(TMDIChild* child, int index) {
    const PlacedBead b = child->Pattern->Bead(std::size_t(index));
    return QPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
  }
  static void ClickBead(TMDIChild* child, int index) {
    QWidget* view = ViewOf(child);
    QTest::mouseMove(view, At(child, index));
    QTest::mouseClick(view, Qt::LeftButton, {}, At(child, index));
    Settle();
  }
  // Every bead of the rows but the current one keeps its middle in the woven
  // picture: as plain for rows to come, one wash per colour for rows worked.
  // checked: how many beads were looked at.
  static void ExpectOtherRowsWhole(TMDIChild* child, const QImage& plain, const QImage& woven, int& checked) {
    const TWeavePosition& position = child->WeaveMode()->Position();
    const int current = position.Place().Row;
    for (int n = 0; n < position.RowCount(); ++n) {
      if (n == current) continue;
      for (int index : position.RowAt(n).Beads) {
        const PlacedBead b = child->Pattern->Bead(std::size_t(index));
        const int w = b.Right - b.Left, h = b.Bottom - b.Top;
        const QRect middle(QPoint(b.Left + w / 4, b.Top + h / 4), QPoint(b.Right - 1 - w / 4, b.Bottom - 1 - h / 4));
        // A worked bead's wash is the same over every pixel of one colour.
        std::map<QRgb, QRgb> washed;
        for (int y = middle.top(); y <= middle.bottom(); ++y)
          for (int x = middle.left(); x <= middle.right(); ++x) {
            const QRgb was = plain.pixel(x, y);
            const QRgb want = n > current ? was : washed.emplace(was, woven.pixel(x, y)).first->second;
            ASSERT_EQ(woven.pixel(x, y), want) << "row " << n << " bead " << index << " at " << x << "," << y;
          }
        ++checked;
      }
    }
  }
};
