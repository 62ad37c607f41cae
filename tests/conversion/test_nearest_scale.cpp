// The nearest-pixel scaler of the conversion window's view: any part of the
// zoomed picture comes out as the same part of Qt's own fast scaling of the
// whole picture, however the part is cut.
#include "conversion/NearestScale.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

// Every pixel a different colour, so a pixel taken from a neighbour shows.
QImage Distinct(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x * 7 + y * 13) & 0xFF));
  return image;
}

// The part of `source` zoomed to `zoomed`, made by the scaler into an image of its own.
QImage ScalePart(TNearestScaler& scaler, const QImage& source, QSize zoomed, const QRect& part) {
  QImage out(part.size(), QImage::Format_RGB32);
  out.fill(Qt::magenta);
  scaler.Scale(source, zoomed, part, reinterpret_cast<QRgb*>(out.bits()), out.bytesPerLine() / 4);
  return out;
}

// Where the two differ, for the failure message.
QString FirstDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return QStringLiteral("sizes differ");
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y)) return QStringLiteral("first at %1,%2").arg(x).arg(y);
  return {};
}

struct TZoomCase {
  int Width, Height;      // the picture
  int ZoomedW, ZoomedH;   // the zoomed picture
};

class NearestScale : public ::testing::TestWithParam<TZoomCase> {};

TEST_P(NearestScale, TheWholePictureMatchesQtsFastScaling) {
  const TZoomCase c = GetParam();
  const QImage source = Distinct(c.Width, c.Height);
  const QSize zoomed(c.ZoomedW, c.ZoomedH);
  const QImage reference =
      source.scaled(zoomed, Qt::IgnoreAspectRatio, Qt::FastTransformation).convertToFormat(QImage::Format_RGB32);
  TNearestScaler scaler;
  const QImage whole = ScalePart(scaler, source, zoomed, QRect(QPoint(0, 0), zoomed));
  EXPECT_EQ(FirstDifference(whole, reference), QString());
}

TEST_P(NearestScale, EveryPartIsThatPartOfTheWhole) {
  const TZoomCase c = GetParam();
  const QImage source = Distinct(c.Width, c.Height);
  const QSize zoomed(c.ZoomedW, c.ZoomedH);
  TNearestScaler scaler;
  const QImage whole = ScalePart(scaler, source, zoomed, QRect(QPoint(0, 0), zoomed));
  const int w = zoomed.width(), h = zoomed.height();
  // Strips as a scroll exposes them, a middle block, single pixels at the corners.
  const QRect parts[] = {QRect(0, 0, w, 1),          QRect(0, h - 1, w, 1),      QRect(w - 1, 0, 1, h),
                         QRect(w / 3, h / 4, w / 2, h / 2), QRect(1, 2, std::max(1, w - 3), std::max(1, h - 5)),
                         QRect(w - 1, h - 1, 1, 1),  QRect(0, 0, 1, 1)};
  for (const QRect& part : parts) {
    SCOPED_TRACE(QStringLiteral("part %1,%2 %3x%4").arg(part.x()).arg(part.y()).arg(part.width()).arg(part.height()).toStdString());
    EXPECT_EQ(FirstDifference(ScalePart(scaler, source, zoomed, part), whole.copy(part)), QString());
  }
}

// The window's zoom factors (0.1 to 3.0) on odd sides, the actual size, and
// even sides halved and doubled, where screen pixel centres fall on pixel edges.
INSTANTIATE_TEST_SUITE_P(ZoomLevels, NearestScale,
                         ::testing::Values(TZoomCase{59, 47, 59, 47}, TZoomCase{59, 47, 177, 141},
                                           TZoomCase{59, 47, 70, 56}, TZoomCase{59, 47, 106, 84},
                                           TZoomCase{59, 47, 29, 23}, TZoomCase{59, 47, 5, 4},
                                           TZoomCase{33, 1, 99, 3}, TZoomCase{1, 1, 3, 3},
                                           TZoomCase{45, 39, 41, 35}, TZoomCase{120, 80, 60, 40},
                                           TZoomCase{120, 80, 12, 8}, TZoomCase{60, 40, 120, 80},
                                           TZoomCase{64, 48, 96, 72}));

TEST(NearestScaleLimits, APartOutsideTheZoomedPictureWritesNothing) {
  const QImage source = Distinct(9, 7);
  TNearestScaler scaler;
  const QImage out = ScalePart(scaler, source, QSize(18, 14), QRect(10, 10, 9, 2));
  for (int y = 0; y < out.height(); ++y)
    for (int x = 0; x < out.width(); ++x) EXPECT_EQ(out.pixel(x, y), QColor(Qt::magenta).rgb());
}

}  // namespace
