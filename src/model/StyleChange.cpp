#include "model/StyleChange.h"

#include "platform/UserInterface.h"

#include <algorithm>
#include <vector>

namespace {

// The size a chart must have to be kept in this style: right-angle weave
// needs whole units; every other style takes any size.
void FittingSize(EPattern style, int& width, int& height) {
  if (!IsRaw(style)) return;
  width = std::max(width, 2);
  height = std::max(height, 3);
  if (height % 2 == 0) ++height;
}

// Copies the bead at from onto the base bead at to; false when nothing was
// there to copy (a base bead).
bool CopyBead(TBeadPattern& pattern, int from, int to, bool& group) {
  BeadRecord bead;
  pattern.GetBeadInfo(from, bead);
  if (bead.State == BeadBase) return false;
  pattern.PaintBeadAt(nullptr, nullptr, to, bead.State, bead.Color, group);
  group = false;
  return true;
}

// One more row of base beads below the last (or column right of it). The
// grid only grows in front of a line, so a line goes in before the last and
// the last line's beads move onto it. A removed bead cannot be painted back
// to a base bead: when the last line holds one, two lines go in and the old
// last line is taken out instead.
void AppendBaseLine(TBeadPattern& pattern, bool row, bool& group) {
  const int w = pattern.BeadPatternWidth(), h = pattern.BeadPatternHeight();
  const int length = row ? w : h;
  auto at = [&](int line, int k, int width) { return row ? line * width + k : k * width + line; };
  const int last = row ? h - 1 : w - 1;
  bool removed = false;
  for (int k = 0; k < length; ++k) removed = removed || pattern.Beads()[std::size_t(at(last, k, w))].State == BeadRemoved;
  const int inserted = removed ? 2 : 1;
  for (int n = 0; n < inserted; ++n) {
    if (row) pattern.AddRow(at(last + n, 0, w));
    else pattern.AddColumn(at(last + n, 0, w + n));
  }
  const int width = row ? w : w + inserted;
  const int moved = last + inserted;  // where the old last line is now
  if (int(row ? pattern.BeadPatternHeight() : pattern.BeadPatternWidth()) != moved + 1) return;  // refused
  for (int k = 0; k < length; ++k) {
    const int from = at(moved, k, width);
    if (!CopyBead(pattern, from, at(last, k, width), group) || removed) continue;
    pattern.PaintBeadAt(nullptr, nullptr, from, BeadBase, pattern.BaseBeadColor(), group);
  }
  if (!removed) return;
  if (row) pattern.DeleteRow(at(moved, 0, width));
  else pattern.DeleteColumn(at(moved, 0, width));
}

// Makes the last column's beads in rows base beads. A removed bead cannot
// be painted back: when one is among them the column is made anew, a copy
// of its other beads going in before it and the old column taken out.
void ClearLastColumn(TBeadPattern& pattern, const std::vector<int>& rows, bool& group) {
  const int w = pattern.BeadPatternWidth(), h = pattern.BeadPatternHeight();
  const auto& beads = pattern.Beads();
  bool removed = false;
  for (int r : rows) removed = removed || beads[std::size_t(r * w + w - 1)].State == BeadRemoved;
  if (!removed) {
    for (int r : rows) {
      if (beads[std::size_t(r * w + w - 1)].State == BeadBase) continue;
      pattern.PaintBeadAt(nullptr, nullptr, r * w + w - 1, BeadBase, pattern.BaseBeadColor(), group);
      group = false;
    }
    return;
  }
  pattern.AddColumn(w - 1);
  if (pattern.BeadPatternWidth() != w + 1) return;  // refused: too large
  std::vector<bool> cleared(std::size_t(h), false);
  for (int r : rows) cleared[std::size_t(r)] = true;
  for (int r = 0; r < h; ++r)
    if (!cleared[std::size_t(r)]) CopyBead(pattern, r * (w + 1) + w, r * (w + 1) + w - 1, group);
  pattern.DeleteColumn(w);
}

}  // namespace

TStyleChange ChangeStyle(TBeadPattern& pattern, EPattern style) {
  TStyleChange change;
  int width = pattern.BeadPatternWidth(), height = pattern.BeadPatternHeight();
  FittingSize(style, width, height);
  if (width != pattern.BeadPatternWidth() || height != pattern.BeadPatternHeight()) {
    // Refused before anything changes: the grown chart must be laid out.
    if (!TBeadPattern::LayoutFits(style, width, height, pattern.Zoom(), pattern.BeadSlackTop(),
                                  pattern.BeadSlackSide())) {
      ShowError(QString::fromLatin1(ChartTooLargeText));
      return change;
    }
  }
  bool group = true;
  while (pattern.BeadPatternWidth() < width) {
    const int before = pattern.BeadPatternWidth();
    AppendBaseLine(pattern, false, group);
    if (pattern.BeadPatternWidth() == before) return change;
  }
  while (pattern.BeadPatternHeight() < height) {
    const int before = pattern.BeadPatternHeight();
    AppendBaseLine(pattern, true, group);
    if (pattern.BeadPatternHeight() == before) return change;
  }
  // Only the last column differs between the lattices: the places that are
  // a bead in one style and none in the other.
  const TStitchGeometry was = pattern.Geometry();
  const TStitchGeometry now(style, width, height, pattern.Worked());
  std::vector<int> rows;
  for (int r = 0; r < height && width > 0; ++r) {
    const bool before = was.IsBead(r, width - 1), after = now.IsBead(r, width - 1);
    if (before == after) continue;
    rows.push_back(r);
    if (before && pattern.Beads()[std::size_t(r * width + width - 1)].State == BeadPainted) ++change.Unplaced;
  }
  // Cleared while the old style still holds them as beads (painting a place
  // that is no bead is refused) or once the new one does.
  if (IsRaw(style)) ClearLastColumn(pattern, rows, group);
  pattern.SetBeadPattern(style);
  if (!IsRaw(style)) ClearLastColumn(pattern, rows, group);
  change.Made = true;
  return change;
}

QString UnplacedBeadsText(int unplaced, EPattern style) {
  if (unplaced <= 0) return QString();
  QString name;
  switch (style) {
    case BPbrick: name = QStringLiteral("brick"); break;
    case BPpeyote: name = QStringLiteral("peyote"); break;
    case BPcheyenne: name = QStringLiteral("cheyenne"); break;
    case BPloom: name = QStringLiteral("loom"); break;
    case BP2DropPeyote: name = QStringLiteral("two-drop peyote"); break;
    case BPcrochet: name = QStringLiteral("a bead crochet rope"); break;
    case BPherringbone: name = QStringLiteral("herringbone"); break;
    case BPraw: name = QStringLiteral("right-angle weave"); break;
    case BPsquare: name = QStringLiteral("square stitch"); break;
  }
  return unplaced == 1 ? QStringLiteral("1 bead could not be placed in %1.").arg(name)
                       : QStringLiteral("%1 beads could not be placed in %2.").arg(unplaced).arg(name);
}
