/*
 * Holds a chart picture's size and a pattern pointer, drawing pixels from the pattern on request.
 * Drawing made straight onto it is kept in a map of 64-pixel ARGB tiles keyed by tile row and
 * column. Pixel and DrawArea lay any tile pixel with nonzero alpha over what the pattern draws;
 * FillRect, SetPixel and Draw create tiles as needed, and ForgetDrawing or SetSize drop them
 * again.
 */
#include "model/ChartPicture.h"

#include <QPainter>

#include <algorithm>

void TChartPicture::SetSize(int width, int height) {
  Size = QSize(std::max(width, 0), std::max(height, 0));
  Tiles.clear();
}

TColor TChartPicture::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return 0xFFFFFFFFu;
  const auto tile = Tiles.find({y / TileSize, x / TileSize});
  if (tile != Tiles.end()) {
    const QRgb drawn = tile->second.pixel(x % TileSize, y % TileSize);
    if (qAlpha(drawn) != 0) return FromQRgb(drawn);
  }
  // A tile pixel with alpha 0 was never drawn on, so the pattern answers; with no pattern the
  // pixel is white.
  return Pattern ? Pattern->PixelAt(x, y) : 0xFFFFFFFFu;
}

void TChartPicture::DrawArea(const TPicture::TPixels& target, int left, int top) const {
  if (!target.Bits || target.Width <= 0 || target.Height <= 0) return;
  const QRect asked(left, top, target.Width, target.Height);
  const QRect inside = asked & QRect(QPoint(0, 0), Size);
  // Only when target reaches past the picture is it whitened first; part then points into target
  // at the visible part's offset: asking 100 by 100 at left -10 of a 50 by 50 picture starts part
  // 10 pixels into each line, 50 by 50.
  if (inside != asked)
    for (int y = 0; y < target.Height; ++y) std::fill_n(target.Line(y), target.Width, 0xFFFFFFFFu);
  if (inside.isEmpty()) return;
  TPicture::TPixels part = target;
  part.Bits = target.Line(inside.top() - top) + (inside.left() - left);
  part.Width = inside.width();
  part.Height = inside.height();
  if (Pattern)
    Pattern->DrawArea(part, inside.left(), inside.top());
  else
    for (int y = 0; y < part.Height; ++y) std::fill_n(part.Line(y), part.Width, 0xFFFFFFFFu);
  if (Tiles.empty()) return;
  // What was drawn straight onto the picture lies over the beads.
  for (const auto& [key, tile] : Tiles) {
    const QRect tileRect(key.second * TileSize, key.first * TileSize, TileSize, TileSize);
    const QRect overlap = tileRect & inside;
    if (overlap.isEmpty()) continue;
    for (int y = overlap.top(); y <= overlap.bottom(); ++y) {
      const QRgb* from = reinterpret_cast<const QRgb*>(tile.constScanLine(y - tileRect.top()));
      QRgb* to = target.Line(y - top);
      for (int x = overlap.left(); x <= overlap.right(); ++x) {
        const QRgb drawn = from[x - tileRect.left()];
        // Alpha is forced to opaque so the tile's stored pixel lands in target as a plain colour.
        if (qAlpha(drawn) != 0) to[x - left] = drawn | 0xFF000000u;
      }
    }
  }
}

QImage TChartPicture::Image() const {
  if (IsEmpty()) return QImage();
  TPicture picture(Width(), Height());
  DrawArea(picture.Pixels(), 0, 0);
  return picture.Image();
}

QImage& TChartPicture::TileAt(int tileX, int tileY) {
  QImage& tile = Tiles[{tileY, tileX}];
  if (tile.isNull()) {
    tile = QImage(TileSize, TileSize, QImage::Format_ARGB32);
    tile.fill(Qt::transparent);
  }
  return tile;
}

void TChartPicture::FillRect(int left, int top, int right, int bottom, TColor color) {
  // right and bottom are exclusive, hence the - 1 into QRect's inclusive corners; filling x 60 to
  // 70 touches tile columns 60 / 64 = 0 to 69 / 64 = 1.
  const QRect area = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & QRect(QPoint(0, 0), Size);
  if (area.isEmpty()) return;
  const QRgb value = ToQRgb(color) | 0xFF000000u;
  for (int ty = area.top() / TileSize; ty <= area.bottom() / TileSize; ++ty)
    for (int tx = area.left() / TileSize; tx <= area.right() / TileSize; ++tx) {
      QImage& tile = TileAt(tx, ty);
      const QRect part = area & QRect(tx * TileSize, ty * TileSize, TileSize, TileSize);
      for (int y = part.top(); y <= part.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(tile.scanLine(y - ty * TileSize));
        std::fill(line + part.left() - tx * TileSize, line + part.right() + 1 - tx * TileSize, value);
      }
    }
}

void TChartPicture::Draw(int x, int y, const TPicture& source) {
  if (source.IsEmpty()) return;
  const QRect area = QRect(x, y, source.Width(), source.Height()) & QRect(QPoint(0, 0), Size);
  for (int py = area.top(); py <= area.bottom(); ++py)
    for (int px = area.left(); px <= area.right(); ++px)
      SetPixel(px, py, source.Pixel(px - x, py - y));
}

void TChartPicture::ForgetDrawing(const QRect& rect) {
  if (Tiles.empty()) return;
  const QRect area = rect.normalized() & QRect(QPoint(0, 0), Size);
  if (area.isEmpty()) return;
  for (auto it = Tiles.begin(); it != Tiles.end();) {
    const QRect tileRect(it->first.second * TileSize, it->first.first * TileSize, TileSize, TileSize);
    const QRect part = area & tileRect;
    if (part == tileRect) {
      it = Tiles.erase(it);
      continue;
    }
    if (!part.isEmpty()) {
      QPainter painter(&it->second);
      // Source mode writes the transparent pixels themselves, where the default painting over
      // would leave the tile as it was; a tile the rectangle covers whole is erased instead.
      painter.setCompositionMode(QPainter::CompositionMode_Source);
      painter.fillRect(part.translated(-tileRect.topLeft()), Qt::transparent);
    }
    ++it;
  }
}

std::size_t TChartPicture::HeldBytes() const {
  std::size_t bytes = 0;
  for (const auto& [key, tile] : Tiles) bytes += std::size_t(tile.sizeInBytes());
  return bytes;
}
