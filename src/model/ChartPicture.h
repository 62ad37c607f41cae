#pragma once
// The picture of a whole chart, without its pixels: every pixel is drawn from
// the model when it is asked for (a window's visible part, a strip of a saved
// file, one pixel), so its memory follows the chart's beads and never its zoom.
//
// Anything drawn straight onto the picture rather than into the model (no
// command of the program does; tests and tools may) is kept in small tiles
// over the beads until the next whole redraw, so the picture reads back what
// was drawn on it.
#include "model/Beads_Classes.h"
#include "platform/Picture.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <map>
#include <utility>

class TChartPicture {
public:
  explicit TChartPicture(const TBeadPattern* pattern = nullptr) : Pattern(pattern) {}
  TChartPicture(const TChartPicture&) = delete;
  TChartPicture& operator=(const TChartPicture&) = delete;

  void SetPattern(const TBeadPattern* pattern) { Pattern = pattern; }
  const TBeadPattern* PatternShown() const { return Pattern; }
  // The picture's size; nothing is allocated. The drawn-on tiles go.
  void SetSize(int width, int height);
  void SetSize(QSize size) { SetSize(size.width(), size.height()); }
  int Width() const { return Size.width(); }
  int Height() const { return Size.height(); }
  QSize PictureSize() const { return Size; }
  bool IsEmpty() const { return Size.isEmpty(); }

  // The pixel at (x, y); 0xFFFFFFFF outside the picture.
  TColor Pixel(int x, int y) const;
  // The part of the picture whose top-left corner is (left, top), as large as
  // target; outside the picture it is left white.
  void DrawArea(const TPicture::TPixels& target, int left, int top) const;
  // The whole picture, drawn now: for small pictures (and tests).
  QImage Image() const;

  // Drawing straight onto the picture (kept in tiles, see above).
  void FillRect(int left, int top, int right, int bottom, TColor color);
  void Fill(TColor color) { FillRect(0, 0, Width(), Height(), color); }
  void SetPixel(int x, int y, TColor color) { FillRect(x, y, x + 1, y + 1, color); }
  void Draw(int x, int y, const TPicture& source);
  // The model shows again what lies in the rectangle (right and bottom
  // exclusive), or everywhere.
  void ForgetDrawing(const QRect& rect);
  void ForgetDrawing() { Tiles.clear(); }
  // Bytes the drawn-on tiles hold.
  std::size_t HeldBytes() const;

  // Writes the picture as BMP or PNG (by extension, or format when given), a
  // strip at a time, replacing the file only once all is written. A picture
  // beyond what the format holds is refused with a message naming the file.
  bool Save(const QString& fileName, QString* error = nullptr, const QByteArray& format = {}) const;

  // A canvas over the picture: what the model draws into it is its own
  // already, so it only takes back the drawing under each bead.
  TCanvas& Canvas() { return Canvas_; }

private:
  static constexpr int TileSize = 64;
  using TTileKey = std::pair<int, int>;  // tile row, tile column
  QImage& TileAt(int tileX, int tileY);

  class TOwnCanvas final : public TCanvas {
  public:
    explicit TOwnCanvas(TChartPicture& owner) : Owner(owner) {}
    void FillRect(int l, int t, int r, int b, TColor c) override { Owner.FillRect(l, t, r, b, c); }
    void Draw(int x, int y, const TPicture& s) override { Owner.ForgetDrawing(QRect(x, y, s.Width(), s.Height())); }
    void SetPixel(int x, int y, TColor c) override { Owner.SetPixel(x, y, c); }
    TColor Pixel(int x, int y) const override { return Owner.Pixel(x, y); }
  private:
    TChartPicture& Owner;
  };

  const TBeadPattern* Pattern = nullptr;
  QSize Size;
  // ARGB tiles: a pixel with alpha 0 was not drawn on.
  std::map<TTileKey, QImage> Tiles;
  TOwnCanvas Canvas_{*this};
};

// The largest picture of a chart that is saved: beyond it a save would run
// for hours and fill the disk, and no viewer would open the result.
constexpr int MaxSavedPictureSide = 30000;
constexpr qint64 MaxSavedPicturePixels = 400'000'000;

// Whether a picture of this size can be written as format ("bmp" or "png"):
// within the sizes above and what the format holds; the message (naming
// fileName) when it cannot.
QString PictureTooLargeText(const QString& fileName, QSize size, const QByteArray& format);
