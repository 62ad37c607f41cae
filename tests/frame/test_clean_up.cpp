// Pattern > Clean Up... and one colour at a time, through the real frame:
// the dialog driven by its widgets (found by object name) with one undo step,
// Cancel leaving the chart alone, and the dimming that is only a view.
#include "export/ChartLegend.h"
#include "frame/BeadCountsForm.h"
#include "frame/CleanUpForm.h"
#include "frame/GuiTest.h"
#include "frame/ImportPictureForm.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <set>

namespace {

constexpr TColor Red = 0x0000E0, DarkRed = 0x000090, Blue = 0xE00000;

class CleanUp : public GuiTest {
protected:
  // 6 by 5 square, red, with a lone blue bead at (1,1) and a lone dark red one at (3,4).
  void Open() {
    Chart = NewChart(6, 5);
    ASSERT_NE(Chart, nullptr);
    View = Chart->findChild<QWidget*>(QStringLiteral("ChartView"));
    ASSERT_NE(View, nullptr);
    ASSERT_TRUE(Model().FillAll(Chart->PictureCanvas(), Red, false));
    Model().PaintBeadAt(Chart->PictureCanvas(), nullptr, Index(1, 1), BeadPainted, Blue, true);
    Model().PaintBeadAt(Chart->PictureCanvas(), nullptr, Index(3, 4), BeadPainted, DarkRed, true);
    Model().PaintBeadAt(Chart->PictureCanvas(), nullptr, Index(4, 0), BeadBase, 0, true);
    Chart->FlushChanges();
    Settle();
  }
  TBeadPattern& Model() const { return *Chart->Pattern; }
  int Index(int row, int column) const { return row * Model().BeadPatternWidth() + column; }
  PlacedBead Bead(int row, int column) const { return Model().Bead(std::size_t(Index(row, column))); }
  TColor PixelOf(int row, int column) const {
    const PlacedBead b = Bead(row, column);
    return Chart->Bitmap.Pixel(b.Left + 2, b.Top + 2);
  }
  // The colour the screen shows in the middle of a bead.
  QRgb ScreenOf(int row, int column) const {
    const PlacedBead b = Bead(row, column);
    return View->grab().toImage().pixel((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2);
  }
  static QAction* Item(const char* name) {
    auto* a = Glintweave->findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(a, nullptr) << name;
    return a;
  }
  template <typename T>
  static T* Find(QWidget* form, const char* name) {
    T* w = form->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // Information > Bead Counts, shown.
  static TBeadCountsForm* ShowBeadCounts() {
    Item("BeadCounts1")->trigger();
    Settle();
    return Glintweave->findChild<TBeadCountsForm*>("BeadCounts_f");
  }
  // Runs Clean Up... with body acting on the dialog while it is up.
  void RunDialog(const std::function<void(TCleanUpForm&)>& body) {
    bool seen = false;
    WhenModal([&] {
      auto* form = qobject_cast<TCleanUpForm*>(QApplication::activeModalWidget());
      ASSERT_NE(form, nullptr);
      EXPECT_EQ(form->objectName(), QStringLiteral("CleanUpForm"));
      seen = true;
      body(*form);
    });
    Item("CleanUp1")->trigger();
    Settle();
    EXPECT_TRUE(seen);
  }

  TMDIChild* Chart = nullptr;
  QWidget* View = nullptr;
};

TEST_F(CleanUp, TheItemsSitInThePatternMenu) {
  QAction* clean = Item("CleanUp1");
  QAction* only = Item("ShowOnlyColor1");
  ASSERT_TRUE(clean && only);
  EXPECT_EQ(clean->text(), QStringLiteral("Clean Up..."));
  EXPECT_EQ(only->text(), QStringLiteral("Show Only Paint Color"));
  EXPECT_TRUE(only->isCheckable());
  EXPECT_TRUE(Glintweave->Pattern1->actions().contains(clean));
  EXPECT_TRUE(Glintweave->Pattern1->actions().contains(only));
  Item("CleanUp1")->trigger();
  ASSERT_EQ(Ui.Messages.size(), 1u);
  EXPECT_EQ(Ui.Messages[0].Text, QString::fromLatin1(ChartRequiredText));
}

TEST_F(CleanUp, OkCleansAsOneUndoStep) {
  Open();
  const std::size_t undoBefore = Model().UndoList().size();
  RunDialog([&](TCleanUpForm& form) {
    auto* summary = Find<QLabel>(&form, "CleanUpSummary");
    auto* minRegion = Find<QSpinBox>(&form, "MinRegion");
    EXPECT_EQ(minRegion->value(), 2);
    EXPECT_EQ(minRegion->minimum(), 1);
    EXPECT_EQ(minRegion->maximum(), 20);
    EXPECT_TRUE(summary->text().startsWith("2 beads change; 1 colour remains.")) << summary->text().toStdString();
    EXPECT_FALSE(Find<QLabel>(&form, "CleanUpPreview")->pixmap().isNull());
    // Down to 1: no region clean-up, nothing changes.
    minRegion->setFocus();
    QTest::keyClick(minRegion, Qt::Key_Down);
    EXPECT_TRUE(summary->text().startsWith("0 beads change; 3 colours remain.")) << summary->text().toStdString();
    QTest::keyClick(minRegion, Qt::Key_Up);
    EXPECT_TRUE(summary->text().startsWith("2 beads change")) << summary->text().toStdString();
    QTest::mouseClick(Find<QPushButton>(&form, "OkBtn"), Qt::LeftButton);
  });
  EXPECT_EQ(Bead(1, 1).Color, Red);
  EXPECT_EQ(Bead(3, 4).Color, Red);
  EXPECT_EQ(PixelOf(1, 1), Red);
  EXPECT_EQ(PixelOf(3, 4), Red);
  EXPECT_EQ(Bead(4, 0).State, BeadBase);
  EXPECT_TRUE(Chart->Modified);
  EXPECT_EQ(Model().UndoList().size(), undoBefore + 2);
  // One Undo takes the whole clean-up back.
  Glintweave->Undo1->trigger();
  Settle();
  EXPECT_EQ(Bead(1, 1).Color, Blue);
  EXPECT_EQ(Bead(3, 4).Color, DarkRed);
  EXPECT_EQ(PixelOf(1, 1), Blue);
  EXPECT_EQ(PixelOf(3, 4), DarkRed);
  EXPECT_EQ(Model().UndoList().size(), undoBefore);
}

// A chart far larger than the dialog's pictures is drawn from a sample of its
// beads: the pictures keep the dialog's size and still show the chart.
TEST_F(CleanUp, ALargeChartsPicturesShowItAndThePlan) {
  Chart = NewChart(1500, 720);
  ASSERT_NE(Chart, nullptr);
  const int w = 1500, h = 720;
  ASSERT_TRUE(Model().FillAll(Chart->PictureCanvas(), Blue, false));
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w / 2; ++c) Model().PaintBeadAt(nullptr, nullptr, r * w + c, BeadPainted, Red, false);
  Settle();
  RunDialog([&](TCleanUpForm& form) {
    const QImage now = Find<QLabel>(&form, "CleanUpChart")->pixmap().toImage();
    const QImage cleaned = Find<QLabel>(&form, "CleanUpPreview")->pixmap().toImage();
    ASSERT_FALSE(now.isNull());
    ASSERT_FALSE(cleaned.isNull());
    EXPECT_LE(std::max(now.width(), now.height()), 360);
    // Left half red, right half blue, in both (nothing here is cleaned).
    for (const QImage* image : {&now, &cleaned}) {
      const QColor left = image->pixelColor(image->width() / 4, image->height() / 2);
      const QColor right = image->pixelColor(image->width() * 3 / 4, image->height() / 2);
      EXPECT_GT(left.red(), 150);
      EXPECT_LT(left.blue(), 100);
      EXPECT_GT(right.blue(), 150);
      EXPECT_LT(right.red(), 100);
    }
    QTest::mouseClick(Find<QPushButton>(&form, "CancelBtn"), Qt::LeftButton);
  });
}

// The cleaned picture rings the beads that change, in black or white as
// shows on them, and leaves the others plain; the picture of the chart as it
// is rings none.
TEST_F(CleanUp, TheCleanedPictureMarksTheBeadsThatChange) {
  Open();
  RunDialog([&](TCleanUpForm& form) {
    const QImage now = Find<QLabel>(&form, "CleanUpChart")->pixmap().toImage();
    const QImage cleaned = Find<QLabel>(&form, "CleanUpPreview")->pixmap().toImage();
    ASSERT_EQ(cleaned.size(), now.size());
    // A narrow chart's preview beads: 8 by 10 with a pixel between them.
    auto edge = [](const QImage& image, int row, int column) { return image.pixel(1 + column * 9, 1 + row * 11); };
    auto middle = [](const QImage& image, int row, int column) { return image.pixel(5 + column * 9, 6 + row * 11); };
    const std::set<std::pair<int, int>> changed = {{1, 1}, {3, 4}};
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 6; ++c) {
        if (r == 4 && c == 0) continue;  // the base bead
        EXPECT_EQ(edge(now, r, c), middle(now, r, c)) << r << "," << c;
        if (changed.count({r, c})) {
          EXPECT_EQ(middle(cleaned, r, c), ToQRgb(Red)) << r << "," << c;
          EXPECT_EQ(edge(cleaned, r, c), qRgb(255, 255, 255)) << r << "," << c;  // white shows on red
        } else {
          EXPECT_EQ(edge(cleaned, r, c), middle(cleaned, r, c)) << r << "," << c;
        }
      }
    QTest::mouseClick(Find<QPushButton>(&form, "CancelBtn"), Qt::LeftButton);
  });
}

TEST_F(CleanUp, CancelChangesNothing) {
  Open();
  const std::vector<StoredBead> before = Model().Beads();
  const std::size_t undoBefore = Model().UndoList().size();
  Chart->Modified = false;
  RunDialog([&](TCleanUpForm& form) {
    QTest::mouseClick(Find<QPushButton>(&form, "CancelBtn"), Qt::LeftButton);
  });
  ASSERT_EQ(Model().Beads().size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(Model().Beads()[i].Color, before[i].Color) << i;
    EXPECT_EQ(Model().Beads()[i].State, before[i].State) << i;
  }
  EXPECT_EQ(Model().UndoList().size(), undoBefore);
  EXPECT_FALSE(Chart->Modified);
  EXPECT_EQ(PixelOf(1, 1), Blue);
}

TEST_F(CleanUp, ReducingColoursMergesTheClosestWhenTicked) {
  Open();
  RunDialog([&](TCleanUpForm& form) {
    auto* reduce = Find<QCheckBox>(&form, "ReduceColors");
    auto* count = Find<QSpinBox>(&form, "ColorCount");
    auto* summary = Find<QLabel>(&form, "CleanUpSummary");
    EXPECT_EQ(count->minimum(), 2);
    EXPECT_EQ(count->maximum(), 256);
    EXPECT_FALSE(count->isEnabled());
    QTest::keyClick(Find<QSpinBox>(&form, "MinRegion"), Qt::Key_Down);
    QTest::mouseClick(reduce, Qt::LeftButton, {}, QPoint(5, reduce->height() / 2));
    ASSERT_TRUE(reduce->isChecked());
    EXPECT_TRUE(count->isEnabled());
    count->setValue(2);
    // Dark red (one bead) merges into red; blue stays. The summary says so.
    EXPECT_TRUE(summary->text().startsWith("1 bead changes; 2 colours remain.")) << summary->text().toStdString();
    const TLegend legend = MakeLegend(Model());
    for (const TColor c : {DarkRed, Red}) ASSERT_TRUE(legend.Entries[std::size_t(legend.IndexOf(c))].Name.isEmpty());
    EXPECT_TRUE(summary->text().endsWith(QStringLiteral(" Merged: %1 into %2.").arg(ColorHexText(DarkRed), ColorHexText(Red))))
        << summary->text().toStdString();
    // With every colour kept, nothing is merged.
    QTest::mouseClick(reduce, Qt::LeftButton, {}, QPoint(5, reduce->height() / 2));
    EXPECT_FALSE(summary->text().contains("Merged")) << summary->text().toStdString();
    QTest::mouseClick(reduce, Qt::LeftButton, {}, QPoint(5, reduce->height() / 2));
    QTest::mouseClick(Find<QPushButton>(&form, "OkBtn"), Qt::LeftButton);
  });
  EXPECT_EQ(Bead(3, 4).Color, Red);
  EXPECT_EQ(Bead(1, 1).Color, Blue);
}

TEST_F(CleanUp, ShowOnlyPaintColorDimsTheOthersOnTheScreenOnly) {
  Open();
  Chart->Modified = false;
  const std::size_t undo = Model().UndoList().size();
  const QRgb redOnScreen = ScreenOf(0, 0), blueOnScreen = ScreenOf(1, 1);
  Glintweave->CurrentPaintColor = Blue;
  Item("ShowOnlyColor1")->trigger();
  Settle();
  ASSERT_TRUE(Chart->Spotlight.Color.has_value());
  EXPECT_EQ(*Chart->Spotlight.Color, Blue);
  EXPECT_EQ(ScreenOf(1, 1), blueOnScreen);
  const QRgb dimmed = ScreenOf(0, 0);
  EXPECT_NE(dimmed, redOnScreen);
  // A pale grey-blend: light, with little left of the red.
  EXPECT_GT(qGray(dimmed), 180);
  EXPECT_GT(qGreen(dimmed), 180);
  // The chart's picture, its beads, its undo history and its saved state stay.
  EXPECT_EQ(PixelOf(0, 0), Red);
  EXPECT_EQ(Model().UndoList().size(), undo);
  EXPECT_FALSE(Chart->Modified);
  Item("ShowOnlyColor1")->trigger();
  Settle();
  EXPECT_FALSE(Chart->Spotlight.Color.has_value());
  EXPECT_EQ(ScreenOf(0, 0), redOnScreen);
}

TEST_F(CleanUp, ABeadCountsRowShowsOnlyItsColour) {
  Open();
  const QRgb redOnScreen = ScreenOf(0, 0);
  TBeadCountsForm* form = ShowBeadCounts();
  ASSERT_NE(form, nullptr);
  form->Refresh();
  // The clean-chart figures of the chart: blue, dark red and the base bead stand alone.
  EXPECT_EQ(form->BeadCountsClean->text(), QStringLiteral("Isolated beads: 3 (10.0%)    Colours: 3"));
  QTableView* table = form->BeadCountsTable;
  int blueRow = -1;
  for (int row = 0; row < table->model()->rowCount(); ++row)
    if (table->model()->index(row, 1).data().toString() == ColorHexText(Blue)) blueRow = row;
  ASSERT_GE(blueRow, 0);
  const QRect cell = table->visualRect(table->model()->index(blueRow, 1));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
  Settle();
  ASSERT_TRUE(Chart->Spotlight.Color.has_value());
  EXPECT_EQ(*Chart->Spotlight.Color, Blue);
  EXPECT_NE(ScreenOf(0, 0), redOnScreen);
  // An edit refreshes the table; the colour shown keeps its row.
  Model().PaintBeadAt(Chart->PictureCanvas(), nullptr, Index(0, 5), BeadPainted, Blue, true);
  Settle();
  form->Refresh();
  EXPECT_EQ(Chart->Spotlight.Color, std::optional<TColor>(Blue));
  // The clean-chart figures followed the edit as a count afresh finds them.
  EXPECT_EQ(form->BeadCountsClean->text(), IsolatedBeadsLine(ChartIsolation(Model())) + QStringLiteral("    ") +
                                               ColoursLine(ChartColorCount(Model())));
  EXPECT_EQ(form->Clean.Recounts(), 1);
  EXPECT_FALSE(table->selectionModel()->selectedRows().isEmpty());
  // Ctrl+click takes the row's selection away: every bead shows again.
  int row = table->selectionModel()->selectedRows().front().row();
  QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier,
                    table->visualRect(table->model()->index(row, 1)).center());
  Settle();
  EXPECT_FALSE(Chart->Spotlight.Color.has_value());
  EXPECT_EQ(ScreenOf(0, 0), redOnScreen);
}

// The row a colour has in Bead Counts, -1 when none.
int RowOfColour(QTableView* table, TColor color) {
  for (int row = 0; row < table->model()->rowCount(); ++row)
    if (table->model()->index(row, 1).data().toString() == ColorHexText(color)) return row;
  return -1;
}

TEST_F(CleanUp, ARowsDimmingEndsWhenItsColourLeavesTheChart) {
  Open();
  const QRgb redOnScreen = ScreenOf(0, 0);
  TBeadCountsForm* form = ShowBeadCounts();
  ASSERT_NE(form, nullptr);
  auto* table = Find<QTableView>(form, "BeadCountsTable");
  const int blueRow = RowOfColour(table, Blue);
  ASSERT_GE(blueRow, 0);
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(blueRow, 1)).center());
  Settle();
  ASSERT_EQ(Chart->Spotlight.Color, std::optional<TColor>(Blue));
  ASSERT_NE(ScreenOf(0, 0), redOnScreen);
  // The whole chart filled with red: one row, none selected, nothing dimmed.
  ASSERT_TRUE(Model().FillAll(Chart->PictureCanvas(), Red, false));
  Chart->FlushChanges();
  Settle();
  ASSERT_EQ(table->model()->rowCount(), 1);
  EXPECT_TRUE(table->selectionModel()->selectedRows().isEmpty());
  EXPECT_FALSE(Chart->Spotlight.Color.has_value());
  EXPECT_EQ(ScreenOf(0, 0), redOnScreen);
}

TEST_F(CleanUp, BeadCountsRowFollowsShowOnlyPaintColor) {
  Open();
  TBeadCountsForm* form = ShowBeadCounts();
  ASSERT_NE(form, nullptr);
  auto* table = Find<QTableView>(form, "BeadCountsTable");
  auto selectedRow = [&] {
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
  };
  Glintweave->CurrentPaintColor = Blue;
  Item("ShowOnlyColor1")->trigger();
  Settle();
  ASSERT_EQ(Chart->Spotlight.Color, std::optional<TColor>(Blue));
  EXPECT_EQ(selectedRow(), RowOfColour(table, Blue));
  // Choosing another row shows that colour; letting it go returns to the
  // paint colour the menu asks for.
  const int redRow = RowOfColour(table, Red);
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(redRow, 1)).center());
  Settle();
  EXPECT_EQ(Chart->Spotlight.Color, std::optional<TColor>(Red));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier,
                    table->visualRect(table->model()->index(redRow, 1)).center());
  Settle();
  EXPECT_EQ(Chart->Spotlight.Color, std::optional<TColor>(Blue));
  EXPECT_EQ(selectedRow(), RowOfColour(table, Blue));
  // Turned off: every bead shows and no row stays highlighted.
  Item("ShowOnlyColor1")->trigger();
  Settle();
  EXPECT_FALSE(Chart->Spotlight.Color.has_value());
  EXPECT_EQ(selectedRow(), -1);
}

TEST_F(CleanUp, TheImportWindowCleansCappedColoursAndSaysSo) {
  // Speckled stripes: plenty of lone beads when nothing cleans them.
  QImage picture(120, 90, QImage::Format_RGB32);
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 120; ++x) {
      const int n = (x * 131 + y * 71 + x * y) % 97;
      picture.setPixel(x, y, qRgb((x * 2 + n) % 256, (y * 3 + n / 2) % 256, (x + y + n) % 256));
    }
  TImportPictureForm form;
  form.SetPicture(picture, QStringLiteral("speckles.png"));
  form.show();
  auto ready = [&] { return QTest::qWaitFor([&] { return form.Ready() && !form.Working(); }, 60000); };
  ASSERT_TRUE(ready());
  auto* minRegion = Find<QSpinBox>(&form, "MinRegionEdit");
  ASSERT_NE(minRegion, nullptr);
  EXPECT_EQ(minRegion->value(), 0);  // automatic: 2 with the colours capped
  EXPECT_EQ(form.Result().Isolation.Isolated, 0u);
  EXPECT_TRUE(form.ReportLbl->text().contains("Isolated beads: 0 (0.0%)")) << form.ReportLbl->text().toStdString();
  EXPECT_TRUE(form.ReportLbl->text().contains(QStringLiteral("Colours: %1").arg(form.Result().ColorCount())));
  // Down to 1: no clean-up, and the lone beads are back in the report.
  minRegion->setFocus();
  QTest::keyClick(minRegion, Qt::Key_Up);
  QTest::keyClick(minRegion, Qt::Key_Down);
  EXPECT_EQ(form.Settings().MinRegion, 0);
  minRegion->setValue(1);
  ASSERT_TRUE(ready());
  EXPECT_EQ(form.Settings().MinRegion, 1);
  EXPECT_GT(form.Result().Isolation.Isolated, 0u);
  EXPECT_TRUE(form.ReportLbl->text().contains(IsolatedBeadsLine(form.Result().Isolation)));
  // Ordered dithering is offered beside Floyd-Steinberg.
  auto* dither = Find<QComboBox>(&form, "DitherBox");
  const int ordered = dither->findData(int(EDither::Ordered8));
  ASSERT_GE(ordered, 0);
  EXPECT_GE(dither->findData(int(EDither::Ordered4)), 0);
  dither->setCurrentIndex(ordered);
  ASSERT_TRUE(ready());
  EXPECT_EQ(form.Settings().Dither, EDither::Ordered8);
  form.Stop();
}

}  // namespace
