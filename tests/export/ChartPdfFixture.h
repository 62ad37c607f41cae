#pragma once
// Tests that write a chart's PDF through the save helper, lay its pages out
// as the writer does, and read the pages back.
#include "PdfTools.h"
#include "export/ChartPages.h"
#include "platform/SaveFile.h"

#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class ChartPdfTest : public ::testing::Test {
protected:
  void SetUp() override { EnsureGuiApplication(); }
  QTemporaryDir Dir;
  QString Path(const QString& name) const { return Dir.filePath(name); }

  // Writes the PDF of the chart called name, keeping the layout's tiles,
  // cell, bead and page count.
  void Write(const TBeadPattern& p, const QString& file, const TPrintOptions& o = {},
             const QString& name = QStringLiteral("chart")) {
    QPdfWriter probe(Path("probe.pdf"));
    probe.setResolution(600);
    probe.setPageLayout(PageLayoutFor(o));
    TChartPages pages(p, name, o);
    pages.Layout(probe);
    Tiles = pages.Tiles();
    Cell = pages.CellMm();
    Bead = pages.BeadMm();
    Pages = pages.PageCount();
    const TSaveResult saved = SaveWith(file, [&](QIODevice& out, QString& why) {
      return WriteChartPdf(out, p, name, o, why);
    });
    ASSERT_TRUE(saved.Ok) << saved.Message.toStdString();
  }
  // Each chart page of the last PDF written (an A4 portrait) inks nothing
  // between its header and footer past the right margin of 12 mm, and
  // reaches at least half way across.
  void ExpectChartPagesInsideTheMargin(const QString& file) {
    constexpr double dpi = 40;
    const int marginStart = int((210 - 12) / 25.4 * dpi) + 1;
    for (std::size_t t = 0; t < Tiles.size(); ++t) {
      const QImage page = PdfPage(file, int(t) + 2, Path(QString("tile%1").arg(t)), int(dpi));
      ASSERT_FALSE(page.isNull());
      int rightmost = 0;
      for (int y = int(34 / 25.4 * dpi); y < page.height() - int(10 / 25.4 * dpi); ++y)
        for (int x = 0; x < page.width(); ++x)
          if (qGray(page.pixel(x, y)) < 200) rightmost = std::max(rightmost, x);
      EXPECT_LE(rightmost, marginStart) << "page " << t + 2;
      EXPECT_GT(rightmost, marginStart / 2) << "page " << t + 2;
    }
  }
  std::vector<TTile> Tiles;
  QSizeF Cell, Bead;
  int Pages = 0;
};
