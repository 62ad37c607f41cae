#pragma once
// How a colour's beads are finished: the glass and its coating decide how a
// bead catches the light, which the woven preview shows. Kept per colour
// value, as beads keep colours rather than palette places.
#include "platform/Colors.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>

enum class EBeadFinish : std::uint8_t {
  Opaque = 0,
  Transparent = 1,
  Matte = 2,
  Metallic = 3,     // metallic and galvanised alike
  SilverLined = 4,
  Lustre = 5,
  AB = 6,
};
constexpr int BeadFinishCount = 7;
constexpr bool IsValidFinish(int value) { return value >= 0 && value < BeadFinishCount; }

// "Opaque", "Transparent", "Matte", "Metallic", "Silver-lined", "Lustre", "AB".
QString FinishName(EBeadFinish finish);
// Every finish's name, in the enumeration's order (for menus and combo boxes).
QStringList FinishNames();
// The finish a name (any case) stands for.
std::optional<EBeadFinish> FinishNamed(const QString& name);

// The finishes of a chart's colours; a colour not listed is opaque, so a chart
// with only opaque beads holds nothing.
class TBeadFinishes {
public:
  EBeadFinish Finish(TColor color) const {
    const auto it = Entries_.find(color & 0xFFFFFFu);
    return it == Entries_.end() ? EBeadFinish::Opaque : it->second;
  }
  void SetFinish(TColor color, EBeadFinish finish);
  bool IsEmpty() const { return Entries_.empty(); }
  void Clear() { Entries_.clear(); }
  // The colours that are not opaque, by colour value.
  const std::map<TColor, EBeadFinish>& Entries() const { return Entries_; }
  bool operator==(const TBeadFinishes&) const = default;

private:
  std::map<TColor, EBeadFinish> Entries_;
};
