// The woven preview of a chart: each bead where the stitch puts it, of its
// colour, lit, with the thread in the gaps.
#include "PreviewSupport.h"
#include "conversion/ChartPreview.h"
#include "export/ChartPages.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

struct TStyleCase {
  const char* Name;
  EPattern Style;
};
const TStyleCase Styles[] = {{"square", BPsquare},   {"loom", BPloom},          {"brick", BPbrick},
                             {"cheyenne", BPcheyenne}, {"peyote", BPpeyote}, {"two-drop", BP2DropPeyote}};

// The stitch's rule, written out: brick rows of even number sit half a bead
// to the right; peyote's even columns (two-drop's first two of every four)
// half a bead down.
QPointF StitchOffset(EPattern style, int row, int column, double pitchX, double pitchY) {
  double x = column * pitchX, y = row * pitchY;
  if ((style == BPbrick || style == BPcheyenne) && row % 2 == 0) x += pitchX / 2;
  if ((style == BPpeyote && column % 2 == 0) || (style == BP2DropPeyote && column % 4 < 2)) y += pitchY / 2;
  return {x, y};
}

// The centre of the box around the pixels of color's hue inside r: the
// bead's outline, whatever its light and shade (the shadow and the thread
// are grey, the neighbours of other hues).
std::optional<QPointF> CentreOf(const QImage& image, const QRect& r, TColor color) {
  const TLab want = LabOf(color);
  const double hue = std::atan2(want.B, want.A);
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  const QRect clipped = r & image.rect();
  for (int y = clipped.top(); y <= clipped.bottom(); ++y)
    for (int x = clipped.left(); x <= clipped.right(); ++x) {
      const TLab got = LabOf(PixelColor(image, x, y));
      if (std::hypot(got.A, got.B) < 20 || std::abs(std::remainder(std::atan2(got.B, got.A) - hue, 2 * M_PI)) > 0.3)
        continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  if (left > right) return std::nullopt;
  return QPointF((left + right + 1) / 2.0, (top + bottom + 1) / 2.0);
}

class PreviewStyles : public ::testing::TestWithParam<TStyleCase> {};

TEST_P(PreviewStyles, EveryBeadSitsWhereTheStitchPutsItLitAndOfItsColour) {
  const EPattern style = GetParam().Style;
  const int width = 5, height = 4, across = 24;
  auto chart = MakePreviewChart(style, width, height);
  for (EBeadShape type : {EBeadShape::Cylinder, EBeadShape::Round}) {
    SCOPED_TRACE(type == EBeadShape::Cylinder ? "cylinder" : "round");
    TBeadPreview preview({type, across});
    const QImage picture = preview.Render(*chart);
    ASSERT_FALSE(picture.isNull());
    const TPreviewLayout layout = MakePreviewLayout(*chart, preview.Options());
    ASSERT_EQ(picture.size(), layout.Size);

    // The bead's long side lies across its hole: upright beads but in brick.
    const int along = type == EBeadShape::Round ? 16 : 20, gap = 2;
    const bool brick = style == BPbrick || style == BPcheyenne;
    const double pitchX = (brick ? across : along) + gap, pitchY = (brick ? along : across) + gap;

    // Measured centres against the stitch's offsets from one common origin.
    std::vector<QPointF> measured, offsets;
    for (const StoredBead& b : chart->Beads()) {
      const QRect around = layout.CellRect(b.Row, b.Column).adjusted(-4, -4, 4, 4);
      const std::optional<QPointF> c = CentreOf(picture, around, b.Color);
      ASSERT_TRUE(c) << b.Row << "," << b.Column;
      measured.push_back(*c);
      offsets.push_back(StitchOffset(style, b.Row, b.Column, pitchX, pitchY));
    }
    QPointF origin;
    for (std::size_t i = 0; i < measured.size(); ++i) origin += measured[i] - offsets[i];
    origin /= double(measured.size());
    for (std::size_t i = 0; i < measured.size(); ++i) {
      const QPointF miss = measured[i] - (origin + offsets[i]);
      EXPECT_LT(std::hypot(miss.x(), miss.y()), 1.5) << "bead " << i;
    }

    for (const StoredBead& b : chart->Beads()) {
      const QRectF body = layout.BodyRect(b.Row, b.Column);
      EXPECT_TRUE(picture.rect().contains(body.toAlignedRect())) << b.Row << "," << b.Column;
      EXPECT_NEAR(body.center().x(), measured[&b - chart->Beads().data()].x(), 1.5);
      const QRect inner = Inner(body);
      // Opaque beads read as their colour: the mean of the bead's inner part
      // within 8 CIEDE2000 of it.
      EXPECT_LT(ColorDistance(MeanColor(picture, inner), b.Color), 8.0) << b.Row << "," << b.Column;
      // Light and shade: not one flat colour.
      EXPECT_GT(LightnessRange(picture, inner), 15.0) << b.Row << "," << b.Column;
    }
  }
}

TEST_P(PreviewStyles, ThreadShowsInTheGapAlongTheHole) {
  const EPattern style = GetParam().Style;
  auto chart = MakePreviewChart(style, 4, 4);
  TBeadPreview preview({EBeadShape::Cylinder, 24, MakeColor(255, 0, 255), MakeColor(255, 255, 255)});
  const QImage picture = preview.Render(*chart);
  const TPreviewLayout layout = MakePreviewLayout(*chart, preview.Options());
  // The gap after each bead along its hole: to its right for upright
  // beads, below it for brick (its holes run up and down).
  const bool brick = style == BPbrick || style == BPcheyenne;
  int found = 0;
  for (const StoredBead& bead : chart->Beads()) {
    const QRectF a = layout.BodyRect(bead.Row, bead.Column);
    const QPointF gapPoint = brick ? QPointF(a.center().x(), a.bottom() + 0.5) : QPointF(a.right() + 0.5, a.center().y());
    const TColor c = PixelColor(picture, int(gapPoint.x()), int(gapPoint.y()));
    EXPECT_LT(ColorDistance(c, MakeColor(255, 0, 255)), 10) << bead.Row << "," << bead.Column;
    ++found;
  }
  EXPECT_GT(found, 0);
}

// Between every two neighbours, side by side in a row or one above the
// other in a column (half a bead along in brick and peyote), the line from
// one bead's middle to the other's crosses a gap where the thread shows.
TEST_P(PreviewStyles, ThreadShowsBetweenEveryTwoNeighbours) {
  const EPattern style = GetParam().Style;
  const int width = 6, height = 5;
  auto chart = MakePreviewChart(style, width, height);
  const TColor thread = MakeColor(255, 0, 255);
  for (EBeadShape type : {EBeadShape::Cylinder, EBeadShape::Round}) {
    SCOPED_TRACE(type == EBeadShape::Cylinder ? "cylinder" : "round");
    TBeadPreview preview({type, 24, thread, MakeColor(255, 255, 255)});
    const QImage picture = preview.Render(*chart);
    const TPreviewLayout layout = MakePreviewLayout(*chart, preview.Options());
    auto threadBetween = [&](int r1, int c1, int r2, int c2) {
      const QRectF a = layout.BodyRect(r1, c1), b = layout.BodyRect(r2, c2);
      const QPointF from = a.center(), to = b.center();
      for (double t = 0; t <= 1; t += 0.01) {
        const QPointF p = from + (to - from) * t;
        if (a.contains(p) || b.contains(p)) continue;
        if (ColorDistance(PixelColor(picture, int(p.x()), int(p.y())), thread) < 10) return true;
      }
      return false;
    };
    int pairs = 0;
    for (int r = 0; r < height; ++r)
      for (int c = 0; c < width; ++c) {
        if (c + 1 < width) {
          EXPECT_TRUE(threadBetween(r, c, r, c + 1)) << "row " << r << ", columns " << c << " and " << c + 1;
          ++pairs;
        }
        if (r + 1 < height) {
          EXPECT_TRUE(threadBetween(r, c, r + 1, c)) << "column " << c << ", rows " << r << " and " << r + 1;
          ++pairs;
        }
      }
    EXPECT_EQ(pairs, (width - 1) * height + width * (height - 1));
  }
}

TEST_P(PreviewStyles, RemovedBeadsLeaveTheBackground) {
  const EPattern style = GetParam().Style;
  auto chart = MakePreviewChart(style, 4, 4);
  chart->PaintBeadAt(nullptr, nullptr, 5, BeadRemoved, 0, true);
  const TColor background = MakeColor(10, 20, 30);
  TBeadPreview preview({EBeadShape::Round, 20, DefaultThreadColor, background});
  const QImage picture = preview.Render(*chart);
  const TPreviewLayout layout = MakePreviewLayout(*chart, preview.Options());
  const StoredBead& gone = chart->Beads()[5];
  const QRect body = layout.BodyRect(gone.Row, gone.Column).toAlignedRect().adjusted(1, 1, -2, -2);
  // The thread does not run through a bead that is not there.
  for (int y = body.top(); y <= body.bottom(); ++y)
    for (int x = body.left(); x <= body.right(); ++x)
      ASSERT_EQ(PixelColor(picture, x, y), background) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Stitches, PreviewStyles, ::testing::ValuesIn(Styles),
                         [](const auto& info) {
                           std::string n = info.param.Name;
                           std::replace(n.begin(), n.end(), '-', '_');
                           return n;
                         });

// A cylinder bead has one shape wherever the chart is drawn: the woven
// preview, the conversion window's preview and the printed chart at true
// size give it the same proportions (they were 0.67, 0.82 and 0.81).
TEST(BeadPreview, ACylinderBeadHasTheSameShapeInEveryPicture) {
  const TPrintOptions print;
  const double printed = print.BeadWidthMm / print.BeadHeightMm;
  EXPECT_NEAR(printed, 1.3 / 1.6, 1e-9);
  for (const EPattern style : {BPsquare, BPbrick, BPpeyote}) {
    SCOPED_TRACE(int(style));
    const QSizeF footprint = BeadFootprintMm(style, print);
    const bool brick = IsBrickLayout(style);
    // Along the hole over across it, however the stitch turns the bead.
    auto proportion = [brick](double w, double h) { return brick ? h / w : w / h; };
    EXPECT_NEAR(proportion(footprint.width(), footprint.height()), printed, 1e-9);
    for (int across : {24, 48, 80}) {
      const QRectF body = MakePreviewLayout(style, 3, 3, {EBeadShape::Cylinder, across}).Shape.Body;
      EXPECT_NEAR(proportion(body.width(), body.height()), printed, 0.03) << across;
    }
    // The conversion window's preview: one bead's pixels, measured.
    for (const int columns : {3, 200}) {
      TChartResult chart;
      chart.Columns = columns;
      chart.Rows = 1;
      ConvertedBead b;
      b.Status = BeadPainted;
      b.Color = MakeColor(255, 0, 0);
      chart.Beads.push_back(b);
      const QImage image = RenderChartPreview(chart, style, qRgb(0, 0, 0));
      QRect red;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          if (image.pixel(x, y) == qRgb(255, 0, 0)) red |= QRect(x, y, 1, 1);
      ASSERT_FALSE(red.isNull());
      EXPECT_NEAR(proportion(red.width(), red.height()), printed, 0.03) << columns;
    }
  }
}

TEST(BeadPreview, AnyBeadSizeFromSixToEightyIsDrawn) {
  auto chart = MakePreviewChart(BPpeyote, 3, 3);
  for (int size : {6, 7, 13, 40, 80}) {
    SCOPED_TRACE(size);
    for (EBeadShape type : {EBeadShape::Cylinder, EBeadShape::Round}) {
      TBeadPreview preview({type, size});
      const QImage picture = preview.Render(*chart);
      const TPreviewLayout layout = MakePreviewLayout(*chart, preview.Options());
      ASSERT_EQ(picture.size(), layout.Size);
      EXPECT_EQ(layout.BodyRect(0, 0).height(), size);
      const StoredBead& b = chart->Beads()[4];
      const QRectF body = layout.BodyRect(b.Row, b.Column);
      EXPECT_LT(ColorDistance(PixelColor(picture, int(body.center().x()), int(body.center().y())), b.Color), 25);
    }
  }
}

TEST(BeadPreview, RoundBeadsShowMoreOfWhatIsBehindThanCylinders) {
  auto chart = MakePreviewChart(BPsquare, 1, 1);
  const TColor background = MakeColor(0, 255, 0);
  auto behind = [&](EBeadShape type) {
    TBeadPreview preview({type, 40, background, background});
    const QImage picture = preview.Render(*chart);
    const QRect body = MakePreviewLayout(*chart, preview.Options()).BodyRect(0, 0).toAlignedRect();
    int n = 0;
    for (int y = body.top(); y <= body.bottom(); ++y)
      for (int x = body.left(); x <= body.right(); ++x) n += PixelColor(picture, x, y) == background;
    return n;
  };
  EXPECT_GT(behind(EBeadShape::Round), behind(EBeadShape::Cylinder) + 40);
}

TEST(BeadPreview, RedrawingOneBeadMatchesAWholeNewPicture) {
  auto chart = MakePreviewChart(BP2DropPeyote, 6, 5);
  TBeadPreview preview({EBeadShape::Cylinder, 14});
  QImage picture = preview.Render(*chart);
  for (auto [index, state, color] : {std::tuple{7, BeadPainted, MakeColor(1, 2, 3)},
                                     std::tuple{12, BeadRemoved, TColor(0)},
                                     std::tuple{12, BeadPainted, MakeColor(90, 90, 250)}}) {
    chart->PaintBeadAt(nullptr, nullptr, index, state, color, true);
    const QRect changed = preview.RedrawBead(picture, *chart, index);
    const StoredBead& b = chart->Beads()[std::size_t(index)];
    EXPECT_TRUE(changed.contains(MakePreviewLayout(*chart, preview.Options()).BodyRect(b.Row, b.Column).toAlignedRect()));
    EXPECT_EQ(picture, preview.Render(*chart));
  }
}

TEST(BeadPreview, OnePicturePerColourAndFinishIsMade) {
  auto chart = MakePreviewChart(BPsquare, 12, 12);
  TBeadPreview preview({EBeadShape::Cylinder, 10});
  preview.Render(*chart);
  EXPECT_EQ(preview.CellsMade(), 6);
  preview.Render(*chart);
  EXPECT_EQ(preview.CellsMade(), 6);
  chart->SetFinish(PreviewColors[0], EBeadFinish::Metallic);
  preview.Render(*chart);
  EXPECT_EQ(preview.CellsMade(), 7);
}

// A photograph converted without a cap has a colour for nearly every bead: its
// preview rounds each channel to sixteen steps, so it is exactly the preview of
// the chart painted in the rounded colours, with one picture per rounded colour.
TEST(BeadPreview, AChartOfVeryManyColoursIsShownInRoundedColours) {
  auto many = MakePreviewChart(BPpeyote, 90, 60);
  auto rounded = MakePreviewChart(BPpeyote, 90, 60);
  for (int i = 0; i < 90 * 60; ++i) {
    const TColor c = MakeColor(i % 256, (i / 256) * 11 % 256, (i * 7) % 256);
    many->PaintBeadAt(nullptr, nullptr, i, BeadPainted, c, true);
    rounded->PaintBeadAt(nullptr, nullptr, i, BeadPainted, (c & 0xF0F0F0u) | 0x080808u, true);
  }
  TBeadPreview preview({EBeadShape::Round, 8}), plain({EBeadShape::Round, 8});
  const QImage shown = preview.Render(*many);
  EXPECT_TRUE(preview.RoundsColors());
  EXPECT_LE(preview.CellsMade(), MaxPreviewExactColors + 1);
  EXPECT_EQ(shown, plain.Render(*rounded));
  EXPECT_FALSE(plain.RoundsColors());
}

TEST(BeadPreview, WrappedLayoutIsTheCircumferenceWideAndCarriesTheStaggerRound) {
  auto chart = MakePreviewChart(BPbrick, 4, 3);
  TBeadPreview preview({EBeadShape::Cylinder, 12});
  const QImage around = preview.Render(*chart, true);
  const TPreviewLayout layout = MakePreviewLayout(*chart, preview.Options(), true);
  EXPECT_EQ(around.width(), 4 * layout.Shape.Width);
  // Row 0 is shifted half a bead right: its last bead's far half is at the left edge.
  const StoredBead& last = chart->Beads()[3];
  const double y = layout.BodyRect(0, 3).center().y();
  EXPECT_LT(ColorDistance(PixelColor(around, 2, int(y)), last.Color), 25);
}

}  // namespace
