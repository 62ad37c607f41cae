#include "chartwindow/ChildWin_Unbroken.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <unordered_set>

namespace {

double SegmentDistance(TStitchPoint p, TStitchPoint a, TStitchPoint b) {
  const double dx = b.X - a.X, dy = b.Y - a.Y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p.X - a.X) * dx + (p.Y - a.Y) * dy) / length2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.X - (a.X + t * dx), p.Y - (a.Y + t * dy));
}

// Floating-point slack on the reach: an ideal line through bead centres puts
// others at exactly representable distances such as 0.5.
constexpr double Slack = 1e-9;

}  // namespace

// ---------------------------------------------------------------- corridor

// The beads near a polyline, numbered as slots: those within reach are the
// candidates a chain may use, each with its distance and its candidate
// neighbours. Kept as runs of columns per row, so a long thin shape costs
// what its neighbourhood holds, not what its bounding box holds.
class TUnbrokenTracer::TCorridor {
public:
  TCorridor(const TUnbrokenTracer& tracer, const std::vector<TSegment>& segments, double reach)
      : Tracer(tracer) {
    std::vector<TRun> raw;
    for (std::size_t s = 0; s < segments.size(); ++s) AddRuns(segments[s], int(s), reach, raw);
    std::vector<TRun> sorted = raw;
    std::sort(sorted.begin(), sorted.end(), [](const TRun& a, const TRun& b) {
      return a.Row != b.Row ? a.Row < b.Row : a.Lo < b.Lo;
    });
    for (const TRun& r : sorted) {
      if (!Runs.empty() && Runs.back().Row == r.Row && r.Lo <= Runs.back().Hi + 1) {
        Runs.back().Hi = std::max(Runs.back().Hi, r.Hi);
        continue;
      }
      Runs.push_back(r);
    }
    int count = 0;
    for (TRun& r : Runs) {
      r.Offset = count;
      count += r.Hi - r.Lo + 1;
    }
    if (!Runs.empty()) {
      FirstRow = Runs.front().Row;
      const int rows = Runs.back().Row - FirstRow + 1;
      RowStart.assign(std::size_t(rows) + 1, int(Runs.size()));
      for (int i = int(Runs.size()) - 1; i >= 0; --i)
        RowStart[std::size_t(Runs[std::size_t(i)].Row - FirstRow)] = i;
      for (int i = rows - 1; i >= 0; --i)
        RowStart[std::size_t(i)] = std::min(RowStart[std::size_t(i)], RowStart[std::size_t(i) + 1]);
    }
    Centre.resize(std::size_t(count));
    Row.resize(std::size_t(count));
    Column.resize(std::size_t(count));
    Dist.assign(std::size_t(count), std::numeric_limits<double>::infinity());
    for (const TRun& r : Runs)
      for (int c = r.Lo; c <= r.Hi; ++c) {
        const std::size_t slot = std::size_t(r.Offset + c - r.Lo);
        Row[slot] = r.Row;
        Column[slot] = c;
        const int index = IndexAt(r.Row, c);
        Centre[slot] = Tracer.Stitch.Centre(index / Tracer.Width, index % Tracer.Width);
      }
    // Each segment measures only the beads of its own runs.
    for (const TRun& r : raw) {
      const TSegment& seg = segments[std::size_t(r.Offset)];
      const int first = RawSlot(r.Row, r.Lo);
      for (int c = r.Lo; c <= r.Hi; ++c) {
        // Right-angle weave's places between units are never candidates.
        if (!Tracer.Stitch.IsBead(r.Row, c)) continue;
        const std::size_t slot = std::size_t(first + c - r.Lo);
        Dist[slot] = std::min(Dist[slot], SegmentDistance(Centre[slot], seg.A, seg.B));
      }
    }
    Reach = reach + Slack;
    // The candidate neighbours of every candidate, found once.
    Adjacent.assign(std::size_t(count) * 6, -1);
    for (int s = 0; s < count; ++s) {
      if (!IsCandidate(s)) continue;
      int around[6];
      const int index = IndexOf(s);
      const int n = Tracer.Stitch.Neighbours(index / Tracer.Width, index % Tracer.Width, around);
      int k = 0;
      for (int i = 0; i < n; ++i) {
        const int slot = SlotOfIndex(around[i]);
        if (slot >= 0) Adjacent[std::size_t(s) * 6 + std::size_t(k++)] = slot;
      }
    }
  }

  int Size() const { return int(Centre.size()); }
  bool IsCandidate(int slot) const { return Dist[std::size_t(slot)] <= Reach; }
  // The candidate at (row, column); -1 when there is none.
  int Slot(int row, int column) const {
    const int s = RawSlot(row, column);
    return s >= 0 && IsCandidate(s) ? s : -1;
  }
  int SlotOfIndex(int index) const {
    int row = index / Tracer.Width, column = index % Tracer.Width;
    if (Tracer.Stitch.Rope()) {
      // A rope's beads are found by their drawn row and place along it.
      const TStitchGeometry& g = Tracer.Stitch;
      const std::int64_t k = g.RopePlace(row, column);
      const int j = g.RopeDrawnRow(k);
      row = g.DrawnRows() - 1 - j;
      column = int(k - g.RopeRowStart(j));
    }
    return Slot(row, column);
  }
  int IndexOf(int slot) const { return IndexAt(Row[std::size_t(slot)], Column[std::size_t(slot)]); }
  template <class Visit>
  void ForNeighbours(int slot, Visit visit) const {
    for (std::size_t k = 0; k < 6; ++k) {
      const int n = Adjacent[std::size_t(slot) * 6 + k];
      if (n < 0) return;
      visit(n);
    }
  }

  // Steps from start to every candidate, never across an edge blocked rejects;
  // -1 where it cannot go.
  template <class Blocked>
  std::vector<int> Steps(int start, Blocked blocked) const {
    std::vector<int> steps(Centre.size(), -1);
    std::vector<int> queue;
    queue.reserve(Centre.size());
    steps[std::size_t(start)] = 0;
    queue.push_back(start);
    for (std::size_t head = 0; head < queue.size(); ++head) {
      const int u = queue[head];
      ForNeighbours(u, [&](int v) {
        if (steps[std::size_t(v)] >= 0 || blocked(u, v)) return;
        steps[std::size_t(v)] = steps[std::size_t(u)] + 1;
        queue.push_back(v);
      });
    }
    return steps;
  }

  // A shortest chain from start down the steps to their origin, each step to
  // the bead nearest the shape among those that keep it shortest.
  template <class Blocked>
  std::vector<int> Descend(int start, const std::vector<int>& steps, Blocked blocked) const {
    std::vector<int> chain{start};
    int at = start;
    while (steps[std::size_t(at)] > 0) {
      int best = -1;
      ForNeighbours(at, [&](int v) {
        if (steps[std::size_t(v)] != steps[std::size_t(at)] - 1 || blocked(at, v)) return;
        if (best < 0 || Dist[std::size_t(v)] < Dist[std::size_t(best)] - Slack) best = v;
      });
      if (best < 0) break;  // cannot happen with steps from the same graph
      chain.push_back(best);
      at = best;
    }
    return chain;
  }

  std::vector<TStitchPoint> Centre;
  std::vector<double> Dist;

private:
  struct TRun {
    int Row, Lo, Hi, Offset;  // Offset: the segment while collecting, then the first slot
  };

  // The corridor's rows and columns are the picture's: a chart's own, or a
  // rope's drawn rows and the places along each.
  int IndexAt(int row, int column) const {
    if (!Tracer.Stitch.Rope()) return row * Tracer.Width + column;
    const TStitchGeometry& g = Tracer.Stitch;
    return g.RopeIndex(g.RopeRowStart(g.DrawnRows() - 1 - row) + column);
  }
  int RowLength(int row) const {
    if (!Tracer.Stitch.Rope()) return Tracer.Width;
    const TStitchGeometry& g = Tracer.Stitch;
    const int j = g.DrawnRows() - 1 - row;
    return int(std::min(g.RopeRowStart(j + 1), std::int64_t(Tracer.Width) * Tracer.Height) - g.RopeRowStart(j));
  }

  void AddRuns(const TSegment& seg, int id, double reach, std::vector<TRun>& out) const {
    const int height = Tracer.Stitch.Rope() ? Tracer.Stitch.DrawnRows() : Tracer.Height;
    const double ymin = std::min(seg.A.Y, seg.B.Y), ymax = std::max(seg.A.Y, seg.B.Y);
    // A bead of row r has its centre between r and r + 0.5; right-angle
    // weave's rows lie half a unit apart, their beads' centres at r / 2.
    const bool units = Tracer.Stitch.Raw();
    const double step = units ? 0.5 : 1.0, span = units ? 0.0 : 0.5;
    const int r0 = std::max(0, int(std::floor((ymin - reach - span) / step)));
    const int r1 = std::min(height - 1, int(std::ceil((ymax + reach) / step)));
    const double dx = seg.B.X - seg.A.X, dy = seg.B.Y - seg.A.Y;
    for (int r = r0; r <= r1; ++r) {
      const double lo = r * step - reach - Slack, hi = r * step + span + reach + Slack;
      double xl, xh;
      if (std::abs(dy) < 1e-12) {
        if (seg.A.Y < lo || seg.A.Y > hi) continue;
        xl = std::min(seg.A.X, seg.B.X);
        xh = std::max(seg.A.X, seg.B.X);
      } else {
        double t1 = (lo - seg.A.Y) / dy, t2 = (hi - seg.A.Y) / dy;
        if (t1 > t2) std::swap(t1, t2);
        t1 = std::max(t1, 0.0);
        t2 = std::min(t2, 1.0);
        if (t1 > t2) continue;
        xl = std::min(seg.A.X + t1 * dx, seg.A.X + t2 * dx);
        xh = std::max(seg.A.X + t1 * dx, seg.A.X + t2 * dx);
      }
      // Herringbone's gaps between pairs put column c at up to c (1 + gap / 2)
      // along: its columns are found that much nearer the start.
      const double along = Tracer.Stitch.Pairs() ? 1 + HerringbonePairGap / 2 : 1;
      const int c0 = std::max(0, int(std::floor((xl - reach - 0.5) / along)) - (along > 1 ? 1 : 0));
      const int c1 = std::min(RowLength(r) - 1, int(std::ceil((xh + reach) / along)) + (along > 1 ? 1 : 0));
      if (c0 <= c1) out.push_back({r, c0, c1, id});
    }
  }

  int RawSlot(int row, int column) const {
    const int i = row - FirstRow;
    if (Runs.empty() || i < 0 || i + 1 >= int(RowStart.size())) return -1;
    for (int k = RowStart[std::size_t(i)]; k < RowStart[std::size_t(i) + 1]; ++k) {
      const TRun& r = Runs[std::size_t(k)];
      if (column >= r.Lo && column <= r.Hi) return r.Offset + column - r.Lo;
    }
    return -1;
  }

  const TUnbrokenTracer& Tracer;
  std::vector<TRun> Runs;
  std::vector<int> RowStart;
  int FirstRow = 0;
  std::vector<int> Row, Column;
  std::vector<int> Adjacent;
  double Reach = 0;
};

// ---------------------------------------------------------------- tracer

TUnbrokenTracer::TUnbrokenTracer(const TBeadPattern& pattern)
    : Pattern(pattern),
      Width(pattern.BeadPatternWidth()),
      Height(pattern.BeadPatternHeight()) {
  // A chart whose bead list does not match its size (mid-change) has nothing to trace.
  if (pattern.Beads().size() != std::size_t(Width) * std::size_t(Height)) Width = Height = 0;
  Stitch = TStitchGeometry(pattern.BeadPattern(), Width, Height, pattern.Worked());
}

int TUnbrokenTracer::NearestBead(TStitchPoint p) const { return Stitch.NearestBead(p); }

std::vector<int> TUnbrokenTracer::Line(int from, int to) const {
  const int count = Width * Height;
  if (from < 0 || to < 0 || from >= count || to >= count) return {};
  if (from == to) return {from};
  return OpenPath(from, to, Stitch.Centre(from / Width, from % Width),
                  Stitch.Centre(to / Width, to % Width));
}

std::vector<int> TUnbrokenTracer::OpenPath(int from, int to, TStitchPoint a,
                                           TStitchPoint b) const {
  const auto open = [](int, int) { return false; };
  // The reach always holds a chain; the wider ones only guard against a
  // chart cut short at its edge.
  for (double reach : {StitchReach, 1.0, 1.5, 3.0}) {
    const TCorridor corridor(*this, {TSegment{a, b}}, reach);
    const int start = corridor.SlotOfIndex(from), goal = corridor.SlotOfIndex(to);
    if (start < 0 || goal < 0) continue;
    const std::vector<int> steps = corridor.Steps(goal, open);
    if (steps[std::size_t(start)] < 0) continue;
    std::vector<int> chain;
    for (int slot : corridor.Descend(start, steps, open)) chain.push_back(corridor.IndexOf(slot));
    return chain;
  }
  return {from, to};
}

std::vector<int> TUnbrokenTracer::Rectangle(int from, int to) const {
  const int count = Width * Height;
  if (from < 0 || to < 0 || from >= count || to >= count) return {};
  const TStitchPoint a = Stitch.Centre(from / Width, from % Width);
  const TStitchPoint b = Stitch.Centre(to / Width, to % Width);
  // No area: the rectangle is its one side.
  if (std::abs(a.X - b.X) < 1e-9 || std::abs(a.Y - b.Y) < 1e-9) return Line(from, to);
  const std::vector<TStitchPoint> corners{a, {b.X, a.Y}, b, {a.X, b.Y}};
  std::vector<int> loop = Loop(corners, {(a.X + b.X) / 2, (a.Y + b.Y) / 2}, StitchReach);
  if (loop.empty()) loop = Pieces(corners);
  return loop;
}

std::vector<int> TUnbrokenTracer::Ellipse(int centre, double radiusX, double radiusY) const {
  const int count = Width * Height;
  if (centre < 0 || centre >= count) return {};
  radiusX = std::abs(radiusX);
  radiusY = std::abs(radiusY);
  const TStitchPoint c = Stitch.Centre(centre / Width, centre % Width);
  if (radiusX < 1e-9 && radiusY < 1e-9) return {centre};
  if (radiusX < 1e-9 || radiusY < 1e-9)
    return Pieces({{c.X - radiusX, c.Y - radiusY}, {c.X + radiusX, c.Y + radiusY}});
  // Enough corners that a chord strays at most 0.002 from the curve.
  const double largest = std::max(radiusX, radiusY);
  const int corners =
      std::clamp(int(std::ceil(2 * std::numbers::pi * std::sqrt(largest / 0.016))), 16, 8192);
  std::vector<TStitchPoint> polygon;
  polygon.reserve(std::size_t(corners));
  for (int i = 0; i < corners; ++i) {
    const double t = 2 * std::numbers::pi * i / corners;
    polygon.push_back({c.X + radiusX * std::cos(t), c.Y + radiusY * std::sin(t)});
  }
  // The chords run inside the curve: a little less reach keeps every bead
  // within reach of the curve itself.
  std::vector<int> loop = Loop(polygon, c, StitchReach - 0.005);
  if (loop.empty()) loop = Pieces(polygon);
  return loop;
}

std::vector<int> TUnbrokenTracer::Loop(const std::vector<TStitchPoint>& polygon,
                                       TStitchPoint inside, double reach) const {
  if (Width <= 0 || Height <= 0 || polygon.size() < 3) return {};
  std::vector<TSegment> segments;
  segments.reserve(polygon.size());
  for (std::size_t i = 0; i < polygon.size(); ++i)
    segments.push_back({polygon[i], polygon[(i + 1) % polygon.size()]});
  const TCorridor corridor(*this, segments, reach);

  // A ray from just beside the inside point, placed where no bead centre and
  // no edge between neighbours can meet it exactly. A loop round the point
  // crosses it; cutting the edges that cross it leaves paths that go round.
  const double x0 = inside.X + 1.0 / 32, y0 = inside.Y + 0.125;
  const auto& at = corridor.Centre;
  const auto crosses = [&](int u, int v) {
    const TStitchPoint p = at[std::size_t(u)], q = at[std::size_t(v)];
    if ((p.Y < y0) == (q.Y < y0)) return false;
    return p.X + (y0 - p.Y) * (q.X - p.X) / (q.Y - p.Y) > x0;
  };
  const auto winds = [&](const std::vector<int>& cycle) {
    int turns = 0;
    for (std::size_t i = 0; i < cycle.size(); ++i) {
      const int u = cycle[i], v = cycle[(i + 1) % cycle.size()];
      if (crosses(u, v)) turns += at[std::size_t(v)].Y > at[std::size_t(u)].Y ? 1 : -1;
    }
    return turns != 0;
  };

  // The shortest loop that crosses the ray once: for each edge across it, the
  // shortest way round from one end to the other.
  std::vector<int> best;
  for (int u = 0; u < corridor.Size(); ++u) {
    if (!corridor.IsCandidate(u) || at[std::size_t(u)].Y > y0) continue;
    std::vector<int> steps;
    corridor.ForNeighbours(u, [&](int v) {
      if (!crosses(u, v)) return;
      if (steps.empty()) steps = corridor.Steps(u, crosses);
      const int length = steps[std::size_t(v)];
      if (length < 0 || (!best.empty() && length + 1 >= int(best.size()))) return;
      best = corridor.Descend(v, steps, crosses);
    });
  }
  if (best.size() < 3) return {};

  // Thin: a neighbour across the loop (a chord) makes a shorter loop of part
  // of it; keep the part that still goes round.
  std::vector<int> position(std::size_t(corridor.Size()), -1);
  for (bool cut = true; cut;) {
    cut = false;
    std::fill(position.begin(), position.end(), -1);
    for (std::size_t i = 0; i < best.size(); ++i) position[std::size_t(best[i])] = int(i);
    const int n = int(best.size());
    for (int i = 0; i < n && !cut; ++i) {
      corridor.ForNeighbours(best[std::size_t(i)], [&](int v) {
        const int j = position[std::size_t(v)];
        if (cut || j < 0 || j == (i + 1) % n || j == (i + n - 1) % n) return;
        const int lo = std::min(i, j), hi = std::max(i, j);
        std::vector<int> inner(best.begin() + lo, best.begin() + hi + 1);
        std::vector<int> outer(best.begin() + hi, best.end());
        outer.insert(outer.end(), best.begin(), best.begin() + lo + 1);
        if (winds(inner))
          best = std::move(inner);
        else if (winds(outer))
          best = std::move(outer);
        else
          return;
        cut = true;
      });
    }
  }
  std::vector<int> chain;
  chain.reserve(best.size());
  for (int slot : best) chain.push_back(corridor.IndexOf(slot));
  return chain;
}

std::vector<int> TUnbrokenTracer::Pieces(const std::vector<TStitchPoint>& polygon) const {
  std::vector<int> chain;
  std::unordered_set<int> seen;
  const std::size_t n = polygon.size();
  for (std::size_t i = 0; i < n; ++i) {
    const int a = NearestBead(polygon[i]), b = NearestBead(polygon[(i + 1) % n]);
    if (a < 0 || b < 0) continue;
    for (int index : Line(a, b))
      if (seen.insert(index).second) chain.push_back(index);
  }
  return chain;
}
