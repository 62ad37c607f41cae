// The chart's picture drawn on demand, part by part, against the whole-chart
// picture RedrawAll makes: the same pixels for every style, gap, zoom and bead
// state, wherever the part lies; and saving it a strip at a time.
#include "ModelSupport.h"
#include "model/ChartPicture.h"

#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A small chart with every kind of bead: painted in several colours, base,
// removed, on a background of its own.
std::unique_ptr<TBeadPattern> MixedChart(EPattern style, float zoom, int rowGap, int columnGap) {
  auto p = MakeChart(style, 9, 7, zoom, rowGap, columnGap);
  p->SetBackGround(0x204060);
  p->SetBaseBeadColor(0xC0C0C0);
  const int count = int(p->Beads().size());
  for (int i = 0; i < count; ++i) {
    if (i % 5 == 1) p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, TColor(0x0000FF + 0x010300 * i), true);
    if (i % 7 == 3) p->PaintBeadAt(nullptr, nullptr, i, BeadRemoved, p->BackGround(), true);
  }
  return p;
}

QImage Whole(TBeadPattern& p) {
  const QSize size = p.PictureSize();
  TPicture picture(size.width(), size.height());
  p.RedrawAll(picture);
  return picture.Image();
}

struct TLayoutCase {
  EPattern Style;
  float Zoom;
  int RowGap, ColumnGap;
};

class OnDemand : public ::testing::TestWithParam<TLayoutCase> {};

TEST_P(OnDemand, EveryPartEqualsTheWholeChartPicture) {
  const TLayoutCase& c = GetParam();
  auto p = MixedChart(c.Style, c.Zoom, c.RowGap, c.ColumnGap);
  const QImage whole = Whole(*p);
  TChartPicture picture(p.get());
  picture.SetSize(p->PictureSize());
  // The whole picture at once.
  ASSERT_EQ(picture.Image(), whole);
  // Parts of awkward sizes at awkward places, as a window paints them; and single pixels.
  const int w = whole.width(), h = whole.height();
  for (const QRect part : {QRect(0, 0, 1, 1), QRect(3, 4, 17, 11), QRect(w / 3, h / 2, w / 2, 7),
                           QRect(w - 13, h - 9, 13, 9), QRect(1, h / 3, w - 2, h / 4)}) {
    TPicture drawn(part.width(), part.height());
    picture.DrawArea(drawn.Pixels(), part.left(), part.top());
    EXPECT_EQ(drawn.Image(), whole.copy(part)) << part.x() << "," << part.y() << " " << part.width() << "x"
                                                << part.height();
  }
  for (int y = 0; y < h; y += 3)
    for (int x = 0; x < w; x += 2) ASSERT_EQ(ToQRgb(picture.Pixel(x, y)), whole.pixel(x, y)) << x << "," << y;
  EXPECT_EQ(picture.Pixel(-1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(picture.Pixel(w, 0), 0xFFFFFFFFu);
}

std::vector<TLayoutCase> AllLayouts() {
  std::vector<TLayoutCase> cases;
  for (EPattern style : {BPbrick, BPpeyote, BPcheyenne, BPsquare, BPloom, BP2DropPeyote})
    for (float zoom : {0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 2.25f})
      for (auto [row, column] : {std::pair{1, 1}, std::pair{0, 0}, std::pair{3, 10}})
        cases.push_back({style, zoom, row, column});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Layouts, OnDemand, ::testing::ValuesIn(AllLayouts()), [](const auto& info) {
  const TLayoutCase& c = info.param;
  return "Style" + std::to_string(int(c.Style)) + "Zoom" + std::to_string(int(c.Zoom * 100)) + "Gaps" +
         std::to_string(c.RowGap) + "x" + std::to_string(c.ColumnGap);
});

TEST(OnDemandPicture, AChartNotYetRelaidOutIsDrawnAsAWholeRedrawDrawsIt) {
  // Read from a file and not yet laid out: placed by the file's bead size.
  QTemporaryDir dir;
  auto written = MixedChart(BPpeyote, 1.0f, 1, 1);
  ASSERT_TRUE(written->WritePatternFile(TestFile(dir, "c.bfp")));
  TBeadPattern read(6, 9);
  ASSERT_TRUE(read.ReadPatternFile(TestFile(dir, "c.bfp")));
  TChartPicture picture(&read);
  picture.SetSize(read.PictureSize());
  EXPECT_EQ(picture.Image(), Whole(read));
}

TEST(OnDemandPicture, DrawingStraightOntoThePictureStaysUntilTheModelDrawsThere) {
  auto p = MixedChart(BPsquare, 1.0f, 1, 1);
  TChartPicture picture(p.get());
  picture.SetSize(p->PictureSize());
  const TColor under = picture.Pixel(10, 12);
  picture.FillRect(8, 10, 60, 12, 0x00FFFF);
  EXPECT_EQ(picture.Pixel(10, 10), 0x00FFFFu);
  EXPECT_EQ(picture.Pixel(59, 11), 0x00FFFFu);
  EXPECT_EQ(picture.Pixel(10, 12), under);
  EXPECT_GT(picture.HeldBytes(), 0u);
  // The model draws a bead over part of it: that part shows the model again.
  const PlacedBead b = p->Bead(1);
  picture.Canvas().Draw(b.Left, b.Top, p->PaintedBeadPicture());
  EXPECT_EQ(picture.Pixel(b.Left + 1, 10), p->PixelAt(b.Left + 1, 10));
  EXPECT_EQ(picture.Pixel(59, 11), 0x00FFFFu);
  picture.ForgetDrawing();
  EXPECT_EQ(picture.Image(), Whole(*p));
  EXPECT_EQ(picture.HeldBytes(), 0u);
}

struct TSaveCase {
  const char* Name;
  const char* File;
};

class OnDemandSave : public ::testing::TestWithParam<TSaveCase> {};

TEST_P(OnDemandSave, WritesTheWholeChartPictureInStrips) {
  // Tall enough for several strips: 2,000 rows of 10 pixels, 1,400 pixels wide.
  auto p = MakeChart(BPbrick, 150, 1000, 1.0f, 1, 1);
  for (int i = 0; i < int(p->Beads().size()); i += 7) p->PaintBeadAt(nullptr, nullptr, i, BeadPainted, TColor(i * 2654435761u) & 0xFFFFFF, i % 3 == 0);
  TChartPicture picture(p.get());
  picture.SetSize(p->PictureSize());
  QTemporaryDir dir;
  const QString file = TestFile(dir, GetParam().File);
  QString error;
  ASSERT_TRUE(picture.Save(file, &error)) << error.toStdString();
  const QImage read(file);
  ASSERT_FALSE(read.isNull());
  EXPECT_EQ(read.convertToFormat(QImage::Format_RGB32), Whole(*p));
}

INSTANTIATE_TEST_SUITE_P(Formats, OnDemandSave,
                         ::testing::Values(TSaveCase{"Bmp", "chart.bmp"}, TSaveCase{"Png", "chart.png"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Pictures beyond 30,000 pixels a side or 400 million pixels are refused, in
// either format, whatever the format could hold.
TEST(OnDemandPicture, APictureBeyondTheLargestSavedIsRefusedNamingTheFile) {
  const QString name = QStringLiteral("/nowhere/huge.bmp");
  const QString text = PictureTooLargeText(name, QSize(40000, 40000), "bmp");
  EXPECT_TRUE(text.contains(name)) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("40000 by 40000"))) << text.toStdString();
  const struct {
    QSize Size;
    bool Saved;
  } sizes[] = {{QSize(20000, 20000), true}, {QSize(30000, 13333), true},  {QSize(30000, 100), true},
               {QSize(20000, 20001), false}, {QSize(30001, 100), false},  {QSize(100, 30001), false},
               {QSize(3932468, 314), false}, {QSize(40000, 40000), false}};
  for (const auto& s : sizes)
    for (const QByteArray format : {QByteArray("bmp"), QByteArray("png")}) {
      SCOPED_TRACE(format.toStdString() + " " + std::to_string(s.Size.width()) + "x" + std::to_string(s.Size.height()));
      EXPECT_EQ(PictureTooLargeText(name, s.Size, format).isEmpty(), s.Saved);
    }

  // A chart that large at the largest zoom and wide gaps: refused before anything is written.
  auto p = MakeChart(BPsquare, 300, 300, 2.25f, 130, 130);
  TChartPicture picture(p.get());
  picture.SetSize(p->PictureSize());
  QTemporaryDir dir;
  const QString file = TestFile(dir, "huge.bmp");
  QString error;
  EXPECT_FALSE(picture.Save(file, &error));
  EXPECT_TRUE(error.contains(file)) << error.toStdString();
  EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
