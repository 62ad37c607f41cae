#include "export/RopeStringing.h"

#include <algorithm>

namespace {
bool IsWholeRope(const TBeadPattern& p) {
  const int w = p.BeadPatternWidth(), h = p.BeadPatternHeight();
  return IsRope(p.BeadPattern()) && w > 0 && h > 0 &&
         std::size_t(w) * std::size_t(h) == p.Beads().size();
}

// What bead i shows, as one number: its colour, or a value no colour takes
// for a removed bead.
std::uint64_t Shown(const StoredBead& b, TColor base) {
  if (b.State == BeadRemoved) return std::uint64_t(1) << 32;
  return b.State == BeadBase ? base : b.Color;
}
}  // namespace

std::int64_t RopeRepeat(const TBeadPattern& pattern) {
  if (!IsWholeRope(pattern)) return 0;
  const TStitchGeometry stitch = pattern.Geometry();
  const auto& beads = pattern.Beads();
  const TColor base = pattern.BaseBeadColor();
  const std::int64_t count = std::int64_t(beads.size());
  // The rope in crochet order: the chart's bottom row first, each row left to
  // right, then the row above; stored rows run top down.
  std::vector<std::uint64_t> shown(std::size_t(count), 0);
  for (std::int64_t k = 0; k < count; ++k)
    shown[std::size_t(k)] = Shown(beads[std::size_t(stitch.RopeIndex(k))], base);
  // The longest proper prefix that is also a suffix (the prefix function)
  // gives the shortest period: count - border.
  std::vector<std::int64_t> border(std::size_t(count), 0);
  for (std::int64_t i = 1; i < count; ++i) {
    std::int64_t b = border[std::size_t(i - 1)];
    while (b > 0 && shown[std::size_t(i)] != shown[std::size_t(b)]) b = border[std::size_t(b - 1)];
    if (shown[std::size_t(i)] == shown[std::size_t(b)]) ++b;
    border[std::size_t(i)] = b;
  }
  const std::int64_t period = count - border[std::size_t(count - 1)];
  return 2 * period <= count ? period : 0;
}

std::vector<TWorkedRun> RopeStringingRuns(const TBeadPattern& pattern, std::int64_t beads) {
  if (!IsWholeRope(pattern)) return {};
  const TStitchGeometry stitch = pattern.Geometry();
  beads = std::clamp<std::int64_t>(beads, 0, std::int64_t(pattern.Beads().size()));
  // The beads strung last bead first, run as any worked row's beads are.
  TWorkedRow strung;
  strung.Beads.reserve(std::size_t(beads));
  for (std::int64_t k = beads - 1; k >= 0; --k) strung.Beads.push_back(stitch.RopeIndex(k));
  return WorkedRuns(pattern, strung);
}

namespace {
QString BeadsText(std::int64_t n) {
  return n == 1 ? QStringLiteral("1 bead") : QStringLiteral("%1 beads").arg(n);
}
}  // namespace

QString RopeRepeatNote(std::int64_t repeat) {
  return repeat > 0 ? QStringLiteral("repeat ") + BeadsText(repeat) : QStringLiteral("no repeat");
}

QString RopeRepeatLine(std::int64_t repeat) {
  return QStringLiteral("Repeat: ") + (repeat > 0 ? BeadsText(repeat) : QStringLiteral("none"));
}

QString RopeRepeatNote(const TBeadPattern& pattern) {
  return IsRope(pattern.BeadPattern()) ? RopeRepeatNote(RopeRepeat(pattern)) : QString();
}

QString RopeRepeatLine(const TBeadPattern& pattern) {
  return IsRope(pattern.BeadPattern()) ? RopeRepeatLine(RopeRepeat(pattern)) : QString();
}
