// The Bead Counts window on a chart of thousands of colours: after every run
// of paints its rows are a fresh count's, and a paint step never makes the
// table over.
#include "frame/GuiTest.h"

#include "export/ChartLegend.h"
#include "frame/BeadCountsForm.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTableView>

namespace {

class BeadCountsRows : public GuiTest {
protected:
  TBeadCountsForm* Open() {
    Glintweave->findChild<QAction*>(QStringLiteral("BeadCounts1"))->trigger();
    Settle();
    return Glintweave->findChild<TBeadCountsForm*>(QStringLiteral("BeadCounts_f"));
  }
  // Every row of the table beside the fresh legend, key, colour, name and count.
  static void ExpectFreshCount(const TBeadCountsForm& form, const TBeadPattern& p, const std::string& when) {
    const TLegend fresh = MakeLegend(p);
    const QAbstractItemModel* m = form.BeadCountsTable->model();
    ASSERT_EQ(m->rowCount(), int(fresh.Entries.size())) << when;
    for (int r = 0; r < m->rowCount(); ++r) {
      const TLegendEntry& e = fresh.Entries[std::size_t(r)];
      ASSERT_EQ(m->index(r, 1).data().toString(), ColorHexText(e.Color)) << when << " row " << r;
      ASSERT_EQ(m->index(r, 3).data().toLongLong(), e.Count) << when << " row " << r;
      ASSERT_EQ(m->index(r, 0).data().toString(), e.Key) << when << " row " << r;
      ASSERT_EQ(m->index(r, 2).data().toString(), e.Name) << when << " row " << r;
    }
    EXPECT_EQ(form.BeadCountsTotal->text(), CountText(fresh.Beads, "bead", "beads") + ", " +
                                                CountText(std::int64_t(fresh.Entries.size()), "colour", "colours"))
        << when;
  }
};

TEST_F(BeadCountsRows, FollowARandomWalkOfPaintsOnAChartOfThousandsOfColours) {
  TMDIChild* child = NewChart(90, 60);
  ASSERT_NE(child, nullptr);
  TBeadPattern& p = *child->Pattern;
  // Nearly every bead its own colour, as a photograph converted without a cap.
  const int beads = 90 * 60;
  for (int i = 0; i < beads; ++i)
    if (i % 11 != 0) p.PaintBeadAt(nullptr, nullptr, i, BeadPainted, TColor(0x010203 * unsigned(i % 4001)) & 0xFFFFFF, true);
  // Names and identifiers that claim keys, one of them clashing.
  TColorList& palette = child->ColorList();
  palette.push_back(MakeColorEntry(QStringLiteral("Jet"), QLatin1Char('C'), TColor(0x010203 * 7u) & 0xFFFFFF));
  palette.push_back(MakeColorEntry(QStringLiteral("Opal"), QLatin1Char('C'), TColor(0x010203 * 9u) & 0xFFFFFF));
  palette.push_back(MakeColorEntry(QStringLiteral("Moss"), QChar(0xE9), TColor(0x010203 * 3000u) & 0xFFFFFF));
  TBeadCountsForm* form = Open();
  ASSERT_NE(form, nullptr);
  form->Refresh();
  ExpectFreshCount(*form, p, "opened");

  QSignalSpy resets(form->Model, &QAbstractItemModel::modelReset);
  unsigned state = 12345;
  auto next = [&state](unsigned n) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % n;
  };
  for (int run = 0; run < 60; ++run) {
    // A few steps between refreshes, as a drag's pointer moves come.
    for (int step = 0, steps = 1 + int(next(4)); step < steps; ++step) {
      const int at = int(next(unsigned(beads)));
      switch (next(6)) {
        case 0: p.PaintBeadAt(nullptr, nullptr, at, BeadBase, 0, true); break;
        case 1: p.PaintBeadAt(nullptr, nullptr, at, BeadRemoved, 0, true); break;
        case 2: p.PaintBeadAt(nullptr, nullptr, at, BeadPainted, 0x3366CC, true); break;  // a colour that grows
        case 3: p.PaintBeadAt(nullptr, nullptr, at, BeadPainted, TColor(0x7F0000 + next(50)), true); break;  // new ones
        default: p.PaintBeadAt(nullptr, nullptr, at, BeadPainted, p.Beads()[next(unsigned(beads))].Color, true);
      }
    }
    if (run % 5 == 4) p.Undo(nullptr);
    Settle();
    ExpectFreshCount(*form, p, "run " + std::to_string(run));
  }
  EXPECT_EQ(resets.count(), 0) << "a paint step made the whole table over";
}

}  // namespace
