#pragma once
// Reading PDF files back with poppler's tools, as a user's viewer would.
#include <QGuiApplication>
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cstdlib>
#include <vector>

inline void EnsureGuiApplication() {
  static int argc = 1;
  static char name[] = "glintweave-test";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QGuiApplication(argc, argv);
}

struct TToolRun {
  int Exit = -1;
  QByteArray Out;
};

inline TToolRun RunTool(const QString& program, const QStringList& args) {
  QProcess process;
  process.start(program, args);
  TToolRun run;
  if (!process.waitForFinished(120000)) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.Exit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
  run.Out = process.readAllStandardOutput();
  return run;
}

// The number of pages pdfinfo reads, -1 when it cannot read the file.
inline int PdfPages(const QString& file) {
  const TToolRun run = RunTool("pdfinfo", {file});
  const auto m = QRegularExpression(R"(Pages:\s+(\d+))").match(QString::fromUtf8(run.Out));
  return run.Exit == 0 && m.hasMatch() ? m.captured(1).toInt() : -1;
}

// pdfinfo's page size line ("595.276 x 841.89 pts (A4)").
inline QString PdfPageSize(const QString& file) {
  const TToolRun run = RunTool("pdfinfo", {file});
  const auto m = QRegularExpression(R"(Page size:\s+(.*))").match(QString::fromUtf8(run.Out));
  return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

// The text of pages first to last (1-based), laid out as on the page.
inline QString PdfText(const QString& file, int first, int last) {
  const TToolRun run = RunTool("pdftotext", {"-layout", "-f", QString::number(first), "-l",
                                             QString::number(last), file, "-"});
  return run.Exit == 0 ? QString::fromUtf8(run.Out) : QString();
}

// One page turned into a picture at the given resolution.
inline QImage PdfPage(const QString& file, int page, const QString& prefix, int dpi = 40) {
  const TToolRun run = RunTool("pdftoppm", {"-png", "-r", QString::number(dpi), "-f", QString::number(page),
                                            "-l", QString::number(page), "-singlefile", file, prefix});
  return run.Exit == 0 ? QImage(prefix + ".png") : QImage();
}

// Whether any pixel has colour (its red, green and blue differ by more than tolerance).
inline bool HasColour(const QImage& image, int tolerance = 24) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      const int r = qRed(p), g = qGreen(p), b = qBlue(p);
      if (std::max({r, g, b}) - std::min({r, g, b}) > tolerance) return true;
    }
  return false;
}

// The pixels within 12 of a colour on each channel, on lines fromY to toY - 1
// (to the bottom when toY is -1).
inline std::vector<QPoint> PixelsNear(const QImage& image, const QColor& c, int fromY = 0, int toY = -1) {
  std::vector<QPoint> out;
  const int end = toY < 0 ? image.height() : std::min(toY, image.height());
  for (int y = std::max(0, fromY); y < end; ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor p = image.pixelColor(x, y);
      if (std::abs(p.red() - c.red()) <= 12 && std::abs(p.green() - c.green()) <= 12 &&
          std::abs(p.blue() - c.blue()) <= 12)
        out.emplace_back(x, y);
    }
  return out;
}

// A bead's painted pixels (those near its colour, on lines fromY to toY - 1):
// their centre, and how far the middle of its top three lines lies right of
// the middle of its bottom three (clear of a key in its middle), in pixels.
struct TPaintedBead {
  bool Found = false;
  QPointF Centre;
  double TopRightOfBottom = 0;
};

inline TPaintedBead MeasurePaintedBead(const QImage& image, const QColor& colour, int fromY = 0, int toY = -1) {
  TPaintedBead out;
  const std::vector<QPoint> near = PixelsNear(image, colour, fromY, toY);
  if (near.empty()) return out;
  int top = near.front().y(), bottom = top;
  double sx = 0, sy = 0;
  for (const QPoint& at : near) {
    top = std::min(top, at.y());
    bottom = std::max(bottom, at.y());
    sx += at.x();
    sy += at.y();
  }
  out.Found = true;
  out.Centre = {sx / double(near.size()), sy / double(near.size())};
  double topX = 0, bottomX = 0;
  int topN = 0, bottomN = 0;
  for (const QPoint& at : near) {
    if (at.y() <= top + 2) topX += at.x(), ++topN;
    if (at.y() >= bottom - 2) bottomX += at.x(), ++bottomN;
  }
  out.TopRightOfBottom = topX / topN - bottomX / bottomN;
  return out;
}
