// Changing beads: fills, single beads, bead lists, and taking changes back.
// Every change records what the bead was first, so undo can restore it.
#include "model/Beads_Classes.h"
#include "platform/Guard.h"

#include <algorithm>
#include <stdexcept>

// Must run before the bead is altered: the entry keeps its old colour and state under the current
// group id, and Changed reads this same entry back as the old values.
void TBeadPattern::Record(int index, const StoredBead& bead) {
  ForgetRedo();
  FUndoList.push_back({bead.Color, index, FUndoGroupId, bead.State});
}

// Pairs with the Record just made for the same bead; with no observers it returns before reading
// FUndoList.
void TBeadPattern::Changed(const StoredBead& now) {
  if (FObservers.empty()) return;
  const UndoEntry& e = FUndoList.back();
  const TBeadChange change{e.Index, e.OldState, e.OldColor, now.State, now.Color};
  for (TBeadObserver* o : FObservers) o->BeadChanged(change);
}

void TBeadPattern::NotifyReplaced() {
  for (TBeadObserver* o : FObservers) o->BeadsReplaced();
}

void TBeadPattern::SetFinishes(const TBeadFinishes& finishes) {
  // An unchanged value tells no observer, so setting the same finishes again costs no redraw.
  if (finishes == FFinishes) return;
  FFinishes = finishes;
  NotifyReplaced();
}

void TBeadPattern::SetFinish(TColor color, EBeadFinish finish) {
  if (FFinishes.Finish(color) == finish) return;
  FFinishes.SetFinish(color, finish);
  NotifyReplaced();
}

void TBeadPattern::AddObserver(TBeadObserver* observer) {
  // Null and an observer already listed are ignored, so each observer hears a change once;
  // RemoveObserver drops it and does nothing when it is absent.
  if (observer && std::find(FObservers.begin(), FObservers.end(), observer) == FObservers.end())
    FObservers.push_back(observer);
}

void TBeadPattern::RemoveObserver(TBeadObserver* observer) {
  FObservers.erase(std::remove(FObservers.begin(), FObservers.end(), observer), FObservers.end());
}

bool TBeadPattern::FillAll(TCanvas* canvas, TColor color, bool baseBeadsOnly) {
  return Guarded("Fill All Failure ", [&] {
    OpenGroup();
    FUseLastBitmap = false;
    // Counting first lets the undo list grow once for the whole fill instead of per bead.
    const int count = int(FBeads.size());
    const TStitchGeometry stitch = Geometry();
    // With baseBeadsOnly only base beads are taken; otherwise base and painted ones, never removed
    // beads or places that are no bead.
    auto takes = [&](const StoredBead& bead) {
      return (baseBeadsOnly ? bead.State == BeadBase : bead.State != BeadRemoved) &&
             stitch.IsBead(bead.Row, bead.Column);
    };
    std::size_t taken = 0;
    for (const StoredBead& bead : FBeads) taken += takes(bead);
    FUndoList.reserve(FUndoList.size() + taken);
    for (int i = 0; i < count; ++i) {
      StoredBead& bead = FBeads[std::size_t(i)];
      const bool take = takes(bead);
      if (!take) continue;
      Record(i, bead);
      bead.State = BeadPainted;
      bead.Color = color;
      Changed(bead);
    }
    // The whole chart is redrawn once at the end rather than bead by bead.
    DrawFromStruct(canvas);
  });
}

bool TBeadPattern::ReplaceColor(TCanvas* canvas, TColor newColor, TColor oldColor) {
  return Guarded("Fill All Failure ", [&] {
    OpenGroup();
    const int count = int(FBeads.size());
    const TStitchGeometry stitch = Geometry();
    for (int i = 0; i < count; ++i) {
      StoredBead& bead = FBeads[std::size_t(i)];
      // Only painted beads change; a base bead whose colour field equals oldColor is left alone,
      // and the state stays as it was.
      if (bead.State != BeadPainted || bead.Color != oldColor || !stitch.IsBead(bead.Row, bead.Column)) continue;
      Record(i, bead);
      bead.Color = newColor;
      Changed(bead);
    }
    DrawFromStruct(canvas);
  });
}

bool TBeadPattern::PaintBeadAt(TCanvas* canvas, TCanvas* second, int index, BeadState state,
                               TColor color, bool newGroup) {
  bool changed = false;
  Guarded("paint Bead Failure ", [&] {
    // Without newGroup the change joins the latest group, so several calls undo as one.
    if (newGroup) OpenGroup();
    StoredBead& bead = BeadAt(index);
    if (bead.State == BeadRemoved || !IsValidState(state) || !Geometry().IsBead(bead.Row, bead.Column)) return;
    Record(index, bead);
    bead.State = state;
    // For any state but painted the colour field keeps its old value.
    if (state == BeadPainted) bead.Color = color;
    Changed(bead);
    DrawBead(canvas, bead);
    if (second) DrawBead(second, bead);
    changed = true;
  });
  return changed;
}

namespace {
// Bead indices of an index text: numbers each followed by ":"; blanks around
// a number are allowed, a text of blanks names nothing.
std::vector<int> ParseIndexText(const QString& text) {
  // For example "12: 7 :" gives 12 and 7, while "12:x:" or a number beyond int throws. The text is
  // parsed whole before LinePaint touches a bead, so a bad part changes nothing.
  std::vector<int> out;
  const QStringList parts = text.split(QLatin1Char(':'));
  for (const QString& part : parts) {
    const QString t = part.trimmed();
    if (t.isEmpty()) continue;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok) throw std::invalid_argument("not a bead index");
    out.push_back(v);
  }
  return out;
}
}  // namespace

bool TBeadPattern::LinePaint(TCanvas* canvas, const QString& indexText, TColor color,
                             bool newGroup) {
  return Guarded("Line Paint Failure ", [&] {
    if (newGroup) OpenGroup();
    const TStitchGeometry stitch = Geometry();
    for (int index : ParseIndexText(indexText)) {
      StoredBead& bead = BeadAt(index);
      if (bead.State == BeadRemoved || !stitch.IsBead(bead.Row, bead.Column)) continue;
      Record(index, bead);
      bead.State = BeadPainted;
      bead.Color = color;
      Changed(bead);
      const PlacedBead placed = Bead(bead);
      // Drawn at the bead's placed corner with the new colour instead of through DrawBead.
      PaintBead(canvas, placed.Left, placed.Top, color);
    }
  });
}

bool TBeadPattern::PaintBeadList(TCanvas* canvas, const std::vector<BeadRecord>& list,
                                 BeadState state, bool newGroup) {
  return Guarded("Line Paint Failure ", [&] {
    // Checked before OpenGroup, so a refused list opens no group.
    if (!IsValidState(state)) throw std::invalid_argument("unknown bead state");
    if (newGroup) OpenGroup();
    const TStitchGeometry stitch = Geometry();
    for (const BeadRecord& record : list) {
      StoredBead& bead = BeadAt(record.Index);
      if (bead.State == BeadRemoved || !stitch.IsBead(bead.Row, bead.Column)) continue;
      Record(record.Index, bead);
      bead.State = state;
      bead.Color = record.Color;
      Changed(bead);
      DrawBead(canvas, bead);
    }
  });
}

bool TBeadPattern::Undo(TCanvas* canvas) {
  bool undone = false;
  Guarded("Undo Failure", [&] {
    // The newest group of bead edits or finish changes; finishes of that group go back first.
    const std::optional<std::int32_t> next = NextUndoGroup();
    if (!next) return;
    const std::int32_t group = *next;
    UndoFinishes(group);
    FRedoList.reserve(FRedoList.size() + UndoStepSize());
    // Entries come off the back, newest first, so a bead changed twice in one group ends at its
    // oldest value; the redo entry keeps what the bead held before undo.
    while (!FUndoList.empty() && FUndoList.back().Group == group) {
      const UndoEntry entry = FUndoList.back();
      StoredBead& bead = BeadAt(entry.Index);
      FRedoList.push_back({entry, bead.Color, bead.State});
      // Built from the live bead as the old side, since Changed would read the undo entry the
      // wrong way round.
      const TBeadChange change{entry.Index, bead.State, bead.Color, entry.OldState, entry.OldColor};
      bead.Color = entry.OldColor;
      bead.State = entry.OldState;
      for (TBeadObserver* o : FObservers) o->BeadChanged(change);
      FUndoList.pop_back();
      DrawBead(canvas, bead);
    }
    undone = true;
  });
  return undone;
}
