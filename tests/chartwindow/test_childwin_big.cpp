// Big charts through the real windows: the view draws only what it shows,
// from the model, and shows exactly the whole-chart picture and its overlay;
// charts beyond 65,535 pixels open, scroll and hit-test; the window keeps no
// picture of the chart, whatever its zoom; special files are refused by name.
#include "frame/GuiTest.h"

#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks through the live frame that the chart view paints exactly what the model would draw for
// the whole chart plus its overlay. This holds across styles, gaps, zooms and highlight modes, and
// for any part of the view. A chart wider than 65,535 pixels is driven through zoom, scrolling,
// position read-out, painting and hit-testing. The memory the window holds stays within one
// viewport while the picture grows, and opening a special file by name is refused with a message.
// Button clicks frame tool buttons by object name. Expected builds the reference image from
// RedrawAll and PaintOverlay on a fresh full-size TPicture.
class BigCharts : public GuiTest {
protected:
  // A missing button fails the test with its name.
  static void Button(const char* name) {
    auto* b = Glintweave->findChild<QToolButton*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  // The centre of a bead's rectangle in picture coordinates.
  static QPoint Centre(const PlacedBead& b) { return QPoint((b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2); }
  // The whole-chart picture as the window used to keep it, with the overlay over it.
  static QImage Expected(TMDIChild* child) {
    // Allocates the full picture, so only the small charts of ViewPixels use it.
    const QSize size = child->Pattern->PictureSize();
    TPicture picture(size.width(), size.height());
    child->Pattern->RedrawAll(picture);
    // A deep copy, so the overlay is painted on the test's own image.
    QImage image = picture.Image().copy();
    QPainter painter(&image);
    child->PaintOverlay(painter, image.rect());
    return image;
  }
};

struct TViewCase {
  EPattern Style;
  int RowGap, ColumnGap;
  // Steps from zoom 1: −2 gives 0.5, 3 gives 1.75 and 5 gives 2.25.
  int ZoomSteps;  // from zoom 1, each 0.25
  int Highlight;  // 0 none, 1 solid, 2 dotted
};

class ViewPixels : public BigCharts, public ::testing::WithParamInterface<TViewCase> {};

TEST_P(ViewPixels, TheViewShowsTheWholeChartPictureAndItsOverlay) {
  const TViewCase& c = GetParam();
  // 9 × 7 beads keep the full reference picture small.
  TMDIChild* child = NewChart(9, 7, c.Style);
  ASSERT_NE(child, nullptr);
  Glintweave->ClientArea->setActiveSubWindow(child);
  Settle();
  TBeadPattern& model = *child->Pattern;
  // Every fourth bead from index 1 gets a colour from its index, masked to 24 bits, and every
  // ninth from index 2 is removed. Where both apply, as at index 29, the removal comes second.
  for (int i = 0; i < int(model.Beads().size()); ++i) {
    if (i % 4 == 1) model.PaintBeadAt(child->WindowCanvas(), nullptr, i, BeadPainted, TColor(0x102030 * i) & 0xFFFFFF, true);
    if (i % 9 == 2) model.PaintBeadAt(child->WindowCanvas(), nullptr, i, BeadRemoved, model.BackGround(), true);
  }
  // Unit gaps are the default, so SetGaps runs only for the 4 × 10 case.
  if (c.RowGap != 1 || c.ColumnGap != 1) ASSERT_TRUE(child->SetGaps(c.RowGap, c.ColumnGap));
  for (int step = 0; step < std::abs(c.ZoomSteps); ++step)
    ASSERT_TRUE(child->Tools.StepZoom(c.ZoomSteps > 0 ? 1 : -1));
  Settle();
  if (c.Highlight) {
    child->HighlightColor = 0x30C0F0;
    // Case 2 maps to HighlightStyle 2, case 1 to 0.
    child->HighlightStyle = c.Highlight == 2 ? 2 : 0;
    Button("ArrowSpBtn");
    child->WindowActive = true;
    QTest::mouseMove(child->View(), QPoint(0, 0));  // the pointer may rest where the last test left it
    QTest::mouseMove(child->View(), Centre(model.Bead(10)));
    Settle();
    // The move over bead 10 must have produced a highlight area, or the comparison would not cover
    // the overlay.
    ASSERT_FALSE(child->Tools.HighlightArea().isNull());
  }
  // Both images go to RGB32, so the pixel format does not decide equality.
  const QImage shown = child->View()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage expected = Expected(child).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), expected.size());
  EXPECT_EQ(shown, expected);
  // A part alone, as a scroll or an edit repaints it.
  const QRect part(expected.width() / 3, expected.height() / 4, expected.width() / 2, expected.height() / 3);
  // The part starts a third across and a quarter down and covers half the width and a third of the
  // height.
  EXPECT_EQ(child->View()->grab(part).toImage().convertToFormat(QImage::Format_RGB32), expected.copy(part));
  // Bitmap must yield the same image as a fresh RedrawAll of the model.
  TPicture whole(model.PictureSize().width(), model.PictureSize().height());
  model.RedrawAll(whole);
  EXPECT_EQ(child->Bitmap.Image(), whole.Image());
}

std::vector<TViewCase> ViewCases() {
  std::vector<TViewCase> cases;
  // 5 styles × 2 gap pairs × 4 zooms × 3 highlights give 120 cases.
  for (EPattern style : {BPbrick, BPpeyote, BPsquare, BPloom, BP2DropPeyote})
    for (auto [row, column] : {std::pair{1, 1}, std::pair{4, 10}})
      for (int zoom : {-2, 0, 3, 5})
        for (int highlight : {0, 1, 2}) cases.push_back({style, row, column, zoom, highlight});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Layouts, ViewPixels, ::testing::ValuesIn(ViewCases()), [](const auto& info) {
  const TViewCase& c = info.param;
  // Zoom steps are shifted by 4 so names hold no minus sign: −2 becomes 2.
  return "Style" + std::to_string(int(c.Style)) + "Gaps" + std::to_string(c.RowGap) + "x" +
         std::to_string(c.ColumnGap) + "Zoom" + std::to_string(c.ZoomSteps + 4) + "Highlight" +
         std::to_string(c.Highlight);
});

TEST_F(BigCharts, AChartBeyond65535PixelsOpensZoomsScrollsToItsLastBeadAndHitsIt) {
  // 5,000 columns: 35,008 pixels at zoom 1, 70,008 at zoom 2.25.
  TMDIChild* child = NewChart(5000, 3);
  ASSERT_NE(child, nullptr);
  Glintweave->ClientArea->setActiveSubWindow(child);
  Settle();
  // Steps in until StepZoom refuses at the tools' top zoom.
  while (child->Tools.StepZoom(1)) {
  }
  Settle();
  EXPECT_FLOAT_EQ(child->Pattern->Zoom(), 2.25f);
  // At 2.25 the column pitch is 14 pixels, so 5000 × 14 + 8 = 70008.
  EXPECT_EQ(child->Bitmap.Width(), 70008);
  EXPECT_EQ(child->View()->width(), 70008);
  const PlacedBead last = child->Pattern->Bead(child->Pattern->Beads().size() - 1);
  EXPECT_EQ(last.Left, 5 + 4999 * 14);
  // The last bead's right edge lies past 65535.
  EXPECT_GT(last.Right, 65535);
  // Scrolled to the far end, the last bead is on the screen.
  QScrollBar* bar = child->Scroller()->horizontalScrollBar();
  // Both bars go to their maximum, the far bottom-right.
  bar->setValue(bar->maximum());
  child->Scroller()->verticalScrollBar()->setValue(child->Scroller()->verticalScrollBar()->maximum());
  Settle();
  const QPoint centre = Centre(last);
  // The bead centre in viewport coordinates, which must lie inside the visible rectangle.
  const QPoint onPort = child->View()->mapTo(child->Scroller()->viewport(), centre);
  ASSERT_TRUE(child->Scroller()->viewport()->rect().contains(onPort));
  // Pointing at it reads out its row and column; clicking with the paint tool paints it.
  Button("PaintBtn");
  QTest::mouseMove(child->View(), centre);
  Settle();
  // The labels count from 1, so the last bead of 3 × 5000 reads row 3, column 5000.
  EXPECT_EQ(Glintweave->Row2Lbl->text(), QStringLiteral("3"));
  EXPECT_EQ(Glintweave->Column2Lbl->text(), QStringLiteral("5000"));
  QTest::mouseClick(child->View(), Qt::LeftButton, {}, centre);
  Settle();
  EXPECT_EQ(child->Pattern->Beads().back().State, BeadPainted);
  EXPECT_EQ(child->Pattern->Beads().back().Color, Glintweave->CurrentPaintColor);
  // The paint reaches the model, the picture and the screen; the grabbed pixel's alpha is masked
  // off.
  EXPECT_EQ(child->Bitmap.Pixel(centre.x(), centre.y()), Glintweave->CurrentPaintColor);
  const QImage shown = child->Scroller()->viewport()->grab().toImage();
  EXPECT_EQ(shown.pixel(onPort) & 0xFFFFFF, ToQRgb(Glintweave->CurrentPaintColor) & 0xFFFFFF);
  TBeadHit hit;
  // Hit-testing just inside the last bead's corner finds its index beyond 16-bit positions.
  ASSERT_TRUE(child->Pattern->FindBeadInfo(last.Left + 1, last.Top + 1, hit));
  EXPECT_EQ(hit.Index, int(child->Pattern->Beads().size()) - 1);
}

TEST_F(BigCharts, TheWindowKeepsNoPictureOfTheChartAtAnyZoom) {
  TMDIChild* child = NewChart(400, 300);
  ASSERT_NE(child, nullptr);
  Glintweave->ClientArea->setActiveSubWindow(child);
  Settle();
  // The bound: one 4-byte pixel per viewport pixel.
  const QSize port = child->Scroller()->viewport()->size();
  const std::size_t windowBytes = std::size_t(port.width()) * std::size_t(port.height()) * 4;
  std::vector<std::size_t> held;
  std::vector<std::int64_t> pictureBytes;
  bool zoomed = true;
  while (zoomed) {
    // Each zoom gets a full paint and then a paint after scrolling to the middle, before the
    // reading.
    child->Scroller()->viewport()->grab();  // a whole paint of what is shown
    child->Scroller()->horizontalScrollBar()->setValue(child->Scroller()->horizontalScrollBar()->maximum() / 2);
    child->Scroller()->viewport()->grab();
    Settle();
    held.push_back(child->PictureBytes());
    // The picture's nominal size in 4-byte pixels, computed from its dimensions.
    pictureBytes.push_back(std::int64_t(child->Bitmap.Width()) * child->Bitmap.Height() * 4);
    // StepZoom returns false at the top zoom, which ends the loop.
    zoomed = child->Tools.StepZoom(1);
  }
  ASSERT_EQ(held.size(), 6u);  // zoom 1 to 2.25
  EXPECT_GT(pictureBytes.back(), 4 * pictureBytes.front());  // the picture grew five times ...
  for (std::size_t i = 0; i < held.size(); ++i) {
    EXPECT_LE(held[i], windowBytes) << i;  // ... what the window holds did not
    // The amount held is the same at every zoom.
    EXPECT_EQ(held[i], held.front()) << i;
  }
  // The picture object itself holds no pixels.
  EXPECT_EQ(child->Bitmap.HeldBytes(), 0u);
}

enum class ESpecial { DevZero, LinkToDevZero, Fifo, Folder };

class OpenSpecial : public BigCharts, public ::testing::WithParamInterface<ESpecial> {};

TEST_P(OpenSpecial, FileOpenRefusesASpecialFileByName) {
  QString file = Path(QStringLiteral("chart.bfp"));
  // The path in native encoding for the POSIX calls.
  const QByteArray native = QFile::encodeName(file);
  switch (GetParam()) {
    // /dev/zero is opened by its own name; the other cases create a symlink, a FIFO or a directory
    // at chart.bfp.
    case ESpecial::DevZero: file = QStringLiteral("/dev/zero"); break;
    case ESpecial::LinkToDevZero: ASSERT_EQ(::symlink("/dev/zero", native.constData()), 0); break;
    case ESpecial::Fifo: ASSERT_EQ(::mkfifo(native.constData(), 0600), 0); break;
    case ESpecial::Folder: ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("chart.bfp"))); break;
  }
  // Ui.OpenFiles answers the open dialog with this path.
  Ui.OpenFiles = {file};
  Glintweave->FileOpenItem->trigger();
  Settle();
  // No window opens, and the message names the refused path.
  EXPECT_EQ(Glintweave->MDIChildCount(), 0);
  EXPECT_TRUE(Ui.Texts().contains(file + QStringLiteral(" is not a regular file"))) << Ui.Texts().join('|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, OpenSpecial,
                         ::testing::Values(ESpecial::DevZero, ESpecial::LinkToDevZero, ESpecial::Fifo, ESpecial::Folder));

}  // namespace
